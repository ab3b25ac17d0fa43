#pragma once
// The binary forms of floats in form resources, little-endian one after the other: the
// 16-byte form of a Vector4f (x, y, z, w), which colours ("Color") and coordinates
// ("Coordinates") store, and runs of other lengths that objects store several of their
// values in.

#include "engine/core/math/Vector.h"

#include <span>
#include <string_view>

namespace tk {
class Stream;
}

namespace engine {

void writeFloatsProperty(tk::Stream& stream, std::span<const float> values);
// Throws tk::ReadError naming the property when the data is not exactly one float for
// each value.
void readFloatsProperty(tk::Stream& stream, std::string_view propertyName, std::span<float> values);

void writeVectorProperty(tk::Stream& stream, const Vector4f& value);
// Throws tk::ReadError naming the property when the data is not exactly 16 bytes.
Vector4f readVectorProperty(tk::Stream& stream, std::string_view propertyName);

} // namespace engine
