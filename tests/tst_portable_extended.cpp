// SPDX-License-Identifier: MIT
// PortableExtended against the x87 unit, bit for bit. Everywhere: a few results checked by
// their bits; directed vectors (ties, sticky bits, carries, the subnormal and overflow
// boundaries of + - * / and the square root, and the conversions) whose results were recorded
// from the unit; and a checksum of a long pseudo-random sequence of operations, the unit's
// own. On x86 also: the vectors and the checksums against the live unit, so that they stay
// its, and millions of random operands per operation, each result compared with the unit's.
// These operations are exact, so every x86 processor gives the same bits.
//
// `tst_portable_extended --record` (on x86) prints the directed vectors with the live unit's
// results, the file tests/vectors/extended_directed.txt.
//
// Plain C++ without Qt, so that it also runs under qemu on a machine without the foreign
// architecture's Qt.

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ArithmeticSetUp.h"
#include "ExtendedFormat.h"
#include "FloatingPointTrap.h"
#include "HexText.h"
#include "PlainCheck.h"
#include "PortableExtended.h"
#include "SplitMix64.h"
#include "WideProduct.h"
#include "X87Unit.h"

namespace {

using plain_check::Check;

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    bool operator==(const Bits&) const = default;
};

Bits BitsOf(PortableExtended x)
{
    return {x.SignAndExponent(), x.Significand()};
}

PortableExtended FromBits(Bits b)
{
    return PortableExtended::FromBits(b.signAndExponent, b.significand);
}

std::string Hex(Bits b)
{
    return ::Hex(b.signAndExponent, b.significand);
}

void Expect(Check& check, const char* what, PortableExtended got, Bits expected)
{
    if (!(BitsOf(got) == expected))
        check.Fail(std::string(what) + ": " + Hex(BitsOf(got)) + ", expected " + Hex(expected));
}

// Operands ------------------------------------------------------------------------------

using extended_format::kExponentBias;
using extended_format::kIntegerBit;
constexpr std::uint16_t kMaxFinite = 0x7FFE;

// Values where rounding, the range or the classification changes.
const std::vector<Bits> kEdges = {
    {0x0000, 0},                     // +0
    {0x8000, 0},                     // -0
    {0x7FFF, kIntegerBit},           // +inf
    {0xFFFF, kIntegerBit},           // -inf
    {0xFFFF, 0xC000000000000000},    // the default NaN
    {0x7FFF, 0xC000000000000001},    // a quiet NaN
    {0x7FFF, 0x8000000000000001},    // a signalling NaN
    {0xFFFF, 0xFFFFFFFFFFFFFFFF},    // the largest NaN
    {0x0000, 1},                     // the smallest subnormal
    {0x0000, kIntegerBit - 1},       // the largest subnormal
    {0x0001, kIntegerBit},           // the smallest normal
    {0x7FFE, ~std::uint64_t(0)},     // the largest finite
    {0x3FFF, kIntegerBit},           // 1
    {0x3FFF, kIntegerBit + 1},       // 1 + ulp
    {0x3FFE, ~std::uint64_t(0)},     // 1 - ulp
    {0x3FFE, kIntegerBit},           // 1/2
    {0x403E, kIntegerBit},           // 2^63
    {0x403D, ~std::uint64_t(0)},     // 2^63 - 1/2
    {0x403E, kIntegerBit + 1},       // 2^63 + 1
    {0x401D, ~std::uint64_t(0) << 33}, // 2^31 - 1
    {0x401E, kIntegerBit},           // 2^31
    {0x401D, ~std::uint64_t(0) << 32}, // 2^31 - 1/2
    {0x43FE, 0xFFFFFFFFFFFFF800},    // the largest double
    {0x43FE, 0xFFFFFFFFFFFFFC00},    // halfway to the double overflow
    {0x3C01, kIntegerBit},           // the smallest normal double
    {0x3BCD, kIntegerBit},           // the smallest subnormal double
    {0x3BCC, kIntegerBit},           // half of it
};

class Operands {
public:
    explicit Operands(std::uint64_t seed) : random(seed) {}

    std::uint64_t Next() { return random.Next(); }

    // Significands with few bits often make ties; runs of ones make carries.
    std::uint64_t Significand()
    {
        std::uint64_t s = Next();
        switch (Next() % 4) {
        case 0: s &= ~std::uint64_t(0) << (Next() % 64); break;
        case 1: s |= ~(~std::uint64_t(0) << (Next() % 64)); break;
        default: break;
        }
        return s;
    }

    Bits WithExponent(bool negative, int biased)
    {
        const auto sign = std::uint16_t(negative ? 0x8000 : 0);
        if (biased <= 0)
            return {sign, Significand() >> (1 + Next() % 63)}; // subnormal or zero
        return {std::uint16_t(sign | std::min(biased, int(kMaxFinite))), Significand() | kIntegerBit};
    }

