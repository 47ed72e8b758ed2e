// SPDX-License-Identifier: MIT
#pragma once

// Arithmetic of world quantities: intermediate results in the x87 extended format
// (64-bit significand), results stored as double. On x86 the x87 unit adds, subtracts,
// multiplies, divides, takes square roots and converts, which every x86 processor does
// with the same bits; elsewhere, or when built with VINDREL_PORTABLE_EXTENDED,
// PortableExtended gives those bits in software. Sine and cosine (UnitTrigModel.h) and the
// powers of ten (PowersOfTen.h) are the software's on every machine. The floating-point
// unit's traps are replaced by explicit checks at the
// few places where this program can fail, each of which throws one of the
// FloatingPointTrap types:
//   - a division by zero (0 / 0 is an invalid operation),
//   - a value beyond the double range when it is stored,
//   - a pixel coordinate outside the int32 range when it is rounded.
// Sums and products of doubles cannot leave the extended range, so they need no check.

#include <cstdint>

#include "ArithmeticSetUp.h"
#include "FloatingPointTrap.h"
#include "PortableExtended.h"
#include "X87Unit.h"

// The one choice between the unit and the software.
#if defined(VINDREL_X87_UNIT) && !defined(VINDREL_PORTABLE_EXTENDED)
#define VINDREL_X87_EXTENDED 1
using Extended = long double;
#else
using Extended = PortableExtended;
#endif

// Stores an extended value as a double; throws FloatOverflow when it does not fit.
double StoreDouble(Extended value);

// a / b; throws DivisionByZero for b = 0 and a != 0, InvalidOperation for 0 / 0.
Extended Divide(Extended a, Extended b);

// Rounds once, straight to int32, to nearest with ties to even; throws InvalidOperation
// when the result lies outside the int32 range.
std::int32_t RoundToInt32(Extended value);

// The floating-point unit's sine and cosine as its model gives them (UnitTrigModel.h), on
// every machine: on x86 the unit's own fsin and fcos differ from one processor to the next.
// For |x| >= 2^63 the unit cannot reduce the argument, and both are taken as 0.
Extended Sine(Extended x);
Extended Cosine(Extended x);

Extended SquareRoot(Extended x);

bool IsInfinite(Extended x);

// The same value in the arithmetic's type and back: the x87 unit's format has the same bits.
Extended FromPortable(PortableExtended x);
PortableExtended ToPortable(Extended x);
