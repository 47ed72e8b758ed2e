// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

// Starts the program, runs its event loop until it is asked to end, and returns the exit
// status, 0; where no display can be opened it ends at once with status 1 instead. `argv`
// carries only Qt's own options; the program itself reads none. `afterStartUp` runs once
// both windows are shown, before the event loop (tests use it to drive the program).
int RunProgram(int argc, char** argv, const std::function<void()>& afterStartUp = {});
