// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>

// What MainThreadStackLimit gives where the stack has no bound.
inline constexpr std::uint64_t kNoStackLimit = std::numeric_limits<std::uint64_t>::max();

// The most stack in bytes that the main thread may take: on Linux the limit the program was
// started with (ulimit -s), on Windows what the program file reserves for it, in a browser
// the stack it was linked with. Called on the main thread.
std::uint64_t MainThreadStackLimit();
