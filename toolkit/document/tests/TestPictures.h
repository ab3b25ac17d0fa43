#pragma once
// Test helper: pictures with a known pattern.

#include "toolkit/document/Picture.h"

#include <cstdint>
#include <vector>

namespace tk::doc::test {

// The colour the pattern puts at (x, y), top row first: red = x, green = y, blue = x ^ y.
std::vector<std::uint8_t> patternRgb(int width, int height);

// A 24-bit bottom-up bitmap with padded rows, holding the pattern.
std::vector<std::uint8_t> patternBottomUpBgr(int width, int height);

Picture patternPicture(int width, int height);

// A packed device-independent bitmap: a 40-byte header, the `masks` after it, then `pixels`.
std::vector<std::uint8_t> packedDib(int width, int height, int bitCount, std::uint32_t compression,
                                    const std::vector<std::uint32_t>& masks, const std::vector<std::uint8_t>& pixels);

} // namespace tk::doc::test
