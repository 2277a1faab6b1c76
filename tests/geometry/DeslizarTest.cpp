/*
 * Drives DeslizarImagem, which slides a rectangle of a canvas to another place, and checks the
 * pictures it draws on the way. A recording canvas holds a table of position-coded pixels and a
 * card with marked corners, and keeps a copy of the drawn area at each Drawn call. Building a
 * TSlide runs one complete slide; the tests then read the frames, the card's path and the union of
 * start and target rectangles. Expected frames are rebuilt from the picture saved before the
 * slide. Each recorded image begins at its own rectangle's corner, so positions must be shifted
 * between frame and window coordinates.
 */
#include "Deslizar.h"

#include "Form.h"
#include "Geometrics.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Every background pixel tells where it is, so a misplaced copy cannot pass for the right one.
constexpr int kLado = 360;
// None of these four colours can turn up in the background: with coordinates up to 359 (0x167),
// Fundo never exceeds 0x167167.
constexpr TColor kCarta = 0xF0F0F0;
constexpr TColor kMarcador = 0xFF0000; // the card's top-left pixel
constexpr TColor kCantoOposto = 0xFF0001;
constexpr TColor kApagado = 0xF00001;

// The shift keeps the coordinates apart as long as y stays below 4096; (31, 20) gives 0x01F014.
TColor Fundo(int x, int y) { return static_cast<TColor>((x << 12) | y); }

struct TQuadroGravado {
    // In window coordinates, while pixel (0, 0) of the image is this rectangle's top-left corner.
    TRect Rect;
    QImage Imagem; // the drawn rectangle as it looked right after the draw
};

// The window as the routine sees it: every finished draw is recorded as one frame.
class TTelaGravada final : public TCanvas {
public:
    TTelaGravada() : FImagem(kLado, kLado, QImage::Format_RGB32)
    {
        // QImage leaves the pixels of a new image uninitialised, so each one has to be written
        // here.
        for (int y = 0; y < kLado; ++y)
            for (int x = 0; x < kLado; ++x)
                FImagem.setPixel(x, y, 0xFF000000u | Fundo(x, y));
    }

    // Hands out a pointer to the member image, so what the slide draws lands directly in FImagem.
    TCanvasSurface Surface() override { return {&FImagem, {0, 0}, {0, 0, kLado, kLado}}; }

    void PintarCarta(const TRect& r)
    {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                FImagem.setPixel(x, y, 0xFF000000u | kCarta);
        // An empty rectangle has no corner pixels; without this return the marker would still be
        // painted at Left, Top, outside the card.
        if (r.IsEmpty())
            return;
        FImagem.setPixel(r.Left, r.Top, 0xFF000000u | kMarcador);
        // Right and Bottom lie one past the last pixel, hence the - 1.
        FImagem.setPixel(r.Right - 1, r.Bottom - 1, 0xFF000000u | kCantoOposto);
    }
    // Starts recording from here: what was painted before is the table the slide begins on.
    void Gravar()
    {
        // A deep copy, so later drawing into FImagem cannot change the reference picture.
        FOriginal = FImagem.copy();
        FGravando = true;
    }

    const QImage& Imagem() const { return FImagem; }
    const QImage& Original() const { return FOriginal; }
    const std::vector<TQuadroGravado>& Quadros() const { return FQuadros; }

protected:
    void Drawn(const TRect& rect) override
    {
        // The pixels are copied out at once because the next draw overwrites the same image.
        if (FGravando)
            FQuadros.push_back({rect, FImagem.copy(rect.Left, rect.Top, rect.Width(), rect.Height())});
    }

private:
    QImage FImagem;
    QImage FOriginal;
    bool FGravando = false;
    std::vector<TQuadroGravado> FQuadros;
};

