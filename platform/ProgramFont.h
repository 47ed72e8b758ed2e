// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>

// The one family of all the program's text, at a height in pixels. MS Sans Serif, which the
// panel was designed with, where the system has it; else Liberation Sans, whose metrics are
// close to it; else whatever sans-serif font the system offers.
QFont ProgramFont(int pixelHeight);
