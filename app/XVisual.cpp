// SPDX-License-Identifier: MIT
#include "XVisual.h"

#include <QtGlobal>

#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
bool XServerLacksVisual(const QByteArray&)
{
    return false;
}
#else
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <climits>

bool XServerLacksVisual(const QByteArray& visual)
{
    bool isNumber = false;
    // Base 0 takes the base from the prefix: "0x21", "041" and "33" all give 33.
    const uint id = visual.toUInt(&isNumber, 0);
    // Null where the application runs on another platform than X, which leaves no server to ask.
    const auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!isNumber || id == UINT_MAX || !x)
        return false;
    // Searches every depth of every screen; one match anywhere is enough for the visual to count
    // as present.
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(x->connection())); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto each = xcb_depth_visuals_iterator(depth.data); each.rem; xcb_visualtype_next(&each))
                if (each.data->visual_id == id)
                    return false;
    return true;
}
#endif
