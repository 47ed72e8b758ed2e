// SPDX-License-Identifier: MIT
// The drawing window as Setting leaves it at the panel's defaults, and one animation step on
// it: the code that both step figures time, one with each world arithmetic, and whose
// instructions the step's count takes.
#pragma once

#include <memory>

#include "Graph2d_2005.h"

std::unique_ptr<TDraw2D> StartingWindow();

// One step on the window Draw2D points to: the wheel taken off, the rolling matrix, the next
// centre and rim point, the wheel drawn again. The wheel is drawn again where it was, so that
// every step draws the same.
void OneStep();

// The median time in nanoseconds of one step.
double MedianStepNanoseconds();
