// SPDX-License-Identifier: MIT
#include "ModelFields.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <stdexcept>

#include <gmp.h>

#include "ModelArithmetic.h"

namespace picture_model {

double ReadField(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        throw std::invalid_argument("an empty field");
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    std::uint64_t n = 0;
    long afterPoint = 0;
    bool point = false, digits = false;
    for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !point)); ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        if (n > (UINT64_MAX - 9) / 10)
            throw std::invalid_argument("more digits than the model reads exactly");
        n = 10 * n + std::uint64_t(text[i] - '0');
        afterPoint += point;
        digits = true;
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t end = 0;
        exponent = std::stol(text.substr(i + 1), &end);
        i += 1 + end;
    }
    if (!digits || i != text.size())
        throw std::invalid_argument("a malformed field: " + text);
    // N · 10^(E − F) with as few roundings as the format allows: 10^k is exact in it up to
    // k = 27 (5^27 < 2^64), so up to there the value is one product, or for a negative E − F one
    // quotient by 10^(F − E), rounded once; beyond, the power itself is rounded first.
    const long k = exponent - afterPoint;
    constexpr long kLargestExactPower = 27;
    const Extended whole = Extended::FromInteger(n);
    const Extended value = k < 0 && -k <= kLargestExactPower ? whole / Extended::PowerOfTen(-k)
                                                             : whole * Extended::PowerOfTen(k);
    return Stored(negative ? -value : value);
}

double TopEdge(double x1, double x2, double y1, int clientWidth, int clientHeight)
{
    const Extended t = Extended(clientHeight) * (Extended(x2) - Extended(x1));
    return Stored(t / Extended(clientWidth) + Extended(y1));
}

namespace {

std::string Decimal(const mpz_t z)
{
    std::string digits(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, z);
    digits.resize(std::strlen(digits.c_str()));
    return digits;
}

// z := z * 10^k, or z / 10^k rounded down for a negative k.
void ScaleByPowerOfTen(mpz_t z, long k)
{
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(k < 0 ? -k : k));
    if (k < 0)
        mpz_fdiv_q(z, z, power);
    else
        mpz_mul(z, z, power);
    mpz_clear(power);
}

} // namespace

std::string TwoDecimals(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e36)
        throw std::invalid_argument("the exponent form is not modelled");
    mpz_t kept, rest;
    mpz_inits(kept, rest, nullptr);
    // First rounded to 17 decimals below 10, else to 18 significant digits, ties to even:
    // kept counts units of 10^-places.
    long places = 17;
    if (magnitude >= 10) {
        mpz_set_d(kept, std::floor(magnitude));
        places = 18 - long(Decimal(kept).size());
    }
    mpq_t scaled;
    mpq_init(scaled);
    mpq_set_d(scaled, magnitude);
    ScaleByPowerOfTen(mpq_numref(scaled), std::max(places, 0L));
    ScaleByPowerOfTen(mpq_denref(scaled), std::max(-places, 0L));
    mpq_canonicalize(scaled);
    mpz_fdiv_qr(kept, rest, mpq_numref(scaled), mpq_denref(scaled));
    mpz_mul_2exp(rest, rest, 1);
    const int half = mpz_cmp(rest, mpq_denref(scaled));
    if (half > 0 || (half == 0 && mpz_odd_p(kept)))
        mpz_add_ui(kept, kept, 1);
    // Then the hundredths, raised by one when the next digit is 5 or more.
    mpz_set(rest, kept);
    ScaleByPowerOfTen(kept, 2 - places);
    ScaleByPowerOfTen(rest, 3 - places);
    if (mpz_fdiv_ui(rest, 10) >= 5)
        mpz_add_ui(kept, kept, 1);
    const unsigned long hundredths = mpz_fdiv_q_ui(kept, kept, 100);
    std::string text = value < 0 ? "-" : "";
    text += Decimal(kept) + '.' + char('0' + hundredths / 10) + char('0' + hundredths % 10);
    mpq_clear(scaled);
    mpz_clears(kept, rest, nullptr);
    return text;
}

} // namespace picture_model
