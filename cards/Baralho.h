#pragma once
// The deck: creates the cards (without owner; the window frees them), shuffles them,
// finds a card by rank text and suit, and hands them all to a window.

#include "Carta.h"
#include "Component.h"

#include <vector>

class TWinControl;
class TBaralho;

using FPositionEvent = std::function<void(TBaralho* Baralho, TCarta* Carta, int& X, int& Y)>;

class TBaralho : public TComponent {
public:
    // 52 cards, suit-major from the ace of clubs to the king of spades; no joker.
    explicit TBaralho(TComponent* AOwner);
    // Frees the list only, never the cards.
    ~TBaralho() override;

    int Count() const { return static_cast<int>(FCartas.size()); }
    // Raises ERangeError outside 0 .. Count - 1.
    TCarta* Cartas(int Index) const;
    void Embaralhar();
    // The first card with this rank text and suit; for "C" the first joker, whatever suit.
    TCarta* Procurar(const QString& Valor, TNaipe Naipe) const;
    // The first card that is this one.
    TCarta* Procurar(regras::TCartaId Carta) const;

    int CuringaCount() const { return FCuringaCount; }
    // Change only while no pile holds a card: lowering the count frees jokers.
    void SetCuringaCount(int Value);
    const FPositionEvent& GetPosicaoCarta() const { return FGetPosicaoCarta; }
    void SetGetPosicaoCarta(FPositionEvent Value) { FGetPosicaoCarta = std::move(Value); }
    TWinControl* Parent() const { return FParent; }
    // Places every card and makes it a child of the window, in deck order.
    virtual void SetParent(TWinControl* Value);

private:
    void PosicionarCarta(TCarta* Carta);

    std::vector<TCarta*> FCartas;
    int FCuringaCount = 0;
    FPositionEvent FGetPosicaoCarta;
    TWinControl* FParent = nullptr;
};
