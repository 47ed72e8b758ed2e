// SPDX-License-Identifier: MIT
#pragma once

// Which pixels an ellipse covers. The ellipse is inscribed in a box of whole pixels, from
// (left, top) up to, not including, (right, bottom): it touches the box's outer edges, and
// a pixel lies inside when the ellipse's interior reaches into its square, so the first
// and last row and column of the box always hold a pixel. The outline is every inside
// pixel with a neighbour (left, right, above or below) outside; the interior is the rest.
// Each pixel is covered once, so an outline drawn twice in not-xor mode vanishes.
//
// Only the rows and columns inside the surface are walked: a box of any size in the int32
// range costs no more than one on the surface.

#include <QSize>
#include <cstdint>
#include <functional>

// Called once per run of pixels of one row, x0 <= x1, all inside the surface.
using EllipseRun = std::function<void(int y, int x0, int x1, bool outline)>;

void WalkEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QSize surface,
                 const EllipseRun& run);
