// SPDX-License-Identifier: MIT
#include "AbortCatch.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
void CatchAbort(void (*)()) {}

void ReleaseAbort() {}
#else
#include <csignal>

namespace {

void (*caught)() = nullptr;
struct sigaction asBefore;

void OnAbort(int)
{
    // If the handler returns, abort() still ends the process.
    caught();
}

} // namespace

void CatchAbort(void (*handler)())
{
    // Stored before the signal action is installed, so that OnAbort cannot run without a function
    // to call.
    caught = handler;
    struct sigaction onAbort = {};
    onAbort.sa_handler = OnAbort;
    sigaction(SIGABRT, &onAbort, &asBefore);
}

void ReleaseAbort()
{
    sigaction(SIGABRT, &asBefore, nullptr);
}
#endif
