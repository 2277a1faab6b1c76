#pragma once
// The keyboard's place on the table, and where each key sends it. Kept apart from the
// window so that the moves of the cursor can be checked on their own.

#include "Montes.h"
#include "Types.h"

#include <functional>

class TCarta;
class TMonte;

// The thirteen piles in the order Tab visits them, as the rules' table numbers them.
enum TLugar : int {
    lgFechadas = regras::Info(regras::mtFechadas).LugarCursor,
    lgAbertas = regras::Info(regras::mtAbertas).LugarCursor,
    lgFundacao1 = regras::Info(regras::Fundacao(1)).LugarCursor, // .. lgFundacao1 + 3
    lgColuna1 = regras::Info(regras::Coluna(1)).LugarCursor, // .. lgColuna1 + 6
    LugaresNaMesa = regras::MontesNaMesa,
};

struct TCursorTeclado {
    int Lugar = lgFechadas;
    // In a column, how many face-up cards lie above the chosen one (0: the top card);
    // elsewhere always 0.
    int Profundidade = 0;
    friend bool operator==(const TCursorTeclado&, const TCursorTeclado&) = default;
};

// How many face-up cards the pile at a place holds.
using TCartasAbertas = std::function<int(int Lugar)>;

// Where Tab (Shift+Tab with Shift), the arrows leave the cursor; any other key leaves it.
TCursorTeclado MoverCursor(TCursorTeclado Cursor, TKey Tecla, bool Shift, const TCartasAbertas& Abertas);
// The same place, with the depth brought within the face-up cards the pile holds now.
TCursorTeclado AjustarCursor(TCursorTeclado Cursor, const TCartasAbertas& Abertas);

// What a key did to the table. Pegar: Carta and the Quantas - 1 cards above it are in
// hand, still on Origem. Soltar: they went from Origem to Destino (an Enter that did a
// double click's move too). Recusar: nothing changed (Destino refused them, or the key had
// nothing to act on). Devolver: the cards in hand went back (Escape, a Space on their own
// pile, a mouse press on the table). VirarMonte: Carta went from the stock to the waste,
// or, with Carta null, Quantas cards from the waste back to the stock.
enum class TAtoTeclado { atPegar, atSoltar, atRecusar, atDevolver, atVirarMonte };

struct TJogadaTeclado {
    TAtoTeclado Ato = TAtoTeclado::atRecusar;
    TMonte* Origem = nullptr;
    TMonte* Destino = nullptr;
    TCarta* Carta = nullptr;
    int Quantas = 0;
};

using TJogadaTecladoEvent = std::function<void(TObject* Sender, const TJogadaTeclado& Jogada)>;
