// The solver as a library: stopped from outside, and alike on many threads at once.

#include "Distribuir.h"
#include "Estado.h"
#include "Resolvedor.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <stop_token>
#include <string>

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

// The key packs a column's name and face-down count into one byte up to 14 cards face
// down, with one more byte beyond. A file may stack any number of jokers face down under
// one card, and no face-up card tells those columns apart: each must still have its own
// key, and columns in another order the same key.
TEST(Resolvedor, AChaveDistingueColunasAltasEIgualaColunasTrocadas)
{
    std::vector<solver::Carta> baralho;
    for (int n = 0; n < 4; ++n)
        for (int o = 1; o <= 13; ++o)
            baralho.push_back(solver::FazerCarta(n, o));
    auto chave = [&](int Coluna, int Fechadas) {
        solver::TPosicao P;
        P.Colunas[Coluna].assign(static_cast<std::size_t>(Fechadas), solver::Curinga);
        P.Colunas[Coluna].push_back(baralho[51]);
        P.Fechadas[Coluna] = Fechadas;
        P.Colunas[Coluna == 0 ? 1 : 0] = {baralho[40]};
        P.Estoque.assign(baralho.begin(), baralho.begin() + 40);
        P.Estoque.insert(P.Estoque.end(), baralho.begin() + 41, baralho.end() - 1);
        std::uint8_t b[512];
        return std::string(reinterpret_cast<const char*>(b), static_cast<std::size_t>(solver::TEstado(P).Chave(b)));
    };
    std::set<std::string> vistas;
    for (int fechadas = 0; fechadas <= 40; ++fechadas)
        vistas.insert(chave(2, fechadas));
    EXPECT_EQ(vistas.size(), 41u);
    // No face-down cards: the column's place does not count; with them, it does.
    EXPECT_EQ(chave(0, 0), chave(3, 0));
    EXPECT_NE(chave(0, 15), chave(3, 15));
}

} // namespace
