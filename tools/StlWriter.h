#pragma once
// Writes a mesh as binary STL: an 80-byte header, the triangle count, then per triangle
// its normal, three corners (little-endian 32-bit floats) and a zero attribute word.

#include "tools/Mesh.h"

#include <string>
#include <string_view>

namespace tools {

void writeBinaryStl(const std::string& path, const Mesh& mesh, std::string_view header);

} // namespace tools