    Bits Any()
    {
        const bool negative = Next() & 1;
        switch (Next() % 16) {
        case 0: return kEdges[Next() % kEdges.size()];
        case 1: return NaN();
        case 2: return WithExponent(negative, int(Next() % 64)); // subnormal and the lowest normals
        case 3: return WithExponent(negative, kMaxFinite - int(Next() % 64));
        case 4: return WithExponent(negative, kExponentBias - 1100 + int(Next() % 2200)); // double range
        case 5: return WithExponent(negative, 0x3BCD - 70 + int(Next() % 140)); // double subnormals
        case 6: return BitsOf(PortableExtended(std::bit_cast<double>(Next())));
        case 7: return WithExponent(negative, kExponentBias + int(Next() % 70)); // integers up to 2^70
        case 8: return WithExponent(negative, kExponentBias - 70 + int(Next() % 70));
        default: return WithExponent(negative, 1 + int(Next() % kMaxFinite));
        }
    }

    // A partner whose exponent puts the result near cancellation, the subnormal range or the
    // overflow for the operation, or any value.
    Bits Partner(Bits a, char operation)
    {
        const bool negative = Next() & 1;
        const int ea = a.signAndExponent & 0x7FFF, near = int(Next() % 140) - 70;
        if (ea == 0x7FFF && Next() % 2) // the same NaN or infinity, either sign
            return {std::uint16_t(a.signAndExponent ^ (Next() & 0x8000)), a.significand};
        if (Next() % 3 == 0 || ea == 0x7FFF)
            return Any();
        switch (operation) {
        case '+':
        case '-': return Next() % 4 ? WithExponent(negative, ea + near / 10) : WithExponent(negative, ea + near);
        case '*':
            switch (Next() % 3) {
            case 0: return WithExponent(negative, kExponentBias - ea + kExponentBias + near);
            case 1: return WithExponent(negative, kExponentBias - ea + near);
            default: return WithExponent(negative, kExponentBias - ea + kMaxFinite + near);
            }
        default:
            switch (Next() % 3) {
            case 0: return WithExponent(negative, ea + near);
            case 1: return WithExponent(negative, ea + kExponentBias + near);
            default: return WithExponent(negative, ea + kExponentBias - kMaxFinite + near);
            }
        }
    }

    Bits NaN()
    {
        const auto sign = std::uint16_t(Next() & 0x8000);
        std::uint64_t s = Next() | kIntegerBit;
        if (s == kIntegerBit)
            ++s;
        return {std::uint16_t(sign | 0x7FFF), Next() % 4 ? s : (s & ~(std::uint64_t(1) << 62)) | 1};
    }

    double Double()
    {
        static const double kDoubleEdges[] = {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                              HUGE_VAL, -HUGE_VAL, 0.5, 1.5, 2147483647.5, -2147483648.5};
        if (Next() % 8 == 0)
            return kDoubleEdges[Next() % std::size(kDoubleEdges)];
        return std::bit_cast<double>(Next());
    }

    std::int32_t Int32()
    {
        static const std::int32_t kIntEdges[] = {0, 1, -1, 2147483647, -2147483647 - 1, 65536};
        if (Next() % 8 == 0)
            return kIntEdges[Next() % std::size(kIntEdges)];
        return std::int32_t(std::uint32_t(Next() >> (Next() % 32)));
    }

private:
    SplitMix64 random;
};

// The operations, on the portable type and (on x86) on the unit --------------------------

// The program's rounding to int32: the nearest integer, then the range check. Its result
// is the int32, or a marker for a value that traps.
constexpr std::int64_t kTraps = std::int64_t(1) << 40;

std::int64_t PortableToInt32(PortableExtended x)
{
    const PortableExtended rounded = x.NearestInteger();
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return kTraps;
    return rounded.ToInt32();
}

// The six comparisons as six bits.
template <typename T> unsigned Comparisons(T a, T b)
{
    return (a < b) | (a <= b) << 1 | (a == b) << 2 | (a != b) << 3 | (a > b) << 4 | (a >= b) << 5;
}

std::uint64_t BitsOfDouble(double d)
{
    return std::bit_cast<std::uint64_t>(d);
}

#ifdef VINDREL_X87_UNIT

long double Unit(Bits b)
{
    return X87Value(FromBits(b));
}

Bits BitsOf(long double x)
{
    return BitsOf(PortableValue(x));
}

long double UnitSquareRoot(long double x)
{
    asm("fsqrt" : "+t"(x));
    return x;
}

long double UnitNearestInteger(long double x)
{
    asm("frndint" : "+t"(x));
    return x;
}

