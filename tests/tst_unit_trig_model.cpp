// SPDX-License-Identifier: MIT
// The software model of the unit's fsin and fcos. Everywhere: a few results by their bits,
// and a checksum of the model's results over many arguments, recorded on x86, so that
// another machine's build of the model gives the same bits. On x86 also: every argument
// against the unit. The two may differ by one unit in the last of the 64 bits (the unit does
// not always round correctly), so stored as doubles they may differ only where the model's
// result lies at the 64 -> 53 rounding boundary.
//
// Plain C++ without Qt, like tst_portable_extended.

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArithmeticSetUp.h"
#include "UnitTrigModel.h"
#include "PlainCheck.h"
#include "X87Unit.h"

namespace {

using plain_check::Fail;

std::uint64_t Next(std::uint64_t& state) // SplitMix64
{
    std::uint64_t z = state += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

PortableExtended Exact(double x)
{
    return x;
}

double Stored(PortableExtended x)
{
    return double(x);
}

// The rolling angle of one step as the program forms it from its fields: the step is a
// hundredth of the way between the wheel's two end places, the angle -step / radius.
double RollingAngle(double x1, double x2, double radius)
{
    const PortableExtended hundredth = PortableExtended(1) / 100;
    const double step = Stored(((Exact(x2) - x1) - 2 * Exact(radius)) * hundredth);
    return Stored(-Exact(step) / radius);
}

// A field holding n thousandths, as the number rule reads it.
double Thousandths(int n)
{
    return Stored(PortableExtended(n) / 1000);
}

constexpr double kQuarterTurn = std::bit_cast<double>(0x3FF921FB54442D18ull); // the wheel's spokes

// Every rolling angle that the fields give with three decimals when one of the left edge,
// the right edge (near the defaults -1 and 9) and the radius (from 0.001 to 200, default 1)
// differs from its default; the quarter turn; random angles of every size below 2^63; and
// angles next to multiples of the unit's pi/2, where the reduction cancels most bits.
std::vector<PortableExtended> Arguments()
{
    std::vector<PortableExtended> arguments{kQuarterTurn, -kQuarterTurn, RollingAngle(-1, 9, 1)};
    for (int n = 1; n <= 200000; ++n)
        arguments.push_back(RollingAngle(-1, 9, Thousandths(n)));
    for (int n = -100000; n <= 100000; ++n) {
        arguments.push_back(RollingAngle(-1, 9 + Thousandths(n), 1));
        arguments.push_back(RollingAngle(-1 + Thousandths(n), 9, 1));
    }
    std::uint64_t state = 1;
    const PortableExtended halfPi = PortableExtended::FromBits(0x3FFF, 0xC90FDAA22168C235);
    for (int i = 0; i < 500000; ++i) {
        const std::uint64_t r = Next(state);
        const bool negative = r & 1;
        PortableExtended x;
        switch (i % 4) {
        case 0: // a double next to k pi/2, k below 2^62
            x = Stored(PortableExtended(double((Next(state) >> (2 + r % 62)) | 1)) * halfPi);
            x = std::bit_cast<double>(std::bit_cast<std::uint64_t>(Stored(x)) + (r >> 8) % 5 - 2);
            break;
        case 1: // an extended value of any size up to 2^62
            x = PortableExtended::FromBits(std::uint16_t(0x3FFF - 60 + (r >> 8) % 123), Next(state) | std::uint64_t(1) << 63);
            break;
        case 2: { // tiny, subnormal among them
            const auto biased = std::uint16_t((r >> 8) % 64);
            const std::uint64_t top = std::uint64_t(1) << 63;
            x = PortableExtended::FromBits(biased, biased ? Next(state) | top : Next(state) & ~top);
            break;
        }
        default: // a double of any size up to 2^62
            x = std::ldexp(1.0 + double(Next(state) >> 12) * 0x1p-52, int((r >> 8) % 123) - 60);
            break;
        }
        arguments.push_back(negative ? -x : x);
    }
    return arguments;
}

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

void Expect(const char* what, PortableExtended got, Bits expected)
{
    if (got.SignAndExponent() != expected.signAndExponent || got.Significand() != expected.significand) {
        char text[160];
        std::snprintf(text, sizeof text, "%s: %04x:%016llx, expected %04x:%016llx", what, got.SignAndExponent(),
                      static_cast<unsigned long long>(got.Significand()), expected.signAndExponent,
                      static_cast<unsigned long long>(expected.significand));
        Fail(text);
    }
}

void ResultsByTheirBits()
{
    // pi66/2 - the double = 6.1230317691118863e-17; the true cosine is 6.123233995736766e-17.
    Expect("cos of the double nearest pi/2", UnitCosine(kQuarterTurn), {0x3FC9, 0x8D30000000000000});
    Expect("sin of the double nearest pi/2", UnitSine(kQuarterTurn), {0x3FFF, 0x8000000000000000});
    Expect("sin -0", UnitSine(-PortableExtended()), {0x8000, 0});
    Expect("cos -0", UnitCosine(-PortableExtended()), {0x3FFF, 0x8000000000000000});
    Expect("sin of the smallest subnormal", UnitSine(PortableExtended::FromBits(0x8000, 1)), {0x8000, 1});
    Expect("cos 2^-32, just above the tie 1 - 2^-65", UnitCosine(0x1p-32), {0x3FFF, 0x8000000000000000});
    Expect("sin 1e-5", UnitSine(1e-5), {0x3FEE, 0xA7C5AC470F4512EB});
    Expect("sin -3", UnitSine(-3), {0xBFFC, 0x9081C36DB6AADA79});
    Expect("cos 100", UnitCosine(100), {0x3FFE, 0xDCC0EDFB32FEFB21});
    Expect("cos 1e18", UnitCosine(1e18), {0x3FFB, 0xF50B31631BCFD88C});
    Expect("sin 2^62", UnitSine(0x1p62), {0xBFFE, 0xB506A9DD559CF157});
}

// The model's results over every fifth argument; the value is the x86 build's.
constexpr std::size_t kChecksumStride = 5;
constexpr std::uint64_t kChecksum = 0x39b1a0f56e48f547;

void ChecksumIsTheRecordedOne(const std::vector<PortableExtended>& arguments)
{
    std::uint64_t checksum = 0;
    for (std::size_t i = 0; i < arguments.size(); i += kChecksumStride)
        for (const PortableExtended y : {UnitSine(arguments[i]), UnitCosine(arguments[i])})
            for (const std::uint64_t word : {std::uint64_t(y.SignAndExponent()), y.Significand()})
                checksum = plain_check::Mixed(checksum, word);
    plain_check::ExpectRecordedChecksum(checksum, kChecksum);
}

#ifdef VINDREL_X87_UNIT

long double Fsin(long double x)
{
    asm("fsin" : "+t"(x));
    return x;
}

long double Fcos(long double x)
{
    asm("fcos" : "+t"(x));
    return x;
}

bool AtTheBoundary(PortableExtended y)
{
    const unsigned low = y.Significand() & 0x7FF;
    return low == 0x3FF || low == 0x400 || low == 0x401;
}

void EveryResultIsTheUnits(const std::vector<PortableExtended>& arguments)
{
    long results = 0, differences64 = 0, differencesStored = 0;
    for (const PortableExtended x : arguments) {
        const PortableExtended model[2] = {UnitSine(x), UnitCosine(x)};
        const long double unit[2] = {Fsin(X87Value(x)), Fcos(X87Value(x))};
        for (int f = 0; f < 2; ++f) {
            ++results;
            const PortableExtended u = PortableValue(unit[f]);
            if (u.SignAndExponent() == model[f].SignAndExponent() && u.Significand() == model[f].Significand())
                continue;
            ++differences64;
            if (Stored(model[f]) == static_cast<double>(unit[f]))
                continue;
            ++differencesStored;
            if (!AtTheBoundary(model[f])) {
                char text[200];
                std::snprintf(text, sizeof text, "%s %La: model %04x:%016llx, unit %04x:%016llx", f ? "cos" : "sin",
                              X87Value(x), model[f].SignAndExponent(), static_cast<unsigned long long>(model[f].Significand()),
                              u.SignAndExponent(), static_cast<unsigned long long>(u.Significand()));
                Fail(text);
            }
        }
    }
    std::printf("%ld results: %ld differ from the unit's in 64 bits (%.3g %%), %ld as doubles (%.3g per million), "
                "those at the rounding boundary\n",
                results, differences64, 100.0 * differences64 / results, differencesStored, 1e6 * differencesStored / results);
}

#endif

} // namespace

int main()
{
    SetUpArithmetic();
    ResultsByTheirBits();
    const std::vector<PortableExtended> arguments = Arguments();
    ChecksumIsTheRecordedOne(arguments);
#ifdef VINDREL_X87_UNIT
    EveryResultIsTheUnits(arguments);
#endif
    return plain_check::Verdict();
}
