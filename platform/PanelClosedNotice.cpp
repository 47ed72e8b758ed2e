// SPDX-License-Identifier: MIT
#include "PanelClosedNotice.h"

#include <QtGlobal>

#ifdef Q_OS_WASM
#include <QEvent>
#include <QWidget>
#include <emscripten.h>

namespace {

class ClosedNotice : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A window the user minimises is hidden by the window system (spontaneously).
        if (event->type() == QEvent::Hide && !event->spontaneous())
            emscripten_run_script("dispatchEvent(new Event('vindrel-panel-closed'))");
        return false;
    }
};

} // namespace

void TellThePageWhenClosed(QWidget* window)
{
    window->installEventFilter(new ClosedNotice(window));
}
#else
void TellThePageWhenClosed(QWidget*) {}
#endif
