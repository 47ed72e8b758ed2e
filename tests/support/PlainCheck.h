// SPDX-License-Identifier: MIT
// What the tests of millions of operations share, in plain C++ without Qt (they also run as
// static binaries under qemu): failures counted and the first twenty of them printed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace plain_check {

inline int failures = 0;

inline void Fail(const std::string& what)
{
    if (++failures <= 20)
        std::printf("FAIL: %s\n", what.c_str());
}

// Checksums of long runs of results, recorded from a run on the x87 unit: one mixing of the
// results' words for every test, so that each recorded value keeps its meaning.
inline std::uint64_t Mixed(std::uint64_t checksum, std::uint64_t word)
{
    return (checksum ^ word) * 0x100000001B3ull + (checksum >> 29);
}

inline void ExpectRecordedChecksum(std::uint64_t checksum, std::uint64_t recorded)
{
    if (checksum != recorded) {
        char text[80];
        std::snprintf(text, sizeof text, "checksum %#llx", static_cast<unsigned long long>(checksum));
        Fail(text);
    }
}

// The line that ends the test's output, and its exit status.
inline int Verdict()
{
    std::printf("%s\n", failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}

} // namespace plain_check