std::int64_t UnitToInt32(long double x)
{
    const long double rounded = UnitNearestInteger(x);
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L))
        return kTraps;
    return static_cast<std::int32_t>(rounded);
}

#endif

// What one operation reads: two extended values, a double or an int32.
struct Inputs {
    Bits a, b;
    double d;
    std::int32_t i;
};

Inputs One(Operands& o)
{
    return {o.Any(), {}, 0, 0};
}

template <char symbol> Inputs Two(Operands& o)
{
    const Bits a = o.Any();
    return {a, o.Partner(a, symbol), 0, 0};
}

// The results that are not extended values go into the significand.
Bits Packed(std::uint64_t value)
{
    return {0, value};
}

// One kind of check: how its operands are drawn, and what it computes from them on the
// portable type and, on x86, on the unit.
struct Operation {
    const char* name;
    const char* code; // in the vectors' file
    Inputs (*draw)(Operands&);
    Bits (*portable)(const Inputs&);
#ifdef VINDREL_X87_UNIT
    Bits (*unit)(const Inputs&);
#define UNIT(...) , __VA_ARGS__
#else
#define UNIT(...)
#endif
};

template <char symbol, typename Function> Operation Binary(const char* name, Function)
{
    static const char code[] = {symbol, 0};
    return {name, code, Two<symbol>, [](const Inputs& in) { return BitsOf(Function()(FromBits(in.a), FromBits(in.b))); }
            UNIT([](const Inputs& in) { return BitsOf(Function()(Unit(in.a), Unit(in.b))); })};
}

std::vector<Operation> Operations()
{
    return {
        Binary<'+'>("a + b", [](auto a, auto b) { return a + b; }),
        Binary<'-'>("a - b", [](auto a, auto b) { return a - b; }),
        Binary<'*'>("a * b", [](auto a, auto b) { return a * b; }),
        Binary<'/'>("a / b", [](auto a, auto b) { return a / b; }),
        {"square root", "sqrt", One, [](const Inputs& in) { return BitsOf(FromBits(in.a).SquareRoot()); }
         UNIT([](const Inputs& in) { return BitsOf(UnitSquareRoot(Unit(in.a))); })},
        {"nearest integer", "rint", One, [](const Inputs& in) { return BitsOf(FromBits(in.a).NearestInteger()); }
         UNIT([](const Inputs& in) { return BitsOf(UnitNearestInteger(Unit(in.a))); })},
        {"negation", "neg", One, [](const Inputs& in) { return BitsOf(-FromBits(in.a)); }
         UNIT([](const Inputs& in) { return BitsOf(-Unit(in.a)); })},
        {"from double", "from_double", [](Operands& o) { return Inputs{{}, {}, o.Double(), 0}; },
         [](const Inputs& in) { return BitsOf(PortableExtended(in.d)); }
         UNIT([](const Inputs& in) { return BitsOf(static_cast<long double>(in.d)); })},
        {"from int32", "from_int32", [](Operands& o) { return Inputs{{}, {}, 0, o.Int32()}; },
         [](const Inputs& in) { return BitsOf(PortableExtended(in.i)); }
         UNIT([](const Inputs& in) { return BitsOf(static_cast<long double>(in.i)); })},
        {"to double", "to_double", One, [](const Inputs& in) { return Packed(BitsOfDouble(double(FromBits(in.a)))); }
         UNIT([](const Inputs& in) { return Packed(BitsOfDouble(static_cast<double>(Unit(in.a)))); })},
        {"to int32", "to_int32", One, [](const Inputs& in) { return Packed(std::uint64_t(PortableToInt32(FromBits(in.a)))); }
         UNIT([](const Inputs& in) { return Packed(std::uint64_t(UnitToInt32(Unit(in.a)))); })},
        {"comparisons", "cmp", [](Operands& o) { if (o.Next() % 4)
                 return Two<'-'>(o);
             const Bits a = o.Any();
             return Inputs{a, a, 0, 0};
         },
         [](const Inputs& in) { return Packed(Comparisons(FromBits(in.a), FromBits(in.b))); }
         UNIT([](const Inputs& in) { return Packed(Comparisons(Unit(in.a), Unit(in.b))); })},
    };
}

// Checks ---------------------------------------------------------------------------------

