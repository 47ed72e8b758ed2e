// SPDX-License-Identifier: MIT
// The reference for pacing: a plain Qt program that waits for 100 ticks of a precise 20 ms
// timer the way the program does, processing events in a busy loop until a tick has set a
// flag, and prints the same lines (TickLog.h).

#include <QApplication>
#include <QTimer>

#include "TickLog.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TickLog log;
    bool tick = false;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        log.Tick();
        tick = true;
    });
    timer.start();
    log.Start();
    for (int step = 0; step < 100; ++step) {
        tick = false;
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        while (!tick);
    }
    log.Print();
    return 0;
}
