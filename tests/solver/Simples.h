#pragma once
// The game's rules once more, as plainly as they can be written: whole piles, the stock
// and the waste in their real order, and only the player's own actions (a turn, a
// turn-back, one drop). No symmetry, no safe move, no set of talon cards: what the solver
// is held to.

#include "Mesa.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace simples {

using solver::Carta;
using solver::TAcao;

struct TMesaSimples {
    solver::TRegras R;
    std::vector<Carta> Estoque, Descarte;
    std::vector<std::vector<Carta>> Col;
    std::vector<int> Fech;
    std::vector<std::vector<Carta>> Fund;

    explicit TMesaSimples(const solver::TPosicao& P)
        : R(P.Regras), Estoque(P.Estoque), Descarte(P.Descarte), Col(P.Regras.Colunas), Fech(P.Regras.Colunas),
          Fund(4)
    {
        for (int k = 0; k < R.Colunas; ++k) {
            Col[k] = P.Colunas[k];
            Fech[k] = std::min<int>(P.Fechadas[k], static_cast<int>(Col[k].size()));
        }
        for (int f = 0; f < 4; ++f)
            Fund[f] = P.Fundacao[f];
    }

    static bool Vermelha(Carta c) { return solver::Naipe(c) == 1 || solver::Naipe(c) == 2; }
    bool ColunaAceita(const std::vector<Carta>& K, Carta c) const
    {
        if (K.empty())
            return solver::Ordem(c) == R.Ordens;
        return Vermelha(K.back()) != Vermelha(c) && solver::Ordem(c) + 1 == solver::Ordem(K.back());
    }
    static bool FundacaoAceita(const std::vector<Carta>& F, Carta c, bool NoTopo)
    {
        if (F.empty())
            return solver::Ordem(c) == 1;
        return NoTopo && solver::Naipe(F.back()) == solver::Naipe(c) && solver::Ordem(c) == solver::Ordem(F.back()) + 1;
    }

    bool Ganho() const
    {
        auto soCuringas = [](const std::vector<Carta>& v) {
            return std::all_of(v.begin(), v.end(), [](Carta c) { return c == solver::Curinga; });
        };
        return soCuringas(Estoque) && soCuringas(Descarte) && std::all_of(Col.begin(), Col.end(), soCuringas);
    }

    std::vector<TAcao> Acoes() const
    {
        std::vector<TAcao> a;
        auto C = [](int k) { return "C" + std::to_string(k + 1); };
        auto F = [](int f) { return "F" + std::to_string(f + 1); };
        auto destinos = [&](const std::string& de, Carta c, bool noTopo, int colunaDe, int fundacaoDe) {
            for (int j = 0; j < R.Colunas; ++j)
                if (j != colunaDe && ColunaAceita(Col[j], c))
                    a.push_back({de, C(j), c});
            for (int f = 0; f < 4; ++f)
                if (f != fundacaoDe && FundacaoAceita(Fund[f], c, noTopo))
                    a.push_back({de, F(f), c});
        };
        if (!Estoque.empty())
            a.push_back({"M", "D", Estoque.back()});
        else if (!Descarte.empty())
            a.push_back({"D", "M", solver::Nenhuma});
        if (!Descarte.empty())
            destinos("D", Descarte.back(), true, -1, -1);
        for (int k = 0; k < R.Colunas; ++k)
            for (int i = Fech[k]; i < static_cast<int>(Col[k].size()); ++i)
                destinos(C(k), Col[k][i], i + 1 == static_cast<int>(Col[k].size()), k, -1);
        for (int f = 0; f < 4; ++f)
            if (!Fund[f].empty())
                destinos(F(f), Fund[f].back(), true, -1, f);
        return a;
    }

    std::vector<Carta>& Pilha(const std::string& n)
    {
        if (n == "M")
            return Estoque;
        if (n == "D")
            return Descarte;
        const auto i = static_cast<std::size_t>(std::stoi(n.substr(1)) - 1);
        return n[0] == 'C' ? Col[i] : Fund[i];
    }

    // The action must be one of Acoes().
    void Fazer(const TAcao& a)
    {
        if (a.De == "D" && a.Para == "M") {
            Estoque.assign(Descarte.rbegin(), Descarte.rend());
            Descarte.clear();
            return;
        }
        std::vector<Carta>& de = Pilha(a.De);
        std::vector<Carta>& para = Pilha(a.Para);
        const auto i = std::find(de.begin(), de.end(), a.Qual) - de.begin();
        if (a.Para[0] == 'F' || a.De == "M" || a.De == "D" || a.De[0] == 'F') {
            para.push_back(a.Qual);
            de.erase(de.begin() + i);
        } else {
            para.insert(para.end(), de.begin() + i, de.end());
            de.erase(de.begin() + i, de.end());
        }
        // Only the column a card left turns its new top card up.
        if (a.De[0] == 'C') {
            const auto k = static_cast<std::size_t>(std::stoi(a.De.substr(1)) - 1);
            if (!Col[k].empty() && Fech[k] >= static_cast<int>(Col[k].size()))
                Fech[k] = static_cast<int>(Col[k].size()) - 1;
        }
    }

