#include "Helpers.h"

#include "MathConstants.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int IntMin(int inA, int inB)
{
    return inA < inB ? inA : inB;
}

int IntMax(int inA, int inB)
{
    return inA > inB ? inA : inB;
}

int IntAbs(int inValue)
{
    // Negated in unsigned arithmetic: the most negative int wraps back onto
    // itself instead of overflowing.
    if (inValue >= 0)
        return inValue;
    return static_cast<int>(0u - static_cast<unsigned>(inValue));
}

float FloatMin(float inA, float inB)
{
    return inA < inB ? inA : inB;
}

float FloatMax(float inA, float inB)
{
    return inA > inB ? inA : inB;
}

float FloatAbs(float inValue)
{
    return std::fabs(inValue);
}

int TruncateToInt(float inValue)
{
    if (!(inValue == inValue))
        return 0;
    if (inValue >= 2147483648.0f)
        return 2147483647;
    if (inValue <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(inValue);
}

float SafeDivide(float inA, float inB)
{
    if (FloatAbs(inB) < 0.0001f)
        return 0.0f;
    return inA / inB;
}

namespace
{
// Writes the decimal digits of inMagnitude, without leading zeros, and
// returns the position after the last one (no terminator).
char* WriteDigits(uint64_t inMagnitude, char* outText)
{
    char reversed[20];
    int count = 0;
    do
    {
        reversed[count++] = static_cast<char>('0' + inMagnitude % 10);
        inMagnitude /= 10;
    } while (inMagnitude != 0);
    while (count > 0)
        *outText++ = reversed[--count];
    return outText;
}
} // namespace

void IntToText(int inValue, char* outText)
{
    // The magnitude is taken in unsigned arithmetic so that every int,
    // the most negative one included, is written digit for digit.
    uint64_t magnitude = static_cast<uint64_t>(inValue);
    if (inValue < 0)
    {
        *outText++ = '-';
        magnitude = static_cast<uint64_t>(-static_cast<int64_t>(inValue));
    }
    *WriteDigits(magnitude, outText) = '\0';
}

void FloatToText(float inValue, char* outText)
{
    if (std::isnan(inValue))
    {
        std::strcpy(outText, "nan");
        return;
    }
    char* write = outText;
    if (inValue < 0.0f)
    {
        *write++ = '-';
        inValue = -inValue;
    }
    if (std::isinf(inValue))
    {
        std::strcpy(write, "inf");
        return;
    }
    // Magnitudes beyond the int range show the largest int; such values have
    // no fractional part in single precision anyway.
    if (!(inValue < 2147483648.0f))
    {
        IntToText(2147483647, write);
        return;
    }

    const int64_t integerPart = static_cast<int64_t>(inValue);
    // The decimals come from one product rounded to single precision, so a
    // value stored just below a short decimal (0.7 as 0.69999998) reads as
    // that decimal, and the three digits never contradict each other. A
    // product that rounds up to the next whole number keeps the truncated
    // integer part and shows .999.
    // While the product fits an int (magnitudes below 2^31 / 1000) it is the
    // single-precision one, also above 2^24 where it no longer holds every
    // whole number: one law over the whole range, the one the log's numbers
    // follow too. Beyond, the exact product (double) keeps whole numbers whole.
    const float thousandths = inValue * 1000.0f;
    const int64_t product = thousandths < 2147483648.0f
                                ? static_cast<int64_t>(thousandths)
                                : static_cast<int64_t>(static_cast<double>(inValue) * 1000.0);
    int64_t decimals = product - integerPart * 1000;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 999)
        decimals = 999;

    write = WriteDigits(static_cast<uint64_t>(integerPart), write);
    if (decimals != 0)
    {
        *write++ = '.';
        *write++ = static_cast<char>('0' + decimals / 100);
        *write++ = static_cast<char>('0' + decimals / 10 % 10);
        *write++ = static_cast<char>('0' + decimals % 10);
        while (write[-1] == '0')
            --write;
    }
    *write = '\0';
}

float RandomUnit()
{
    return static_cast<float>(std::rand() % 65535) / 65535.0f;
}

namespace
{
constexpr float kLimitScale = 0.86206895f;

// The root of the limiting circle, with a negative argument taken as 0.
double LimitRoot(double inOther)
{
    const double argument = 13600.0 - inOther * inOther;
    return argument > 0.0 ? std::sqrt(argument) : 0.0;
}
} // namespace

void LimitPoint(float& ioX, float& ioY)
{
    if (ioX >= 100.0f)
    {
        ioX = FloatMin(static_cast<float>(LimitRoot(ioY) * kLimitScale), 100.0f);
        ioY = ioY * kLimitScale;
    }
    else if (ioX <= -100.0f)
    {
        ioX = FloatMax(static_cast<float>(-LimitRoot(ioY) * kLimitScale), -100.0f);
        ioY = ioY * kLimitScale;
    }
    else if (ioY >= 100.0f)
    {
        ioX = ioX * kLimitScale;
        ioY = FloatMin(static_cast<float>(LimitRoot(ioX) * kLimitScale), 100.0f);
    }
    else if (ioY <= -100.0f)
    {
        ioX = ioX * kLimitScale;
        ioY = FloatMax(static_cast<float>(-LimitRoot(ioX) * kLimitScale), -100.0f);
    }
    else
    {
        ioX = ioX * kLimitScale;
        ioY = ioY * kLimitScale;
    }

    const float radius = std::sqrt(ioX * ioX + ioY * ioY);
    if (radius > 100.0f)
    {
        ioX = ioX * 100.0f / radius;
        ioY = 100.0f * ioY / radius;
    }
}

void LimitPointScaled(float& ioX, float& ioY)
{
    LimitPoint(ioX, ioY);
    const float x1 = 1.414f * ioX;
    if (x1 > -100.0f && x1 < 100.0f)
    {
        ioY = 100.0f * ioY / std::sqrt(10000.0f - ioX * ioX);
        ioX = x1;
    }
    else
    {
        ioX = 100.0f * ioX / std::sqrt(10000.0f - ioY * ioY);
        ioY = 1.414f * ioY;
    }
}

float VectorAngle(float inX, float inY)
{
    if (inX * inX + inY * inY < 0.0001f)
        inY += 0.0001f;
    if (inX < 0.0f)
        return -VectorAngle(-inX, inY);
    if (inY < 0.0f)
        return kPi - VectorAngle(inX, -inY);
    if (inX > inY)
        return kHalfPi - VectorAngle(inY, inX);
    return std::atan(inX / inY);
}

int UnitVal2Size(float inValue)
{
    if (inValue < 0.33f)
        return 512;
    if (inValue < 0.67f)
        return 1024;
    return 2048;
}

int UnitVal2Factor(float inValue)
{
    if (inValue < 0.33f)
        return 2;
    if (inValue < 0.67f)
        return 4;
    return 8;
}
