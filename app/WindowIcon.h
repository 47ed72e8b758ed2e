// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The program's icon for its windows and error boxes: the wheel with its two diameters on
// the red base line, 32 x 32 pixels in four colours.
QIcon WindowIcon();
