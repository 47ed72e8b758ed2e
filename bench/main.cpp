// SPDX-License-Identifier: MIT
// Prints one line per figure, "name value unit goal", then what was measured against what,
// and how many figures meet their goals. The references run in the same run, built with the
// same flags, on a private X server where Xvfb is there.
//
// `vindrel_bench [--quick] [GROUP...]` measures only those groups, all by default but
// wine_startup, which wants the Windows build (scripts/bench-windows.sh). It exits
// with 1 when a figure misses its goal; with --quick (Timing.h) only when a figure could
// not be measured at all, or when a value held in quick runs (a count of instructions) misses
// its goal. Values for information (the x87 unit's own sine and cosine against
// the program's, on x86) are printed with the figures and have no goal.

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "ExtendedArithmetic.h"
#include "Launch.h"
#include "Timing.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the in-process figures
    SetUpArithmetic();
    QApplication application(argc, argv);

    QStringList chosen = QCoreApplication::arguments().mid(1);
    const bool quick = chosen.removeAll("--quick") > 0;
    SetQuickRun(quick);

    std::optional<PrivateDisplay> display; // started once the arguments are known to be good
    const std::vector<std::pair<std::string, std::function<std::vector<Figure>()>>> groups{
        {"drawing", DrawingFigures},
        {"number_field", NumberFieldFigures},
        {"portable_step", PortableStepFigures},
        {"pacing", [&] { return PacingFigures(display->name); }},
        {"startup", [&] { return StartUpFigures(display->name); }},
        {"instructions", [&] { return InstructionFigures(display->name); }},
        {"wine_startup", [&] { return WineStartUpFigures(display->name); }},
#ifdef VINDREL_X87_UNIT
        {"unit_trig", UnitTrigFigures},
#endif
    };
    for (const QString& name : chosen) {
        if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return name.toStdString() == g.first; })) {
            std::fprintf(stderr, "usage: vindrel_bench [--quick] [GROUP...]; the groups:");
            for (const auto& group : groups)
                std::fprintf(stderr, " %s", group.first.c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    display.emplace();
    std::printf("references on %s\n", display->name.empty() ? "the offscreen platform" : display->name.c_str());

    std::vector<Figure> values;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& [name, measure] = groups[g];
        if (chosen.isEmpty() ? name == "wine_startup" : !chosen.contains(QString::fromStdString(name)))
            continue;
        try {
            const std::vector<Figure> more = measure();
            values.insert(values.end(), more.begin(), more.end());
        } catch (const std::exception& failure) {
            // What failed here cannot be told apart figure by figure: the group counts as one.
            values.push_back({-1 - int(g), name, std::numeric_limits<double>::quiet_NaN(), "", "measured", false,
                              std::string("not measured: ") + failure.what()});
        }
    }

    std::map<int, bool> figureMet;
    bool allMeasured = true, heldInQuickRunMet = true;
    int informational = 0;
    for (const Figure& f : values) {
        std::printf("%s %.4g %s %s%s%s\n    %s\n", f.name.c_str(), f.value, f.unit.c_str(), f.goal.c_str(),
                    f.heldInQuickRun ? "  (held in quick runs)" : "",
                    f.informational ? "  (for information)" : f.met ? "" : "  (missed)", f.measured.c_str());
        allMeasured = allMeasured && !std::isnan(f.value);
        heldInQuickRunMet = heldInQuickRunMet && (!f.heldInQuickRun || f.met);
        if (f.informational) {
            ++informational;
            continue;
        }
        figureMet.try_emplace(f.number, true);
        figureMet[f.number] = figureMet[f.number] && f.met;
    }
    const auto met = std::count_if(figureMet.begin(), figureMet.end(), [](const auto& f) { return f.second; });
    std::printf("%td of %zu figures meet their goals%s%s\n", met, figureMet.size(),
                informational ? ", and values for information beside them" : "",
                quick ? " (a quick run: only the goals of values held in quick runs enforced)" : "");
    if (!allMeasured)
        std::printf("some values could not be measured\n");
    const bool passed = quick ? allMeasured && heldInQuickRunMet : std::size_t(met) == figureMet.size();
    return passed ? 0 : 1;
}
