// SPDX-License-Identifier: MIT
#pragma once

// The x87 unit, on the machines that have one (x86-64; the 32-bit x86 has no 128-bit
// integers for the software format, and is not built for). Its extended format is
// PortableExtended's bit for bit: a value crosses between the two by copying its ten bytes.
// VINDREL_X87_UNIT says that the machine has the unit, whichever arithmetic the program
// was built with (ExtendedArithmetic.h makes that choice).

#include "PortableExtended.h"

#if defined(__x86_64__)
#define VINDREL_X87_UNIT 1

#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 extended format");

inline long double X87Value(PortableExtended x)
{
    long double value = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signAndExponent = x.SignAndExponent();
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
}

inline PortableExtended PortableValue(long double x)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + sizeof significand, sizeof signAndExponent);
    return PortableExtended::FromBits(signAndExponent, significand);
}

// The control word of the program's arithmetic: 64-bit significands, rounding to nearest
// with ties to even, every exception masked.
inline void SetX87ControlWord()
{
    const unsigned short controlWord = 0x037F;
    asm volatile("fldcw %0" : : "m"(controlWord));
}

#endif
