// SPDX-License-Identifier: MIT
#include "ModelRaster.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <gmp.h>

namespace picture_model {

namespace {

constexpr Colour kWhite{255, 255, 255};

__extension__ typedef __int128 Wide;

// floor(n / d) for d > 0.
Wide FloorDivide(Wide n, Wide d)
{
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The columns [first, last] of the pixels of row y that lie inside the ellipse of the box
// [left, right) x [top, bottom). In doubled coordinates pixel x spans [2x, 2x + 2] and the
// centre is at left + right; with W and H the box's sides, the pixel is inside when its
// nearest point (dx, dy) to the centre has dx^2 H^2 + dy^2 W^2 < W^2 H^2.
class EllipseRows {
public:
    EllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
        mpz_inits(w2, h2, k, s, nullptr);
        mpz_set_si(w2, right - left);
        mpz_mul(w2, w2, w2);
        mpz_set_si(h2, bottom - top);
        mpz_mul(h2, h2, h2);
    }
    ~EllipseRows() { mpz_clears(w2, h2, k, s, nullptr); }
    EllipseRows(const EllipseRows&) = delete;
    EllipseRows& operator=(const EllipseRows&) = delete;

    std::optional<std::pair<std::int64_t, std::int64_t>> Row(std::int64_t y)
    {
        if (right == left || bottom == top || y < top || y >= bottom)
            return std::nullopt;
        const std::int64_t dy = Distance(2 * y, top + bottom);
        // k = W^2 H^2 - dy^2 W^2; the largest dx with dx^2 H^2 < k is floor(isqrt(k - 1) / H).
        mpz_set_si(k, dy);
        mpz_mul(k, k, k);
        mpz_neg(k, k);
        mpz_add(k, k, h2);
        mpz_mul(k, k, w2);
        if (mpz_sgn(k) <= 0)
            return std::nullopt;
        mpz_sub_ui(k, k, 1);
        mpz_sqrt(s, k);
        mpz_tdiv_q_ui(s, s, static_cast<unsigned long>(bottom - top));
        const Wide dx = mpz_get_si(s); // at most W
        const Wide centre = left + right;
        // 2x - centre <= dx and centre - 2x - 2 <= dx.
        const auto first = static_cast<std::int64_t>(-FloorDivide(-(centre - dx - 2), 2));
        const auto last = static_cast<std::int64_t>(FloorDivide(centre + dx, 2));
        return std::make_pair(first, last);
    }

private:
    // From the centre to the doubled pixel span [a, a + 2].
    static std::int64_t Distance(std::int64_t a, std::int64_t centre)
    {
        return centre < a ? a - centre : centre > a + 2 ? centre - a - 2 : 0;
    }

    std::int64_t left, top, right, bottom;
    mpz_t w2, h2, k, s;
};

bool Within(const std::optional<std::pair<std::int64_t, std::int64_t>>& row, std::int64_t x)
{
    return row && row->first <= x && x <= row->second;
}

} // namespace

Surface::Surface(int width, int height) : width(width), height(height), bytes(std::size_t(width) * height * 3, 255) {}

void Surface::Fill(Colour c)
{
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        bytes[i] = c.b;
        bytes[i + 1] = c.g;
        bytes[i + 2] = c.r;
    }
}

void Surface::Paint(std::int64_t x, std::int64_t y, Colour c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    std::uint8_t* p = bytes.data() + (std::size_t(y) * width + std::size_t(x)) * 3;
    const std::uint8_t bgr[3] = {c.b, c.g, c.r};
    for (int i = 0; i < 3; ++i)
        p[i] = mode == PenMode::Copy ? bgr[i] : std::uint8_t(255 - (p[i] ^ bgr[i]));
}

void Surface::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Colour c)
{
    const std::int64_t dx = std::int64_t(x1) - x0, dy = std::int64_t(y1) - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const std::int64_t majorExtent = xMajor ? dx : dy, minorExtent = xMajor ? dy : dx;
    const std::int64_t major = majorExtent < 0 ? -majorExtent : majorExtent;
    const std::int64_t minor = minorExtent < 0 ? -minorExtent : minorExtent;
    const int majorSign = majorExtent < 0 ? -1 : 1, minorSign = minorExtent < 0 ? -1 : 1;
    const std::int64_t majorSize = xMajor ? width : height;
    // Only the steps whose major coordinate lies on the surface, so that ends anywhere in
    // the 32-bit range cost no more than ends on it.
    std::int64_t first = majorSign > 0 ? -majorStart : majorStart - (majorSize - 1);
    std::int64_t last = majorSign > 0 ? majorSize - 1 - majorStart : majorStart;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, major - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const auto offset = static_cast<std::int64_t>((Wide(2) * i * minor + major) / (Wide(2) * major));
        const std::int64_t a = majorStart + majorSign * i, b = minorStart + minorSign * offset;
        if (xMajor)
            Paint(a, b, c);
        else
            Paint(b, a, c);
    }
}

void Surface::Ellipse(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Colour c)
{
    EllipseRows rows(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    for (std::int64_t y = 0; y < height; ++y) {
        const auto row = rows.Row(y);
        if (!row)
            continue;
        const auto above = rows.Row(y - 1), below = rows.Row(y + 1);
        const std::int64_t from = std::max<std::int64_t>(row->first, 0);
        const std::int64_t to = std::min<std::int64_t>(row->second, width - 1);
        for (std::int64_t x = from; x <= to; ++x) {
            const bool outline = x == row->first || x == row->second || !Within(above, x) || !Within(below, x);
            Paint(x, y, outline ? c : kWhite);
        }
    }
}

} // namespace picture_model
