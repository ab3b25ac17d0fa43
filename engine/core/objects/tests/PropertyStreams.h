#pragma once
// A component stream holding one binary property, for feeding damaged data to readers.

#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Writer.h"

#include <string_view>

namespace engine::test {

inline void writeBinaryProperty(tk::MemoryStream& stream, std::string_view name, std::string_view bytes)
{
    tk::Writer writer(stream);
    writer.writePropName(name);
    writer.writeBinary(bytes.data(), bytes.size());
    stream.setPosition(0);
}

} // namespace engine::test
