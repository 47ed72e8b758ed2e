// SPDX-License-Identifier: MIT
#include "ModelWorldWindow.h"

#include "ModelArithmetic.h"

namespace picture_model {

// Maps world coordinates to pixels: SetWindow derives scales and offsets from the window's edges,
// and XScreen and YScreen apply them, so it must run first.
void SetWindow(Mapping& mapping, double x1, double x2, double y1, double y2, int width, int height)
{
    mapping.scaleX = Stored(Extended(width) / (Extended(x2) - Extended(x1)));
    mapping.scaleY = Stored(Extended(height) / (Extended(y2) - Extended(y1)));
    mapping.offsetX = Stored(-Extended(x1) * Extended(mapping.scaleX));
    mapping.offsetY = Stored(Extended(y2) * Extended(mapping.scaleY));
}

std::int32_t XScreen(const Mapping& mapping, double x)
{
    return Pixel(Extended(mapping.scaleX) * Extended(x) + Extended(mapping.offsetX));
}

std::int32_t YScreen(const Mapping& mapping, double y)
{
    // The subtraction flips the axis: y2 lands at about row 0, y1 at about the height.
    return Pixel(Extended(mapping.offsetY) - Extended(mapping.scaleY) * Extended(y));
}

} // namespace picture_model
