// SPDX-License-Identifier: MIT
// Fuzzes the two-decimal form with any double: the text has one of the two shapes, carries
// a minus sign exactly for negative values, and reads back within the rounding it does.

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "NumberField.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size != sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    const QString text = TwoDecimalForm(value);
    static const QRegularExpression fixed(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    static const QRegularExpression exponent(QStringLiteral("^[ -][0-9]\\.[0-9]E\\+[0-9]{4}$"));
    const bool isExponent = exponent.match(text).hasMatch();
    if (!isExponent && !fixed.match(text).hasMatch())
        std::abort();
    if (text.startsWith(QLatin1Char('-')) != (value < 0))
        std::abort();
    if (isExponent != (std::fabs(value) >= 9.9999999999999999e35))
        std::abort();
    // Read back in extended precision: " 1.8E+0308" lies beyond the double range.
    const long double back = std::strtold(text.trimmed().toLatin1().constData(), nullptr);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    // The form rounds twice: first to 17 decimals (below 10) or 18 significant digits, then
    // to two decimals; the first rounding may add half a unit of its last digit.
    const long double tolerance = isExponent ? 0.051L * std::pow(10.0L, std::floor(std::log10(magnitude)))
                                             : 0.005L + 5e-18L + magnitude * 1e-16L;
    if (std::fabs(back - value) > tolerance)
        std::abort();
    return 0;
}
