// SPDX-License-Identifier: MIT
#pragma once

// For counting a start-up: the program ends at once, with no clean-up, as soon as every
// window that is shown now has been exposed (mapped on X) and painted. The program and its
// reference end the same way at the same point, so that their counts compare.
void EndWhenShownWindowsAreExposed();
