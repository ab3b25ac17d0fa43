// Compressed blocks come from texture files. Each decoder, given exactly the blocks of its
// level, reads nothing beyond them, writes only the image's pixels and gives values inside
// the intermediate's range (signed values doubled, so down to -256 for the endpoint -128). The first byte picks the decoder, the next two the size.
#include "engine/textures/BlockDecoding.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Decoder {
    engine::PixelReader decode;
    int blockBytes;
};

const Decoder Decoders[] = {
    { engine::decodeDxt1, 8 },
    { engine::decodeDxt3, 16 },
    { engine::decodeDxt5, 16 },
    { engine::decodeLatc1, 8 },
    { engine::decodeSignedLatc1, 8 },
    { engine::decodeLatc2, 16 },
    { engine::decodeSignedLatc2, 16 },
    { engine::decodeRgtc1, 8 },
    { engine::decodeSignedRgtc1, 8 },
    { engine::decodeRgtc2, 16 },
    { engine::decodeSignedRgtc2, 16 },
};

bool inRange(float v)
{
    return std::isfinite(v) && v >= -256 && v <= 255 && v == std::trunc(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const Decoder& decoder = Decoders[data[0] % std::size(Decoders)];
    const int width = 1 + data[1] % 24;
    const int height = 1 + data[2] % 24;
    const std::size_t levelSize
        = static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) * decoder.blockBytes;
    if (size - 3 < levelSize)
        return 0;
    // A copy of exactly the level's size, so that any read past it is caught.
    const std::vector<std::uint8_t> blocks(data + 3, data + 3 + levelSize);
    const std::size_t pixelCount = static_cast<std::size_t>(width * height);
    std::vector<engine::FloatPixel> pixels(pixelCount + 1, engine::FloatPixel { 1000, 1000, 1000, 1000 });
    decoder.decode(blocks.data(), pixels.data(), 0, width, height);
    for (std::size_t p = 0; p < pixelCount; ++p)
        if (!inRange(pixels[p].r) || !inRange(pixels[p].g) || !inRange(pixels[p].b) || !inRange(pixels[p].a))
            std::abort();
    if (pixels[pixelCount].r != 1000)
        std::abort();
    return 0;
}
