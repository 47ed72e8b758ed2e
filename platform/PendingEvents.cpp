// SPDX-License-Identifier: MIT
#include "PendingEvents.h"

#include <QCoreApplication>

#ifdef Q_OS_WASM
#include <QAbstractEventDispatcher>
#include <deque>
#include <utility>

#include "ProgramEnd.h"

namespace {

// A wait hands control to the browser by unwinding the program's stack into memory and winding
// it up again when an event comes (asyncify). The page does that only for the frames that lead
// to a wait, which are the program's own and few of Qt's (app/web/AsyncifyOnly.txt), not for
// Qt's delivery of events: a handler that Qt calls while it processes events is kept, and runs
// here, on the program's own stack, once Qt has returned.
bool qtProcessesEvents = false;

std::deque<std::function<void()>>& Kept()
{
    static std::deque<std::function<void()>> kept;
    return kept;
}

void RunKept()
{
    while (!Kept().empty()) {
        const std::function<void()> handler = std::move(Kept().front());
        Kept().pop_front();
        handler();
    }
}

void ProcessQtEvents(QEventLoop::ProcessEventsFlags flags)
{
    const QtEventLoopUnderWay underWay;
    QCoreApplication::processEvents(flags);
}

} // namespace

QtEventLoopUnderWay::QtEventLoopUnderWay() : outer(std::exchange(qtProcessesEvents, true)) {}

QtEventLoopUnderWay::~QtEventLoopUnderWay()
{
    qtProcessesEvents = outer;
}

void ProcessPendingEvents()
{
    // Until an event comes for the program: a posted one, a tick, a kept handler; the browser
    // has control meanwhile.
    if (Kept().empty())
        ProcessQtEvents(QEventLoop::WaitForMoreEvents);
    do {
        RunKept();
        ProcessQtEvents(QEventLoop::AllEvents);
    } while (!Kept().empty());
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

bool HandlersAreKept()
{
    return qtProcessesEvents;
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

QtEventLoopUnderWay::QtEventLoopUnderWay() = default;

QtEventLoopUnderWay::~QtEventLoopUnderWay() = default;

bool HandlersAreKept()
{
    return false;
}

void KeepForTheProgram(std::function<void()> handler)
{
    handler();
}
#endif
