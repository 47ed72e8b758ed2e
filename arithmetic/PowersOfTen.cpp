// SPDX-License-Identifier: MIT
#include "PowersOfTen.h"

#include <array>

#include "ExtendedFormat.h"
#include "WideProduct.h"

namespace {

// A positive number significand * 2^exponent with the significand's top bit set.
struct Wide {
    UInt128 significand;
    int exponent;
};

// The product cut to 128 bits: it loses less than 2^-127 of itself.
Wide operator*(Wide a, Wide b)
{
    const UInt128 high = MultiplyHigh(a.significand, b.significand);
    const bool full = high >> 127;
    return {full ? high : high << 1, a.exponent + b.exponent + 128 - (full ? 0 : 1)};
}

// 10^(2^i) and 10^-(2^i) for 2^i up to 4096, squared from 10 and from 1/10 cut to 128
// bits. Each squaring doubles the relative error and adds at most 2^-127, so the largest
// are off by less than 2^-114; a product of 13 of them by less than 2^-113. No power of ten
// in the format's range lies that close to the middle between two of its values (checked
// for every exponent against MPFR), so the rounding below is the correct one.
constexpr int kSquares = 13;

struct Squares {
    std::array<Wide, kSquares> up, down;
};

const Squares& TheSquares()
{
    static const Squares squares = [] {
        Squares s;
        s.up[0] = {UInt128(10) << 124, -124};
        s.down[0] = {(UInt128(0xCCCCCCCCCCCCCCCC) << 64) | 0xCCCCCCCCCCCCCCCC, -131}; // floor(2^131 / 10)
        for (int i = 1; i < kSquares; ++i) {
            s.up[i] = s.up[i - 1] * s.up[i - 1];
            s.down[i] = s.down[i - 1] * s.down[i - 1];
        }
        return s;
    }();
    return squares;
}

} // namespace

PortableExtended NearestPowerOfTen(long long k)
{
    if (k > kLargestPowerOfTen)
        return PortableExtended::FromBits(extended_format::kExponentMask, extended_format::kIntegerBit);
    if (k < kSmallestPowerOfTen)
        return PortableExtended();
    const Squares& squares = TheSquares();
    const auto& factors = k < 0 ? squares.down : squares.up;
    Wide power{UInt128(1) << 127, -127};
    const auto magnitude = unsigned(k < 0 ? -k : k);
    for (int i = 0; i < kSquares; ++i)
        if (magnitude >> i & 1)
            power = power * factors[i];
    // Taken as inexact also where it is exact (0 <= k <= 55, 5^55 < 2^128): no power of 5
    // has the 65 significant bits that would put it halfway between two values.
    return PortableExtended::Rounded(false, power.exponent, power.significand, true);
}