// QImage::pixel returns the alpha byte too; the mask drops it so the result compares with a plain
// TColor.
TColor Cor(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

// Positions of the card's top-left marker inside a frame, in the frame's coordinates.
std::vector<TPoint> Marcadores(const QImage& quadro)
{
    std::vector<TPoint> achados;
    // Scans row by row from the top, so the highest marker comes first in the result. The test
    // without erase relies on that order.
    for (int y = 0; y < quadro.height(); ++y)
        for (int x = 0; x < quadro.width(); ++x)
            if (Cor(quadro, x, y) == kMarcador)
                achados.push_back({x, y});
    return achados;
}

// What a frame must show: the table around the path as it was (erased at the start when
// asked), with the whole card opaque at `pos` (union coordinates).
QImage QuadroEsperado(const QImage& original, const TRect& uniao, const TRect& rect, TPoint pos, bool apagar)
{
    QImage esperado = original.copy(uniao.Left, uniao.Top, uniao.Width(), uniao.Height());
    if (apagar) {
        const TRect inicio = rect.Offset(-uniao.Left, -uniao.Top);
        // Both comparisons with Bottom and Right are inclusive, so the erased area is one row and
        // one column larger than the card. The size checks cut that extra strip off where the
        // union ends, as when the card starts in the union's lower right corner.
        for (int y = inicio.Top; y <= inicio.Bottom && y < esperado.height(); ++y)
            for (int x = inicio.Left; x <= inicio.Right && x < esperado.width(); ++x)
                esperado.setPixel(x, y, 0xFF000000u | kApagado);
    }
    // Comes after the erase so the card covers the erased area where they overlap. Its pixels come
    // from the original, because the copy in `esperado` may just have been erased.
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            esperado.setPixel(pos.X + x, pos.Y + y, original.pixel(rect.Left + x, rect.Top + y));
    return esperado;
}

// One slide from start to finish: the constructor does all the work and the members keep the
// result for inspection.
struct TSlide {
    TTelaGravada Tela;
    TRect Rect;
    TPoint Destino;
    TRect Uniao;

    TSlide(const TRect& rect, TPoint destino, bool apagar) : Rect(rect), Destino(destino)
    {
        // The card is painted before Gravar so that it belongs to the original picture; the slide
        // must follow Gravar or its frames would not be recorded.
        Tela.PintarCarta(rect);
        Tela.Gravar();
        Uniao = UniaoRect(rect, rect.Offset(destino.X - rect.Left, destino.Y - rect.Top));
        DeslizarImagem(rect, destino, Tela, kApagado, 0, apagar);
    }
    // The card's top-left corner in every frame, in window coordinates.
    std::vector<TPoint> Caminho() const
    {
        std::vector<TPoint> caminho;
        for (const TQuadroGravado& q : Tela.Quadros()) {
            const std::vector<TPoint> m = Marcadores(q.Imagem);
            // Holds only for slides with erase on. Without it the starting copy can show a second
            // marker.
            EXPECT_EQ(m.size(), 1u) << "frame " << caminho.size() + 1;
            // The frame's own corner is added to get window coordinates. A frame without a marker
            // still adds an entry, so index i keeps meaning frame i + 1.
            caminho.push_back(m.empty() ? TPoint{-1, -1} : TPoint{m[0].X + q.Rect.Left, m[0].Y + q.Rect.Top});
        }
        return caminho;
    }
};

// 10 wide and 12 high, placed so that moves of up to 120 pixels either way stay inside the
// 360-pixel window.
const TRect kCarta10 = {150, 150, 160, 162};

TEST(DeslizarImagemTest, NoDistanceDrawsNothing)
{
    TSlide s(kCarta10, kCarta10.TopLeft(), true);
    EXPECT_TRUE(s.Tela.Quadros().empty());
    EXPECT_EQ(s.Tela.Imagem(), s.Tela.Original());
}

// Quadros is the straight distance rounded to a whole number, one frame per pixel of length: (100,
// 100) is 141.42 long and gives 141, (-120, 37) is 125.57 long and gives 126.
struct TMovimento {
    const char* Nome;
    TPoint Deslocamento;
    int Quadros;
};

const std::vector<TMovimento> kMovimentos = {
    {"one pixel down-right", {1, 1}, 1},
    {"one pixel up-left", {-1, -1}, 1},
    {"right", {100, 0}, 100},
    {"left", {-100, 0}, 100},
    {"down", {0, 100}, 100},
    {"up", {0, -100}, 100},
    {"down-right", {100, 100}, 141},
    {"up-left", {-100, -100}, 141},
    {"up-right", {100, -100}, 141},
    {"down-left", {-100, 100}, 141},
    {"shallow", {-120, 37}, 126},
    {"overlapping", {4, -3}, 5},
};

TEST(DeslizarImagemTest, EveryFrameIsTheTableWithTheCardOneStepFurther)
{
    for (const TMovimento& m : kMovimentos) {
        SCOPED_TRACE(m.Nome);
        const TPoint destino{kCarta10.Left + m.Deslocamento.X, kCarta10.Top + m.Deslocamento.Y};
        TSlide s(kCarta10, destino, true);
        // Has to stop the test on a mismatch, since back() below needs at least one frame.
        ASSERT_EQ(static_cast<int>(s.Tela.Quadros().size()), m.Quadros);
        const std::vector<TPoint> caminho = s.Caminho();
        ASSERT_EQ(caminho.back(), destino);

        TPoint anterior = kCarta10.TopLeft();
        for (std::size_t i = 0; i < caminho.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i + 1);
            const TQuadroGravado& q = s.Tela.Quadros()[i];
            // One draw per frame, always the whole union: no frame without the card.
            EXPECT_EQ(q.Rect, s.Uniao);
            const TPoint p = caminho[i];
            // The first frame must already show movement. For (4, -3) it has the card at (151,
            // 149), and the second at (152, 149), so an axis may pause but not jump.
            EXPECT_NE(p, kCarta10.TopLeft());
            EXPECT_LE(std::abs(p.X - anterior.X), 1);
            EXPECT_LE(std::abs(p.Y - anterior.Y), 1);
            // Frame i shows the card i pixels along the straight line, rounded to the grid.
            EXPECT_EQ(p, PontoPolar(kCarta10.TopLeft(), static_cast<int>(i) + 1, Angulo(kCarta10.TopLeft(), destino)));
            // The frame image starts at the union's corner, so the window position is shifted by
            // it.
            const TPoint local{p.X - s.Uniao.Left, p.Y - s.Uniao.Top};
            EXPECT_EQ(q.Imagem, QuadroEsperado(s.Tela.Original(), s.Uniao, kCarta10, local, true));
            anterior = p;
        }
    }
}

