// A card on a display at scale 2 and at fractional scales: drawn from the 2x art, one art
// pixel to one device pixel, with the border and the cut corners on whole table pixels.

#include "HidpiTestSupport.h"

#include "Bitmap.h"
#include "Form.h"
#include "PDFCursors.h"

#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace hidpi;

namespace {

constexpr int kX = 20;
constexpr int kY = 30;

class CartaNaRazaoDois : public ::testing::Test {
protected:
    static void SetUpTestSuite() { CarregarImagensCartas(); }
    void SetUp() override
    {
        Form.SetClientSize(300, 200);
        Form.SetColor(kMesa);
        Carta = new TCarta(nullptr);
        Carta->SetBounds(kX, kY, 86, 120);
        Carta->SetParent(&Form);
    }
    const QImage& Shown()
    {
        Form.Update();
        return Form.BackBuffer();
    }

    TForm Form{nullptr};
    TCarta* Carta = nullptr;
};

TEST_F(CartaNaRazaoDois, TheBufferHoldsTheDevicePixelsOfTheClientArea)
{
    EXPECT_EQ(Form.BufferRatio(), 2.0);
    EXPECT_EQ(Form.BackBuffer().width(), 600);
    EXPECT_EQ(Form.BackBuffer().height(), 400);
    EXPECT_EQ(Form.BackBuffer().devicePixelRatio(), 2.0);
    EXPECT_EQ(Form.ClientWidth(), 300);
    EXPECT_EQ(Form.ClientRect(), (TRect{0, 0, 300, 200}));
}

TEST_F(CartaNaRazaoDois, InsideTheBorderTheDevicePixelsAreThe2xArt)
{
    struct Case {
        const char* Name;
        bool FaceUp;
        int Ordem;
        TNaipe Naipe;
        const QImage& Source;
        int SX, SY;
    };
    const Case cases[] = {
        {"face down", false, 1, npPaus, Verso2x(), 0, 0},
        {"joker", true, 0, npPaus, Curinga2x(), 0, 0},
        {"ace of clubs", true, 1, npPaus, Folha2x(), 0, 0},
        {"seven of hearts", true, 7, npCopas, Folha2x(), 6 * 172, 2 * 240},
        {"king of spades", true, 13, npEspadas, Folha2x(), 12 * 172, 3 * 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Carta->SetFaceParaCima(c.FaceUp);
        Carta->SetOrdem(c.Ordem);
        Carta->SetNaipe(c.Naipe);
        Carta->Invalidate();
        // Table pixels 2 .. 83 and 2 .. 117 are clear of the border and the cut corners.
        EXPECT_TRUE(SameArea(Shown(), 2 * (kX + 2), 2 * (kY + 2), c.Source, c.SX + 4, c.SY + 4, 164, 232));
    }
}

TEST_F(CartaNaRazaoDois, WithoutBorderTheWholeBlockIsThe2xArt)
{
    Carta->SetFaceParaCima(true);
    Carta->SetOrdem(12);
    Carta->SetNaipe(npCopas);
    Carta->SetDesenharBorda(false);
    Carta->Invalidate();
    EXPECT_TRUE(SameArea(Shown(), 2 * kX, 2 * kY, Folha2x(), 11 * 172, 2 * 240, 172, 240));
}

TEST_F(CartaNaRazaoDois, BorderAndCutCornersCoverWholeTablePixels)
{
    for (TPoint p : {TPoint{1, 1}, TPoint{84, 1}, TPoint{84, 118}, TPoint{1, 118}, TPoint{2, 0}, TPoint{85, 2},
                     TPoint{83, 119}, TPoint{0, 117}, TPoint{43, 0}, TPoint{85, 60}, TPoint{43, 119}, TPoint{0, 60}}) {
        SCOPED_TRACE(::testing::Message() << "border (" << p.X << ", " << p.Y << ")");
        EXPECT_TRUE(BlocoTodo(Shown(), 2.0, {kX + p.X, kY + p.Y}, clBlack));
    }
    const TPoint outside[] = {{0, 0},    {0, 1},    {1, 0},   {85, 0},  {85, 1},   {84, 0},
                              {85, 119}, {85, 118}, {84, 119}, {0, 119}, {0, 118}, {1, 119}};
    for (TPoint p : outside) {
        SCOPED_TRACE(::testing::Message() << "corner (" << p.X << ", " << p.Y << ")");
        EXPECT_TRUE(BlocoTodo(Shown(), 2.0, {kX + p.X, kY + p.Y}, kMesa));
    }
    // The table around the card is untouched.
    EXPECT_TRUE(BlocoTodo(Shown(), 2.0, {kX - 1, kY + 60}, kMesa));
    EXPECT_TRUE(BlocoTodo(Shown(), 2.0, {kX + 86, kY + 60}, kMesa));
}

TEST(CursoresNaRazaoDois, TheHandsAreTwiceTheSizeWithTheirHotSpotsDoubled)
{
    RegistrarCursores();
    struct Case {
        TCursor Cursor;
        QPoint Hot;
    };
    for (const Case& c : {Case{crHandOver, {30, 30}}, Case{crHandDrag, {24, 32}}, Case{crHandFinger, {12, 0}},
                          Case{crFingerClick, {28, 16}}}) {
        SCOPED_TRACE(c.Cursor);
        TForm form(nullptr);
        form.SetClientSize(200, 200);
        auto* controle = new TGraphicControl(nullptr);
        controle->SetBounds(0, 0, 86, 120);
        controle->SetCursor(c.Cursor);
        controle->SetParent(&form);
        form.DispatchMove(0, {10, 10});
        ASSERT_EQ(form.ShownCursor(), c.Cursor);
        const QCursor shown = form.Widget()->cursor();
        EXPECT_EQ(shown.pixmap().size(), QSize(64, 64));
        EXPECT_EQ(shown.pixmap().devicePixelRatio(), 2.0);
        EXPECT_EQ(shown.hotSpot(), c.Hot);
    }
}

class CartaEmRazaoFracionaria : public ::testing::TestWithParam<double> {
protected:
    static void SetUpTestSuite() { CarregarImagensCartas(); }
};

TEST_P(CartaEmRazaoFracionaria, DrawsFromThe2xArtScaledOnceAndTilesWithoutGaps)
{
    const double r = GetParam();
    TJanelaNaRazao janela(r);
    janela.SetClientSize(300, 200);
    janela.SetColor(kMesa);
    auto* carta = new TCarta(nullptr);
    // An odd place: its blocks start between the device pixels of whole ones.
    carta->SetBounds(21, 31, 86, 120);
    carta->SetFaceParaCima(true);
    carta->SetOrdem(4);
    carta->SetNaipe(npOuro);
    carta->SetParent(&janela);
    janela.Update();
    const QImage& shown = janela.BackBuffer();
    // The four of diamonds alone, scaled from its 2x picture once and then kept.
    const TRect celula{3 * 86, 120, 4 * 86, 240};
    const TCanvasSurface arte = BmpCartas->Canvas()->SourceSurface(r, celula);
    ASSERT_NE(arte.Image, nullptr);
    EXPECT_EQ(arte.Ratio, r);
    EXPECT_EQ(arte.Image->size(), QSize(static_cast<int>(std::ceil(86 * r)), static_cast<int>(std::ceil(120 * r))));
    EXPECT_EQ(BmpCartas->Canvas()->SourceSurface(r, celula).Image, arte.Image);

    // Inside the border, the card's 2x art at the ratio, counted from the card's first device
    // pixel on both sides: near what a scaler of the test's own makes of that card's 2x cell.
    const TRect card = DeviceRect(carta->BoundsRect(), r);
    const TRect inside = DeviceRect({21 + 2, 31 + 2, 21 + 84, 31 + 118}, r);
    const int artLeft = inside.Left - card.Left;
    const int artTop = inside.Top - card.Top;
    const int w = inside.Width() - 1;
    const int h = inside.Height() - 1;
    const QImage reference = CelulaNaRazao(r, QRect(3 * 172, 240, 172, 240), QRect(artLeft, artTop, w, h));
    EXPECT_TRUE(PertoDaReferencia(shown, inside.Left, inside.Top, reference, artLeft, artTop, w, h));

    // The border and the cut corners: whole blocks of device pixels, at every table pixel.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 86; ++x) {
            const bool anel = x == 0 || x == 85 || y == 0 || y == 119;
            const int cx = std::min(x, 85 - x), cy = std::min(y, 119 - y);
            if (anel && cx + cy <= 1) {
                ASSERT_TRUE(BlocoTodo(shown, r, {21 + x, 31 + y}, kMesa))
                    << "corner (" << x << ", " << y << ")";
            } else if (anel || (cx == 1 && cy == 1)) {
                ASSERT_TRUE(BlocoTodo(shown, r, {21 + x, 31 + y}, clBlack))
                    << "border (" << x << ", " << y << ")";
            }
        }
    // Every device pixel around the card was composed in the table colour: the buffer
    // started white, so a gap between neighbouring blocks would show.
    const TRect device = DeviceRect(janela.ClientRect(), r);
    for (int y = device.Top; y < device.Bottom; ++y)
        for (int x = device.Left; x < device.Right; ++x)
            if (!card.Contains({x, y})) {
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, kMesa) << x << ", " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Escalas, CartaEmRazaoFracionaria, ::testing::Values(1.25, 1.5, 1.75, 3.0));

} // namespace
