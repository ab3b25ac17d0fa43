/*
 * Turns floats into bytes and back by shifting their 32-bit patterns, so the stored order does not
 * depend on the machine's own byte order. The vector functions are the four-value case and pass x,
 * y, z, w through a plain array to the general ones.
 */
#include "engine/core/objects/VectorProperty.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

void writeFloatsProperty(tk::Stream& stream, std::span<const float> values)
{
    std::vector<unsigned char> bytes(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 1.0f has the pattern 0x3F800000, so its bytes go out as 00 00 80 3F.
        const auto bits = std::bit_cast<std::uint32_t>(values[i]);
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    stream.writeBuffer(bytes.data(), bytes.size());
}

void readFloatsProperty(tk::Stream& stream, std::string_view propertyName, std::span<float> values)
{
    const std::size_t size = values.size() * 4;
    // The property must fill the rest of the stream exactly: for four values 16 bytes pass, while
    // 15 and 17 both throw. The check runs before anything is read, so a refusal leaves the values
    // untouched.
    if (stream.remaining() != static_cast<std::int64_t>(size))
        throw tk::ReadError(std::string(propertyName) + " holds " + std::to_string(stream.remaining())
            + " bytes instead of " + std::to_string(size) + stream.nameSuffix());
    std::vector<unsigned char> bytes(size);
    stream.readBuffer(bytes.data(), size);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b)
            bits |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
        values[i] = std::bit_cast<float>(bits);
    }
}

void writeVectorProperty(tk::Stream& stream, const Vector4f& value)
{
    const float values[4] = { value.x, value.y, value.z, value.w };
    writeFloatsProperty(stream, values);
}

Vector4f readVectorProperty(tk::Stream& stream, std::string_view propertyName)
{
    float values[4];
    readFloatsProperty(stream, propertyName, values);
    return { values[0], values[1], values[2], values[3] };
}

} // namespace engine
