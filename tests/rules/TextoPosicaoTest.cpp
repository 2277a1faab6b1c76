// The position text: what is read from it, what is refused with which message, and what
// the writer gives back.

#include "TextoPosicao.h"

#include <gtest/gtest.h>

using namespace regras;

namespace {
// Every card of a 52-card deck on the stock line, from the ace of clubs up.
std::vector<std::string> Baralho()
{
    std::string Monte;
    for (int i = 0; i < CartasDoBaralho; ++i)
        Monte += Codigo(CartaDoIndice(i));
    // The 14 lines in file order: joker count, stock, talon, then seven columns and four
    // foundations. A column with no cards is still written as "#".
    std::vector<std::string> L{"0", Monte, ""};
    for (int c = 0; c < 7; ++c)
        L.push_back("#");
    for (int f = 0; f < 4; ++f)
        L.push_back("");
    return L;
}

std::string Juntar(const std::vector<std::string>& L, const char* Fim = "\r\n")
{
    std::string t;
    for (const std::string& s : L)
        t += s + Fim;
    return t;
}

// Moves a code from the stock line to the given line, at its end.
void Mover(std::vector<std::string>& L, const std::string& Cod, int Linha, bool NaFrente = false)
{
    std::size_t i = 0;
    // Steps by whole codes, so a match cannot begin on the suit digit of one card and end on the
    // rank of the next.
    while (i < L[1].size() && L[1].compare(i, 2, Cod) != 0)
        i += 2;
    ASSERT_LT(i, L[1].size()) << Cod;
    // The code leaves the stock before it is added elsewhere, so each card still appears exactly
    // once and the text stays valid.
    L[1].erase(i, 2);
    // Linha counts from 1, as the messages do.
    std::string& d = L[static_cast<std::size_t>(Linha - 1)];
    d = NaFrente ? Cod + d : d + Cod;
}
} // namespace

TEST(TextoPosicao, RefusedTextsSayWhyAndWhere)
{
    struct Caso {
        const char* Nome;
        std::function<void(std::vector<std::string>&)> Dano;
        // Empty when the text must be accepted.
        std::string Mensagem;
    };
    // Longer than a message quotes: the first 39 characters are kept and an ellipsis follows.
    const std::string Longo(50, '7');
    const Caso Casos[] = {
        {"nothing", [](auto& L) { L.clear(); }, "Posição inválida: não há nenhuma posição registrada."},
        {"short", [](auto& L) { L.resize(13); }, "Posição inválida: o texto tem 13 linha(s); uma posição tem 14."},
        {"jokers not a number", [](auto& L) { L[0] = "x1"; },
         "Posição inválida na linha 1: \"x1\" não é um número de curingas."},
        {"jokers empty", [](auto& L) { L[0] = ""; }, "Posição inválida na linha 1: \"\" não é um número de curingas."},
        {"jokers with a space", [](auto& L) { L[0] = " 0"; },
         "Posição inválida na linha 1: \" 0\" não é um número de curingas."},
        {"jokers beyond int", [](auto& L) { L[0] = "2147483648"; },
         "Posição inválida na linha 1: \"2147483648\" não é um número de curingas."},
        {"jokers long", [&](auto& L) { L[0] = Longo; },
         "Posição inválida na linha 1: \"" + Longo.substr(0, 39) + "\u2026\" não é um número de curingas."},
        {"jokers Latin-1", [](auto& L) { L[0] = "\xE9"; },
         "Posição inválida na linha 1: \"é\" não é um número de curingas."},
        {"two jokers", [](auto& L) { L[0] = "+2"; },
         "Posição inválida na linha 1: o número de curingas deve ser 0 ou 1, não 2."},
        {"least int", [](auto& L) { L[0] = "-2147483648"; },
         "Posição inválida na linha 1: o número de curingas deve ser 0 ou 1, não -2147483648."},
        {"bad code", [](auto& L) { L[13] = "E0"; }, "Posição inválida na linha 14: \"E0\" não é o código de uma carta."},
        {"bad code after #", [](auto& L) { L[3] = "#1x"; },
         "Posição inválida na linha 4: \"1x\" não é o código de uma carta."},
        {"a second # is no code", [](auto& L) { L[4] = "#1#"; },
         "Posição inválida na linha 5: \"1#\" não é o código de uma carta."},
        {"# outside a column", [](auto& L) { L[2] = "#"; }, ""},
        {"# outside a column, with a code", [](auto& L) { L[2] = "#0"; },
         "Posição inválida na linha 3: \"#0\" não é o código de uma carta."},
        {"unannounced joker", [](auto& L) { L[2] = "03"; },
         "Posição inválida na linha 3: há um curinga (\"03\"), mas a linha 1 indica 0 curingas."},
        {"a card twice", [](auto& L) { L[10] = "D3"; },
         "Posição inválida na linha 11: o rei de espadas (D3) aparece de novo (já estava na linha 2)."},
        {"a card missing", [](auto& L) { L[1].erase(2, 2); },
         "Posição inválida: o 2 de paus (20) não aparece em nenhuma linha."},
        {"the joker missing", [](auto& L) { L[0] = "1"; },
         "Posição inválida: o curinga (00) não aparece em nenhuma linha."},
        {"the joker twice", [](auto& L) { L[0] = "1"; L[2] = "0001"; },
         "Posição inválida na linha 3: o curinga (00) aparece de novo (já estava na linha 3)."},
        {"a queen twice in one column", [](auto& L) { L[5] = "C2#C2"; },
         "Posição inválida na linha 6: a dama de copas (C2) aparece de novo (já estava na linha 2)."},
    };
    for (const Caso& c : Casos) {
        std::vector<std::string> L = Baralho();
        c.Dano(L);
        // ValidarPosicao and LerPosicao must give the same message for the same lines.
        EXPECT_EQ(ValidarPosicao(L), c.Mensagem) << c.Nome;
        const TLeitura Leitura = LerPosicao(L);
        EXPECT_EQ(Leitura.Erro, c.Mensagem) << c.Nome;
        // A position comes back exactly when there is no error, never both and never neither.
        EXPECT_EQ(Leitura.Posicao.has_value(), c.Mensagem.empty()) << c.Nome;
    }
}

