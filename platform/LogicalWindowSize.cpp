// SPDX-License-Identifier: MIT
#include "LogicalWindowSize.h"

#include <algorithm>

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "WindowPixels.h"

namespace {

// Holds the window's logical size and gives it back to the native window when its factor
// changes. Qt 6.4 tells of the new screen first and then resizes the window at the new factor;
// Qt 6.8 first resizes it at the new factor (the native window keeps its pixels, so the
// logical size shrinks or grows) and tells of the new screen right after, in the same pass of
// the event loop. So a size is held only once the pass it came in has ended without a change of
// screen, and while the window shows it at its screen's factor.
class LogicalSizeKeeper : public QObject
{
public:
    explicit LogicalSizeKeeper(QWidget* window)
        : QObject(window), window(window), native(window->windowHandle()), size(window->size()),
          shownFactor(native->screen()->devicePixelRatio())
    {
        window->installEventFilter(this);
        connect(native, &QWindow::screenChanged, this, [this] {
            ++screenChanges;
            GiveBack();
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            QMetaObject::invokeMethod(
                this,
                [this, seen = window->size(), changes = screenChanges] {
                    if (changes == screenChanges && native->screen()->devicePixelRatio() == shownFactor)
                        size = seen;
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Move) {
            GiveBack(); // a window left at its old factor (below) may have come onto its screen
        }
        return false;
    }

private:
    // The platform tells a window's screen by where its centre lies, or, where it lies on no
    // screen (in a gap between monitors, or past the desktop's edge), by a screen the window
    // touches; such a window is left as it is, as Qt leaves a window, until its centre comes onto
    // its screen. The window is sized from its top left corner, as window systems size windows:
    // a window that straddles two screens could have its centre moved back onto the screen it
    // came from, be sized back there, and so on for ever. Such a window is moved just so far
    // that its centre stays on its new screen.
    void GiveBack()
    {
        const QScreen* screen = native->screen();
        const qreal factor = screen->devicePixelRatio();
        if (factor == shownFactor)
            return;
        const QRect monitor = ScreenPixels(screen);
        QRect pixels = WindowPixels(native);
        if (!monitor.contains(pixels.center()))
            return;
        shownFactor = factor;
        pixels.setSize(size * factor);
        const QPoint centre = pixels.center();
        pixels.moveCenter(QPoint(std::clamp(centre.x(), monitor.left(), monitor.right()),
                                 std::clamp(centre.y(), monitor.top(), monitor.bottom())));
        SetWindowPixels(native, pixels);
    }

    QWidget* const window;
    QWindow* const native;
    QSize size;
    qreal shownFactor; // the factor at which the native window's pixels show `size`
    unsigned screenChanges = 0;
};

} // namespace

void KeepLogicalSizeOnEveryScreen(QWidget* window)
{
    new LogicalSizeKeeper(window);
}
