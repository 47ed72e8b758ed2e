// SPDX-License-Identifier: MIT
// Figure 8: one animation step with the world arithmetic in software, the way machines
// without the x87 unit compute it, against the 20 ms tick of the fastest speed.

#include <cmath>
#include <cstdio>

#include "Launch.h"
#include "Timing.h"

std::vector<Figure> PortableStepFigures()
{
    const std::string output = RunForOutput(PORTABLE_STEP_PROBE, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
    double step = NAN; // no time printed: the figure is missed
    std::sscanf(output.c_str(), "%lf", &step);
    char measured[120];
    std::snprintf(measured, sizeof measured, "one step in software %.2f us against the tick of 20000 us", step / 1e3);
    return {{8, "portable_animation_step_vs_tick", 100 * step / 20e6, "%", "<= 0.25", step / 20e6 <= 0.0025, measured}};
}
