/*
 * Checks the block decoders against palettes worked out by hand, then checks the two decoding
 * routes against each other. Small builders pack endpoints and texel indices into the bytes of a
 * block, and the decode helper runs the reader chosen by data type over them. A second set of
 * helpers makes random blocks with ordered endpoint pairs, and those go both through the direct
 * RGBA8 conversion and through float pixels and the byte writer. The remaining tests cover images
 * that cut blocks at their edges and sources too short for their size.
 */
#include "engine/textures/BlockDecoding.h"

#include "ConversionTestSupport.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/textures/PixelConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Block = std::vector<std::uint8_t>;

// Stores the low byte first, the order in which the blocks hold their words: 0xF800 becomes 0x00,
// 0xF8. The block must already reach to at + 2, as nothing is resized or checked.
void put16(Block& block, std::size_t at, std::uint16_t value)
{
    block[at] = static_cast<std::uint8_t>(value);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The colour part of a DXT block: two 5:6:5 endpoints and a 2-bit index per texel.
Block colourBlock(std::uint16_t c0, std::uint16_t c1, const std::array<int, 16>& indices)
{
    // The order of the endpoints matters beyond their values: in DXT1 a first word greater than
    // the second selects four colours, otherwise three and a transparent entry.
    Block block(8);
    put16(block, 0, c0);
    put16(block, 2, c1);
    // Texel 0 takes the lowest two bits. An index above 3 would spill into the next texel. The
    // indices 0, 1, 2, 3 repeated give 0xE4 in each of the four bytes.
    std::uint32_t bits = 0;
    for (int t = 0; t < 16; ++t)
        bits |= static_cast<std::uint32_t>(indices[t]) << (2 * t);
    for (int b = 0; b < 4; ++b)
        block[4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    return block;
}

// Two 8-bit endpoints and a 3-bit index per texel (LATC, RGTC and DXT5 alpha).
Block channelBlock(int e0, int e1, const std::array<int, 16>& indices)
{
    Block block(8);
    // The cast keeps the low eight bits, so signed endpoints can be passed as they are: -128 is
    // stored as 0x80 and -56 as 200.
    block[0] = static_cast<std::uint8_t>(e0);
    block[1] = static_cast<std::uint8_t>(e1);
    // Sixteen 3-bit indices take 48 bits, too many for a 32-bit word, and texels 5, 10 and others
    // straddle two bytes. Indices 0 to 7 in turn pack into 0x88, 0xC6, 0xFA.
    std::uint64_t bits = 0;
    for (int t = 0; t < 16; ++t)
        bits |= static_cast<std::uint64_t>(indices[t]) << (3 * t);
    for (int b = 0; b < 6; ++b)
        block[2 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    return block;
}

// Reads back what put16 stores, low byte first.
std::uint16_t word16Of(const Block& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Gives each texel the same palette entry, so a whole decoded block can be compared with one
// value.
std::array<int, 16> all(int index)
{
    std::array<int, 16> indices;
    indices.fill(index);
    return indices;
}

// Texel t has index t modulo the palette size.
std::array<int, 16> cycling(int paletteSize)
{
    std::array<int, 16> indices;
    for (int t = 0; t < 16; ++t)
        indices[t] = t % paletteSize;
    return indices;
}

// Builds the 16-byte formats from two halves: alpha or the first channel comes first, colour or
// the second channel after it.
Block join(const Block& first, const Block& second)
{
    Block block = first;
    block.insert(block.end(), second.begin(), second.end());
    return block;
}

// The reader gets a bare pointer, so the caller must supply a block for each started 4 x 4 square.
// The default size is exactly one block.
std::vector<FloatPixel> decode(GLenum dataType, const Block& blocks, int width = 4, int height = 4)
{
    std::vector<FloatPixel> pixels(static_cast<std::size_t>(width * height));
    pixelReader(dataType)(blocks.data(), pixels.data(), GL_RGBA, width, height);
    return pixels;
}

} // namespace

TEST(BlockDecoding, Dxt1Palettes)
{
    // Endpoints expand by shifting only: white is (248, 252, 248).
    for (const FloatPixel& p : decode(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, colourBlock(0xFFFF, 0xFFFF, all(0))))
        EXPECT_EQ(p, (FloatPixel { 248, 252, 248, 255 }));

    // Red over blue: four colours, rounded thirds.
    const auto four = decode(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, colourBlock(0xF800, 0x001F, cycling(4)));
    // The thirds are rounded, not cut: 2 x 248 / 3 = 165.3 gives 165 and 248 / 3 = 82.7 gives 83.
    const FloatPixel fourColours[] = { { 248, 0, 0, 255 }, { 0, 0, 248, 255 }, { 165, 0, 83, 255 }, { 83, 0, 165, 255 } };
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(four[t], fourColours[t % 4]) << t;

    // Blue over red (first word not greater): the midpoint, and a transparent fourth entry
    // that keeps its colour, for both DXT1 formats.
    const FloatPixel threeColours[] = { { 0, 0, 248, 255 }, { 248, 0, 0, 255 }, { 124, 0, 124, 255 }, { 165, 0, 83, 0 } };
    // The midpoint is 248 / 2 = 124. The transparent entry still holds one third blue and two
    // thirds red, (165, 0, 83), with alpha 0.
    for (GLenum format : { GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT }) {
        const auto three = decode(format, colourBlock(0x001F, 0xF800, cycling(4)));
        for (int t = 0; t < 16; ++t)
            EXPECT_EQ(three[t], threeColours[t % 4]) << t;
    }
    // Equal endpoints count as not greater, so index 3 is the transparent entry here too.
    for (const FloatPixel& p : decode(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, colourBlock(0x1234, 0x1234, all(3))))
        EXPECT_EQ(p.a, 0);
}

TEST(BlockDecoding, Dxt3ExplicitAlpha)
{
    // Each texel gets its own number as a 4-bit alpha, one 16-bit word per row with the leftmost
    // texel lowest: row 0 is 0x3210, row 1 is 0x7654.
    Block alpha(8);
    for (int row = 0; row < 4; ++row) {
        std::uint16_t word = 0;
        for (int column = 0; column < 4; ++column)
            word |= static_cast<std::uint16_t>((4 * row + column) << (4 * column));
        put16(alpha, static_cast<std::size_t>(2 * row), word);
    }
    // DXT3 always uses four colours, even when the first endpoint is not greater.
    const auto pixels = decode(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, join(alpha, colourBlock(0x001F, 0xF800, cycling(4))));
    // Index 2 is two thirds of the first endpoint, blue, giving (83, 0, 165). Alpha is checked
    // separately, so the comparison below replaces it with 0.
    const FloatPixel colours[] = { { 0, 0, 248 }, { 248, 0, 0 }, { 83, 0, 165 }, { 165, 0, 83 } };
    for (int t = 0; t < 16; ++t) {
        // Multiplying by 17 repeats the four bits in both halves of the byte, so 0 to 15 spread
        // over 0 to 255.
        EXPECT_EQ(pixels[t].a, t * 17) << t; // 0x8 gives 136, 0xF gives 255
        EXPECT_EQ((FloatPixel { pixels[t].r, pixels[t].g, pixels[t].b, 0 }), colours[t % 4]) << t;
    }
}

TEST(BlockDecoding, Dxt5InterpolatedAlpha)
{
    // Index 0 everywhere keeps red at 248, which shows that the alpha half does not disturb the
    // colour half.
    const Block colour = colourBlock(0xFFFF, 0, all(0));
    struct Case {
        int a0;
        int a1;
        std::array<float, 8> palette;
    };
    // A greater first endpoint gives six steps in sevenths, rounded: 6 x 255 / 7 = 218.6 becomes
    // 219. Otherwise there are four steps in fifths, 255 / 5 = 51 and so on, followed by fixed 0
    // and 255. Equal endpoints take the second form.
    const Case cases[] = {
        { 255, 0, { 255, 0, 219, 182, 146, 109, 73, 36 } },
        { 0, 255, { 0, 255, 51, 102, 153, 204, 0, 255 } },
        { 100, 100, { 100, 100, 100, 100, 100, 100, 0, 255 } },
    };
    for (const Case& c : cases) {
        const auto pixels = decode(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, join(channelBlock(c.a0, c.a1, cycling(8)), colour));
        for (int t = 0; t < 16; ++t) {
            EXPECT_EQ(pixels[t].a, c.palette[t % 8]) << c.a0 << ' ' << c.a1 << ' ' << t;
            EXPECT_EQ(pixels[t].r, 248);
        }
    }
}

// Unlike DXT5 alpha, these formats cut the fraction: the same 218.6 becomes 218 here.
TEST(BlockDecoding, SingleAndTwoChannelFormats)
{
    const Block falling = channelBlock(255, 0, all(2));            // (6 x 255) / 7 = 218
    const Block rising = channelBlock(0, 200, all(3));             // (3 x 0 + 2 x 200) / 5 = 80
    const Block signedLow = channelBlock(-128, 127, all(6));       // -127, doubled
    const Block signedHigh = channelBlock(100, -100, all(2));      // (600 - 100) / 7 = 71, doubled
    struct Case {
        GLenum dataType;
        Block blocks;
        FloatPixel expected;
    };
    // RGTC fills red, then green, and leaves the other colours 0; LATC repeats its first channel
    // in red, green and blue and puts a second one in alpha. Signed values arrive doubled, 71 as
    // 142, while the alpha filled in for a format without one is 127, not doubled.
    const Case cases[] = {
        { GL_COMPRESSED_RED_RGTC1, falling, { 218, 0, 0, 255 } },
        { GL_COMPRESSED_SIGNED_RED_RGTC1, signedLow, { -254, 0, 0, 127 } },
        { GL_COMPRESSED_RG_RGTC2, join(falling, rising), { 218, 80, 0, 255 } },
        { GL_COMPRESSED_SIGNED_RG_RGTC2, join(signedLow, signedHigh), { -254, 142, 0, 127 } },
        { GL_COMPRESSED_LUMINANCE_LATC1_EXT, rising, { 80, 80, 80, 255 } },
        { GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, signedHigh, { 142, 142, 142, 127 } },
        { GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, join(falling, rising), { 218, 218, 218, 80 } },
        { GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, join(signedHigh, signedLow), { 142, 142, 142, -254 } },
        // Unsigned blocks whose first endpoint is not greater end in 0 and 255.
        { GL_COMPRESSED_RED_RGTC1, channelBlock(10, 20, all(7)), { 255, 0, 0, 255 } },
        { GL_COMPRESSED_SIGNED_RED_RGTC1, channelBlock(10, 20, all(7)), { 254, 0, 0, 127 } },
        { GL_COMPRESSED_RED_RGTC1, channelBlock(-56, -6, all(5)), { 240, 0, 0, 255 } }, // (200 + 4 x 250) / 5
    };
    for (const Case& c : cases)
        for (const FloatPixel& p : decode(c.dataType, c.blocks))
            EXPECT_EQ(p, c.expected) << std::hex << c.dataType;

    // Indices run along the rows: texel t of the block takes palette entry t mod 8.
    const auto pixels = decode(GL_COMPRESSED_RED_RGTC1, channelBlock(70, 0, cycling(8)));
    // With endpoints 70 and 0 each seventh is exactly 10, so rounding plays no part and only the
    // order of the entries is tested.
    const float palette[] = { 70, 0, 60, 50, 40, 30, 20, 10 };
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(pixels[t].r, palette[t % 8]) << t;
}

TEST(BlockDecoding, PartialBlocksAtTheEdges)
{
    // A 6 x 6 image is covered by 2 x 2 blocks; each block has its own colour.
    const std::uint16_t colours[] = { 0xF800, 0x07E0, 0x001F, 0xFFFF };
    // Blocks are stored row by row: top left, top right, bottom left, bottom right. Equal
    // endpoints with index 0 give the endpoint itself, opaque.
    Block blocks;
    for (std::uint16_t colour : colours) {
        const Block block = colourBlock(colour, colour, all(0));
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    const FloatPixel sentinel { -1, -1, -1, -1 };
    // One spare pixel after the image reveals a decoder that writes a whole block where only part
    // of it lies inside.
    std::vector<FloatPixel> pixels(6 * 6 + 1, sentinel);
    decodeDxt1(blocks.data(), pixels.data(), GL_RGBA, 6, 6);
    const FloatPixel expanded[] = { { 248, 0, 0, 255 }, { 0, 252, 0, 255 }, { 0, 0, 248, 255 }, { 248, 252, 248, 255 } };
    // Pixel (5, 2) belongs to block 0 * 2 + 1 = 1. The last block contributes only a 2 x 2 corner.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 6 + x)], expanded[(y / 4) * 2 + x / 4]) << x << ',' << y;
    EXPECT_EQ(pixels.back(), sentinel);
}

namespace {

struct BlockFormat {
    GLenum dataType;
    int blockBytes;
    // Offsets of the endpoint pairs whose order picks the block's mode, and their size in
    // bytes (2 for 5:6:5 colours, 1 for alpha and channel endpoints).
    std::vector<std::pair<int, int>> endpoints;
};

// The first entry must stay a DXT1 format, because Dxt1ModesAreAllMet takes it by position. DXT3
// lists only its colour pair, as its alpha half has no endpoints.
const BlockFormat BlockFormats[] = {
    { GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, { { 0, 2 } } },
    { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, { { 0, 2 } } },
    { GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16, { { 8, 2 } } },
    { GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, { { 0, 1 }, { 8, 2 } } },
    { GL_COMPRESSED_LUMINANCE_LATC1_EXT, 8, { { 0, 1 } } },
    { GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, 8, { { 0, 1 } } },
    { GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, 16, { { 0, 1 }, { 8, 1 } } },
    { GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, 16, { { 0, 1 }, { 8, 1 } } },
    { GL_COMPRESSED_RED_RGTC1, 8, { { 0, 1 } } },
    { GL_COMPRESSED_SIGNED_RED_RGTC1, 8, { { 0, 1 } } },
    { GL_COMPRESSED_RG_RGTC2, 16, { { 0, 1 }, { 8, 1 } } },
    { GL_COMPRESSED_SIGNED_RG_RGTC2, 16, { { 0, 1 }, { 8, 1 } } },
};

// An unsigned little-endian endpoint of one or two bytes.
int endpointValue(const std::uint8_t* bytes, int size)
{
    // Little-endian as in put16, so a two-byte result orders the same way as the 5:6:5 words
    // themselves.
    return size == 2 ? bytes[0] | (bytes[1] << 8) : bytes[0];
}

// Random blocks whose endpoint pairs take each order in turn: block b has its first endpoint
// greater (b % 3 == 0), smaller (1) or equal (2), so every palette mode is met, DXT1's
// transparent entry included.
Block blocksInEveryMode(const BlockFormat& format, int count, std::mt19937& random)
{
    Block blocks(static_cast<std::size_t>(count * format.blockBytes));
    for (auto& byte : blocks)
        byte = static_cast<std::uint8_t>(random());
    for (int b = 0; b < count; ++b) {
        std::uint8_t* block = blocks.data() + static_cast<std::ptrdiff_t>(b) * format.blockBytes;
        for (const auto& [offset, size] : format.endpoints) {
            std::uint8_t* first = block + offset;
            std::uint8_t* second = first + size;
            // For b % 3 == 2 the first endpoint is copied over the second. Otherwise the pair is
            // swapped when its order is not the wanted one: for b % 3 == 1, the pair 9, 4 becomes
            // 4, 9, while for b % 3 == 0 it stays. A random pair that happens to be equal remains
            // equal.
            if (b % 3 == 2)
                std::copy(first, second, second);
            else if ((endpointValue(first, size) < endpointValue(second, size)) != (b % 3 == 1))
                std::swap_ranges(first, second, second);
        }
    }
    return blocks;
}

} // namespace

TEST(BlockDecoding, DirectRgba8PathMatchesTheFloatPath)
{
    // Most of these sizes are not multiples of four, so the edges cut through blocks in one or
    // both directions.
    const std::pair<int, int> sizes[] = { { 1, 1 }, { 4, 4 }, { 5, 3 }, { 3, 5 }, { 6, 6 }, { 13, 7 }, { 2, 9 }, { 8, 8 } };
    // A fixed seed makes the blocks the same on each run, so a failure can be repeated.
    std::mt19937 random(53);
    for (const BlockFormat& format : BlockFormats) {
        for (const auto& [width, height] : sizes) {
            // Sides are rounded up to whole blocks: 13 x 7 pixels need 4 x 2 = 8.
            const int count = (width + 3) / 4 * ((height + 3) / 4);
            const Block blocks = blocksInEveryMode(format, std::max(count, 3), random);
            const std::size_t bytes = static_cast<std::size_t>(width * height * 4);
            // Both buffers end in four spare bytes that take part in the comparison, so an overrun
            // by one route shows up as a difference.
            std::vector<std::uint8_t> direct(bytes + 4, 0xCD);
            convertPixelData(blocks.data(), direct.data(), GL_RGBA, GL_RGBA, format.dataType, GL_UNSIGNED_BYTE, width, height);
            std::vector<FloatPixel> pixels(static_cast<std::size_t>(width * height));
            pixelReader(format.dataType)(blocks.data(), pixels.data(), GL_RGBA, width, height);
            std::vector<std::uint8_t> viaFloats(bytes + 4, 0xCD);
            pixelWriter(GL_UNSIGNED_BYTE)(pixels.data(), viaFloats.data(), GL_RGBA, width, height);
            EXPECT_EQ(direct, viaFloats) << std::hex << format.dataType << std::dec << ' ' << width << 'x' << height;
        }
    }
}

TEST(BlockDecoding, Dxt1ModesAreAllMet)
{
    // The fixture gives DXT1 blocks in both modes, so the comparison above meets the
    // transparent texels too.
    std::mt19937 random(53);
    // Blocks whose number leaves 1 or 2 on division by 3 are in three-colour mode, which makes at
    // least 20 of the 30.
    const Block blocks = blocksInEveryMode(BlockFormats[0], 30, random);
    int threeColourBlocks = 0;
    for (std::size_t b = 0; b < 30; ++b)
        threeColourBlocks += word16Of(blocks, 8 * b) <= word16Of(blocks, 8 * b + 2) ? 1 : 0;
    EXPECT_GT(threeColourBlocks, 0);
    EXPECT_LT(threeColourBlocks, 30);
    // 8 x 60 pixels are 2 x 15 blocks, exactly the 30 made above.
    std::vector<std::uint8_t> rgba(8 * 60 * 4);
    convertPixelData(blocks.data(), rgba.data(), GL_RGBA, GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_UNSIGNED_BYTE, 8, 60);
    int transparent = 0;
    // Starts at byte 3 and steps by 4 to visit the alpha bytes alone.
    for (std::size_t p = 3; p < rgba.size(); p += 4)
        transparent += rgba[p] == 0 ? 1 : 0;
    EXPECT_GT(transparent, 0);
}

TEST(BlockDecoding, ShortSourceIsAnErrorBeforeAnyRead)
{
    struct Case {
        GLenum dataType;
        int width;
        int height;
        std::size_t size;
        const char* message;
    };
    // An empty message means the conversion must succeed. 5 x 5 pixels need 2 x 2 blocks of 8
    // bytes, so 32 is just enough and 31 is not. A height of 0 counts as 1, and the plain RGB case
    // needs 2 x 2 x 3 = 12 bytes.
    const Case cases[] = {
        { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 5, 5, 31, "Compressed data too short: 31 bytes for 5 x 5 pixels, which need 32" },
        { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 5, 5, 32, "" },
        { GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 1, 1, 15, "Compressed data too short: 15 bytes for 1 x 1 pixels, which need 16" },
        { GL_COMPRESSED_RG_RGTC2, 4, 0, 0, "Compressed data too short: 0 bytes for 4 x 1 pixels, which need 16" },
        { GL_COMPRESSED_SIGNED_RED_RGTC1, 9, 4, 24, "" },
        { GL_UNSIGNED_BYTE, 2, 2, 11, "Pixel data too short: 11 bytes for 2 x 2 pixels, which need 12" },
    };
    for (const Case& c : cases) {
        // Exactly the given bytes on the heap, so that the sanitizers catch any read past them.
        const std::vector<std::uint8_t> source(c.size, 0x5A);
        // Sized with the same rule of height 0 counting as 1, so the buffer is never empty and its
        // first byte can be inspected.
        std::vector<std::uint8_t> destination(static_cast<std::size_t>(c.width * std::max(c.height, 1) * 4), 0xCD);
        EXPECT_EQ(conversionError([&] {
            convertPixelData(std::span<const std::uint8_t>(source), destination.data(), GL_RGB, GL_RGBA, c.dataType,
                GL_UNSIGNED_BYTE, c.width, c.height);
        }),
            c.message)
            << std::hex << c.dataType;
        if (*c.message != 0)
            EXPECT_EQ(destination[0], 0xCD) << "nothing written";
    }
}
