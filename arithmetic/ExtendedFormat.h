// SPDX-License-Identifier: MIT
#pragma once

// The constants of the x87 extended format, and the unit's pi, in one place for the format
// in software, the model of the unit's sine and cosine, the powers of ten and their tests.

#include <cstdint>

#include "PortableExtended.h"

namespace extended_format {

// The sign is bit 15 of the sign-and-exponent word, the biased exponent its other bits; the
// largest biased exponent is that of the infinities and NaNs.
constexpr unsigned kExponentMask = 0x7FFF;
constexpr int kExponentBias = 16383;
// The significand's integer bit, explicit in this format, and the bit that makes a NaN quiet.
constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t(1) << 62;
// The weight of a subnormal's last bit, 2^kSubnormalExponent.
constexpr int kSubnormalExponent = -16445;

// floor(pi * 2^64): the unit's pi to 66 bits, as it reduces arguments by it (the bits after
// these are 0.07 of the last one, so rounding and cutting agree).
constexpr UInt128 kPiTimes2To64 = (UInt128(0x3) << 64) | 0x243F6A8885A308D3;

} // namespace extended_format
