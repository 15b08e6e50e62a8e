// Drawing records of the answer: colour, curve bracket and the solid of one triangle.
#pragma once

#include <cstdint>

// Colour list index to line-colour number: 0 and below the input's first colour, 1-9 as
// they are, 10 and above the SXF colours 101 and up.
std::int32_t MapColorIndex(std::int32_t index);

// Queues "lc" and the colour number when it changes the colour in force. Mode 1: number is
// a colour list index.
void PutLineColor(std::int32_t number, std::int32_t mode);
// Queues "lc10 " and the RGB value (red + 256 green + 65536 blue) when it changes the colour.
void PutRgbColor(std::int32_t value);

void BeginCurve();
void EndCurve();

// Queues "sl x1 y1 x2 y2 x3 y3" unless two vertices coincide.
void PutSolidTriangle(double x1, double y1, double x2, double y2, double x3, double y3);

void SetCurGroup(std::int32_t group);
void SetCurLayer(std::int32_t layer);
