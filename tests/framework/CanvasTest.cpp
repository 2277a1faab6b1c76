// The pixel rules of the canvas, checked on bitmaps and on the window's back buffer.

#include "Bitmap.h"
#include "Exceptions.h"
#include "Form.h"

#include <QImage>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Fresh pixels are expected to read clWhite, so the tests can count whatever differs from white as
// drawn. No pixel exists until both sizes are above zero.
class TSizedBitmap : public TBitmap {
public:
    TSizedBitmap(int w, int h)
    {
        SetWidth(w);
        SetHeight(h);
    }
};

// Every pixel of the bitmap that has `color`.
Pixels PixelsOf(TBitmap& b, TColor color)
{
    // Colours are compared exactly, so a blended shade of `color` would not count. The result is a
    // set, which lets tests compare shapes without caring about the order of drawing.
    Pixels out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Canvas()->Pixel(x, y) == color)
                out.insert({x, y});
    return out;
}

struct LineCase {
    TPoint From, To;
    Pixels Expected;
};

TEST(Canvas, LineLeavesOutItsEndPixel)
{
    // The last case starts and ends on one pixel: that pixel is the end, so nothing is drawn. In
    // the case before it, 3,0 to 0,3 gives 3,0, 2,1 and 1,2, without 0,3.
    const LineCase cases[] = {
        {{0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {{5, 0}, {0, 0}, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {{2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        {{4, 4}, {4, 4}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y);
        TSizedBitmap b(8, 8);
        b.Canvas()->Pen()->SetColor(clBlack);
        b.Canvas()->MoveTo(c.From.X, c.From.Y);
        b.Canvas()->LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(PixelsOf(b, clBlack), c.Expected);
        // The pen still moves to the end pixel it did not draw, which is what lets the next LineTo
        // start there.
        EXPECT_EQ(b.Canvas()->PenPos(), c.To);
    }
}

// The same line is made twice, by LineTo and by stepping a square of the pen's width along it, and
// the two images must match.
TEST(Canvas, AStraightLineIsOneDotOfThePenAtEachOfItsPixels)
{
    // Drawn as one rectangle: it must cover what its dots would, clipped by the bitmap's
    // edges, at every width, direction and ratio.
    struct StraightCase {
        TPoint From, To;
        int Width;
        double Ratio;
    };
    // Some cases cross the edges of the 10 x 10 bitmap: -3,4 to 12,4 enters and leaves it. The
    // last lies wholly above it, so both images must stay blank.
    const StraightCase cases[] = {
        {{1, 2}, {7, 2}, 1, 1.0}, {{7, 2}, {1, 2}, 1, 1.0}, {{3, 8}, {3, 1}, 1, 1.0},
        {{-3, 4}, {12, 4}, 1, 1.0}, {{5, -2}, {5, 3}, 1, 2.0}, {{9, 1}, {0, 1}, 1, 1.5},
        {{1, 5}, {8, 5}, 3, 1.0}, {{0, 0}, {0, 6}, 2, 2.0}, {{8, 7}, {2, 7}, 4, 1.5},
        {{4, -1}, {4, -6}, 1, 1.0},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y
                                        << " width " << c.Width << " ratio " << c.Ratio);
        TSizedBitmap line(10, 10), dots(10, 10);
        // QImage equality compares size as well as contents, so both bitmaps need the same ratio.
        line.SetRatio(c.Ratio);
        dots.SetRatio(c.Ratio);
        line.Canvas()->Pen()->SetColor(clRed);
        line.Canvas()->Pen()->SetWidth(c.Width);
        line.Canvas()->MoveTo(c.From.X, c.From.Y);
        line.Canvas()->LineTo(c.To.X, c.To.Y);
        dots.Canvas()->Brush()->SetColor(clRed);
        // The sign of the distance on each axis: 7,2 to 1,2 gives the step -1,0. The loop ends on
        // meeting To exactly, so a new case must be horizontal, vertical or at 45 degrees, or it
        // would step past To for good.
        const TPoint step{(c.To.X > c.From.X) - (c.To.X < c.From.X), (c.To.Y > c.From.Y) - (c.To.Y < c.From.Y)};
        // Integer division decides which side gets the extra pixel of an even width. Width 3 gives
        // 1 and a centred dot; width 2 gives 0, so the dot covers p and the next pixel right and
        // down; width 4 covers p-1 to p+2.
        const int half = (c.Width - 1) / 2;
        // Stopping before To matches LineTo, which leaves out its end.
        for (TPoint p = c.From; p != c.To; p = {p.X + step.X, p.Y + step.Y})
            dots.Canvas()->FillRect(Bounds(p.X - half, p.Y - half, c.Width, c.Width));
        EXPECT_EQ(line.Image(), dots.Image());
    }
}

TEST(Canvas, ConnectedLinesCloseAFigure)
{
    // Each segment leaves out its end, which is the next one's start.
    TSizedBitmap b(6, 6);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(clBlue);
    c->MoveTo(1, 1);
    c->LineTo(4, 1);
    c->LineTo(4, 4);
    c->LineTo(1, 4);
    c->LineTo(1, 1);
    // Four sides of three pixels: a corner is drawn by the segment that starts there, not by the
    // one that ends there. A doubled or missing corner would change what the sides add up to.
    EXPECT_EQ(PixelsOf(b, clBlue).size(), 12u);
    EXPECT_EQ(c->Pixel(2, 2), clWhite);
}

TEST(Canvas, FillRectLeavesOutRightAndBottom)
{
    TSizedBitmap b(8, 8);
    b.Canvas()->Brush()->SetColor(clGreen);
    // The rectangle is left, top, right, bottom: columns 2 to 4 and rows 3 to 5 are filled, nine
    // pixels.
    b.Canvas()->FillRect({2, 3, 5, 6});
    Pixels expected;
    for (int y = 3; y < 6; ++y)
        for (int x = 2; x < 5; ++x)
            expected.insert({x, y});
    EXPECT_EQ(PixelsOf(b, clGreen), expected);

    // A clear brush fills nothing.
    b.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    // The colour is set after the style on purpose: choosing a colour must not turn a clear brush
    // solid again.
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect({0, 0, 8, 8});
    EXPECT_TRUE(PixelsOf(b, clRed).empty());
}

TEST(Canvas, PixelsReadBackWhatWasWritten)
{
    TSizedBitmap b(4, 3);
    // 3,2 is the last pixel of a 4 x 3 bitmap, and the three bytes of the colour differ, so a
    // channel lost or swapped on one of the two ways would show.
    b.Canvas()->SetPixel(3, 2, 0x123456);
    EXPECT_EQ(b.Canvas()->Pixel(3, 2), 0x123456u);
    EXPECT_EQ(b.Canvas()->Pixel(0, 0), clWhite);
    // One step past each edge reads as clNone, a value apart from the white of an untouched pixel.
    for (TPoint outside : {TPoint{4, 0}, TPoint{0, 3}, TPoint{-1, 0}, TPoint{0, -1}})
        EXPECT_EQ(b.Canvas()->Pixel(outside.X, outside.Y), clNone);
    b.Canvas()->SetPixel(4, 0, clBlack); // ignored
    // If the write at x = 4 wrapped round, it would land on 0,1.
    EXPECT_TRUE(PixelsOf(b, clBlack).empty());
}

TEST(Canvas, BorderFloodFillStaysInsideADiagonalOutline)
{
    // A diamond drawn with diagonal lines touches only at corners: a fill must not leak.
    TSizedBitmap b(12, 12);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(clBlack);
    c->MoveTo(5, 1);
    c->LineTo(9, 5);
    c->LineTo(5, 9);
    c->LineTo(1, 5);
    c->LineTo(5, 1);
    // Taken before the fill, so the check below shows that filling left the outline as it was.
    const Pixels outline = PixelsOf(b, clBlack);
    c->Brush()->SetColor(clRed);
    // With fsBorder the colour given is the one that stops the fill. Going only to side neighbours
    // keeps it in; a diagonal step would slip between 5,1 and 6,2, which share just a corner.
    c->FloodFill(5, 5, clBlack, TFillStyle::fsBorder);

    EXPECT_EQ(PixelsOf(b, clBlack), outline);
    const Pixels red = PixelsOf(b, clRed);
    // Inside the diamond: |x-5| + |y-5| < 4.
    Pixels inside;
    // The outline lies where the sum is exactly 4, as at 5,1 and 9,5. On row 5 the fill therefore
    // covers columns 2 to 8.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (std::abs(x - 5) + std::abs(y - 5) < 4)
                inside.insert({x, y});
    EXPECT_EQ(red, inside);
    EXPECT_EQ(c->Pixel(0, 0), clWhite);
    EXPECT_EQ(c->Pixel(11, 11), clWhite);
}

TEST(Canvas, BorderFloodFillPassesOverOtherColours)
{
    TSizedBitmap b(10, 10);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clBlue);
    c->FillRect({3, 3, 5, 5}); // an island of another colour inside
    c->Pen()->SetColor(clBlack);
    c->MoveTo(1, 1);
    c->LineTo(8, 1);
    c->LineTo(8, 8);
    c->LineTo(1, 8);
    c->LineTo(1, 1);
    c->Brush()->SetColor(clRed);
    // The blue island must turn red too, because a border fill stops at black and at no other
    // colour.
    c->FloodFill(2, 2, clBlack, TFillStyle::fsBorder);
    EXPECT_EQ(PixelsOf(b, clRed).size(), 36u); // the whole 6 x 6 inside, island included
    EXPECT_EQ(c->Pixel(0, 0), clWhite);
    EXPECT_EQ(c->Pixel(9, 9), clWhite);

    // Seeding on the border colour fills nothing.
    c->Brush()->SetColor(clGreen);
    // 1,1 is where the outline began, so the seed itself is already border.
    c->FloodFill(1, 1, clBlack, TFillStyle::fsBorder);
    EXPECT_TRUE(PixelsOf(b, clGreen).empty());
}

TEST(Canvas, SurfaceFloodFillTakesTheConnectedColour)
{
    TSizedBitmap b(10, 4);
    TCanvas* c = b.Canvas();
    c->Pen()->SetColor(clBlack);
    c->MoveTo(5, 0);
    // The end at row 4 is just below the bitmap, so the pixel left out is not missed and rows 0 to
    // 3 are black. Ending at 5,3 would leave a gap for the fill to pass through.
    c->LineTo(5, 4); // splits the bitmap in two
    c->Brush()->SetColor(clRed);
    // With fsSurface the colour given is the one being replaced, the opposite of fsBorder. The
    // fill takes the white joined to the seed: 5 columns by 4 rows, 20 pixels.
    c->FloodFill(0, 0, clWhite, TFillStyle::fsSurface);
    EXPECT_EQ(PixelsOf(b, clRed).size(), 20u);
    EXPECT_EQ(c->Pixel(6, 0), clWhite);
}

TEST(Canvas, TextMeasures)
{
    // Measuring must not depend on the bitmap's size, so one pixel is enough. The checks are
    // comparisons because exact sizes vary with the fonts installed.
    TSizedBitmap b(1, 1);
    TCanvas* c = b.Canvas();
    c->Font()->SetPixelHeight(16);
    EXPECT_GT(c->TextHeight(QStringLiteral("Ág")), 0);
    EXPECT_GT(c->TextWidth(QStringLiteral("WW")), c->TextWidth(QStringLiteral("W")));
    EXPECT_EQ(c->TextWidth(QString()), 0);
    const int small = c->TextHeight(QStringLiteral("A"));
    c->Font()->SetPixelHeight(32);
    EXPECT_GT(c->TextHeight(QStringLiteral("A")), small);
}

TEST(Canvas, TextRectDrawsOnlyInsideItsRectangle)
{
    for (bool clearBrush : {true, false}) {
        SCOPED_TRACE(clearBrush ? "clear brush" : "solid brush");
        TSizedBitmap b(80, 40);
        TCanvas* c = b.Canvas();
        c->Font()->SetPixelHeight(24);
        c->Font()->SetColor(clBlack);
        c->Brush()->SetColor(clBlue);
        // The style is cleared after the colour is set, so blue is still the brush's colour but
        // must not be painted.
        if (clearBrush)
            c->Brush()->SetStyle(TBrushStyle::bsClear);
        const TRect clip{10, 5, 30, 35};
        // The text starts left of the rectangle and runs well past its right side.
        c->TextRect(clip, 0, 5, QStringLiteral("MMMMMM"));
        int changedInside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool inside = clip.Contains({x, y});
                const TColor p = c->Pixel(x, y);
                // Outside the rectangle both brushes must leave the bitmap's own white, even where
                // the text would have run on.
                if (!inside) {
                    ASSERT_EQ(p, clWhite) << x << "," << y;
                    continue;
                }
                // Neither background nor brush colour means ink, smoothed edges included. Counting
                // it keeps the test from passing when no text is drawn at all.
                if (p != clWhite && p != clBlue)
                    ++changedInside;
                // A solid brush fills the whole rectangle behind the text, so no white may remain.
                // With a clear brush white between the letters is expected.
                if (!clearBrush) {
                    ASSERT_NE(p, clWhite) << x << "," << y;
                }
            }
        EXPECT_GT(changedInside, 0);
    }
}

TEST(Canvas, CopyRectBetweenBitmapsSameSize)
{
    TSizedBitmap src(4, 4);
    src.Canvas()->SetPixel(1, 1, clRed);
    src.Canvas()->SetPixel(2, 2, clBlue);
    TSizedBitmap dst(6, 6);
    dst.Canvas()->CopyRect({3, 3, 5, 5}, *src.Canvas(), {1, 1, 3, 3});
    EXPECT_EQ(dst.Canvas()->Pixel(3, 3), clRed);
    EXPECT_EQ(dst.Canvas()->Pixel(4, 4), clBlue);
    // Both rectangles are 2 x 2, so source 1,1 lands on 3,3 and 2,2 on 4,4. The other 34 of the 36
    // pixels stay white.
    EXPECT_EQ(PixelsOf(dst, clWhite).size(), 34u);

    // Partly outside the destination: the part that fits lands, nothing wraps.
    TSizedBitmap edge(3, 3);
    // The offset is 1,1: red goes from 1,1 to 2,2, the last pixel that fits, while blue would go
    // to 3,3 and is cut off.
    edge.Canvas()->CopyRect({1, 1, 5, 5}, *src.Canvas(), {0, 0, 4, 4});
    EXPECT_EQ(edge.Canvas()->Pixel(2, 2), clRed);
    EXPECT_EQ(PixelsOf(edge, clRed).size(), 1u);
    EXPECT_TRUE(PixelsOf(edge, clBlue).empty());
}

TEST(Canvas, CopyRectStretches)
{
    TSizedBitmap src(2, 2);
    src.Canvas()->SetPixel(0, 0, clRed);
    src.Canvas()->SetPixel(1, 1, clBlue);
    TSizedBitmap dst(4, 4);
    dst.Canvas()->CopyRect({0, 0, 4, 4}, *src.Canvas(), {0, 0, 2, 2});
    // Each source pixel becomes a 2 x 2 block of its exact colour; smoothing while stretching
    // would blend the edges and fail here.
    EXPECT_EQ(PixelsOf(dst, clRed), (Pixels{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(PixelsOf(dst, clBlue), (Pixels{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
}

TEST(Canvas, CopyRectWithinOneImageOverlapping)
{
    // Shifting a striped bitmap by one row or column inside itself, both ways.
    struct Case {
        const char* Name;
        TRect Dest, Source;
        int Shift; // how far the stripe moved along its axis
        bool Rows;
    };
    const Case cases[] = {
        {"down", {0, 1, 6, 6}, {0, 0, 6, 5}, 1, true},
        {"up", {0, 0, 6, 5}, {0, 1, 6, 6}, -1, true},
        {"right", {1, 0, 6, 6}, {0, 0, 5, 6}, 1, false},
        {"left", {0, 0, 5, 6}, {1, 0, 6, 6}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSizedBitmap b(6, 6);
        // Stripe i gets 0x10 * (i + 1), from 0x10 to 0x60, so a pixel's colour tells which row or
        // column it came from.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                b.Canvas()->SetPixel(c.Rows ? j : i, c.Rows ? i : j, static_cast<TColor>(0x10 * (i + 1)));
        // Source and destination share pixels. In "down", copying row by row from the top without
        // a buffer would spread row 0's 0x10 over the whole bitmap; done right, row 3 ends with
        // row 2's 0x30.
        b.Canvas()->CopyRect(c.Dest, *b.Canvas(), c.Source);
        for (int i = 0; i < 6; ++i) {
            const int from = i - c.Shift;
            if (from < 0 || from >= 6)
                continue; // the row or column left behind keeps its colour
            for (int j = 0; j < 6; ++j)
                ASSERT_EQ(b.Canvas()->Pixel(c.Rows ? j : i, c.Rows ? i : j), static_cast<TColor>(0x10 * (from + 1)))
                    << "stripe " << i;
        }
    }
}

TEST(Canvas, DrawBitmapOnTheWindowAndCopyBack)
{
    TForm form(nullptr);
    form.SetColor(clAppWorkSpace);
    form.SetClientSize(40, 30);
    // Paints the window's background first; the checks around the card expect to find it there.
    form.Update();
    TSizedBitmap card(3, 2);
    card.Canvas()->Brush()->SetColor(clRed);
    card.Canvas()->FillRect({0, 0, 3, 2});
    card.Canvas()->SetPixel(2, 1, clBlue);

    // The 3 x 2 card covers columns 10 to 12 and rows 5 to 6. Its blue corner 2,1 falls on 12,6,
    // and 13,6 and 12,7 are the first pixels beyond it.
    form.Canvas()->Draw(10, 5, card);
    EXPECT_EQ(form.Canvas()->Pixel(10, 5), clRed);
    EXPECT_EQ(form.Canvas()->Pixel(12, 6), clBlue);
    EXPECT_EQ(form.Canvas()->Pixel(13, 6), clAppWorkSpace);
    EXPECT_EQ(form.Canvas()->Pixel(12, 7), clAppWorkSpace);
    // The mask drops the alpha byte that QImage::pixel returns on top of the colour.
    EXPECT_EQ(form.BackBuffer().pixel(12, 6) & 0xFFFFFFu, clBlue);

    TSizedBitmap back(4, 4);
    // Pixel x,y of the copy is x+9,y+4 of the window, so 3,2 is the blue 12,6 and 3,3 the
    // background at 12,7.
    back.Canvas()->CopyRect({0, 0, 4, 4}, *form.Canvas(), {9, 4, 13, 8});
    EXPECT_EQ(back.Canvas()->Pixel(0, 0), clAppWorkSpace);
    EXPECT_EQ(back.Canvas()->Pixel(1, 1), clRed);
    EXPECT_EQ(back.Canvas()->Pixel(3, 2), clBlue);
    EXPECT_EQ(back.Canvas()->Pixel(3, 3), clAppWorkSpace);
}

TEST(Canvas, ZeroSizedBitmapIgnoresDrawing)
{
    TBitmap b;
    EXPECT_EQ(b.Canvas()->Pixel(0, 0), clNone);
    b.Canvas()->FillRect({0, 0, 5, 5});
    b.Canvas()->MoveTo(0, 0);
    b.Canvas()->LineTo(5, 5);
    // One size alone gives no pixels but must be remembered: once the height is set too, the image
    // is 3 x 2 and white.
    b.SetWidth(3); // still zero high
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 0);
    b.SetHeight(2);
    EXPECT_EQ(b.Image().size(), QSize(3, 2));
    EXPECT_EQ(b.Canvas()->Pixel(2, 1), clWhite);
}

TEST(Bitmap, LoadsFromTheProgramResources)
{
    TBitmap b;
    b.LoadFromResource(QStringLiteral(":/cards/VERSO.png"));
    EXPECT_GT(b.Width(), 0);
    EXPECT_GT(b.Height(), 0);
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    // The middle pixel must be readable, since clNone is what a read outside the image gives.
    EXPECT_NE(b.Canvas()->Pixel(b.Width() / 2, b.Height() / 2), clNone);
    TBitmap missing;
    EXPECT_THROW(missing.LoadFromResource(QStringLiteral(":/cards/NAO_EXISTE.png")), Exception);
    // A failed load throws and leaves the bitmap empty.
    EXPECT_EQ(missing.Width(), 0);
}

} // namespace
