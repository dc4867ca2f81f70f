#pragma once

// The three wave shapes of Veltrane. As an oscillator waveform saw is a
// triangle in step with the sine; as the join between two control points
// it is a straight line.
enum WaveShape : int
{
    kWaveShapeSine = 0,
    kWaveShapeSaw = 1,
    kWaveShapeSquare = 2
};

// The normalized value that selects inShape: the middle of its third of 0..1.
float WaveShape2UnitVal(WaveShape inShape);
// The shape a normalized value selects: int(3 v); 1 selects square. Values
// outside 0..1 (and NaN) still give a member of WaveShape.
WaveShape UnitVal2WaveShape(float inValue);
// Writes "sine", "saw" or "square" into outText.
void WaveShape2Name(char* outText, WaveShape inShape);
