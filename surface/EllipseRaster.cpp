// SPDX-License-Identifier: MIT
#include "EllipseRaster.h"

#include <algorithm>
#include <cmath>

namespace {

// Box sides up to 2^32 - 1 keep every product below 2^128.
__extension__ typedef unsigned __int128 U128;

struct Span {
    bool empty = true;
    std::int64_t left = 0, right = 0; // inclusive pixel columns
};

class Ellipse {
public:
    Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
        : left(left), top(top), width(right - left), height(bottom - top)
    {
    }

    // The inside pixels of row y of the box; never empty. In doubled coordinates about the
    // centre, with the semi-axes width and height, a pixel centred at (X, Y) spans X - 1 to
    // X + 1 and Y - 1 to Y + 1; it lies inside when its point nearest the centre,
    // (X', Y') = (max(|X| - 1, 0), max(|Y| - 1, 0)), has X'^2 / width^2 + Y'^2 / height^2 < 1.
    Span Row(std::int64_t y) const
    {
        if (y < top || y >= top + height)
            return {};
        const std::int64_t Y = 2 * y + 1 - (2 * top + height);
        const std::int64_t nearY = std::max<std::int64_t>((Y < 0 ? -Y : Y) - 1, 0);
        const U128 A = U128(width), B = U128(height);
        const U128 limit = A * A * (B * B - U128(nearY) * U128(nearY)); // X'^2 B^2 < limit
        // The largest X, of the parity of width - 1: the centre column (X = 0 or 1) is
        // always inside; beyond it X' = X - 1.
        std::int64_t X = (width - 1) % 2;
        // X'^2 < width^2 (height - Y') (height + Y') / height^2, estimated in double from
        // exact factors; the loops below settle it exactly.
        const double estimate = double(width) / double(height)
                              * std::sqrt(double(height - nearY) * double(height + nearY));
        std::int64_t nearX = std::min<std::int64_t>(static_cast<std::int64_t>(estimate), width - 2);
        if ((nearX + 1 - X) % 2 != 0)
            --nearX;
        while (nearX + 1 > X && U128(nearX) * U128(nearX) * B * B >= limit)
            nearX -= 2;
        while (nearX + 3 <= width - 1 && U128(nearX + 2) * U128(nearX + 2) * B * B < limit)
            nearX += 2;
        X = std::max(X, nearX + 1);
        return {false, (2 * left + width - 1 - X) / 2, (2 * left + width - 1 + X) / 2};
    }

private:
    std::int64_t left, top, width, height;
};

void ClippedRun(int y, std::int64_t x0, std::int64_t x1, int surfaceWidth, bool outline, const EllipseRun& run)
{
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, surfaceWidth - 1);
    if (x0 <= x1)
        run(y, int(x0), int(x1), outline);
}

} // namespace

void WalkEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QSize surface,
                 const EllipseRun& run)
{
    if (left >= right || top >= bottom)
        return;
    const Ellipse ellipse(left, top, right, bottom);
    const std::int64_t firstRow = std::max<std::int64_t>(top, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(bottom, surface.height()) - 1;
    // Each row's span is found once: the window of three rows slides down the box.
    Span above = ellipse.Row(firstRow - 1), row = ellipse.Row(firstRow), below;
    for (std::int64_t y = firstRow; y <= lastRow; ++y, above = row, row = below) {
        below = ellipse.Row(y + 1);
        if (row.empty)
            continue;
        std::int64_t innerLeft = row.left + 1, innerRight = row.right - 1;
        if (above.empty || below.empty) {
            innerLeft = row.right + 1; // no interior: the whole row is outline
        } else {
            innerLeft = std::max({innerLeft, above.left, below.left});
            innerRight = std::min({innerRight, above.right, below.right});
        }
        if (innerLeft > innerRight) {
            ClippedRun(int(y), row.left, row.right, surface.width(), true, run);
            continue;
        }
        ClippedRun(int(y), row.left, innerLeft - 1, surface.width(), true, run);
        ClippedRun(int(y), innerLeft, innerRight, surface.width(), false, run);
        ClippedRun(int(y), innerRight + 1, row.right, surface.width(), true, run);
    }
}
