// What a screen reader hears of the table: the thirteen piles in the keyboard's order, each
// named with what a player needs to know of it.

#include "uTolvena.h"

#include "NomesCartas.h"

namespace {

// Only exactly 1 takes the singular. Descrever answers for an empty pile before it counts, so "0
// cartas" is not heard from there.
QString Cartas(int N)
{
    return N == 1 ? QStringLiteral("1 carta") : QStringLiteral("%1 cartas").arg(N);
}

QString Viradas(int N)
{
    return N == 1 ? QStringLiteral("1 virada para baixo") : QStringLiteral("%1 viradas para baixo").arg(N);
}

// Looks at the whole pile instead of stopping at the first card face up, so the count holds
// whatever the order of the faces.
int ViradasParaBaixo(const TMonte* Monte)
{
    int N = 0;
    for (int i = 0; i < Monte->Count(); ++i)
        if (!Monte->Cartas(i)->FaceParaCima())
            ++N;
    return N;
}

using regras::TTipoMonte;

// The gender of the title decides the words around it: "a Coluna 3" and "vazia", but "o Descarte"
// and "vazio".
struct TIdentidade {
    TTipoMonte Tipo = TTipoMonte::Fechadas;
    QString Titulo;
    bool Feminino() const { return Tipo == TTipoMonte::Fundacao || Tipo == TTipoMonte::Coluna; }
};

TIdentidade Identificar(const TfrmTolvena& F, const TMonte* Monte)
{
    if (const std::optional<regras::TMonteId> Id = F.IdDaMesa(Monte))
        return { regras::Info(*Id).Tipo, QString::fromUtf8(regras::Info(*Id).Titulo) };
    return {};
}

// "para a Coluna 3", "para o Descarte".
QString ComArtigo(const TIdentidade& Id, const char* Preposicao)
{
    // The article brings the spaces on both sides, so Preposicao comes without one.
    return QString::fromUtf8(Preposicao) + (Id.Feminino() ? QStringLiteral(" a ") : QStringLiteral(" o "))
        + Id.Titulo;
}

// "Sete de Copas", "Sete de Copas e mais 2 cartas".
QString EmMao(const TCarta* Carta, int Quantas)
{
    // Quantas includes Carta itself: 3 cards in hand give "e mais 2 cartas", and 1 adds nothing.
    QString Texto = NomeFace(Carta);
    if (Quantas == 2)
        Texto += QStringLiteral(" e mais 1 carta");
    else if (Quantas > 2)
        Texto += QStringLiteral(" e mais %1 cartas").arg(Quantas - 1);
    return Texto;
}

// "Coluna 3: 5 cartas, 2 viradas para baixo, Nove de Paus em cima". A foundation tells its
// top card alone, which says all the rest; the stock lies face down by design.
QString Descrever(const TIdentidade& Id, const TMonte* Monte)
{
    const TTipoMonte Tipo = Id.Tipo;
    const QString& Titulo = Id.Titulo;
    const bool Feminino = Id.Feminino();
    // Must come before Topo is used: an empty pile has no top card to ask for its face.
    if (Monte->Count() == 0)
        return Titulo + (Feminino ? QStringLiteral(": vazia") : QStringLiteral(": vazio"));
    const TCarta* Topo = Monte->Topo();
    if (Tipo == TTipoMonte::Fundacao && Topo->FaceParaCima())
        return Titulo + QStringLiteral(": ") + NomeFace(Topo);
    QString Nome = Titulo + QStringLiteral(": ") + Cartas(Monte->Count());
    const int Fechadas = ViradasParaBaixo(Monte);
    if (Fechadas > 0 && Tipo != TTipoMonte::Fechadas)
        Nome += QStringLiteral(", ") + Viradas(Fechadas);
    // A top card lying face down is not named, so the reader tells no more than the table shows.
    if (Topo->FaceParaCima())
        Nome += QStringLiteral(", ") + NomeFace(Topo) + QStringLiteral(" em cima");
    return Nome;
}

} // namespace

