// SPDX-License-Identifier: MIT
#include "UnitTrigModel.h"

#include <array>
#include <bit>

#include "ExtendedFormat.h"
#include "WideProduct.h"

namespace {

using namespace extended_format;

// Numbers in [0, 1] in fixed point, value * 2^127. A product is cut to 126 bits: each
// costs at most 2^-126.
constexpr UInt128 kOne = UInt128(1) << 127;

UInt128 FixedProduct(UInt128 a, UInt128 b)
{
    return MultiplyHigh(a, b) << 1;
}

// 1/n! for n up to 34, the first that is 0 in fixed point: floor(floor(x) / n) equals
// floor(x / n), so each is the exact floor.
constexpr int kTerms = 35;
constexpr std::array<UInt128, kTerms> kInverseFactorials = [] {
    std::array<UInt128, kTerms> f{kOne};
    for (int n = 1; n < kTerms; ++n)
        f[n] = f[n - 1] / n;
    return f;
}();

// sum over n >= 0 of (-t)^n / (2n + first)!, by Horner's rule; t <= 0.62.
UInt128 Series(UInt128 t, int first)
{
    UInt128 sum = 0;
    for (int n = (kTerms - 1 - first) / 2; n >= 0; --n)
        sum = kInverseFactorials[2 * n + first] - FixedProduct(t, sum);
    return sum;
}

// |r| = significand * 2^exponent with the significand's top bit set; |r| <= pi/4.
struct Remainder {
    bool negative;
    UInt128 significand;
    int exponent;
};

// r^2 in fixed point, from r^2 = t * 2^(2 exponent + 128) with t = MultiplyHigh(m, m).
UInt128 FixedSquare(UInt128 t, int exponent)
{
    const int shift = -(2 * exponent + 128 + 127); // >= 0, as r^2 < 1
    return shift >= 128 ? 0 : t >> shift;
}

// sin r = r * (1 - r^2/3! + r^4/5! - ...): the series lies in [0.9, 1], so the product
// keeps the relative error below 2^-120.
UnroundedTrig Sine(const Remainder& r, bool negate)
{
    const UInt128 t = MultiplyHigh(r.significand, r.significand);
    const UInt128 product = MultiplyHigh(r.significand, Series(FixedSquare(t, r.exponent), 1));
    return {r.negative != negate, r.exponent + 1, product};
}

// cos r = 1 - d with d = r^2 * (1/2! - r^2/4! + ...) <= 0.3. d is formed with its own
// exponent before it is aligned with 1, so that a small d keeps its bits.
UnroundedTrig Cosine(const Remainder& r, bool negate)
{
    const UInt128 t = MultiplyHigh(r.significand, r.significand);
    const UInt128 d = MultiplyHigh(t, Series(FixedSquare(t, r.exponent), 2)); // d * 2^-(2 exponent + 129)
    const int shift = -(2 * r.exponent + 129 + 127);                          // >= 0, as d < 1
    const UInt128 fixedD = shift >= 128 ? 0 : d >> shift;
    return {negate, -127, kOne - fixedD};
}

} // namespace

UnroundedTrig UnitTrigBeforeRounding(PortableExtended x, bool cosine)
{
    const unsigned biased = x.SignAndExponent() & kExponentMask;
    const int leadingZeros = std::countl_zero(x.Significand());
    const std::uint64_t m = x.Significand() << leadingZeros;
    const int e = (biased ? int(biased) - kExponentBias - 63 : kSubnormalExponent) - leadingZeros; // |x| = m * 2^e

    Remainder r{false, UInt128(m) << 64, e - 64};
    UInt128 quarterTurns = 0;
    if (e + 65 >= 1) {
        // |x| >= 1/2: in units of 2^-65 |x| is an integer below 2^128, and so is the
        // remainder after the nearest multiple of pi/2. It is never 0: a multiple of the
        // odd 66-bit pi/2 has more significant bits than |x|. In these units the unit's
        // pi/2 is kPiTimes2To64.
        const UInt128 units = UInt128(m) << (e + 65);
        quarterTurns = units / kPiTimes2To64;
        UInt128 rest = units % kPiTimes2To64;
        if (2 * rest > kPiTimes2To64) {
            ++quarterTurns;
            rest = kPiTimes2To64 - rest;
            r.negative = true;
        }
        const int restZeros = std::countl_zero(std::uint64_t(rest >> 64)) +
                              (rest >> 64 ? 0 : std::countl_zero(std::uint64_t(rest)));
        r.significand = rest << restZeros;
        r.exponent = -65 - restZeros;
    }
    // sin(r + j pi/2) is sin r, cos r, -sin r, -cos r; cos x = sin(x + pi/2).
    const unsigned j = unsigned(quarterTurns + (cosine ? 1 : 0)) & 3;
    const bool negate = (j >= 2) != (!cosine && x.IsNegative());
    return j % 2 ? Cosine(r, negate) : Sine(r, negate);
}

namespace {

PortableExtended SineOrCosine(PortableExtended x, bool cosine)
{
    if (x.IsZero())
        return cosine ? PortableExtended(1) : x;
    const UnroundedTrig u = UnitTrigBeforeRounding(x, cosine);
    return PortableExtended::Rounded(u.negative, u.exponent, u.significand, true);
}

} // namespace

PortableExtended UnitSine(PortableExtended x)
{
    return SineOrCosine(x, false);
}

PortableExtended UnitCosine(PortableExtended x)
{
    return SineOrCosine(x, true);
}
