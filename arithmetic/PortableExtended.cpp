// SPDX-License-Identifier: MIT
#include "PortableExtended.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "BitCast.h"
#include "ExtendedFormat.h"
#include "FloatingPointTrap.h"

namespace {

using namespace extended_format;

// A binary floating-point format as far as rounding into it goes.
struct Format {
    int precision;          // significand bits, the integer bit included
    int bias;               // of the exponent
    unsigned maximumBiased; // the biased exponent of the infinities
    int subnormalExponent;  // the weight of a subnormal's last bit: 2^subnormalExponent
};
constexpr Format kExtended{64, kExponentBias, kExponentMask, kSubnormalExponent};
constexpr Format kDouble{53, 1023, 0x7FF, -1074};

// A rounded value: significand < 2^precision; biasedExponent 0 for subnormals and zero,
// maximumBiased for an overflow.
struct Fitted {
    unsigned biasedExponent;
    std::uint64_t significand;
};

int BitLength(UInt128 m)
{
    const auto high = std::uint64_t(m >> 64), low = std::uint64_t(m);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
}

// (m + f) / 2^shift to the nearest integer, ties to even, where 0 < f < 1 when inexact;
// shift > 0.
UInt128 ShiftRounded(UInt128 m, int shift, bool inexact)
{
    if (shift > 128)
        return 0; // below half of the last bit
    const UInt128 q = shift == 128 ? 0 : m >> shift;
    const UInt128 rest = shift == 128 ? m : m & ((UInt128(1) << shift) - 1);
    const UInt128 half = UInt128(1) << (shift - 1);
    return q + (rest > half || (rest == half && (inexact || (q & 1))));
}

// (m + f) * 2^exponent, 0 < f < 1 when inexact, to the nearest value of the format, ties to
// even. Below the normal range the last bit's weight stays 2^subnormalExponent.
Fitted Fit(const Format& format, int exponent, UInt128 m, bool inexact)
{
    const int shift = std::max(BitLength(m) - format.precision, format.subnormalExponent - exponent);
    UInt128 q = shift <= 0 ? m << -shift : ShiftRounded(m, shift, inexact);
    exponent += shift;
    if (q >> format.precision) {
        q >>= 1;
        ++exponent;
    }
    if (!(q >> (format.precision - 1)))
        return {0, std::uint64_t(q)};
    const int biased = exponent + format.precision - 1 + format.bias;
    if (biased >= int(format.maximumBiased))
        return {format.maximumBiased, 0};
    return {unsigned(biased), std::uint64_t(q)};
}

// A finite nonzero value as significand * 2^exponent with the significand's top bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

} // namespace

PortableExtended PortableExtended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    const bool integerBit = significand & kIntegerBit;
    const bool exponentZero = (signAndExponent & kExponentMask) == 0;
    if (!exponentZero && !integerBit)
        throw InvalidOperation(); // an unnormal, a pseudo-NaN or a pseudo-infinity
    PortableExtended x;
    x.signAndExponent = exponentZero && integerBit ? signAndExponent | 1 : signAndExponent; // a pseudo-denormal
    x.significand = significand;
    return x;
}

