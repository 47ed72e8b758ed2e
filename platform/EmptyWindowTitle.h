// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Qt shows its application name, the name of argv[0]'s file, in place of an empty window
// title, and its application name cannot be made empty. On X an empty title is therefore
// written into the window by the program itself; elsewhere (Wayland, Windows, a browser) Qt's name shows.
// The window has its native window already; a title set later goes through Qt again.
void KeepEmptyTitleEmpty(QWidget* window);
