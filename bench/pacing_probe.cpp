// SPDX-License-Identifier: MIT
// The program paced by its timer: once the first tick has set the fastest speed (20 ms a
// step), Start is clicked, and the run's ticks and duration are printed (TickLog.h).

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include "ControlPanel.h"
#include "Program.h"
#include "TickLog.h"

int main(int argc, char** argv)
{
    TickLog log;
    bool started = false, done = false;
    return RunProgram(argc, argv, [&] {
        // Connected after the panel's own handler: it runs once the tick has re-armed the timer.
        QObject::connect(Control_Panel->Timer1, &QTimer::timeout, [&] {
            if (done)
                return;
            if (started) {
                log.Tick();
                return;
            }
            started = true;
            log.Start();
            QTimer::singleShot(0, [&] {
                Control_Panel->Start_Button->click();
                done = true;
                log.Print();
                QCoreApplication::exit(0);
            });
        });
    });
}
