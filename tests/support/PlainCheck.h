// SPDX-License-Identifier: MIT
// What the tests of millions of operations share, in plain C++ without Qt (they also run
// under qemu on a machine without the foreign architecture's Qt): checks that count their
// failures and print the first few of each, and the verdict.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plain_check {

inline std::vector<std::string>& FailedChecks()
{
    static std::vector<std::string> failed;
    return failed;
}

// One check: its first failures printed under its name, and at its end one line with how
// many there were, so that one check's many failures hide no other check's.
class Check {
public:
    explicit Check(std::string name) : name(std::move(name)) {}
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;

    ~Check()
    {
        if (failures == 0) {
            std::printf("PASS %s\n", name.c_str());
            return;
        }
        std::printf("FAIL %s: %ld failures%s\n", name.c_str(), failures, failures > kShown ? ", the first shown above" : "");
        FailedChecks().push_back(name);
    }

    void Fail(const std::string& what)
    {
        if (++failures <= kShown)
            std::printf("  %s: %s\n", name.c_str(), what.c_str());
    }

private:
    static constexpr long kShown = 10;
    std::string name;
    long failures = 0;
};

// Checksums of long runs of results, recorded from a run on the x87 unit: one mixing of the
// results' words for every test, so that each recorded value keeps its meaning.
inline std::uint64_t Mixed(std::uint64_t checksum, std::uint64_t word)
{
    return (checksum ^ word) * 0x100000001B3ull + (checksum >> 29);
}

// The lines that end the test's output, and its exit status.
inline int Verdict()
{
    const std::vector<std::string>& failed = FailedChecks();
    if (failed.empty()) {
        std::printf("passed\n");
        return 0;
    }
    std::printf("FAILED:");
    for (const std::string& name : failed)
        std::printf(" %s;", name.c_str());
    std::printf("\n");
    return 1;
}

} // namespace plain_check
