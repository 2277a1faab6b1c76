// The window's back buffer: composition of the table colour and the controls in z-order,
// recomposing only what was invalidated, and drawing outside painting.

#include "FrameworkTestSupport.h"
#include "Form.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TColor At(const TWinControl& w, int x, int y) { return w.BackBuffer().pixel(x, y) & 0xFFFFFFu; }

class TEventCounter : public QObject {
public:
    TEventCounter(QEvent::Type type, int& count) : FType(type), FCount(count) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        FCount += e->type() == FType;
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

// A window that writes down what it was asked to show at once.
class TFlushRecordingForm : public TForm {
public:
    using TForm::TForm;
    std::vector<TRect> Flushed;

protected:
    void FlushRect(const TRect& rect) override
    {
        Flushed.push_back(rect);
        TForm::FlushRect(rect);
    }
};

class WindowPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetColor(clAppWorkSpace);
        Form.SetClientSize(100, 80);
        Low = Add(10, 10, 30, 20, clRed);
        High = Add(30, 20, 30, 20, clBlue);
        Form.Update();
    }
    TRecorder* Add(int l, int t, int w, int h, TColor color)
    {
        auto* c = new TRecorder(&Form, Log);
        c->SetBounds(l, t, w, h);
        c->FillColor = color;
        c->SetParent(&Form);
        return c;
    }

    TFlushRecordingForm Form{nullptr};
    std::vector<TRecordedEvent> Log;
    TRecorder* Low = nullptr;
    TRecorder* High = nullptr;
};

TEST_F(WindowPaint, ControlsAreComposedInZOrder)
{
    EXPECT_EQ(At(Form, 0, 0), clAppWorkSpace);
    EXPECT_EQ(At(Form, 10, 10), clRed);
    EXPECT_EQ(At(Form, 35, 25), clBlue); // overlap: the later one is on top
    EXPECT_EQ(At(Form, 59, 39), clBlue);
    EXPECT_EQ(At(Form, 60, 39), clAppWorkSpace);
    EXPECT_EQ(Form.ControlAtPos({35, 25}), High);

    Low->BringToFront();
    EXPECT_EQ(Form.Controls(Form.ControlCount() - 1), Low);
    Form.Update();
    EXPECT_EQ(At(Form, 35, 25), clRed);
    EXPECT_EQ(At(Form, 50, 35), clBlue);
    EXPECT_EQ(Form.ControlAtPos({35, 25}), Low);
}

TEST_F(WindowPaint, HitTestingSkipsInvisibleControlsAndUsesHalfOpenBounds)
{
    EXPECT_EQ(Form.ControlAtPos({39, 29}), High);
    EXPECT_EQ(Form.ControlAtPos({60, 30}), nullptr); // right edge is outside
    EXPECT_EQ(Form.ControlAtPos({30, 40}), nullptr); // bottom edge is outside
    High->SetVisible(false);
    EXPECT_EQ(Form.ControlAtPos({35, 25}), Low);
    EXPECT_EQ(Form.ControlAtPos({50, 35}), nullptr);
    Form.Update();
    EXPECT_EQ(At(Form, 35, 25), clRed);
    EXPECT_EQ(At(Form, 50, 35), clAppWorkSpace);
}

TEST_F(WindowPaint, OnlyTheInvalidatedAreaIsRecomposed)
{
    auto* far = Add(80, 60, 10, 10, clGreen);
    Form.Update();
    Low->PaintCount = High->PaintCount = far->PaintCount = 0;

    far->Invalidate();
    Form.Update();
    EXPECT_EQ(far->PaintCount, 1);
    EXPECT_EQ(Low->PaintCount, 0);
    EXPECT_EQ(High->PaintCount, 0);

    Form.Update(); // nothing left to do
    EXPECT_EQ(far->PaintCount, 1);

    // Scribbles on the table outside the invalidated area survive a repaint.
    Form.Canvas()->SetPixel(2, 2, clBlack);
    Form.Canvas()->SetPixel(70, 5, clBlack);
    Form.InvalidateRect({60, 0, 80, 10});
    Form.Update();
    EXPECT_EQ(At(Form, 2, 2), clBlack);
    EXPECT_EQ(At(Form, 70, 5), clAppWorkSpace);
    EXPECT_EQ(Low->PaintCount + High->PaintCount + far->PaintCount, 1);
}

