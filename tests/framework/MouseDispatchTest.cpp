// Mouse input driven through the window system, as the player's mouse would: press,
// release, move and double click on the form's window, checked on the control's log.

#include "FrameworkTestSupport.h"
#include "Form.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Names = std::vector<std::string>;

// Fixture that shows a real form with one recording control, Target, at client (50, 40), 40 x 30.
// Press, Release and Move hand the input to the form's QWindow, so it passes through Qt's own
// dispatch before it reaches the form; what Target receives ends up in Log. Recorded X and Y are
// relative to the control: client (60, 50) is logged as 10, 10.
class MouseDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(200, 150);
        Form.Show();
        // The native window must exist before windowHandle() is used. A fatal failure in SetUp
        // also keeps the test body from running with a null Window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
        Window = Form.Widget()->windowHandle();
        ASSERT_NE(Window, nullptr);
        Target = new TRecorder(&Form, Log);
        Target->SetBounds(50, 40, 40, 30);
        Target->SetParent(&Form);
        // Every test starts with the pointer resting on the control at (60, 50).
        QTest::mouseMove(Window, QPoint(5, 5));
        // Coming from (5, 5), which is off the control, makes this a real change of position
        // wherever the pointer was before.
        QTest::mouseMove(Window, QPoint(60, 50));
        // Drops the move recorded while placing the pointer, so that each test counts only its own
        // events.
        Log.clear();
    }

    // The pointer travels to the point first, as a real one does; Qt would otherwise
    // synthesize that move itself right before the button event.
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        // Adds nothing to the log when the pointer already rests at p. That is why a press at (60,
        // 50) straight after SetUp logs "down" with no "move" before it.
        Move(p);
        QTest::mousePress(Window, b, {}, p);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        // A release away from the press point therefore logs one "move" before "click" and "up".
        Move(p);
        QTest::mouseRelease(Window, b, {}, p);
    }
    void Move(QPoint p) { QTest::mouseMove(Window, p); }
    // Straight to the widget, bypassing the window system's own filtering of moves.
    void SendMove(QPoint p, Qt::MouseButtons buttons)
    {
        // A move is not caused by a button, hence NoButton; the buttons held during it go in the
        // next argument and have to be given by the caller.
        QMouseEvent e(QEvent::MouseMove, p, Form.Widget()->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(Form.Widget(), &e);
    }

    TForm Form{nullptr};
    QWindow* Window = nullptr;
    std::vector<TRecordedEvent> Log;
    TRecorder* Target = nullptr;
};

// The lone "move" comes from Release travelling to (61, 52). Click is expected before up.
TEST_F(MouseDispatch, LeftClickGivesDownClickUpWithLocalCoordinates)
{
    Press({60, 50});
    Release({61, 52});
    ASSERT_EQ(NamesOf(Log), (Names{"down", "move", "click", "up"}));
    EXPECT_EQ(Log[0].Button, TMouseButton::mbLeft);
    EXPECT_TRUE(Log[0].Shift & ssLeft);
    EXPECT_EQ(Log[0].X, 10);
    EXPECT_EQ(Log[0].Y, 10);
    EXPECT_EQ(Log[3].Button, TMouseButton::mbLeft);
    // Shift tells the state after the event: the left button is included on its own press and
    // already gone on its own release.
    EXPECT_FALSE(Log[3].Shift & ssLeft);
    EXPECT_EQ(Log[3].X, 11);
    EXPECT_EQ(Log[3].Y, 12);
    EXPECT_EQ(Form.CaptureControl(), nullptr);
}

// While the button is held, Target keeps receiving the mouse although (150, 120) is far outside
// it: less its origin (50, 40) that is 100, 80. The second move is the one Release makes.
TEST_F(MouseDispatch, PressCapturesUntilRelease)
{
    Press({60, 50});
    EXPECT_EQ(Form.CaptureControl(), Target);
    Move({150, 120});
    Release({160, 130});
    ASSERT_EQ(NamesOf(Log), (Names{"down", "move", "move", "up"})); // released outside: no click
    EXPECT_TRUE(Log[1].Shift & ssLeft);
    EXPECT_EQ(Log[1].X, 100);
    EXPECT_EQ(Log[1].Y, 80);
    EXPECT_EQ(Log[3].X, 110);
    EXPECT_EQ(Log[3].Y, 90);
    EXPECT_EQ(Form.CaptureControl(), nullptr);
}

// Coordinates may go negative under capture: (-20, -10) less the origin (50, 40) gives -70, -50.
TEST_F(MouseDispatch, CaptureHoldsOutsideTheWindowToo)
{
    Press({60, 50});
    SendMove({-20, -10}, Qt::LeftButton);
    Release({-25, -15});
    ASSERT_EQ(NamesOf(Log), (Names{"down", "move", "move", "up"}));
    EXPECT_EQ(Log[1].X, -70);
    EXPECT_EQ(Log[1].Y, -50);
    EXPECT_EQ(Log[3].X, -75);
    EXPECT_EQ(Log[3].Y, -55);
}

