// SPDX-License-Identifier: MIT
#pragma once

// The world window's mapping to pixels, by its rules: each coefficient formed in the
// extended format and stored as a Double before the next; a pixel is the extended product
// and sum rounded once to a 32-bit integer.

#include <cstdint>

namespace picture_model {

struct Mapping {
    double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
};

// Stores the coefficients one by one into `mapping`: a trap leaves the failing one and the
// later ones as they were.
void SetWindow(Mapping& mapping, double x1, double x2, double y1, double y2, int width, int height);
std::int32_t XScreen(const Mapping& mapping, double x);
std::int32_t YScreen(const Mapping& mapping, double y);

} // namespace picture_model
