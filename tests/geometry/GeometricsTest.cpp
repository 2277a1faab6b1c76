/*
 * Checks the geometry helpers that a slide is built on, mostly with tables of inputs and expected
 * results. Angles are in degrees from 0 up to but not including 360, and since y grows downward on
 * the screen, 90 points to smaller y. Lengths and points are rounded to whole pixels. The TVetor
 * tests call its setters in sequence, because origin, end, angle and length are tied together:
 * setting the end derives length and angle, setting length or angle moves the end, and setting the
 * origin shifts the whole vector.
 */
#include "Geometrics.h"

#include "Bitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compared after conversion to double. Around 15, neighbouring doubles are already about 1.8e-15
// apart, so from there up this demands the very same double.
constexpr long double kTolerancia = 1e-15L;

// (0, -3) is straight up on the screen and gives 90, (0, 10) gives 270. Two equal points have no
// direction and count as 0.
TEST(AnguloTest, DirectionsFromOrigin)
{
    struct Caso {
        TPoint B;
        long double Graus;
    };
    const std::vector<Caso> casos = {
        {{10, 0}, 0},     {{0, -3}, 90},     {{-5, 0}, 180},   {{0, 10}, 270},
        {{10, -10}, 45},  {{-10, 10}, 225},  {{10, 10}, 315},  {{-10, -10}, 135},
        {{0, 0}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "to (" << c.B.X << "," << c.B.Y << ")");
        EXPECT_NEAR(static_cast<double>(Angulo({0, 0}, c.B)), static_cast<double>(c.Graus), 1e-12);
    }
}

TEST(AnguloTest, SamePointAnywhereIsZero)
{
    for (TPoint p : {TPoint{0, 0}, TPoint{7, -3}, TPoint{-400, 250}})
        EXPECT_EQ(Angulo(p, p), 0.0L);
}

TEST(AnguloTest, AnguloVetorStaysBelowFullTurn)
{
    // Just below the positive x axis the arc tangent is a tiny negative angle.
    const long double a = AnguloVetor(-1e-10L, 1);
    EXPECT_GE(a, 0.0L);
    EXPECT_LT(a, 360.0L);
    EXPECT_EQ(AnguloVetor(0, -1), 180.0L);
    // atan2 tells signed zeros apart and gives -pi for (-0.0, -1), yet the result must be 180, the
    // same as for plain zero.
    EXPECT_EQ(AnguloVetor(-0.0L, -1), 180.0L);
}

TEST(DistanciaTest, RoundedDistances)
{
    struct Caso {
        TPoint A, B;
        int Esperado;
    };
    // Rounds to the nearest whole number: (1, 1) is 1.41 and gives 1, (2, 3) is 3.61 and gives 4.
    // The largest result, 2121320344, still fits a 32-bit int.
    const std::vector<Caso> casos = {
        {{0, 0}, {3, 4}, 5},    {{0, 0}, {1, 1}, 1},     {{0, 0}, {2, 2}, 3},
        {{0, 0}, {1, 2}, 2},    {{0, 0}, {2, 3}, 4},     {{0, 0}, {0, 0}, 0},
        {{5, 5}, {5, 5}, 0},    {{0, 0}, {100, 100}, 141}, {{10, 20}, {7, 16}, 5},
        {{0, 0}, {-300, 0}, 300},
        // Squaring these in plain ints would overflow; the scaled form must not.
        {{-2000000000, 0}, {0, 0}, 2000000000},
        {{0, 0}, {1500000000, 1500000000}, 2121320344},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "(" << c.A.X << "," << c.A.Y << ")-(" << c.B.X << "," << c.B.Y << ")");
        EXPECT_EQ(Distancia(c.A, c.B), c.Esperado);
        EXPECT_EQ(Distancia(c.B, c.A), c.Esperado);
    }
}

