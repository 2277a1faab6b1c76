#pragma once
// Shared by the tests at scale 2 and other ratios: the card art as the program embeds it,
// an exact comparison of device pixels, and a scaler of the tests' own that the art the
// program scales to other ratios is judged against.

#include "Carta.h"
#include "WinControl.h"
#include "support/MesmaArea.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace hidpi {

constexpr TColor kMesa = 0x2E7D32;

inline const QImage& Folha2x()
{
    static const QImage img = QImage(QStringLiteral(":/cards/CARDS@2x.png")).convertToFormat(QImage::Format_RGB32);
    return img;
}
inline const QImage& Verso2x()
{
    static const QImage img = QImage(QStringLiteral(":/cards/VERSO@2x.png")).convertToFormat(QImage::Format_RGB32);
    return img;
}
inline const QImage& Curinga2x()
{
    static const QImage img = QImage(QStringLiteral(":/cards/JOKER@2x.png")).convertToFormat(QImage::Format_RGB32);
    return img;
}


// Every device pixel of table pixel p (a block of ratio x ratio at integer ratios).
inline ::testing::AssertionResult BlocoTodo(const QImage& shown, double ratio, TPoint p, TColor color)
{
    const TRect d = DeviceRect({p.X, p.Y, p.X + 1, p.Y + 1}, ratio);
    for (int y = d.Top; y < d.Bottom; ++y)
        for (int x = d.Left; x < d.Right; ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != color)
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ") is " << std::hex
                                                     << (shown.pixel(x, y) & 0xFFFFFF) << ", expected " << color;
    return ::testing::AssertionSuccess();
}

// One colour channel of a pixel, 0 red, 1 green, 2 blue.
inline int Canal(QRgb p, int k)
{
    return k == 0 ? qRed(p) : k == 1 ? qGreen(p) : qBlue(p);
}

// Device pixel (x, y) of `sheet` made larger by sx = sy < 1 source pixels per device pixel:
// the linear blend of the four source pixels around its centre.
inline QRgb Linear(const QImage& sheet, double sx, double sy, int x, int y)
{
    auto at = [&](int u, int v) {
        return sheet.pixel(std::clamp(u, 0, sheet.width() - 1), std::clamp(v, 0, sheet.height() - 1));
    };
    const double u = (x + 0.5) * sx - 0.5, v = (y + 0.5) * sy - 0.5;
    const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
    const double fu = u - u0, fv = v - v0;
    int c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = static_cast<int>((1 - fv) * ((1 - fu) * Canal(at(u0, v0), k) + fu * Canal(at(u0 + 1, v0), k))
            + fv * ((1 - fu) * Canal(at(u0, v0 + 1), k) + fu * Canal(at(u0 + 1, v0 + 1), k)) + 0.5);
    return qRgb(c[0], c[1], c[2]);
}

// Device pixel (x, y) of `sheet` made smaller by sx, sy >= 1 source pixels per device
// pixel: the average of the source area it covers, partly covered pixels by their share.
inline QRgb PorArea(const QImage& sheet, double sx, double sy, int x, int y)
{
    double sum[3] = {0, 0, 0};
    double area = 0;
    for (int v = static_cast<int>(y * sy); v < (y + 1) * sy && v < sheet.height(); ++v) {
        const double h = std::min(v + 1.0, (y + 1) * sy) - std::max(double(v), y * sy);
        for (int u = static_cast<int>(x * sx); u < (x + 1) * sx && u < sheet.width(); ++u) {
            const double w = (std::min(u + 1.0, (x + 1) * sx) - std::max(double(u), x * sx)) * h;
            for (int k = 0; k < 3; ++k)
                sum[k] += w * Canal(sheet.pixel(u, v), k);
            area += w;
        }
    }
    return qRgb(static_cast<int>(sum[0] / area + 0.5), static_cast<int>(sum[1] / area + 0.5),
        static_cast<int>(sum[2] / area + 0.5));
}

// `sheet` brought to `size` by a scaler of the tests' own, to judge the program's against.
// Only `region` of the result is computed; the rest stays black.
inline QImage Referencia(const QImage& sheet, QSize size, const QRect& region)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(0xFF000000u);
    const double sx = double(sheet.width()) / size.width();
    const double sy = double(sheet.height()) / size.height();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            out.setPixel(x, y, sx < 1 && sy < 1 ? Linear(sheet, sx, sy, x, y) : PorArea(sheet, sx, sy, x, y));
    return out;
}

// Whether a w x h area of `shown` at (sx, sy) is what `reference` holds at (rx, ry), as
// near as two smooth scalers come: they part by a few levels at sharp edges, never by a
// shifted, blocky or blurred copy. Judged by the mean and the largest difference of a
// colour channel, and by the largest mean over one device row or column (where a seam or
// a shift shows).
inline ::testing::AssertionResult PertoDaReferencia(
    const QImage& shown, int sx, int sy, const QImage& reference, int rx, int ry, int w, int h)
{
    struct {
        double Media = 0;
        int Maior = 0;
        double PiorLinha = 0;
    } d;
    std::vector<double> linhas(static_cast<std::size_t>(h)), colunas(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb a = shown.pixel(sx + x, sy + y);
            const QRgb b = reference.pixel(rx + x, ry + y);
            const int canais[] = {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))};
            for (int c : canais) {
                d.Media += c;
                d.Maior = std::max(d.Maior, c);
                linhas[static_cast<std::size_t>(y)] += c / (3.0 * w);
                colunas[static_cast<std::size_t>(x)] += c / (3.0 * h);
            }
        }
    d.Media /= 3.0 * w * h;
    for (double m : linhas)
        d.PiorLinha = std::max(d.PiorLinha, m);
    for (double m : colunas)
        d.PiorLinha = std::max(d.PiorLinha, m);
    if (d.Media < 1.0 && d.PiorLinha < 2.0 && d.Maior <= 16)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "mean difference " << d.Media << " (below 1 expected), worst row or column " << d.PiorLinha
        << " (below 2), largest " << d.Maior << " (16 at most)";
}

// One card's 2x picture (`cell` of the 2x sheet) at `ratio`, at the size the program gives
// a card's picture, by the tests' own scaler: each card is brought to a ratio alone, so
// nothing of its neighbours in the sheet bleeds over its edges.
inline QImage CelulaNaRazao(double ratio, const QRect& cell, const QRect& region)
{
    const QSize size(static_cast<int>(std::ceil(86 * ratio - 1e-9)), static_cast<int>(std::ceil(120 * ratio - 1e-9)));
    return Referencia(Folha2x().copy(cell), size, region);
}

// A window with no window system behind it, at a ratio chosen by the test.
class TJanelaNaRazao : public TWinControl {
public:
    explicit TJanelaNaRazao(double ratio) : TWinControl(nullptr) { SetBufferRatio(ratio); }
    using TWinControl::SetBufferRatio;
};

} // namespace hidpi
