// SPDX-License-Identifier: MIT
#include "PixelRow.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

void OneByOne(const std::uint8_t* bgr, std::uint32_t* rgb, std::size_t pixels)
{
    for (std::size_t x = 0; x < pixels; ++x, bgr += 3)
        rgb[x] = kOpaque | std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
}

#if defined(__x86_64__) || defined(__i386__)
// Four pixels a step: one byte shuffle spreads their twelve bytes over four words, whose top
// bytes are then set. A step reads sixteen bytes, so the last pixels, whose sixteen bytes would
// run past the row, go one by one.
__attribute__((target("ssse3"))) void FourAtATime(const std::uint8_t* bgr, std::uint32_t* rgb, std::size_t pixels)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    std::size_t x = 0;
    for (; x + 6 <= pixels; x += 4, bgr += 12) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rgb + x), _mm_or_si128(_mm_shuffle_epi8(in, spread), opaque));
    }
    OneByOne(bgr, rgb + x, pixels - x);
}
#endif

} // namespace

void Bgr888ToRgb32(const std::uint8_t* bgr, std::uint32_t* rgb, std::size_t pixels)
{
#if defined(__x86_64__) || defined(__i386__)
    // Intel's processors since 2006 and AMD's since 2011 have the shuffle (SSSE3).
    static const bool canShuffle = __builtin_cpu_supports("ssse3");
    if (canShuffle) {
        FourAtATime(bgr, rgb, pixels);
        return;
    }
#endif
    OneByOne(bgr, rgb, pixels);
}
