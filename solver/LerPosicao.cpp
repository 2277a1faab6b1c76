#include "LerPosicao.h"

#include <array>
#include <vector>

namespace solver {

namespace {

constexpr int LinhasDaPosicao = 14;
constexpr std::size_t MaximoDaMetadeAberta = 1000;
constexpr std::string_view Ordens = "0123456789ABCD";

struct TRecusa {
    std::string Motivo;
};

// The text shown to the player: one byte is one character, as the game reads the file.
std::string Mostrar(std::string_view Bytes, std::size_t Maximo = 40)
{
    std::string s;
    std::size_t n = 0;
    for (unsigned char b : Bytes) {
        if (n++ == Maximo) {
            s += "\xE2\x80\xA6";
            break;
        }
        if (b < 0x20 || b == 0x7F)
            s += '?';
        else if (b < 0x80)
            s += static_cast<char>(b);
        else {
            s += static_cast<char>(0xC0 | (b >> 6));
            s += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return s;
}

std::string NomeDaCarta(Carta c)
{
    if (c == Curinga)
        return "o curinga (00)";
    static const char* const Nomes[] = {"o ás", "o 2", "o 3", "o 4", "o 5", "o 6", "o 7",
                                        "o 8", "o 9", "o 10", "o valete", "a dama", "o rei"};
    static const char* const Naipes[] = {"paus", "ouros", "copas", "espadas"};
    return std::string(Nomes[Ordem(c) - 1]) + " de " + Naipes[Naipe(c)] + " (" + CodigoCarta(c) + ")";
}

[[noreturn]] void RecusarLinha(int Linha, const std::string& Motivo)
{
    throw TRecusa{"Posição inválida na linha " + std::to_string(Linha) + ": " + Motivo};
}

std::vector<std::string_view> Linhas(std::string_view t)
{
    std::vector<std::string_view> linhas;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n')
            continue;
        linhas.push_back(t.substr(inicio, i - inicio));
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < t.size())
        linhas.push_back(t.substr(inicio));
    return linhas;
}

// Line 1 as the game converts it: an optional sign, then decimal digits only.
bool Inteiro(std::string_view s, long long& v)
{
    std::size_t i = 0;
    const bool negativo = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++i;
    if (i == s.size())
        return false;
    v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
        if (v > (1ll << 31))
            return false;
    }
    if (negativo)
        v = -v;
    return v >= -(1ll << 31) && v < (1ll << 31);
}

TPosicao Ler(std::string_view Texto)
{
    if (Texto.substr(0, 3) == "\xEF\xBB\xBF")
        Texto.remove_prefix(3);
    const std::vector<std::string_view> L = Linhas(Texto);
    if (L.empty())
        throw TRecusa{"Posição inválida: não há nenhuma posição registrada."};
    if (L.size() < LinhasDaPosicao)
        throw TRecusa{"Posição inválida: o texto tem " + std::to_string(L.size()) + " linha(s); uma posição tem 14."};
    long long curingas = 0;
    if (!Inteiro(L[0], curingas))
        RecusarLinha(1, "\"" + Mostrar(L[0]) + "\" não é um número de curingas.");
    if (curingas < 0 || curingas > 1)
        RecusarLinha(1, "o número de curingas deve ser 0 ou 1, não " + std::to_string(curingas) + ".");

    TPosicao P;
    std::array<int, 256> linhaDa{};
    auto cartas = [&](int Linha, std::string_view t) {
        std::vector<Carta> v;
        for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
            const std::string_view codigo = t.substr(i, 2);
            const std::size_t o = Ordens.find(codigo[0]);
            if (o == std::string_view::npos || codigo[1] < '0' || codigo[1] > '3')
                RecusarLinha(Linha, "\"" + Mostrar(codigo) + "\" não é o código de uma carta.");
            const Carta c = o == 0 ? Curinga : FazerCarta(codigo[1] - '0', static_cast<int>(o));
            if (c == Curinga && curingas == 0)
                RecusarLinha(Linha, "há um curinga (\"" + Mostrar(codigo) + "\"), mas a linha 1 indica 0 curingas.");
            if (linhaDa[c])
                RecusarLinha(Linha, NomeDaCarta(c) + " aparece de novo (já estava na linha " + std::to_string(linhaDa[c]) + ").");
            linhaDa[c] = Linha;
            v.push_back(c);
        }
        return v;
    };
    P.Estoque = cartas(2, L[1]);
    P.Descarte = cartas(3, L[2]);
    for (int k = 0; k < MaximoColunas; ++k) {
        const std::string_view linha = L[3 + static_cast<std::size_t>(k)];
        const std::size_t cerquilha = linha.find('#');
        const std::string_view fechada = cerquilha == std::string_view::npos ? std::string_view() : linha.substr(0, cerquilha);
        const std::string_view aberta =
            (cerquilha == std::string_view::npos ? linha : linha.substr(cerquilha + 1)).substr(0, MaximoDaMetadeAberta);
        P.Colunas[k] = cartas(4 + k, fechada);
        P.Fechadas[k] = static_cast<int>(P.Colunas[k].size());
        for (Carta c : cartas(4 + k, aberta))
            P.Colunas[k].push_back(c);
    }
    for (int f = 0; f < Fundacoes; ++f)
        P.Fundacao[f] = cartas(11 + f, L[10 + static_cast<std::size_t>(f)]);
    for (int n = 0; n < 4; ++n)
        for (int o = 1; o <= 13; ++o)
            if (!linhaDa[FazerCarta(n, o)])
                throw TRecusa{"Posição inválida: " + NomeDaCarta(FazerCarta(n, o)) + " não aparece em nenhuma linha."};
    if (curingas == 1 && !linhaDa[Curinga])
        throw TRecusa{"Posição inválida: " + NomeDaCarta(Curinga) + " não aparece em nenhuma linha."};
    return P;
}

} // namespace

std::variant<TPosicao, std::string> LerPosicao(std::string_view Texto)
{
    if (Texto.size() > TamanhoMaximoPosicao)
        return std::string("Posição inválida: o arquivo passa de 1 MiB.");
    try {
        return Ler(Texto);
    } catch (const TRecusa& r) {
        return r.Motivo;
    }
}

} // namespace solver
