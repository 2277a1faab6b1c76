#include "Linha.h"

#include "Montes.h"

#include <algorithm>

namespace solver {

std::string NomeDaPilha(int Pilha)
{
    if (Pilha < PrimeiraFundacao)
        return regras::Info(regras::Coluna(Pilha + 1)).Sigla;
    if (Pilha < PilhaDoTalao)
        return regras::Info(regras::Fundacao(Pilha - PrimeiraFundacao + 1)).Sigla;
    // A talon card is played from the waste's top.
    return regras::Info(regras::mtAbertas).Sigla;
}

std::vector<TAcao> ExpandirLinha(const TPosicao& Inicio, const std::vector<TLance>& Lances)
{
    // The order in which the cards come to the waste's top: the waste from its bottom,
    // then the stock from its top. `naMesa` cards of it lie on the waste.
    std::vector<Carta> ciclo(Inicio.Descarte);
    ciclo.insert(ciclo.end(), Inicio.Estoque.rbegin(), Inicio.Estoque.rend());
    std::size_t noDescarte = Inicio.Descarte.size();
    std::vector<TAcao> acoes;
    auto virar = [&] {
        acoes.push_back({ regras::Info(regras::mtFechadas).Sigla, regras::Info(regras::mtAbertas).Sigla,
            ciclo[noDescarte] });
        ++noDescarte;
    };
    for (const TLance& m : Lances) {
        if (m.De == PilhaDoTalao) {
            const auto j
                = static_cast<std::size_t>(std::find(ciclo.begin(), ciclo.end(), m.Qual) - ciclo.begin());
            if (j + 1 < noDescarte) {
                // Deeper in the waste: through the rest of the stock, then turn the waste back.
                while (noDescarte < ciclo.size())
                    virar();
                acoes.push_back({ regras::Info(regras::mtAbertas).Sigla,
                    regras::Info(regras::mtFechadas).Sigla, Nenhuma });
                noDescarte = 0;
            }
            while (noDescarte <= j)
                virar();
            ciclo.erase(ciclo.begin() + static_cast<std::ptrdiff_t>(j));
            --noDescarte;
        }
        acoes.push_back({ NomeDaPilha(m.De), NomeDaPilha(m.Para), m.Qual });
    }
    return acoes;
}

} // namespace solver
