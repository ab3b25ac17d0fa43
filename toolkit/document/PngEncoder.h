#pragma once

#include "toolkit/document/Picture.h"

#include <cstdint>
#include <vector>

namespace tk::doc {

// The picture as a PNG file (8-bit RGB) held in memory.
std::vector<std::uint8_t> encodePng(const Picture& picture);

} // namespace tk::doc
