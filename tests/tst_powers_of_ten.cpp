// SPDX-License-Identifier: MIT
// Powers of ten as the number fields read them. On x86: every exponent of the finite range
// and beyond it, and some far beyond, against glibc's powl, bit for bit; everywhere: a
// checksum of them all whose value is powl's.
//
// `tst_powers_of_ten --generate` (on amd64) prints platform/PowerOfTenCorrections.inc: the
// exponents whose powl lies one value above or below the nearest value.
//
// Plain C++ without Qt, like tst_portable_extended.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ArithmeticSetUp.h"
#include "PowersOfTen.h"
#include "PlainCheck.h"
#include "X87Unit.h"

#ifdef VINDREL_X87_UNIT
#include <gnu/libc-version.h>
#endif

namespace {

using plain_check::Fail;

std::vector<long long> Exponents()
{
    std::vector<long long> exponents;
    for (long long k = kSmallestPowerOfTen - 100; k <= kLargestPowerOfTen + 100; ++k)
        exponents.push_back(k);
    for (const long long far : {1'000'000LL, 123'456'789LL, 1LL << 40, 9'223'372'036'854'775'807LL})
        exponents.insert(exponents.end(), {far, -far});
    exponents.push_back(-9'223'372'036'854'775'807LL - 1);
    return exponents;
}

// The checksum of every exponent's power; the value is powl's, checked on x86.
constexpr std::uint64_t kChecksum = 0x32166a1134d7e976;

void ChecksumIsTheRecordedOne()
{
    std::uint64_t checksum = 0;
    for (const long long k : Exponents()) {
        const PortableExtended p = LibraryPowerOfTen(k);
        for (const std::uint64_t word : {std::uint64_t(p.SignAndExponent()), p.Significand()})
            checksum = plain_check::Mixed(checksum, word);
    }
    plain_check::ExpectRecordedChecksum(checksum, kChecksum);
}

#ifdef VINDREL_X87_UNIT

PortableExtended Powl(long long k)
{
    return PortableValue(powl(10.0L, static_cast<long double>(k)));
}

bool Same(PortableExtended a, PortableExtended b)
{
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

void EveryPowerIsPowls()
{
    for (const long long k : Exponents()) {
        const PortableExtended ours = LibraryPowerOfTen(k), powl = Powl(k);
        if (!Same(ours, powl)) {
            char text[160];
            std::snprintf(text, sizeof text, "10^%lld: %04x:%016llx, powl %04x:%016llx", k, ours.SignAndExponent(),
                          static_cast<unsigned long long>(ours.Significand()), powl.SignAndExponent(),
                          static_cast<unsigned long long>(powl.Significand()));
            Fail(text);
        }
    }
}

void PrintList(const char* name, const std::vector<int>& exponents)
{
    std::printf("constexpr int %s[] = {", name);
    for (std::size_t i = 0; i < exponents.size(); ++i)
        std::printf("%s%d,", i % 12 ? " " : "\n   ", exponents[i]);
    std::printf("\n};\n");
}

int Generate()
{
    std::vector<int> above, below;
    for (int k = kSmallestPowerOfTen; k <= kLargestPowerOfTen; ++k) {
        const PortableExtended nearest = NearestPowerOfTen(k), powl = Powl(k);
        if (Same(nearest, powl))
            continue;
        if (Same(powl, PortableExtended::FromBits(nearest.SignAndExponent(), nearest.Significand() + 1)))
            above.push_back(k);
        else if (Same(powl, PortableExtended::FromBits(nearest.SignAndExponent(), nearest.Significand() - 1)))
            below.push_back(k);
        else {
            std::fprintf(stderr, "powl(10, %d) is more than one value away from the nearest\n", k);
            return 1;
        }
    }
    std::printf("// SPDX-License-Identifier: MIT\n"
                "// Written by `tst_powers_of_ten --generate` on amd64 with glibc %s: the exponents k for\n"
                "// which powl(10, k) lies one value above, or below, the value nearest to 10^k.\n",
                gnu_get_libc_version());
    PrintList("kPowlAbove", above);
    PrintList("kPowlBelow", below);
    return 0;
}

#endif

} // namespace

int main(int argc, char** argv)
{
#ifdef VINDREL_X87_UNIT
    if (argc == 2 && std::string(argv[1]) == "--generate")
        return Generate();
    EveryPowerIsPowls();
#endif
    (void)argc, (void)argv;
    ChecksumIsTheRecordedOne();
    return plain_check::Verdict();
}
