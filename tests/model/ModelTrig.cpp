// SPDX-License-Identifier: MIT
#include "ModelTrig.h"

#include <cmath>

#include "ModelArithmetic.h"

namespace picture_model {

namespace {

// Enough for the remainder of any argument below 2^63 to be exact.
constexpr mpfr_prec_t kWorkingBits = 320;

} // namespace

SineCosine SineAndCosine(double angle)
{
    if (std::fabs(angle) >= 0x1p63)
        return {0, 0};
    mpfr_t quarter, x, q, r, s, c;
    mpfr_inits2(kWorkingBits, quarter, x, q, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_inits2(64, s, c, static_cast<mpfr_ptr>(nullptr));
    // The unit's pi/2: floor(pi * 2^64) / 2^65.
    mpfr_const_pi(quarter, MPFR_RNDN);
    mpfr_mul_2ui(quarter, quarter, 64, MPFR_RNDN);
    mpfr_floor(quarter, quarter);
    mpfr_div_2ui(quarter, quarter, 65, MPFR_RNDN);
    mpfr_set_d(x, angle, MPFR_RNDN);
    // The quotient is never within 2^-130 of a half for a Double below 2^63, so the working
    // precision decides the nearest integer rightly.
    mpfr_div(q, x, quarter, MPFR_RNDN);
    mpfr_rint(q, q, MPFR_RNDN);
    mpfr_mul(r, q, quarter, MPFR_RNDN); // exact
    mpfr_sub(r, x, r, MPFR_RNDN);       // exact
    if (mpfr_zero_p(q))
        mpfr_set(r, x, MPFR_RNDN); // a zero keeps its sign
    mpfr_sin(s, r, MPFR_RNDN);
    mpfr_cos(c, r, MPFR_RNDN);
    const long quarters = ((mpfr_get_si(q, MPFR_RNDN) % 4) + 4) % 4;
    const Extended sine = Extended::FromRounded(s), cosine = Extended::FromRounded(c);
    mpfr_clears(quarter, x, q, r, s, c, static_cast<mpfr_ptr>(nullptr));
    switch (quarters) {
    case 0: return {Stored(sine), Stored(cosine)};
    case 1: return {Stored(cosine), Stored(-sine)};
    case 2: return {Stored(-sine), Stored(-cosine)};
    default: return {Stored(-cosine), Stored(sine)};
    }
}

} // namespace picture_model
