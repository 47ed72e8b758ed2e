// SPDX-License-Identifier: MIT
#include "LineRaster.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Int128 = LineInt128;

Int128 CeilDiv(Int128 n, Int128 d) // d > 0
{
    const Int128 q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// Steps i for which start + sign * i lies in [0, length - 1].
void ClipAxis(std::int64_t start, int sign, std::int64_t length, Int128& lo, Int128& hi)
{
    if (sign > 0) {
        lo = std::max<Int128>(lo, -start);
        hi = std::min<Int128>(hi, length - 1 - start);
    } else {
        lo = std::max<Int128>(lo, start - (length - 1));
        hi = std::min<Int128>(hi, start);
    }
}

} // namespace

LineWalk PlanLineWalk(QPoint from, QPoint to, QSize surface)
{
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    LineWalk walk;
    walk.xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t dMajor = walk.xMajor ? dx : dy;
    const std::int64_t dMinor = walk.xMajor ? dy : dx;
    walk.major = std::llabs(dMajor);
    walk.minor = std::llabs(dMinor);
    walk.majorSign = dMajor < 0 ? -1 : 1;
    walk.minorSign = dMinor < 0 ? -1 : 1;
    walk.startMajor = walk.xMajor ? from.x() : from.y();
    walk.startMinor = walk.xMajor ? from.y() : from.x();
    if (walk.major == 0 || surface.isEmpty())
        return walk; // empty

    const std::int64_t majorLength = walk.xMajor ? surface.width() : surface.height();
    const std::int64_t minorLength = walk.xMajor ? surface.height() : surface.width();

    Int128 lo = 0, hi = walk.major - 1; // the end pixel is left out
    ClipAxis(walk.startMajor, walk.majorSign, majorLength, lo, hi);

    // The minor offset m(i) = floor((2 i minor + major) / (2 major)) never decreases, so
    // the steps with m(i) in [mLo, mHi] form one range.
    Int128 mLo = 0, mHi = walk.minor;
    ClipAxis(walk.startMinor, walk.minorSign, minorLength, mLo, mHi);
    if (mLo > mHi)
        return walk;
    if (walk.minor == 0) {
        if (mLo > 0 || mHi < 0)
            return walk;
    } else {
        const Int128 twiceMajor = 2 * Int128(walk.major), twiceMinor = 2 * Int128(walk.minor);
        // m(i) >= k  <=>  2 i minor >= 2 major k - major
        lo = std::max(lo, CeilDiv(twiceMajor * mLo - walk.major, twiceMinor));
        // m(i) <= k  <=>  2 i minor < 2 major (k + 1) - major
        hi = std::min(hi, CeilDiv(twiceMajor * (mHi + 1) - walk.major, twiceMinor) - 1);
    }
    if (lo > hi)
        return walk;
    walk.firstStep = static_cast<std::int64_t>(lo);
    walk.lastStep = static_cast<std::int64_t>(hi);
    return walk;
}
