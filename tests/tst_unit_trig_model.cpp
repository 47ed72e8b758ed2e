// SPDX-License-Identifier: MIT
// The software model of the unit's fsin and fcos against MPFR, bit for bit, on every machine:
// MPFR reduces the argument exactly by the unit's 66-bit pi/2, made here from its own pi,
// and rounds the sine or cosine of the remainder correctly to the extended format. Over
// every rolling angle the fields give around the panel's defaults, angles next to multiples
// of pi/2, up to the edge at 2^63, tiny and subnormal ones, and random ones of every size.
// The live unit is no oracle: its fsin and fcos differ between processors (the bench prints
// how far they are from the model on the machine it runs on).
//
// Plain C++ without Qt, like tst_portable_extended.

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArithmeticSetUp.h"
#include "UnitTrigModel.h"
#include "ExtendedOracle.h"
#include "HexText.h"
#include "PlainCheck.h"
#include "TrigArguments.h"

namespace {

using plain_check::Check;
using namespace extended_oracle;
using trig_arguments::Arguments;
using trig_arguments::kQuarterTurn;

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

std::string Argument(PortableExtended x)
{
    char text[40];
    std::snprintf(text, sizeof text, " (about %.17g)", double(x));
    return Hex(x) + text;
}

void Expect(Check& check, const char* what, PortableExtended got, Bits expected)
{
    const PortableExtended wanted = PortableExtended::FromBits(expected.signAndExponent, expected.significand);
    if (!Same(got, wanted))
        check.Fail(std::string(what) + ": " + Hex(got) + ", expected " + Hex(wanted));
}

void ResultsByTheirBits()
{
    Check check("results by their bits");
    // pi66/2 - the double = 6.1230317691118863e-17; the true cosine is 6.123233995736766e-17.
    Expect(check, "cos of the double nearest pi/2", UnitCosine(kQuarterTurn), {0x3FC9, 0x8D30000000000000});
    Expect(check, "sin of the double nearest pi/2", UnitSine(kQuarterTurn), {0x3FFF, 0x8000000000000000});
    Expect(check, "sin -0", UnitSine(-PortableExtended()), {0x8000, 0});
    Expect(check, "cos -0", UnitCosine(-PortableExtended()), {0x3FFF, 0x8000000000000000});
    Expect(check, "sin of the smallest subnormal", UnitSine(PortableExtended::FromBits(0x8000, 1)), {0x8000, 1});
    Expect(check, "cos 2^-32, just above the tie 1 - 2^-65", UnitCosine(0x1p-32), {0x3FFF, 0x8000000000000000});
    Expect(check, "sin 1e-5", UnitSine(1e-5), {0x3FEE, 0xA7C5AC470F4512EB});
    Expect(check, "sin -3", UnitSine(-3), {0xBFFC, 0x9081C36DB6AADA79});
    Expect(check, "cos 100", UnitCosine(100), {0x3FFE, 0xDCC0EDFB32FEFB21});
    Expect(check, "cos 1e18", UnitCosine(1e18), {0x3FFB, 0xF50B31631BCFD88C});
    Expect(check, "sin 2^62", UnitSine(0x1p62), {0xBFFE, 0xB506A9DD559CF157});
}

// The unit's sine and cosine as MPFR computes them: x - q P exactly, with P the unit's pi/2
// and q the nearest integer to x / P, then +-sin or +-cos of the remainder as q mod 4 says,
// rounded correctly to the extended format.
class TrigOracle {
public:
    TrigOracle()
    {
        mpfr_inits2(kWorking, halfPi, x, q, r, static_cast<mpfr_ptr>(nullptr));
        mpfr_inits2(kPrecision, sine, cosine, static_cast<mpfr_ptr>(nullptr));
        // pi cut to 66 bits, floor(pi * 2^64), and halved: 2^-65 is its last bit.
        mpfr_const_pi(halfPi, MPFR_RNDN);
        mpfr_mul_2ui(halfPi, halfPi, 64, MPFR_RNDN);
        mpfr_floor(halfPi, halfPi);
        mpfr_div_2ui(halfPi, halfPi, 65, MPFR_RNDN);
    }
    ~TrigOracle() { mpfr_clears(halfPi, x, q, r, sine, cosine, static_cast<mpfr_ptr>(nullptr)); }
    TrigOracle(const TrigOracle&) = delete;
    TrigOracle& operator=(const TrigOracle&) = delete;

    // Sine and cosine of an argument below 2^63 in magnitude.
    std::pair<PortableExtended, PortableExtended> Of(PortableExtended argument)
    {
        SetExactly(x, argument);
        mpfr_div(q, x, halfPi, MPFR_RNDN); // within 2^-300 of x / P, which lies at least 2^-130 from a half
        mpfr_rint(q, q, MPFR_RNDN);
        if (mpfr_zero_p(q)) {
            mpfr_set(r, x, MPFR_RNDN); // keeps the sign of a zero
        } else {
            mpfr_mul(r, q, halfPi, MPFR_RNDN); // exact: 64 and 66 bits
            mpfr_sub(r, x, r, MPFR_RNDN);      // exact: the bits of both lie within 200
        }
        const int ternary = mpfr_sin_cos(sine, cosine, r, MPFR_RNDN);
        Subnormalized(sine, Ternary(ternary & 3));
        Subnormalized(cosine, Ternary(ternary >> 2));
        const auto turn = mpfr_get_sj(q, MPFR_RNDN);
        const unsigned quarters = unsigned(turn % 4 + 4) % 4;
        const PortableExtended s = Encoded(sine), c = Encoded(cosine);
        switch (quarters) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
        }
    }

private:
    // Of mpfr_sin_cos's two-bit answer for one result: 1 above the exact value, 2 below.
    static int Ternary(int bits) { return bits == 1 ? 1 : bits == 2 ? -1 : 0; }

    static constexpr mpfr_prec_t kWorking = 320;
    mpfr_t halfPi, x, q, r, sine, cosine;
};

void EveryResultIsMpfrs(const std::vector<PortableExtended>& arguments)
{
    const ExtendedRange range;
    TrigOracle oracle;
    // Destroyed, and so reported, in the reverse order.
    Check cosine("cosine of " + std::to_string(arguments.size()) + " arguments against MPFR's");
    Check sine("sine of " + std::to_string(arguments.size()) + " arguments against MPFR's");
    for (const PortableExtended x : arguments) {
        const auto [expectedSine, expectedCosine] = oracle.Of(x);
        const PortableExtended s = UnitSine(x), c = UnitCosine(x);
        if (!Same(s, expectedSine))
            sine.Fail("sin " + Argument(x) + ": " + Hex(s) + ", MPFR " + Hex(expectedSine));
        if (!Same(c, expectedCosine))
            cosine.Fail("cos " + Argument(x) + ": " + Hex(c) + ", MPFR " + Hex(expectedCosine));
    }
}

} // namespace

int main()
{
    SetUpArithmetic();
    ResultsByTheirBits();
    EveryResultIsMpfrs(Arguments());
    return plain_check::Verdict();
}
