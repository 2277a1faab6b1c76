/*
 * Each setter and Assign stores its values first and then calls OnChange at once, on the caller's
 * stack, so a handler that reads the object back sees the new state. A call that alters nothing
 * fires nothing, which spares the owner needless repaints.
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
    // Stores a setting and tells the owner; the value it already has changes nothing.
    template <class T> void Set(T& field, const T& value)
    {
        if (value == field)
            return;
        field = value;
        Changed();
    }
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    int Width() const { return FWidth; }
    TPenStyle Style() const { return FStyle; }
    void SetColor(TColor v) { Set(FColor, v); }
    // A width below 1 is raised to 1 before the comparison: SetWidth(0) on a new pen, already 1
    // wide, changes nothing and fires nothing.
    void SetWidth(int v) { Set(FWidth, v < 1 ? 1 : v); }
    void SetStyle(TPenStyle v) { Set(FStyle, v); }
    // All fields are compared and copied together, so a pen that differs in colour, width and
    // style fires OnChange once; three setter calls would fire it three times. The handler itself
    // is not copied: each pen keeps its own.
    void Assign(const TPen& o)
    {
        if (FColor == o.FColor && FWidth == o.FWidth && FStyle == o.FStyle)
            return;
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
    void SetColor(TColor v) { Set(FColor, v); }
    void SetStyle(TBrushStyle v) { Set(FStyle, v); }
    // Like TPen::Assign, one notification for both fields, sent to this brush's handler and not to
    // that of the source.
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
    void SetName(const QString& v) { Set(FName, v); }
    void SetPixelHeight(int v) { Set(FPixelHeight, v); }
    void SetColor(TColor v) { Set(FColor, v); }

private:
    QString FName = QStringLiteral("Sans Serif");
    int FPixelHeight = 11;
    TColor FColor = clBlack;
};
