// SPDX-License-Identifier: MIT
#include "PendingEvents.h"

#include <QCoreApplication>

#ifdef Q_OS_WASM
#include <QAbstractEventDispatcher>
#include <deque>

#include "ProgramEnd.h"

namespace {

bool browserHasControl = false;

std::deque<std::function<void()>>& Kept()
{
    static std::deque<std::function<void()>> kept;
    return kept;
}

// Until an event comes for the program: a posted one, a tick, a kept handler. Qt hands
// control to the browser by unwinding the program's stack (asyncify); the browser's events
// then call into the program beside that stack, where a handler must not wait in turn.
void WaitForAnEvent()
{
    browserHasControl = true;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    browserHasControl = false;
}

} // namespace

void ProcessPendingEvents()
{
    if (Kept().empty())
        WaitForAnEvent();
    while (!Kept().empty()) {
        const std::function<void()> handler = std::move(Kept().front());
        Kept().pop_front();
        handler();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunEventLoop()
{
    // Qt's own main loop in a browser returns to the browser at once and leaves every handler
    // beside the stack; this one keeps a stack for them to nest on.
    for (;;)
        ProcessPendingEvents();
}

void EndEventLoop()
{
    EndProgramNow();
}

bool BrowserHasControl()
{
    return browserHasControl;
}

void KeepForTheProgram(std::function<void()> handler)
{
    Kept().push_back(std::move(handler));
    QAbstractEventDispatcher::instance()->wakeUp();
}
#else
void ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RunEventLoop()
{
    QCoreApplication::exec();
}

void EndEventLoop()
{
    QCoreApplication::exit(0);
}

bool BrowserHasControl()
{
    return false;
}

void KeepForTheProgram(std::function<void()> handler)
{
    handler();
}
#endif
