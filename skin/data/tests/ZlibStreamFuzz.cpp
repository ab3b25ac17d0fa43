#include "skin/data/ZlibStream.h"
#include "toolkit/base/MemoryStream.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The decompression stream over any input: it must end (no hang), either with data that
// zlib's own decoder reads alike from the bytes the stream consumed, or with
// DecompressionError; output beyond the cap raises. Every input also round-trips through
// the compression stream.
namespace {

constexpr std::int64_t Cap = 1 << 20;

std::string decompressAll(tk::MemoryStream& source)
{
    skin::DecompressionStream stream(source, Cap);
    std::string result;
    char block[4096];
    while (const std::size_t got = stream.read(block, sizeof block))
        result.append(block, got);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    tk::MemoryStream source(input);
    try {
        const std::string output = decompressAll(source);
        std::vector<Bytef> expected(output.size() + 1);
        uLongf length = expected.size();
        if (uncompress(expected.data(), &length, data, static_cast<uLong>(source.position())) != Z_OK
            || std::string_view(reinterpret_cast<const char*>(expected.data()), length) != output)
            __builtin_trap();
    } catch (const skin::DecompressionError&) {
    }

    tk::MemoryStream packed;
    {
        skin::CompressionStream compression(skin::CompressionLevel::Fastest, packed);
        compression.writeBuffer(data, size);
        compression.finish();
    }
    packed.setPosition(0);
    if (decompressAll(packed) != input)
        __builtin_trap();
    return 0;
}
