/*
 * Keeps a stack of card pointers, bottom first, so the last element is the top; taking a card out
 * does not free it. Add asks BeforeAdd, stacks the card, lets GetPosicao adjust the target, then
 * moves the card and calls AfterAdd. Aceita answers from a separate handler that Add does not
 * consult.
 */
#include "Monte.h"

#include "Deslizar.h"
#include "Exceptions.h"

#include <algorithm>

TMonte::TMonte(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TMonte::~TMonte() = default;

TCarta* TMonte::Cartas(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw ERangeError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(Index));
    return FCartas[static_cast<std::size_t>(Index)];
}

int TMonte::IndexOf(const TCarta* Carta) const
{
    auto it = std::find(FCartas.begin(), FCartas.end(), Carta);
    return it == FCartas.end() ? -1 : static_cast<int>(it - FCartas.begin());
}

TCarta* TMonte::Acima(const TCarta* Carta) const
{
    const int i = IndexOf(Carta);
    // An absent card has index -1 and gets nullptr, just as the top card does.
    return i > -1 && i < Count() - 1 ? FCartas[static_cast<std::size_t>(i + 1)] : nullptr;
}

TCarta* TMonte::Abaixo(const TCarta* Carta) const
{
    const int i = IndexOf(Carta);
    return i > 0 ? FCartas[static_cast<std::size_t>(i - 1)] : nullptr;
}

bool TMonte::Aceita(TCarta* Carta)
{
    // Without a handler the answer stays false, whereas Add permits by default.
    bool Resposta = false;
    if (AceitaCarta)
        AceitaCarta(this, Carta, Resposta);
    return Resposta;
}

TPoint TMonte::PontoAlvo() const
{
    // Half of an 86 x 120 card: an empty slot at (100, 50) gives (143, 110).
    if (Count() < 1)
        return { FLeft + 43, FTop + 60 };
    const TCarta* T = Topo();
    return { T->Left() + T->Width() / 2, T->Top() + T->Height() / 2 };
}

bool TMonte::Add(TCarta* Carta)
{
    bool Permitido = true;
    if (BeforeAdd)
        BeforeAdd(this, Carta, Permitido);
    if (!Permitido)
        return false;
    FCartas.push_back(Carta);
    Carta->BringToFront();
    TPoint P { FLeft, FTop };
    // The card is on top now, so the handler sees the card it will rest on as Abaixo(Topo).
    if (GetPosicao)
        GetPosicao(this, P);
    // Runs before the card moves, because the slide starts from its old bounds.
    if (FDeslizar && FCanvas)
        DeslizarImagem(Carta->BoundsRect(), P, *FCanvas, clBlack, 0, false);
    Carta->SetLeft(P.X);
    Carta->SetTop(P.Y);
    if (AfterAdd)
        AfterAdd(this, Carta);
    return true;
}

TCarta* TMonte::Remove(TCarta* Carta)
{
    // A card not in this pile gives index -1, so Delete throws and AfterRemove does not run.
    TCarta* Resultado = Delete(IndexOf(Carta));
    if (AfterRemove)
        AfterRemove(this, Carta);
    return Resultado;
}

TCarta* TMonte::Delete(int Index)
{
    if (Index < 0 || Index > Count() - 1)
        throw ERangeError(QStringLiteral("Índice fora da faixa"));
    TCarta* Carta = FCartas[static_cast<std::size_t>(Index)];
    FCartas.erase(FCartas.begin() + Index);
    return Carta;
}

QString TMonte::AccessibleName() const
{
    QString Nome;
    if (GetNome)
        GetNome(const_cast<TMonte*>(this), Nome);
    return Nome;
}

TRect TMonte::AccessibleBounds() const
{
    TRect R = Bounds(FLeft, FTop, LarguraCarta, AlturaCarta);
    for (const TCarta* Carta : FCartas)
        R = R.United(Carta->BoundsRect());
    return R;
}
