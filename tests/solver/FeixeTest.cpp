// The beam on the game's own deals: the wins it finds are real, and a stop ends it.

#include "Distribuir.h"
#include "Feixe.h"
#include "solver/Simples.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <stop_token>

namespace {

solver::TResultado Feixe(std::uint64_t Semente, int Largura, std::stop_token Parar = {})
{
    return solver::BuscarEmFeixe(solver::DistribuirPorSemente(Semente), Largura, std::size_t(256) << 20,
                                 std::chrono::steady_clock::now() + std::chrono::minutes(10), Parar);
}

// A hundred positions a depth win about seven deals in ten; every line must play out in
// the plain model, turns of the stock included.
TEST(Feixe, GanhaAMaiorParteDasDistribuicoesComLinhasQueSeJogam)
{
    int ganhas = 0;
    for (std::uint64_t semente = 1; semente <= 40; ++semente) {
        const solver::TResultado r = Feixe(semente, 100);
        ASSERT_NE(r.Veredito, solver::TVeredito::Perdido) << semente;
        if (r.Veredito != solver::TVeredito::Ganho)
            continue;
        ++ganhas;
        EXPECT_EQ(simples::ConferirLinha(solver::DistribuirPorSemente(semente), r.Linha), "") << semente;
    }
    EXPECT_GE(ganhas, 20);
    std::printf("feixe de 100: %d de 40 ganhas\n", ganhas);
}

TEST(Feixe, UmPedidoDeParadaTerminaOFeixeSemVeredito)
{
    std::stop_source parar;
    parar.request_stop();
    const solver::TResultado r = Feixe(10, 10000, parar.get_token());
    EXPECT_EQ(r.Veredito, solver::TVeredito::Desconhecido);
    EXPECT_LE(r.Estados, 1u);
}

} // namespace
