// SPDX-License-Identifier: MIT
#include "TickPacing.h"

#include <QSlider>
#include <QTimer>

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "PendingEvents.h"

namespace {

constexpr int kMillisecondsPerPosition = 20; // position 1 ("max") is 20 ms a step

} // namespace

void TControl_Panel::Timer1Timer(QObject*)
{
    // QTimer restarts on every setInterval, even to the same value; setting it only when it
    // changes keeps the ticks evenly spaced. A new interval takes effect from this tick on.
    const int interval = TrackBar1->value() * kMillisecondsPerPosition;
    if (Timer1->interval() != interval)
        Timer1->setInterval(interval);
    TickFlag = true;
}

void WaitTick()
{
    TickFlag = false;
    do
        ProcessPendingEvents();
    while (!TickFlag);
}
