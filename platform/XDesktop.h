// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// Whether the desktop may be X's, reached through Qt's xcb platform beside its Wayland one;
// the program's choices between the two, and its checks of an X display's name, apply only
// there. On Windows Qt has the one platform of its own, whatever DISPLAY or WAYLAND_DISPLAY
// say (wine passes them on), and so has a browser.
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
inline constexpr bool kDesktopMayBeX = false;
#else
inline constexpr bool kDesktopMayBeX = true;
#endif
