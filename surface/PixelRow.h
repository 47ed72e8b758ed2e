// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// Turns `pixels` pixels of 24 bits (blue, green, red in memory) into opaque 32-bit pixels
// (0xFFRRGGBB), the format of a window's backing store.
void Bgr888ToRgb32(const std::uint8_t* bgr, std::uint32_t* rgb, std::size_t pixels);
