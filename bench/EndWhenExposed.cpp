// SPDX-License-Identifier: MIT
#include "EndWhenExposed.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace {

// Ends the program on the pass of the event loop after the last expose, which paints the
// window.
void EndSoon()
{
    QTimer::singleShot(0, [] { std::_Exit(0); });
}

class ExposeWatch : public QObject {
public:
    int unexposed = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            if (--unexposed == 0)
                EndSoon();
        }
        return false;
    }
};

} // namespace

void EndWhenShownWindowsAreExposed()
{
    auto* watch = new ExposeWatch;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !window->isExposed()) {
            window->installEventFilter(watch);
            ++watch->unexposed;
        }
    }
    if (watch->unexposed == 0)
        EndSoon();
}
