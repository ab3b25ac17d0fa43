#include "engine/textures/BlockDecoding.h"

#include "ConversionTestSupport.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/textures/PixelConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

using Block = std::vector<std::uint8_t>;

void put16(Block& block, std::size_t at, std::uint16_t value)
{
    block[at] = static_cast<std::uint8_t>(value);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The colour part of a DXT block: two 5:6:5 endpoints and a 2-bit index per texel.
Block colourBlock(std::uint16_t c0, std::uint16_t c1, const std::array<int, 16>& indices)
{
    Block block(8);
    put16(block, 0, c0);
    put16(block, 2, c1);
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
    block[0] = static_cast<std::uint8_t>(e0);
    block[1] = static_cast<std::uint8_t>(e1);
    std::uint64_t bits = 0;
    for (int t = 0; t < 16; ++t)
        bits |= static_cast<std::uint64_t>(indices[t]) << (3 * t);
    for (int b = 0; b < 6; ++b)
        block[2 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    return block;
}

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

Block join(const Block& first, const Block& second)
{
    Block block = first;
    block.insert(block.end(), second.begin(), second.end());
    return block;
}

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
    const FloatPixel fourColours[] = { { 248, 0, 0, 255 }, { 0, 0, 248, 255 }, { 165, 0, 83, 255 }, { 83, 0, 165, 255 } };
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(four[t], fourColours[t % 4]) << t;

    // Blue over red (first word not greater): the midpoint, and a transparent fourth entry
    // that keeps its colour, for both DXT1 formats.
    const FloatPixel threeColours[] = { { 0, 0, 248, 255 }, { 248, 0, 0, 255 }, { 124, 0, 124, 255 }, { 165, 0, 83, 0 } };
    for (GLenum format : { GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT }) {
        const auto three = decode(format, colourBlock(0x001F, 0xF800, cycling(4)));
        for (int t = 0; t < 16; ++t)
            EXPECT_EQ(three[t], threeColours[t % 4]) << t;
    }
    for (const FloatPixel& p : decode(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, colourBlock(0x1234, 0x1234, all(3))))
        EXPECT_EQ(p.a, 0);
}

TEST(BlockDecoding, Dxt3ExplicitAlpha)
{
    Block alpha(8);
    for (int row = 0; row < 4; ++row) {
        std::uint16_t word = 0;
        for (int column = 0; column < 4; ++column)
            word |= static_cast<std::uint16_t>((4 * row + column) << (4 * column));
        put16(alpha, static_cast<std::size_t>(2 * row), word);
    }
    // DXT3 always uses four colours, even when the first endpoint is not greater.
    const auto pixels = decode(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, join(alpha, colourBlock(0x001F, 0xF800, cycling(4))));
    const FloatPixel colours[] = { { 0, 0, 248 }, { 248, 0, 0 }, { 83, 0, 165 }, { 165, 0, 83 } };
    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(pixels[t].a, t * 17) << t; // 0x8 gives 136, 0xF gives 255
        EXPECT_EQ((FloatPixel { pixels[t].r, pixels[t].g, pixels[t].b, 0 }), colours[t % 4]) << t;
    }
}

TEST(BlockDecoding, Dxt5InterpolatedAlpha)
{
    const Block colour = colourBlock(0xFFFF, 0, all(0));
    struct Case {
        int a0;
        int a1;
        std::array<float, 8> palette;
    };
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
    const float palette[] = { 70, 0, 60, 50, 40, 30, 20, 10 };
    for (int t = 0; t < 16; ++t)
        EXPECT_EQ(pixels[t].r, palette[t % 8]) << t;
}

TEST(BlockDecoding, PartialBlocksAtTheEdges)
{
    // A 6 x 6 image is covered by 2 x 2 blocks; each block has its own colour.
    const std::uint16_t colours[] = { 0xF800, 0x07E0, 0x001F, 0xFFFF };
    Block blocks;
    for (std::uint16_t colour : colours) {
        const Block block = colourBlock(colour, colour, all(0));
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    const FloatPixel sentinel { -1, -1, -1, -1 };
    std::vector<FloatPixel> pixels(6 * 6 + 1, sentinel);
    decodeDxt1(blocks.data(), pixels.data(), GL_RGBA, 6, 6);
    const FloatPixel expanded[] = { { 248, 0, 0, 255 }, { 0, 252, 0, 255 }, { 0, 0, 248, 255 }, { 248, 252, 248, 255 } };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 6 + x)], expanded[(y / 4) * 2 + x / 4]) << x << ',' << y;
    EXPECT_EQ(pixels.back(), sentinel);
}
