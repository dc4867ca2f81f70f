/*
 * Holds the help page, the about page, both page titles and the render-level menu entries as
 * constant string tables, which the editor hands to its help overlay and menu unchanged.
 */
#include "EditorTexts.h"

// 32 text lines followed by the "EOF" entry, hence the extra slot; the blank first line puts a gap
// under the page title.
const char* const gHelpLines[kNumHelpLines + 1] = {
    "",
    "WHAT IS TORVINEL?",
    "",
    "Torvinel mixes several pitch-shifted copies of the input, the grooves.",
    "Their pitches rise or fall together, and each groove fades out at one",
    "end of the range and back in at the other. The sound seems to rise or",
    "fall without end, while its average pitch stays where it was.",
    "It works best with long, static sounds: repeated drum patterns, pad",
    "sounds, drones.",
    "",
    "The parameters:",
    "",
    "GROOVES: number of parallel pitch-shifts used.",
    "",
    "RANGE: the number of semitones over which the grooves are spread.",
    "",
    "SPEED: the rate at which the grooves rise (positive) or fall",
    "(negative), in cycles per second (Hz).",
    "",
    "PITCH BIAS: biases the grooves towards the bottom (negative) or the",
    "top (positive) of their range of movement.",
    "",
    "VOL BIAS: bends the fades at the ends of the range, from concave",
    "(negative) through straight (zero) to convex (positive).",
    "",
    "LOUDEST PITCH: raises or lowers the centre point for the fades.",
    "",
    "RENDER LEVEL: higher render levels give cleaner results, and take",
    "more processor time. Level 1 is the fastest, level 4 the best;",
    "lower it when many copies of the effect run at once.",
    "",
    "DRY/WET SLIDERS: mix torvineled sound with input signal.",
    "EOF",
};

// Eleven lines, blank ones included as spacing; the count must stay equal to kNumAboutLines, which
// the editor passes with this table.
const char* const gAboutLines[kNumAboutLines] = {
    "Design and programming: Brellix Effects",
    "'www.brellixsound.example'",
    "Linux port: Brellix Effects",
    "",
    "Published by Brellix Effects",
    "VST plug-in technology by Steinberg Media Technologies GmbH",
    "FFT by FFTW, the Fastest Fourier Transform in the West: www.fftw.org",
    "",
    "Questions? Contact the developer at www.brellixsound.example/support",
    "",
    "or click on:",
};

const char* const kHelpTitle = "Torvinel v1.5 HELP";
const char* const kAboutTitle = "Torvinel v1.5 (2026)";

// Entry i is added to the render menu with tag i, so the order here is the menu's order, from
// fastest at index 0 to best at index 3.
const char* const kRenderLevelEntries[kNumRenderLevels] = {"1 (fastest)", "2", "3", "4 (best)"};
