// The control's cursor shows as soon as it changes under the pointer, but not while
// another control holds the mouse.

#include "CursorTable.h"
#include "Cursors.h"
#include "Form.h"
#include "FrameworkTestSupport.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

constexpr TCursor crOver = 1;
constexpr TCursor crDrag = 2;

class CursorOnForm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterCursor(crOver, QStringLiteral(":/cursors/HAND_OVER.png"), 8, 4);
        RegisterCursor(crDrag, QStringLiteral(":/cursors/HAND_DRAG.png"), 8, 8);
    }
    void SetUp() override
    {
        Form.SetClientSize(200, 150);
        A = Add(20, 20);
        B = Add(120, 20);
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
        Window = Form.Widget()->windowHandle();
        QTest::mouseMove(Window, {5, 5});
    }
    TRecorder* Add(int l, int t)
    {
        auto* c = new TRecorder(&Form, Log);
        c->SetBounds(l, t, 40, 40);
        c->SetParent(&Form);
        return c;
    }

    TForm Form{nullptr};
    std::vector<TRecordedEvent> Log;
    TRecorder *A = nullptr, *B = nullptr;
    QWindow* Window = nullptr;
};

TEST_F(CursorOnForm, RegisteringNeedsAnImage)
{
    EXPECT_EQ(CursorFor(crOver, 1.0).shape(), Qt::BitmapCursor);
    EXPECT_EQ(CursorFor(77, 1.0).shape(), Qt::ArrowCursor);
    EXPECT_THROW(RegisterCursor(77, QStringLiteral(":/cursors/NAO_EXISTE.png"), 0, 0), Exception);
    EXPECT_EQ(CursorFor(77, 1.0).shape(), Qt::ArrowCursor);
    // There, but no picture: shown as the arrow, and the game goes on.
    RegisterCursor(78, QStringLiteral(":/cards/VERSO.tiles"), 0, 0, QStringLiteral(":/cards/VERSO@2x.tiles"));
    EXPECT_EQ(CursorFor(78, 1.0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CursorFor(78, 2.0).shape(), Qt::ArrowCursor);
}

TEST_F(CursorOnForm, CursorFollowsThePointerAndChangesInPlace)
{
    A->SetCursor(crOver);
    EXPECT_EQ(Form.ShownCursor(), crDefault); // the pointer is elsewhere
    QTest::mouseMove(Window, {30, 30});
    EXPECT_EQ(Form.ShownCursor(), crOver);
    EXPECT_EQ(Form.Widget()->cursor().shape(), Qt::BitmapCursor);
    A->SetCursor(crDrag); // changed under the pointer: shown at once
    EXPECT_EQ(Form.ShownCursor(), crDrag);
    B->SetCursor(crOver); // not under the pointer
    EXPECT_EQ(Form.ShownCursor(), crDrag);
    QTest::mouseMove(Window, {130, 30});
    EXPECT_EQ(Form.ShownCursor(), crOver);
    QTest::mouseMove(Window, {100, 100});
    EXPECT_EQ(Form.ShownCursor(), crDefault);
    EXPECT_EQ(Form.Widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CursorOnForm, NoChangeWhileAnotherControlHoldsTheMouse)
{
    B->SetCursor(crOver);
    QTest::mouseMove(Window, {30, 30});
    QTest::mousePress(Window, Qt::LeftButton, {}, {30, 30}); // A holds the mouse
    QTest::mouseMove(Window, {130, 30});
    EXPECT_EQ(Form.ShownCursor(), crDefault);
    B->SetCursor(crDrag);
    EXPECT_EQ(Form.ShownCursor(), crDefault);
    A->SetCursor(crDrag); // the holder itself may change it (a drag)
    EXPECT_EQ(Form.ShownCursor(), crDrag);
    A->SetCursor(crDefault);
    QTest::mouseRelease(Window, Qt::LeftButton, {}, {130, 30});
    EXPECT_EQ(Form.ShownCursor(), crDrag); // B's, now that the mouse is free
}

TEST_F(CursorOnForm, LeavingTheWindowRestoresTheArrow)
{
    A->SetCursor(crOver);
    QTest::mouseMove(Window, {30, 30});
    ASSERT_EQ(Form.ShownCursor(), crOver);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form.Widget(), &leave);
    EXPECT_EQ(Form.ShownCursor(), crDefault);
    QTest::mouseMove(Window, {31, 30});
    EXPECT_EQ(Form.ShownCursor(), crOver);
}

} // namespace
