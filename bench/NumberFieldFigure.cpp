// SPDX-License-Identifier: MIT
// Figure 7: a field of any length reads in linear time: 10 MB of digits against ten times
// 1 MB.

#include <QString>
#include <cstdio>

#include "NumberField.h"
#include "Timing.h"

namespace {

// Zeros, then a 1: the value is 1 whatever the length.
QString LongField(qsizetype length)
{
    return QString(length - 1, QLatin1Char('0')) + QLatin1Char('1');
}

} // namespace

std::vector<Figure> NumberFieldFigures()
{
    const QString megabyte = LongField(1'000'000), tenMegabytes = LongField(10'000'000);
    volatile double sink = 0;
    const double one = MedianNanoseconds([&] { sink = double(ReadNumberField(megabyte)); }, 11, 1);
    const double ten = MedianNanoseconds([&] { sink = double(ReadNumberField(tenMegabytes)); }, 11, 1);
    const double ratio = ten / (10 * one);
    char measured[120];
    std::snprintf(measured, sizeof measured, "10 MB in %.2f ms against 10 x %.2f ms for 1 MB", ten / 1e6, one / 1e6);
    return {Ratio(7, "number_field_10mb_vs_10x_1mb", ratio, 1.2, measured)};
}
