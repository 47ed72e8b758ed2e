// SPDX-License-Identifier: MIT
#include "LogicalWindowSize.h"

#include <algorithm>

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// Holds the window's logical size and gives it back to the native window when the screen
// changes. Qt 6.4 tells of the new screen first and then resizes the window at the new factor;
// Qt 6.8 first resizes it at the new factor (the native window keeps its pixels, so the
// logical size shrinks or grows) and tells of the new screen right after, in the same pass of
// the event loop. So a size is held only once the pass it came in has ended without a change of
// screen.
class LogicalSizeKeeper : public QObject
{
public:
    explicit LogicalSizeKeeper(QWidget* window)
        : QObject(window), window(window), native(window->windowHandle()), size(window->size())
    {
        window->installEventFilter(this);
        connect(native, &QWindow::screenChanged, this, &LogicalSizeKeeper::GiveBack);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            QMetaObject::invokeMethod(
                this,
                [this, seen = window->size(), changes = screenChanges] {
                    if (changes == screenChanges)
                        size = seen;
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Sized from its top left corner, as window systems size windows. But the platform tells a
    // window's screen by where its centre lies: a window that straddles two screens could have
    // its centre moved back onto the screen it came from, be sized back there, and so on for
    // ever. Such a window is moved just so far that its centre stays on its new screen.
    void GiveBack()
    {
        ++screenChanges;
        QRect geometry(native->geometry().topLeft(), size);
        const QRect screen = native->screen()->geometry();
        const QPoint centre = geometry.center();
        geometry.moveCenter(QPoint(std::clamp(centre.x(), screen.left(), screen.right()),
                                   std::clamp(centre.y(), screen.top(), screen.bottom())));
        native->setGeometry(geometry);
    }

    QWidget* const window;
    QWindow* const native;
    QSize size;
    unsigned screenChanges = 0;
};

} // namespace

void KeepLogicalSizeOnEveryScreen(QWidget* window)
{
    new LogicalSizeKeeper(window);
}