TEST_F(WindowPaint, ControlPaintsOnlyInsideItsBounds)
{
    class TSpill : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;
        void Paint() override
        {
            Canvas()->Brush()->SetColor(clGreen);
            Canvas()->FillRect({-5, -5, 100, 100});
        }
    };
    auto* spill = new TSpill(&Form);
    spill->SetBounds(70, 50, 10, 10);
    spill->SetParent(&Form);
    Form.Update();
    EXPECT_EQ(At(Form, 70, 50), clGreen);
    EXPECT_EQ(At(Form, 79, 59), clGreen);
    EXPECT_EQ(At(Form, 80, 59), clAppWorkSpace);
    EXPECT_EQ(At(Form, 69, 50), clAppWorkSpace);
    EXPECT_EQ(At(Form, 70, 60), clAppWorkSpace);
}

TEST_F(WindowPaint, InvalidationDuringPaintIsNotLost)
{
    auto* far = Add(80, 60, 10, 10, clGreen);
    Form.Update();
    // Low asks for far to be repainted while it paints itself (an animation would).
    class TChain : public TGraphicControl {
    public:
        TChain(TComponent* owner, TControl* next) : TGraphicControl(owner), FNext(next) {}
        void Paint() override { FNext->Invalidate(); }

    private:
        TControl* FNext;
    };
    auto* chain = new TChain(&Form, far);
    chain->SetBounds(0, 0, 5, 5);
    chain->SetParent(&Form);
    Form.Update(); // chain paints, far becomes dirty again
    far->PaintCount = 0;
    far->FillColor = clBlack;
    chain->SetVisible(false);
    Form.Update();
    EXPECT_EQ(far->PaintCount, 1);
    EXPECT_EQ(At(Form, 85, 65), clBlack);
}

TEST_F(WindowPaint, PaintExceptionIsShownAndTheOthersStillPaint)
{
    TCollectedErrors errors;
    class TBroken : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;
        void Paint() override { throw Exception(QStringLiteral("pintura falhou")); }
    };
    auto* broken = new TBroken(&Form);
    broken->SetBounds(0, 0, 100, 80);
    broken->SetParent(&Form);
    High->BringToFront();
    High->FillColor = clGreen;
    Form.Update();
    ASSERT_EQ(errors.Messages.size(), 1u);
    EXPECT_EQ(errors.Messages[0], QStringLiteral("pintura falhou"));
    EXPECT_EQ(At(Form, 50, 35), clGreen);
    EXPECT_FALSE(Form.Painting());
}

TEST_F(WindowPaint, CanvasDrawingOutsidePaintIsShownAtOnce)
{
    Form.Flushed.clear();
    Form.Canvas()->Brush()->SetColor(clGreen);
    Form.Canvas()->FillRect({70, 50, 75, 55});
    EXPECT_EQ(At(Form, 70, 50), clGreen);
    EXPECT_EQ(At(Form, 75, 55), clAppWorkSpace);
    ASSERT_EQ(Form.Flushed.size(), 1u);
    EXPECT_EQ(Form.Flushed[0], (TRect{70, 50, 75, 55}));

    // A control's canvas outside painting: the control's place only.
    Form.Flushed.clear();
    High->Canvas()->Brush()->SetColor(clBlack);
    High->Canvas()->FillRect({-10, -10, 5, 5});
    EXPECT_EQ(At(Form, 30, 20), clBlack);
    EXPECT_EQ(At(Form, 34, 24), clBlack);
    EXPECT_EQ(At(Form, 29, 20), clRed);
    EXPECT_EQ(At(Form, 35, 24), clBlue);
    ASSERT_EQ(Form.Flushed.size(), 1u);
    EXPECT_EQ(Form.Flushed[0], (TRect{30, 20, 35, 25}));
    EXPECT_EQ(High->Canvas()->Pixel(0, 0), clBlack);
}

