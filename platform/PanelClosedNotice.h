// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// In a browser, nothing of the page shows a closed window again: when the window is closed
// (hidden by the program, not minimised), the page hears of it and says that a reload brings
// the window back. Elsewhere the desktop shows its windows, and this does nothing.
void TellThePageWhenClosed(QWidget* window);
