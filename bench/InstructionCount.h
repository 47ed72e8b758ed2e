// SPDX-License-Identifier: MIT
#pragma once

// Instructions that a program executes, as valgrind's callgrind counts them. Unlike time, the
// count does not depend on what else the machine is doing, so a goal on it can be held on a
// shared machine.

#include <string>
#include <vector>

#include "Launch.h"

// Runs `program` under callgrind to its end and returns the instructions it executed, in all
// its threads: from its first instruction on, or, with `onlyInside` (a function's name as
// callgrind reports it), only those inside that function and what it calls. NaN where valgrind
// cannot be run, the program fails, or it takes longer than `seconds`.
double CountedInstructions(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& environment, const std::string& onlyInside = {},
                           double seconds = 300);
