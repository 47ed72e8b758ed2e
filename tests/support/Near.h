// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

// Whether two values differ by no more than `tolerance`.
inline bool Near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// The same for points, coordinate by coordinate.
template <typename Point>
    requires requires(Point p) { p.x + p.y + p.w; }
bool Near(const Point& p, const Point& q, double tolerance)
{
    return Near(p.x, q.x, tolerance) && Near(p.y, q.y, tolerance) && Near(p.w, q.w, tolerance);
}
