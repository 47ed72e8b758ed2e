// SPDX-License-Identifier: MIT
#include "EmptyWindowTitle.h"

#include <QtGlobal>

#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
void KeepEmptyTitleEmpty(QWidget*) {}
#else
#include <QGuiApplication>
#include <QWidget>

#include "XAtom.h"

void KeepEmptyTitleEmpty(QWidget* window)
{
    const auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x || !window->windowTitle().isEmpty())
        return;
    // The title window managers show; Qt's own WM_NAME holds the title as it is.
    xcb_connection_t* connection = x->connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XAtom(connection, "_NET_WM_NAME"),
                        XAtom(connection, "UTF8_STRING"), 8, 0, nullptr);
    xcb_flush(connection);
}
#endif
