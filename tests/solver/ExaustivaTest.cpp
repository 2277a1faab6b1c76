// The solver against a search that prunes nothing, on small decks where that search ends:
// the same verdict on every deal, a beam's win only where there is one, and every won line
// legal and winning in the plain model.

#include "Distribuir.h"
#include "Feixe.h"
#include "Resolvedor.h"
#include "solver/Simples.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using solver::Carta;
using solver::TPosicao;

// Dealt as the game deals: column c with c cards face down under one face up, the rest
// on the stock.
TPosicao Distribuicao(std::mt19937& g, int MaximoDeCartas)
{
    TPosicao P;
    auto& R = P.Regras;
    R = simples::SortearTamanho(g, {1, 4}, {1, 8}, {1, 5}, MaximoDeCartas, true);
    std::vector<Carta> b = simples::Baralho(R);
    std::shuffle(b.begin(), b.end(), g);
    std::size_t n = 0;
    for (int c = 0; c < R.Colunas; ++c) {
        for (int k = 0; k <= c; ++k)
            P.Colunas[c].push_back(b[n++]);
        P.Fechadas[c] = c;
    }
    P.Estoque.assign(b.begin() + static_cast<std::ptrdiff_t>(n), b.end());
    return P;
}

// A deal played for a while at random, where the search begins from the middle of a game
// (positions that play makes, unlike most of Qualquer's).
TPosicao MeioDePartida(std::mt19937& g, int MaximoDeCartas)
{
    simples::TMesaSimples m(Distribuicao(g, MaximoDeCartas));
    simples::JogarAoAcaso(m, std::uniform_int_distribution<int>(1, 40)(g), g);
    return simples::ParaPosicao(m);
}

// Late in a game: each suit's foundation built up from its ace, the other cards about the
// columns and the talon, where wins take cards back down from the foundations.
TPosicao FundacoesAltas(std::mt19937& g, int MaximoDeCartas)
{
    TPosicao P;
    auto& R = P.Regras;
    R = simples::SortearTamanho(g, {2, 4}, {3, 6}, {2, 4}, MaximoDeCartas, false);
    std::vector<Carta> resto;
    for (int s = 0; s < R.Naipes; ++s) {
        const int ate = std::uniform_int_distribution<int>(0, R.Ordens - 1)(g);
        for (int r = 1; r <= R.Ordens; ++r)
            (r <= ate ? P.Fundacao[s] : resto).push_back(solver::FazerCarta(s, r));
    }
    std::shuffle(resto.begin(), resto.end(), g);
    // A short talon: a long one, with cards going back down, is more than the plain search
    // can walk through.
    std::uniform_int_distribution<int> onde(0, 4 * R.Colunas - 1);
    for (Carta c : resto) {
        const int p = onde(g);
        (p < 3 * R.Colunas ? P.Colunas[p % R.Colunas] : P.Estoque).push_back(c);
    }
    for (int k = 0; k < R.Colunas; ++k) {
        const int n = static_cast<int>(P.Colunas[k].size());
        P.Fechadas[k] = n ? std::uniform_int_distribution<int>(0, n - 1)(g) : 0;
    }
    return P;
}

// As a file may have it: any card anywhere, a joker, foundations that are no runs,
// face-down cards under any column.
TPosicao Qualquer(std::mt19937& g, int MaximoDeCartas)
{
    TPosicao P;
    auto& R = P.Regras;
    R = simples::SortearTamanho(g, {1, 4}, {1, 6}, {1, 7}, MaximoDeCartas, false);
    std::vector<Carta> b = simples::Baralho(R, std::uniform_int_distribution<int>(0, 2)(g) == 0);
    std::shuffle(b.begin(), b.end(), g);
    const int pilhas = 2 + R.Colunas + 4;
    // Mostly in the columns and the talon, a few on the foundations.
    std::uniform_int_distribution<int> onde(0, pilhas + R.Colunas + 2);
    for (Carta c : b) {
        int p = onde(g);
        if (p >= pilhas)
            p = 2 + (p - pilhas) % R.Colunas;
        if (p == 0)
            P.Estoque.push_back(c);
        else if (p == 1)
            P.Descarte.push_back(c);
        else if (p < 2 + R.Colunas)
            P.Colunas[p - 2].push_back(c);
        else
            P.Fundacao[p - 2 - R.Colunas].push_back(c);
    }
    for (int k = 0; k < R.Colunas; ++k)
        P.Fechadas[k] = std::uniform_int_distribution<int>(0, static_cast<int>(P.Colunas[k].size()))(g);
    return P;
}

