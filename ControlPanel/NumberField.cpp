// SPDX-License-Identifier: MIT
#include "NumberField.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "PowersOfTen.h"

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Exponents beyond this give the same value (0 or an overflow) and cannot wrap around.
constexpr long long kExponentCap = 1'000'000;

// Powers of ten up to 10^27 are exact in the extended format.
constexpr int kExactPowers = 27;

Extended PowerOfTen(int k) // 0 <= k <= kExactPowers
{
    Extended p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

// N * 10^k, rounded once where the power of ten is exact; beyond, with the power rounded to
// the extended format first.
Extended Scale(Extended n, long long k)
{
    if (n == 0 || k == 0)
        return n;
    Extended value;
    if (k > 0 && k <= kExactPowers)
        value = n * PowerOfTen(int(k));
    else if (k < 0 && -k <= kExactPowers)
        value = n / PowerOfTen(int(-k));
    else
        value = n * FromPortable(NearestPowerOfTen(k));
    if (IsInfinite(value))
        throw FloatOverflow();
    return value;
}

} // namespace

Extended ReadNumberField(const QString& text)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length && text[i] == QLatin1Char(' '))
        ++i;

    bool negative = false;
    if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');

    Extended n = 0;
    long long digitsAfterPoint = 0;
    bool seenPoint = false;
    for (; i < length; ++i) {
        if (IsDigit(text[i])) {
            n = 10 * n + (text[i].unicode() - '0');
            if (IsInfinite(n))
                throw FloatOverflow();
            if (seenPoint)
                ++digitsAfterPoint;
        } else if (text[i] == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }

    long long exponent = 0;
    if (i < length && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            negativeExponent = text[i++] == QLatin1Char('-');
        if (i == length || !IsDigit(text[i]))
            return n; // an exponent without digits breaks the syntax
        for (; i < length && IsDigit(text[i]); ++i)
            exponent = std::min(10 * exponent + (text[i].unicode() - '0'), kExponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != length)
        return n; // something follows the number: the salvage value

    const Extended value = Scale(n, exponent - digitsAfterPoint);
    return negative ? -value : value;
}

namespace {

// The decimal digits of a magnitude as the top edge is shown before its two-decimal
// rounding: rounded to 17 decimals below 10, else to 18 significant digits.
struct Decimal {
    std::string integerDigits;  // at least one digit
    std::string fractionDigits; // at least three digits
    int exponent = 0;           // of the leading digit, for the exponent form
};

// std::to_chars with a precision: exact and in no locale. The web build's C++ library
// (emscripten's libc++ 13) lacks it; there the C library's printf (musl's) stands in for it,
// as exact, and with "." whatever the locale.
char* Written(char* first, char* last, double value, std::chars_format format, int precision)
{
#ifdef __EMSCRIPTEN__
    const char* form = format == std::chars_format::fixed ? "%.*f" : "%.*e";
    return first + std::snprintf(first, std::size_t(last - first), form, precision, value);
#else
    return std::to_chars(first, last, value, format, precision).ptr;
#endif
}

Decimal DecimalDigits(double magnitude)
{
    char buffer[512];
    Decimal d;
    if (magnitude < 10) {
        char* const end = Written(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 17);
        const std::string text(buffer, end); // "d.ddddddddddddddddd"
        d.integerDigits = text.substr(0, 1);
        d.fractionDigits = text.substr(2);
        return d;
    }
    char* const end = Written(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    const std::string text(buffer, end); // "d.dddddddddddddddddde+XX"
    const auto e = text.find('e');
    const std::string digits = text.substr(0, 1) + text.substr(2, e - 2); // 18 digits
    d.exponent = std::stoi(text.substr(e + 1));
    const std::string padded = digits + std::string(d.exponent + 4, '0');
    d.integerDigits = padded.substr(0, d.exponent + 1);
    d.fractionDigits = padded.substr(d.exponent + 1);
    return d;
}

// Adds one to a string of decimal digits; returns false when it carries out of the front.
bool Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

QString ExponentForm(bool negative, const Decimal& d)
{
    std::string leading = d.integerDigits.substr(0, 2); // two significant digits
    int exponent = d.exponent;
    if (d.integerDigits[2] >= '5' && !Increment(leading)) {
        leading = "10";
        ++exponent;
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E+%04d", exponent);
    return QString::fromLatin1(std::string(1, negative ? '-' : ' ') + leading[0] + '.' + leading[1] + tail);
}

} // namespace

QString TwoDecimalForm(double value)
{
    const bool negative = std::signbit(value) && value != 0;
    const Decimal d = DecimalDigits(std::fabs(value));
    if (d.exponent >= 36)
        return ExponentForm(negative, d);

    std::string shown = d.integerDigits + d.fractionDigits.substr(0, 2);
    if (d.fractionDigits[2] >= '5' && !Increment(shown))
        shown.insert(shown.begin(), '1');
    const std::string integerPart = shown.substr(0, shown.size() - 2);
    return QString::fromLatin1((negative ? "-" : "") + integerPart + '.' + shown.substr(shown.size() - 2));
}
