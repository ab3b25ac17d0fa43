#include "engine/textures/BlockDecoding.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

using Texels = std::array<FloatPixel, 16>;
using Palette = std::array<int, 8>;

std::uint16_t word16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t word32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Sixteen 3-bit indices in six bytes, texel t at bits 3t.
std::uint64_t indices48(const std::uint8_t* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 5; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    return bits;
}

int index3(std::uint64_t bits, int texel)
{
    return static_cast<int>((bits >> (3 * texel)) & 7);
}

// The colour part shared by the DXT formats: two 5:6:5 endpoints, then 2-bit indices.
// Endpoints expand by shifting only (0xFFFF gives 248, 252, 248).
void decodeColours(const std::uint8_t* block, bool allowThreeColours, Texels& texels)
{
    const std::uint16_t word0 = word16(block);
    const std::uint16_t word1 = word16(block + 2);
    auto expand = [](std::uint16_t c) {
        return std::array<int, 3> { ((c >> 11) & 31) * 8, ((c >> 5) & 63) * 4, (c & 31) * 8 };
    };
    const auto c0 = expand(word0);
    const auto c1 = expand(word1);
    std::array<FloatPixel, 4> palette;
    const bool fourColours = !allowThreeColours || word0 > word1;
    float channels[4][3];
    for (int ch = 0; ch < 3; ++ch) {
        channels[0][ch] = static_cast<float>(c0[ch]);
        channels[1][ch] = static_cast<float>(c1[ch]);
        channels[2][ch] = static_cast<float>(fourColours ? (2 * c0[ch] + c1[ch] + 1) / 3 : (c0[ch] + c1[ch]) >> 1);
        channels[3][ch] = static_cast<float>((c0[ch] + 2 * c1[ch] + 1) / 3);
    }
    for (int entry = 0; entry < 4; ++entry)
        palette[entry] = { channels[entry][0], channels[entry][1], channels[entry][2], 255 };
    if (!fourColours)
        palette[3].a = 0;
    const std::uint32_t indices = word32(block + 4);
    for (int t = 0; t < 16; ++t)
        texels[t] = palette[(indices >> (2 * t)) & 3];
}

// An 8-entry palette from two endpoints: 6 interpolated entries when e0 > e1, otherwise 4
// and the two extremes. `round7` and `round5` are the rounding offsets of the divisions.
Palette interpolatedPalette(int e0, int e1, int round7, int round5, int low, int high)
{
    if (e0 > e1)
        return { e0, e1, (6 * e0 + e1 + round7) / 7, (5 * e0 + 2 * e1 + round7) / 7, (4 * e0 + 3 * e1 + round7) / 7,
                 (3 * e0 + 4 * e1 + round7) / 7, (2 * e0 + 5 * e1 + round7) / 7, (e0 + 6 * e1 + round7) / 7 };
    return { e0, e1, (4 * e0 + e1 + round5) / 5, (3 * e0 + 2 * e1 + round5) / 5, (2 * e0 + 3 * e1 + round5) / 5,
             (e0 + 4 * e1 + round5) / 5, low, high };
}

// One single-channel block (LATC/RGTC): sixteen values, doubled for the signed forms.
template <bool Signed>
std::array<float, 16> decodeChannel(const std::uint8_t* block)
{
    const int e0 = Signed ? static_cast<std::int8_t>(block[0]) : block[0];
    const int e1 = Signed ? static_cast<std::int8_t>(block[1]) : block[1];
    const Palette palette = Signed ? interpolatedPalette(e0, e1, 0, 0, -127, 127) : interpolatedPalette(e0, e1, 0, 0, 0, 255);
    const std::uint64_t indices = indices48(block + 2);
    std::array<float, 16> values;
    for (int t = 0; t < 16; ++t)
        values[t] = static_cast<float>(palette[index3(indices, t)] * (Signed ? 2 : 1));
    return values;
}

constexpr float SignedAlpha = 127;

void dxt1Block(const std::uint8_t* block, Texels& texels)
{
    decodeColours(block, true, texels);
}

