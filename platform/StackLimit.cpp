// SPDX-License-Identifier: MIT
#include "StackLimit.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

// Measures the stack by subtracting its lowest address from its highest on Windows and in a
// browser, and elsewhere by asking for the resource limit.
std::uint64_t MainThreadStackLimit()
{
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return high - low;
}
#elif defined(Q_OS_WASM)
#include <emscripten/stack.h>

// The stack's size is fixed when the program is linked.
std::uint64_t MainThreadStackLimit()
{
    // The stack grows downwards, so its base is the higher address.
    return emscripten_stack_get_base() - emscripten_stack_get_end();
}
#else
#include <sys/resource.h>

static_assert(RLIM_INFINITY == kNoStackLimit, "getrlimit's unbounded limit passes through as it is");

std::uint64_t MainThreadStackLimit()
{
    rlimit stack{};
    // The soft limit is the one in force; a failed query counts as no bound.
    return getrlimit(RLIMIT_STACK, &stack) == 0 ? stack.rlim_cur : kNoStackLimit;
}
#endif
