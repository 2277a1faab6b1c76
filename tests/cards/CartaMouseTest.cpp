// A card under the player's mouse, driven by real input events on a shown window: the
// order of its events, dragging and its limits, double clicks, other buttons, cursors.

#include "Bitmap.h"
#include "CardsTestSupport.h"
#include "Form.h"
#include "Monte.h"
#include "SysUtils.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The card lies at (100, 80); the pointer grabs it at (110, 90), its own (10, 10).
const QPoint kGrab{110, 90};

class CartaMouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararRecursosDasCartas(); }
    void SetUp() override
    {
        Form.SetClientSize(400, 300);
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
        Window = Form.Widget()->windowHandle();
        ASSERT_NE(Window, nullptr);
        Carta = NewCard(100, 80);
        Carta->SetFaceParaCima(true);
        Record(Carta);
        // The 50 ms pause after a click is written down instead of waited through, with the
        // cursor the player sees during it.
        PreviousSleep = SetSleepHook([this](unsigned ms) {
            Log.push_back("sleep " + std::to_string(ms) + " cursor " + std::to_string(Form.ShownCursor()));
        });
        QTest::mouseMove(Window, QPoint(5, 5));
        QTest::mouseMove(Window, kGrab);
        Log.clear();
    }
    void TearDown() override { SetSleepHook(std::move(PreviousSleep)); }

    TCarta* NewCard(int x, int y)
    {
        auto* c = new TCarta(nullptr);
        c->SetBounds(x, y, 86, 120);
        c->SetParent(&Form); // freed with the window
        return c;
    }
    void Record(TCarta* c)
    {
        c->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState s, int, int) {
            Log.push_back(s & ssDouble ? "down double" : "down");
        });
        c->SetOnClick([this](TObject*) { Log.push_back("click"); });
        c->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("up"); });
        c->SetOnDblClick([this](TObject*) { Log.push_back("dbl"); });
        c->SetAfterMove([this](TObject* sender) {
            EXPECT_EQ(sender, Carta);
            Log.push_back("aftermove");
        });
    }

    // The pointer travels to the point first, as a real one does.
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Move(p);
        QTest::mousePress(Window, b, {}, p);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Move(p);
        QTest::mouseRelease(Window, b, {}, p);
    }
    void Move(QPoint p) { QTest::mouseMove(Window, p); }
    // Straight to the widget: points outside the window and hand-made double clicks.
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(p), QPointF(Form.Widget()->mapToGlobal(p)), b, held, Qt::NoModifier);
        QApplication::sendEvent(Form.Widget(), &e);
    }
    TPoint Pos() const { return {Carta->Left(), Carta->Top()}; }

    TForm Form{nullptr};
    QWindow* Window = nullptr;
    TCarta* Carta = nullptr;
    Names Log;
    TSleepHook PreviousSleep;
};

TEST_F(CartaMouse, ClickWithoutMovingFiresDownClickPauseUpAfterMove)
{
    EXPECT_EQ(Form.ShownCursor(), crHandOver); // the pointer came over the card
    Press(kGrab);
    EXPECT_EQ(Form.ShownCursor(), crHandDrag);
    Release(kGrab);
    EXPECT_EQ(Log, (Names{"down", "click", "sleep 50 cursor 4", "up", "aftermove"}));
    EXPECT_EQ(Form.ShownCursor(), crHandOver);
    EXPECT_EQ(Pos(), (TPoint{100, 80}));
}

TEST_F(CartaMouse, DragFollowsThePointerAndGivesNoClick)
{
    int moves = 0;
    Carta->SetOnMove([&](TObject* sender) {
        EXPECT_EQ(sender, Carta);
        ++moves;
    });
    Press(kGrab);
    Move({130, 100});
    EXPECT_EQ(Pos(), (TPoint{120, 90}));
    EXPECT_EQ(Form.ShownCursor(), crHandDrag);
    Move({160, 150});
    Release({160, 150}); // over the card
    EXPECT_EQ(Log, (Names{"down", "up", "aftermove"}));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(Pos(), (TPoint{150, 140}));
    EXPECT_EQ(Form.ShownCursor(), crHandOver);
    // A hovering move afterwards is no drag.
    Move({170, 160});
    EXPECT_EQ(Pos(), (TPoint{150, 140}));
}

TEST_F(CartaMouse, DragStopsAtTheTopAndLeftOfTheWindow)
{
    Press(kGrab);
    Send(QEvent::MouseMove, {-30, 50}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Pos(), (TPoint{0, 40}));
    Send(QEvent::MouseMove, {-30, -20}, Qt::NoButton, Qt::LeftButton);
    // The grab point (10, 10) is no longer under the pointer.
    EXPECT_EQ(Pos(), (TPoint{0, 0}));
    // Back inside, the card moves by the pointer's displacement from the grab point again.
    Send(QEvent::MouseMove, {60, 40}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Pos(), (TPoint{50, 30}));
    Release({60, 40});
    EXPECT_EQ(Log, (Names{"down", "up", "aftermove"}));
}

