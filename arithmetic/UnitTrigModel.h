// SPDX-License-Identifier: MIT
#pragma once

// The x87 unit's fsin and fcos in software, for |x| < 2^63: the program's sine and cosine on
// every machine. The unit reduces the argument by its own 66-bit approximation of pi, not by
// pi: the cosine of the double nearest pi/2 is 6.1230317691118863e-17 on it, not
// 6.123233995736766e-17. The model reduces exactly by that approximation and rounds the sine
// or cosine of the remainder correctly to 64 bits. The unit's own instructions round the
// last of the 64 bits the other way for some arguments, not the same ones on every
// processor; a stored double feels that only from the 64 -> 53 rounding boundary.

#include "PortableExtended.h"

PortableExtended UnitSine(PortableExtended x);
PortableExtended UnitCosine(PortableExtended x);

// The value that UnitSine (or UnitCosine) rounds to the extended format, for x other than
// +-0: (-1)^negative * (significand + f) * 2^exponent with 0 < f < 1, the significand of at
// least 66 bits. Its tests hold the series against MPFR before that last rounding.
struct UnroundedTrig {
    bool negative;
    int exponent;
    UInt128 significand;
};
UnroundedTrig UnitTrigBeforeRounding(PortableExtended x, bool cosine);
