// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>
#include <functional>

// The application's operation that processes pending events: handles every event waiting for
// the user-interface thread, one after the other, and returns once none is left.
//
// On the desktop it never blocks. In a web browser the page's events reach the program only
// while it has handed control back to the browser, and no page may wait busily; there it
// first hands control to the browser until an event comes for the program. The program's
// handlers that Qt calls meanwhile, and while it processes the events that came, are kept
// (KeepForTheProgram) and run here, one after the other in the order they came, so that a run
// started during the wait of another is nested in that wait, as it is on the desktop.
void ProcessPendingEvents();

// The main event loop, until EndEventLoop.
void RunEventLoop();

// Ends the main event loop; in a web browser, where nothing follows it, the program.
void EndEventLoop();

// Whether a handler called now is kept for the program (KeepForTheProgram) rather than run: in
// a web browser, while Qt processes events for ProcessPendingEvents or in an event loop of its
// own that the program runs (QtEventLoopUnderWay). Never on the desktop.
bool HandlersAreKept();

// Marks an event loop of Qt's that the program runs, such as a modal dialog's, for as long as
// it lives: in a web browser the handlers that Qt calls meanwhile are kept (HandlersAreKept).
class QtEventLoopUnderWay {
public:
    QtEventLoopUnderWay();
    ~QtEventLoopUnderWay();
    QtEventLoopUnderWay(const QtEventLoopUnderWay&) = delete;
    QtEventLoopUnderWay& operator=(const QtEventLoopUnderWay&) = delete;

private:
#ifdef Q_OS_WASM
    bool outer;
#endif
};

// Keeps `handler` for ProcessPendingEvents to run once the program has control again. On the
// desktop, where the program always has it, runs it at once.
void KeepForTheProgram(std::function<void()> handler);
