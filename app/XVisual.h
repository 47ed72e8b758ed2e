// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Whether the X server that the application is connected to lacks the visual chosen with
// -visual, which Qt reads as a number in C's notation ("0x21", "33") and would create the
// windows with, crashing where no screen of the server has it. A value that is no number, or
// the largest (Qt's "none chosen"), chooses none, and so does another platform than X.
bool XServerLacksVisual(const QByteArray& visual);