// The vertical part is subtracted from the origin's y. Length 10 at 45 degrees has parts of 7.07,
// so (100, 100) leads to (107, 93).
TEST(PontoPolarTest, Points)
{
    struct Caso {
        TPoint Origem;
        int Tamanho;
        long double Graus;
        TPoint Esperado;
    };
    const std::vector<Caso> casos = {
        {{0, 0}, 10, 90, {0, -10}},
        {{0, 0}, 10, 270, {0, 10}},
        {{0, 0}, 10, 180, {-10, 0}},
        {{0, 0}, 10, 0, {10, 0}},
        {{100, 100}, 10, 45, {107, 93}},
        {{0, 0}, 12, 195, {-12, 3}},
        {{0, 0}, 0, 123, {0, 0}},
        {{0, 0}, 141, 315, {100, 100}},
        // sin 30 degrees times an odd length is an exact half in extended precision:
        // halves go to the even neighbour, not away from zero.
        {{0, 0}, 1, 30, {1, 0}},
        {{0, 0}, 3, 30, {3, -2}},
        {{0, 0}, 5, 30, {4, -2}},
        {{0, 0}, 9, 30, {8, -4}},
        {{0, 0}, 5, 210, {-4, 2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "length " << c.Tamanho << " at " << static_cast<double>(c.Graus));
        EXPECT_EQ(PontoPolar(c.Origem, c.Tamanho, c.Graus), c.Esperado);
    }
}

TEST(TVetorTest, NewVectorIsAllZero)
{
    const TVetor v;
    EXPECT_EQ(v.Origem(), (TPoint{0, 0}));
    EXPECT_EQ(v.Destino(), (TPoint{0, 0}));
    EXPECT_EQ(v.Angulo(), 0.0L);
    EXPECT_EQ(v.Tamanho(), 0);
}

// With no distance there is no direction to derive, so the angle is 0, but the end must still be
// the given point and not (0, 0).
TEST(TVetorTest, DestinoOnOriginGivesZeroLengthAndAngle)
{
    TVetor v;
    v.SetOrigem({12, 34});
    v.SetDestino({12, 34});
    EXPECT_EQ(v.Tamanho(), 0);
    EXPECT_EQ(v.Angulo(), 0.0L);
    EXPECT_EQ(v.Destino(), (TPoint{12, 34}));
}

TEST(TVetorTest, DiagonalSequence)
{
    TVetor v;
    v.SetOrigem({0, 0});
    v.SetDestino({100, 100});
    EXPECT_EQ(v.Tamanho(), 141);
    EXPECT_NEAR(static_cast<double>(v.Angulo()), 315.0, 1e-12);
    EXPECT_EQ(v.Destino(), (TPoint{100, 100}));

    // The angle has to survive a length of zero. Otherwise the next call, with length 1, could not
    // find the diagonal again and reach (1, 1).
    v.SetTamanho(0);
    EXPECT_EQ(v.Destino(), (TPoint{0, 0}));
    v.SetTamanho(1);
    EXPECT_EQ(v.Destino(), (TPoint{1, 1}));
    v.SetTamanho(141);
    EXPECT_EQ(v.Destino(), (TPoint{100, 100}));
}

TEST(TVetorTest, SetDestinoKeepsTheExactPoint)
{
    TVetor v;
    v.SetOrigem({10, 10});
    v.SetDestino({13, 11});
    EXPECT_EQ(v.Destino(), (TPoint{13, 11}));
    // The length 3.16 is rounded to 3, while the angle comes from the unrounded offset (3, 1).
    EXPECT_EQ(v.Tamanho(), 3);
    EXPECT_NEAR(static_cast<double>(v.Angulo()), 341.565051177078, 1e-9);
}

TEST(TVetorTest, RoundedLengthWalksBackOntoTheTarget)
{
    // The slide relies on this: the last step, at the rounded length, lands on the target.
    for (int x = -150; x <= 150; x += 3)
        for (int y = -150; y <= 150; y += 7) {
            TVetor v;
            v.SetOrigem({4, -9});
            v.SetDestino({4 + x, -9 + y});
            // Collapsing the vector first discards the end stored by SetDestino, so the next call
            // has to compute it from angle and length. Rounding the length is off by at most half
            // a pixel: for (100, 100), 141 steps give 99.70 on each axis, which rounds back to
            // 100.
            v.SetTamanho(0);
            v.SetTamanho(Distancia({0, 0}, {x, y}));
            ASSERT_EQ(v.Destino(), (TPoint{4 + x, -9 + y})) << x << "," << y;
        }
}

// Order matters when both ends are set: moving the origin afterwards drags the end along, so an
// end at (100, 100) becomes (105, 107) once the origin goes from (0, 0) to (5, 7).
TEST(TVetorTest, SetOrigemTranslates)
{
    struct Caso {
        TPoint Destino, NovaOrigem;
    };
    const std::vector<Caso> casos = {
        {{100, 100}, {5, 7}}, {{-30, 40}, {-8, 2}}, {{0, -90}, {300, 200}}, {{250, 0}, {-1, -1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "to (" << c.Destino.X << "," << c.Destino.Y << ")");
        TVetor v;
        v.SetOrigem({0, 0});
        v.SetDestino(c.Destino);
        const int tamanho = v.Tamanho();
        const long double angulo = v.Angulo();
        v.SetOrigem(c.NovaOrigem);
        EXPECT_EQ(v.Origem(), c.NovaOrigem);
        EXPECT_EQ(v.Tamanho(), tamanho);
        // Compared exactly, since a translation has no reason to alter the angle even in its last
        // digit.
        EXPECT_EQ(v.Angulo(), angulo);
        EXPECT_EQ(v.Destino(), (TPoint{c.Destino.X + c.NovaOrigem.X, c.Destino.Y + c.NovaOrigem.Y}));
    }
}

TEST(TVetorTest, SetAnguloNormalises)
{
    struct Caso {
        long double Dado, Guardado;
    };
    // Whole turns drop out in both directions: -370 becomes 350, and 360 becomes 0. Values such as
    // 3600045 and 1e12 show that adding or subtracting a single turn is not enough.
    const std::vector<Caso> casos = {
        {375, 15},   {-30, 330},   {359.5L, 359.5L}, {360, 0},      {-360, 0},     {370, 10},
        {720, 0},    {-370, 350},  {0, 0},           {90, 90},      {-0.5L, 359.5L}, {3600045, 45},
        {-719, 1},   {1e12L, 280},  {-1e12L + 1, 81},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "given " << static_cast<double>(c.Dado));
        TVetor v;
        v.SetAngulo(c.Dado);
        EXPECT_NEAR(static_cast<double>(v.Angulo()), static_cast<double>(c.Guardado), static_cast<double>(kTolerancia));
        EXPECT_GE(v.Angulo(), 0.0L);
        EXPECT_LT(v.Angulo(), 360.0L);
    }
}

TEST(TVetorTest, SetAnguloMovesTheEndWithTheSameLength)
{
    TVetor v;
    v.SetOrigem({50, 50});
    // A new vector has angle 0, so giving it a length extends it to the right.
    v.SetTamanho(10);
    EXPECT_EQ(v.Destino(), (TPoint{60, 50}));
    // 450 is one turn plus 90, so the end goes up to y 40; -90 below is 270 and takes it down to y
    // 60.
    v.SetAngulo(450);
    EXPECT_EQ(v.Destino(), (TPoint{50, 40}));
    EXPECT_EQ(v.Tamanho(), 10);
    v.SetAngulo(-90);
    EXPECT_EQ(v.Destino(), (TPoint{50, 60}));
}

TEST(MaiorMenorTest, Table)
{
    struct Caso {
        int A, B, Maior, Menor;
    };
    const std::vector<Caso> casos = {
        {3, 3, 3, 3}, {1, 2, 2, 1}, {2, 1, 2, 1}, {-5, 4, 4, -5}, {0, -1, 0, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.A << "," << c.B);
        EXPECT_EQ(Maior(c.A, c.B), c.Maior);
        EXPECT_EQ(Menor(c.A, c.B), c.Menor);
    }
}

// Takes the smaller Left and Top and the larger Right and Bottom, without putting reversed corners
// in order: {10, 10, 5, 5} with {0, 0, 1, 1} gives {0, 0, 5, 5}.
TEST(RectTest, UniaoRect)
{
    struct Caso {
        TRect A, B, Esperado;
    };
    const std::vector<Caso> casos = {
        {{0, 0, 10, 10}, {5, 5, 20, 8}, {0, 0, 20, 10}},
        {{5, 5, 20, 8}, {0, 0, 10, 10}, {0, 0, 20, 10}},
        {{10, 10, 20, 20}, {-5, 30, 0, 40}, {-5, 10, 20, 40}},
        // Empty rectangles still count with their corners.
        {{50, 50, 50, 50}, {0, 0, 10, 10}, {0, 0, 50, 50}},
        {{10, 10, 5, 5}, {0, 0, 1, 1}, {0, 0, 5, 5}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(UniaoRect(c.A, c.B), c.Esperado);
}

// Moves the rectangle to the origin and keeps its size, even a width of zero.
TEST(RectTest, RectZero)
{
    EXPECT_EQ(RectZero({5, 6, 15, 26}), (TRect{0, 0, 10, 20}));
    EXPECT_EQ(RectZero({-5, -6, 0, 0}), (TRect{0, 0, 5, 6}));
    EXPECT_EQ(RectZero({7, 7, 7, 9}), (TRect{0, 0, 0, 2}));
}

TEST(RectTest, AjustarBitmapTakesTheSize)
{
    TBitmap b;
    AjustarBitmap({5, 6, 91, 126}, b);
    EXPECT_EQ(b.Width(), 86);
    EXPECT_EQ(b.Height(), 120);
    // The same bitmap is shrunk again; a width of zero must not lose the height of 3.
    AjustarBitmap({0, 0, 0, 3}, b);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 3);
}

} // namespace