// Log[0] comes before the press, Log[2] during it and Log[5] after the release. Press and Release
// add no moves here, since the pointer is already at their points.
TEST_F(MouseDispatch, MovesCarryLeftOnlyWhileTheButtonIsDown)
{
    Move({62, 52});
    Press({62, 52});
    Move({65, 55});
    Release({65, 55});
    Move({70, 56});
    ASSERT_EQ(NamesOf(Log), (Names{"move", "down", "move", "click", "up", "move"}));
    EXPECT_FALSE(Log[0].Shift & ssLeft);
    EXPECT_TRUE(Log[2].Shift & ssLeft);
    EXPECT_FALSE(Log[5].Shift & ssLeft);
}

TEST_F(MouseDispatch, ReleaseOnTheEdgesDecidesTheClick)
{
    // Control at (50, 40), 40 x 30: client x in 0..39, y in 0..29.
    struct Case {
        QPoint Release;
        bool Click;
    };
    // The right and bottom edges are exclusive: (89, 69) is local 39, 29 and still clicks, while x
    // = 90 is local 40, one past the last column.
    const Case cases[] = {
        {{50, 40}, true},  // top left corner
        {{89, 69}, true},  // last pixel inside
        {{90, 50}, false}, // x == Width
        {{60, 70}, false}, // y == Height
        {{90, 70}, false}, // both
        {{49, 50}, false}, // x == -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "release at " << c.Release.x() << "," << c.Release.y());
        // The previous case left the pointer at its release point; going back before the clear
        // keeps that move out of this case's log.
        Move({60, 50});
        Log.clear();
        Press({60, 50});
        Release(c.Release);
        EXPECT_EQ(NamesOf(Log), c.Click ? (Names{"down", "move", "click", "up"}) : (Names{"down", "move", "up"}));
    }
}

// mouseDClick plays two press and release pairs. The second press gives "dbl" ahead of its "down",
// and the second release gives no "click".
TEST_F(MouseDispatch, RealDoubleClickSequence)
{
    Move({60, 50});
    Log.clear();
    QTest::mouseDClick(Window, Qt::LeftButton, {}, {60, 50});
    ASSERT_EQ(NamesOf(Log), (Names{"down", "click", "up", "dbl", "down", "up"}));
    EXPECT_FALSE(Log[0].Shift & ssDouble);
    EXPECT_TRUE(Log[4].Shift & ssDouble);
    EXPECT_TRUE(Log[4].Shift & ssLeft);
    EXPECT_EQ(Log[4].Button, TMouseButton::mbLeft);
    EXPECT_FALSE(Log[5].Shift & ssDouble);
    EXPECT_EQ(Form.CaptureControl(), nullptr);
    // The next press is a fresh single press again.
    Log.clear();
    // Same point, directly after a double click: state left over from that pair would show up here
    // as another "dbl".
    Press({60, 50});
    Release({60, 50});
    EXPECT_EQ(NamesOf(Log), (Names{"down", "click", "up"}));
}

// The first "down", "up" pair comes from Press and Release, the other two from mouseDClick, which
// for these buttons yields neither "dbl" nor ssDouble.
TEST_F(MouseDispatch, OtherButtonsNeverClick)
{
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(b);
        Log.clear();
        Press({60, 50}, b);
        Release({60, 50}, b);
        QTest::mouseDClick(Window, b, {}, {60, 50});
        ASSERT_EQ(NamesOf(Log), (Names{"down", "up", "down", "up", "down", "up"}));
        const TMouseButton expected = b == Qt::RightButton ? TMouseButton::mbRight : TMouseButton::mbMiddle;
        for (const TRecordedEvent& e : Log)
            EXPECT_EQ(e.Button, expected);
        for (const TRecordedEvent& e : Log)
            EXPECT_FALSE(e.Shift & ssDouble);
    }
}

// SendMove skips Qt's filtering, so the repeats do reach the widget and the form itself has to
// drop them. Only the first move to (61, 50) changes the position; the repeat and the move made by
// Release are not logged.
TEST_F(MouseDispatch, ZeroDistanceMoveAfterPressIsDropped)
{
    Press({60, 50});
    SendMove({60, 50}, Qt::LeftButton);
    SendMove({61, 50}, Qt::LeftButton);
    SendMove({61, 50}, Qt::LeftButton);
    Release({61, 50});
    EXPECT_EQ(NamesOf(Log), (Names{"down", "move", "click", "up"}));
}

TEST_F(MouseDispatch, ZeroDistanceMoveOutsideTheWindowIsDroppedToo)
{
    Press({60, 50});
    SendMove({-20, -10}, Qt::LeftButton);
    SendMove({-20, -10}, Qt::LeftButton);
    Release({-20, -10}); // Qt adds one more move to the same point
    EXPECT_EQ(NamesOf(Log), (Names{"down", "move", "up"}));
}

