/*
 * Shuffles a full deck from a seed into a starting position, and turns a position into text.
 * Neither function keeps state between calls, so a deal depends on its seed alone. The text must
 * follow a fixed pile order, because no line names its pile.
 */
#include "Distribuir.h"

#include <algorithm>
#include <random>

namespace solver {

TPosicao DistribuirPorSemente(std::uint64_t Semente)
{
    // The deck in the order the game creates it, then the game's repeated extraction: each
    // draw takes a uniformly chosen card of those left, from the same engine and the same
    // distribution as the game's Random.
    std::vector<Carta> baralho;
    for (int n = 0; n < 4; ++n)
        for (int o = 1; o <= 13; ++o)
            baralho.push_back(FazerCarta(n, o));
    std::mt19937_64 motor(Semente);
    std::vector<Carta> embaralhado;
    while (!baralho.empty()) {
        // Both bounds are inclusive, hence the minus one; the range shrinks with each draw.
        std::uniform_int_distribution<int> dist(0, static_cast<int>(baralho.size()) - 1);
        const int i = dist(motor);
        embaralhado.push_back(baralho[static_cast<std::size_t>(i)]);
        // Erasing keeps the remaining cards in order; swapping in the last one would change the
        // deal a seed gives.
        baralho.erase(baralho.begin() + i);
    }
    TPosicao P;
    P.Estoque.assign(embaralhado.begin(), embaralhado.begin() + 24);
    std::size_t n = 24;
    // Column 0 takes card 24 alone, column 6 cards 45 to 51, which uses up the 52.
    for (int c = 0; c < 7; ++c) {
        for (int k = 0; k <= c; ++k)
            P.Colunas[c].push_back(embaralhado[n++]);
        P.Fechadas[c] = c;
    }
    return P;
}

std::string TextoDaPosicao(const TPosicao& P)
{
    auto codigos = [](const std::vector<Carta>& v, std::size_t de, std::size_t ate) {
        std::string s;
        for (std::size_t i = de; i < ate; ++i)
            s += CodigoCarta(v[i]);
        return s;
    };
    bool curinga = false;
    auto olhar = [&](const std::vector<Carta>& v) {
        for (Carta c : v)
            curinga = curinga || c == Curinga;
    };
    olhar(P.Estoque);
    olhar(P.Descarte);
    for (const auto& c : P.Colunas)
        olhar(c);
    for (const auto& f : P.Fundacao)
        olhar(f);
    std::string t = std::string(curinga ? "1" : "0") + "\r\n";
    t += codigos(P.Estoque, 0, P.Estoque.size()) + "\r\n";
    t += codigos(P.Descarte, 0, P.Descarte.size()) + "\r\n";
    for (int k = 0; k < MaximoColunas; ++k) {
        const auto& c = P.Colunas[k];
        // A count of 5 on 3 cards becomes 3, so nothing is read past the column's end.
        const auto fech = static_cast<std::size_t>(std::min<int>(P.Fechadas[k], static_cast<int>(c.size())));
        t += codigos(c, 0, fech) + "#" + codigos(c, fech, c.size()) + "\r\n";
    }
    for (const auto& f : P.Fundacao)
        t += codigos(f, 0, f.size()) + "\r\n";
    return t;
}

} // namespace solver