    std::string Chave() const
    {
        std::string s(Estoque.begin(), Estoque.end());
        s += '|';
        s.append(Descarte.begin(), Descarte.end());
        for (int k = 0; k < R.Colunas; ++k) {
            s += '|';
            s += static_cast<char>(Fech[k]);
            s.append(Col[k].begin(), Col[k].end());
        }
        for (const auto& f : Fund) {
            s += '|';
            s.append(f.begin(), f.end());
        }
        return s;
    }
};

// Every card of a deck of that size, in order; a joker last when asked.
// A small deck drawn at random: suits, ranks and columns each within its range, with at
// most `MaximoDeCartas` cards and, when `ParaDistribuir`, enough of them to deal the columns.
struct TFaixa {
    int De, Ate;
};
template <typename Gerador>
solver::TRegras SortearTamanho(Gerador& g, TFaixa Naipes, TFaixa Ordens, TFaixa Colunas, int MaximoDeCartas,
                               bool ParaDistribuir)
{
    solver::TRegras R;
    do {
        R.Naipes = std::uniform_int_distribution<int>(Naipes.De, Naipes.Ate)(g);
        R.Ordens = std::uniform_int_distribution<int>(Ordens.De, Ordens.Ate)(g);
        R.Colunas = std::uniform_int_distribution<int>(Colunas.De, Colunas.Ate)(g);
    } while (R.Naipes * R.Ordens > MaximoDeCartas
             || (ParaDistribuir && R.Colunas * (R.Colunas + 1) / 2 > R.Naipes * R.Ordens));
    return R;
}

inline std::vector<Carta> Baralho(const solver::TRegras& R, bool Curinga = false)
{
    std::vector<Carta> b;
    for (int n = 0; n < R.Naipes; ++n)
        for (int o = 1; o <= R.Ordens; ++o)
            b.push_back(solver::FazerCarta(n, o));
    if (Curinga)
        b.push_back(solver::Curinga);
    return b;
}

// The table back as a position, for the solver.
inline solver::TPosicao ParaPosicao(const TMesaSimples& m)
{
    solver::TPosicao P;
    P.Regras = m.R;
    P.Estoque = m.Estoque;
    P.Descarte = m.Descarte;
    for (int k = 0; k < m.R.Colunas; ++k) {
        P.Colunas[k] = m.Col[k];
        P.Fechadas[k] = m.Fech[k];
    }
    for (int f = 0; f < 4; ++f)
        P.Fundacao[f] = m.Fund[f];
    return P;
}

// Up to `Passos` actions picked at random, fewer when none is left.
template <typename Gerador>
void JogarAoAcaso(TMesaSimples& m, int Passos, Gerador& g)
{
    for (; Passos > 0; --Passos) {
        const auto acoes = m.Acoes();
        if (acoes.empty())
            return;
        m.Fazer(acoes[std::uniform_int_distribution<std::size_t>(0, acoes.size() - 1)(g)]);
    }
}

// Depth first over every position the actions reach; nothing is left out. Nothing when
// the positions pass `Maximo`.
inline std::optional<bool> Ganhavel(const solver::TPosicao& P, std::size_t Maximo = 3000000)
{
    std::unordered_set<std::string> vistas;
    std::vector<TMesaSimples> fila;
    fila.emplace_back(P);
    vistas.insert(fila.back().Chave());
    while (!fila.empty()) {
        TMesaSimples m = std::move(fila.back());
        fila.pop_back();
        if (m.Ganho())
            return true;
        for (const TAcao& a : m.Acoes()) {
            TMesaSimples n = m;
            n.Fazer(a);
            if (vistas.insert(n.Chave()).second) {
                if (vistas.size() > Maximo)
                    return std::nullopt;
                fila.push_back(std::move(n));
            }
        }
    }
    return false;
}

// Empty when the line is made of legal actions, in order, and ends with the game won;
// otherwise what went wrong.
inline std::string ConferirLinha(const solver::TPosicao& P, const std::vector<TAcao>& Linha)
{
    TMesaSimples m(P);
    for (std::size_t i = 0; i < Linha.size(); ++i) {
        const auto acoes = m.Acoes();
        const TAcao& a = Linha[i];
        const bool legal = std::any_of(acoes.begin(), acoes.end(), [&](const TAcao& b) {
            return b.De == a.De && b.Para == a.Para && b.Qual == a.Qual;
        });
        if (!legal)
            return "lance " + std::to_string(i + 1) + " ilegal: " + solver::TextoDaAcao(a);
        m.Fazer(a);
    }
    return m.Ganho() ? std::string() : std::string("a linha acaba sem ganhar");
}

} // namespace simples
