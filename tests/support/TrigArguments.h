// SPDX-License-Identifier: MIT
// The arguments on which the model of the unit's sine and cosine is checked against MPFR
// (tst_unit_trig_model) and measured against the live unit (the bench). Plain C++ without Qt.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ExtendedFormat.h"
#include "PortableExtended.h"
#include "SplitMix64.h"

namespace trig_arguments {

inline PortableExtended Exact(double x)
{
    return x;
}

inline double Stored(PortableExtended x)
{
    return double(x);
}

// The rolling angle of one step as the program forms it from its fields: the step is a
// hundredth of the way between the wheel's two end places, the angle -step / radius.
inline double RollingAngle(double x1, double x2, double radius)
{
    const PortableExtended hundredth = PortableExtended(1) / 100;
    const double step = Stored(((Exact(x2) - x1) - 2 * Exact(radius)) * hundredth);
    return Stored(-Exact(step) / radius);
}

// A field holding n thousandths, as the number rule reads it.
inline double Thousandths(int n)
{
    return Stored(PortableExtended(n) / 1000);
}

constexpr double kQuarterTurn = std::bit_cast<double>(0x3FF921FB54442D18ull); // the wheel's spokes

// Every rolling angle that the fields give with three decimals when one of the left edge,
// the right edge (near the defaults -1 and 9) and the radius (from 0.001 to 200, default 1)
// differs from its default; the quarter turn; the largest arguments below 2^63; random
// angles of every size below 2^63; and angles next to multiples of the unit's pi/2, where
// the reduction cancels most bits.
inline std::vector<PortableExtended> Arguments()
{
    std::vector<PortableExtended> arguments{kQuarterTurn, -kQuarterTurn, RollingAngle(-1, 9, 1), PortableExtended(),
                                            -PortableExtended()};
    for (std::uint64_t below = 1; below <= 1000; ++below) {
        arguments.push_back(PortableExtended::FromBits(0x403D, ~std::uint64_t(0) - below + 1));
        arguments.push_back(-std::bit_cast<double>(std::bit_cast<std::uint64_t>(0x1p63) - below));
    }
    for (int n = 1; n <= 200000; ++n)
        arguments.push_back(RollingAngle(-1, 9, Thousandths(n)));
    for (int n = -100000; n <= 100000; ++n) {
        arguments.push_back(RollingAngle(-1, 9 + Thousandths(n), 1));
        arguments.push_back(RollingAngle(-1 + Thousandths(n), 9, 1));
    }
    SplitMix64 random(1);
    // The unit's pi/2 rounded to 64 bits.
    const PortableExtended halfPi = PortableExtended::Rounded(false, -65, extended_format::kPiTimes2To64, false);
    for (int i = 0; i < 500000; ++i) {
        const std::uint64_t r = random.Next();
        const bool negative = r & 1;
        PortableExtended x;
        switch (i % 4) {
        case 0: // a double next to k pi/2, k below 2^62
            x = Stored(PortableExtended(double((random.Next() >> (2 + r % 62)) | 1)) * halfPi);
            x = std::bit_cast<double>(std::bit_cast<std::uint64_t>(Stored(x)) + (r >> 8) % 5 - 2);
            break;
        case 1: // an extended value of any size up to 2^62
            x = PortableExtended::FromBits(std::uint16_t(extended_format::kExponentBias - 60 + (r >> 8) % 123),
                                           random.Next() | extended_format::kIntegerBit);
            break;
        case 2: { // tiny, subnormal among them
            const auto biased = std::uint16_t((r >> 8) % 64);
            const std::uint64_t top = extended_format::kIntegerBit;
            x = PortableExtended::FromBits(biased, biased ? random.Next() | top : random.Next() & ~top);
            break;
        }
        default: // a double of any size up to 2^62
            x = std::ldexp(1.0 + double(random.Next() >> 12) * 0x1p-52, int((r >> 8) % 123) - 60);
            break;
        }
        arguments.push_back(negative ? -x : x);
    }
    return arguments;
}

} // namespace trig_arguments
