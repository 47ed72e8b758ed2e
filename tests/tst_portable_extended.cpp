// SPDX-License-Identifier: MIT
// PortableExtended against the x87 unit, bit for bit. Everywhere: a few results checked by
// their bits, and a checksum of a long pseudo-random sequence of operations whose value is
// the x87 unit's own. On x86 also: millions of random operands per operation, each result
// compared with the unit's.
//
// Plain C++ without Qt, so that it also runs as a static binary under qemu on a machine
// without the foreign architecture's libraries.

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArithmeticSetUp.h"
#include "PortableExtended.h"
#include "PlainCheck.h"
#include "X87Unit.h"

namespace {

using plain_check::Fail;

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
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", b.signAndExponent, static_cast<unsigned long long>(b.significand));
    return text;
}

void Expect(const char* what, PortableExtended got, Bits expected)
{
    if (!(BitsOf(got) == expected))
        Fail(std::string(what) + ": " + Hex(BitsOf(got)) + ", expected " + Hex(expected));
}

// Operands ------------------------------------------------------------------------------

constexpr std::uint64_t kTop = std::uint64_t(1) << 63;
constexpr std::uint16_t kMaxFinite = 0x7FFE;

// Values where rounding, the range or the classification changes.
const std::vector<Bits> kEdges = {
    {0x0000, 0},                     // +0
    {0x8000, 0},                     // -0
    {0x7FFF, kTop},                  // +inf
    {0xFFFF, kTop},                  // -inf
    {0xFFFF, 0xC000000000000000},    // the default NaN
    {0x7FFF, 0xC000000000000001},    // a quiet NaN
    {0x7FFF, 0x8000000000000001},    // a signalling NaN
    {0xFFFF, 0xFFFFFFFFFFFFFFFF},    // the largest NaN
    {0x0000, 1},                     // the smallest subnormal
    {0x0000, kTop - 1},              // the largest subnormal
    {0x0001, kTop},                  // the smallest normal
    {0x7FFE, ~std::uint64_t(0)},     // the largest finite
    {0x3FFF, kTop},                  // 1
    {0x3FFF, kTop + 1},              // 1 + ulp
    {0x3FFE, ~std::uint64_t(0)},     // 1 - ulp
    {0x3FFE, kTop},                  // 1/2
    {0x403E, kTop},                  // 2^63
    {0x403D, ~std::uint64_t(0)},     // 2^63 - 1/2
    {0x403E, kTop + 1},              // 2^63 + 1
    {0x401D, ~std::uint64_t(0) << 33}, // 2^31 - 1
    {0x401E, kTop},                  // 2^31
    {0x401D, ~std::uint64_t(0) << 32}, // 2^31 - 1/2
    {0x43FE, 0xFFFFFFFFFFFFF800},    // the largest double
    {0x43FE, 0xFFFFFFFFFFFFFC00},    // halfway to the double overflow
    {0x3C01, kTop},                  // the smallest normal double
    {0x3BCD, kTop},                  // the smallest subnormal double
    {0x3BCC, kTop},                  // half of it
};

class Operands {
public:
    explicit Operands(std::uint64_t seed) : state(seed) {}

    // SplitMix64: quick, and the same sequence on every machine.
    std::uint64_t Next()
    {
        std::uint64_t z = state += 0x9E3779B97F4A7C15;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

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
        return {std::uint16_t(sign | std::min(biased, int(kMaxFinite))), Significand() | kTop};
    }