int TfrmTolvena::AccessibleGroupCount() const
{
    // No groups until the stock exists; then 1 stock, 1 waste, 4 foundations and 7 columns.
    return FFechadas ? 13 : 0;
}

TAccessibleGroup* TfrmTolvena::AccessibleGroup(int Index) const
{
    // Stock, waste, foundations 1 to 4, columns 1 to 7: the order of Tab.
    const std::optional<regras::TMonteId> Monte = regras::MonteDoLugarCursor(Index);
    return Monte ? MonteDaMesa(*Monte) : nullptr;
}

// The name is composed from the pile as it stands at each call, so it needs no refreshing after a
// move.
void TfrmTolvena::MonteGetNome(TMonte* Monte, QString& Nome)
{
    Nome = Descrever(Identificar(*this, Monte), Monte);
}

void TfrmTolvena::CursorAcessivel()
{
    // With no card under the cursor the pile itself takes the focus, so an empty pile can still be
    // heard.
    if (TCarta* Carta = CartaDoCursor())
        SetAccessibleFocus(Carta);
    else
        SetAccessibleFocus(MonteDoCursor());
}

void TfrmTolvena::AnunciarJogada(const TJogadaTeclado& Jogada)
{
    // The cards in hand are the reader's selection.
    for (int i = 0; FBaralho && i < FBaralho->Count(); ++i) {
        TCarta* Carta = FBaralho->Cartas(i);
        const TMonte* M = Carta->Monte();
        // Set on every card of the deck, true or false, so marks from an earlier hand are cleared.
        // The run is the picked card and those above it in its pile: picked at index 3 of 5 cards,
        // it marks 3 and 4.
        Carta->SetAccessibleSelected(
            FPegada && M && M == FPegada->Monte() && M->IndexOf(Carta) >= M->IndexOf(FPegada));
    }
    QString Texto;
    switch (Jogada.Ato) {
    case TAtoTeclado::atPegar: Texto = QStringLiteral("Pegou ") + EmMao(Jogada.Carta, Jogada.Quantas); break;
    // Needs Origem set, since Descrever reads it, and must be called after the cards have moved.
    case TAtoTeclado::atSoltar:
        // What the move left behind: a column may show a newly turned card.
        Texto = QStringLiteral("Moveu ") + EmMao(Jogada.Carta, Jogada.Quantas) + QStringLiteral(" ")
            + ComArtigo(Identificar(*this, Jogada.Destino), "para") + QStringLiteral(". ")
            + Descrever(Identificar(*this, Jogada.Origem), Jogada.Origem);
        break;
    case TAtoTeclado::atRecusar:
        // The fields filled in choose the wording: card and pile, a pile that refuses it; card
        // alone, nowhere to go; no card, nothing to pick up, with the stock told apart.
        if (Jogada.Carta && Jogada.Destino) {
            const TIdentidade Id = Identificar(*this, Jogada.Destino);
            Texto = (Id.Feminino() ? QStringLiteral("A ") : QStringLiteral("O ")) + Id.Titulo
                + QStringLiteral(" não aceita ") + NomeFace(Jogada.Carta);
        } else if (Jogada.Carta) {
            Texto = NomeFace(Jogada.Carta) + QStringLiteral(" não tem para onde ir");
        } else if (Jogada.Origem == FFechadas) {
            Texto = QStringLiteral("Monte e Descarte vazios");
        } else {
            Texto = QStringLiteral("Nenhuma carta para pegar aqui");
        }
        break;
    case TAtoTeclado::atDevolver:
        Texto = QStringLiteral("Devolveu ") + EmMao(Jogada.Carta, Jogada.Quantas);
        break;
    case TAtoTeclado::atVirarMonte:
        // Without a card the waste went back to the stock, and Quantas is how many cards returned.
        Texto = Jogada.Carta ? QStringLiteral("Virou ") + NomeFace(Jogada.Carta)
                             : QStringLiteral("Descarte devolvido ao Monte: ")
                + (Jogada.Quantas == 1 ? QStringLiteral("1 carta")
                                       : QStringLiteral("%1 cartas").arg(Jogada.Quantas));
        break;
    }
    Announce(Texto);
}
