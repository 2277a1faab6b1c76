#include "Resolvedor.h"

#include "Estado.h"
#include "Lances.h"
#include "Linha.h"
#include "Tabela.h"

namespace solver {

namespace {

struct TQuadro {
    TLance Lance; // the move that led here
    TDesfazer Desfazer;
    std::uint32_t Inicio; // this position's moves in the shared list
    std::uint32_t Proximo;
    std::uint32_t Fim;
};

} // namespace

TResultado Resolver(const TPosicao& Posicao, const TLimites& Limites, std::stop_token Parar)
{
    using Relogio = std::chrono::steady_clock;
    const auto prazo = Relogio::now() + std::chrono::duration_cast<Relogio::duration>(Limites.Tempo);
    TResultado r;
    TEstado E(Posicao);
    if (E.Ganho()) {
        r.Veredito = TVeredito::Ganho;
        return r;
    }
    TTabela tabela(Limites.Bytes);
    std::vector<TLance> lances;
    std::vector<TQuadro> pilha;
    std::uint8_t chave[512];

    auto bytes = [&] {
        return tabela.Bytes() + lances.capacity() * sizeof(TLance) + pilha.capacity() * sizeof(TQuadro);
    };
    auto abrir = [&](TLance vindo, TDesfazer d) {
        const auto inicio = static_cast<std::uint32_t>(lances.size());
        if (const auto seguro = LanceSeguro(E))
            lances.push_back(*seguro);
        else
            GerarLances(E, lances);
        pilha.push_back({vindo, d, inicio, inicio, static_cast<std::uint32_t>(lances.size())});
    };
    tabela.Inserir(chave, E.Chave(chave));
    abrir({}, {});
    std::size_t passos = 0;
    while (!pilha.empty()) {
        if ((++passos & 1023) == 0) {
            if (Parar.stop_requested() || Relogio::now() >= prazo || bytes() > Limites.Bytes)
                break;
        }
        TQuadro& q = pilha.back();
        if (q.Proximo == q.Fim) {
            lances.resize(q.Inicio);
            if (pilha.size() > 1)
                E.Desfazer(q.Lance, q.Desfazer);
            pilha.pop_back();
            continue;
        }
        const TLance m = lances[q.Proximo++];
        const TDesfazer d = E.Aplicar(m);
        if (E.Ganho()) {
            std::vector<TLance> caminho;
            for (std::size_t i = 1; i < pilha.size(); ++i)
                caminho.push_back(pilha[i].Lance);
            caminho.push_back(m);
            r.Veredito = TVeredito::Ganho;
            r.Linha = ExpandirLinha(Posicao, caminho);
            r.Estados = tabela.Quantas();
            r.BytesUsados = bytes();
            return r;
        }
        // A card that just came down waits for its use: such a position leads on at once
        // to others, and chains of them end (each takes a card from the talon or from a
        // foundation), so it is searched again when met again rather than kept.
        const auto novo = E.PendenteColuna() != Nenhuma ? TTabela::TInsercao::Nova : tabela.Inserir(chave, E.Chave(chave));
        if (novo != TTabela::TInsercao::Nova) {
            E.Desfazer(m, d);
            if (novo == TTabela::TInsercao::SemMemoria)
                break;
            continue;
        }
        abrir(m, d);
    }
    r.Estados = tabela.Quantas();
    r.BytesUsados = bytes();
    // Only a search that ran out of positions proves the deal lost.
    r.Veredito = pilha.empty() ? TVeredito::Perdido : TVeredito::Desconhecido;
    return r;
}

} // namespace solver
