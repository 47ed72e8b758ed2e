// SPDX-License-Identifier: MIT
#include "ExtendedArithmetic.h"

#include <cmath>

#include "UnitTrigModel.h"

// What differs between the unit and the software, in one place.
#ifdef VINDREL_X87_EXTENDED
namespace {
bool IsNaN(Extended x) { return std::isnan(x); }
Extended NearestInteger(Extended x) { return std::nearbyint(x); } // the mode set up: nearest, ties to even
std::int32_t ToInt32(Extended integral) { return static_cast<std::int32_t>(integral); }
Extended Root(Extended x) { return std::sqrt(x); }
} // namespace

bool IsInfinite(Extended x) { return std::isinf(x); }
Extended FromPortable(PortableExtended x) { return X87Value(x); }
PortableExtended ToPortable(Extended x) { return PortableValue(x); }
#else
namespace {
bool IsNaN(Extended x) { return x.IsNaN(); }
Extended NearestInteger(Extended x) { return x.NearestInteger(); }
std::int32_t ToInt32(Extended integral) { return integral.ToInt32(); }
Extended Root(Extended x) { return x.SquareRoot(); }
} // namespace

bool IsInfinite(Extended x) { return x.IsInfinite(); }
Extended FromPortable(PortableExtended x) { return x; }
PortableExtended ToPortable(Extended x) { return x; }
#endif

namespace {

// Beyond this magnitude fsin and fcos leave their argument unreduced.
const Extended kTrigLimit = 0x1p63;

// The model also where the unit is there: its own fsin and fcos give other bits on other
// processors, and the program's pictures are to be the same on every machine.
Extended UnitTrig(bool cosine, Extended x)
{
    if (IsNaN(x))
        throw InvalidOperation();
    if (!(x > -kTrigLimit && x < kTrigLimit))
        return 0;
    const PortableExtended portable = ToPortable(x);
    return FromPortable(cosine ? UnitCosine(portable) : UnitSine(portable));
}

} // namespace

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
        if (a == 0 || IsNaN(a))
            throw InvalidOperation();
        throw DivisionByZero();
    }
    const Extended quotient = a / b;
    if (IsInfinite(quotient))
        throw FloatOverflow();
    return quotient;
}

std::int32_t RoundToInt32(Extended value)
{
    const Extended rounded = NearestInteger(value);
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
    if (x < 0)
        throw InvalidOperation();
    return Root(x);
}
