#pragma once
// The mark of a hint (TWinControl::SetHintMarks): a band of black and yellow diagonal
// stripes along the inside of a rectangle. Black shows on light tables and on the cards'
// white, yellow on dark tables; stripes inside read as another thing than the keyboard's
// solid frame outside, which may surround the same cards.

#include "Types.h"

class QImage;

// Device pixels: `device` is the marked rectangle, `unit` one table pixel's worth of whole
// device pixels; only the pixels inside `clip` change.
void PaintHintMark(QImage& image, const TRect& device, int unit, const TRect& clip);
// The band's width in units.
constexpr int kHintMarkUnits = 3;
