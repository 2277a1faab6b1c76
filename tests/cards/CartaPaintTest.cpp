// What a card leaves in the window's back buffer: the right picture, the border and the
// corner pixels in the table colour, and a custom draw handler taking over.

#include "Bitmap.h"
#include "CardsTestSupport.h"
#include "Form.h"
#include "Monte.h"

#include <gtest/gtest.h>

namespace {

// Written as 0xRRGGBB, the form a masked pixel has. Its three bytes all differ, so exchanged
// colour channels would not go unnoticed.
constexpr TColor kMesa = 0x2E7D32;
// The card lies off the origin at unequal distances, so mixing up card and window coordinates, or
// x and y, reads the wrong pixels.
constexpr int kX = 20;
constexpr int kY = 30;

// Draws one card on a coloured window and reads the result from the back buffer. The tests rely on
// how a new card starts: face down, with a border and rounded corners. The images are loaded once
// for the suite, before any test takes their addresses.
class CartaPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararRecursosDasCartas(); }
    void SetUp() override
    {
        Form.SetClientSize(300, 200);
        Form.SetColor(kMesa);
        Carta = new TCarta(nullptr);
        Carta->SetBounds(kX, kY, 86, 120);
        Carta->SetParent(&Form);
    }
    // Takes card coordinates and adds the card's place in the window. Update comes first so that
    // pending repaints reach the buffer; the mask drops the alpha byte, which a TColor here does
    // not carry.
    TColor Shown(int x, int y)
    {
        Form.Update();
        return Form.BackBuffer().pixel(kX + x, kY + y) & 0xFFFFFF;
    }
    // The card's inside, clear of the border and its cut corners, against the same area
    // of a source image.
    ::testing::AssertionResult InsideShows(const QImage& source, int sx, int sy)
    {
        Form.Update();
        // Leaving out two pixels on each side gives 86 - 4 = 82 by 120 - 4 = 116. The source is
        // shifted by the same two pixels, so a picture drawn one pixel off would still be noticed.
        return SameArea(Form.BackBuffer(), kX + 2, kY + 2, source, sx + 2, sy + 2, 82, 116);
    }
    ::testing::AssertionResult WholeCardShows(const QImage& source, int sx, int sy)
    {
        Form.Update();
        return SameArea(Form.BackBuffer(), kX, kY, source, sx, sy, 86, 120);
    }

    TForm Form{nullptr};
    TCarta* Carta = nullptr;
};

TEST_F(CartaPaint, TheThreeImagesDiffer)
{
    // Otherwise the picture tests below could not tell them apart.
    EXPECT_FALSE(SameArea(BmpVerso->Image(), 1, 1, BmpCuringa->Image(), 1, 1, 84, 118));
    // Only the first cell of the card sheet, the ace of clubs, is compared here.
    EXPECT_FALSE(SameArea(BmpVerso->Image(), 1, 1, BmpCartas->Image(), 1, 1, 84, 118));
    EXPECT_FALSE(SameArea(BmpCuringa->Image(), 1, 1, BmpCartas->Image(), 1, 1, 84, 118));
}

