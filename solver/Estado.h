#pragma once
// The solver's working position: fixed arrays, moves applied and undone in place.

#include "Mesa.h"

#include <array>
#include <cstdint>

namespace solver {

constexpr std::uint64_t Bit(Carta c)
{
    return std::uint64_t(1) << (Naipe(c) * 14 + Ordem(c));
}

struct TDesfazer {
    std::uint8_t Fechadas = 0; // the face-down count of the column the move left
    std::uint8_t Quantas = 1; // cards moved
    std::uint8_t PendenteColuna = Nenhuma;
    std::uint8_t PendenteFundacao = Nenhuma;
};

class TEstado {
public:
    TEstado(const TPosicao& P);

    const TRegras& Regras() const { return FRegras; }
    int Tam(int Pilha) const { return FTam[Pilha]; }
    int Fechadas(int Coluna) const { return FFechadas[Coluna]; }
    Carta Em(int Pilha, int i) const { return FP[Pilha][i]; }
    Carta Topo(int Pilha) const { return FTam[Pilha] ? FP[Pilha][FTam[Pilha] - 1] : Nenhuma; }
    std::uint64_t Talao() const { return FTalao; }
    bool Ganho() const { return FNaFundacao == FTotal; }
    // No joker anywhere, every foundation a run of one suit from its ace and every column's
    // top card face up, as play keeps them.
    bool Normal() const { return FNormal; }

    // A card just brought down to column PendenteColuna() from foundation
    // PendenteFundacao(): only a move that uses it, or another such descent further right,
    // may come next (see Lances.cpp). Until then the position is another node of the
    // search: the depth-first search never keeps it in its table, and the beam's keeps it
    // apart by the mark in its key.
    int PendenteColuna() const { return FPendenteColuna; }
    int PendenteFundacao() const { return FPendenteFundacao; }
    // A narrow search, which proves nothing lost, may hold a card from the talon to its use
    // as well, and shut out every other move meanwhile: most wins are found sooner so.
    void EsperarDoTalao(bool Sim) { FEsperarDoTalao = Sim; }
    bool EsperaDoTalao() const { return FEsperarDoTalao; }

    bool ColunaAceita(int Coluna, Carta c) const
    {
        if (FTam[Coluna] == 0)
            return Ordem(c) == FRegras.Ordens;
        const Carta T = Topo(Coluna);
        return Vermelha(T) != Vermelha(c) && Ordem(c) == Ordem(T) - 1;
    }
    // `NoTopo`: the card is the top card of the pile that holds it.
    bool FundacaoAceita(int Fundacao, Carta c, bool NoTopo) const
    {
        if (FTam[Fundacao] == 0)
            return Ordem(c) == 1;
        const Carta T = Topo(Fundacao);
        return NoTopo && Naipe(T) == Naipe(c) && Ordem(c) == Ordem(T) + 1;
    }

    TDesfazer Aplicar(const TLance& m);
    void Desfazer(const TLance& m, TDesfazer d);

    // The key of the transposition table: the same for positions that differ only in the
    // order of their columns or of their foundations. Every column, and every foundation,
    // follows the same rules wherever it lies, so such positions have the same future up
    // to the names of the piles. A column's face-down cards never move and only turn up
    // from the top, so the column's number and their count name them.
    int Chave(std::uint8_t* Saida) const;

private:
    void Empilhar(int Pilha, Carta c) { FP[Pilha][FTam[Pilha]++] = c; }

    TRegras FRegras;
    std::array<std::uint8_t, PilhaDoTalao> FTam {};
    std::array<std::uint8_t, MaximoColunas> FFechadas {};
    std::array<std::array<Carta, Capacidade>, PilhaDoTalao> FP {};
    std::uint64_t FTalao = 0;
    int FNaFundacao = 0;
    int FTotal = 0;
    bool FNormal = true;
    bool FEsperarDoTalao = false;
    std::uint8_t FPendenteColuna = Nenhuma;
    std::uint8_t FPendenteFundacao = Nenhuma;
};

} // namespace solver
