// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "PortableExtended.h"

// floor(a * b / 2^128): the upper half of a 256-bit product.
inline UInt128 MultiplyHigh(UInt128 a, UInt128 b)
{
    const UInt128 aLow = std::uint64_t(a), aHigh = a >> 64, bLow = std::uint64_t(b), bHigh = b >> 64;
    const UInt128 low = aLow * bLow, cross1 = aHigh * bLow, cross2 = aLow * bHigh;
    const UInt128 middle = (low >> 64) + std::uint64_t(cross1) + std::uint64_t(cross2);
    return aHigh * bHigh + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}