TEST_F(MouseDispatch, PressOnTopmostControl)
{
    std::vector<TRecordedEvent> other;
    auto* top = new TRecorder(&Form, other, "top-");
    // Covers x 70..109 and y 50..79, so it overlaps Target in x 70..89, y 50..69. The point (75,
    // 55) lies in both controls.
    top->SetBounds(70, 50, 40, 30);
    top->SetParent(&Form);
    // Only this first press brings the pointer over from (60, 50), hence the single "top-move";
    // the later ones find it already there.
    Press({75, 55});
    Release({75, 55});
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(NamesOf(other), (Names{"top-move", "top-down", "top-click", "top-up"}));

    Target->BringToFront();
    other.clear();
    Press({75, 55});
    Release({75, 55});
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(NamesOf(Log), (Names{"down", "click", "up"}));

    // A hidden control no longer takes the mouse even when it is in front, so the press falls
    // through to the one beneath.
    Target->SetVisible(false);
    Log.clear();
    other.clear();
    Press({75, 55});
    Release({75, 55});
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(NamesOf(other), (Names{"top-down", "top-click", "top-up"}));
}

// Capture works for the form as for a control: a press on its bare surface keeps the following
// move and release from Target. The form's handlers get plain client coordinates.
TEST_F(MouseDispatch, PressOnEmptyTableGoesToTheWindow)
{
    std::vector<std::string> window;
    Form.SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        window.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    });
    Form.SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        window.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    });
    Press({10, 12});
    Move({60, 50}); // over the control, but the window holds the mouse
    Release({60, 50});
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(window, (std::vector<std::string>{"down 10,12", "up 60,50"}));
}

TEST_F(MouseDispatch, HandlerExceptionIsShownAndTheNextEventStillArrives)
{
    TCollectedErrors errors;
    Move({60, 50});
    Log.clear();
    // The exception must not leave Press; its message is collected in errors instead. The press
    // still counts, so the release below gives its click.
    Target->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) {
        throw EConvertError(QStringLiteral("jogada inválida"));
    });
    Press({60, 50});
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages[0], QStringLiteral("jogada inválida"));
    // An exception from outside the framework's own classes is reported the same way, and "up"
    // still follows the failed click.
    Target->SetOnClick([](TObject*) { throw std::runtime_error("falhou"); });
    Release({60, 50});
    ASSERT_EQ(errors.Messages.size(), 2u);
    EXPECT_EQ(errors.Messages[1], QStringLiteral("falhou"));
    EXPECT_EQ(NamesOf(Log), (Names{"down", "click", "up"}));
}

TEST_F(MouseDispatch, ControlFreedInItsOwnHandler)
{
    struct Case {
        const char* Name;
        // Receives the control and the action that frees it, and installs that action in the
        // handler under test.
        std::function<void(TRecorder*, std::function<void()>)> Hook;
        bool DoubleClick;
    };
    const Case cases[] = {
        {"OnMouseDown",
         [](TRecorder* c, std::function<void()> f) {
             c->SetOnMouseDown([f](TObject*, TMouseButton, TShiftState, int, int) { f(); });
         },
         false},
        {"OnMouseMove",
         [](TRecorder* c, std::function<void()> f) {
             // Without the ssLeft check the approach to (110, 90) would already free the control,
             // before any button is down.
             c->SetOnMouseMove([f](TObject*, TShiftState s, int, int) { if (s & ssLeft) f(); });
         },
         false},
        {"OnClick", [](TRecorder* c, std::function<void()> f) { c->SetOnClick([f](TObject*) { f(); }); }, false},
        {"OnMouseUp",
         [](TRecorder* c, std::function<void()> f) {
             c->SetOnMouseUp([f](TObject*, TMouseButton, TShiftState, int, int) { f(); });
         },
         false},
        {"OnDblClick", [](TRecorder* c, std::function<void()> f) { c->SetOnDblClick([f](TObject*) { f(); }); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a new control, because the handler deletes it. It covers (100, 80) to
        // (129, 109), clear of Target.
        auto* victim = new TRecorder(&Form, Log);
        victim->SetBounds(100, 80, 30, 30);
        victim->SetParent(&Form);
        c.Hook(victim, [victim] { delete victim; });
        Move({110, 90});
        if (c.DoubleClick) {
            QTest::mouseDClick(Window, Qt::LeftButton, {}, {110, 90});
        } else {
            Press({110, 90});
            Move({112, 92});
            Release({112, 92});
        }
        // Only Target remains: the handler did run, and the freed control has left the form's
        // list.
        EXPECT_EQ(Form.ControlCount(), 1);
        EXPECT_EQ(Form.CaptureControl(), nullptr);
        // The window still answers afterwards.
        Move({60, 50});
        Log.clear();
        Press({60, 50});
        Release({60, 50});
        EXPECT_EQ(NamesOf(Log), (Names{"down", "click", "up"}));
    }
}

} // namespace