namespace {

PortableExtended Infinity(bool negative)
{
    return PortableExtended::FromBits(std::uint16_t((negative ? 0x8000 : 0) | kExponentMask), kIntegerBit);
}

PortableExtended Zero(bool negative)
{
    return PortableExtended::FromBits(negative ? 0x8000 : 0, 0);
}

// What the unit gives for an invalid operation on numbers: the "real indefinite".
PortableExtended DefaultNaN()
{
    return PortableExtended::FromBits(0xFFFF, kIntegerBit | kQuietBit);
}

PortableExtended Quieted(PortableExtended nan)
{
    return PortableExtended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}

bool IsQuiet(PortableExtended nan)
{
    return nan.Significand() & kQuietBit;
}

// The unit's choice when an operand is a NaN: a quiet NaN before a signalling one, else the
// one with the larger significand, the positive one when both are equal; made quiet.
PortableExtended PassedOnNaN(PortableExtended a, PortableExtended b)
{
    if (!a.IsNaN())
        return Quieted(b);
    if (!b.IsNaN())
        return Quieted(a);
    if (IsQuiet(a) != IsQuiet(b))
        return IsQuiet(a) ? a : b;
    if (a.Significand() != b.Significand())
        return Quieted(a.Significand() > b.Significand() ? a : b);
    return Quieted(a.IsNegative() ? b : a);
}

Unpacked Unpack(PortableExtended x)
{
    const unsigned biased = x.SignAndExponent() & kExponentMask;
    const int exponent = biased ? int(biased) - kExtended.bias - 63 : kExtended.subnormalExponent;
    const int leadingZeros = std::countl_zero(x.Significand());
    return {x.IsNegative(), exponent - leadingZeros, x.Significand() << leadingZeros};
}

PortableExtended Exact(bool negative, int exponent, std::uint64_t significand)
{
    return PortableExtended::Rounded(negative, exponent, significand, false);
}

PortableExtended Sum(PortableExtended a, PortableExtended b)
{
    if (a.IsInfinite())
        return b.IsInfinite() && a.IsNegative() != b.IsNegative() ? DefaultNaN() : a;
    if (b.IsInfinite())
        return b;
    if (a.IsZero() && b.IsZero())
        return Zero(a.IsNegative() && b.IsNegative());
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    Unpacked x = Unpack(a), y = Unpack(b);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
        std::swap(x, y);
    // Both significands one bit below the top of 128, so that a sum cannot carry out; the
    // bits of the smaller that fall off are kept as a sticky last bit, far below the one
    // that decides the rounding.
    const UInt128 larger = UInt128(x.significand) << 63;
    UInt128 smaller = UInt128(y.significand) << 63;
    const int distance = std::min(x.exponent - y.exponent, 127);
    if (distance > 0) {
        const bool sticky = (smaller & ((UInt128(1) << distance) - 1)) != 0;
        smaller = (smaller >> distance) | sticky;
    }
    if (x.negative == y.negative)
        return PortableExtended::Rounded(x.negative, x.exponent - 63, larger + smaller, false);
    if (larger == smaller)
        return Zero(false);
    return PortableExtended::Rounded(x.negative, x.exponent - 63, larger - smaller, false);
}

// The largest r with r * r <= n, for n >= 2^126.
std::uint64_t IntegerSquareRoot(UInt128 n)
{
    UInt128 r = ~std::uint64_t(0); // not below the root; Newton's steps then fall to it
    for (;;) {
        const UInt128 next = (r + n / r) / 2;
        if (next >= r)
            return std::uint64_t(r);
        r = next;
    }
}

} // namespace

PortableExtended PortableExtended::Rounded(bool negative, int exponent, UInt128 significand, bool inexact)
{
    const Fitted f = Fit(kExtended, exponent, significand, inexact);
    if (f.biasedExponent == kExtended.maximumBiased)
        return Infinity(negative);
    return FromBits(std::uint16_t((negative ? 0x8000 : 0) | f.biasedExponent), f.significand);
}

PortableExtended::PortableExtended(double value)
{
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const unsigned biased = (bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF)
        *this = fraction ? FromBits(std::uint16_t((negative ? 0x8000 : 0) | kExponentMask),
                                    kIntegerBit | kQuietBit | (fraction << 11))
                         : Infinity(negative);
    else if (biased == 0)
        *this = fraction ? Exact(negative, kDouble.subnormalExponent, fraction) : Zero(negative);
    else
        *this = Exact(negative, int(biased) - kDouble.bias - 52, fraction | (std::uint64_t(1) << 52));
}

PortableExtended::PortableExtended(int value)
{
    const auto magnitude = value < 0 ? std::uint64_t(0) - std::uint64_t(std::int64_t(value)) : std::uint64_t(value);
    *this = value ? Exact(value < 0, 0, magnitude) : Zero(false);
}

PortableExtended::operator double() const
{
    const std::uint64_t sign = std::uint64_t(IsNegative()) << 63;
    if (IsNaN())
        return BitCast<double>(sign | (std::uint64_t(0x7FF) << 52) | (std::uint64_t(1) << 51) |
                                     ((significand >> 11) & ((std::uint64_t(1) << 52) - 1)));
    if (IsInfinite())
        return BitCast<double>(sign | (std::uint64_t(0x7FF) << 52));
    if (IsZero())
        return BitCast<double>(sign);
    const Unpacked x = Unpack(*this);
    const Fitted f = Fit(kDouble, x.exponent, x.significand, false);
    const std::uint64_t fraction = f.significand & ((std::uint64_t(1) << 52) - 1);
    return BitCast<double>(sign | (std::uint64_t(f.biasedExponent) << 52) | fraction);
}

bool PortableExtended::IsNaN() const
{
    return (signAndExponent & kExponentMask) == kExponentMask && significand != kIntegerBit;
}

