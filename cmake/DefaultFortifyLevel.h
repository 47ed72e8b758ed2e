/* SPDX-License-Identifier: MIT */
/* Included before every source file of the project. Library calls are fortified at level 2
   unless the toolchain (Ubuntu's and Fedora's define level 3) or the flags chose a level of
   their own, which is kept. Fortifying needs the optimiser: an unoptimised build has none. */
#if defined(__OPTIMIZE__) && !defined(_FORTIFY_SOURCE)
#define _FORTIFY_SOURCE 2
#endif
