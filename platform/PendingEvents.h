// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// The application's operation that processes pending events: handles every event waiting for
// the user-interface thread, one after the other, and returns once none is left.
//
// On the desktop it never blocks. In a web browser the page's events reach the program only
// while it has handed control back to the browser, and no page may wait busily; there it
// first hands control to the browser until an event comes for the program. The program's
// handlers that the browser calls meanwhile are kept (KeepForTheProgram) and run here, one
// after the other in the order they came, so that a run started during the wait of another
// is nested in that wait, as it is on the desktop.
void ProcessPendingEvents();

// The main event loop, until EndEventLoop.
void RunEventLoop();

// Ends the main event loop; in a web browser, where nothing follows it, the program.
void EndEventLoop();

// Whether the program has handed control to the browser, in ProcessPendingEvents: a handler
// that the browser calls now is kept for the program (KeepForTheProgram) rather than run.
// Never on the desktop.
bool BrowserHasControl();

// Keeps `handler` for ProcessPendingEvents to run once the program has control again. On the
// desktop, where the program always has it, runs it at once.
void KeepForTheProgram(std::function<void()> handler);