bool PortableExtended::IsInfinite() const
{
    return (signAndExponent & kExponentMask) == kExponentMask && significand == kIntegerBit;
}

bool PortableExtended::IsZero() const
{
    return (signAndExponent & kExponentMask) == 0 && significand == 0;
}

PortableExtended PortableExtended::NearestInteger() const
{
    if (IsNaN())
        return Quieted(*this);
    if (IsInfinite() || IsZero())
        return *this;
    const Unpacked x = Unpack(*this);
    if (x.exponent >= 0)
        return *this;
    // Below 2^64 * 2^-65 = 1/2 the nearest integer is 0.
    const auto units = x.exponent < -64 ? 0 : std::uint64_t(ShiftRounded(x.significand, -x.exponent, false));
    return units ? Exact(x.negative, 0, units) : Zero(x.negative);
}

std::int32_t PortableExtended::ToInt32() const
{
    if (IsZero())
        return 0;
    const Unpacked x = Unpack(*this);
    const auto magnitude = std::int64_t(x.significand >> -x.exponent);
    return std::int32_t(x.negative ? -magnitude : magnitude);
}

PortableExtended PortableExtended::SquareRoot() const
{
    if (IsNaN())
        return Quieted(*this);
    if (IsZero())
        return *this;
    if (IsNegative())
        return DefaultNaN();
    if (IsInfinite())
        return *this;
    const Unpacked x = Unpack(*this);
    // An even exponent, and 127 or 128 bits under the root.
    const bool odd = x.exponent & 1;
    const UInt128 n = UInt128(x.significand) << (odd ? 63 : 64);
    const int exponent = x.exponent - (odd ? 63 : 64);
    const std::uint64_t root = IntegerSquareRoot(n);
    const UInt128 rest = n - UInt128(root) * root;
    // sqrt(n) >= root + 1/2 exactly when n - root^2 > root; it never equals root + 1/2.
    const UInt128 withHalf = (UInt128(root) << 1) | (rest > root);
    return Rounded(false, exponent / 2 - 2, (withHalf << 1) | (rest != 0), false);
}

PortableExtended PortableExtended::operator-() const
{
    return FromBits(std::uint16_t(signAndExponent ^ 0x8000), significand);
}

PortableExtended operator+(PortableExtended a, PortableExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PassedOnNaN(a, b);
    return Sum(a, b);
}

PortableExtended operator-(PortableExtended a, PortableExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PassedOnNaN(a, b);
    return Sum(a, -b);
}

PortableExtended operator*(PortableExtended a, PortableExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PassedOnNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinite() || b.IsInfinite())
        return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(negative);
    if (a.IsZero() || b.IsZero())
        return Zero(negative);
    const Unpacked x = Unpack(a), y = Unpack(b);
    return PortableExtended::Rounded(negative, x.exponent + y.exponent, UInt128(x.significand) * y.significand,
                                     false);
}

PortableExtended operator/(PortableExtended a, PortableExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return PassedOnNaN(a, b);
    const bool negative = a.IsNegative() != b.IsNegative();
    if (a.IsInfinite())
        return b.IsInfinite() ? DefaultNaN() : Infinity(negative);
    if (b.IsInfinite())
        return Zero(negative);
    if (b.IsZero())
        return a.IsZero() ? DefaultNaN() : Infinity(negative);
    if (a.IsZero())
        return Zero(negative);
    const Unpacked x = Unpack(a), y = Unpack(b);
    // 64 or 65 quotient bits from the first division, two more from the remainder: at
    // least 66, the rest of the remainder sticky.
    const UInt128 numerator = UInt128(x.significand) << 64;
    UInt128 quotient = numerator / y.significand, remainder = numerator % y.significand;
    quotient = (quotient << 2) | ((remainder << 2) / y.significand);
    remainder = (remainder << 2) % y.significand;
    return PortableExtended::Rounded(negative, x.exponent - y.exponent - 66, quotient, remainder != 0);
}

std::partial_ordering operator<=>(PortableExtended a, PortableExtended b)
{
    if (a.IsNaN() || b.IsNaN())
        return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero())
        return std::partial_ordering::equivalent;
    if (a.IsNegative() != b.IsNegative())
        return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Finite values and infinities of one sign order as their exponent and significand.
    const auto exponent = [](PortableExtended x) { return x.SignAndExponent() & kExponentMask; };
    const auto order =
        exponent(a) != exponent(b) ? exponent(a) <=> exponent(b) : a.Significand() <=> b.Significand();
    return a.IsNegative() ? 0 <=> order : order <=> 0;
}
