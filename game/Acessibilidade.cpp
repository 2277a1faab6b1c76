// What a screen reader hears of the table: the thirteen piles in the keyboard's order, each
// named with what a player needs to know of it.

#include "uTolvena.h"

#include "NomesCartas.h"

namespace {

QString Cartas(int N)
{
    return N == 1 ? QStringLiteral("1 carta") : QStringLiteral("%1 cartas").arg(N);
}

QString Viradas(int N)
{
    return N == 1 ? QStringLiteral("1 virada para baixo") : QStringLiteral("%1 viradas para baixo").arg(N);
}

int ViradasParaBaixo(const TMonte* Monte)
{
    int N = 0;
    for (int i = 0; i < Monte->Count(); ++i)
        if (!Monte->Cartas(i)->FaceParaCima())
            ++N;
    return N;
}

enum class TTipoMonte { Fechadas, Abertas, Fundacao, Coluna };

// "Coluna 3: 5 cartas, 2 viradas para baixo, Nove de Paus em cima". A foundation tells its
// top card alone, which says all the rest; the stock lies face down by design.
QString Descrever(TTipoMonte Tipo, const QString& Titulo, const TMonte* Monte)
{
    const bool Feminino = Tipo == TTipoMonte::Fundacao || Tipo == TTipoMonte::Coluna;
    if (Monte->Count() == 0)
        return Titulo + (Feminino ? QStringLiteral(": vazia") : QStringLiteral(": vazio"));
    const TCarta* Topo = Monte->Topo();
    if (Tipo == TTipoMonte::Fundacao && Topo->FaceParaCima())
        return Titulo + QStringLiteral(": ") + NomeFace(Topo);
    QString Nome = Titulo + QStringLiteral(": ") + Cartas(Monte->Count());
    const int Fechadas = ViradasParaBaixo(Monte);
    if (Fechadas > 0 && Tipo != TTipoMonte::Fechadas)
        Nome += QStringLiteral(", ") + Viradas(Fechadas);
    if (Topo->FaceParaCima())
        Nome += QStringLiteral(", ") + NomeFace(Topo) + QStringLiteral(" em cima");
    return Nome;
}

} // namespace

int TfrmTolvena::AccessibleGroupCount() const
{
    return FFechadas ? 13 : 0;
}

TAccessibleGroup* TfrmTolvena::AccessibleGroup(int Index) const
{
    // Stock, waste, foundations 1 to 4, columns 1 to 7: the order of Tab.
    if (Index == 0)
        return FFechadas;
    if (Index == 1)
        return FMontes[0];
    if (Index >= 2 && Index <= 5)
        return FMontes.at(static_cast<std::size_t>(Index + 6));
    if (Index >= 6 && Index <= 12)
        return FMontes.at(static_cast<std::size_t>(Index - 5));
    return nullptr;
}

void TfrmTolvena::MonteGetNome(TMonte* Monte, QString& Nome)
{
    if (Monte == FFechadas) {
        Nome = Descrever(TTipoMonte::Fechadas, QStringLiteral("Monte"), Monte);
        return;
    }
    for (int i = 0; i < static_cast<int>(FMontes.size()); ++i) {
        if (FMontes[static_cast<std::size_t>(i)] != Monte)
            continue;
        if (i == 0)
            Nome = Descrever(TTipoMonte::Abertas, QStringLiteral("Descarte"), Monte);
        else if (i <= 7)
            Nome = Descrever(TTipoMonte::Coluna, QStringLiteral("Coluna %1").arg(i), Monte);
        else
            Nome = Descrever(TTipoMonte::Fundacao, QStringLiteral("Fundação %1").arg(i - 7), Monte);
        return;
    }
}
