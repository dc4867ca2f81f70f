// LiveLog: its size from the rectangle, wrapping, the ring of lines, the
// number writers, the null log and what it draws where.
#include "Helpers.h"
#include "LiveLog.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
class LiveLogProbe : public LiveLog
{
public:
    LiveLogProbe(const CRect& inSize) : LiveLog(inSize, nullptr, 0) {}
    LiveLogProbe(const LiveLogProbe&) = default;

    int32_t MaxChars() const { return mMaxChars; }
    int32_t NumLines() const { return mNumLines; }
    int32_t Column() const { return mColumn; }
    int32_t CurrentLine() const { return mCurrentLine; }
    std::string Line(int32_t inIndex) const { return mLines[inIndex]; }
    // What the row shows, row 0 at the top.
    std::string Row(int32_t inRow) const { return mLines[(mCurrentLine + 1 + inRow) % mNumLines]; }
};

// 10 characters a line, 5 lines.
const CRect kSmallLog(0, 0, 84, 94);

TEST(LiveLogTest, TheRectangleSetsLineWidthAndLineCount)
{
    struct Case
    {
        CRect size;
        int32_t chars;
        int32_t lines;
    };
    const Case cases[] = {
        {CRect(0, 0, 624, 94), 100, 5},
        {CRect(20, 30, 104, 124), 10, 5},
        {CRect(0, 0, 30, 38), 1, 1},
        // Too small for one character or line: one of each all the same.
        {CRect(0, 0, 10, 10), 1, 1},
        {CRect(0, 0, 0, 0), 1, 1},
    };
    for (const Case& c : cases)
    {
        LiveLogProbe* log = new LiveLogProbe(c.size);
        EXPECT_EQ(log->MaxChars(), c.chars) << c.size.getWidth();
        EXPECT_EQ(log->NumLines(), c.lines) << c.size.getHeight();
        for (int32_t i = 0; i < log->NumLines(); ++i)
            EXPECT_EQ(log->Line(i), "");
        // Even the smallest log wraps and rings without harm.
        NewLine(Append(log, "wrapping text"));
        log->forget();
    }
}

