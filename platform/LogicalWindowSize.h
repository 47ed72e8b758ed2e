// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// On X a window that moves to a screen of another scale factor keeps its pixels, so its size
// in logical pixels, and the room for what it holds, would change by the ratio of the two
// factors: at 2 beside 1, the drawing window would show a quarter of the surface. The window
// is given back the logical size it had, at the new screen's factor, and stays on the new
// screen. Where the factor stays the same, the window stays where it was put, as any window
// does. The window has its native window already.
void KeepLogicalSizeOnEveryScreen(QWidget* window);
