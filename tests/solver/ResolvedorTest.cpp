// The solver as a library: stopped from outside, and alike on many threads at once.

#include "Distribuir.h"
#include "Resolvedor.h"

#include <gtest/gtest.h>

#include <future>
#include <stop_token>

namespace {

// Deal 10 is far beyond a few thousand positions, so only the stop ends this search.
TEST(Resolvedor, UmPedidoDeParadaTerminaABuscaSemVeredito)
{
    std::stop_source parar;
    parar.request_stop();
    const solver::TResultado r =
        solver::Resolver(solver::DistribuirPorSemente(10), {std::chrono::hours(1), std::size_t(1) << 30}, parar.get_token());
    EXPECT_EQ(r.Veredito, solver::TVeredito::Desconhecido);
    EXPECT_LT(r.Estados, 10000u);
}

// Nothing is shared between calls: deals solved side by side give what they give alone.
TEST(Resolvedor, BuscasSimultaneasDaoOMesmoQueUmaDeCadaVez)
{
    std::vector<std::future<solver::TResultado>> juntas;
    for (std::uint64_t s = 2; s <= 9; ++s)
        juntas.push_back(std::async(std::launch::async, [s] { return solver::Resolver(solver::DistribuirPorSemente(s)); }));
    for (std::uint64_t s = 2; s <= 9; ++s) {
        const solver::TResultado junta = juntas[s - 2].get();
        const solver::TResultado so = solver::Resolver(solver::DistribuirPorSemente(s));
        ASSERT_EQ(junta.Veredito, so.Veredito) << s;
        ASSERT_EQ(junta.Linha.size(), so.Linha.size()) << s;
        for (std::size_t i = 0; i < so.Linha.size(); ++i)
            ASSERT_EQ(solver::TextoDaAcao(junta.Linha[i]), solver::TextoDaAcao(so.Linha[i])) << s;
    }
}

} // namespace
