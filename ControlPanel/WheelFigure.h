// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "Graph2d_2005.h"

// The wheel: a circle about Center through RimPoint, with the diameter through RimPoint
// and the one perpendicular to it, all in one colour, in the surface's current pen mode.
// Drawn a second time in not-xor mode with the same arguments, it leaves every pixel as it
// was before the first drawing.
void DrawWheel(THomPoint Center, THomPoint RimPoint, std::uint8_t R, std::uint8_t G, std::uint8_t B);

// Stands the wheel of radius Radius on y = 0 touching the left edge X1 of Draw2D, with its
// marked rim point level with the centre, on its right.
void PlaceWheelAtLeftEdge();
