#include "ValidarPosicao.h"

#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"

#include <array>
#include <optional>

namespace {
constexpr int LinhasDaPosicao = 14;
constexpr int MaximoDaMetadeAberta = 1000;
const QString Ordens = QStringLiteral("0123456789ABCD");

QString NomeDaCarta(int Indice)
{
    if (Indice == 52)
        return QStringLiteral("o curinga (00)");
    static const char* const Nomes[] = {"o ás", "o 2", "o 3", "o 4", "o 5", "o 6", "o 7",
                                        "o 8", "o 9", "o 10", "o valete", "a dama", "o rei"};
    static const char* const Naipes[] = {"paus", "ouros", "copas", "espadas"};
    const int Ordem = Indice % 13 + 1;
    const int Naipe = Indice / 13;
    return QStringLiteral("%1 de %2 (%3%4)")
        .arg(QString::fromUtf8(Nomes[Ordem - 1]), QString::fromLatin1(Naipes[Naipe]), Ordens.mid(Ordem, 1))
        .arg(Naipe);
}

// The halves of a column line as views: the check runs over every text it is given (and
// under the fuzzer, millions of them) without copying a code.
struct MetadesVistas {
    QStringView Fechada;
    QStringView Aberta;
};

MetadesVistas Dividir(QStringView Linha)
{
    const qsizetype Cerquilha = Linha.indexOf(QLatin1Char('#'));
    if (Cerquilha < 0)
        return {QStringView(), Linha.left(MaximoDaMetadeAberta)};
    return {Linha.left(Cerquilha), Linha.mid(Cerquilha + 1).left(MaximoDaMetadeAberta)};
}

[[noreturn]] void Recusar(const QString& Motivo)
{
    throw Exception(QStringLiteral("Posição inválida: %1").arg(Motivo));
}

[[noreturn]] void RecusarLinha(int Linha, const QString& Motivo)
{
    throw Exception(QStringLiteral("Posição inválida na linha %1: %2").arg(Linha).arg(Motivo));
}
} // namespace

std::optional<int> IndiceDoCodigo(QStringView Codigo)
{
    if (Codigo.size() != 2)
        return std::nullopt;
    const qsizetype Ordem = Ordens.indexOf(Codigo[0]);
    const QChar N = Codigo[1];
    if (Ordem < 0 || N < QLatin1Char('0') || N > QLatin1Char('3'))
        return std::nullopt;
    if (Ordem == 0)
        return 52;
    return (N.unicode() - '0') * 13 + static_cast<int>(Ordem) - 1;
}

QStringList CodigosDaLinha(const QString& Linha)
{
    QStringList Codigos;
    for (qsizetype i = 0; i + 1 < Linha.size(); i += 2)
        Codigos << Linha.mid(i, 2);
    return Codigos;
}

MetadesDaColuna DividirColuna(const QString& Linha)
{
    const MetadesVistas Metades = Dividir(Linha);
    const qsizetype CodigosFechados = Metades.Fechada.size() / 2;
    // No move could ever turn a column's top card once the table is built: only taking a
    // card off the column does. A text whose face-up half names no card would leave the
    // game stuck, so its last face-down card is the one face up, as after any move.
    if (Metades.Aberta.size() < 2 && CodigosFechados > 0)
        return {Metades.Fechada.left(2 * CodigosFechados - 2).toString(),
                Metades.Fechada.mid(2 * CodigosFechados - 2, 2).toString()};
    return {Metades.Fechada.toString(), Metades.Aberta.toString()};
}

void ValidarPosicao(const TStringList& Lista)
{
    if (Lista.Count() == 0)
        Recusar(QStringLiteral("não há nenhuma posição registrada."));
    if (Lista.Count() < LinhasDaPosicao)
        Recusar(QStringLiteral("o texto tem %1 linha(s); uma posição tem %2.").arg(Lista.Count()).arg(LinhasDaPosicao));

    int Curingas = 0;
    try {
        Curingas = StrToInt(Lista[0]);
    } catch (const EConvertError&) {
        RecusarLinha(1, QStringLiteral("\"%1\" não é um número de curingas.").arg(Excerpt(Lista[0])));
    }
    if (Curingas < 0 || Curingas > 1)
        RecusarLinha(1, QStringLiteral("o número de curingas deve ser 0 ou 1, não %1.").arg(Curingas));

    std::array<int, 53> Linhas{}; // the line that named each card, 0 while unnamed
    auto Conferir = [&](int Linha, QStringView Texto) {
        for (qsizetype i = 0; i + 1 < Texto.size(); i += 2) {
            const QStringView Codigo = Texto.mid(i, 2);
            const std::optional<int> Indice = IndiceDoCodigo(Codigo);
            if (!Indice)
                RecusarLinha(Linha, QStringLiteral("\"%1\" não é o código de uma carta.").arg(Codigo));
            if (*Indice == 52 && Curingas == 0)
                RecusarLinha(Linha, QStringLiteral("há um curinga (\"%1\"), mas a linha 1 indica 0 curingas.").arg(Codigo));
            if (Linhas[static_cast<std::size_t>(*Indice)] != 0)
                RecusarLinha(Linha, QStringLiteral("%1 aparece de novo (já estava na linha %2).")
                                        .arg(NomeDaCarta(*Indice))
                                        .arg(Linhas[static_cast<std::size_t>(*Indice)]));
            Linhas[static_cast<std::size_t>(*Indice)] = Linha;
        }
    };
    for (int Linha = 2; Linha <= LinhasDaPosicao; ++Linha) {
        const QString& Texto = Lista[Linha - 1];
        if (Linha >= 4 && Linha <= 10) {
            const MetadesVistas Metades = Dividir(Texto);
            Conferir(Linha, Metades.Fechada);
            Conferir(Linha, Metades.Aberta);
        } else {
            Conferir(Linha, Texto);
        }
    }
    for (int Indice = 0; Indice < 52 + Curingas; ++Indice)
        if (Linhas[static_cast<std::size_t>(Indice)] == 0)
            Recusar(QStringLiteral("%1 não aparece em nenhuma linha.").arg(NomeDaCarta(Indice)));
}