void ResultsByTheirBits()
{
    Check check("results by their bits");
    const PortableExtended one = 1, two = 2;
    Expect(check, "1 / 3", one / 3, {0x3FFD, 0xAAAAAAAAAAAAAAAB});
    Expect(check, "1 / 100", one / 100, {0x3FF8, 0xA3D70A3D70A3D70A});
    Expect(check, "0.1 as a double", 0.1, {0x3FFB, 0xCCCCCCCCCCCCD000});
    Expect(check, "square root of 2", two.SquareRoot(), {0x3FFF, 0xB504F333F9DE6484});
    const PortableExtended ulp = FromBits({0x3FBF, kIntegerBit}); // 2^-64, half of 1's last bit
    Expect(check, "1 + half an ulp: tie to even", one + ulp, {0x3FFF, kIntegerBit});
    Expect(check, "1 + 3 half ulps: tie to even", one + ulp * 3, {0x3FFF, kIntegerBit + 2});
    Expect(check, "1 - half an ulp is exact", one - ulp, {0x3FFE, ~std::uint64_t(0)});
    Expect(check, "smallest subnormal / 2: tie to 0", FromBits({0, 1}) / 2, {0, 0});
    Expect(check, "3 smallest subnormals / 2: tie to even", FromBits({0, 3}) / 2, {0, 2});
    Expect(check, "largest subnormal + smallest subnormal", FromBits({0, kIntegerBit - 1}) + FromBits({0, 1}), {1, kIntegerBit});
    Expect(check, "largest finite * 2 overflows", FromBits({0x7FFE, ~std::uint64_t(0)}) * 2, {0x7FFF, kIntegerBit});
    Expect(check, "x - x is +0", two - two, {0, 0});
    Expect(check, "-0 + -0 is -0", -PortableExtended() + -PortableExtended(), {0x8000, 0});
    Expect(check, "0 / 0: the default NaN", PortableExtended() / 0, {0xFFFF, 0xC000000000000000});
    Expect(check, "1 / -0", one / -PortableExtended(), {0xFFFF, kIntegerBit});
    Expect(check, "a signalling NaN is passed on quiet", FromBits({0x7FFF, kIntegerBit | 5}) + one, {0x7FFF, 0xC000000000000005});
    Expect(check, "of two equal NaNs the positive", FromBits({0xFFFF, 0xC000000000000001}) - FromBits({0x7FFF, 0xC000000000000001}),
           {0x7FFF, 0xC000000000000001});
    Expect(check, "of two quiet NaNs the larger", FromBits({0x7FFF, 0xC000000000000001}) * FromBits({0xFFFF, 0xC000000000000002}),
           {0xFFFF, 0xC000000000000002});
    Expect(check, "2.5 to the nearest integer", PortableExtended(2.5).NearestInteger(), {0x4000, kIntegerBit});
    Expect(check, "-0.5 to the nearest integer", PortableExtended(-0.5).NearestInteger(), {0x8000, 0});
    Expect(check, "int32 minimum", PortableExtended(-2147483647 - 1), {0xC01E, kIntegerBit});
    if (double(FromBits({0x43FE, 0xFFFFFFFFFFFFFC00})) != HUGE_VAL)
        check.Fail("halfway past the largest double rounds to infinity");
    if (BitsOfDouble(double(FromBits({0x3BCC, kIntegerBit + 1}))) != 1)
        check.Fail("just above half the smallest subnormal double rounds up to it");
    if (PortableToInt32(2147483647.5) != kTraps || PortableToInt32(-2147483648.5) != -2147483648LL)
        check.Fail("int32 range after rounding");
    const PortableExtended nan = FromBits({0x7FFF, 0xC000000000000000});
    if (nan == nan || !(nan != nan) || nan < one || nan >= one || !(PortableExtended() == -PortableExtended()))
        check.Fail("comparisons with NaN and the zeros");
}

// The encodings that the unit never makes. Without the integer bit above exponent 0 the
// unit refuses them as operands (an unnormal zero divisor once ended in SIGFPE here); a
// pseudo-denormal it reads as its value, and these results are the unit's.
void EncodingsTheUnitCallsInvalid()
{
    Check check("encodings the unit calls invalid");
    for (const Bits invalid : std::vector<Bits>{{0x3FFF, 0},                   // an unnormal zero
                                                 {0xBFFF, kIntegerBit >> 1},          // an unnormal
                                                 {0x0001, kIntegerBit - 1},           // an unnormal at the bottom
                                                 {0x7FFE, ~kIntegerBit},              // an unnormal at the top
                                                 {0x7FFF, 0},                  // a pseudo-infinity
                                                 {0xFFFF, 0x4000000000000001}, // a pseudo-NaN
                                                 {0x7FFF, 1}}) {
        try {
            const PortableExtended divisor = FromBits(invalid);
            check.Fail(Hex(invalid) + " taken as a value; 1 / it: " + Hex(BitsOf(PortableExtended(1) / divisor)));
        } catch (const InvalidOperation&) {
        }
    }
    const PortableExtended pseudoDenormal = FromBits({0x0000, kIntegerBit | 1});
    Expect(check, "a pseudo-denormal", pseudoDenormal, {0x0001, kIntegerBit | 1});
    Expect(check, "a pseudo-denormal + 0", pseudoDenormal + PortableExtended(), {0x0001, kIntegerBit | 1});
    Expect(check, "a pseudo-denormal + itself", pseudoDenormal + pseudoDenormal, {0x0002, kIntegerBit | 1});
    Expect(check, "a pseudo-denormal / itself", pseudoDenormal / pseudoDenormal, {0x3FFF, kIntegerBit});
    Expect(check, "the square root of a pseudo-denormal", pseudoDenormal.SquareRoot(), {0x2000, kIntegerBit});
    Expect(check, "a pseudo-denormal to the nearest integer", pseudoDenormal.NearestInteger(), {0, 0});
    Expect(check, "a negative pseudo-denormal", FromBits({0x8000, ~std::uint64_t(0)}), {0x8001, ~std::uint64_t(0)});
}

