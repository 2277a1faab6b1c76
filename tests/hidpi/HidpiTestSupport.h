#pragma once
// Shared by the tests at scale 2: the card art as the program embeds it, and an exact
// comparison of device pixels.

#include "Carta.h"
#include "WinControl.h"
#include "support/MesmaArea.h"

#include <QImage>
#include <gtest/gtest.h>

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

// A window with no window system behind it, at a ratio chosen by the test.
class TJanelaNaRazao : public TWinControl {
public:
    explicit TJanelaNaRazao(double ratio) : TWinControl(nullptr) { SetBufferRatio(ratio); }
    using TWinControl::SetBufferRatio;
};

} // namespace hidpi