void dxt3Block(const std::uint8_t* block, Texels& texels)
{
    decodeColours(block + 8, false, texels);
    for (int row = 0; row < 4; ++row) {
        const std::uint16_t alphas = word16(block + 2 * row);
        for (int column = 0; column < 4; ++column)
            texels[4 * row + column].a = static_cast<float>(((alphas >> (4 * column)) & 15) * 17);
    }
}

void dxt5Block(const std::uint8_t* block, Texels& texels)
{
    decodeColours(block + 8, false, texels);
    const Palette palette = interpolatedPalette(block[0], block[1], 3, 2, 0, 255);
    const std::uint64_t indices = indices48(block + 2);
    for (int t = 0; t < 16; ++t)
        texels[t].a = static_cast<float>(palette[index3(indices, t)]);
}

template <bool Signed>
void latc1Block(const std::uint8_t* block, Texels& texels)
{
    const auto v = decodeChannel<Signed>(block);
    for (int t = 0; t < 16; ++t)
        texels[t] = { v[t], v[t], v[t], Signed ? SignedAlpha : 255 };
}

template <bool Signed>
void latc2Block(const std::uint8_t* block, Texels& texels)
{
    const auto v = decodeChannel<Signed>(block);
    const auto alpha = decodeChannel<Signed>(block + 8);
    for (int t = 0; t < 16; ++t)
        texels[t] = { v[t], v[t], v[t], alpha[t] };
}

template <bool Signed>
void rgtc1Block(const std::uint8_t* block, Texels& texels)
{
    const auto red = decodeChannel<Signed>(block);
    for (int t = 0; t < 16; ++t)
        texels[t] = { red[t], 0, 0, Signed ? SignedAlpha : 255 };
}

template <bool Signed>
void rgtc2Block(const std::uint8_t* block, Texels& texels)
{
    const auto red = decodeChannel<Signed>(block);
    const auto green = decodeChannel<Signed>(block + 8);
    for (int t = 0; t < 16; ++t)
        texels[t] = { red[t], green[t], 0, Signed ? SignedAlpha : 255 };
}

// Walks the blocks row of blocks by row of blocks and stores the texels inside the image.
template <int BlockBytes, void (*DecodeBlock)(const std::uint8_t*, Texels&)>
void decodeBlocks(const void* source, FloatPixel* pixels, int width, int height)
{
    const auto* block = static_cast<const std::uint8_t*>(source);
    Texels texels;
    for (int top = 0; top < height; top += 4) {
        for (int left = 0; left < width; left += 4, block += BlockBytes) {
            DecodeBlock(block, texels);
            for (int row = 0; row < 4 && top + row < height; ++row) {
                FloatPixel* out = pixels + static_cast<std::size_t>(top + row) * static_cast<std::size_t>(width) + left;
                for (int column = 0; column < 4 && left + column < width; ++column)
                    out[column] = texels[4 * row + column];
            }
        }
    }
}

} // namespace

void decodeDxt1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<8, dxt1Block>(source, pixels, width, height);
}

void decodeDxt3(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<16, dxt3Block>(source, pixels, width, height);
}

void decodeDxt5(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<16, dxt5Block>(source, pixels, width, height);
}

void decodeLatc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<8, latc1Block<false>>(source, pixels, width, height);
}

void decodeSignedLatc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<8, latc1Block<true>>(source, pixels, width, height);
}

void decodeLatc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<16, latc2Block<false>>(source, pixels, width, height);
}

void decodeSignedLatc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<16, latc2Block<true>>(source, pixels, width, height);
}

void decodeRgtc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<8, rgtc1Block<false>>(source, pixels, width, height);
}

void decodeSignedRgtc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<8, rgtc1Block<true>>(source, pixels, width, height);
}

void decodeRgtc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<16, rgtc2Block<false>>(source, pixels, width, height);
}

void decodeSignedRgtc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<16, rgtc2Block<true>>(source, pixels, width, height);
}

} // namespace engine
