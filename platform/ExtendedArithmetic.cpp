// SPDX-License-Identifier: MIT
#include "ExtendedArithmetic.h"

#include <cfenv>
#include <cmath>
#include <cstring>

#include "UnitTrigModel.h"

namespace {

// What the checks below need of the type, from the unit or from the software.
#ifdef VINDREL_X87_EXTENDED
bool IsNaN(Extended x) { return std::isnan(x); }
Extended NearestInteger(Extended x) { return std::nearbyint(x); } // the mode set up: nearest, ties to even
// The cast would cut off a fraction, so RoundToInt32 rounds and checks the range first.
std::int32_t ToInt32(Extended integral) { return static_cast<std::int32_t>(integral); }
Extended Root(Extended x) { return std::sqrt(x); }

Extended TrigOf(bool cosine, Extended x)
{
    if (cosine)
        asm("fcos" : "+t"(x));
    else
        asm("fsin" : "+t"(x));
    return x;
}
#else
bool IsNaN(Extended x) { return x.IsNaN(); }
Extended NearestInteger(Extended x) { return x.NearestInteger(); }
std::int32_t ToInt32(Extended integral) { return integral.ToInt32(); }
Extended Root(Extended x) { return x.SquareRoot(); }
Extended TrigOf(bool cosine, Extended x) { return cosine ? UnitCosine(x) : UnitSine(x); }
#endif

// Beyond this magnitude fsin and fcos leave their argument unreduced.
const Extended kTrigLimit = 0x1p63;

Extended UnitTrig(bool cosine, Extended x)
{
    if (IsNaN(x))
        throw InvalidOperation();
    // Infinities fail this test as well, so they give 0 like any argument from 2^63 up.
    if (!(x > -kTrigLimit && x < kTrigLimit))
        return 0;
    return TrigOf(cosine, x);
}

} // namespace

void SetUpArithmetic()
{
    std::fesetround(FE_TONEAREST);
#ifdef VINDREL_X87_EXTENDED
    // x87 control word: all exceptions masked, 64-bit precision, round to nearest.
    const unsigned short controlWord = 0x037F;
    // With exceptions masked, a failed operation yields an infinity or a NaN, which the checks
    // below turn into C++ exceptions.
    asm volatile("fldcw %0" : : "m"(controlWord));
#endif
}

double StoreDouble(Extended value)
{
    // Narrowing can overflow: 1e400 is finite as an Extended but becomes infinite here, so the
    // checks look at the stored value, not the argument.
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw FloatOverflow();
    if (std::isnan(stored))
        throw InvalidOperation();
    return stored;
}

Extended Divide(Extended a, Extended b)
{
    // Tested before dividing to tell the failures apart: 0 / 0 and NaN / 0 are invalid, 1 / 0 is a
    // division by zero.
    if (b == 0) {
        if (a == 0 || IsNaN(a))
            throw InvalidOperation();
        throw DivisionByZero();
    }
    const Extended quotient = a / b;
    // The divisor is not zero here, so an infinite quotient counts as overflow, even when a was
    // already infinite.
    if (IsInfinite(quotient))
        throw FloatOverflow();
    return quotient;
}

std::int32_t RoundToInt32(Extended value)
{
    const Extended rounded = NearestInteger(value);
    // The range is tested after rounding: 2147483647.5 ties to the even 2147483648 and throws. The
    // negated form also catches NaN, which fails every comparison.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw InvalidOperation();
    return ToInt32(rounded);
}

Extended Sine(Extended x)
{
    return UnitTrig(false, x);
}

Extended Cosine(Extended x)
{
    return UnitTrig(true, x);
}

Extended SquareRoot(Extended x)
{
    // Negative zero is not less than zero, so it passes on to Root.
    if (x < 0)
        throw InvalidOperation();
    return Root(x);
}

bool IsInfinite(Extended x)
{
#ifdef VINDREL_X87_EXTENDED
    return std::isinf(x);
#else
    return x.IsInfinite();
#endif
}

Extended FromPortable(PortableExtended x)
{
#ifdef VINDREL_X87_EXTENDED
    Extended value = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signAndExponent = x.SignAndExponent();
    // The x87 format in memory is the 8-byte significand, then 2 bytes of sign and exponent;
    // padding after them is not written.
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
#else
    return x;
#endif
}
