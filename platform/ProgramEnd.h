// SPDX-License-Identifier: MIT
#pragma once

// Ends the program at once with exit status 0, from wherever it is called: handlers
// suspended below the caller (a running animation waiting for its tick) never resume.
[[noreturn]] void EndProgramNow();
