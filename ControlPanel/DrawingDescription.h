// SPDX-License-Identifier: MIT
#pragma once

// What the drawing shows, in words and figures, for those who cannot see it: the
// accessible description of the drawing window and of its surface, which screen readers
// announce when it changes. It changes after Setting and at the end of each run, never at
// a step. The figures are the demonstration's state, in the two-decimal form of the top edge.

void DescribeNothingDrawn();
void DescribeWheelStanding(); // after Setting
void DescribeWheelRolled();   // after a run