TEST(DeslizarImagemTest, StraightMovesAdvanceOnePixelOnOneAxis)
{
    for (const TMovimento& m : kMovimentos) {
        // Keeps only moves along one axis, where frame n must lie exactly n pixels from the start
        // with no sideways drift.
        if (m.Deslocamento.X != 0 && m.Deslocamento.Y != 0)
            continue;
        SCOPED_TRACE(m.Nome);
        const int sx = m.Deslocamento.X > 0 ? 1 : m.Deslocamento.X < 0 ? -1 : 0;
        const int sy = m.Deslocamento.Y > 0 ? 1 : m.Deslocamento.Y < 0 ? -1 : 0;
        TSlide s(kCarta10, {kCarta10.Left + m.Deslocamento.X, kCarta10.Top + m.Deslocamento.Y}, true);
        const std::vector<TPoint> caminho = s.Caminho();
        for (std::size_t i = 0; i < caminho.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            EXPECT_EQ(caminho[i], (TPoint{kCarta10.Left + sx * n, kCarta10.Top + sy * n})) << "frame " << n;
        }
    }
}

TEST(DeslizarImagemTest, OppositeMovesMirrorEachOther)
{
    const std::vector<std::pair<TPoint, TPoint>> pares = {
        {{100, 0}, {-100, 0}}, {{0, 100}, {0, -100}}, {{100, 100}, {-100, -100}},
        {{100, -100}, {-100, 100}}, {{37, 120}, {-37, -120}},
    };
    for (const auto& [ida, volta] : pares) {
        SCOPED_TRACE(testing::Message() << ida.X << "," << ida.Y);
        TSlide a(kCarta10, {kCarta10.Left + ida.X, kCarta10.Top + ida.Y}, true);
        TSlide b(kCarta10, {kCarta10.Left + volta.X, kCarta10.Top + volta.Y}, true);
        const std::vector<TPoint> ca = a.Caminho(), cb = b.Caminho();
        // Equal lengths are required before one index can be used on both paths.
        ASSERT_EQ(ca.size(), cb.size());
        for (std::size_t i = 0; i < ca.size(); ++i) {
            EXPECT_EQ(ca[i].X - kCarta10.Left, kCarta10.Left - cb[i].X) << "frame " << i + 1;
            EXPECT_EQ(ca[i].Y - kCarta10.Top, kCarta10.Top - cb[i].Y) << "frame " << i + 1;
        }
    }
}

TEST(DeslizarImagemTest, EraseCoversOneExtraColumnAndRow)
{
    const TRect r = {20, 20, 30, 30};
    TSlide s(r, {60, 60}, true);
    ASSERT_EQ(s.Tela.Quadros().size(), 57u);
    // By the last frame the card lies at (40, 40) in the union, clear of the start area, so the
    // full erased strip is visible.
    const QImage& ultimo = s.Tela.Quadros().back().Imagem; // union starts at (20,20)
    // Runs to 10 inclusive to take in the corner pixel where the extra column and row meet. Index
    // 10 is window coordinate 30, the card's Right and Bottom; index 11 must still be table.
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(Cor(ultimo, 10, k), kApagado) << "column beyond the card, row " << k;
        EXPECT_EQ(Cor(ultimo, k, 10), kApagado) << "row below the card, column " << k;
        EXPECT_EQ(Cor(ultimo, 11, k), Fundo(31, 20 + k)) << "second column beyond, row " << k;
        EXPECT_EQ(Cor(ultimo, k, 11), Fundo(20 + k, 31)) << "second row below, column " << k;
    }
    // Already from the first frame on: the card has moved one pixel, its old corner is gone.
    const QImage& primeiro = s.Tela.Quadros().front().Imagem;
    EXPECT_EQ(Cor(primeiro, 0, 0), kApagado);
    EXPECT_EQ(Cor(primeiro, 1, 1), kMarcador);
}

