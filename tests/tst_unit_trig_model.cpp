// SPDX-License-Identifier: MIT
// The software model of the unit's fsin and fcos against MPFR, bit for bit, on every machine:
// MPFR reduces the argument exactly by the unit's 66-bit pi/2, made here from its own pi,
// and rounds the sine or cosine of the remainder correctly to the extended format. Over
// every rolling angle the fields give around the panel's defaults, angles next to multiples
// of pi/2, up to the edge at 2^63, tiny and subnormal ones, and random ones of every size.
// The live unit is no oracle: its fsin and fcos differ between processors (the bench prints
// how far they are from the model on the machine it runs on). And the series before their
// last rounding, against MPFR's sine and cosine, where the series are at their weakest.
//
// Plain C++ without Qt, like tst_portable_extended.

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <cstdio>
#include <string>
#include <vector>

#include "ArithmeticSetUp.h"
#include "UnitTrigModel.h"
#include "ExtendedOracle.h"
#include "HexText.h"
#include "PlainCheck.h"
#include "SplitMix64.h"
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
        const unsigned quarters = Reduce(argument);
        const int ternary = mpfr_sin_cos(sine, cosine, r, MPFR_RNDN);
        Subnormalized(sine, Ternary(ternary & 3));
        Subnormalized(cosine, Ternary(ternary >> 2));
        const PortableExtended s = Encoded(sine), c = Encoded(cosine);
        switch (quarters) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
        }
    }

    // The sine or cosine of the same argument unrounded, within 2^-300 of itself: in `exact`,
    // which has the working precision.
    void Unrounded(PortableExtended argument, bool ofCosine, mpfr_t exact)
    {
        // sin(r + j P) and cos(r + j P) for j = 0, 1, 2, 3, as +-sin r or +-cos r.
        const unsigned j = (Reduce(argument) + (ofCosine ? 1 : 0)) % 4;
        if (j % 2)
            mpfr_cos(exact, r, MPFR_RNDN);
        else
            mpfr_sin(exact, r, MPFR_RNDN);
        if (j >= 2)
            mpfr_neg(exact, exact, MPFR_RNDN);
    }

    static constexpr mpfr_prec_t kWorking = 320;

private:
    // r := x - q P exactly, with q the nearest integer to x / P; gives q mod 4.
    unsigned Reduce(PortableExtended argument)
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
        const auto turn = mpfr_get_sj(q, MPFR_RNDN);
        return unsigned(turn % 4 + 4) % 4;
    }

    // Of mpfr_sin_cos's two-bit answer for one result: 1 above the exact value, 2 below.
    static int Ternary(int bits) { return bits == 1 ? 1 : bits == 2 ? -1 : 0; }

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

// Arguments whose remainder after the unit's pi/2 lies near +-pi/4, where the series take
// their largest r^2 and converge slowest, and near 0, where the reduction cancels most bits
// of the argument or the argument itself is tiny (subnormal among them), so that a product
// of small fixed-point numbers keeps the fewest bits.
std::vector<PortableExtended> HardestArguments()
{
    std::vector<PortableExtended> arguments;
    SplitMix64 random(2);
    mpfr_t halfPi, exact, x;
    mpfr_init2(halfPi, 200);
    mpfr_init2(exact, 200);
    mpfr_init2(x, kPrecision);
    mpfr_const_pi(halfPi, MPFR_RNDN);
    mpfr_div_2ui(halfPi, halfPi, 1, MPFR_RNDN);
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t r = random.Next();
        const bool negative = r & 1;
        const auto withSign = [negative](PortableExtended y) { return negative ? -y : y; };

        // (q + 1/2) pi/2 less a part of pi/2, mostly a small one, q below 2^40 so that the
        // argument's last bit lies far below the remainder's distance from pi/4.
        const std::uint64_t q = random.Next() >> (24 + (r >> 1) % 40);
        const double little = double(random.Next() >> 11) * 0x1p-53 * std::ldexp(1.0, -int((r >> 8) % 24));
        mpfr_set_d(exact, double(q) + 0.5 - little, MPFR_RNDN);
        mpfr_mul(exact, exact, halfPi, MPFR_RNDN);
        mpfr_set(x, exact, MPFR_RNDN);
        arguments.push_back(withSign(Encoded(x)));

        // Tiny: from 1/4 down to where r^2 leaves the fixed point, and the subnormals and the
        // smallest normal values.
        const auto biased = std::uint16_t((r >> 16) % 2 ? extended_format::kExponentBias - 3 - (r >> 17) % 70 : (r >> 17) % 64);
        const std::uint64_t significand = random.Next(), top = extended_format::kIntegerBit;
        arguments.push_back(withSign(PortableExtended::FromBits(biased, biased ? significand | top : significand & ~top)));

        // Within two of its last bits of q pi/2, q below 2^62.
        mpfr_mul_ui(x, halfPi, (random.Next() >> (2 + (r >> 32) % 62)) | 1, MPFR_RNDN);
        const int steps = int((r >> 40) % 5) - 2;
        for (int k = 0; k < std::abs(steps); ++k)
            steps > 0 ? mpfr_nextabove(x) : mpfr_nextbelow(x);
        arguments.push_back(withSign(Encoded(x)));
    }
    mpfr_clears(halfPi, exact, x, static_cast<mpfr_ptr>(nullptr));
    return arguments;
}

