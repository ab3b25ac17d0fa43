/*
 * Checks pixel conversion between GL layouts, in which a reader turns stored bytes into FloatPixel
 * values and a writer turns those into destination bytes. Some tests look up a reader or writer by
 * data type and run it directly; others go through convertPixelData, which takes both layouts at
 * once. The intermediate is on the byte scale, so full intensity is about 255 whatever the stored
 * type. Output buffers whose bytes are compared start as 0xCD, so that bytes left alone differ
 * from bytes written.
 */
#include "engine/textures/PixelConversion.h"

#include "ConversionTestSupport.h"
#include "engine/core/math/HalfFloat.h"
#include "engine/core/gl/GlConstants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace engine;

namespace {

// The template argument fixes the stored width: without it a braced 0x1234 would be deduced as int
// and fill four bytes. The copy keeps the machine's byte order, so 0x1234 as std::uint16_t gives
// 0x34, 0x12 on a little-endian machine.
template <typename T>
std::vector<std::uint8_t> bytesOf(std::initializer_list<T> values)
{
    std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

std::vector<FloatPixel> readPixels(const std::vector<std::uint8_t>& source, GLenum colorFormat, GLenum dataType, int count)
{
    // The vector value-initialises its pixels, and the packed tests count on that: a component the
    // reader does not write stays 0.
    std::vector<FloatPixel> pixels(static_cast<std::size_t>(count));
    pixelReader(dataType)(source.data(), pixels.data(), colorFormat, count, 1);
    return pixels;
}

// One pixel read from its stored bytes.
struct ReadCase {
    GLenum format;
    GLenum dataType;
    std::vector<std::uint8_t> source;
    // Compared exactly, so a case needs a result that a float holds without rounding.
    FloatPixel expected;
};

void expectReads(const std::vector<ReadCase>& cases)
{
    for (const ReadCase& c : cases)
        EXPECT_EQ(readPixels(c.source, c.format, c.dataType, 1)[0], c.expected)
            << std::hex << c.format << ' ' << c.dataType;
}

struct ColourFormat {
    GLenum format;
    // Values stored per pixel, not channels filled on reading: GL_LUMINANCE stores one and yields
    // four. Too small a count would let the reader run past the source buffer.
    int components;
};

const ColourFormat ColourFormats[] = {
    { GL_RED, 1 }, { GL_GREEN, 1 }, { GL_BLUE, 1 }, { GL_ALPHA, 1 }, { GL_RGB, 3 }, { GL_RGBA, 4 },
    { GL_LUMINANCE, 1 }, { GL_LUMINANCE_ALPHA, 2 }, { GL_INTENSITY, 1 }, { GL_BGR, 3 }, { GL_BGRA, 4 }, { GL_RG, 2 },
    { GL_RED_INTEGER, 1 }, { GL_GREEN_INTEGER, 1 }, { GL_BLUE_INTEGER, 1 }, { GL_ALPHA_INTEGER, 1 },
    { GL_RGB_INTEGER, 3 }, { GL_RGBA_INTEGER, 4 }, { GL_LUMINANCE_INTEGER_EXT, 1 },
    { GL_LUMINANCE_ALPHA_INTEGER_EXT, 2 }, { GL_BGR_INTEGER, 3 }, { GL_BGRA_INTEGER, 4 }, { GL_RG_INTEGER, 2 },
};

// Stored values of each plain type that survive the trip through the float intermediate:
// in the normalised range and exact in a float after the reader's scaling.
struct PlainType {
    GLenum dataType;
    std::vector<std::uint8_t> values;
    std::size_t size;
};

// The integer lists avoid values that would change on the way. GL_BYTE starts at -127 because the
// writer stops there, as the clamping test shows with 0x81. The 32-bit values have few significant
// bits, so they fit a float: 0xFF000000 divided by 2^24 is exactly 255, and 256 becomes 2^-16.
std::vector<PlainType> plainTypes()
{
    auto halves = [] {
        std::vector<std::uint16_t> bits;
        for (float v : { 0.0f, 0.5f, 1.0f, -2.0f, 0.25f })
            bits.push_back(singleToHalf(v));
        return bits;
    }();
    return {
        { GL_UNSIGNED_BYTE, bytesOf<std::uint8_t>({ 0, 1, 127, 200, 255 }), 1 },
        { GL_BYTE, bytesOf<std::int8_t>({ -127, -1, 0, 5, 127 }), 1 },
        { GL_UNSIGNED_SHORT, bytesOf<std::uint16_t>({ 0, 1, 300, 40000, 65535 }), 2 },
        { GL_SHORT, bytesOf<std::int16_t>({ -32767, -1, 0, 256, 32767 }), 2 },
        { GL_UNSIGNED_INT, bytesOf<std::uint32_t>({ 0, 256, 1u << 24, 0x12000000u, 0xFF000000u }), 4 },
        { GL_INT, bytesOf<std::int32_t>({ -2147483647 - 1, -256, 0, 1 << 24, 0x7F000000 }), 4 },
        { GL_FLOAT, bytesOf<float>({ 0.0f, 0.5f, 1.0f, -2.0f, 0.25f }), 4 },
        { GL_HALF_FLOAT, bytesOf<std::uint16_t>({ halves[0], halves[1], halves[2], halves[3], halves[4] }), 2 },
    };
}

} // namespace

// Reads and writes with the same type and format, so the bytes must come back unchanged. A reader
// and writer that swapped the same two channels would still pass; ReadersPlaceComponentsAndScale
// pins the placement.
TEST(PixelConversion, EveryPlainReaderAndWriterRoundTrip)
{
    for (const PlainType& type : plainTypes()) {
        const std::size_t valueCount = type.values.size() / type.size;
        for (const ColourFormat& colour : ColourFormats) {
            // Pixels that hold every stored value in every component position.
            const int pixels = static_cast<int>(valueCount);
            std::vector<std::uint8_t> source(static_cast<std::size_t>(pixels * colour.components) * type.size);
            // Component c of pixel p takes value (p + c) % valueCount: with five values, component
            // 3 of pixel 4 takes 7 % 5 = 2. Neighbouring components differ, so a swap made on one
            // side alone shows.
            for (int p = 0; p < pixels; ++p)
                for (int c = 0; c < colour.components; ++c)
                    std::memcpy(&source[(static_cast<std::size_t>(p * colour.components + c)) * type.size],
                        &type.values[((static_cast<std::size_t>(p + c)) % valueCount) * type.size], type.size);
            std::vector<FloatPixel> intermediate(static_cast<std::size_t>(pixels));
            pixelReader(type.dataType)(source.data(), intermediate.data(), colour.format, pixels, 1);
            std::vector<std::uint8_t> back(source.size(), 0xCD);
            pixelWriter(type.dataType)(intermediate.data(), back.data(), colour.format, pixels, 1);
            EXPECT_EQ(back, source) << std::hex << "type 0x" << type.dataType << " format 0x" << colour.format;
        }
    }
}

// A missing colour reads as 0 and a missing alpha as 255; luminance is copied to red, green and
// blue, and intensity to alpha as well. Bytes keep their value, 16-bit integers are divided by
// 256, 32-bit integers by 2^24, and floats are multiplied by 255: the short -512 becomes -2,
// 0x80000000 becomes 128 and 0.5 becomes 127.5. The largest unsigned short reads as 255.996,
// slightly above 255.
TEST(PixelConversion, ReadersPlaceComponentsAndScale)
{
    expectReads({
        { GL_RGB, GL_UNSIGNED_BYTE, { 10, 20, 30 }, { 10, 20, 30, 255 } },
        { GL_BGRA, GL_UNSIGNED_BYTE, { 1, 2, 3, 4 }, { 3, 2, 1, 4 } },
        { GL_LUMINANCE, GL_UNSIGNED_BYTE, { 200 }, { 200, 200, 200, 255 } },
        { GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, { 7, 9 }, { 7, 7, 7, 9 } },
        { GL_INTENSITY, GL_UNSIGNED_BYTE, { 9 }, { 9, 9, 9, 9 } },
        { GL_ALPHA, GL_UNSIGNED_BYTE, { 9 }, { 0, 0, 0, 9 } },
        { GL_GREEN, GL_UNSIGNED_BYTE, { 9 }, { 0, 9, 0, 255 } },
        { GL_RG_INTEGER, GL_UNSIGNED_BYTE, { 1, 2 }, { 1, 2, 0, 255 } },
        { GL_BGR, GL_BYTE, { 0x80, 0xFF, 0x7F }, { 127, -1, -128, 255 } },
        { GL_RED, GL_UNSIGNED_SHORT, bytesOf<std::uint16_t>({ 0xFFFF }), { 65535 / 256.0f, 0, 0, 255 } },
        { GL_RED, GL_SHORT, bytesOf<std::int16_t>({ -512 }), { -2, 0, 0, 255 } },
        { GL_RED, GL_UNSIGNED_INT, bytesOf<std::uint32_t>({ 0x80000000u }), { 128, 0, 0, 255 } },
        { GL_RED, GL_INT, bytesOf<std::int32_t>({ -(1 << 25) }), { -2, 0, 0, 255 } },
        { GL_RED, GL_FLOAT, bytesOf<float>({ 0.5f }), { 127.5f, 0, 0, 255 } },
        { GL_RED, GL_HALF_FLOAT, bytesOf<std::uint16_t>({ 0x3C00 }), { 255, 0, 0, 255 } },
    });
}

// Each field moves to the top of a byte and the bits below it stay 0. In 0xAE, binary 101 011 10,
// the fields 5, 3 and 2 give 5 * 32 = 160, 3 * 32 = 96 and 2 * 64 = 128. Full fields therefore
// read below 255: 0xFFFF in 5-6-5 gives 248, 252, 248. Ten-bit fields are divided by 4 and keep
// the fraction, so 13 reads as 3.25. REV types hold the first component in the lowest bits, and
// BGR orders give the first field to blue.
TEST(PixelConversion, PackedReadersFollowTheBitFields)
{
    // Three-component types leave alpha 0 from the zeroed block.
    expectReads({
        { GL_RGB, GL_UNSIGNED_BYTE_3_3_2, { 0xAE }, { 160, 96, 128, 0 } },
        { GL_BGR, GL_UNSIGNED_BYTE_3_3_2, { 0xAE }, { 128, 96, 160, 0 } },
        { GL_RGB, GL_UNSIGNED_BYTE_2_3_3_REV, { 5 | 3 << 3 | 2 << 6 }, { 160, 96, 128, 0 } },
        { GL_RGB, GL_UNSIGNED_SHORT_5_6_5, bytesOf<std::uint16_t>({ 0xFFFF }), { 248, 252, 248, 0 } },
        { GL_RGB, GL_UNSIGNED_SHORT_5_6_5, bytesOf<std::uint16_t>({ 1 << 11 | 2 << 5 | 3 }), { 8, 8, 24, 0 } },
        { GL_BGR_INTEGER, GL_UNSIGNED_SHORT_5_6_5, bytesOf<std::uint16_t>({ 1 << 11 | 2 << 5 | 3 }), { 24, 8, 8, 0 } },
        { GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV, bytesOf<std::uint16_t>({ 1 | 2 << 5 | 3 << 11 }), { 8, 8, 24, 0 } },
        { GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, bytesOf<std::uint16_t>({ 0x1234 }), { 16, 32, 48, 64 } },
        { GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4, bytesOf<std::uint16_t>({ 0x1234 }), { 48, 32, 16, 64 } },
        { GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV, bytesOf<std::uint16_t>({ 0x4321 }), { 16, 32, 48, 64 } },
        { GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, bytesOf<std::uint16_t>({ 0x0001 }), { 0, 0, 0, 128 } },
        { GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, bytesOf<std::uint16_t>({ 1 << 11 | 2 << 6 | 3 << 1 }), { 8, 16, 24, 0 } },
        { GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV, bytesOf<std::uint16_t>({ 1 | 2 << 5 | 3 << 10 | 1 << 15 }), { 8, 16, 24, 128 } },
        { GL_RGBA, GL_UNSIGNED_INT_8_8_8_8, bytesOf<std::uint32_t>({ 0x0A141E28 }), { 10, 20, 30, 40 } },
        { GL_RGBA_INTEGER, GL_UNSIGNED_INT_8_8_8_8_REV, { 10, 20, 30, 40 }, { 10, 20, 30, 40 } },
        { GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, bytesOf<std::uint32_t>({ 4u << 22 | 8u << 12 | 13u << 2 | 2u }), { 1, 2, 3.25f, 128 } },
        { GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, bytesOf<std::uint32_t>({ 4u | 8u << 10 | 12u << 20 | 3u << 30 }), { 3, 2, 1, 192 } },
    });
}

// Normalised formats are held in the type's range and lose their fraction: 0.5 reads as 127.5 and
// is stored as 127, 2.0 reads as 510 and is stored as 255. Luminance is the mean of the three
// colours, so 30, 60 and 91 give 60.33 and store 60. The short -32768 reads as -128 but a signed
// byte stops at -127, or 0x81. Under an integer format 510 is 0x1FE and keeps 0xFE, which is 254,
// and -255 wraps to 1.
TEST(PixelConversion, WritersClampAndTruncate)
{
    struct Case {
        GLenum srcFormat;
        GLenum srcType;
        std::vector<std::uint8_t> source;
        GLenum dstFormat;
        GLenum dstType;
        // Its length also sizes the output buffer, so it must cover one whole destination pixel.
        std::vector<std::uint8_t> expected;
    };
    const Case cases[] = {
        { GL_RGBA, GL_FLOAT, bytesOf<float>({ 1.0f, 0.5f, 0.0f, 2.0f }), GL_RGBA, GL_UNSIGNED_BYTE, { 255, 127, 0, 255 } },
        { GL_RGB, GL_UNSIGNED_BYTE, { 30, 60, 90 }, GL_LUMINANCE, GL_UNSIGNED_BYTE, { 60 } },
        { GL_RGBA, GL_UNSIGNED_BYTE, { 30, 60, 91, 7 }, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, { 60, 7 } },
        { GL_RGB, GL_SHORT, bytesOf<std::int16_t>({ -32768, 100, 32767 }), GL_RGB, GL_BYTE, { 0x81, 0, 127 } },
        { GL_RED, GL_FLOAT, bytesOf<float>({ -1.0f }), GL_RED, GL_UNSIGNED_BYTE, { 0 } },
        // Integer formats keep the low bits of the truncated value instead of clamping.
        { GL_RED_INTEGER, GL_FLOAT, bytesOf<float>({ 2.0f }), GL_RED_INTEGER, GL_UNSIGNED_BYTE, { 254 } },
        { GL_RED_INTEGER, GL_FLOAT, bytesOf<float>({ -1.0f }), GL_RED_INTEGER, GL_UNSIGNED_BYTE, { 1 } },
        // Values no stored type can hold are held at the ends instead of overflowing.
        { GL_RED, GL_FLOAT, bytesOf<float>({ 1e30f }), GL_RED, GL_INT, bytesOf<std::int32_t>({ 2147483647 }) },
        { GL_RED, GL_FLOAT, bytesOf<float>({ -1e30f }), GL_RED, GL_UNSIGNED_SHORT, bytesOf<std::uint16_t>({ 0 }) },
        { GL_RED, GL_FLOAT, bytesOf<float>({ std::numeric_limits<float>::quiet_NaN() }), GL_RED, GL_UNSIGNED_BYTE, { 0 } },
        { GL_RED_INTEGER, GL_FLOAT, bytesOf<float>({ std::numeric_limits<float>::infinity() }), GL_RED_INTEGER, GL_UNSIGNED_INT,
            bytesOf<std::uint32_t>({ 0 }) },
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(c.expected.size(), 0xCD);
        convertPixelData(c.source.data(), out.data(), c.srcFormat, c.dstFormat, c.srcType, c.dstType, 1, 1);
        EXPECT_EQ(out, c.expected) << std::hex << c.srcFormat << ' ' << c.srcType << " to " << c.dstFormat << ' ' << c.dstType;
    }
}

// Runs the 16 pairs of byte formats, equal pairs included, through convertPixelData and through an
// explicit reader and writer. Any shortcut for a pair has to agree on channel order and on the
// alpha of 255 that three-channel sources get.
TEST(PixelConversion, DirectBytePathsMatchTheFloatPath)
{
    const GLenum formats[] = { GL_RGB, GL_RGBA, GL_BGR, GL_BGRA };
    auto channels = [](GLenum format) { return format == GL_RGB || format == GL_BGR ? 3 : 4; };
    std::mt19937 random(7);
    const int width = 5;
    const int height = 3;
    std::vector<std::uint8_t> source(width * height * 4);
    for (auto& byte : source)
        byte = static_cast<std::uint8_t>(random());
    for (GLenum from : formats) {
        for (GLenum to : formats) {
            const std::size_t size = static_cast<std::size_t>(width * height * channels(to));
            std::vector<std::uint8_t> direct(size + 1, 0xCD);
            convertPixelData(source.data(), direct.data(), from, to, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, width, height);
            std::vector<FloatPixel> pixels(width * height);
            pixelReader(GL_UNSIGNED_BYTE)(source.data(), pixels.data(), from, width, height);
            std::vector<std::uint8_t> viaFloats(size + 1, 0xCD);
            pixelWriter(GL_UNSIGNED_BYTE)(pixels.data(), viaFloats.data(), to, width, height);
            EXPECT_EQ(direct, viaFloats) << std::hex << from << " to " << to;
            // Needed beside the comparison above, which would still hold if both routes wrote the
            // same byte past the end.
            EXPECT_EQ(direct.back(), 0xCD) << "nothing written past the pixels";
        }
    }
}

// The message tells which lookup failed. A type with no converter for that side gives
// "Unimplemented type of conversion", and 5-6-5 is such a type as a destination although it can be
// read. A known type combined with a format it does not handle gives "Invalid data type".
TEST(PixelConversion, UnsupportedLayoutsThrow)
{
    const std::uint8_t source[64] {};
    std::uint8_t destination[64] {};
    struct Case {
        GLenum srcFormat;
        GLenum srcType;
        GLenum dstFormat;
        GLenum dstType;
        const char* message;
    };
    const Case cases[] = {
        { GL_RGBA, GL_UNSIGNED_BYTE, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, "Unimplemented type of conversion" },
        { GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, "Unimplemented type of conversion" },
        { GL_RGBA, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, GL_RGBA, GL_UNSIGNED_BYTE, "Unimplemented type of conversion" },
        { GL_RGBA, 0x8837, GL_RGBA, GL_UNSIGNED_BYTE, "Unimplemented type of conversion" },
        { GL_RGBA, 0x1234, GL_RGBA, GL_UNSIGNED_BYTE, "Unimplemented type of conversion" },
        { GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA, GL_DOUBLE, "Unimplemented type of conversion" },
        { GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, "Invalid data type" },
        { GL_RGBA, GL_UNSIGNED_BYTE, GL_DEPTH_COMPONENT, GL_FLOAT, "Invalid data type" },
        { GL_INTENSITY, GL_UNSIGNED_BYTE, GL_RGBA, GL_UNSIGNED_BYTE, "" },
        { GL_RGB_INTEGER, GL_UNSIGNED_BYTE_3_3_2, GL_RGBA, GL_UNSIGNED_BYTE, "Invalid data type" },
        { GL_RGB_INTEGER, GL_UNSIGNED_SHORT_5_6_5, GL_RGBA, GL_UNSIGNED_BYTE, "" },
        { GL_RGBA, GL_UNSIGNED_SHORT_5_6_5, GL_RGBA, GL_UNSIGNED_BYTE, "Invalid data type" },
        { GL_RGB, GL_UNSIGNED_SHORT_4_4_4_4, GL_RGBA, GL_UNSIGNED_BYTE, "Invalid data type" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(conversionError([&] {
            convertPixelData(source, destination, c.srcFormat, c.dstFormat, c.srcType, c.dstType, 2, 2);
        }),
            c.message)
            << std::hex << c.srcFormat << ' ' << c.srcType << " to " << c.dstFormat << ' ' << c.dstType;
    }
}

// The two empty sizes differ: width 0 means no work, while height 0 counts as one row, so its
// caller must still supply buffers for width pixels.
TEST(PixelConversion, EmptyWidthDoesNothingAndEmptyHeightIsOneRow)
{
    const std::uint8_t source[] = { 1, 2, 3, 4, 5, 6 };
    std::uint8_t destination[10];
    std::memset(destination, 0xCD, sizeof destination);
    // UnsupportedLayoutsThrow shows these types being refused, so a quiet return here means that
    // the width is tested before a reader or writer is looked up.
    convertPixelData(source, destination, GL_DEPTH_COMPONENT, GL_RGBA, 0x1234, GL_UNSIGNED_SHORT_5_6_5, 0, 5);
    EXPECT_EQ(destination[0], 0xCD);

    convertPixelData(source, destination, GL_RGB, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, 2, 0);
    const std::uint8_t expected[] = { 1, 2, 3, 255, 4, 5, 6, 255, 0xCD, 0xCD };
    EXPECT_EQ(std::vector<std::uint8_t>(destination, destination + 10), std::vector<std::uint8_t>(expected, expected + 10));
}
