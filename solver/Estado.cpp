#include "Estado.h"

#include <algorithm>
#include <cstring>

namespace solver {

TEstado::TEstado(const TPosicao& P)
    : FRegras(P.Regras)
{
    auto contar = [this](Carta c) {
        if (c != Curinga)
            ++FTotal;
        else
            FNormal = false;
    };
    for (Carta c : P.Estoque) {
        FTalao |= Bit(c);
        contar(c);
    }
    for (Carta c : P.Descarte) {
        FTalao |= Bit(c);
        contar(c);
    }
    for (int k = 0; k < FRegras.Colunas; ++k) {
        for (Carta c : P.Colunas[k]) {
            Empilhar(k, c);
            contar(c);
        }
        // A file may leave a column's top card face down, and the game keeps it so: it
        // cannot be dragged, but takes a card like any top card, and turns up when that
        // card leaves.
        FFechadas[k] = static_cast<std::uint8_t>(std::clamp(P.Fechadas[k], 0, static_cast<int>(FTam[k])));
        if (FTam[k] > 0 && FFechadas[k] == FTam[k])
            FNormal = false;
    }
    for (int f = 0; f < Fundacoes; ++f) {
        const auto& F = P.Fundacao[f];
        for (std::size_t i = 0; i < F.size(); ++i) {
            Empilhar(PrimeiraFundacao + f, F[i]);
            contar(F[i]);
            if (F[i] != Curinga)
                ++FNaFundacao;
            if (Ordem(F[i]) != static_cast<int>(i) + 1 || Naipe(F[i]) != Naipe(F[0]))
                FNormal = false;
        }
    }
}

TDesfazer TEstado::Aplicar(const TLance& m)
{
    TDesfazer d;
    d.PendenteColuna = FPendenteColuna;
    d.PendenteFundacao = FPendenteFundacao;
    FPendenteColuna = Nenhuma;
    FPendenteFundacao = Nenhuma;
    if (m.Para < PrimeiraFundacao && m.De >= PrimeiraFundacao && (m.De < PilhaDoTalao || FEsperarDoTalao))
        FPendenteColuna = m.Para;
    if (m.De == PilhaDoTalao) {
        FTalao &= ~Bit(m.Qual);
        Empilhar(m.Para, m.Qual);
    } else if (m.De < PrimeiraFundacao) {
        auto& fonte = FP[m.De];
        const int n = FTam[m.De];
        d.Fechadas = FFechadas[m.De];
        if (m.Para >= PrimeiraFundacao) {
            // Only the card goes to a foundation, an ace even from under other cards.
            for (int k = m.Indice; k + 1 < n; ++k)
                fonte[k] = fonte[k + 1];
            FTam[m.De] = static_cast<std::uint8_t>(n - 1);
            Empilhar(m.Para, m.Qual);
        } else {
            d.Quantas = static_cast<std::uint8_t>(n - m.Indice);
            std::memcpy(&FP[m.Para][FTam[m.Para]], &fonte[m.Indice], d.Quantas);
            FTam[m.Para] = static_cast<std::uint8_t>(FTam[m.Para] + d.Quantas);
            FTam[m.De] = m.Indice;
        }
        const int resto = FTam[m.De];
        if (resto > 0 && FFechadas[m.De] >= resto)
            FFechadas[m.De] = static_cast<std::uint8_t>(resto - 1);
    } else {
        --FTam[m.De];
        Empilhar(m.Para, m.Qual);
    }
    if (m.Qual != Curinga) {
        FNaFundacao += (m.Para >= PrimeiraFundacao) - (m.De >= PrimeiraFundacao && m.De < PilhaDoTalao);
    }
    // Named even when left empty: an ace that waited for room there uses it (Lances.cpp).
    if (FPendenteColuna != Nenhuma && m.De >= PrimeiraFundacao && m.De < PilhaDoTalao)
        FPendenteFundacao = m.De;
    return d;
}

void TEstado::Desfazer(const TLance& m, TDesfazer d)
{
    FPendenteColuna = d.PendenteColuna;
    FPendenteFundacao = d.PendenteFundacao;
    if (m.Qual != Curinga) {
        FNaFundacao -= (m.Para >= PrimeiraFundacao) - (m.De >= PrimeiraFundacao && m.De < PilhaDoTalao);
    }
    if (m.De == PilhaDoTalao) {
        --FTam[m.Para];
        FTalao |= Bit(m.Qual);
    } else if (m.De < PrimeiraFundacao) {
        auto& fonte = FP[m.De];
        if (m.Para >= PrimeiraFundacao) {
            --FTam[m.Para];
            const int n = FTam[m.De];
            for (int k = n; k > m.Indice; --k)
                fonte[k] = fonte[k - 1];
            fonte[m.Indice] = m.Qual;
            FTam[m.De] = static_cast<std::uint8_t>(n + 1);
        } else {
            FTam[m.Para] = static_cast<std::uint8_t>(FTam[m.Para] - d.Quantas);
            std::memcpy(&fonte[m.Indice], &FP[m.Para][FTam[m.Para]], d.Quantas);
            FTam[m.De] = static_cast<std::uint8_t>(m.Indice + d.Quantas);
        }
        FFechadas[m.De] = d.Fechadas;
    } else {
        --FTam[m.Para];
        Empilhar(m.De, m.Qual);
    }
}

int TEstado::Chave(std::uint8_t* Saida) const
{
    struct Parte {
        std::uint8_t b[Capacidade + 3];
        int n;
    };
    // Most piles differ in their first byte (a column with face-down cards has its own).
    auto menor = [](const Parte* a, const Parte* b) {
        if (a->b[0] != b->b[0])
            return a->b[0] < b->b[0];
        return std::lexicographical_compare(a->b, a->b + a->n, b->b, b->b + b->n);
    };
    Parte partes[MaximoColunas + Fundacoes];
    const Parte* ordem[MaximoColunas + Fundacoes];
    const int colunas = FRegras.Colunas;
    for (int k = 0; k < colunas; ++k) {
        Parte& p = partes[k];
        p.n = 0;
        // One byte for the column's name, its face-down count (up to 14; 15 says the count
        // follows) and the mark of a card that just came down.
        const int fech = FFechadas[k];
        p.b[p.n++] = static_cast<std::uint8_t>(
            (fech ? k + 1 : 0) | std::min(fech, 15) << 3 | (k == FPendenteColuna ? 0x80 : 0));
        if (fech >= 15)
            p.b[p.n++] = static_cast<std::uint8_t>(fech);
        // The face-up cards as runs, each named by its bottom card and, for every card on
        // it, which of the two suits of the other colour it is: one bit. A run of one card
        // is its byte with 0x80; a longer one adds a byte of its length and its first four
        // suits, and one of eight suits more beyond five cards. A card's byte is below 0x40,
        // so the last run's first byte carries 0x40 for the end of the part, and a part
        // without face-up cards is Nenhuma: each part reads back alone.
        int ultima = -1;
        for (int i = fech; i < FTam[k];) {
            int tam = 1;
            std::uint32_t naipes = 0;
            for (; i + tam < FTam[k] && tam < 13; ++tam) {
                const Carta de = FP[k][i + tam - 1], c = FP[k][i + tam];
                if (Vermelha(c) == Vermelha(de) || Ordem(c) + 1 != Ordem(de))
                    break;
                naipes |= std::uint32_t(Naipe(c) == (Vermelha(c) ? 2 : 3)) << (tam - 1);
            }
            ultima = p.n;
            p.b[p.n++] = static_cast<std::uint8_t>(FP[k][i] | (tam == 1 ? 0x80 : 0));
            if (tam > 1)
                p.b[p.n++] = static_cast<std::uint8_t>(tam | (naipes & 15) << 4);
            if (tam > 5)
                p.b[p.n++] = static_cast<std::uint8_t>(naipes >> 4);
            i += tam;
        }
        if (ultima >= 0)
            p.b[ultima] |= 0x40;
        else
            p.b[p.n++] = Nenhuma;
        ordem[k] = &p;
    }
    for (int f = 0; f < Fundacoes; ++f) {
        Parte& p = partes[colunas + f];
        const int pilha = PrimeiraFundacao + f;
        p.n = 0;
        // A run from its ace is named by its top card.
        if (FNormal) {
            p.b[p.n++] = FTam[pilha] ? Topo(pilha) : Nenhuma;
        } else {
            for (int i = 0; i < FTam[pilha]; ++i)
                p.b[p.n++] = FP[pilha][i];
            p.b[p.n++] = Nenhuma;
        }
        ordem[colunas + f] = &p;
    }
    // A handful of piles: insertion sort.
    auto ordenar = [&](const Parte** de, int quantas) {
        for (int i = 1; i < quantas; ++i) {
            const Parte* x = de[i];
            int j = i;
            for (; j > 0 && menor(x, de[j - 1]); --j)
                de[j] = de[j - 1];
            de[j] = x;
        }
    };
    ordenar(ordem, colunas);
    ordenar(ordem + colunas, Fundacoes);
    int n = 0;
    for (int i = 0; i < colunas + Fundacoes; ++i) {
        std::memcpy(Saida + n, ordem[i]->b, static_cast<std::size_t>(ordem[i]->n));
        n += ordem[i]->n;
    }
    // In a normal position the talon is every card found nowhere else: the face-down cards
    // are named by their column and count, the foundations by their tops. Otherwise a
    // joker may be anywhere, and the talon is written out.
    if (!FNormal)
        for (int i = 0; i < 8; ++i)
            Saida[n++] = static_cast<std::uint8_t>(FTalao >> (8 * i));
    // A foundation that is not empty is named by its cards: its top card, in a normal
    // position, and its whole pile otherwise (its pile is then written in full here).
    if (FPendenteFundacao != Nenhuma) {
        if (FNormal) {
            Saida[n++] = Topo(FPendenteFundacao);
        } else {
            for (int i = 0; i < FTam[FPendenteFundacao]; ++i)
                Saida[n++] = FP[FPendenteFundacao][i];
            Saida[n++] = Nenhuma;
        }
    }
    return n;
}

} // namespace solver
