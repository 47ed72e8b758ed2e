// SPDX-License-Identifier: MIT
// MPFR as the oracle of the x87 extended format: results rounded correctly to its 64-bit
// significand within its exponent range, subnormals included, and read as the format's bits
// by a conversion of its own, apart from the rounding code under test. Plain C++ without Qt.
#pragma once

#include <cstdint> // before mpfr.h, for its functions of intmax_t
#include <cstdio>
#include <string>

#include <mpfr.h>

#include "ExtendedFormat.h"
#include "PortableExtended.h"

namespace extended_oracle {

// In MPFR's terms a value is m * 2^e with 1/2 <= m < 1: the largest finite extended value
// lies below 2^16384, the smallest subnormal 2^-16445 is 1/2 * 2^-16444.
constexpr mpfr_exp_t kEmin = -16444, kEmax = 16384;
constexpr mpfr_prec_t kPrecision = 64;
using extended_format::kExponentBias;
using extended_format::kExponentMask;
using extended_format::kIntegerBit;

// MPFR's exponent range set to the format's while it lives.
class ExtendedRange {
public:
    ExtendedRange() : emin(mpfr_get_emin()), emax(mpfr_get_emax())
    {
        mpfr_set_emin(kEmin);
        mpfr_set_emax(kEmax);
    }
    ~ExtendedRange()
    {
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

private:
    mpfr_exp_t emin, emax;
};

// A rounding to nearest into a variable of kPrecision bits, made within ExtendedRange,
// finished: below the normal range the last bit keeps the weight 2^-16445.
inline void Subnormalized(mpfr_t y, int ternary)
{
    mpfr_subnormalize(y, ternary, MPFR_RNDN);
}

// The format's encoding of a result made as above.
inline PortableExtended Encoded(const mpfr_t y)
{
    const std::uint16_t sign = mpfr_signbit(y) ? 0x8000 : 0;
    if (mpfr_nan_p(y))
        return PortableExtended::FromBits(0xFFFF, kIntegerBit | extended_format::kQuietBit);
    if (mpfr_inf_p(y))
        return PortableExtended::FromBits(sign | kExponentMask, kIntegerBit);
    if (mpfr_zero_p(y))
        return PortableExtended::FromBits(sign, 0);
    mpz_t z;
    mpz_init(z);
    const mpfr_exp_t e = mpfr_get_z_2exp(z, y); // |y| = z * 2^e, 2^63 <= z < 2^64
    std::uint64_t significand = 0;
    mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, z);
    mpz_clear(z);
    const long biased = long(e) + 63 + kExponentBias;
    if (biased >= 1)
        return PortableExtended::FromBits(std::uint16_t(sign | biased), significand);
    return PortableExtended::FromBits(sign, significand >> (1 - biased)); // subnormal: the bits shifted out are 0
}

// x exactly, in a variable of at least 64 bits.
inline void SetExactly(mpfr_t y, PortableExtended x)
{
    const unsigned biased = x.SignAndExponent() & kExponentMask;
    const long exponent = long(biased ? biased : 1) - kExponentBias - 63;
    mpfr_set_uj_2exp(y, x.Significand(), exponent, MPFR_RNDN);
    if (x.IsNegative())
        mpfr_neg(y, y, MPFR_RNDN);
}

inline bool Same(PortableExtended a, PortableExtended b)
{
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

} // namespace extended_oracle