// The move is (-80, -50), 94.34 long, hence 94 frames. Caminho is not used because the marker
// count varies: the moving card first hides the copy's marker and later uncovers it.
TEST(DeslizarImagemTest, WithoutEraseTheStartingCopyStays)
{
    const TRect r = {200, 200, 230, 240};
    TSlide s(r, {120, 150}, false);
    ASSERT_EQ(s.Tela.Quadros().size(), 94u);
    for (std::size_t i = 0; i < s.Tela.Quadros().size(); ++i) {
        const TQuadroGravado& q = s.Tela.Quadros()[i];
        const std::vector<TPoint> m = Marcadores(q.Imagem);
        // The moving card lies up-left of the copy and never covers its far corner.
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(Cor(q.Imagem, r.Right - 1 - s.Uniao.Left, r.Bottom - 1 - s.Uniao.Top), kCantoOposto)
            << "frame " << i + 1;
        // The moving card is higher up than the copy in each frame, so the first marker found is
        // the moving one.
        const TPoint movel = m.front();
        EXPECT_EQ(q.Imagem, QuadroEsperado(s.Tela.Original(), s.Uniao, r, movel, false)) << "frame " << i + 1;
    }
    const QImage& ultimo = s.Tela.Quadros().back().Imagem;
    // At the end the card spans x 120 to 150 and the copy starts at 200, so both markers show.
    EXPECT_EQ(Marcadores(ultimo).size(), 2u);
    EXPECT_EQ(ultimo.copy(r.Left - s.Uniao.Left, r.Top - s.Uniao.Top, r.Width(), r.Height()),
              s.Tela.Original().copy(r.Left, r.Top, r.Width(), r.Height()));
}

TEST(DeslizarImagemTest, EmptyRectRedrawsTheUnionWithNothingMoving)
{
    // The unions still have an area because UniaoRect counts the corners of empty rectangles: the
    // first case spans x 50 to 80 and y 50 to 90.
    const std::vector<std::pair<TRect, TPoint>> casos = {
        {{50, 50, 50, 90}, {80, 50}},  // no width
        {{50, 50, 90, 50}, {50, 20}},  // no height
        {{70, 70, 70, 70}, {40, 100}}, // neither
    };
    for (const auto& [r, destino] : casos) {
        SCOPED_TRACE(testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
        TSlide s(r, destino, false);
        const TRect uniao = s.Uniao;
        const int n = Distancia(r.TopLeft(), destino);
        if (uniao.IsEmpty()) {
            EXPECT_TRUE(s.Tela.Quadros().empty());
        } else {
            ASSERT_EQ(static_cast<int>(s.Tela.Quadros().size()), n);
            for (const TQuadroGravado& q : s.Tela.Quadros()) {
                EXPECT_EQ(q.Rect, uniao);
                EXPECT_EQ(q.Imagem, s.Tela.Original().copy(uniao.Left, uniao.Top, uniao.Width(), uniao.Height()));
            }
        }
        EXPECT_EQ(s.Tela.Imagem(), s.Tela.Original());
    }
}

// An 86 by 120 card moved by (10, -5) needs only a 96 by 125 union. The distance is 11.18, which
// gives 11 frames.
TEST(DeslizarImagemTest, OverlappingPlacesShareOneSmallUnion)
{
    const TRect r = {100, 100, 186, 220};
    TSlide s(r, {110, 95}, true);
    EXPECT_EQ(s.Uniao, (TRect{100, 95, 196, 220}));
    ASSERT_EQ(s.Tela.Quadros().size(), 11u);
    for (const TQuadroGravado& q : s.Tela.Quadros())
        EXPECT_EQ(q.Rect, s.Uniao);
    EXPECT_EQ(s.Caminho().back(), (TPoint{110, 95}));
}

TEST(DeslizarImagemTest, WindowBackBufferEndsWithTheCardAtTheTarget)
{
    // A window that is not shown: the frames go into its back buffer all the same.
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    form.Update();
    TCanvas& canvas = *form.Canvas();
    canvas.Brush()->SetColor(0x123456);
    canvas.FillRect({10, 10, 96, 130});
    canvas.SetPixel(10, 10, kMarcador);
    // Must be a copy taken before the slide, as the back buffer itself changes.
    const QImage antes = form.BackBuffer().copy();

    DeslizarImagem({10, 10, 96, 130}, {200, 60}, canvas, clBlack, 0, true);

    const QImage& depois = form.BackBuffer();
    EXPECT_EQ(depois.copy(200, 60, 86, 120), antes.copy(10, 10, 86, 120));
    EXPECT_EQ(Cor(depois, 10, 10), clBlack);
    // Right and Bottom of the starting rectangle: the corner of the extra erased column and row.
    EXPECT_EQ(Cor(depois, 96, 130), clBlack);
    EXPECT_EQ(depois.copy(0, 0, 300, 10), antes.copy(0, 0, 300, 10));
}

} // namespace
