// The quick proof of a lost position against the search that prunes nothing: whatever it
// calls lost is lost, on deals and on positions from the middle of games.

#include "Distribuir.h"
#include "Impasse.h"
#include "solver/Simples.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using solver::TAcao;
using solver::TPosicao;

TPosicao Posicao(std::mt19937& g)
{
    TPosicao P;
    auto& R = P.Regras;
    R = simples::SortearTamanho(g, {1, 4}, {1, 7}, {1, 5}, 11, true);
    std::vector<solver::Carta> b = simples::Baralho(R);
    std::shuffle(b.begin(), b.end(), g);
    // Dealt with 0 to c face-down cards under column c's top card, so that deals with
    // many buried cards come up often.
    std::size_t n = 0;
    for (int c = 0; c < R.Colunas; ++c) {
        for (int k = 0; k <= c; ++k)
            P.Colunas[c].push_back(b[n++]);
        P.Fechadas[c] = std::uniform_int_distribution<int>(0, c)(g);
    }
    P.Estoque.assign(b.begin() + static_cast<std::ptrdiff_t>(n), b.end());
    simples::TMesaSimples m(P);
    simples::JogarAoAcaso(m, std::uniform_int_distribution<int>(0, 30)(g), g);
    return simples::ParaPosicao(m);
}

// Each rule of the looser game, checked alone: along random lines of the plain model,
// whatever becomes true (a card leaves its place, is a column's top, goes up; a column is
// empty) is among the facts worked out from the line's first position.
TEST(Impasse, TudoOQueUmaLinhaFazVerdadeEstaEntreOsFatos)
{
    std::mt19937 g(20270104);
    int linhas = 0;
    for (int i = 0; i < 30000; ++i) {
        const TPosicao P = Posicao(g);
        const solver::TEstado E(P);
        if (!E.Normal())
            continue;
        ++linhas;
        const auto F = solver::TImpasse(P.Regras).Fatos(E);
        SCOPED_TRACE(::testing::Message() << "posicao " << i << ":\n" << solver::TextoDaPosicao(P));
        simples::TMesaSimples m(P);
        const simples::TMesaSimples inicio = m;
        for (int passo = 0; passo < 80; ++passo) {
            for (int k = 0; k < P.Regras.Colunas; ++k) {
                if (m.Col[k].empty())
                    ASSERT_TRUE(F.ColunaVazia) << "passo " << passo;
                else
                    ASSERT_TRUE(F.Topo & solver::Bit(m.Col[k].back())) << "passo " << passo;
                // A card is where it began while every card under it is too.
                const auto& antes = inicio.Col[k];
                std::size_t iguais = 0;
                while (iguais < antes.size() && iguais < m.Col[k].size() && antes[iguais] == m.Col[k][iguais])
                    ++iguais;
                for (std::size_t j = iguais; j < antes.size(); ++j)
                    ASSERT_TRUE(F.Saiu & solver::Bit(antes[j])) << "passo " << passo;
            }
            for (const auto& f : m.Fund)
                for (solver::Carta c : f)
                    ASSERT_TRUE(F.Acima & solver::Bit(c)) << "passo " << passo;
            auto acoes = m.Acoes();
            if (acoes.empty())
                break;
            // Half the time up to a foundation when a card can go, which random play
            // seldom picks among the many other moves.
            std::vector<TAcao> subidas;
            for (const TAcao& a : acoes)
                if (a.Para[0] == 'F' && a.De[0] != 'F')
                    subidas.push_back(a);
            if (!subidas.empty() && g() % 2)
                acoes = subidas;
            m.Fazer(acoes[std::uniform_int_distribution<std::size_t>(0, acoes.size() - 1)(g)]);
        }
    }
    EXPECT_GT(linhas, 25000);
}

TEST(Impasse, SoChamaDePerdidaUmaPosicaoQueABuscaInteiraPerde)
{
    std::mt19937 g(20270103);
    int semSaida = 0, perdidas = 0;
    for (int i = 0; i < 20000; ++i) {
        const TPosicao P = Posicao(g);
        const solver::TEstado E(P);
        const bool semSaidaAqui = solver::TImpasse(P.Regras).SemSaida(E);
        if (!semSaidaAqui && i % 8)
            continue; // the search is what costs; most of its positions are the ones called lost
        const auto ganhavel = simples::Ganhavel(P, 50000);
        if (!ganhavel)
            continue;
        perdidas += !*ganhavel;
        if (semSaidaAqui) {
            ++semSaida;
            ASSERT_FALSE(*ganhavel) << "posicao " << i << ":\n" << solver::TextoDaPosicao(P);
        }
    }
    // It proves a fair share of what is lost, or the comparison says little.
    EXPECT_GT(semSaida, 500);
    std::printf("%d chamadas de perdidas; %d perdidas entre as buscadas\n", semSaida, perdidas);
}

} // namespace
