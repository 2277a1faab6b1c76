// The solver as a library: stopped from outside, and alike on many threads at once.

#include "Distribuir.h"
#include "Estado.h"
#include "Lances.h"
#include "Resolvedor.h"
#include "solver/Simples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <random>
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
// Each takes a few milliseconds, well within the first run of the search (half a percent
// of the bound), after which the lines would depend on the time each run got.
TEST(Resolvedor, BuscasSimultaneasDaoOMesmoQueUmaDeCadaVez)
{
    const solver::TLimites limites{std::chrono::seconds(120), std::size_t(256) << 20};
    std::vector<std::future<solver::TResultado>> juntas;
    for (std::uint64_t s = 2; s <= 9; ++s)
        juntas.push_back(std::async(std::launch::async,
                                    [s, limites] { return solver::Resolver(solver::DistribuirPorSemente(s), limites); }));
    for (std::uint64_t s = 2; s <= 9; ++s) {
        const solver::TResultado junta = juntas[s - 2].get();
        const solver::TResultado so = solver::Resolver(solver::DistribuirPorSemente(s), limites);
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

// The key writes runs of face-up cards as their bottom card and a bit a card, and leaves the
// talon out: the other piles name it. Along random lines from deals and from positions no
// play makes, trading two face-up or talon cards of one rank and colour (a 6 of hearts for
// the 6 of diamonds) gives another key unless it gives the same position up to the order of
// the piles, and the position with its columns in another order the same key.
TEST(Resolvedor, AChaveNomeiaCadaPosicaoComoAsPilhasAsTrazem)
{
    auto chave = [](const solver::TPosicao& P) {
        std::uint8_t b[512];
        return std::string(reinterpret_cast<const char*>(b), static_cast<std::size_t>(solver::TEstado(P).Chave(b)));
    };
    // The position up to the order of its piles; face-down cards written out.
    auto canonica = [](const solver::TPosicao& P) {
        auto texto = [](const std::vector<solver::Carta>& v) { return std::string(v.begin(), v.end()) + '|'; };
        std::vector<std::string> pilhas, fundacoes;
        for (int k = 0; k < P.Regras.Colunas; ++k)
            pilhas.push_back(std::to_string(P.Fechadas[k]) + ':' + texto(P.Colunas[k]));
        for (const auto& F : P.Fundacao)
            fundacoes.push_back(texto(F));
        std::sort(pilhas.begin(), pilhas.end());
        std::sort(fundacoes.begin(), fundacoes.end());
        pilhas.insert(pilhas.end(), fundacoes.begin(), fundacoes.end());
        std::vector<solver::Carta> talao = P.Estoque;
        talao.insert(talao.end(), P.Descarte.begin(), P.Descarte.end());
        std::sort(talao.begin(), talao.end());
        pilhas.push_back(texto(talao));
        std::string t;
        for (const auto& p : pilhas)
            t += p;
        return t;
    };
    std::mt19937 g(20270103);
    int trocas = 0, maiorSequencia = 0;
    for (int raiz = 0; raiz < 40; ++raiz) {
        solver::TPosicao inicio = solver::DistribuirPorSemente(static_cast<std::uint64_t>(raiz) + 1);
        if (raiz % 2) {
            // Any card anywhere, face up: runs that break and start again within a column.
            std::vector<solver::Carta> b = simples::Baralho(inicio.Regras);
            std::shuffle(b.begin(), b.end(), g);
            inicio = {};
            for (std::size_t i = 0; i < b.size(); ++i)
                (i < 30 ? inicio.Colunas[i % 7] : inicio.Estoque).push_back(b[i]);
        }
        simples::TMesaSimples m(inicio);
        for (int passo = 0; passo < 200; ++passo, simples::JogarAoAcaso(m, 1, g)) {
            const solver::TPosicao P = simples::ParaPosicao(m);
            const std::string k = chave(P);
            solver::TPosicao girada = P;
            std::rotate(girada.Colunas.begin(), girada.Colunas.begin() + 3, girada.Colunas.begin() + 7);
            std::rotate(girada.Fechadas.begin(), girada.Fechadas.begin() + 3, girada.Fechadas.begin() + 7);
            std::rotate(girada.Fundacao.begin(), girada.Fundacao.begin() + 1, girada.Fundacao.end());
            // Face-down cards are named by their column: only columns without them move.
            bool semFechadas = true;
            for (int c = 0; c < 7; ++c)
                semFechadas = semFechadas && P.Fechadas[c] == 0;
            if (semFechadas) {
                ASSERT_EQ(chave(girada), k) << raiz << ", passo " << passo;
            }
            for (int o = 1; o <= 13; ++o)
                for (const int vermelha : {0, 1}) {
                    const solver::Carta x = solver::FazerCarta(vermelha ? 1 : 0, o), y = solver::FazerCarta(vermelha ? 2 : 3, o);
                    solver::TPosicao T = P;
                    int noTalao = 0, trocadas = 0;
                    auto trocar = [&](std::vector<solver::Carta>& v, std::size_t De, bool Talao) {
                        for (std::size_t i = De; i < v.size(); ++i)
                            if (v[i] == x || v[i] == y) {
                                v[i] = v[i] == x ? y : x;
                                ++trocadas;
                                noTalao += Talao;
                            }
                    };
                    for (int c = 0; c < 7; ++c)
                        trocar(T.Colunas[c], static_cast<std::size_t>(T.Fechadas[c]), false);
                    trocar(T.Estoque, 0, true);
                    trocar(T.Descarte, 0, true);
                    if (trocadas < 2 || noTalao == 2)
                        continue;
                    ++trocas;
                    ASSERT_EQ(chave(T) == k, canonica(T) == canonica(P)) << raiz << ", passo " << passo << ", " << solver::CodigoCarta(x) << " por "
                                           << solver::CodigoCarta(y) << ":\n" << solver::TextoDaPosicao(P);
                }
            for (int c = 0; c < 7; ++c) {
                int seguidas = 1;
                for (std::size_t i = static_cast<std::size_t>(P.Fechadas[c]) + 1; i < P.Colunas[c].size(); ++i) {
                    const bool naSequencia = simples::TMesaSimples::Vermelha(P.Colunas[c][i])
                                                 != simples::TMesaSimples::Vermelha(P.Colunas[c][i - 1])
                                             && solver::Ordem(P.Colunas[c][i]) + 1 == solver::Ordem(P.Colunas[c][i - 1]);
                    seguidas = naSequencia ? seguidas + 1 : 1;
                    maiorSequencia = std::max(maiorSequencia, seguidas);
                }
            }
        }
    }
    // Runs long enough for every form of the key's runs, and many trades.
    EXPECT_GE(maiorSequencia, 6);
    EXPECT_GT(trocas, 10000);
}

// Two cards must come down to two columns, one of them from a foundation, before the move
// that uses both: after either, the other must stay open though it uses nothing the first
// did. Each position is won, and was once called lost.
TEST(Resolvedor, DuasDescidasParaUmSoLance)
{
    using solver::FazerCarta;
    constexpr int Paus = 0, Ouros = 1, Copas = 2, Espadas = 3;
    auto ate = [](int Naipe, int Ordem) {
        std::vector<solver::Carta> v;
        for (int o = 1; o <= Ordem; ++o)
            v.push_back(FazerCarta(Naipe, o));
        return v;
    };
    solver::TPosicao pequena;
    pequena.Regras = {5, 2, 2};
    pequena.Estoque = {FazerCarta(Ouros, 3), FazerCarta(Paus, 5)};
    pequena.Colunas[0] = {FazerCarta(Ouros, 5)};
    pequena.Colunas[1] = {FazerCarta(Ouros, 1), FazerCarta(Ouros, 2), FazerCarta(Ouros, 4)};
    pequena.Fundacao[0] = ate(Paus, 4);
    // 5 of diamonds down onto the 6 of clubs, the talon's 5 of clubs onto the 6 of hearts,
    // then the 4 of diamonds onto it, for the 3 of clubs over the 2.
    solver::TPosicao maior;
    maior.Regras = {6, 4, 3};
    maior.Estoque = {FazerCarta(Paus, 5)};
    maior.Colunas[0] = {FazerCarta(Ouros, 6), FazerCarta(Paus, 4), FazerCarta(Paus, 6)};
    maior.Colunas[1] = {FazerCarta(Copas, 5), FazerCarta(Copas, 4), FazerCarta(Copas, 6)};
    maior.Colunas[2] = {FazerCarta(Paus, 2), FazerCarta(Paus, 3)};
    maior.Fechadas = {2, 2, 1};
    maior.Fundacao = {ate(Espadas, 6), ate(Ouros, 5), ate(Paus, 1), ate(Copas, 3)};
    for (const solver::TPosicao& P : {pequena, maior}) {
        SCOPED_TRACE(solver::TextoDaPosicao(P));
        ASSERT_EQ(simples::Ganhavel(P), std::optional<bool>(true));
        const solver::TResultado r = solver::Resolver(P);
        ASSERT_EQ(r.Veredito, solver::TVeredito::Ganho);
        EXPECT_EQ(simples::ConferirLinha(P, r.Linha), "");
    }
}

// A shaken order is only an order: the same moves, every one of them, on deals and on
// positions from the middle of games, and another order for another draw.
TEST(Resolvedor, OSorteioMudaSoAOrdemDosLances)
{
    std::mt19937 g(20270105);
    int outraOrdem = 0, posicoes = 0;
    for (std::uint64_t s = 1; s <= 300; ++s) {
        simples::TMesaSimples m(solver::DistribuirPorSemente(s));
        for (int passo = 0; passo < 60; ++passo) {
            const solver::TEstado E(simples::ParaPosicao(m));
            for (const bool restrito : {false, true}) {
                std::vector<solver::TLance> base, sorteados;
                solver::GerarLances(E, base, restrito);
                solver::GerarLances(E, sorteados, restrito, static_cast<std::uint32_t>(g()), 100);
                auto texto = [](std::vector<solver::TLance> v) {
                    std::vector<std::string> t;
                    for (const auto& L : v)
                        t.push_back(std::to_string(L.De) + ">" + std::to_string(L.Para) + "@" + std::to_string(L.Indice)
                                    + ":" + std::to_string(L.Qual));
                    return t;
                };
                const auto a = texto(base), b = texto(sorteados);
                outraOrdem += a != b;
                auto aOrdenado = a, bOrdenado = b;
                std::sort(aOrdenado.begin(), aOrdenado.end());
                std::sort(bOrdenado.begin(), bOrdenado.end());
                ASSERT_EQ(aOrdenado, bOrdenado) << "semente " << s << ", passo " << passo;
                ++posicoes;
            }
            const auto acoes = m.Acoes();
            if (acoes.empty())
                break;
            m.Fazer(acoes[std::uniform_int_distribution<std::size_t>(0, acoes.size() - 1)(g)]);
        }
    }
    EXPECT_GT(outraOrdem, posicoes / 2);
}

} // namespace
