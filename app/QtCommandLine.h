// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// What Qt reads of the command line to choose its platform and, on X, the display, read as Qt
// reads it before it opens a display: an option starts with one dash or two ("-display" or
// "--display"); Qt's own options (the platform, its theme and plugin path, and on X a window's
// geometry, title and icon) take the next argument as their value, whatever it says; of the
// arguments left, the X platform takes its display from "-display" and its visual from
// "-visual" unless it is the last. An option given twice counts as given last.
struct QtCommandLine {
    // The argument that names the platforms to try (-platform's value), or none.
    char** platformArgument = nullptr;
    // The platforms Qt tries, in order: those of -platform, else of QT_QPA_PLATFORM, else on a
    // Wayland session Wayland and then X, elsewhere X.
    QByteArray platforms;
    // The X display given with -display, or empty.
    QByteArray xDisplay;
    // The X visual given with -visual, or empty.
    QByteArray xVisual;
};

QtCommandLine ReadQtCommandLine(int argc, char** argv);

// The name of each platform in a list such as QT_QPA_PLATFORM holds: entries parted by ";",
// each a name (any case) and its parameters after ":" ("XCB", "xcb:nograb").
QByteArray PlatformName(const QByteArray& entry);