TEST(TextoPosicao, ReadsEachPileWithItsFaces)
{
    std::vector<std::string> L = Baralho();
    L[0] = "1";
    L[2] = "00";
    Mover(L, "D3", 3);
    L[3] = L[4] = "";
    Mover(L, "12", 4);
    L[3] += "#";
    Mover(L, "22", 4);
    Mover(L, "33", 5); // a column without "#" is face up
    Mover(L, "11", 11);
    Mover(L, "21", 11);
    L[13] += "4"; // an odd last character is ignored
    // Lines after the fourteenth are ignored.
    const TLeitura Leitura = LerPosicao(Juntar(L, "\n") + "extra\nlines\n");
    ASSERT_TRUE(Leitura.Posicao) << Leitura.Erro;
    const TPosicao& P = *Leitura.Posicao;
    EXPECT_EQ(P.Curingas, 1);
    // Six cards were moved out of the 52; the joker on the talon never was in the stock.
    EXPECT_EQ(P[mtFechadas].size(), 46u);
    // The first code of a line is the first element of its pile.
    EXPECT_EQ(P[mtFechadas].front(), (TCartaNaMesa{{1, npPaus}, false}));
    EXPECT_EQ(P[mtAbertas], (std::vector<TCartaNaMesa>{{Curinga(), true}, {{13, npEspadas}, true}}));
    EXPECT_EQ(P[Coluna(1)], (std::vector<TCartaNaMesa>{{{1, npCopas}, false}, {{2, npCopas}, true}}));
    EXPECT_EQ(P[Coluna(2)], (std::vector<TCartaNaMesa>{{{3, npEspadas}, true}}));
    EXPECT_TRUE(P[Coluna(3)].empty());
    EXPECT_EQ(P[Fundacao(1)], (std::vector<TCartaNaMesa>{{{1, npOuro}, true}, {{2, npOuro}, true}}));
    EXPECT_TRUE(P[Fundacao(4)].empty());

    // Written back: every column has its "#", the odd character and the extra lines are gone.
    std::vector<std::string> Esperadas = L;
    // The face-up column written as "33" comes back with its "#" in front.
    Esperadas[4] = "#33";
    Esperadas[13] = "";
    EXPECT_EQ(EscreverLinhas(P), Esperadas);
    EXPECT_EQ(EscreverPosicao(P), Juntar(Esperadas));
    // Reading the written text must give an equal position, faces and joker count included.
    EXPECT_EQ(LerPosicao(EscreverPosicao(P)).Posicao, P);
}

TEST(TextoPosicao, LineEndsAndTheByteOrderMark)
{
    std::vector<std::string> L = Baralho();
    Mover(L, "10", 14); // the last line not empty, for a text that ends without a line end
    // Read from ready-split lines, so the results below are compared with one that involves no
    // line ends.
    const TLeitura Referencia = LerPosicao(L);
    ASSERT_TRUE(Referencia.Posicao);
    for (const char* Fim : {"\r\n", "\r", "\n"}) {
        EXPECT_EQ(LerPosicao(Juntar(L, Fim)).Posicao, Referencia.Posicao) << Fim;
        // The same text behind a UTF-8 byte order mark, which must not become part of the joker
        // count.
        EXPECT_EQ(LerPosicao("\xEF\xBB\xBF" + Juntar(L, Fim)).Posicao, Referencia.Posicao) << Fim;
    }
    // The last line needs no end; a lone CR before LF ends one line, not two.
    std::string SemFim = Juntar(L);
    // Cuts the two characters of the final CR LF.
    SemFim.resize(SemFim.size() - 2);
    EXPECT_EQ(LerPosicao(SemFim).Posicao, Referencia.Posicao);
    // CR LF ends "a", the LF alone gives an empty line, CR ends "b", the next CR gives another
    // empty line, and "c" ends with the text.
    EXPECT_EQ(DividirLinhas("a\r\n\nb\r\rc"), (std::vector<std::string>{"a", "", "b", "", "c"}));
    // An empty text has no lines at all, not one empty line.
    EXPECT_EQ(DividirLinhas(""), std::vector<std::string>{});
}

TEST(TextoPosicao, AColumnsFaceUpHalfEndsAfterAThousandCharacters)
{
    const std::string Mil(MaximoDaMetadeAberta, 'x');
    // What follows the limit is dropped: the "30" is in neither half.
    EXPECT_EQ(DividirColuna("1020#" + Mil + "30").Aberta, Mil);
    EXPECT_EQ(DividirColuna("1020#" + Mil + "30").Fechada, "1020");
    // With no "#" the whole line is the face-up half, and the same limit applies.
    EXPECT_EQ(DividirColuna(Mil + "30").Aberta, Mil);
    EXPECT_TRUE(DividirColuna(Mil + "30").Fechada.empty());
}
