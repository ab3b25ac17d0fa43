// The binary properties of a colour ("Color") and of coordinates ("Coordinates"), as a layout
// or a scene file stores them: four floats, 16 bytes. The first byte picks the reader: the
// property wrapped in a well-formed property stream (so that only its length and bytes vary),
// a whole property stream of any bytes, or the coordinates' own stream form (an integer, a
// flag, the floats). A property that reads must have held exactly the 16 bytes now stored.

#include "PropertyStreams.h"

#include "engine/core/objects/Color.h"
#include "engine/core/objects/Coordinates.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool readProperty(tk::Persistent& instance, tk::MemoryStream& stream)
{
    tk::Reader reader(stream);
    try {
        reader.readProperty(instance);
    } catch (const tk::Exception&) {
        return false;
    }
    return true;
}

// A wrapped property reads only when it holds 16 bytes, and then holds exactly them.
void checkStored(bool read, std::string_view payload, const engine::Vector4f& value)
{
    if (read != (payload.size() == sizeof value))
        std::abort();
    if (read && std::memcmp(payload.data(), &value, sizeof value) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view payload(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::Color color;
    engine::Coordinates3 coordinates(nullptr, { 0, 0, 0, 1 }, engine::CoordinatesStyle::Point);
    switch (data[0] % 5) {
    case 0: {
        tk::MemoryStream stream;
        engine::test::writeBinaryProperty(stream, "Color", payload);
        checkStored(readProperty(color, stream), payload, color.color());
        break;
    }
    case 1: {
        tk::MemoryStream stream;
        engine::test::writeBinaryProperty(stream, "Coordinates", payload);
        checkStored(readProperty(coordinates, stream), payload, coordinates.asVector());
        break;
    }
    case 2: {
        tk::MemoryStream stream(payload);
        readProperty(color, stream);
        break;
    }
    case 3: {
        tk::MemoryStream stream(payload);
        readProperty(coordinates, stream);
        break;
    }
    default: {
        tk::MemoryStream stream(payload);
        tk::Reader reader(stream);
        try {
            coordinates.readFromStream(reader);
        } catch (const tk::Exception&) {
        }
        break;
    }
    }
    return 0;
}
