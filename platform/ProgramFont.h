// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The one family of all the program's text, at a height in pixels.
// On Windows: MS Sans Serif, which the panel was designed with, where Qt can draw it (Windows
// has it as a bitmap font); else Microsoft Sans Serif, the outline font Windows itself puts
// in its place; else the system's own font, as Qt gives it.
// Elsewhere: MS Sans Serif where it was installed; else Liberation Sans, whose metrics are
// close to it; else whatever sans-serif font the system offers.
QFont ProgramFont(int pixelHeight);