// The series before their last rounding, against MPFR's sine and cosine.
//
// UnitTrigBeforeRounding gives the value that the model rounds to 64 bits: A plus a part f
// of its last unit u, 0 < f < 1. That rounding is correct when no midpoint between two
// neighbouring values of the format lies between the exact value v and A + f u. A has at
// least 66 bits, so every midpoint is a whole number of units u and none lies strictly
// between A and A + u: the rounding is correct when both A and A + u lie closer to v than
// the nearest midpoint does. Midpoints lie 2^-64 |v| apart or more, so an error below
// 2^-120 |v| leaves the rounding correct for every v whose 56 bits after its 65th are not
// all equal, as they are only next to a midpoint; the check also asks that of each argument
// here, so that on them the bound alone makes every last rounding correct. The model's
// fixed point stays within it: its few truncated products of 128 bits cost 2^-126 of the
// result or less each, the terms after 1/34! less still; none here is off by 2^-123.
// A series one term short misses t^11/23! near pi/4, about 2^-82, and fails it by far.
void SeriesWithinTheBoundBeforeRounding(const std::vector<PortableExtended>& arguments)
{
    constexpr long kBoundBits = 120;
    constexpr long kWithin = std::numeric_limits<long>::min();
    TrigOracle oracle;
    Check decided("the bound leaves no midpoint near the exact sine and cosine of " + std::to_string(arguments.size()) +
                  " arguments");
    Check bounded("sine and cosine of " + std::to_string(arguments.size()) +
                  " arguments within 2^-120 of themselves before their last rounding");
    mpfr_t exact, approximation, error, bound, units;
    mpfr_inits2(TrigOracle::kWorking, exact, approximation, error, bound, units, static_cast<mpfr_ptr>(nullptr));
    for (const PortableExtended x : arguments) {
        if (x.IsZero())
            continue;
        for (const bool ofCosine : {false, true}) {
            oracle.Unrounded(x, ofCosine, exact);
            mpfr_abs(bound, exact, MPFR_RNDN);
            mpfr_div_2ui(bound, bound, kBoundBits, MPFR_RNDN);
            const UnroundedTrig a = UnitTrigBeforeRounding(x, ofCosine);
            // A and A + u with their sign, exact in the working precision, against v.
            long furthest = kWithin; // the larger error over |v|, as a power of 2, if beyond the bound
            for (const UInt128 significand : {a.significand, a.significand + 1}) {
                mpfr_set_uj_2exp(approximation, std::uint64_t(significand >> 64), a.exponent + 64, MPFR_RNDN);
                mpfr_set_uj_2exp(error, std::uint64_t(significand), a.exponent, MPFR_RNDN);
                mpfr_add(approximation, approximation, error, MPFR_RNDN);
                if (a.negative)
                    mpfr_neg(approximation, approximation, MPFR_RNDN);
                mpfr_sub(error, approximation, exact, MPFR_RNDN);
                mpfr_abs(error, error, MPFR_RNDN);
                if (mpfr_cmp(error, bound) > 0)
                    furthest = std::max(furthest, long(mpfr_get_exp(error) - mpfr_get_exp(exact)));
            }
            const std::string what = std::string(ofCosine ? "cos " : "sin ") + Argument(x);
            if (furthest != kWithin)
                bounded.Fail(what + ": off by 2^" + std::to_string(furthest) + " of itself");
            // |v| in units of the last of the format's 64 bits (of its subnormals below the
            // normal range): a midpoint is a whole number and a half.
            mpfr_abs(units, exact, MPFR_RNDN);
            const long lastBit = std::max(long(mpfr_get_exp(units)) - 64, long(extended_format::kSubnormalExponent));
            mpfr_mul_2si(units, units, -lastBit, MPFR_RNDN);
            mpfr_frac(units, units, MPFR_RNDN);
            mpfr_sub_d(units, units, 0.5, MPFR_RNDN);
            mpfr_abs(units, units, MPFR_RNDN);
            mpfr_mul_2si(units, units, lastBit, MPFR_RNDN);
            if (mpfr_cmp(units, bound) <= 0)
                decided.Fail(what + ": a midpoint lies within 2^-120 of the exact value");
        }
    }
    mpfr_clears(exact, approximation, error, bound, units, static_cast<mpfr_ptr>(nullptr));
}

} // namespace

int main()
{
    SetUpArithmetic();
    ResultsByTheirBits();
    EveryResultIsMpfrs(Arguments());
    SeriesWithinTheBoundBeforeRounding(HardestArguments());
    return plain_check::Verdict();
}
