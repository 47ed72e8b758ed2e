// SPDX-License-Identifier: MIT
#include "DemonstrationState.h"

#include <algorithm>

#include "StackLimit.h"

namespace {

// A run nested in the wait of another takes about 3.4 KB of stack in a release build and
// 4.3 KB with the sanitizers: 256 runs nested by clicks on the program took 860 KB and
// 1090 KB above the 132 KB that start-up leaves used, and an error box opened in the
// innermost run 8 KB more. Both are taken with a margin of about half.
constexpr std::uint64_t kStackPerRun = 6 * 1024;
constexpr std::uint64_t kStackForTheRest = 256 * 1024;
constexpr int kMostRuns = 256;

} // namespace

double Radius = 0;
THomPoint Center;
THomPoint NextCenter;
TMatrix3 RollMatrix;
bool TickFlag = false;
int RunsUnderWay = 0;
const int DeepestNesting = NestingTheStackAllows(MainThreadStackLimit());

int NestingTheStackAllows(std::uint64_t limitBytes)
{
    if (limitBytes == kNoStackLimit)
        return kMostRuns;
    const std::uint64_t forRuns = limitBytes - std::min(limitBytes, kStackForTheRest);
    return int(std::clamp<std::uint64_t>(forRuns / kStackPerRun, 1, kMostRuns));
}
