// SPDX-License-Identifier: MIT
// Figure 4: a full run at the fastest speed with real ticks, against the nominal
// 100 x 20 ms, and how evenly the ticks come.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "ControlPanel.h"
#include "Graph2d_2005.h"
#include "Timing.h"

std::vector<Figure> PacingFigures()
{
    Control_Panel = new TControl_Panel();
    Control_Panel->show();

    QElapsedTimer clock;
    clock.start();
    std::vector<double> ticks; // ms
    QObject::connect(Control_Panel->Timer1, &QTimer::timeout, [&] { ticks.push_back(clock.nsecsElapsed() / 1e6); });

    // Start right after a tick, once the first tick has set the fastest interval. The run
    // lasts from that tick: its first step waits for the next.
    double runStart = 0, runEnd = 0;
    bool started = false;
    QObject::connect(Control_Panel->Timer1, &QTimer::timeout, [&] {
        if (started || ticks.size() < 2)
            return;
        started = true;
        runStart = ticks.back();
        QTimer::singleShot(0, [&] {
            const std::size_t before = ticks.size();
            Control_Panel->Start_Button->click();
            runEnd = clock.nsecsElapsed() / 1e6;
            ticks.erase(ticks.begin(), ticks.begin() + long(before) - 1);
        });
    });
    while (runEnd == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    std::vector<double> deviations;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        deviations.push_back(std::fabs(ticks[i] - ticks[i - 1] - 20));
    delete Draw2D;
    Draw2D = nullptr;
    Control_Panel = nullptr;

    // The goal is given to two decimals; the timer's clock and ours differ in the fourth.
    const double total = (runEnd - runStart) / 2000;
    const double totalToGoal = std::round(total * 100) / 100;
    const double p99 = Percentile(deviations, 0.99);
    return {
        {4, "pacing_total_vs_nominal", total, "ratio", "1.00 to 1.02", totalToGoal >= 1.0 && totalToGoal <= 1.02},
        {4, "pacing_p99_tick_deviation", p99, "ms", "<= 1", p99 <= 1},
    };
}
