// The texts a host shows for each parameter: name, label and display text.
#pragma once

// Each writes the whole text with its terminator into outText (at most 14
// bytes for names and labels, 13 for displays) and leaves outText untouched
// for an index outside the table.
void ParameterName(int inIndex, char* outText);
void ParameterLabel(int inIndex, char* outText);
// The display text of raw value inValue of parameter inIndex.
void ParameterDisplay(int inIndex, float inValue, char* outText);
