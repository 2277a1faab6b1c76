// The solver on the game's deals of a range of seeds, each deal timed on its own, several
// deals at once on worker threads. Prints one line per deal (seed, verdict, milliseconds,
// positions, bytes) and the summary: won (with a line that plays out in the plain model
// of the rules), lost, unknown, median and p99 time, the largest memory of one search.
//
//   solver_bench [--de N] [--ate N] [--seeds FILE] [--workers N] [--seconds S] [--mib M] [--deals DIR]
//
// --seeds FILE takes the seeds from FILE (one a line, or the first word of each line, as this
// program prints them) instead of the range. --deals DIR also writes each deal's position
// file there (SEED.tvn).

#include "Distribuir.h"
#include "Resolvedor.h"
#include "solver/Simples.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {
struct TMedida {
    int Veredito = -1; // 0 won, 1 lost, 2 unknown, 3 a won line that does not play out
    double Ms = 0;
    std::size_t Estados = 0, Bytes = 0;
};
} // namespace

int main(int argc, char** argv)
{
    std::uint64_t de = 1, ate = 10000;
    int workers = 6;
    double segundos = 10, mib = 256;
    std::string pasta, arquivoSementes;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--de")
            de = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--ate")
            ate = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--workers")
            workers = std::atoi(argv[i + 1]);
        else if (a == "--seconds")
            segundos = std::atof(argv[i + 1]);
        else if (a == "--mib")
            mib = std::atof(argv[i + 1]);
        else if (a == "--deals")
            pasta = argv[i + 1];
        else if (a == "--seeds")
            arquivoSementes = argv[i + 1];
    }
    std::vector<std::uint64_t> sementes;
    if (arquivoSementes.empty()) {
        for (std::uint64_t s = de; s <= ate; ++s)
            sementes.push_back(s);
    } else {
        std::ifstream f(arquivoSementes);
        for (std::string linha; std::getline(f, linha);)
            if (!linha.empty() && linha[0] >= '0' && linha[0] <= '9')
                sementes.push_back(std::strtoull(linha.c_str(), nullptr, 10));
        if (sementes.empty()) {
            std::fprintf(stderr, "no seeds in %s\n", arquivoSementes.c_str());
            return 2;
        }
    }
    std::vector<TMedida> medidas(sementes.size());
    std::atomic<std::size_t> proxima{0};
    std::mutex saida;
    auto trabalhar = [&] {
        for (std::size_t i; (i = proxima++) < sementes.size();) {
            const std::uint64_t s = sementes[i];
            const solver::TPosicao P = solver::DistribuirPorSemente(s);
            if (!pasta.empty())
                std::ofstream(pasta + "/" + std::to_string(s) + ".tvn", std::ios::binary) << solver::TextoDaPosicao(P);
            const auto t0 = std::chrono::steady_clock::now();
            const solver::TResultado r =
                solver::Resolver(P, {std::chrono::duration<double>(segundos), static_cast<std::size_t>(mib * 1048576)});
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            TMedida& m = medidas[i];
            m.Veredito = r.Veredito == solver::TVeredito::Ganho ? 0 : r.Veredito == solver::TVeredito::Perdido ? 1 : 2;
            if (m.Veredito == 0 && !simples::ConferirLinha(P, r.Linha).empty())
                m.Veredito = 3;
            m.Ms = ms;
            m.Estados = r.Estados;
            m.Bytes = r.BytesUsados;
            const char* nomes[] = {"won", "lost", "unknown", "BAD-LINE"};
            std::lock_guard<std::mutex> l(saida);
            std::printf("%llu %s %.3f %zu %zu\n", static_cast<unsigned long long>(s), nomes[m.Veredito], ms, m.Estados,
                        m.Bytes);
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back(trabalhar);
    for (auto& t : threads)
        t.join();
    int conta[4] = {0, 0, 0, 0};
    std::vector<double> tempos;
    std::size_t maiorBytes = 0;
    for (const TMedida& m : medidas) {
        ++conta[m.Veredito];
        tempos.push_back(m.Ms);
        maiorBytes = std::max(maiorBytes, m.Bytes);
    }
    std::sort(tempos.begin(), tempos.end());
    const double n = static_cast<double>(medidas.size());
    auto quantil = [&](double q) { return tempos[std::min(tempos.size() - 1, static_cast<std::size_t>(q * n))]; };
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("# deals %zu: won %.2f %% (lines play out), lost %.2f %%, unknown %.2f %%, bad lines %d\n",
                medidas.size(), 100 * conta[0] / n, 100 * conta[1] / n, 100 * conta[2] / n, conta[3]);
    std::printf("# time: median %.3f ms, p99 %.1f ms, max %.1f ms; largest search %.1f MiB; process peak RSS %.1f MiB "
                "(%d workers)\n",
                quantil(0.5), quantil(0.99), tempos.back(), maiorBytes / 1048576.0, uso.ru_maxrss / 1024.0, workers);
    return conta[3] ? 1 : 0;
}
