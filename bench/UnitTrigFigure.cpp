// SPDX-License-Identifier: MIT
// Figure 9, for information only: the x87 unit's own fsin and fcos against the model that
// the program computes sine and cosine with on every machine, over the arguments on which
// the model is checked against MPFR. How many results differ in their 64 bits, how many as
// stored doubles, and by how many units in the last place at most. The values depend on the
// processor (Intel's and AMD's units, and their generations, round differently), which is
// why the program does not use these instructions; so there is no goal to meet.

#include "Timing.h"
#include "X87Unit.h"

#ifdef VINDREL_X87_UNIT

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TrigArguments.h"
#include "UnitTrigModel.h"

namespace {

long double Fsin(long double x)
{
    asm("fsin" : "+t"(x));
    return x;
}

long double Fcos(long double x)
{
    asm("fcos" : "+t"(x));
    return x;
}

// The place of a value among the format's values in their order, as an unsigned count.
UInt128 Place(PortableExtended x)
{
    const unsigned biased = x.SignAndExponent() & 0x7FFF;
    const UInt128 magnitude = biased ? UInt128(biased - 1) * (UInt128(1) << 63) + x.Significand() : x.Significand();
    const UInt128 zero = UInt128(1) << 127;
    return x.IsNegative() ? zero - magnitude : zero + magnitude;
}

std::string Processor()
{
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuinfo.open(QIODevice::ReadOnly)) {
        const auto match = QRegularExpression(QStringLiteral("model name\\s*:\\s*(.*)")).match(QString::fromLatin1(cpuinfo.readAll()));
        if (match.hasMatch())
            return match.captured(1).trimmed().toStdString();
    }
    return "this processor";
}

} // namespace

std::vector<Figure> UnitTrigFigures()
{
    long results = 0, differences = 0, storedDifferences = 0;
    UInt128 largest = 0;
    for (const PortableExtended x : trig_arguments::Arguments()) {
        const long double unit = X87Value(x);
        const PortableExtended model[2] = {UnitSine(x), UnitCosine(x)};
        const PortableExtended live[2] = {PortableValue(Fsin(unit)), PortableValue(Fcos(unit))};
        for (int f = 0; f < 2; ++f, ++results) {
            const UInt128 a = Place(model[f]), b = Place(live[f]);
            if (a == b)
                continue;
            ++differences;
            largest = std::max(largest, a > b ? a - b : b - a);
            storedDifferences += double(model[f]) != double(live[f]);
        }
    }
    const std::string on = "on " + Processor() + ", ";
    const std::string why = "no goal: the unit's instructions differ between processors, so the program does not use them";
    char text[3][200];
    std::snprintf(text[0], sizeof text[0], "%s%ld of %ld results of fsin and fcos differ from the model's in 64 bits", on.c_str(),
                  differences, results);
    std::snprintf(text[1], sizeof text[1], "%s%ld of %ld as stored doubles", on.c_str(), storedDifferences, results);
    std::snprintf(text[2], sizeof text[2], "%sthe largest distance between the unit's and the model's results", on.c_str());
    return {
        {9, "unit_trig_64bit_differences", 100.0 * double(differences) / double(results), "%", why, true, text[0], true},
        {9, "unit_trig_double_differences", 1e6 * double(storedDifferences) / double(results), "per million", why, true,
         text[1], true},
        {9, "unit_trig_largest_distance", double(largest), "units in the last place", why, true, text[2], true},
    };
}

#endif
