// SPDX-License-Identifier: MIT
#include "LogicalWindowSize.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

void KeepLogicalSizeOnEveryScreen(QWidget* window)
{
    QWindow* native = window->windowHandle();
    // Qt tells of the new screen before it takes the window's size again at the new factor:
    // the widget still has its logical size, which the native window is given in new pixels.
    QObject::connect(native, &QWindow::screenChanged, window, [window, native] { native->resize(window->size()); });
}