    Bits Any()
    {
        const bool negative = Next() & 1;
        switch (Next() % 16) {
        case 0: return kEdges[Next() % kEdges.size()];
        case 1: return NaN();
        case 2: return WithExponent(negative, int(Next() % 64)); // subnormal and the lowest normals
        case 3: return WithExponent(negative, kMaxFinite - int(Next() % 64));
        case 4: return WithExponent(negative, 0x3FFF - 1100 + int(Next() % 2200)); // double range
        case 5: return WithExponent(negative, 0x3BCD - 70 + int(Next() % 140)); // double subnormals
        case 6: return BitsOf(PortableExtended(std::bit_cast<double>(Next())));
        case 7: return WithExponent(negative, 0x3FFF + int(Next() % 70)); // integers up to 2^70
        case 8: return WithExponent(negative, 0x3FFF - 70 + int(Next() % 70));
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
            case 0: return WithExponent(negative, 0x3FFF - ea + 0x3FFF + near);
            case 1: return WithExponent(negative, 0x3FFF - ea + near);
            default: return WithExponent(negative, 0x3FFF - ea + kMaxFinite + near);
            }
        default:
            switch (Next() % 3) {
            case 0: return WithExponent(negative, ea + near);
            case 1: return WithExponent(negative, ea + 0x3FFF + near);
            default: return WithExponent(negative, ea + 0x3FFF - kMaxFinite + near);
            }
        }
    }

    Bits NaN()
    {
        const auto sign = std::uint16_t(Next() & 0x8000);
        std::uint64_t s = Next() | kTop;
        if (s == kTop)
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
    std::uint64_t state;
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
    return {name, Two<symbol>, [](const Inputs& in) { return BitsOf(Function()(FromBits(in.a), FromBits(in.b))); }
            UNIT([](const Inputs& in) { return BitsOf(Function()(Unit(in.a), Unit(in.b))); })};
}

