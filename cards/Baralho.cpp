/*
 * Builds the deck as a list of card pointers and keeps it through shuffles, searches and changes
 * in the number of jokers. The order of the list is the order of the deck: Embaralhar rewrites it,
 * Cartas indexes it, and SetParent walks it to place the cards and hand them over. Jokers join at
 * the end and are found again by identity when their count drops.
 */
#include "Baralho.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "WinControl.h"

#include <algorithm>

TBaralho::TBaralho(TComponent* AOwner)
    : TComponent(AOwner)
{
    for (TNaipe Naipe : { npPaus, npOuro, npCopas, npEspadas }) {
        for (int Ordem = 1; Ordem <= 13; ++Ordem) {
            auto* Carta = new TCarta(nullptr);
            Carta->SetNaipe(Naipe);
            Carta->SetOrdem(Ordem);
            FCartas.push_back(Carta);
        }
    }
}

TBaralho::~TBaralho() = default;

TCarta* TBaralho::Cartas(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw ERangeError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(Index));
    return FCartas[static_cast<std::size_t>(Index)];
}

void TBaralho::Embaralhar()
{
    // Repeated extraction: each draw takes a uniformly chosen card of those left.
    Randomize();
    std::vector<TCarta*> Temp;
    Temp.reserve(FCartas.size());
    while (!FCartas.empty()) {
        // Count() falls with each erase, so the draw covers just the cards left: 52 choices in a
        // deck without jokers, then 51, and so on.
        const int i = Random(Count());
        Temp.push_back(FCartas[static_cast<std::size_t>(i)]);
        FCartas.erase(FCartas.begin() + i);
    }
    FCartas = std::move(Temp);
}

TCarta* TBaralho::Procurar(const QString& Valor, TNaipe Naipe) const
{
    const bool Curinga = Valor == QStringLiteral("C");
    for (TCarta* Carta : FCartas)
        if (Carta->Valor() == Valor && (Curinga || Carta->Naipe() == Naipe))
            return Carta;
    return nullptr;
}

TCarta* TBaralho::Procurar(regras::TCartaId Carta) const
{
    for (TCarta* C : FCartas)
        if (C->Identidade() == Carta)
            return C;
    return nullptr;
}

void TBaralho::SetCuringaCount(int Value)
{
    while (Value < FCuringaCount) {
        if (TCarta* Curinga = Procurar(regras::Curinga())) {
            FCartas.erase(std::find(FCartas.begin(), FCartas.end(), Curinga));
            delete Curinga;
        }
        // Counted down even when no joker was found, so the loop ends.
        --FCuringaCount;
    }
    while (Value > FCuringaCount) {
        auto* Curinga = new TCarta(nullptr);
        Curinga->SetOrdem(0);
        // The new joker has no place or parent until SetParent runs again.
        FCartas.push_back(Curinga);
        ++FCuringaCount;
    }
}

void TBaralho::PosicionarCarta(TCarta* Carta)
{
    int X = 0;
    int Y = 0;
    // Without a handler the card goes to 0, 0.
    if (FGetPosicaoCarta)
        FGetPosicaoCarta(this, Carta, X, Y);
    Carta->SetLeft(X);
    Carta->SetTop(Y);
}

void TBaralho::SetParent(TWinControl* Value)
{
    for (int i = 0; i < Count(); ++i) {
        PosicionarCarta(FCartas[static_cast<std::size_t>(i)]);
        FCartas[static_cast<std::size_t>(i)]->SetParent(Value);
    }
    FParent = Value;
}
