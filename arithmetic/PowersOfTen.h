// SPDX-License-Identifier: MIT
#pragma once

// 10^k in the extended format, as the number fields have always read it on amd64: from the
// C library's x87 powl, which is not correctly rounded for 949 of the 9883 exponents whose
// power is neither 0 nor infinite. The same bits on every machine.

#include "PortableExtended.h"

// 10^k correctly rounded, for kSmallestPowerOfTen <= k <= kLargestPowerOfTen.
PortableExtended NearestPowerOfTen(int k);

// powl(10, k) of glibc on amd64, for any k: 0 below the smallest and infinity above the
// largest exponent.
PortableExtended LibraryPowerOfTen(long long k);

constexpr int kSmallestPowerOfTen = -4950; // 10^-4951 is below half the smallest subnormal
constexpr int kLargestPowerOfTen = 4932;   // 10^4933 is beyond the largest finite value