TEST_F(WindowPaint, ShownWindowShowsTheBackBuffer)
{
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
    Form.Canvas()->SetPixel(90, 5, clBlack);
    const QImage shown = Form.Widget()->grab().toImage();
    EXPECT_EQ(shown.pixel(90, 5) & 0xFFFFFFu, clBlack);
    EXPECT_EQ(shown.pixel(35, 25) & 0xFFFFFFu, clBlue);
    EXPECT_EQ(shown.pixel(15, 15) & 0xFFFFFFu, clRed);
}

// A window whose back buffer has never been composed: one card on the table.
class FirstFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetColor(clAppWorkSpace);
        form.SetClientSize(100, 80);
        card = new TRecorder(&form, log);
        card->SetBounds(10, 10, 30, 20);
        card->FillColor = clRed;
        card->SetParent(&form);
    }
    std::vector<TRecordedEvent> log;
    TForm form{nullptr};
    TRecorder* card = nullptr;
};

// The first frame goes straight into the image the window system shows: a back buffer
// written first would only be copied there. The buffer is composed when something first
// needs it, and then holds exactly what the window shows.
TEST_F(FirstFrame, GoesStraightToTheWindowAndTheBackBufferFollowsWhenNeeded)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->PaintCount > 0; }));
    ASSERT_FALSE(form.AfterFirstFrameBegun());
    EXPECT_EQ(card->PaintCount, 1);
    const QImage shown = form.Widget()->screen()->grabWindow(form.Widget()->winId()).toImage();
    EXPECT_EQ(shown.pixel(15, 15) & 0xFFFFFFu, clRed);
    EXPECT_EQ(card->PaintCount, 1);
    const QImage buffer = form.BackBuffer();
    EXPECT_EQ(card->PaintCount, 2);
    EXPECT_EQ(shown.convertToFormat(buffer.format()), buffer);
    // Once made, it is not made again.
    EXPECT_EQ(form.BackBuffer(), buffer);
    EXPECT_EQ(card->PaintCount, 2);
}

// Window systems hand over images with an alpha channel (X11 and Wayland do): the first
// frame composed into one is the buffer's, pixel for pixel, marks included.
TEST_F(FirstFrame, AnImageWithAlphaTakesTheSamePixelsAndOnlyUntilTheBufferIsMade)
{
    form.SetHighlights({{20, 15, 60, 25}});
    form.SetFocusFrame({50, 40, 70, 60});

    QImage other(99, 80, QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(form.ComposeFirstFrameInto(other));
    QImage shown(100, 80, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    ASSERT_TRUE(form.ComposeFirstFrameInto(shown));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), form.BackBuffer());
    EXPECT_FALSE(form.ComposeFirstFrameInto(shown));
}

// The first frame is painted once: Qt's repaint of a window when it takes or loses the
// focus, which comes just after the first frame, would redraw pixels that did not change.
TEST_F(WindowPaint, TheFocusComingAndGoingPaintsNothing)
{
    int paints = 0;
    TEventCounter counter(QEvent::Paint, paints);
    Form.Widget()->installEventFilter(&counter);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.Widget()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }));
    QTest::qWait(50);
    paints = 0;
    Form.Widget()->clearFocus();
    Form.Widget()->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(Form.Widget()->hasFocus());
}

// Draws itself whole, says so when asked to, and writes down where it was let draw.
class TCoveringRecorder : public TRecorder {
public:
    TCoveringRecorder(TComponent* owner, std::vector<TRecordedEvent>& log, bool opaque)
        : TRecorder(owner, log), FOpaque(opaque)
    {
    }
    bool Opaque() const override { return FOpaque; }
    void Paint() override
    {
        Clips.push_back(Canvas()->Surface().Clip);
        TRecorder::Paint();
    }
    std::vector<TRect> Clips;

private:
    bool FOpaque;
};

