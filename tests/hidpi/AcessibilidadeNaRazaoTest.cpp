// At scale 2 a screen reader gets the places of cards in the same units as the window's:
// Qt's device-independent pixels, which its bridge scales for the screen once.

#include "game/MesaTestSupport.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

TEST(AcessibilidadeNaRazaoDois, CartasNoMesmoPixelDaJanela)
{
    mesa::TMesa M;
    ASSERT_EQ(M->Widget()->devicePixelRatioF(), 2.0);
    QAccessibleInterface* Janela = QAccessible::queryAccessibleInterface(M->Widget());
    QAccessibleInterface* Coluna7 = Janela->child(12);
    const TCarta* Topo = M->Montes(7)->Topo();
    QAccessibleInterface* Carta = Coluna7->child(Coluna7->childCount() - 1);
    EXPECT_EQ(
        Carta->rect(), QRect(Janela->rect().topLeft() + QPoint(Topo->Left(), Topo->Top()), QSize(86, 120)));
    EXPECT_EQ(Janela->rect().size(), QSize(682, 483));
}

} // namespace
