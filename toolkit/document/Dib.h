#pragma once

#include "toolkit/document/Picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace tk::doc {

// Reads a packed device-independent bitmap (header, optional colour masks or table, then
// pixels), as the clipboard holds it, into a picture shown at `pixelsPerInch`, with the
// graphics library's BMP reader. Damaged or unsupported data raises an exception naming `source`.
Picture pictureFromDib(std::span<const std::uint8_t> dib, const std::string& source, double pixelsPerInch);

} // namespace tk::doc
