#include "engine/core/objects/VirtualReader.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/Stream.h"

namespace engine {

namespace {

// Deep enough for a skeleton's chain of a thousand bones (a bone is a list of its children),
// shallow enough that reading that deep stays well inside the 2 MiB stack of the Windows
// program: a bone level takes under 1 kB of it there (about 2.5 kB under AddressSanitizer).
constexpr int maxNesting = 1024;

} // namespace

std::vector<std::string> VirtualReader::readStrings()
{
    const bool withObjects = readBoolean();
    // Every string takes at least its one tag byte.
    const std::size_t count = checkedCount(readInteger(), 1);
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        strings.push_back(readString());
        if (withObjects)
            readInteger();
    }
    return strings;
}

std::size_t VirtualReader::checkedCount(std::int64_t count, std::size_t unitSize) const
{
    if (count < 0 || static_cast<std::uint64_t>(count) * unitSize > static_cast<std::uint64_t>(m_stream.remaining()))
        error("Invalid count " + std::to_string(count));
    return static_cast<std::size_t>(count);
}

void VirtualReader::readTypeError() const
{
    error(std::string(readerName()) + ", read type error");
}

void VirtualReader::error(const std::string& message) const
{
    throw tk::ReadError(message + m_stream.nameSuffix());
}

VirtualReader::NestingScope::NestingScope(VirtualReader& reader)
    : m_reader(reader)
{
    if (m_reader.m_depth >= maxNesting)
        m_reader.error("Objects nested too deep");
    ++m_reader.m_depth;
}

} // namespace engine
