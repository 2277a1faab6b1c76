#pragma once
// The thirteen piles of the table in one list: what each is, where it lies, and the number
// each of the game's parts knows it by (the window's FMontes, the keyboard cursor's order,
// the position file's lines). Every one of those numberings is read from here.

#include <array>
#include <optional>

namespace regras {
// Table pixels: 86 x 120 cards with 10-pixel gaps.
constexpr int LarguraCarta = 86;
constexpr int AlturaCarta = 120;
constexpr int Passo = LarguraCarta + 10;
constexpr int MargemEsquerda = 10;
constexpr int TopoSuperior = 5;
constexpr int TopoColunas = 135;

enum class TTipoMonte { Fechadas, Abertas, Coluna, Fundacao };

// The piles in the position file's order: stock, waste, columns 1..7, foundations 1..4.
enum TMonteId : int {
    mtFechadas = 0,
    mtAbertas = 1,
    mtColuna1 = 2, // .. mtColuna1 + 6
    mtFundacao1 = 9, // .. mtFundacao1 + 3
    MontesNaMesa = 13,
};

constexpr int Colunas = 7;
constexpr int Fundacoes = 4;

// The top-left corner of a pile's first card, in table pixels.
struct TVaga {
    int X = 0;
    int Y = 0;
};

struct TMonteInfo {
    TTipoMonte Tipo;
    int Numero; // 1..7 for a column, 1..4 for a foundation, 1 for the stock and the waste
    TVaga Vaga;
    int IndiceFMontes; // the window's FMontes; -1 for the stock, which is FFechadas
    int LugarCursor; // Tab's order: stock, waste, foundations 1..4, columns 1..7
    int LinhaArquivo; // 1-based; line 1 is the number of jokers
    const char* Sigla; // "M", "D", "C1".."C7", "F1".."F4"
    const char* Titulo; // what the player reads, UTF-8: "Monte", "Descarte", "Coluna 1", "Fundação 1"
};

namespace detalhe {
    constexpr TMonteInfo ColunaInfo(int n, const char* Sigla, const char* Titulo)
    {
        return { TTipoMonte::Coluna, n, { (n - 1) * Passo + MargemEsquerda, TopoColunas }, n, 5 + n, 3 + n,
            Sigla, Titulo };
    }
    constexpr TMonteInfo FundacaoInfo(int n, const char* Sigla, const char* Titulo)
    {
        return { TTipoMonte::Fundacao, n, { (n + 2) * Passo + MargemEsquerda, TopoSuperior }, 7 + n, 1 + n,
            10 + n, Sigla, Titulo };
    }
} // namespace detalhe

inline constexpr std::array<TMonteInfo, MontesNaMesa> TabelaMontes = { {
    { TTipoMonte::Fechadas, 1, { MargemEsquerda, TopoSuperior }, -1, 0, 2, "M", "Monte" },
    { TTipoMonte::Abertas, 1, { MargemEsquerda + Passo, TopoSuperior }, 0, 1, 3, "D", "Descarte" },
    detalhe::ColunaInfo(1, "C1", "Coluna 1"),
    detalhe::ColunaInfo(2, "C2", "Coluna 2"),
    detalhe::ColunaInfo(3, "C3", "Coluna 3"),
    detalhe::ColunaInfo(4, "C4", "Coluna 4"),
    detalhe::ColunaInfo(5, "C5", "Coluna 5"),
    detalhe::ColunaInfo(6, "C6", "Coluna 6"),
    detalhe::ColunaInfo(7, "C7", "Coluna 7"),
    detalhe::FundacaoInfo(1, "F1", "Fundação 1"),
    detalhe::FundacaoInfo(2, "F2", "Fundação 2"),
    detalhe::FundacaoInfo(3, "F3", "Fundação 3"),
    detalhe::FundacaoInfo(4, "F4", "Fundação 4"),
} };

constexpr const TMonteInfo& Info(TMonteId Monte)
{
    return TabelaMontes[static_cast<std::size_t>(Monte)];
}
// n = 1..7 and 1..4.
constexpr TMonteId Coluna(int n)
{
    return static_cast<TMonteId>(mtColuna1 + n - 1);
}
constexpr TMonteId Fundacao(int n)
{
    return static_cast<TMonteId>(mtFundacao1 + n - 1);
}

// The pile whose entry holds Numero in one of the table's numberings; nothing outside it.
constexpr std::optional<TMonteId> MonteNumerado(int TMonteInfo::*Numeracao, int Numero)
{
    for (int m = 0; m < MontesNaMesa; ++m)
        if (TabelaMontes[static_cast<std::size_t>(m)].*Numeracao == Numero)
            return static_cast<TMonteId>(m);
    return std::nullopt;
}
constexpr std::optional<TMonteId> MonteDoLugarCursor(int Lugar)
{
    return MonteNumerado(&TMonteInfo::LugarCursor, Lugar);
}
constexpr std::optional<TMonteId> MonteDaLinha(int Linha)
{
    return MonteNumerado(&TMonteInfo::LinhaArquivo, Linha);
}
} // namespace regras
