#pragma once

// An on-screen log: a grey box showing the last lines of a text log, newest
// at the bottom. It is written through stream functions that take a
// possibly null log and give it back, so calls chain and a log that was
// never made costs nothing:
//     NewLine(AppendFloat(Append(log, "gain "), gain));
// Logging and drawing belong on the user-interface thread, one call at a
// time: the lines are written without a lock and the number writers share
// static buffers.

#include "CControl.h"

#include <cstdint>

class LiveLog : public CControl
{
public:
    // The rectangle sets the line width (6 pixels a character) and the
    // number of lines (14 pixels each) inside a 12-pixel margin; a box too
    // small still keeps one character and one line.
    LiveLog(const CRect& inSize, CControlListener* inListener, int32_t inTag);
    // The copy has lines of its own, holding the same texts.
    LiveLog(const LiveLog& inOther);
    LiveLog& operator=(const LiveLog&) = delete;
    ~LiveLog() override;

    bool isTypeOf(const char* inName) const override;
    CBaseObject* newCopy() const override;
    void draw(CDrawContext* inContext) override;

protected:
    // The lines form a ring: mCurrentLine is being written, the one after
    // it is the oldest.
    int32_t mMaxChars;
    int32_t mNumLines;
    char** mLines;
    int32_t mColumn;
    int32_t mCurrentLine;

    friend LiveLog* Append(LiveLog* ioLog, const char* inText);
    friend LiveLog* NewLine(LiveLog* ioLog);
};

// Appends the text to the current line, going on to new lines as needed; a
// text that fills the line exactly also ends it. Line-end characters in the
// text are not looked for.
LiveLog* Append(LiveLog* ioLog, const char* inText);
// Appends a sign, the integer part, a point and exactly three truncated
// decimals (2.5 as "2.500").
LiveLog* AppendFloat(LiveLog* ioLog, float inValue);
// Appends the value in decimal.
LiveLog* AppendInt(LiveLog* ioLog, int32_t inValue);
// Ends the current line; the oldest line makes room for the new one and the
// log is redrawn at the window's next idle.
LiveLog* NewLine(LiveLog* ioLog);