TEST(LiveLogTest, TextWrapsOntoNewLinesAtTheLineWidth)
{
    LiveLogProbe* log = new LiveLogProbe(kSmallLog);
    Append(log, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(log->Line(0), "ABCDEFGHIJ");
    EXPECT_EQ(log->Line(1), "KLMNO");
    EXPECT_EQ(log->CurrentLine(), 1);
    EXPECT_EQ(log->Column(), 5);

    // Filling the rest exactly ends the line too.
    Append(log, "PQRST");
    EXPECT_EQ(log->Line(1), "KLMNOPQRST");
    EXPECT_EQ(log->CurrentLine(), 2);
    EXPECT_EQ(log->Column(), 0);
    EXPECT_EQ(log->Line(2), "");

    // A text over several lines, then one that just fits.
    Append(log, "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(log->Line(2), "abcdefghij");
    EXPECT_EQ(log->Line(3), "klmnopqrst");
    EXPECT_EQ(log->Line(4), "uvwxy");
    Append(log, "1234");
    EXPECT_EQ(log->Line(4), "uvwxy1234");
    EXPECT_EQ(log->CurrentLine(), 4);
    log->forget();
}

TEST(LiveLogTest, TheRingDropsTheOldestLinesAndShowsTheCurrentAtTheBottom)
{
    LiveLogProbe* log = new LiveLogProbe(kSmallLog);
    for (int i = 0; i < 7; ++i)
    {
        if (i > 0)
            NewLine(log);
        Append(log, ("L" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(log->CurrentLine(), 6 % 5);
    for (int32_t row = 0; row < 5; ++row)
        EXPECT_EQ(log->Row(row), "L" + std::to_string(row + 2)) << "row " << row;

    // A new line starts empty and asks for a redraw.
    log->setDirty(false);
    NewLine(log);
    EXPECT_TRUE(log->isDirty());
    EXPECT_EQ(log->Row(4), "");
    EXPECT_EQ(log->Row(0), "L3");
    log->forget();
}

TEST(LiveLogTest, NumbersAreWrittenWithTheirSignAndThreeTruncatedDecimals)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case floats[] = {
        {-1.25f, "-1.250"},   {0.0004f, "0.000"}, {2.5f, "2.500"},
        {12.9999f, "12.999"}, {-0.0f, "0.000"},   {100.0f, "100.000"},
    };
    for (const Case& c : floats)
    {
        LiveLogProbe* log = new LiveLogProbe(CRect(0, 0, 624, 94));
        EXPECT_EQ(AppendFloat(log, c.value), log);
        EXPECT_EQ(log->Line(0), c.text) << c.value;
        log->forget();
    }

    LiveLogProbe* log = new LiveLogProbe(CRect(0, 0, 624, 94));
    AppendInt(Append(AppendInt(log, -7), " "), 0);
    Append(AppendInt(Append(log, " "), 1000000000), " ");
    EXPECT_EQ(log->Line(0), "-7 0 1000000000 ");
    log->forget();
}

// Above 2^24 / 1000 a single-precision product of a thousand no longer holds
// every whole number; both writers still truncate that product, so their
// digits are the rounded product's, and the display and the log agree.
TEST(LiveLogTest, LargeNumbersAreWrittenAsTheDisplayWritesThem)
{
    struct Case
    {
        float value;
        const char* displayText;
        const char* logText;
    };
    const Case cases[] = {
        {16777.215f, "16777.215", "16777.215"},     {16777.252f, "16777.252", "16777.252"},
        {65536.7f, "65536.704", "65536.704"},       {100000.1f, "100000.104", "100000.104"},
        {-100000.1f, "-100000.104", "-100000.104"}, {123456.789f, "123456.792", "123456.792"},
        {20000.5f, "20000.5", "20000.500"},
    };
    for (const Case& c : cases)
    {
        char text[kFloatTextSize];
        FloatToText(c.value, text);
        EXPECT_STREQ(text, c.displayText) << c.value;
        LiveLogProbe* log = new LiveLogProbe(CRect(0, 0, 624, 94));
        AppendFloat(log, c.value);
        EXPECT_EQ(log->Line(0), c.logText) << c.value;
        log->forget();
    }
}

TEST(LiveLogTest, NumbersOutsideTheTextRangeStillWriteShortTexts)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {std::nanf(""), "nan"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {3.0e9f, "2147483647.000"},
        {-1.0e30f, "-2147483647.000"},
    };
    for (const Case& c : cases)
    {
        LiveLogProbe* log = new LiveLogProbe(CRect(0, 0, 624, 94));
        AppendFloat(log, c.value);
        EXPECT_EQ(log->Line(0), c.text);
        log->forget();
    }
}

TEST(LiveLogTest, ANullLogCostsNothing)
{
    EXPECT_EQ(Append(nullptr, "text"), nullptr);
    EXPECT_EQ(AppendFloat(nullptr, 1.5f), nullptr);
    EXPECT_EQ(AppendInt(nullptr, 3), nullptr);
    EXPECT_EQ(NewLine(nullptr), nullptr);
    EXPECT_EQ(NewLine(AppendInt(AppendFloat(Append(nullptr, "a"), 1.f), 2)), nullptr);
}

TEST(LiveLogTest, ACopyHasLinesOfItsOwn)
{
    LiveLogProbe* log = new LiveLogProbe(kSmallLog);
    Append(log, "ABCDEFGHIJKL");
    LiveLogProbe* copy = new LiveLogProbe(*log);
    EXPECT_EQ(copy->CurrentLine(), 1);
    EXPECT_EQ(copy->Column(), 2);
    EXPECT_EQ(copy->Line(0), "ABCDEFGHIJ");
    EXPECT_EQ(copy->Line(1), "KL");

    Append(copy, "MN");
    EXPECT_EQ(copy->Line(1), "KLMN");
    EXPECT_EQ(log->Line(1), "KL");

    CBaseObject* another = log->newCopy();
    ASSERT_NE(another, nullptr);
    EXPECT_TRUE(another->isTypeOf("LiveLog"));
    EXPECT_TRUE(another->isTypeOf("CControl"));
    another->forget();
    copy->forget();
    log->forget();
}

TEST(LiveLogTest, EachLineIsDrawnInItsRowOnAGreyBox)
{
    CFrame* frame = new CFrame(CRect(0, 0, 120, 120), nullptr, nullptr);
    const CRect where(10, 10, 94, 104); // 10 characters, 5 lines
    LiveLogProbe* log = new LiveLogProbe(where);
    frame->addView(log);

    // "X" on line 0, then two new lines: line 0 is the third row.
    NewLine(NewLine(Append(log, "XXXX")));
    frame->updateNow();
    CDrawContext* picture = frame->getPicture();
    EXPECT_EQ(PixelAt(picture, 12, 12), kGreyCColor);
    EXPECT_EQ(PixelAt(picture, 92, 102), kGreyCColor);
    EXPECT_EQ(PixelAt(picture, 9, 9), kBlackCColor); // the frame's own ground

    const CRect ink = InkBox(picture, where, kGreyCColor);
    ASSERT_FALSE(ink.isEmpty());
    const CCoord rowTop = where.top + 12 + 14 * 2;
    // The text lies within its 14-pixel row (give or take the glyphs'
    // reach beyond the capitals) and starts at the 12-pixel margin.
    EXPECT_GE(ink.top, rowTop - 2);
    EXPECT_LE(ink.bottom, rowTop + 14 + 2);
    EXPECT_NEAR(ink.left, where.left + 12, 2);
    // Black text on the grey.
    EXPECT_GT(CountPixelsNear(picture, CRect(where.left, rowTop, where.right, rowTop + 14),
                              kBlackCColor, 60),
              10);

    // The current line is the bottom row. Appending alone does not ask for
    // a redraw; a new line or the window's own redraw shows it.
    Append(log, "YYYY");
    log->invalid();
    const CRect bottom(where.left, where.top + 12 + 14 * 4 - 2, where.right, where.bottom);
    EXPECT_FALSE(InkBox(picture, bottom, kGreyCColor).isEmpty());
    frame->forget();
}
} // namespace