std::vector<Operation> Operations()
{
    return {
        Binary<'+'>("a + b", [](auto a, auto b) { return a + b; }),
        Binary<'-'>("a - b", [](auto a, auto b) { return a - b; }),
        Binary<'*'>("a * b", [](auto a, auto b) { return a * b; }),
        Binary<'/'>("a / b", [](auto a, auto b) { return a / b; }),
        {"square root", One, [](const Inputs& in) { return BitsOf(FromBits(in.a).SquareRoot()); }
         UNIT([](const Inputs& in) { return BitsOf(UnitSquareRoot(Unit(in.a))); })},
        {"nearest integer", One, [](const Inputs& in) { return BitsOf(FromBits(in.a).NearestInteger()); }
         UNIT([](const Inputs& in) { return BitsOf(UnitNearestInteger(Unit(in.a))); })},
        {"negation", One, [](const Inputs& in) { return BitsOf(-FromBits(in.a)); }
         UNIT([](const Inputs& in) { return BitsOf(-Unit(in.a)); })},
        {"from double", [](Operands& o) { return Inputs{{}, {}, o.Double(), 0}; },
         [](const Inputs& in) { return BitsOf(PortableExtended(in.d)); }
         UNIT([](const Inputs& in) { return BitsOf(static_cast<long double>(in.d)); })},
        {"from int32", [](Operands& o) { return Inputs{{}, {}, 0, o.Int32()}; },
         [](const Inputs& in) { return BitsOf(PortableExtended(in.i)); }
         UNIT([](const Inputs& in) { return BitsOf(static_cast<long double>(in.i)); })},
        {"to double", One, [](const Inputs& in) { return Packed(BitsOfDouble(double(FromBits(in.a)))); }
         UNIT([](const Inputs& in) { return Packed(BitsOfDouble(static_cast<double>(Unit(in.a)))); })},
        {"to int32", One, [](const Inputs& in) { return Packed(std::uint64_t(PortableToInt32(FromBits(in.a)))); }
         UNIT([](const Inputs& in) { return Packed(std::uint64_t(UnitToInt32(Unit(in.a)))); })},
        {"comparisons", [](Operands& o) { if (o.Next() % 4)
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
    const PortableExtended one = 1, two = 2;
    Expect("1 / 3", one / 3, {0x3FFD, 0xAAAAAAAAAAAAAAAB});
    Expect("1 / 100", one / 100, {0x3FF8, 0xA3D70A3D70A3D70A});
    Expect("0.1 as a double", 0.1, {0x3FFB, 0xCCCCCCCCCCCCD000});
    Expect("square root of 2", two.SquareRoot(), {0x3FFF, 0xB504F333F9DE6484});
    const PortableExtended ulp = FromBits({0x3FBF, kTop}); // 2^-64, half of 1's last bit
    Expect("1 + half an ulp: tie to even", one + ulp, {0x3FFF, kTop});
    Expect("1 + 3 half ulps: tie to even", one + ulp * 3, {0x3FFF, kTop + 2});
    Expect("1 - half an ulp is exact", one - ulp, {0x3FFE, ~std::uint64_t(0)});
    Expect("smallest subnormal / 2: tie to 0", FromBits({0, 1}) / 2, {0, 0});
    Expect("3 smallest subnormals / 2: tie to even", FromBits({0, 3}) / 2, {0, 2});
    Expect("largest subnormal + smallest subnormal", FromBits({0, kTop - 1}) + FromBits({0, 1}), {1, kTop});
    Expect("largest finite * 2 overflows", FromBits({0x7FFE, ~std::uint64_t(0)}) * 2, {0x7FFF, kTop});
    Expect("x - x is +0", two - two, {0, 0});
    Expect("-0 + -0 is -0", -PortableExtended() + -PortableExtended(), {0x8000, 0});
    Expect("0 / 0: the default NaN", PortableExtended() / 0, {0xFFFF, 0xC000000000000000});
    Expect("1 / -0", one / -PortableExtended(), {0xFFFF, kTop});
    Expect("a signalling NaN is passed on quiet", FromBits({0x7FFF, kTop | 5}) + one, {0x7FFF, 0xC000000000000005});
    Expect("of two equal NaNs the positive", FromBits({0xFFFF, 0xC000000000000001}) - FromBits({0x7FFF, 0xC000000000000001}),
           {0x7FFF, 0xC000000000000001});
    Expect("of two quiet NaNs the larger", FromBits({0x7FFF, 0xC000000000000001}) * FromBits({0xFFFF, 0xC000000000000002}),
           {0xFFFF, 0xC000000000000002});
    Expect("2.5 to the nearest integer", PortableExtended(2.5).NearestInteger(), {0x4000, kTop});
    Expect("-0.5 to the nearest integer", PortableExtended(-0.5).NearestInteger(), {0x8000, 0});
    Expect("int32 minimum", PortableExtended(-2147483647 - 1), {0xC01E, kTop});
    if (double(FromBits({0x43FE, 0xFFFFFFFFFFFFFC00})) != HUGE_VAL)
        Fail("halfway past the largest double rounds to infinity");
    if (BitsOfDouble(double(FromBits({0x3BCC, kTop + 1}))) != 1)
        Fail("just above half the smallest subnormal double rounds up to it");
    if (PortableToInt32(2147483647.5) != kTraps || PortableToInt32(-2147483648.5) != -2147483648LL)
        Fail("int32 range after rounding");
    const PortableExtended nan = FromBits({0x7FFF, 0xC000000000000000});
    if (nan == nan || !(nan != nan) || nan < one || nan >= one || !(PortableExtended() == -PortableExtended()))
        Fail("comparisons with NaN and the zeros");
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

void CheckChecksum(const char* what, const char* name, std::uint64_t checksum)
{
    for (const Recorded& r : kUnitChecksums) {
        if (std::string(r.name) == name && r.checksum == checksum)
            return;
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s checksum of %s: %#llx, not the recorded one", what, name,
                  static_cast<unsigned long long>(checksum));
    Fail(text);
}

// On x86 the unit's own checksums are checked too, so that the recorded ones stay its.
void ChecksumsAreTheUnits(const std::vector<Operation>& operations)
{
    for (const Operation& op : operations) {
        CheckChecksum("the portable type's", op.name, Checksum(op, op.portable));
#ifdef VINDREL_X87_UNIT
        CheckChecksum("the unit's", op.name, Checksum(op, op.unit));
#endif
    }
}

#ifdef VINDREL_X87_UNIT

constexpr int kUnitRuns = 2'000'000;

void EveryResultIsTheUnits(const std::vector<Operation>& operations)
{
    std::uint64_t seed = 2;
    for (const Operation& op : operations) {
        Operands operands(seed++);
        int differences = 0;
        for (int i = 0; i < kUnitRuns; ++i) {
            const Inputs in = op.draw(operands);
            const Bits portable = op.portable(in), unit = op.unit(in);
            if (!(portable == unit) && ++differences <= 5)
                Fail(std::string(op.name) + " #" + std::to_string(i) + ": " + Hex(portable) + ", the unit " + Hex(unit));
        }
        std::printf("%-16s %d operands, %d differences\n", op.name, kUnitRuns, differences);
    }
}

#endif

} // namespace

int main()
{
    SetUpArithmetic();
    ResultsByTheirBits();
    const std::vector<Operation> operations = Operations();
    ChecksumsAreTheUnits(operations);
#ifdef VINDREL_X87_UNIT
    EveryResultIsTheUnits(operations);
#endif
    return plain_check::Verdict();
}
