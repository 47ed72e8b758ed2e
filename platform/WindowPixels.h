// SPDX-License-Identifier: MIT
#pragma once

// A window's client area in its screen's own pixels, read and changed in them. Qt's logical
// places on a screen of factor 2 hold only every other pixel of it, so a window sized through
// them also moves by a pixel; and on X, a window that Qt has once placed by its client area
// lands the height of its title bar too high the next time. On X the place and size are
// therefore read from the server and asked of it (and of the window manager); elsewhere they
// go through Qt.

#include <QRect>

class QScreen;
class QWindow;

QRect WindowPixels(const QWindow* window);

// The screen's place and size on the desktop, in its pixels.
QRect ScreenPixels(const QScreen* screen);

// The window's client area given `pixels`, as the window manager allows.
void SetWindowPixels(QWindow* window, const QRect& pixels);
