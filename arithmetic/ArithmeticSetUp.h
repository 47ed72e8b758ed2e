// SPDX-License-Identifier: MIT
#pragma once

// Rounding to nearest with ties to even, extended precision, every exception masked: the
// state every computation of the program starts from, and the guard restores after a trap.
void SetUpArithmetic();
