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

} // namespace tk::doc::test
