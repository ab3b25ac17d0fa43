#include "engine/core/objects/VectorProperty.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

#include <bit>
#include <cstdint>
#include <string>

namespace engine {

namespace {

constexpr std::size_t vectorBytes = 16;

} // namespace

void writeVectorProperty(tk::Stream& stream, const Vector4f& value)
{
    unsigned char bytes[vectorBytes];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto bits = std::bit_cast<std::uint32_t>(value[i]);
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    stream.writeBuffer(bytes, vectorBytes);
}

Vector4f readVectorProperty(tk::Stream& stream, std::string_view propertyName)
{
    if (stream.remaining() != static_cast<std::int64_t>(vectorBytes))
        throw tk::ReadError(std::string(propertyName) + " holds " + std::to_string(stream.remaining())
            + " bytes instead of 16" + stream.nameSuffix());
    unsigned char bytes[vectorBytes];
    stream.readBuffer(bytes, vectorBytes);
    Vector4f value;
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b)
            bits |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
        value[i] = std::bit_cast<float>(bits);
    }
    return value;
}

} // namespace engine
