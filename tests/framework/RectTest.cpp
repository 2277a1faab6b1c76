// The union of two rectangles, which the canvas, the slide, the piles and the keyboard's
// area all build on: corner by corner, in either order.

#include "Types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Texto(const TRect& r)
{
    return "{" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + "}";
}

TEST(TRectTest, UnitedHoldsBothCornerByCorner)
{
    struct Caso {
        TRect A, B, Esperado;
    };
    const std::vector<Caso> casos = {
        {{0, 0, 10, 10}, {5, 5, 20, 8}, {0, 0, 20, 10}},        // overlapping
        {{0, 0, 50, 50}, {10, 10, 20, 20}, {0, 0, 50, 50}},     // one inside the other
        {{10, 10, 20, 20}, {-5, 30, 0, 40}, {-5, 10, 20, 40}},  // apart, left of the origin
        {{3, 4, 5, 6}, {3, 4, 5, 6}, {3, 4, 5, 6}},             // the same
        // Empty and inverted rectangles count with their corners: the empty rectangle at the
        // origin is no neutral start.
        {{50, 50, 50, 50}, {0, 0, 10, 10}, {0, 0, 50, 50}},
        {{}, {5, 5, 10, 10}, {0, 0, 10, 10}},
        {{10, 10, 5, 5}, {0, 0, 1, 1}, {0, 0, 5, 5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Texto(c.A) + " with " + Texto(c.B) + ", expecting " + Texto(c.Esperado));
        EXPECT_EQ(c.A.United(c.B), c.Esperado);
        EXPECT_EQ(c.B.United(c.A), c.Esperado);
    }
}

} // namespace
