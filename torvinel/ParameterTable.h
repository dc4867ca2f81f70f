// Torvinel's nine parameters, one row each: what a host reads of a parameter
// (name, label, default, display text) and the law the text is written by.
// Where the display shows what the engine uses, the row's law is the
// engine's own (ParameterLaws).
#pragma once

#include "GrooveProgram.h"

struct ParameterRow
{
    const char* mName;
    // Empty for a plain number.
    const char* mLabel;
    float mDefault;
    // The number the host shows for a raw value, in the unit of the label.
    float (*mShownOf)(float inValue);
    // Writes that number: whole, with up to three decimals, or in decibels.
    void (*mWriteShown)(float inShown, char* outText);
};

// Indexed by the parameter index.
extern const ParameterRow kParameterTable[kNumParameters];

// Each writes the whole text with its terminator into outText (at most 14
// bytes for names and labels, 13 for displays) and leaves outText untouched
// for an index outside the table.
void ParameterName(int inIndex, char* outText);
void ParameterLabel(int inIndex, char* outText);
// The display text of raw value inValue of parameter inIndex.
void ParameterDisplay(int inIndex, float inValue, char* outText);

// The default raw value of a parameter; 0 for an index outside the table.
float DefaultParameterValue(int inIndex);

// Writes a shown number as a whole number, its decimals cut off.
void WriteWholeNumber(float inShown, char* outText);