std::uint64_t Mix(std::uint64_t hash, Bits b)
{
    for (const std::uint64_t word : {std::uint64_t(b.signAndExponent), b.significand})
        hash = plain_check::Mixed(hash, word);
    return hash;
}

// The checksum of each operation's results over the same operands on the x87 unit.
struct Recorded {
    const char* name;
    std::uint64_t checksum;
};

const Recorded kUnitChecksums[] = {
    {"a + b", 0x8ab847321fbd57f6},
    {"a - b", 0x1168c15312d1e3f3},
    {"a * b", 0xb96c494599ed746c},
    {"a / b", 0x19e7075d1166cb38},
    {"square root", 0x9b468f3ba5fdee43},
    {"nearest integer", 0x29cc3bc8a92557cc},
    {"negation", 0x34faa333788dd185},
    {"from double", 0x6cd22a97f16b128e},
    {"from int32", 0xf5e24625f1d173d4},
    {"to double", 0xd455a09fbd32c6e1},
    {"to int32", 0xc77642ecc1e51b4c},
    {"comparisons", 0xb7f10b6cf3be2bb0},
};

constexpr int kChecksumRuns = 100000;

std::uint64_t Checksum(const Operation& op, Bits (*compute)(const Inputs&))
{
    Operands operands(1);
    std::uint64_t checksum = 0;
    for (int i = 0; i < kChecksumRuns; ++i)
        checksum = Mix(checksum, compute(op.draw(operands)));
    return checksum;
}

