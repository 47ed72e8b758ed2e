// SPDX-License-Identifier: MIT
// Powers of ten as the number fields read them: 10^k correctly rounded to the extended
// format, against MPFR, bit for bit, for every exponent whose power is neither 0 nor infinite,
// a hundred beyond either end, and some far beyond.
//
// Plain C++ without Qt, like tst_portable_extended.

#include <vector>

#include "ArithmeticSetUp.h"
#include "ExtendedOracle.h"
#include "HexText.h"
#include "PlainCheck.h"
#include "PowersOfTen.h"

namespace {

using namespace extended_oracle;

std::vector<long long> Exponents()
{
    std::vector<long long> exponents;
    for (long long k = kSmallestPowerOfTen - 100; k <= kLargestPowerOfTen + 100; ++k)
        exponents.push_back(k);
    for (const long long far : {1'000'000LL, 123'456'789LL, 1LL << 40, 9'223'372'036'854'775'807LL})
        exponents.insert(exponents.end(), {far, -far});
    exponents.push_back(-9'223'372'036'854'775'807LL - 1);
    return exponents;
}

void EveryPowerIsMpfrs()
{
    plain_check::Check check("every power of ten against MPFR's");
    const ExtendedRange range;
    mpfr_t ten, power;
    mpfr_init2(ten, kPrecision);
    mpfr_init2(power, kPrecision);
    mpfr_set_ui(ten, 10, MPFR_RNDN);
    for (const long long k : Exponents()) {
        Subnormalized(power, mpfr_pow_sj(power, ten, k, MPFR_RNDN));
        const PortableExtended expected = Encoded(power), ours = NearestPowerOfTen(k);
        if (!Same(ours, expected))
            check.Fail("10^" + std::to_string(k) + ": " + Hex(ours) + ", MPFR " + Hex(expected));
    }
    mpfr_clears(ten, power, static_cast<mpfr_ptr>(nullptr));
}

} // namespace

int main()
{
    SetUpArithmetic();
    EveryPowerIsMpfrs();
    return plain_check::Verdict();
}
