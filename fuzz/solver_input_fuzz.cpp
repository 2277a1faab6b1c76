// libFuzzer target for the solver's input: any bytes, read as tolvena-solver reads a file.
// The solver's own reader must accept exactly the texts the game's validator accepts; an
// accepted position is solved within small bounds, and a won line must be legal and win
// in the plain model of the rules that the solver's tests hold it to.

#include "Exceptions.h"
#include "LerPosicao.h"
#include "Resolvedor.h"
#include "StringList.h"
#include "ValidarPosicao.h"
#include "solver/Simples.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
[[noreturn]] void Falha(const char* Motivo, const std::string& Detalhe = {})
{
    std::fprintf(stderr, "solver_input_fuzz: %s %s\n", Motivo, Detalhe.c_str());
    std::abort();
}

bool JogoAceita(std::string_view Bytes)
{
    if (Bytes.substr(0, 3) == "\xEF\xBB\xBF")
        Bytes.remove_prefix(3);
    TStringList L;
    L.SetText(QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
    try {
        ValidarPosicao(L);
        return true;
    } catch (const Exception&) {
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    const auto lida = solver::LerPosicao(bytes);
    const bool aceita = std::holds_alternative<solver::TPosicao>(lida);
    if (aceita != JogoAceita(bytes))
        Falha(aceita ? "the solver reads a text the game refuses" : "the solver refuses a text the game reads",
              aceita ? std::string() : std::get<std::string>(lida));
    if (!aceita) {
        if (std::get<std::string>(lida).empty())
            Falha("a refusal without a message");
        return 0;
    }
    const solver::TPosicao& P = std::get<solver::TPosicao>(lida);
    const solver::TResultado r = solver::Resolver(P, {std::chrono::milliseconds(200), std::size_t(2) << 20});
    if (r.Veredito == solver::TVeredito::Ganho) {
        const std::string erro = simples::ConferirLinha(P, r.Linha);
        if (!erro.empty())
            Falha("a won line that does not win:", erro);
    }
    return 0;
}
