// Pen, brush and font tell their owner of a change, and of nothing else: a box repaints
// itself on each notification.

#include "Graphics.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

template <class T>
int Notifications(T& object, const std::function<void(T&)>& edit)
{
    int n = 0;
    object.OnChange = [&n](TObject*) { ++n; };
    edit(object);
    object.OnChange = nullptr;
    return n;
}

TEST(Graphics, EachSettingTellsItsOwnerOfAChangeOnly)
{
    TPen pen;
    EXPECT_EQ(Notifications<TPen>(pen, [](TPen& p) { p.SetColor(clBlack); }), 0);
    EXPECT_EQ(Notifications<TPen>(pen, [](TPen& p) { p.SetColor(clRed); }), 1);
    EXPECT_EQ(Notifications<TPen>(pen, [](TPen& p) { p.SetWidth(3); p.SetWidth(3); }), 1);
    EXPECT_EQ(Notifications<TPen>(pen, [](TPen& p) { p.SetStyle(TPenStyle::psClear); }), 1);
    EXPECT_EQ(Notifications<TPen>(pen, [](TPen& p) { p.SetWidth(0); }), 1);
    EXPECT_EQ(pen.Width(), 1); // a pen is at least one pixel wide
    EXPECT_EQ(pen.Color(), clRed);

    TBrush brush;
    EXPECT_EQ(Notifications<TBrush>(brush, [](TBrush& b) { b.SetColor(clWhite); }), 0);
    EXPECT_EQ(Notifications<TBrush>(brush, [](TBrush& b) { b.SetColor(clBlue); b.SetStyle(TBrushStyle::bsClear); }), 2);

    TFont font;
    EXPECT_EQ(Notifications<TFont>(font, [](TFont& f) { f.SetName(f.Name()); f.SetPixelHeight(f.PixelHeight()); }), 0);
    EXPECT_EQ(Notifications<TFont>(font, [](TFont& f) { f.SetName(QStringLiteral("Serif")); f.SetColor(clGreen); }), 2);
    EXPECT_EQ(font.Name(), QStringLiteral("Serif"));
}

} // namespace
