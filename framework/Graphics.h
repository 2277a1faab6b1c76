/*
 * Each setter compares the new value with the stored one and, when they differ, stores it and
 * calls Changed(), which runs OnChange if a handler is set. The handler therefore reads the new
 * value and gets the object itself as its argument, while setting the current value again causes
 * no notification. Assign compares all the settings together, so copying several at once notifies
 * a single time.
 */
#pragma once
// Pen, brush and font: small settings objects that tell their owner when they change,
// so a control can repaint itself when its pen is edited from outside.

#include "Types.h"

#include <QString>

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

class TGraphicsObject : public TObject {
public:
    TNotifyEvent OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    int Width() const { return FWidth; }
    TPenStyle Style() const { return FStyle; }
    void SetColor(TColor v) { if (v != FColor) { FColor = v; Changed(); } }
    // Widths below 1 are stored as 1, so SetWidth(-3) leaves Width() at 1.
    void SetWidth(int v) { if (v != FWidth) { FWidth = v < 1 ? 1 : v; Changed(); } }
    void SetStyle(TPenStyle v) { if (v != FStyle) { FStyle = v; Changed(); } }
    void Assign(const TPen& o)
    {
        if (FColor == o.FColor && FWidth == o.FWidth && FStyle == o.FStyle)
            return;
        // All three fields are in place before the one notification; calling the setters instead
        // would let a handler see a half-copied pen. OnChange stays the target's own.
        FColor = o.FColor;
        FWidth = o.FWidth;
        FStyle = o.FStyle;
        Changed();
    }

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
};

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    TBrushStyle Style() const { return FStyle; }
    void SetColor(TColor v) { if (v != FColor) { FColor = v; Changed(); } }
    void SetStyle(TBrushStyle v) { if (v != FStyle) { FStyle = v; Changed(); } }
    void Assign(const TBrush& o)
    {
        if (FColor == o.FColor && FStyle == o.FStyle)
            return;
        FColor = o.FColor;
        FStyle = o.FStyle;
        Changed();
    }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

class TFont : public TGraphicsObject {
public:
    const QString& Name() const { return FName; }
    int PixelHeight() const { return FPixelHeight; }
    TColor Color() const { return FColor; }
    void SetName(const QString& v) { if (v != FName) { FName = v; Changed(); } }
    void SetPixelHeight(int v) { if (v != FPixelHeight) { FPixelHeight = v; Changed(); } }
    void SetColor(TColor v) { if (v != FColor) { FColor = v; Changed(); } }

private:
    QString FName = QStringLiteral("Sans Serif");
    int FPixelHeight = 11;
    TColor FColor = clBlack;
};
