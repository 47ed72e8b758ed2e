// SPDX-License-Identifier: MIT
#pragma once

// The x87 extended format (sign, 15-bit exponent, 64-bit significand with an explicit
// integer bit) in software, for machines whose compiler has no such long double. Every
// operation gives the bits that the x87 unit gives with 64-bit precision, rounding to
// nearest with ties to even and every exception masked: gradual underflow, infinities on
// overflow, the unit's default NaN for invalid operations and its rules for which NaN an
// operation passes on. The members are laid out as the unit stores the format in memory.

#include <compare>
#include <cstdint>

__extension__ typedef unsigned __int128 UInt128;

class PortableExtended {
public:
    PortableExtended() = default; // +0
    PortableExtended(double value);
    PortableExtended(int value);

    // The value that the unit reads from these bits. It never makes the encodings with an
    // exponent above 0 and no integer bit (unnormals, pseudo-NaNs, pseudo-infinities), and an
    // operation on one is an invalid operation: they throw InvalidOperation. A pseudo-denormal
    // (exponent 0 with the integer bit) is the value of exponent 1 with the same significand.
    static PortableExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand);

    // (significand + f) * 2^exponent rounded to the format, where 0 < f < 1 when `inexact`
    // and f = 0 otherwise. An inexact significand must have at least 66 bits, so that the
    // bit that decides the rounding is among them.
    static PortableExtended Rounded(bool negative, int exponent, UInt128 significand, bool inexact);

    std::uint16_t SignAndExponent() const { return signAndExponent; }
    std::uint64_t Significand() const { return significand; }

    // Rounded to the nearest double, ties to even; beyond the double range an infinity.
    explicit operator double() const;

    bool IsNaN() const;
    bool IsInfinite() const;
    bool IsZero() const;
    bool IsNegative() const { return signAndExponent >> 15; }

    // The nearest integer, ties to even, in the format (the unit's frndint).
    PortableExtended NearestInteger() const;
    // An integral value within the int32 range as an int32.
    std::int32_t ToInt32() const;
    PortableExtended SquareRoot() const;

    PortableExtended operator-() const;
    friend PortableExtended operator+(PortableExtended a, PortableExtended b);
    friend PortableExtended operator-(PortableExtended a, PortableExtended b);
    friend PortableExtended operator*(PortableExtended a, PortableExtended b);
    friend PortableExtended operator/(PortableExtended a, PortableExtended b);
    PortableExtended& operator*=(PortableExtended b) { return *this = *this * b; }

    // NaNs are unordered; the two zeros are equal.
    friend std::partial_ordering operator<=>(PortableExtended a, PortableExtended b);
    friend bool operator==(PortableExtended a, PortableExtended b) { return (a <=> b) == 0; }

private:
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
};