// What lies under an opaque control is drawn only where it shows: not at all under one in
// its very place, in the strip that one over its lower or right part leaves; whole under
// one over a corner alone, or one that says nothing of itself. The table looks just as if
// everything were drawn.
TEST(WindowPaintUnderneath, OnlyWhatShowsIsDrawnAndTheTableIsTheSame)
{
    std::vector<TRecordedEvent> log;
    std::vector<QImage> tables;
    for (const bool opaque : {true, false}) {
        TWinControl form(nullptr);
        form.SetColor(clAppWorkSpace);
        form.SetClientSize(200, 120);
        auto add = [&](int l, int t, TColor color) {
            auto* c = new TCoveringRecorder(&form, log, opaque);
            c->SetBounds(l, t, 40, 50);
            c->FillColor = color;
            c->SetParent(&form);
            return c;
        };
        TCoveringRecorder* hidden = add(10, 10, clRed);
        add(10, 10, clBlue);
        TCoveringRecorder* strip = add(60, 10, clRed);
        add(60, 25, clBlue);
        TCoveringRecorder* beside = add(110, 10, clRed);
        add(130, 10, clBlue);
        TCoveringRecorder* corner = add(150, 60, clRed);
        add(170, 80, clBlue);
        form.Update();
        EXPECT_EQ(corner->Clips, (std::vector<TRect>{{150, 60, 190, 110}}));
        if (opaque) {
            EXPECT_TRUE(hidden->Clips.empty());
            EXPECT_EQ(strip->Clips, (std::vector<TRect>{{60, 10, 100, 25}}));
            EXPECT_EQ(beside->Clips, (std::vector<TRect>{{110, 10, 130, 60}}));
        } else {
            EXPECT_EQ(hidden->Clips, (std::vector<TRect>{{10, 10, 50, 60}}));
            EXPECT_EQ(strip->Clips, (std::vector<TRect>{{60, 10, 100, 60}}));
        }
        // Recomposing a part shows the same.
        form.InvalidateRect({0, 0, 200, 40});
        form.Update();
        tables.push_back(form.BackBuffer().copy());
    }
    EXPECT_EQ(tables[0], tables[1]);
}

// A control may draw on another's canvas while it paints (a connector between two boxes):
// that drawing is not held to the part of the painting control that shows.
TEST(WindowPaintUnderneath, DrawingOnAnotherControlKeepsTheWholeArea)
{
    class TDrawsOnAnother : public TCoveringRecorder {
    public:
        using TCoveringRecorder::TCoveringRecorder;
        TControl* Other = nullptr;
        void Paint() override
        {
            TCoveringRecorder::Paint();
            Other->Canvas()->SetPixel(20, 20, clBlack);
        }
    };
    std::vector<TRecordedEvent> log;
    TWinControl form(nullptr);
    form.SetColor(clAppWorkSpace);
    form.SetClientSize(200, 120);
    auto* other = new TCoveringRecorder(&form, log, false);
    other->SetBounds(100, 10, 40, 40);
    other->FillColor = clGreen;
    other->SetParent(&form);
    auto* painter = new TDrawsOnAnother(&form, log, true);
    painter->SetBounds(10, 10, 40, 50);
    painter->Other = other;
    painter->SetParent(&form);
    auto* cover = new TCoveringRecorder(&form, log, true);
    cover->SetBounds(10, 25, 40, 50);
    cover->SetParent(&form);
    form.Update();
    ASSERT_EQ(painter->Clips, (std::vector<TRect>{{10, 10, 50, 25}}));
    EXPECT_EQ(At(form, 120, 30), clBlack);
}

TEST_F(WindowPaint, ChangingTheColourRepaintsTheTable)
{
    Form.SetColor(clGreen);
    Form.Update();
    EXPECT_EQ(At(Form, 0, 0), clGreen);
    EXPECT_EQ(At(Form, 10, 10), clRed);
}

TEST_F(WindowPaint, MovingAControlRepaintsBothPlaces)
{
    Low->SetBounds(60, 50, 10, 10);
    Form.Update();
    EXPECT_EQ(At(Form, 10, 10), clAppWorkSpace);
    EXPECT_EQ(At(Form, 60, 50), clRed);
}

} // namespace

namespace {

TEST_F(WindowPaint, PaintingLeavesTheWindowCanvasBrushAlone)
{
    // Set once, used for later drawing: a repaint of the table must not swap it.
    Form.Canvas()->Brush()->SetColor(clGreen);
    Form.Invalidate();
    Form.Update();
    Form.Canvas()->FillRect({0, 0, 3, 3});
    EXPECT_EQ(At(Form, 1, 1), clGreen);
    EXPECT_EQ(At(Form, 15, 15), clRed);
}

} // namespace
