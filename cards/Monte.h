#pragma once
// A pile: an ordered stack of cards (bottom first) that places each card added to it at
// its slot and reports additions and removals. The rules live in the handlers.

#include "Accessible.h"
#include "Carta.h"
#include "Component.h"

#include <vector>

class TMonte;

using TMonteCartaEvent = std::function<void(TMonte* Monte, TCarta* Carta)>;
using TMonteQueryEvent = std::function<void(TMonte* Monte, TCarta* Carta, bool& Resposta)>;
using TMontePosicaoEvent = std::function<void(TMonte* Monte, TPoint& Posicao)>;
using TMonteNomeEvent = std::function<void(TMonte* Monte, QString& Nome)>;

// To a screen reader a pile is a list of its cards, bottom first, named by its GetNome.
class TMonte : public TComponent, public TAccessibleGroup {
public:
    explicit TMonte(TComponent* AOwner);
    ~TMonte() override;

    int Count() const { return static_cast<int>(FCartas.size()); }
    // Raises ERangeError outside 0 .. Count - 1.
    TCarta* Cartas(int Index) const;
    int IndexOf(const TCarta* Carta) const;
    TCarta* Topo() const { return FCartas.empty() ? nullptr : FCartas.back(); }
    TCarta* Acima(const TCarta* Carta) const;
    TCarta* Abaixo(const TCarta* Carta) const;
    bool Aceita(TCarta* Carta);
    // The centre of the top card, or of the empty slot.
    TPoint PontoAlvo() const;
    // Adds on top and places the card; False when BeforeAdd refused it. Only the card's
    // Monte setter calls Add and Remove.
    bool Add(TCarta* Carta);
    TCarta* Remove(TCarta* Carta);
    // Takes the card at Index out without any event; ERangeError "Índice fora da faixa".
    TCarta* Delete(int Index);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    TCanvas* Canvas() const { return FCanvas; }
    bool Deslizar() const { return FDeslizar; }
    void SetLeft(int Value) { FLeft = Value; }
    void SetTop(int Value) { FTop = Value; }
    void SetCanvas(TCanvas* Value) { FCanvas = Value; }
    void SetDeslizar(bool Value) { FDeslizar = Value; }

    void SetBeforeAdd(TMonteQueryEvent Value) { BeforeAdd = std::move(Value); }
    void SetAfterAdd(TMonteCartaEvent Value) { AfterAdd = std::move(Value); }
    void SetAceitaCarta(TMonteQueryEvent Value) { AceitaCarta = std::move(Value); }
    void SetAfterRemove(TMonteCartaEvent Value) { AfterRemove = std::move(Value); }
    void SetGetPosicao(TMontePosicaoEvent Value) { GetPosicao = std::move(Value); }
    void SetGetNome(TMonteNomeEvent Value) { GetNome = std::move(Value); }

    QString AccessibleName() const override;
    // The empty slot and every card of the pile.
    TRect AccessibleBounds() const override;
    int AccessibleCount() const override { return Count(); }
    TControl* AccessibleItem(int Index) const override { return Cartas(Index); }

private:
    std::vector<TCarta*> FCartas;
    TMonteQueryEvent BeforeAdd;
    TMonteCartaEvent AfterAdd;
    int FTop = 0;
    int FLeft = 0;
    TMonteQueryEvent AceitaCarta;
    TMonteCartaEvent AfterRemove;
    TMontePosicaoEvent GetPosicao;
    TMonteNomeEvent GetNome;
    TCanvas* FCanvas = nullptr;
    bool FDeslizar = false;
};
