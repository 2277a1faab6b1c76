#pragma once
// Plain value types shared by every layer. Kept free of Qt widget headers so that
// game code and geometry compile fast and stay headless.

#include <cstdint>
#include <functional>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and Bottom lie outside the rectangle, as everywhere on the table.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    TPoint TopLeft() const { return { Left, Top }; }
    TRect Offset(int dx, int dy) const { return { Left + dx, Top + dy, Right + dx, Bottom + dy }; }
    TRect Intersected(const TRect& o) const;
    // The smallest rectangle that holds both, corner by corner: an empty or inverted
    // rectangle counts with its corners like any other. An area that grows from nothing
    // leaves out its empty parts itself.
    TRect United(const TRect& o) const;
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height)
{
    return { left, top, left + width, top + height };
}

inline TRect TRect::Intersected(const TRect& o) const
{
    TRect r { Left > o.Left ? Left : o.Left, Top > o.Top ? Top : o.Top, Right < o.Right ? Right : o.Right,
        Bottom < o.Bottom ? Bottom : o.Bottom };
    if (r.IsEmpty())
        return {};
    return r;
}

inline TRect TRect::United(const TRect& o) const
{
    return { Left < o.Left ? Left : o.Left, Top < o.Top ? Top : o.Top, Right > o.Right ? Right : o.Right,
        Bottom > o.Bottom ? Bottom : o.Bottom };
}

// 0x00RRGGBB.
using TColor = std::uint32_t;
// Pixel reads outside the surface answer this, like the platform's invalid colour.
constexpr TColor clNone = 0xFFFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0x0000FF;
// The table's grey: the workspace colour of the desktop the game was first made for.
constexpr TColor clAppWorkSpace = 0xABABAB;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// Screen cursor numbers; the game registers its own from 1 upwards.
using TCursor = int;
constexpr TCursor crDefault = 0;

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent
    = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// Keys as virtual-key codes, the low byte of a menu shortcut word (Menus.h).
using TKey = unsigned short;
constexpr TKey vkTab = 0x09;
constexpr TKey vkReturn = 0x0D;
constexpr TKey vkEscape = 0x1B;
constexpr TKey vkSpace = 0x20;
constexpr TKey vkLeft = 0x25;
constexpr TKey vkUp = 0x26;
constexpr TKey vkRight = 0x27;
constexpr TKey vkDown = 0x28;
// F1 to F24 run on from 0x70.
constexpr TKey vkF1 = 0x70;
constexpr TKey vkF2 = 0x71;
constexpr TKey vkF4 = 0x73;
constexpr TKey vkF5 = 0x74;
// A handler that uses the key sets it to 0; any other key goes on to the window system.
using TKeyEvent = std::function<void(TObject* sender, TKey& key, TShiftState shift)>;
