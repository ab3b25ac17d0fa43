// Compressed blocks come from texture files. Each decoder, given exactly the blocks of its
// level, reads nothing beyond them, writes only the image's pixels and gives values inside
// the intermediate's range (signed values doubled, so down to -256 for the endpoint -128);
// the direct RGBA8 decoder gives what the float decoder and the byte writer give. A source
// shorter than its level is refused with an error before anything is read. The first byte
// picks the decoder, the next two the size; the rest, however long, is the source.
#include "engine/core/gl/GlConstants.h"
#include "engine/textures/BlockDecoding.h"
#include "engine/textures/PixelConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

struct Decoder {
    engine::GLenum dataType;
    engine::PixelReader decode;
    engine::Rgba8Decoder decodeToRgba8;
};

const Decoder Decoders[] = {
    { engine::GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, engine::decodeDxt1, engine::decodeDxt1ToRgba8 },
    { engine::GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, engine::decodeDxt3, engine::decodeDxt3ToRgba8 },
    { engine::GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, engine::decodeDxt5, engine::decodeDxt5ToRgba8 },
    { engine::GL_COMPRESSED_LUMINANCE_LATC1_EXT, engine::decodeLatc1, engine::decodeLatc1ToRgba8 },
    { engine::GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, engine::decodeSignedLatc1, engine::decodeSignedLatc1ToRgba8 },
    { engine::GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, engine::decodeLatc2, engine::decodeLatc2ToRgba8 },
    { engine::GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, engine::decodeSignedLatc2, engine::decodeSignedLatc2ToRgba8 },
    { engine::GL_COMPRESSED_RED_RGTC1, engine::decodeRgtc1, engine::decodeRgtc1ToRgba8 },
    { engine::GL_COMPRESSED_SIGNED_RED_RGTC1, engine::decodeSignedRgtc1, engine::decodeSignedRgtc1ToRgba8 },
    { engine::GL_COMPRESSED_RG_RGTC2, engine::decodeRgtc2, engine::decodeRgtc2ToRgba8 },
    { engine::GL_COMPRESSED_SIGNED_RG_RGTC2, engine::decodeSignedRgtc2, engine::decodeSignedRgtc2ToRgba8 },
};

constexpr engine::GLenum Rgba = engine::GL_RGBA;
constexpr engine::GLenum UnsignedByte = engine::GL_UNSIGNED_BYTE;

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
    const int width = 1 + data[1] % 40;
    const int height = 1 + data[2] % 40;
    const std::size_t pixelCount = static_cast<std::size_t>(width * height);
    // A copy of exactly the rest of the input, so that any read past it is caught.
    const std::vector<std::uint8_t> source(data + 3, data + size);
    std::vector<std::uint8_t> rgba(pixelCount * 4 + 1, 0xCD);
    try {
        engine::convertPixelData(std::span<const std::uint8_t>(source), rgba.data(), Rgba, Rgba, decoder.dataType,
            UnsignedByte, width, height);
    } catch (const engine::ImageConversionError&) {
        if (source.size() >= engine::pixelDataBytes(Rgba, decoder.dataType, width, height) || rgba.front() != 0xCD)
            std::abort();
        return 0;
    }
    if (source.size() < engine::pixelDataBytes(Rgba, decoder.dataType, width, height) || rgba.back() != 0xCD)
        std::abort();

    std::vector<engine::FloatPixel> pixels(pixelCount + 1, engine::FloatPixel { 1000, 1000, 1000, 1000 });
    decoder.decode(source.data(), pixels.data(), 0, width, height);
    for (std::size_t p = 0; p < pixelCount; ++p)
        if (!inRange(pixels[p].r) || !inRange(pixels[p].g) || !inRange(pixels[p].b) || !inRange(pixels[p].a))
            std::abort();
    if (pixels[pixelCount].r != 1000)
        std::abort();
    std::vector<std::uint8_t> viaFloats(pixelCount * 4, 0);
    engine::pixelWriter(UnsignedByte)(pixels.data(), viaFloats.data(), Rgba, width, height);
    std::vector<std::uint8_t> direct(pixelCount * 4, 0);
    decoder.decodeToRgba8(source.data(), direct.data(), width, height);
    if (direct != viaFloats || !std::equal(direct.begin(), direct.end(), rgba.begin()))
        std::abort();
    return 0;
}
