#pragma once
// The position text without a window: the whole table in 14 lines of two-character card
// codes (line 1 the number of jokers, then the piles in the order of Montes.h), read into
// a plain model and written back.
//
// A text is bytes, one character each, as the game reads a file (Latin-1). The messages are
// Portuguese, in UTF-8, and the game shows them as they are.

#include "IdentidadeCarta.h"
#include "Montes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace regras {
constexpr int LinhasDaPosicao = 14;
// A column's face-up half is read up to this many characters; the rest is ignored.
constexpr std::size_t MaximoDaMetadeAberta = 1000;
// Far beyond any position file (140 bytes), small enough to read at once.
constexpr std::size_t TamanhoMaximoPosicao = 1 << 20;

struct TCartaNaMesa {
    TCartaId Carta;
    bool FaceParaCima = false;
    friend bool operator==(const TCartaNaMesa&, const TCartaNaMesa&) = default;
};

// Each pile from its bottom card to its top card.
struct TPosicao {
    int Curingas = 0;
    std::array<std::vector<TCartaNaMesa>, MontesNaMesa> Montes;

    std::vector<TCartaNaMesa>& operator[](TMonteId m) { return Montes[static_cast<std::size_t>(m)]; }
    const std::vector<TCartaNaMesa>& operator[](TMonteId m) const
    {
        return Montes[static_cast<std::size_t>(m)];
    }
    friend bool operator==(const TPosicao&, const TPosicao&) = default;
};

// The lines of a text: each ends at CR LF, CR or LF; a last line without an end counts too.
std::vector<std::string> DividirLinhas(std::string_view Texto);

// The codes of a line, two characters each; an odd last character is ignored.
std::vector<std::string_view> CodigosDaLinha(std::string_view Linha);

// A column line: the face-down cards before the first "#", the face-up ones after it (at
// most MaximoDaMetadeAberta characters). Without "#" every card is face up. A column
// whose face-up half names no card shows its top card face up all the same.
struct TMetadesDaColuna {
    std::string_view Fechada;
    std::string_view Aberta;
};
TMetadesDaColuna DividirColuna(std::string_view Linha);

// Empty when the lines describe a position: at least 14 (those after the 14th are
// ignored), line 1 a number of jokers, 0 or 1, and every card of the deck named exactly
// once (52, or 53 with the joker). Otherwise the message saying what is wrong and on which
// line, starting "Posição inválida".
std::string ValidarPosicao(const std::vector<std::string_view>& Linhas);
std::string ValidarPosicao(const std::vector<std::string>& Linhas);

// The same refusal in parts, for a caller whose lines hold more than bytes (the window's
// undo texts are UTF-16): the message is Antes, then the quoted characters of line
// LinhaCitada, then Depois. A long quote is cut to 39 characters and an ellipsis
// (Excerto). Without a quote (LinhaCitada 0) Antes is the whole message. Lines given
// here have one byte for each of the caller's characters, whatever byte stands for one
// that is no code.
struct TRecusa {
    std::string Antes;
    int LinhaCitada = 0;
    std::size_t Inicio = 0;
    std::size_t Tamanho = 0;
    bool Excerto = false;
    std::string Depois;
};
std::optional<TRecusa> RecusaDaPosicao(const std::vector<std::string_view>& Linhas);

// A position, or the message why the text describes none. The stock lies face down, the
// waste and the foundations face up, a column as its "#" says.
struct TLeitura {
    std::optional<TPosicao> Posicao;
    std::string Erro;
};
TLeitura LerPosicao(const std::vector<std::string>& Linhas);
// A whole file's bytes; a leading UTF-8 byte-order mark, which some editors write, is no
// part of the text.
TLeitura LerPosicao(std::string_view Texto);

// The 14 lines. A column is written as its face-down cards from the bottom, "#", then every
// card from the first face-up one up; the other piles' faces are not written.
std::vector<std::string> EscreverLinhas(const TPosicao& Posicao);
// The lines, each ended by CR LF, as the game saves them.
std::string EscreverPosicao(const TPosicao& Posicao);
} // namespace regras