struct TCaso {
    const char* Nome;
    TPosicao (*Fazer)(std::mt19937&, int);
    int Quantos;
    int MaximoDeCartas;
};

class Exaustiva : public ::testing::TestWithParam<TCaso> {};

TEST_P(Exaustiva, OVereditoEOMesmoEmCadaPosicaoEToda_linha_ganha)
{
    const TCaso& caso = GetParam();
    std::mt19937 g(20270102);
    int ganhos = 0, perdidos = 0, grandes = 0, peloFeixe = 0;
    for (int i = 0; i < caso.Quantos; ++i) {
        const TPosicao P = caso.Fazer(g, caso.MaximoDeCartas);
        // A few positions, with long talons and foundations that trade cards, have more
        // positions than a test can walk through; they are counted, and must stay few.
        const auto esperado = simples::Ganhavel(P, 50000);
        if (!esperado) {
            ++grandes;
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "posicao " << i << ", " << P.Regras.Naipes << " naipes, " << P.Regras.Ordens
                                          << " ordens, " << P.Regras.Colunas << " colunas:\n" << solver::TextoDaPosicao(P));
        const solver::TResultado r = solver::Resolver(P, {std::chrono::seconds(60), std::size_t(1) << 30});
        ASSERT_NE(r.Veredito, solver::TVeredito::Desconhecido) << "posicao " << i;
        ASSERT_EQ(r.Veredito == solver::TVeredito::Ganho, *esperado) << "posicao " << i;
        if (*esperado) {
            ++ganhos;
            const std::string erro = simples::ConferirLinha(P, r.Linha);
            ASSERT_EQ(erro, "") << "posicao " << i;
        } else {
            ++perdidos;
        }
        // A beam one position wide keeps only the best of each depth: a win it claims must
        // be one all the same.
        const solver::TResultado f = solver::BuscarEmFeixe(P, 1, std::size_t(64) << 20,
                                                           std::chrono::steady_clock::now() + std::chrono::seconds(60), {});
        if (f.Veredito == solver::TVeredito::Ganho) {
            ++peloFeixe;
            ASSERT_TRUE(*esperado) << "posicao " << i;
            ASSERT_EQ(simples::ConferirLinha(P, f.Linha), "") << "posicao " << i;
        }
        ASSERT_NE(f.Veredito, solver::TVeredito::Perdido) << "posicao " << i;
    }
    EXPECT_GT(peloFeixe, ganhos / 4);
    // Both verdicts are exercised, or the comparison says little.
    EXPECT_GT(ganhos, caso.Quantos / 20);
    EXPECT_GT(perdidos, caso.Quantos / 20);
    EXPECT_LE(grandes, caso.Quantos / 50);
    std::printf("%s: %d ganhas (%d pelo feixe), %d perdidas, %d grandes demais\n", caso.Nome, ganhos, peloFeixe, perdidos,
                grandes);
}

INSTANTIATE_TEST_SUITE_P(Baralhos, Exaustiva,
                         ::testing::Values(TCaso{"distribuicoes", Distribuicao, 5000, 11},
                                           TCaso{"meio_de_partida", MeioDePartida, 2000, 11},
                                           TCaso{"posicoes_de_arquivo", Qualquer, 2000, 7},
                                           TCaso{"fundacoes_altas", FundacoesAltas, 16000, 10}),
                         [](const auto& i) { return std::string(i.param.Nome); });

} // namespace
