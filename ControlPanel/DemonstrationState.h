// SPDX-License-Identifier: MIT
#pragma once

// The demonstration's shared state: what Setting, every Start (nested ones included) and
// the tick handler read and write. The wheel's marked rim point, the world window and the
// current colour live in fields of Draw2D.

#include <cstdint>

#include "Graph2d_2005.h"

extern double Radius;        // wheel radius in world units, as read from EditR
extern THomPoint Center;     // the wheel's current centre, w = 1
extern THomPoint NextCenter; // the centre after the current rolling step
extern TMatrix3 RollMatrix;  // the matrix of the current rolling step
extern bool TickFlag;        // a tick has been handled since the current wait began
extern int RunsUnderWay;     // runs of Start not yet finished, nested ones included

// How deep runs of Start nest: a Start while this many are under way is ignored. Each run
// nested in the wait of another takes stack, so the bound follows the stack limit that the
// program was started with: NestingTheStackAllows(that limit).
extern const int DeepestNesting;

// 256 runs, or fewer where a stack of `limitBytes` (kNoStackLimit: no limit) cannot hold
// them beside what the rest of the program needs; at least 1.
int NestingTheStackAllows(std::uint64_t limitBytes);