TEST_F(CartaPaint, PictureFollowsFaceRankAndSuit)
{
    struct Case {
        const char* Name;
        bool FaceUp;
        int Ordem;
        TNaipe Naipe;
        const QImage* Source;
        int SX, SY;
    };
    // The sheet has one column per rank and one row per suit in cells of 86 by 120, so a card's
    // cell starts at ((rank - 1) * 86, suit * 120). The seven of hearts is at (6 * 86, 2 * 120) =
    // (516, 240). Backs and jokers are single pictures, hence 0, 0 whatever the rank or suit.
    const Case cases[] = {
        {"face down ace", false, 1, npPaus, &BmpVerso->Image(), 0, 0},
        {"face down king of hearts", false, 13, npCopas, &BmpVerso->Image(), 0, 0},
        {"face down joker", false, 0, npPaus, &BmpVerso->Image(), 0, 0},
        {"joker, clubs", true, 0, npPaus, &BmpCuringa->Image(), 0, 0},
        {"joker, spades", true, 0, npEspadas, &BmpCuringa->Image(), 0, 0},
        {"ace of clubs", true, 1, npPaus, &BmpCartas->Image(), 0, 0},
        {"seven of hearts", true, 7, npCopas, &BmpCartas->Image(), 6 * 86, 2 * 120},
        {"ten of diamonds", true, 10, npOuro, &BmpCartas->Image(), 9 * 86, 120},
        {"king of spades", true, 13, npEspadas, &BmpCartas->Image(), 12 * 86, 3 * 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Carta->SetFaceParaCima(c.FaceUp);
        Carta->SetOrdem(c.Ordem);
        Carta->SetNaipe(c.Naipe);
        // The explicit repaint keeps this test independent of whether the setters ask for one.
        Carta->Invalidate();
        EXPECT_TRUE(InsideShows(*c.Source, c.SX, c.SY));
    }
}

TEST_F(CartaPaint, TurningTheFaceRepaints)
{
    Carta->SetOrdem(5);
    Carta->SetNaipe(npOuro);
    // This check also paints the back into the buffer. No Invalidate follows, so the front can
    // appear only if SetFaceParaCima itself asks for the repaint.
    ASSERT_TRUE(InsideShows(BmpVerso->Image(), 0, 0));
    Carta->SetFaceParaCima(true);
    EXPECT_TRUE(InsideShows(BmpCartas->Image(), 4 * 86, 120));
}

TEST_F(CartaPaint, SquareCornersCloseTheBorderInPenColour)
{
    Carta->SetCantosArredondatos(false);
    Carta->Invalidate();
    // The four corners and a point on each side; the last column and row are 85 and 119 because
    // the card is 86 by 120.
    for (TPoint p : {TPoint{0, 0}, TPoint{85, 0}, TPoint{85, 119}, TPoint{0, 119}, TPoint{43, 0}, TPoint{85, 60},
                     TPoint{43, 119}, TPoint{0, 60}}) {
        SCOPED_TRACE(::testing::Message() << "(" << p.X << ", " << p.Y << ")");
        EXPECT_EQ(Shown(p.X, p.Y), clBlack);
    }
}

TEST_F(CartaPaint, RoundedCornersLetTheTableShowThrough)
{
    // With rounded corners the top line starts at (2, 0), and (1, 1) joins it to the left side.
    // The other corners mirror this.
    for (TPoint p : {TPoint{1, 1}, TPoint{84, 1}, TPoint{84, 118}, TPoint{1, 118}, TPoint{2, 0}, TPoint{85, 2},
                     TPoint{83, 119}, TPoint{0, 117}, TPoint{43, 0}, TPoint{85, 60}}) {
        SCOPED_TRACE(::testing::Message() << "border (" << p.X << ", " << p.Y << ")");
        EXPECT_EQ(Shown(p.X, p.Y), clBlack);
    }
    // Each corner gives up three pixels, for example (0, 0), (0, 1) and (1, 0) at the top left.
    const TPoint outside[] = {{0, 0},    {0, 1},    {1, 0},   {85, 0},  {85, 1},   {84, 0},
                              {85, 119}, {85, 118}, {84, 119}, {0, 119}, {0, 118}, {1, 119}};
    for (TPoint p : outside) {
        SCOPED_TRACE(::testing::Message() << "corner (" << p.X << ", " << p.Y << ")");
        EXPECT_EQ(Shown(p.X, p.Y), kMesa);
    }
}

TEST_F(CartaPaint, CornersTakeTheTableColourOfTheMoment)
{
    // The card joined the window while its colour was kMesa, so the corners must read the colour
    // when they are painted and not keep an earlier one.
    Form.SetColor(clBlue);
    EXPECT_EQ(Shown(0, 0), clBlue);
    EXPECT_EQ(Shown(85, 119), clBlue);
}

TEST_F(CartaPaint, WithoutBorderTheWholeCardIsThePicture)
{
    Carta->SetFaceParaCima(true);
    Carta->SetOrdem(12);
    Carta->SetNaipe(npCopas);
    Carta->Invalidate();
    // Guards the loop below: if the bordered card already equalled the bare picture, the later
    // matches would prove nothing about SetDesenharBorda.
    ASSERT_FALSE(WholeCardShows(BmpCartas->Image(), 11 * 86, 2 * 120)); // the border is drawn
    // With the border off, the rounding setting must have no effect: the corner pixels belong to
    // the picture either way.
    for (bool rounded : {true, false}) {
        SCOPED_TRACE(rounded);
        Carta->SetCantosArredondatos(rounded);
        Carta->SetDesenharBorda(false);
        Carta->Invalidate();
        EXPECT_TRUE(WholeCardShows(BmpCartas->Image(), 11 * 86, 2 * 120));
    }
}

TEST_F(CartaPaint, CustomDrawClearingDefaultShowsOnlyWhatTheHandlerDrew)
{
    // The handler runs before the default drawing, works in the card's own coordinates and finds
    // defaultDraw already true. Clearing it drops picture, border and corners together, so the
    // points checked outside the handler's square show the table.
    Carta->SetOnCustomDraw([&](TObject* sender, TCanvas* canvas, TRect r, bool& defaultDraw) {
        EXPECT_EQ(sender, Carta);
        EXPECT_EQ(canvas, Carta->Canvas());
        EXPECT_EQ(r, (TRect{0, 0, 86, 120}));
        EXPECT_TRUE(defaultDraw);
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect({10, 10, 20, 20});
        defaultDraw = false;
    });
    Carta->Invalidate();
    EXPECT_EQ(Shown(15, 15), clRed);
    for (TPoint p : {TPoint{0, 0}, TPoint{1, 1}, TPoint{43, 0}, TPoint{43, 60}, TPoint{85, 119}}) {
        SCOPED_TRACE(::testing::Message() << "(" << p.X << ", " << p.Y << ")");
        EXPECT_EQ(Shown(p.X, p.Y), kMesa);
    }
}

TEST_F(CartaPaint, CustomDrawKeepingDefaultSetsThePenOfTheBorder)
{
    // Leaves defaultDraw true, so the default drawing follows with the pen the handler set. The
    // checks fix the order: the picture covers the blue fill, the border comes out red, and the
    // corner pixel the handler painted blue is back in the table colour.
    Carta->SetOnCustomDraw([](TObject*, TCanvas* canvas, TRect, bool&) {
        canvas->Pen()->SetColor(clRed);
        canvas->Brush()->SetColor(clBlue);
        canvas->FillRect({0, 0, 86, 120});
    });
    Carta->Invalidate();
    EXPECT_TRUE(InsideShows(BmpVerso->Image(), 0, 0)); // the picture covers the handler's fill
    EXPECT_EQ(Shown(1, 1), clRed);
    EXPECT_EQ(Shown(43, 119), clRed);
    EXPECT_EQ(Shown(0, 0), kMesa);
}

} // namespace
