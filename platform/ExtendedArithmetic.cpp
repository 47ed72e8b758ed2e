// SPDX-License-Identifier: MIT
#include "ExtendedArithmetic.h"

#include <cfenv>
#include <cmath>
#include <cstring>

namespace {

// Beyond this magnitude fsin and fcos leave their argument unreduced.
constexpr Extended kTrigLimit = 9223372036854775808.0L; // 2^63

enum class Trig { Sine, Cosine };

Extended UnitTrig(Trig function, Extended x)
{
    if (std::isnan(x))
        throw InvalidOperation();
    if (!(std::fabs(x) < kTrigLimit))
        return 0;
#if defined(__x86_64__) || defined(__i386__)
    if (function == Trig::Sine)
        asm("fsin" : "+t"(x));
    else
        asm("fcos" : "+t"(x));
    return x;
#else
    return function == Trig::Sine ? std::sin(x) : std::cos(x);
#endif
}

} // namespace

void SetUpArithmetic()
{
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // x87 control word: all exceptions masked, 64-bit precision, round to nearest.
    const unsigned short controlWord = 0x037F;
    asm volatile("fldcw %0" : : "m"(controlWord));
#endif
}

double StoreDouble(Extended value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw FloatOverflow();
    if (std::isnan(stored))
        throw InvalidOperation();
    return stored;
}

Extended Divide(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw InvalidOperation();
        throw DivisionByZero();
    }
    const Extended quotient = a / b;
    if (std::isinf(quotient))
        throw FloatOverflow();
    return quotient;
}

std::int32_t RoundToInt32(Extended value)
{
    const Extended rounded = std::nearbyint(value); // current mode: nearest, ties to even
    if (!(rounded >= -2147483648.0L && rounded <= 2147483647.0L))
        throw InvalidOperation();
    return static_cast<std::int32_t>(rounded);
}

Extended Sine(Extended x)
{
    return UnitTrig(Trig::Sine, x);
}

Extended Cosine(Extended x)
{
    return UnitTrig(Trig::Cosine, x);
}

Extended SquareRoot(Extended x)
{
    if (x < 0)
        throw InvalidOperation();
    return std::sqrt(x);
}

Extended FromPortable(PortableExtended x)
{
    Extended value = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signAndExponent = x.SignAndExponent();
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
}