void CheckChecksum(Check& check, const char* what, const char* name, std::uint64_t checksum)
{
    for (const Recorded& r : kUnitChecksums) {
        if (std::string(r.name) == name && r.checksum == checksum)
            return;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s: %#llx, not the recorded one", what, static_cast<unsigned long long>(checksum));
    check.Fail(text);
}

// On x86 the unit's own checksums are checked too, so that the recorded ones stay its.
void ChecksumsAreTheUnits(const std::vector<Operation>& operations)
{
    for (const Operation& op : operations) {
        Check check(std::string(op.name) + ": checksum of " + std::to_string(kChecksumRuns) + " results");
        CheckChecksum(check, "the portable type's", op.name, Checksum(op, op.portable));
#ifdef VINDREL_X87_UNIT
        CheckChecksum(check, "the unit's", op.name, Checksum(op, op.unit));
#endif
    }
}

// Directed vectors -----------------------------------------------------------------------

Bits Make(bool negative, int biased, std::uint64_t significand)
{
    const auto sign = std::uint16_t(negative ? 0x8000 : 0);
    if (biased >= 0x7FFF)
        return {std::uint16_t(sign | 0x7FFF), kIntegerBit};
    if (biased >= 1)
        return {std::uint16_t(sign | biased), significand | kIntegerBit};
    // Below the normal range the same value as far as the subnormal's bits reach.
    const int shift = 1 - biased;
    return {sign, shift >= 64 ? 0 : (significand | kIntegerBit) >> shift};
}

// Significands whose low bits make ties, sticky cases and carries.
const std::uint64_t kPatterns[] = {kIntegerBit, kIntegerBit | 1, kIntegerBit | 2, ~std::uint64_t(0), ~std::uint64_t(0) - 1,
                                   0xC000000000000000, 0xC000000000000001, 0xAAAAAAAAAAAAAAAA, 0x8000000080000001};

Inputs Pair(Bits a, Bits b)
{
    return {a, b, 0, 0};
}

// a + b and a - b: the smaller operand 0 to 140 places below, so that the sum is exact,
// ties, or rounds on bits that fall off (sticky), carries into the next power of two or
// borrows from it; near the bottom of the subnormal range and at the overflow.
std::vector<Inputs> DirectedSums()
{
    std::vector<Inputs> cases;
    for (const int ea : {0x3FFF, 0x46, 1, 0x7FFE})
        for (const bool opposite : {false, true})
            for (const std::uint64_t sa : {kIntegerBit, kIntegerBit | 1, ~std::uint64_t(0), 0xC000000000000001})
                for (const int d : {0, 1, 2, 63, 64, 65, 66, 100, 127, 128, 129, 140})
                    for (const std::uint64_t sb : {kIntegerBit, kIntegerBit | 1, ~std::uint64_t(0)})
                        cases.push_back(Pair(Make(false, ea, sa), Make(opposite, ea - d, sb)));
    const Bits smallestSubnormal{0, 1}, largestSubnormal{0, kIntegerBit - 1}, smallestNormal{1, kIntegerBit};
    for (const Bits& a : {smallestSubnormal, largestSubnormal, smallestNormal})
        for (const Bits& b : {smallestSubnormal, largestSubnormal, smallestNormal})
            for (const bool negative : {false, true})
                cases.push_back(Pair(a, {std::uint16_t(b.signAndExponent | (negative ? 0x8000 : 0)), b.significand}));
    return cases;
}

// a * b, with significands 2^63 + 2^i and 2^63 + 2^(62 - i) (+ 1): their product ties
// (or passes the tie by a sticky bit) at the last place; at exponents in the middle of the
// range, at the bottom of the normal range, in the subnormal range and at the overflow.
std::vector<Inputs> DirectedProducts()
{
    std::vector<Inputs> cases;
    for (const int target : {0x3FFF, 2, 1, 0, -1, -30, -62, -63, -64, 0x7FFE, 0x7FFF})
        for (const bool negative : {false, true}) {
            const int ea = 0x3FFF + (target > 0x3FFF ? target - 0x3FFF : 0);
            const int eb = target - ea + 0x3FFF;
            for (const int i : {0, 1, 30, 61, 62})
                for (const std::uint64_t extra : {0, 1})
                    cases.push_back(Pair(Make(false, ea, kIntegerBit | std::uint64_t(1) << i),
                                         Make(negative, eb, (kIntegerBit | std::uint64_t(1) << (62 - i)) + extra)));
            for (const std::uint64_t sa : kPatterns)
                for (const std::uint64_t sb : {kIntegerBit, ~std::uint64_t(0), 0xAAAAAAAAAAAAAAAB})
                    cases.push_back(Pair(Make(false, ea, sa), Make(negative, eb, sb)));
        }
    return cases;
}

// a / b, for quotients just above and below a power of two, which decide on the remainder,
// and exact ones; at the same exponents as the products. Subnormal quotients can tie.
std::vector<Inputs> DirectedQuotients()
{
    std::vector<Inputs> cases;
    for (const int target : {0x3FFF, 2, 1, 0, -1, -30, -62, -63, -64, 0x7FFE, 0x7FFF})
        for (const bool negative : {false, true}) {
            const int ea = 0x3FFF + (target > 0x3FFF ? target - 0x3FFF : 0);
            const int eb = ea - target + 0x3FFF;
            for (const std::uint64_t sa : kPatterns)
                for (const std::uint64_t sb : {kIntegerBit, kIntegerBit | 1, ~std::uint64_t(0), 0xC000000000000001, 0xAAAAAAAAAAAAAAAA})
                    cases.push_back(Pair(Make(false, ea, sa), Make(negative, eb, sb)));
        }
    for (const std::uint64_t subnormal : {std::uint64_t(1), std::uint64_t(3), std::uint64_t(5), kIntegerBit - 1})
        for (const int divisor : {2, 4, 3})
            cases.push_back(Pair({0, subnormal}, BitsOf(PortableExtended(divisor))));
    return cases;
}

// Square roots that lie just beside the middle between two values: the top 64 bits of
// (r + 1/2)^2 and their neighbours, at even and odd exponents; exact squares; subnormals.
std::vector<Inputs> DirectedRoots()
{
    std::vector<Inputs> cases;
    for (const std::uint64_t r : kPatterns) {
        const UInt128 odd = (UInt128(r) << 1) | 1;                  // 2r + 1 < 2^65
        const UInt128 square = MultiplyHigh(odd << 63, odd << 63); // (r + 1/2)^2, at least 2^126
        const UInt128 top = square >> (square >> 127 ? 64 : 63);
        for (const int offset : {-1, 0, 1})
            for (const int biased : {0x3FFF, 0x4000, 1, 2, 0x7FFE}) {
                const auto significand = std::uint64_t(top) + std::uint64_t(offset);
                cases.push_back({Make(false, biased, significand), {}, 0, 0});
            }
        const UInt128 exactSquare = UInt128(r >> 32) * (r >> 32);
        cases.push_back({BitsOf(PortableExtended::Rounded(false, 0, exactSquare, false)), {}, 0, 0});
    }
    for (const std::uint64_t subnormal : {std::uint64_t(1), std::uint64_t(2), std::uint64_t(4), kIntegerBit - 1, std::uint64_t(0x123456789)})
        cases.push_back({{0, subnormal}, {}, 0, 0});
    return cases;
}

// To double: the 11 bits below a double's last one at the tie, beside it and all ones,
// under significands that carry; in the middle, at the largest double, below the smallest
// normal double and through its subnormals to half the smallest.
std::vector<Inputs> DirectedToDouble()
{
    std::vector<Inputs> cases;
    for (const int biased : {0x3FFF, 0x43FE, 0x43FF, 0x3C01, 0x3C00, 0x3BFF, 0x3BEC, 0x3BCE, 0x3BCD, 0x3BCC, 0x3BCB, 1})
        for (const std::uint64_t upper : {kIntegerBit, ~std::uint64_t(0), 0xAAAAAAAAAAAAAAAA, kIntegerBit | 0x800})
            for (const std::uint64_t low : {0x000, 0x001, 0x3FF, 0x400, 0x401, 0x7FF})
                for (const bool negative : {false, true})
                    cases.push_back({Make(negative, biased, (upper & ~std::uint64_t(0x7FF)) | low), {}, 0, 0});
    return cases;
}

// To int32 and the nearest integer: halves, at either end of the int32 range and beyond.
std::vector<Inputs> DirectedIntegers()
{
    std::vector<Inputs> cases;
    for (const double value : {0.5, 1.5, 2.5, 0.49999999999999994, 4503599627370495.5, 2147483646.5, 2147483647.0,
                               2147483647.5, 2147483648.0, 2147483648.5, 1e19, 0x1p63, 0x1p64, 0x1p-1074})
        for (const double sign : {1.0, -1.0})
            cases.push_back({BitsOf(PortableExtended(sign * value)), {}, 0, 0});
    for (const int biased : {0x3FFE, 0x401D, 0x401E, 0x403D, 0x403E, 1, 0})
        for (const std::uint64_t significand : {kIntegerBit, kIntegerBit | 1, ~std::uint64_t(0), 0xC000000000000000})
            for (const bool negative : {false, true})
                cases.push_back({Make(negative, biased, significand), {}, 0, 0});
    return cases;
}

std::vector<Inputs> DirectedFromDouble()
{
    std::vector<Inputs> cases;
    for (const std::uint64_t bits : {0x0000000000000001ull, 0x000FFFFFFFFFFFFFull, 0x0010000000000000ull,
                                     0x7FEFFFFFFFFFFFFFull, 0x7FF0000000000000ull, 0x7FF0000000000001ull,
                                     0x7FF8000000000000ull, 0x7FFFFFFFFFFFFFFFull, 0x3FF0000000000001ull,
                                     0x0000000080000000ull})
        for (const std::uint64_t sign : {0ull, 1ull << 63})
            cases.push_back({{}, {}, std::bit_cast<double>(bits | sign), 0});
    return cases;
}

std::vector<Inputs> DirectedFromInt32()
{
    std::vector<Inputs> cases;
    for (const std::int32_t value : {0, 1, -1, 3, 2147483647, -2147483647 - 1, -2147483647, 65535, 1 << 30})
        cases.push_back({{}, {}, 0, value});
    return cases;
}

std::vector<Inputs> DirectedInputs(const std::string& code)
{
    if (code == "+" || code == "-")
        return DirectedSums();
    if (code == "*")
        return DirectedProducts();
    if (code == "/")
        return DirectedQuotients();
    if (code == "sqrt")
        return DirectedRoots();
    if (code == "to_double")
        return DirectedToDouble();
    if (code == "to_int32" || code == "rint")
        return DirectedIntegers();
    if (code == "from_double")
        return DirectedFromDouble();
    if (code == "from_int32")
        return DirectedFromInt32();
    return {};
}

// One line of the vectors' file: the operation, the inputs it reads, the unit's result.
struct Vector {
    std::string code;
    Inputs in;
    Bits result;
};

enum class Reads { Two, One, Double, Int32 };

Reads WhatItReads(const std::string& code)
{
    if (code == "from_double")
        return Reads::Double;
    if (code == "from_int32")
        return Reads::Int32;
    if (code == "+" || code == "-" || code == "*" || code == "/" || code == "cmp")
        return Reads::Two;
    return Reads::One;
}

std::string Line(const std::string& code, const Inputs& in, Bits result)
{
    std::string line = code + ' ';
    switch (WhatItReads(code)) {
    case Reads::Two: line += Hex(in.a) + ' ' + Hex(in.b); break;
    case Reads::One: line += Hex(in.a); break;
    case Reads::Double: line += Hex({0, BitsOfDouble(in.d)}).substr(5); break;
    case Reads::Int32: line += std::to_string(in.i); break;
    }
    return line + ' ' + Hex(result);
}

bool ParseBits(const std::string& text, Bits& b)
{
    unsigned se = 0;
    unsigned long long m = 0;
    if (std::sscanf(text.c_str(), "%x:%llx", &se, &m) != 2)
        return false;
    b = {std::uint16_t(se), m};
    return true;
}

bool ParseVector(const std::string& line, Vector& v)
{
    std::istringstream words(line);
    std::string a, b, result;
    words >> v.code;
    bool read = false;
    switch (WhatItReads(v.code)) {
    case Reads::Two: read = bool(words >> a >> b) && ParseBits(a, v.in.a) && ParseBits(b, v.in.b); break;
    case Reads::One: read = bool(words >> a) && ParseBits(a, v.in.a); break;
    case Reads::Double: {
        std::string d;
        read = bool(words >> d) && d.size() == 16;
        if (read)
            v.in.d = std::bit_cast<double>(std::stoull(d, nullptr, 16));
        break;
    }
    case Reads::Int32: read = bool(words >> v.in.i); break;
    }
    return read && words >> result && ParseBits(result, v.result);
}

std::vector<Vector> ReadVectors(const char* path, Check& check)
{
    std::vector<Vector> vectors;
    std::ifstream file(path);
    if (!file)
        check.Fail(std::string("cannot read ") + path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        Vector v{};
        if (ParseVector(line, v))
            vectors.push_back(v);
        else
            check.Fail("not a vector: " + line);
    }
    return vectors;
}

void DirectedVectorsAreTheUnits(const std::vector<Operation>& operations)
{
    std::vector<Vector> vectors;
    {
        Check check("the directed vectors' file");
        vectors = ReadVectors(DIRECTED_VECTORS, check);
    }
    for (const Operation& op : operations) {
        if (DirectedInputs(op.code).empty())
            continue;
        Check check(std::string(op.name) + ": directed vectors");
        long count = 0;
        for (const Vector& v : vectors) {
            if (v.code != op.code)
                continue;
            ++count;
            const Bits portable = op.portable(v.in);
            if (!(portable == v.result))
                check.Fail(Line(v.code, v.in, v.result) + ": the portable type gives " + Hex(portable));
#ifdef VINDREL_X87_UNIT
            const Bits unit = op.unit(v.in);
            if (!(unit == v.result))
                check.Fail(Line(v.code, v.in, v.result) + ": the unit gives " + Hex(unit));
#endif
        }
        if (count == 0)
            check.Fail("no vectors in the file");
    }
}

#ifdef VINDREL_X87_UNIT

int RecordDirectedVectors(const std::vector<Operation>& operations)
{
    std::printf("# Written by `tst_portable_extended --record` from the x87 unit: the operation, its\n"
                "# operands (extended values as sign and exponent:significand, a double's bits, an int32)\n"
                "# and the unit's result; a double or an int32 result in the significand, a trap of the\n"
                "# rounding to int32 as 1 << 40.\n");
    for (const Operation& op : operations)
        for (const Inputs& in : DirectedInputs(op.code))
            std::printf("%s\n", Line(op.code, in, op.unit(in)).c_str());
    return 0;
}

constexpr int kUnitRuns = 2'000'000;

void EveryResultIsTheUnits(const std::vector<Operation>& operations)
{
    std::uint64_t seed = 2;
    for (const Operation& op : operations) {
        Check check(std::string(op.name) + ": " + std::to_string(kUnitRuns) + " random operands against the unit");
        Operands operands(seed++);
        for (int i = 0; i < kUnitRuns; ++i) {
            const Inputs in = op.draw(operands);
            const Bits portable = op.portable(in), unit = op.unit(in);
            if (!(portable == unit))
                check.Fail(Line(op.code, in, unit) + ": the portable type gives " + Hex(portable));
        }
    }
}

#endif

} // namespace

int main(int argc, char** argv)
{
    SetUpArithmetic();
    const std::vector<Operation> operations = Operations();
#ifdef VINDREL_X87_UNIT
    if (argc == 2 && std::string(argv[1]) == "--record")
        return RecordDirectedVectors(operations);
    EveryResultIsTheUnits(operations);
#endif
    (void)argc, (void)argv;
    ResultsByTheirBits();
    EncodingsTheUnitCallsInvalid();
    DirectedVectorsAreTheUnits(operations);
    ChecksumsAreTheUnits(operations);
    return plain_check::Verdict();
}
