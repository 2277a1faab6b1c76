/*
 * Turns text away when it is over the size limit, leaves parsing and checking to the rules module,
 * whose error message goes back unchanged, and rebuilds the resulting piles as the solver's byte
 * cards in the same order.
 */
#include "LerPosicao.h"

#include "Montes.h"
#include "TextoPosicao.h"

namespace solver {

namespace {
    std::vector<Carta> Cartas(const std::vector<regras::TCartaNaMesa>& Monte)
    {
        std::vector<Carta> v;
        for (const regras::TCartaNaMesa& c : Monte)
            v.push_back(FazerCarta(c.Carta.Naipe, c.Carta.Ordem));
        return v;
    }
} // namespace

std::variant<TPosicao, std::string> LerPosicao(std::string_view Texto)
{
    if (Texto.size() > TamanhoMaximoPosicao)
        return std::string("Posição inválida: o arquivo passa de 1 MiB.");
    const regras::TLeitura lida = regras::LerPosicao(Texto);
    if (!lida.Posicao)
        return lida.Erro;
    const regras::TPosicao& R = *lida.Posicao;
    TPosicao P;
    P.Estoque = Cartas(R[regras::mtFechadas]);
    P.Descarte = Cartas(R[regras::mtAbertas]);
    // The rules number columns from 1, the solver from 0.
    for (int k = 0; k < MaximoColunas; ++k) {
        const auto& coluna = R[regras::Coluna(k + 1)];
        P.Colunas[k] = Cartas(coluna);
        // The text writes a column's face-down cards first, before its "#".
        int fechadas = 0;
        // Two face-down cards under three face-up ones give 2; an empty column gives 0.
        while (fechadas < static_cast<int>(coluna.size())
            && !coluna[static_cast<std::size_t>(fechadas)].FaceParaCima)
            ++fechadas;
        P.Fechadas[k] = fechadas;
    }
    for (int f = 0; f < Fundacoes; ++f)
        P.Fundacao[f] = Cartas(R[regras::Fundacao(f + 1)]);
    return P;
}

} // namespace solver
