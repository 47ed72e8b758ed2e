// SPDX-License-Identifier: MIT
#pragma once

// Which pixels a line covers. A line from a start pixel to an end pixel covers the start
// pixel and leaves out the end pixel, whichever way it runs; a line whose two ends are the
// same pixel covers nothing. Along the major axis every step covers one pixel; the minor
// coordinate of step i is the minor start plus round-half-up(i * minor / major), so the
// same call always covers the same pixels.
//
// The line is clipped to the surface before it is walked: ends anywhere in the int32
// range cost no more than ends on the surface, and the pixels inside the surface are
// exactly those of the unclipped line.

#include <QPoint>
#include <QSize>
#include <cstdint>

// Products of two int32 extents need more than 64 bits.
__extension__ typedef __int128 LineInt128;

struct LineWalk {
    std::int64_t firstStep = 0; // first step inside the surface
    std::int64_t lastStep = -1; // last step inside the surface; empty when < firstStep
    std::int64_t startMajor, startMinor;
    int majorSign, minorSign;
    std::int64_t major, minor;  // |extent| along each axis, major >= minor
    bool xMajor;
};

// Plans the walk of the line from `from` to `to` over a surface of the given size.
LineWalk PlanLineWalk(QPoint from, QPoint to, QSize surface);

// Calls plot(x, y) for every covered pixel inside the surface, from the start side on.
template <typename Plot>
void WalkLine(const LineWalk& walk, Plot&& plot)
{
    if (walk.lastStep < walk.firstStep)
        return;
    // Minor offset of step i: floor((2 i minor + major) / (2 major)), kept incrementally.
    const std::int64_t twiceMajor = 2 * walk.major;
    const std::int64_t twiceMinor = 2 * walk.minor;
    const LineInt128 numerator = static_cast<LineInt128>(walk.firstStep) * twiceMinor + walk.major;
    std::int64_t offset = static_cast<std::int64_t>(numerator / twiceMajor);
    std::int64_t remainder = static_cast<std::int64_t>(numerator % twiceMajor);
    for (std::int64_t i = walk.firstStep; i <= walk.lastStep; ++i) {
        const auto a = static_cast<int>(walk.startMajor + walk.majorSign * i);
        const auto b = static_cast<int>(walk.startMinor + walk.minorSign * offset);
        if (walk.xMajor)
            plot(a, b);
        else
            plot(b, a);
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            ++offset;
        }
    }
}
