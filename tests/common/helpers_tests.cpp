/*
 * Table-driven checks of the shared numeric helpers: integer and float formatting into fixed
 * buffers, truncation and saturation to int, guarded division, the NaN and signed-zero rules of
 * min, max and abs, the unit-value choices, the random unit value, the vector angle and the two
 * point limiters. The formatting wrappers first flood a 64-byte buffer with 'x', so bytes past the
 * documented size show whether anything was written there. Each failing case names its input
 * through the streamed message.
 */
#include "Helpers.h"
#include "MathConstants.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// Returns the text as a string so cases compare with ==; the length check needs the terminator,
// which the 'x' fill does not provide.
std::string IntText(int inValue)
{
    char text[64];
    std::memset(text, 'x', sizeof(text));
    IntToText(inValue, text);
    // The longest case, "-2147483648", is 11 characters and, with its terminator, must fit within
    // kIntTextSize.
    EXPECT_LE(std::strlen(text) + 1, static_cast<size_t>(kIntTextSize));
    return text;
}

std::string FloatText(float inValue)
{
    char text[64];
    std::memset(text, 'x', sizeof(text));
    FloatToText(inValue, text);
    // Nothing may be written past the documented size.
    for (size_t i = kFloatTextSize; i < sizeof(text); ++i)
        EXPECT_EQ(text[i], 'x') << "overrun for " << inValue;
    EXPECT_LE(std::strlen(text) + 1, static_cast<size_t>(kFloatTextSize));
    return text;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(IntToText, WritesDecimalDigitsWithoutLeadingZeros)
{
    // The cases either side of w make sure the digit count is right exactly where that wrap would
    // occur.
    const int w = 1410065406; // 10^10 - 2^33: where a 32-bit digit count would wrap.
    const struct
    {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {10, "10"},
        {909, "909"},
        {1000000000, "1000000000"},
        {w - 1, "1410065405"},
        {w, "1410065406"},
        {INT_MAX, "2147483647"},
        {-INT_MAX, "-2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntText(c.value), c.text) << c.value;
}

// Digits past the third decimal are cut off, not rounded: 2.9996 gives "2.999" and 0.0005 gives
// "0". A negative value that truncates to zero keeps its sign ("-0"), while -0.0 itself prints
// "0". Values beyond int range saturate to ±2147483647, and non-finite values print as words.
TEST(FloatToText, TruncatesToThreeDecimalsAndTrimsZeros)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {12.5f, "12.5"},
        {3.0f, "3"},
        {100.0f, "100"},
        {10.0f, "10"},
        {-2.75f, "-2.75"},
        {0.1234f, "0.123"},
        {65.406395f, "65.406"},
        {0.0005f, "0"},
        {0.7f, "0.7"},
        {2.9996f, "2.999"},
        {2.1f, "2.1"},
        {-0.0004f, "-0"},
        {-0.0f, "0"},
        {0.0f, "0"},
        {1.05f, "1.05"},
        {120.0f, "120"},
        {-1.0f, "-1"},
        {20.0f, "20"},
        {0.001f, "0.001"},
        {359.999f, "359.999"},
        // Just below a whole number: the integer part is truncated, so the
        // decimals must not fall back to zeros.
        {std::nextafter(3.0f, 0.0f), "2.999"},
        // Below 2^31 / 1000 the decimals are those of the product rounded to
        // single precision, even where it no longer holds every whole number.
        {2147483.0f, "2147483.008"},
        {-2147483.5f, "-2147483.52"},
        // Beyond, whole numbers stay whole.
        {9999999.0f, "9999999"},
        {-1.0e9f, "-1000000000"},
        {3.0e9f, "2147483647"},
        {-1.0e30f, "-2147483647"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {kNaN, "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

// Fractions are cut toward zero, so -0.5 gives 0. Values beyond int range, including infinities,
// saturate to INT_MAX or INT_MIN, and NaN gives 0.
TEST(TruncateToInt, TruncatesTowardZeroAndSaturates)
{
    const struct
    {
        float mValue;
        int mExpected;
    } cases[] = {{2.9f, 2},
                 {-2.9f, -2},
                 {-0.5f, 0},
                 {3.0e9f, INT_MAX},
                 {-3.0e9f, INT_MIN},
                 {std::numeric_limits<float>::infinity(), INT_MAX},
                 {-std::numeric_limits<float>::infinity(), INT_MIN},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TruncateToInt(c.mValue), c.mExpected) << c.mValue;
}

TEST(SafeDivide, YieldsZeroForDivisorsNearZero)
{
    const struct
    {
        float a, b, quotient;
    } cases[] = {
        {5.0f, 0.00009f, 0.0f}, {5.0f, -0.00009f, 0.0f},     {5.0f, 0.0f, 0.0f},
        {5.0f, -0.0f, 0.0f},    {5.0f, -0.0001f, -50000.0f}, {5.0f, 0.0001f, 50000.0f},
        {6.0f, 3.0f, 2.0f},     {-1.0f, 4.0f, -0.25f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SafeDivide(c.a, c.b), c.quotient) << c.a << " / " << c.b;
    EXPECT_TRUE(std::isnan(SafeDivide(1.0f, kNaN)));
}

TEST(MinMaxAbs, FollowTheirComparisonRules)
{
    EXPECT_EQ(IntMin(-3, 2), -3);
    EXPECT_EQ(IntMax(-3, 2), 2);
    EXPECT_EQ(IntAbs(-5), 5);
    EXPECT_EQ(IntAbs(5), 5);
    // The magnitude of INT_MIN cannot be represented, so it comes back unchanged.
    EXPECT_EQ(IntAbs(INT_MIN), INT_MIN);

    EXPECT_EQ(FloatMin(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(FloatMax(1.0f, 2.0f), 2.0f);
    // The second argument wins whenever the comparison fails.
    EXPECT_TRUE(std::isnan(FloatMin(1.0f, kNaN)));
    EXPECT_TRUE(std::isnan(FloatMax(1.0f, kNaN)));
    EXPECT_EQ(FloatMin(kNaN, 1.0f), 1.0f);
    EXPECT_EQ(FloatMax(kNaN, 1.0f), 1.0f);
    // 0 < -0 is false, so the second argument, -0, is returned.
    EXPECT_TRUE(std::signbit(FloatMin(0.0f, -0.0f)));

    EXPECT_EQ(FloatAbs(-2.5f), 2.5f);
    // The sign bit is cleared even where no ordinary comparison could tell, as with -0 and a
    // negative NaN.
    EXPECT_FALSE(std::signbit(FloatAbs(-0.0f)));
    EXPECT_FALSE(std::signbit(FloatAbs(-kNaN)));
}

// Values below 0.33 pick 512 and 2, values below 0.67 pick 1024 and 4, and the rest pick 2048 and
// 8. NaN fails both comparisons and lands on the largest choice.
TEST(UnitValueChoices, ThresholdsBelongToTheUpperChoice)
{
    const struct
    {
        float value;
        int size, factor;
    } cases[] = {
        {0.0f, 512, 2},    {0.329f, 512, 2}, {0.33f, 1024, 4}, {0.5f, 1024, 4},
        {0.669f, 1024, 4}, {0.67f, 2048, 8}, {1.0f, 2048, 8},  {kNaN, 2048, 8},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(UnitVal2Size(c.value), c.size) << c.value;
        EXPECT_EQ(UnitVal2Factor(c.value), c.factor) << c.value;
    }
}

TEST(RandomUnit, StaysInTheHalfOpenUnitInterval)
{
    // 100000 draws are enough to catch a value that reaches 1 or falls off the 1/65535 grid.
    for (int i = 0; i < 100000; ++i)
    {
        const float value = RandomUnit();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        // Steps of 1/65535: the remainder of rand by 65535, divided by 65535.
        const float steps = value * 65535.0f;
        ASSERT_NEAR(steps, std::round(steps), 0.01f) << value;
    }
}

// The angle is atan2(x, y), which matches the (2, 1) case. It grows clockwise from +y toward +x,
// is negative on the left half and is 0 at the origin.
TEST(VectorAngle, MeasuresFromThePositiveYAxis)
{
    const struct
    {
        float x, y, angle;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, kPi / 2},
        {0.0f, -1.0f, kPi},
        {-1.0f, 0.0f, -kPi / 2},
        {1.0f, 1.0f, kPi / 4},
        {1.0f, -1.0f, 3 * kPi / 4},
        {-1.0f, -1.0f, -3 * kPi / 4},
        {2.0f, 1.0f, std::atan2(2.0f, 1.0f)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(VectorAngle(c.x, c.y), c.angle, 1e-5f) << c.x << ", " << c.y;
}

TEST(LimitPoint, PullsPointsIntoTheDisc)
{
    // Worked through by hand: inside the square both coordinates shrink by
    // 25/29; beyond an edge the other coordinate follows the circle of
    // radius sqrt(13600) scaled by 25/29; what still lies outside the disc
    // is scaled back onto it.
    const struct
    {
        float x, y;
        float limitedX, limitedY;
        float scaledX, scaledY;
    } cases[] = {
        {10.0f, -20.0f, 8.620689f, -17.241379f, 12.189654f, -17.305803f},
        {90.0f, 90.0f, 70.710678f, 70.710678f, 99.984901f, 100.0f},
        {150.0f, 0.0f, 100.0f, 0.0f, 100.0f, 0.0f},
        {150.0f, 40.0f, 93.933647f, 34.299721f, 100.000008f, 48.499805f},
        {-120.0f, 10.0f, -99.630478f, 8.588834f, -100.0f, 12.144611f},
        {50.0f, 120.0f, 41.897015f, 90.799995f, 59.242378f, 99.999992f},
        {-30.0f, -150.0f, -25.508919f, -96.691750f, -36.069611f, -100.0f},
        {20.0f, 30.0f, 17.241379f, 25.862068f, 24.379309f, 26.255251f},
    };
    for (const auto& c : cases)
    {
        float x = c.x, y = c.y;
        LimitPoint(x, y);
        EXPECT_NEAR(x, c.limitedX, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(y, c.limitedY, 1e-3f) << c.x << ", " << c.y;
        // The scaled form stretches the limited point by 1.414 along one
        // axis and rescales the other onto the circle of radius 100.
        x = c.x;
        y = c.y;
        LimitPointScaled(x, y);
        EXPECT_NEAR(x, c.scaledX, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(y, c.scaledY, 1e-3f) << c.x << ", " << c.y;
    }

    // Far outside, also where the circle's root has no real value.
    const float far[][2] = {
        {500.0f, 500.0f}, {-300.0f, 40.0f}, {20.0f, -900.0f}, {120.0f, -200.0f}};
    // The limited point only needs to land on or inside the radius-100 disc; the scaled form is
    // only required to stay finite.
    for (const auto& p : far)
    {
        float x = p[0];
        float y = p[1];
        LimitPoint(x, y);
        EXPECT_LE(std::sqrt(x * x + y * y), 100.001f) << p[0] << ", " << p[1];
        x = p[0];
        y = p[1];
        LimitPointScaled(x, y);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << p[0] << ", " << p[1];
    }
}