TEST_F(CartaMouse, AFixedCardIsNotDragged)
{
    Carta->SetFixo(true);
    Press(kGrab);
    EXPECT_EQ(Form.ShownCursor(), crHandFinger);
    Move({150, 130});
    Move({200, 160});
    EXPECT_EQ(Form.ShownCursor(), crHandFinger);
    EXPECT_EQ(Pos(), (TPoint{100, 80}));
    Release({120, 100});
    EXPECT_EQ(Log, (Names{"down", "up"}));
    EXPECT_EQ(Form.ShownCursor(), crHandFinger);
}

TEST_F(CartaMouse, AFixedCardStillClicks)
{
    Carta->SetFixo(true);
    Press(kGrab);
    Release(kGrab);
    EXPECT_EQ(Log, (Names{"down", "click", "sleep 50 cursor 4", "up"}));
    EXPECT_EQ(Form.ShownCursor(), crHandFinger);
}

TEST_F(CartaMouse, PressHandlerMayFixTheCardBeforeTheDragIsDecided)
{
    Carta->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, int, int) { Carta->SetFixo(true); });
    Press(kGrab);
    Move({150, 130});
    Release({150, 130});
    EXPECT_EQ(Pos(), (TPoint{100, 80}));
    EXPECT_EQ(Log, (Names{"up"}));
}

TEST_F(CartaMouse, DoubleClickFromTheWindowSystem)
{
    QTest::mouseDClick(Window, Qt::LeftButton, {}, kGrab);
    EXPECT_EQ(Log, (Names{"down", "click", "sleep 50 cursor 4", "up", "aftermove", "dbl", "down double", "up"}));
    EXPECT_EQ(Pos(), (TPoint{100, 80}));
}

TEST_F(CartaMouse, SecondPressOfADoubleClickStartsNoDrag)
{
    Send(QEvent::MouseButtonPress, kGrab, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, kGrab, Qt::LeftButton, Qt::NoButton);
    Send(QEvent::MouseButtonDblClick, kGrab, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, {150, 130}, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {150, 130}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Log, (Names{"down", "click", "sleep 50 cursor 4", "up", "aftermove", "dbl", "down double", "up"}));
    EXPECT_EQ(Pos(), (TPoint{100, 80}));
    // The press after that is an ordinary one again and drags.
    Log.clear();
    Press(kGrab);
    Move({120, 95});
    Release({120, 95});
    EXPECT_EQ(Log, (Names{"down", "up", "aftermove"}));
    EXPECT_EQ(Pos(), (TPoint{110, 85}));
}

TEST_F(CartaMouse, RightAndMiddleButtonsDragButNeverClick)
{
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(b);
        Carta->SetBounds(100, 80, 86, 120);
        Log.clear();
        Press(kGrab, b);
        Move({140, 100});
        EXPECT_EQ(Pos(), (TPoint{130, 90}));
        Release({140, 100}, b);
        EXPECT_EQ(Log, (Names{"down", "up", "aftermove"}));
        // Pressed and released in place: still a drag, still no click.
        Log.clear();
        Press({140, 100}, b);
        Release({140, 100}, b);
        EXPECT_EQ(Log, (Names{"down", "up", "aftermove"}));
        Move(kGrab);
    }
}

TEST_F(CartaMouse, ReleaseRepaintsTheCardAndThoseAboveItInItsPile)
{
    TMonte monte(nullptr);
    monte.SetLeft(100);
    monte.SetTop(80);
    monte.SetGetPosicao([](TMonte* m, TPoint& p) { p.Y += 18 * (m->Count() - 1); });
    TCarta* acima = NewCard(0, 0);
    acima->SetFaceParaCima(true);
    Carta->SetMonte(&monte);
    acima->SetMonte(&monte);
    Form.Update();
    // Scribbles straight on what the window shows, over the upper card and over the table.
    Form.Canvas()->Brush()->SetColor(clRed);
    Form.Canvas()->FillRect({150, 200, 160, 210});
    Form.Canvas()->FillRect({300, 250, 310, 260});
    Press(kGrab);
    Release(kGrab);
    Form.Update();
    // The upper card is a face-up joker; (150, 200) is its own (50, 102).
    EXPECT_TRUE(SameArea(Form.BackBuffer(), 150, 200, BmpCuringa->Image(), 50, 102, 10, 10));
    EXPECT_EQ(Form.BackBuffer().pixel(305, 255) & 0xFFFFFF, clRed);
    Carta->SetMonte(nullptr);
    acima->SetMonte(nullptr);
}

} // namespace
