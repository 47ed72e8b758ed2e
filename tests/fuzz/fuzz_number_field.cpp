// SPDX-License-Identifier: MIT
// Fuzzes the number-field rule. Any text must read without crashing; a valid text whose
// digits fit the extended format exactly (N < 2^64) and whose scale is |E - F| <= 27 must
// read as the exact decimal value rounded once to extended precision, which is what glibc's
// strtold gives; a malformed text must read as a salvage value, never negative.

#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "NumberField.h"

namespace {

struct Parsed {
    bool valid = false;
    std::string number; // the text without its leading spaces
    unsigned digits = 0; // significant mantissa digits (leading zeros left out)
    long long scale = 0; // E - F
};

// A second, plain reading of the syntax: spaces, sign, digits with at most one point,
// an optional exponent with at least one digit, nothing after.
Parsed Parse(const std::string& text)
{
    Parsed p;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return p;
    p.number = text.substr(i);
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool point = false, leading = true;
    long long afterPoint = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (c != '0' || !leading)
                ++p.digits, leading = false;
            afterPoint += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        const std::size_t first = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000LL);
        if (i == first)
            return p;
        if (negative)
            exponent = -exponent;
    }
    p.valid = i == text.size();
    p.scale = exponent - afterPoint;
    return p;
}

bool HasDigit(const std::string& s)
{
    const std::size_t e = s.find_first_of("eE");
    return s.substr(0, e).find_first_of("0123456789") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Extended value = 0;
    try {
        value = ReadNumberField(QString::fromLatin1(text.data(), qsizetype(text.size())));
    } catch (const FloatOverflow&) {
        return 0; // beyond the extended range: reported as an overflow
    }
    const Parsed p = Parse(text);
    if (!p.valid) {
        if (std::signbit(value) || std::isnan(value))
            std::abort();
        return 0;
    }
    if (p.digits > 19 || p.scale > 27 || p.scale < -27 || !HasDigit(p.number) ||
        text.find('\0') != std::string::npos)
        return 0;
    const Extended exact = std::strtold(p.number.c_str(), nullptr);
    if (std::memcmp(&exact, &value, 10) != 0)
        std::abort();
    return 0;
}
