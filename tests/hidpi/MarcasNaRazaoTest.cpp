// The keyboard's marks over the controls: the frame lies in whole device pixels at every
// ratio, in black, white and blue bands on every table colour, and the tint covers exactly its area.

#include "HidpiTestSupport.h"

#include <string>
#include <vector>

using namespace hidpi;

namespace {

constexpr TColor Azul = 0x3584E4;

TColor Em(const QImage& img, int x, int y)
{
    return img.pixel(x, y) & 0xFFFFFFu;
}

TEST(MarcasNaRazao, FrameIsWholeDevicePixelsBlackAndWhiteOnEveryColour)
{
    // The unit is the ratio rounded to whole device pixels, never less than one.
    const std::vector<std::pair<double, int>> razoes {{1.0, 1}, {1.25, 1}, {1.5, 2}, {2.0, 2}, {3.0, 3}};
    const std::vector<TColor> cores {clAppWorkSpace, clBlack, clWhite, kMesa, 0x000080, 0xFFFF00, 0x808080};
    const TRect area {50, 40, 136, 160};
    for (const auto& [razao, u] : razoes)
        for (TColor cor : cores) {
            SCOPED_TRACE("ratio " + std::to_string(razao) + " colour " + std::to_string(cor));
            TJanelaNaRazao j(razao);
            j.SetColor(cor);
            j.SetClientSize(200, 200);
            j.SetFocusFrame(area);
            j.Update();
            const QImage& img = j.BackBuffer();
            const TRect d = DeviceRect(area, razao);
            // Outward from each edge: gap, black, white, blue twice as wide, white, black, table.
            std::vector<TColor> esperado;
            for (TColor c : {cor, clBlack, clWhite, Azul, Azul, clWhite, clBlack})
                esperado.insert(esperado.end(), u, c);
            esperado.push_back(cor);
            const int meioY = (d.Top + d.Bottom) / 2, meioX = (d.Left + d.Right) / 2;
            for (int i = 0; i < static_cast<int>(esperado.size()); ++i) {
                ASSERT_EQ(Em(img, d.Left - 1 - i, meioY), esperado[i]) << "left, " << i;
                ASSERT_EQ(Em(img, d.Right + i, meioY), esperado[i]) << "right, " << i;
                ASSERT_EQ(Em(img, meioX, d.Top - 1 - i), esperado[i]) << "top, " << i;
                ASSERT_EQ(Em(img, meioX, d.Bottom + i), esperado[i]) << "bottom, " << i;
            }
            // The corners are closed, and the framed area itself is left alone.
            EXPECT_EQ(Em(img, d.Left - 3 * u - 1, d.Top - 3 * u - 1), Azul);
            EXPECT_EQ(Em(img, d.Right + 7 * u - 1, d.Bottom + 7 * u - 1), clBlack);
            EXPECT_EQ(Em(img, d.Left, d.Top), cor);
            // Taken away, the frame leaves the table as it was.
            j.SetFocusFrame({});
            j.Update();
            for (int i = 0; i < 7 * u + 1; ++i)
                ASSERT_EQ(Em(j.BackBuffer(), d.Left - 1 - i, meioY), cor) << i;
        }
}

TEST(MarcasNaRazao, TintCoversItsAreaOnly)
{
    TJanelaNaRazao j(2.0);
    j.SetColor(clWhite);
    j.SetClientSize(100, 100);
    j.SetHighlights({{10, 10, 30, 40}});
    j.Update();
    const QImage& img = j.BackBuffer();
    const TColor tinta = Em(img, 20, 20);
    EXPECT_NE(tinta, clWhite);
    // Blue shows through: the tint keeps white light and leans to blue.
    EXPECT_GT(tinta & 0xFF, (tinta >> 16) & 0xFF);
    EXPECT_EQ(Em(img, 59, 79), tinta);
    EXPECT_EQ(Em(img, 60, 40), clWhite);
    EXPECT_EQ(Em(img, 40, 80), clWhite);
    EXPECT_EQ(Em(img, 19, 40), clWhite);
    j.SetHighlights({});
    j.Update();
    EXPECT_EQ(Em(j.BackBuffer(), 20, 20), clWhite);
}

} // namespace
