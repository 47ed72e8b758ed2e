// SPDX-License-Identifier: MIT
// The bits of a number as the tests' messages show them. Plain C++ without Qt.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

// An extended value as "sign and exponent:significand", "3fff:8000000000000000" for 1.
inline std::string Hex(std::uint16_t signAndExponent, std::uint64_t significand)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", signAndExponent, static_cast<unsigned long long>(significand));
    return text;
}

// Anything that gives the extended format's two words, PortableExtended among them.
template <typename Extended>
    requires requires(const Extended& x) {
        x.SignAndExponent();
        x.Significand();
    }
std::string Hex(const Extended& x)
{
    return Hex(x.SignAndExponent(), x.Significand());
}

// A double's bits, and its value to 17 digits.
inline std::string Hex(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%016llx (%.17g)", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)), x);
    return text;
}
