// SPDX-License-Identifier: MIT
#include "ModelArithmetic.h"

#include <cmath>

namespace picture_model {

namespace {

// Does arithmetic at 64-bit precision through MPFR and raises the traps. An operator hands a
// single MPFR call to Rounded, which owns the temporary, copies it out and passes the copy to
// Checked, so a result is rounded once. Division and Sqrt test their operands first and throw
// before MPFR runs. Stored and Pixel are the ways out to double and to 32-bit integers, where the
// range is checked after rounding.
constexpr mpfr_prec_t kExtendedBits = 64;
// The extended format's normal range: 2^-16382 <= |x| < 2^16384. The rules' operands are
// Doubles, far inside it; a result outside would mean a case the model does not cover.
constexpr mpfr_exp_t kExtendedEmin = -16381, kExtendedEmax = 16384;

// MPFR exponents belong to a significand in [1/2, 1), so 1 has exponent 1 and 2^-16382 has
// exponent -16381, the lower limit. A zero is not regular and passes through.
Extended Checked(Extended x)
{
    const mpfr_srcptr v = x.Get();
    if (mpfr_regular_p(v) && (mpfr_get_exp(v) < kExtendedEmin || mpfr_get_exp(v) > kExtendedEmax))
        throw std::logic_error("a result outside the extended format's normal range");
    return x;
}

template <typename Operation>
Extended Rounded(Operation operation)
{
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    operation(r);
    Extended result = Extended::FromRounded(r);
    mpfr_clear(r);
    return Checked(result);
}

} // namespace

Extended::Extended(double v)
{
    mpfr_init2(value, kExtendedBits);
    mpfr_set_d(value, v, MPFR_RNDN); // exact: 53 bits fit in 64
}

Extended Extended::FromInteger(std::uint64_t n)
{
    // mpfr_set_uj returns nonzero when it had to round. The widest input, 2^64 - 1, needs exactly
    // 64 bits.
    Extended x;
    if (mpfr_set_uj(x.value, n, MPFR_RNDN) != 0)
        throw std::logic_error("an integer that the extended format does not hold exactly");
    return x;
}

Extended::Extended(const Extended& other)
{
    mpfr_init2(value, kExtendedBits);
    mpfr_set(value, other.value, MPFR_RNDN);
}

Extended& Extended::operator=(const Extended& other)
{
    // The target is already initialised at the same precision, so it is set without a new
    // mpfr_init2, and the copy is exact.
    mpfr_set(value, other.value, MPFR_RNDN);
    return *this;
}

Extended::~Extended() { mpfr_clear(value); }

Extended Extended::FromRounded(mpfr_srcptr rounded)
{
    Extended x;
    mpfr_set(x.value, rounded, MPFR_RNDN);
    return x;
}

Extended operator+(const Extended& a, const Extended& b)
{
    return Rounded([&](mpfr_ptr r) { mpfr_add(r, a.value, b.value, MPFR_RNDN); });
}

Extended operator-(const Extended& a, const Extended& b)
{
    return Rounded([&](mpfr_ptr r) { mpfr_sub(r, a.value, b.value, MPFR_RNDN); });
}

Extended operator*(const Extended& a, const Extended& b)
{
    return Rounded([&](mpfr_ptr r) { mpfr_mul(r, a.value, b.value, MPFR_RNDN); });
}

Extended operator/(const Extended& a, const Extended& b)
{
    // 0 / 0 is an invalid operation, while 1 / 0 is a division by zero.
    if (mpfr_zero_p(b.value))
        throw Trap(mpfr_zero_p(a.value) ? kInvalid : kDivisionByZero);
    return Rounded([&](mpfr_ptr r) { mpfr_div(r, a.value, b.value, MPFR_RNDN); });
}

Extended Extended::operator-() const
{
    return Rounded([&](mpfr_ptr r) { mpfr_neg(r, value, MPFR_RNDN); });
}

Extended Sqrt(const Extended& a)
{
    if (mpfr_sgn(a.value) < 0)
        throw Trap(kInvalid);
    return Rounded([&](mpfr_ptr r) { mpfr_sqrt(r, a.value, MPFR_RNDN); });
}

Extended Extended::PowerOfTen(long k)
{
    mpq_t exact;
    // mpq_init gives 0/1, so filling the numerator alone yields 10^|k|. For k = -2 that is 100/1,
    // inverted to 1/100 and only then rounded, once.
    mpq_init(exact);
    mpz_ui_pow_ui(mpq_numref(exact), 10, static_cast<unsigned long>(k < 0 ? -k : k));
    if (k < 0)
        mpq_inv(exact, exact);
    Extended result = Rounded([&](mpfr_ptr r) { mpfr_set_q(r, exact, MPFR_RNDN); });
    mpq_clear(exact);
    return result;
}

double Stored(const Extended& x)
{
    const mpfr_srcptr v = x.Get();
    if (!mpfr_regular_p(v))
        return mpfr_get_d(v, MPFR_RNDN); // a zero keeps its sign
    // A Double's last bit has the weight 2^-1074 below the normal range, 2^(e-53) above it.
    const mpfr_exp_t e = mpfr_get_exp(v); // 2^(e-1) <= |x| < 2^e
    // Below the normal range the available bits shrink with the exponent: 2^-1074 has e = -1073
    // and gets 1 bit, and values from 2^-1075 up to 2^-1074 have e = -1074 and get 0.
    const long bits = e >= -1021 ? 53 : long(e) + 1074;
    double d;
    if (bits >= 1) {
        mpfr_t r;
        mpfr_init2(r, bits);
        mpfr_set(r, v, MPFR_RNDN);
        d = mpfr_get_d(r, MPFR_RNDN); // exact
        mpfr_clear(r);
    } else {
        // Below half the smallest subnormal: 0; a tie (exactly half) goes to the even 0.
        const bool aboveHalf = bits == 0 && mpfr_cmp_ui_2exp(v, 1, -1075) * mpfr_sgn(v) > 0;
        d = aboveHalf ? 0x1p-1074 : 0.0;
        if (mpfr_signbit(v))
            d = -d;
    }
    // Tested after rounding, because a value just below 2^1024 can still round up out of range.
    if (std::isinf(d))
        throw Trap(kOverflow);
    return d;
}

std::int32_t Pixel(const Extended& x)
{
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    mpfr_rint(r, x.Get(), MPFR_RNDN);
    // The range applies to the rounded value: 2147483647.4 fits, but 2147483647.5 ties to the even
    // 2147483648 and traps.
    const bool fits = mpfr_cmp_si(r, INT32_MIN) >= 0 && mpfr_cmp_si(r, INT32_MAX) <= 0;
    const long pixel = fits ? mpfr_get_si(r, MPFR_RNDN) : 0;
    // Released before the throw, so a trap does not leak r.
    mpfr_clear(r);
    if (!fits)
        throw Trap(kInvalid);
    return static_cast<std::int32_t>(pixel);
}

} // namespace picture_model
