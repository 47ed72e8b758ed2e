// SPDX-License-Identifier: MIT
#include "StackLimit.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

// Reads the calling thread's stack bounds on Windows, elsewhere the process's stack limit through
// getrlimit.
std::uint64_t MainThreadStackLimit()
{
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return high - low;
}
#else
#include <sys/resource.h>

static_assert(RLIM_INFINITY == kNoStackLimit, "getrlimit's unbounded limit passes through as it is");

std::uint64_t MainThreadStackLimit()
{
    rlimit stack{};
    // This is the soft limit; a failed call counts as no bound.
    return getrlimit(RLIMIT_STACK, &stack) == 0 ? stack.rlim_cur : kNoStackLimit;
}
#endif
