// SPDX-License-Identifier: MIT
#pragma once

// The surface and the pixels of its figures, by the drawing rules:
// - a line covers its start pixel and leaves out its end pixel; along the major axis each
//   step covers one pixel, and the minor coordinate of step i lies round-half-up of
//   i * minor / major away from the start;
// - an ellipse is inscribed in a box of whole pixels, the larger column and row excluded;
//   a pixel is inside when the open ellipse reaches into its square; the outline is every
//   inside pixel with a neighbour (left, right, above, below) outside, the rest is the
//   interior, painted by the white brush;
// - copy mode writes the colour, not-xor mode writes NOT (pixel XOR colour), and pixels off
//   the surface are left out.

#include <cstdint>
#include <vector>

namespace picture_model {

struct Colour {
    std::uint8_t r, g, b;
};

enum class PenMode { Copy, NotXor };

class Surface {
public:
    Surface(int width, int height); // white

    int Width() const { return width; }
    int Height() const { return height; }
    // Row y: three bytes per pixel, blue, green, red.
    const std::uint8_t* Row(int y) const { return bytes.data() + std::size_t(y) * 3 * std::size_t(width); }

    PenMode mode = PenMode::Copy;

    void Fill(Colour c);
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Colour c);
    // The box's corners in any order.
    void Ellipse(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Colour c);

private:
    void Paint(std::int64_t x, std::int64_t y, Colour c);

    int width, height;
    std::vector<std::uint8_t> bytes;
};

} // namespace picture_model
