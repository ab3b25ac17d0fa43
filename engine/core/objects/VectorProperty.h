#pragma once
// The 16-byte binary form of a Vector4f in form resources: x, y, z, w as little-endian
// floats. Colours ("Color") and coordinates ("Coordinates") store themselves this way.

#include "engine/core/math/Vector.h"

#include <string_view>

namespace tk {
class Stream;
}

namespace engine {

void writeVectorProperty(tk::Stream& stream, const Vector4f& value);
// Throws tk::ReadError naming the property when the data is not exactly 16 bytes.
Vector4f readVectorProperty(tk::Stream& stream, std::string_view propertyName);

} // namespace engine
