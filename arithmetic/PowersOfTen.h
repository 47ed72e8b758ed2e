// SPDX-License-Identifier: MIT
#pragma once

// 10^k correctly rounded to the extended format: how the number fields scale a decimal
// exponent. The same bits on every machine, made without the C library's powl, whose x87
// code rounds some of them the other way, and not the same ones on every processor.

#include "PortableExtended.h"

constexpr int kSmallestPowerOfTen = -4950; // 10^-4951 is below half the smallest subnormal
constexpr int kLargestPowerOfTen = 4932;   // 10^4933 is beyond the largest finite value

// For any k: 0 below the smallest exponent, infinity above the largest.
PortableExtended NearestPowerOfTen(long long k);
