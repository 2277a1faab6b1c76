// What a hint costs and what "Só jogos com solução" costs.
//
// The hint: the game's solver, with the game's bound, on 1,000 positions from the middle
// of games, each taken from random play on a deal the solver proves won; every position is
// solved cold, as the first hint on it would be (a followed hint is found in the answers
// kept, and costs nothing). Prints the percentiles of the time to the answer.
//
// The deals: New game with "Só jogos com solução" on, on the real window (offscreen), as
// many times as asked; prints how many shuffles each took, and how long.
//
//   QT_QPA_PLATFORM=offscreen build/bench/dica_bench [POSITIONS] [NEW_GAMES] [FILE]
//
// FILE keeps the positions of the hint: written there when it does not exist, read from
// it when it does. The deals are picked by the solver under test, so two builds solve the
// same positions only through FILE.

#include "Aceitacao.h"
#include "Dialogs.h"
#include "Menus.h"
#include "PDFCursors.h"
#include "SysUtils.h"
#include "TextoPosicao.h"
#include "uTolvena.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;
using regras::TMonteId;

double Ms(Relogio::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A deal as the game lays it: 24 cards on the stock, column i with i - 1 face down.
std::string Distribuir(std::mt19937_64& Gerador)
{
    std::vector<regras::TCartaId> Cartas;
    for (int i = 0; i < regras::CartasDoBaralho; ++i)
        Cartas.push_back(regras::CartaDoIndice(i));
    std::shuffle(Cartas.begin(), Cartas.end(), Gerador);
    regras::TPosicao P;
    std::size_t n = 0;
    for (; n < 24; ++n)
        P[regras::mtFechadas].push_back({Cartas[n], false});
    for (int c = 1; c <= 7; ++c)
        for (int k = 1; k <= c; ++k)
            P[regras::Coluna(c)].push_back({Cartas[n++], k == c});
    return regras::EscreverPosicao(P);
}

// Every act the rules allow: the stock, the waste turned back, and every card or run that
// a pile takes.
std::vector<dica::TLance> Lances(const std::string& Texto)
{
    const regras::TPosicao P = *regras::LerPosicao(Texto).Posicao;
    std::vector<dica::TLance> L;
    if (!P[regras::mtFechadas].empty())
        L.push_back({regras::mtFechadas, regras::mtAbertas, P[regras::mtFechadas].back().Carta});
    else if (!P[regras::mtAbertas].empty())
        L.push_back({regras::mtAbertas, regras::mtFechadas, std::nullopt});
    auto Topo = [&](TMonteId m) -> std::optional<regras::TCartaId> {
        return P[m].empty() ? std::nullopt : std::optional(P[m].back().Carta);
    };
    for (int d = regras::mtAbertas; d < regras::MontesNaMesa; ++d) {
        const auto De = static_cast<TMonteId>(d);
        const auto& Pilha = P[De];
        const bool Coluna = regras::Info(De).Tipo == regras::TTipoMonte::Coluna;
        for (int i = static_cast<int>(Pilha.size()) - 1; i >= 0 && Pilha[static_cast<std::size_t>(i)].FaceParaCima; --i) {
            const regras::TCartaId Carta = Pilha[static_cast<std::size_t>(i)].Carta;
            const bool NoTopo = i + 1 == static_cast<int>(Pilha.size());
            for (int p = regras::mtColuna1; p < regras::MontesNaMesa; ++p) {
                const auto Para = static_cast<TMonteId>(p);
                if (Para == De)
                    continue;
                const bool Aceita = regras::Info(Para).Tipo == regras::TTipoMonte::Coluna
                    ? regras::ColunaAceita(Topo(Para), Carta)
                    : NoTopo && regras::FundacaoAceita(Topo(Para), Carta, true);
                if (Aceita)
                    L.push_back({De, Para, Carta});
            }
            if (!Coluna)
                break;
        }
    }
    return L;
}

bool Terminado(const std::string& Texto)
{
    const regras::TPosicao P = *regras::LerPosicao(Texto).Posicao;
    for (int m = 0; m < regras::MontesNaMesa; ++m) {
        const auto Id = static_cast<TMonteId>(m);
        if (regras::Info(Id).Tipo != regras::TTipoMonte::Fundacao && !P[Id].empty())
            return false;
    }
    return true;
}

double Percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// One position text after another, each ended by a line of "%".
std::vector<std::string> LerPosicoes(const char* Arquivo)
{
    std::vector<std::string> Posicoes;
    std::ifstream f(Arquivo);
    std::string Texto;
    for (std::string Linha; std::getline(f, Linha);) {
        if (Linha == "%") {
            Posicoes.push_back(Texto);
            Texto.clear();
        } else {
            Texto += Linha + "\n";
        }
    }
    return Posicoes;
}

void Dicas(int Quantas, const char* Arquivo)
{
    std::mt19937_64 Gerador(20270102);
    std::vector<std::string> Posicoes;
    if (Arquivo)
        Posicoes = LerPosicoes(Arquivo);
    const bool Lidas = !Posicoes.empty();
    int Deals = 0, Recusados = 0;
    // Four positions of each game, at random depths between 15 and 75 acts.
    while (static_cast<int>(Posicoes.size()) < Quantas) {
        const std::string Deal = Distribuir(Gerador);
        ++Deals;
        if (dica::ResolverComSolver(Deal, {}, std::chrono::seconds(2)).Veredito != dica::TVeredito::Ganho) {
            ++Recusados;
            continue;
        }
        std::string Atual = Deal;
        int Feitos = 0;
        for (int Marco : {15, 30, 50, 75}) {
            const int Ate = Marco + static_cast<int>(Gerador() % 10);
            for (; Feitos < Ate; ++Feitos) {
                const std::vector<dica::TLance> L = Lances(Atual);
                if (L.empty())
                    break;
                Atual = *dica::Aplicar(Atual, L[Gerador() % L.size()]);
            }
            if (!Terminado(Atual) && static_cast<int>(Posicoes.size()) < Quantas)
                Posicoes.push_back(Atual);
        }
    }
    if (Arquivo && !Lidas) {
        std::ofstream f(Arquivo);
        for (const std::string& T : Posicoes)
            f << T << "%\n";
    }
    std::vector<double> Tempos;
    int Ganhos = 0, Perdidos = 0, Indecisos = 0;
    for (const std::string& T : Posicoes) {
        const auto t0 = Relogio::now();
        const dica::TResposta R = dica::ResolverComSolver(T, {}, dica::LimiteDaDica);
        Tempos.push_back(Ms(Relogio::now() - t0));
        (R.Veredito == dica::TVeredito::Ganho ? Ganhos : R.Veredito == dica::TVeredito::Perdido ? Perdidos : Indecisos)++;
    }
    if (Lidas)
        std::printf("hint: %zu positions from %s\n", Posicoes.size(), Arquivo);
    else
        std::printf("hint: %zu positions from %d won deals (%d deals of %d not proved won in 2 s left out)\n",
                    Posicoes.size(), Deals - Recusados, Recusados, Deals);
    std::printf("  won %d, lost %d, undecided in %lld ms %d\n", Ganhos, Perdidos,
                static_cast<long long>(dica::LimiteDaDica.count()), Indecisos);
    std::printf("  ms: p50 %.2f  p90 %.2f  p95 %.2f  p99 %.2f  max %.1f\n", Percentil(Tempos, 0.5),
                Percentil(Tempos, 0.9), Percentil(Tempos, 0.95), Percentil(Tempos, 0.99),
                *std::max_element(Tempos.begin(), Tempos.end()));
}

void NovosJogos(int Quantos)
{
    CarregarImagensCartas();
    RegistrarCursores();
    int Falhas = 0;
    SetInformationSink([&](const QString&) { ++Falhas; });
    // The window opens no file whatever the bench was given.
    SetCommandLineForTesting(QStringList{QStringLiteral("tolvena")});
    TfrmTolvena F(nullptr);
    F.DoCreate();
    F.SoJogosComSolucao1()->SetChecked(true);
    std::vector<double> Tempos;
    std::vector<int> Contagem(11);
    long Soma = 0;
    for (int i = 0; i < Quantos; ++i) {
        const auto t0 = Relogio::now();
        F.Novo1Click(nullptr);
        // The shuffles are proved off the window's thread: the new deal's time is until it
        // is on the table.
        while (F.JogoNovoPendente())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Tempos.push_back(Ms(Relogio::now() - t0));
        Soma += F.Embaralhadas();
        ++Contagem[static_cast<std::size_t>(std::min(F.Embaralhadas(), 10))];
    }
    std::printf("New game with \"Só jogos com solução\": %d games, %.3f shuffles each on average, %d without a proof\n",
                Quantos, static_cast<double>(Soma) / Quantos, Falhas);
    std::printf("  shuffles:");
    for (int k = 1; k <= 10; ++k)
        if (Contagem[static_cast<std::size_t>(k)])
            std::printf(" %d: %d", k, Contagem[static_cast<std::size_t>(k)]);
    std::printf("\n  ms per New game: p50 %.1f  p95 %.1f  max %.1f\n", Percentil(Tempos, 0.5), Percentil(Tempos, 0.95),
                *std::max_element(Tempos.begin(), Tempos.end()));
    SetInformationSink(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // The window never shows, but nothing of the desktop is to be touched either way.
    QTemporaryDir Casa;
    qputenv("HOME", Casa.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (Casa.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication App(argc, argv);
    const int Posicoes = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int Jogos = argc > 2 ? std::atoi(argv[2]) : 300;
    Dicas(Posicoes, argc > 3 ? argv[3] : nullptr);
    if (Jogos > 0)
        NovosJogos(Jogos);
    return 0;
}
