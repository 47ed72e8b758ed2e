// SPDX-License-Identifier: MIT
#include "EmptyWindowTitle.h"

#include <QtGlobal>

#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
void KeepEmptyTitleEmpty(QWidget*) {}
#else
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void KeepEmptyTitleEmpty(QWidget* window)
{
    const auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x || !window->windowTitle().isEmpty())
        return;
    // The title window managers show; Qt's own WM_NAME holds the title as it is.
    xcb_connection_t* connection = x->connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), Atom(connection, "_NET_WM_NAME"),
                        Atom(connection, "UTF8_STRING"), 8, 0, nullptr);
    xcb_flush(connection);
}
#endif
