/*
 * Sizes a ring of fixed-width line buffers once, from the rectangle, and the copy constructor and
 * destructor each own a full set of them. Append fills the current line from mColumn and calls
 * NewLine when the text overflows. NewLine advances the ring and clears the line it lands on. The
 * number writers format into static buffers and go through Append, and draw reads the ring from
 * the oldest line to the current one.
 */
#include "LiveLog.h"

#include "Helpers.h"

#include <cmath>
#include <cstring>

namespace
{
const CCoord kMargin = 12;
const CCoord kCharWidth = 6;
const CCoord kLineHeight = 14;
// A bound no window comes near; it keeps the conversions below defined for
// any rectangle.
const int32_t kMaxCount = 4096;

// (inExtent - 24) / inStep as a whole number, at least 1.
int32_t CountThatFits(CCoord inExtent, CCoord inStep)
{
    // Example: a width of 200 gives (200 - 24) / 6 = 29.3, so 29 characters; a height of 100 gives
    // (100 - 24) / 14 = 5.4, so 5 lines.
    const double count = (inExtent - 2 * kMargin) / inStep;
    // The negated test also catches NaN, so a zero, negative or NaN extent yields 1.
    if (!(count >= 1))
        return 1;
    if (count > kMaxCount)
        return kMaxCount;
    return static_cast<int32_t>(count);
}

// The longest text the number writers produce, terminator included.
constexpr int kNumberTextSize = 15;
} // namespace

LiveLog::LiveLog(const CRect& inSize, CControlListener* inListener, int32_t inTag)
    : CControl(inSize, inListener, inTag, nullptr),
      mMaxChars(CountThatFits(inSize.getWidth(), kCharWidth)),
      mNumLines(CountThatFits(inSize.getHeight(), kLineHeight)),
      mLines(new char*[static_cast<size_t>(mNumLines)]),
      mColumn(0),
      mCurrentLine(0)
{
    for (int32_t i = 0; i < mNumLines; ++i)
    {
        mLines[i] = new char[static_cast<size_t>(mMaxChars) + 1];
        mLines[i][0] = '\0';
    }
}

LiveLog::LiveLog(const LiveLog& inOther)
    : CControl(inOther),
      mMaxChars(inOther.mMaxChars),
      mNumLines(inOther.mNumLines),
      mLines(new char*[static_cast<size_t>(mNumLines)]),
      mColumn(inOther.mColumn),
      mCurrentLine(inOther.mCurrentLine)
{
    for (int32_t i = 0; i < mNumLines; ++i)
    {
        mLines[i] = new char[static_cast<size_t>(mMaxChars) + 1];
        std::memcpy(mLines[i], inOther.mLines[i], static_cast<size_t>(mMaxChars) + 1);
    }
}

LiveLog::~LiveLog()
{
    for (int32_t i = 0; i < mNumLines; ++i)
        delete[] mLines[i];
    delete[] mLines;
}

bool LiveLog::isTypeOf(const char* inName) const
{
    return (inName != nullptr && std::strcmp(inName, "LiveLog") == 0) || CControl::isTypeOf(inName);
}

CBaseObject* LiveLog::newCopy() const
{
    return new LiveLog(*this);
}

void LiveLog::draw(CDrawContext* inContext)
{
    if (inContext == nullptr)
        return;
    inContext->setFillColor(kGreyCColor);
    inContext->drawRect(size, kDrawFilled);
    inContext->setFont(kSystemFont);
    inContext->setFontColor(kBlackCColor);
    // Oldest line at the top, the current one at the bottom.
    for (int32_t row = 0; row < mNumLines; ++row)
    {
        const int32_t line = (mCurrentLine + 1 + row) % mNumLines;
        const CRect where(size.left + kMargin, size.top + kMargin + kLineHeight * row,
                          size.right - kMargin, size.top + kMargin + kLineHeight * (row + 1));
        inContext->drawString(mLines[line], where, kLeftText, true);
    }
}

LiveLog* NewLine(LiveLog* ioLog)
{
    if (ioLog == nullptr)
        return nullptr;
    ioLog->mColumn = 0;
    // The line it moves to held the oldest text, which is discarded here.
    ioLog->mCurrentLine = (ioLog->mCurrentLine + 1) % ioLog->mNumLines;
    ioLog->mLines[ioLog->mCurrentLine][0] = '\0';
    ioLog->setDirty(true);
    return ioLog;
}

LiveLog* Append(LiveLog* ioLog, const char* inText)
{
    if (ioLog == nullptr || inText == nullptr)
        return ioLog;
    // Each pass fills the current line; the rest goes on the next one.
    for (;;)
    {
        char* line = ioLog->mLines[ioLog->mCurrentLine];
        // Room is at least 1: Append only adds a length smaller than room, and NewLine resets
        // mColumn to 0.
        const size_t room = static_cast<size_t>(ioLog->mMaxChars - ioLog->mColumn);
        const size_t length = std::strlen(inText);
        // Example: with 10 characters a line and mColumn 4, a 10-character text puts 6 characters
        // here, starts a new line, and leaves mColumn at 4 after the last 4. A text that exactly
        // fills room takes the other branch, so the line ends and the next pass copies only the
        // terminator.
        if (length < room)
        {
            std::memcpy(line + ioLog->mColumn, inText, length + 1);
            ioLog->mColumn += static_cast<int32_t>(length);
            return ioLog;
        }
        std::memcpy(line + ioLog->mColumn, inText, room);
        // The partial copy carries no terminator, so one is placed at the line's end.
        line[ioLog->mMaxChars] = '\0';
        inText += room;
        NewLine(ioLog);
    }
}

LiveLog* AppendInt(LiveLog* ioLog, int32_t inValue)
{
    if (ioLog == nullptr)
        return nullptr;
    // This buffer is shared by every call, which is one reason logging stays on one thread.
    static char sText[kNumberTextSize];
    IntToText(inValue, sText);
    return Append(ioLog, sText);
}

LiveLog* AppendFloat(LiveLog* ioLog, float inValue)
{
    if (ioLog == nullptr)
        return nullptr;
    // The sign is written first and the magnitude is handled by a second call. NaN fails this test
    // and reaches the check below.
    if (inValue < 0.0f)
        return AppendFloat(Append(ioLog, "-"), -inValue);

    static char sText[kNumberTextSize];
    if (std::isnan(inValue))
        return Append(ioLog, "nan");
    if (std::isinf(inValue))
        return Append(ioLog, "inf");
    // Beyond the int range no float has decimals; the largest int stands in.
    if (!(inValue < 2147483648.0f))
        return Append(ioLog, "2147483647.000");

    IntToText(static_cast<int32_t>(inValue), sText);
    char* write = sText + std::strlen(sText);
    *write++ = '.';
    // Each decimal from its own single-precision product, truncated; 64-bit
    // integers hold the products of every value that gets here.
    float scale = 1.0f;
    for (int k = 0; k < 3; ++k)
    {
        scale *= 10.0f;
        // Example: 1.25 gives the products 12.5, 125 and 1250, whose truncated last digits give
        // "1.250".
        const float product = inValue * scale;
        *write++ = static_cast<char>('0' + static_cast<int64_t>(product) % 10);
    }
    *write = '\0';
    return Append(ioLog, sText);
}
