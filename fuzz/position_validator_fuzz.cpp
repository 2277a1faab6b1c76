// libFuzzer target for the position validator alone, without a window: millions of inputs
// fit in minutes. Any bytes, read as a position file is read, must either be accepted as a
// text that names every card of its deck exactly once, or be refused with a message short
// enough to show.

#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"
#include "ValidarPosicao.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {
// The longest refusal: the longest fixed text with the longest quote.
constexpr qsizetype MensagemMaisLonga = 160;
const QString Ordens = QStringLiteral("0123456789ABCD");
const QString Naipes = QStringLiteral("0123");

[[noreturn]] void Falha(const char* Motivo)
{
    std::fprintf(stderr, "position_validator_fuzz: %s\n", Motivo);
    std::abort();
}

// What the reader will place: the codes of every line, the column lines in their two halves.
QStringList Codigos(const TStringList& Texto)
{
    QStringList Todos;
    for (int Linha = 2; Linha <= 14; ++Linha) {
        const QString& L = Texto[Linha - 1];
        if (Linha >= 4 && Linha <= 10) {
            const MetadesDaColuna Metades = DividirColuna(L);
            Todos << CodigosDaLinha(Metades.Fechada) << CodigosDaLinha(Metades.Aberta);
        } else {
            Todos << CodigosDaLinha(L);
        }
    }
    return Todos;
}

// An accepted text, checked apart from the validator's own bookkeeping.
void ConferirAceito(const TStringList& Texto)
{
    if (Texto.Count() < 14)
        Falha("accepted a text of fewer than 14 lines");
    int Curingas = -1;
    try {
        Curingas = StrToInt(Texto[0]);
    } catch (const EConvertError&) {
        Falha("accepted a line 1 that is no number");
    }
    if (Curingas < 0 || Curingas > 1)
        Falha("accepted a joker count other than 0 or 1");
    std::set<QString> Cartas;
    const QStringList Todos = Codigos(Texto);
    for (const QString& Codigo : Todos) {
        if (!Ordens.contains(Codigo[0]) || !Naipes.contains(Codigo[1]))
            Falha("accepted a code that names no card");
        // Every joker the deck makes is the same card, whatever the suit digit says.
        Cartas.insert(Codigo[0] == QLatin1Char('0') ? QStringLiteral("00") : Codigo);
    }
    if (Todos.size() != 52 + Curingas || Cartas.size() != static_cast<std::size_t>(52 + Curingas))
        Falha("accepted a text that does not name every card once");
}
} // namespace

// Most inputs are refused at once, so the run's cost is the sanitizer's bookkeeping of
// short-lived strings: not filling each new block, and recycling freed memory sooner,
// roughly halves it. Use-after-free within one input is still caught.
extern "C" const char* __asan_default_options() { return "max_malloc_fill_size=0:quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TStringList Texto;
    Texto.SetText(QString::fromLatin1(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)));
    try {
        ValidarPosicao(Texto);
    } catch (const Exception& e) {
        if (!e.Message().startsWith(QStringLiteral("Posição inválida")))
            Falha("refused without saying the position is invalid");
        if (e.Message().size() > MensagemMaisLonga)
            Falha("a refusal quotes too much of the text");
        return 0;
    }
    ConferirAceito(Texto);
    return 0;
}
