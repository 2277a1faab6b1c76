#include "Feixe.h"

#include "Estado.h"
#include "Lances.h"
#include "Linha.h"
#include "Tabela.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The depth-first search follows its best move down to the end, and a deal whose win
// begins with its second best move may keep it busy for longer than any bound. A beam
// looks at every depth in turn instead, keeping only the positions that look nearest to a
// win: on the deals that the depth-first runs leave unknown after 10 s, one of at most
// 10,000 positions a depth finds a win in about one deal in seven, in about a second
// (bench/README.md). It never proves a loss: a position it drops may have been the way.

namespace solver {

namespace {

    // Every card face down must turn up before the deal is won, and the face-up cards piled
    // on it must go first; a card on its foundation is one fewer to place. The weights were
    // weighed against others on those unknown deals: the wins found barely move with them.
    int Nota(const TEstado& E)
    {
        int nota = 0;
        for (int k = 0; k < E.Regras().Colunas; ++k)
            if (const int fechadas = E.Fechadas(k))
                nota -= 25 * fechadas + 5 * (E.Tam(k) - fechadas);
        for (int f = PrimeiraFundacao; f < PilhaDoTalao; ++f)
            nota += 10 * E.Tam(f);
        return nota - std::popcount(E.Talao());
    }

    struct TPasso {
        std::uint32_t Pai; // in the depth before
        TLance Lance;
    };

    struct TCandidato {
        int Nota;
        TPasso Passo;
    };

} // namespace

TResultado BuscarEmFeixe(const TPosicao& Posicao, int Largura, std::size_t Bytes,
    std::chrono::steady_clock::time_point Prazo, std::stop_token Parar)
{
    TResultado r;
    const std::size_t largura = static_cast<std::size_t>(Largura);
    // Each position is met once: the same position kept twice in a depth, or again deeper
    // down, would crowd out others.
    TTabela tabela(Bytes);
    std::vector<TEstado> nivel { TEstado(Posicao) };
    std::vector<TEstado> proximo;
    // How each kept position of each depth was reached, for the line.
    std::vector<std::vector<TPasso>> passos(1, std::vector<TPasso>(1));
    std::vector<TCandidato> candidatos;
    std::vector<TLance> lances;
    std::uint8_t chave[512];
    std::size_t bytesDosPassos = 0;
    auto bytes = [&] {
        return tabela.Bytes() + (nivel.capacity() + proximo.capacity()) * sizeof(TEstado)
            + candidatos.capacity() * sizeof(TCandidato) + bytesDosPassos;
    };
    auto acabar = [&](TVeredito Veredito) {
        r.Veredito = Veredito;
        r.Estados = tabela.Quantas();
        r.BytesUsados = bytes();
        return r;
    };
    auto linha = [&](std::uint32_t de, const TLance& ultimo) {
        std::vector<TLance> caminho { ultimo };
        for (std::size_t p = passos.size() - 1; p > 0; --p) {
            caminho.push_back(passos[p][de].Lance);
            de = passos[p][de].Pai;
        }
        std::reverse(caminho.begin(), caminho.end());
        return ExpandirLinha(Posicao, caminho);
    };
    if (nivel[0].Ganho()) {
        r.Veredito = TVeredito::Ganho;
        return r;
    }
    tabela.Inserir(chave, nivel[0].Chave(chave));
    while (!nivel.empty()) {
        if (Parar.stop_requested() || std::chrono::steady_clock::now() >= Prazo || bytes() > Bytes)
            break;
        candidatos.clear();
        for (std::uint32_t i = 0; i < nivel.size(); ++i) {
            TEstado& E = nivel[i];
            lances.clear();
            if (const auto seguro = LanceSeguro(E))
                lances.push_back(*seguro);
            else
                GerarLances(E, lances);
            for (const TLance& m : lances) {
                const TDesfazer d = E.Aplicar(m);
                if (E.Ganho()) {
                    r.Linha = linha(i, m);
                    return acabar(TVeredito::Ganho);
                }
                candidatos.push_back({ Nota(E), { i, m } });
                E.Desfazer(m, d);
            }
        }
        // The best first. Some of them are positions already met: a few times the width are
        // sorted, to fill it without those.
        auto melhor = [](const TCandidato& a, const TCandidato& b) { return a.Nota > b.Nota; };
        if (candidatos.size() > 4 * largura) {
            std::nth_element(candidatos.begin(), candidatos.begin() + 4 * largura, candidatos.end(), melhor);
            candidatos.resize(4 * largura);
        }
        std::stable_sort(candidatos.begin(), candidatos.end(), melhor);
        proximo.clear();
        std::vector<TPasso> deste;
        for (const TCandidato& c : candidatos) {
            if (proximo.size() == largura)
                break;
            TEstado& E = proximo.emplace_back(nivel[c.Passo.Pai]);
            E.Aplicar(c.Passo.Lance);
            const auto novo = tabela.Inserir(chave, E.Chave(chave));
            if (novo == TTabela::TInsercao::SemMemoria)
                return acabar(TVeredito::Desconhecido);
            if (novo == TTabela::TInsercao::Nova)
                deste.push_back(c.Passo);
            else
                proximo.pop_back();
        }
        bytesDosPassos += deste.capacity() * sizeof(TPasso);
        passos.push_back(std::move(deste));
        std::swap(nivel, proximo);
    }
    return acabar(TVeredito::Desconhecido);
}

} // namespace solver
