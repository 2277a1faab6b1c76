#include "CursorTeclado.h"

#include <algorithm>

namespace {
bool EhColuna(int Lugar)
{
    return Lugar >= lgColuna1;
}

// Arriving at a pile, the cursor rests on its top card.
TCursorTeclado Em(int Lugar)
{
    return { Lugar, 0 };
}

// The pile of the top row above a column: columns 1 to 3 lie under the stock and the
// waste (the waste is as wide as two), column n >= 4 under foundation n - 3.
int AcimaDaColuna(int Lugar)
{
    const int n = Lugar - lgColuna1 + 1;
    if (n == 1)
        return lgFechadas;
    if (n <= 3)
        return lgAbertas;
    return lgFundacao1 + n - 4;
}

int AbaixoDoTopo(int Lugar)
{
    if (Lugar == lgFechadas)
        return lgColuna1;
    if (Lugar == lgAbertas)
        return lgColuna1 + 1;
    return lgColuna1 + (Lugar - lgFundacao1) + 3;
}
} // namespace

TCursorTeclado MoverCursor(TCursorTeclado Cursor, TKey Tecla, bool Shift, const TCartasAbertas& Abertas)
{
    const int l = Cursor.Lugar;
    switch (Tecla) {
    case vkTab: return Em((l + (Shift ? LugaresNaMesa - 1 : 1)) % LugaresNaMesa);
    // Rows end where they end: a player who overshoots stays at the edge.
    case vkLeft: return l == lgFechadas || l == lgColuna1 ? Cursor : Em(l - 1);
    case vkRight: return l == lgFundacao1 + 3 || l == lgColuna1 + 6 ? Cursor : Em(l + 1);
    case vkDown:
        if (!EhColuna(l))
            return Em(AbaixoDoTopo(l));
        return { l, std::max(0, Cursor.Profundidade - 1) };
    case vkUp:
        if (!EhColuna(l))
            return Cursor;
        if (Cursor.Profundidade + 1 < Abertas(l))
            return { l, Cursor.Profundidade + 1 };
        return Em(AcimaDaColuna(l));
    default: return Cursor;
    }
}

TCursorTeclado AjustarCursor(TCursorTeclado Cursor, const TCartasAbertas& Abertas)
{
    Cursor.Lugar = std::clamp(Cursor.Lugar, 0, LugaresNaMesa - 1);
    if (!EhColuna(Cursor.Lugar))
        Cursor.Profundidade = 0;
    else
        Cursor.Profundidade = std::clamp(Cursor.Profundidade, 0, std::max(0, Abertas(Cursor.Lugar) - 1));
    return Cursor;
}
