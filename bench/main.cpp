// SPDX-License-Identifier: MIT
// Prints one line per figure, "name value unit goal", then what was measured against what,
// and how many figures meet their goals. The references run in the same run, built with the
// same flags, on a private X server where Xvfb is there. Exits 0 either way: the figures are
// for reading, not for gating.

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "ExtendedArithmetic.h"
#include "Launch.h"
#include "Timing.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the in-process figures
    SetUpArithmetic();
    QApplication application(argc, argv);
    const PrivateDisplay display;
    std::printf("references on %s\n", display.name.empty() ? "the offscreen platform" : display.name.c_str());

    // `vindrel_bench GROUP...` measures only those groups.
    const std::vector<std::pair<std::string, std::function<std::vector<Figure>()>>> groups{
        {"drawing", DrawingFigures},
        {"number_field", NumberFieldFigures},
        {"portable_step", PortableStepFigures},
        {"pacing", [&] { return PacingFigures(display.name); }},
        {"startup", [&] { return StartUpFigures(display.name); }},
    };
    const QStringList chosen = QCoreApplication::arguments().mid(1);
    std::vector<Figure> values;
    for (const auto& [name, measure] : groups) {
        if (!chosen.isEmpty() && !chosen.contains(QString::fromStdString(name)))
            continue;
        const std::vector<Figure> more = measure();
        values.insert(values.end(), more.begin(), more.end());
    }

    std::map<int, bool> figureMet;
    for (const Figure& f : values) {
        std::printf("%s %.4g %s %s%s\n    %s\n", f.name.c_str(), f.value, f.unit.c_str(), f.goal.c_str(),
                    f.met ? "" : "  (missed)", f.measured.c_str());
        figureMet.try_emplace(f.number, true);
        figureMet[f.number] = figureMet[f.number] && f.met;
    }
    const auto met = std::count_if(figureMet.begin(), figureMet.end(), [](const auto& f) { return f.second; });
    std::printf("%td of %zu figures meet their goals\n", met, figureMet.size());
    return 0;
}
