// SPDX-License-Identifier: MIT
// What the tests of millions of operations share, in plain C++ without Qt (they also run as
// static binaries under qemu): failures counted and the first twenty of them printed, and on
// x86 the x87 unit at the precision the program's world arithmetic uses.
#pragma once

#include <cstdio>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#define HAVE_X87 1
#endif

namespace plain_check {

inline int failures = 0;

inline void Fail(const std::string& what)
{
    if (++failures <= 20)
        std::printf("FAIL: %s\n", what.c_str());
}

// 64-bit significands, rounding to nearest, every exception masked: the unit's setting in the
// program, whatever the C library started the test with.
inline void UseTheUnitsFullPrecision()
{
#ifdef HAVE_X87
    const unsigned short controlWord = 0x037F;
    asm volatile("fldcw %0" : : "m"(controlWord));
#endif
}

// The line that ends the test's output, and its exit status.
inline int Verdict()
{
    std::printf("%s\n", failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}

} // namespace plain_check
