// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// Asks the system to give the pages of a fresh allocation all at once, where it can, before
// they are written: faulting them in one at a time costs microseconds each on a virtual
// machine. Linux does it since 5.14 (earlier kernels, Windows and browsers leave the pages to fault
// in as they are written). Nothing in the memory changes.
void PopulateWritablePages(void* start, std::size_t bytes);
