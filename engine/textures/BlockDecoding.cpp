/*
 * Expands compressed 4 x 4 blocks into pixels, either float or RGBA8, through one shared set of
 * templates. Each public function only picks a block format and a pixel type for decodeBlocks,
 * which walks the source, lets the format's decode fill sixteen texels and copies out those inside
 * the image. The formats are built from two parts: decodeColours for the DXT colour half, and an
 * eight-entry palette with 3-bit indices for single channels. Pixel types differ only in
 * component, where bytes are clamped and floats are not. No state is kept between calls.
 */
#include "engine/textures/BlockDecoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {

// A texel of the RGBA8 decoders, stored as it is in the destination.
struct BytePixel {
    // The field order is the byte order of the output, and sizeof(Pixel) is the pixel stride in
    // decodeBlocks, so the struct must stay four bytes long.
    std::uint8_t r { 0 };
    std::uint8_t g { 0 };
    std::uint8_t b { 0 };
    std::uint8_t a { 0 };
};

template <typename Pixel>
using ComponentOf = decltype(Pixel::r);

// A decoded integer value as a component: unchanged in the float intermediate, clamped to
// 0..255 in bytes as the RGBA8 writer clamps the intermediate. Palettes are converted once per
// block, so both decoders look up the same entries.
template <typename Pixel>
ComponentOf<Pixel> component(int value)
{
    // For example, a doubled signed value of -254 stays -254.0 in the float form and becomes 0 in
    // bytes.
    if constexpr (std::is_same_v<Pixel, BytePixel>)
        return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    else
        return static_cast<float>(value);
}

template <typename Pixel>
Pixel pixel(int r, int g, int b, int a)
{
    return { component<Pixel>(r), component<Pixel>(g), component<Pixel>(b), component<Pixel>(a) };
}

// Texels are stored row by row: column x of row y is at 4 * y + x.
template <typename Pixel>
using Texels = std::array<Pixel, 16>;
using Palette = std::array<int, 8>;

std::uint16_t word16(const std::uint8_t* bytes)
{
    // Assembled byte by byte, low byte first, so neither host byte order nor alignment of the
    // source matters: 0x34, 0x12 gives 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t word32(const std::uint8_t* bytes)
{
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Sixteen 3-bit indices in six bytes, texel t at bits 3t.
std::uint64_t indices48(const std::uint8_t* bytes)
{
    std::uint64_t bits = 0;
    // Going from the last byte down leaves byte 0 in the lowest eight bits, where texel 0 starts.
    for (int i = 5; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    return bits;
}

int index3(std::uint64_t bits, int texel)
{
    // An index can straddle two bytes, as texel 2 does with bits 6 to 8, which is why the six
    // bytes are joined first.
    return static_cast<int>((bits >> (3 * texel)) & 7);
}

// The colour part shared by the DXT formats: two 5:6:5 endpoints, then 2-bit indices.
// Endpoints expand by shifting only (0xFFFF gives 248, 252, 248).
template <typename Pixel>
void decodeColours(const std::uint8_t* block, bool allowThreeColours, Texels<Pixel>& texels)
{
    const std::uint16_t word0 = word16(block);
    const std::uint16_t word1 = word16(block + 2);
    auto expand = [](std::uint16_t c) {
        // 0xF800 has red 31 and nothing else, and expands to 248, 0, 0.
        return std::array<int, 3> { ((c >> 11) & 31) * 8, ((c >> 5) & 63) * 4, (c & 31) * 8 };
    };
    const auto c0 = expand(word0);
    const auto c1 = expand(word1);
    // The packed words are compared, not the expanded colours. Equal words select the three-colour
    // form when it is allowed.
    const bool fourColours = !allowThreeColours || word0 > word1;
    int channels[4][3];
    // With endpoints 248 and 0, four-colour mode gives 165 and 83 for entries 2 and 3: 497 / 3 and
    // 249 / 3, rounded down. In three-colour mode entry 2 is the midpoint, 124.
    for (int ch = 0; ch < 3; ++ch) {
        channels[0][ch] = c0[ch];
        channels[1][ch] = c1[ch];
        channels[2][ch] = fourColours ? (2 * c0[ch] + c1[ch] + 1) / 3 : (c0[ch] + c1[ch]) >> 1;
        channels[3][ch] = (c0[ch] + 2 * c1[ch] + 1) / 3;
    }
    std::array<Pixel, 4> palette;
    for (int entry = 0; entry < 4; ++entry) {
        // In three-colour mode entry 3 is the transparent one; only its alpha changes, and it
        // keeps the interpolated colour.
        const int alpha = entry == 3 && !fourColours ? 0 : 255;
        palette[entry] = pixel<Pixel>(channels[entry][0], channels[entry][1], channels[entry][2], alpha);
    }
    // The indices follow the two endpoint words, with texel t at bits 2t, so texel 0 uses the
    // lowest bits of byte 4.
    const std::uint32_t indices = word32(block + 4);
    for (int t = 0; t < 16; ++t)
        texels[t] = palette[(indices >> (2 * t)) & 3];
}

// An 8-entry palette from two endpoints: 6 interpolated entries when e0 > e1, otherwise 4
// and the two extremes. `round7` and `round5` are the rounding offsets of the divisions.
Palette interpolatedPalette(int e0, int e1, int round7, int round5, int low, int high)
{
    // The weights of each entry add up to 7. For 255 and 0, entry 2 is 1533 / 7 = 219 with an
    // offset of 3, but 1530 / 7 = 218 with none, so the offsets decide the exact output.
    if (e0 > e1)
        return { e0, e1, (6 * e0 + e1 + round7) / 7, (5 * e0 + 2 * e1 + round7) / 7, (4 * e0 + 3 * e1 + round7) / 7,
                 (3 * e0 + 4 * e1 + round7) / 7, (2 * e0 + 5 * e1 + round7) / 7, (e0 + 6 * e1 + round7) / 7 };
    // Equal endpoints also come here, and entries 0 to 5 are then all that value. Division
    // truncates toward zero, so negative signed entries round upward.
    return { e0, e1, (4 * e0 + e1 + round5) / 5, (3 * e0 + 2 * e1 + round5) / 5, (2 * e0 + 3 * e1 + round5) / 5,
             (e0 + 4 * e1 + round5) / 5, low, high };
}

// Sixteen components looked up by 3-bit indices in a palette, each entry scaled by `factor`.
template <typename Pixel>
std::array<ComponentOf<Pixel>, 16> lookUp(const Palette& palette, int factor, const std::uint8_t* indexBytes)
{
    // Scaling comes before the clamp in component: with factor 2, an entry of 100 gives 200 and
    // one of -5 gives 0 in bytes.
    std::array<ComponentOf<Pixel>, 8> entries;
    for (std::size_t e = 0; e < entries.size(); ++e)
        entries[e] = component<Pixel>(palette[e] * factor);
    const std::uint64_t indices = indices48(indexBytes);
    std::array<ComponentOf<Pixel>, 16> values;
    for (int t = 0; t < 16; ++t)
        values[t] = entries[index3(indices, t)];
    return values;
}

// One single-channel block (LATC/RGTC): sixteen values, doubled for the signed forms.
template <bool Signed, typename Pixel>
std::array<ComponentOf<Pixel>, 16> decodeChannel(const std::uint8_t* block)
{
    // The signed form reads the same byte as two's complement, so 0x81 is -127 instead of 129.
    // This also affects which endpoint is larger, and with it the palette form.
    const int e0 = Signed ? static_cast<std::int8_t>(block[0]) : block[0];
    const int e1 = Signed ? static_cast<std::int8_t>(block[1]) : block[1];
    // Both offsets are 0 here, unlike the DXT5 alpha, so interpolated values are truncated.
    const Palette palette = Signed ? interpolatedPalette(e0, e1, 0, 0, -127, 127) : interpolatedPalette(e0, e1, 0, 0, 0, 255);
    return lookUp<Pixel>(palette, Signed ? 2 : 1, block + 2);
}

// Goes into the texel as it is, without the doubling that decodeChannel applies to signed values.
template <bool Signed>
constexpr int OpaqueAlpha = Signed ? 127 : 255;

// The block formats: each decodes one block into sixteen texels of either pixel type.
struct Dxt1Block {
    // The size of one block in the source; decodeBlocks advances by it, so it must match what
    // decode reads.
    static constexpr int bytes = 8;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        // Of the three DXT formats, only this one lets the endpoint order select the three-colour
        // form.
        decodeColours(block, true, texels);
    }
};

struct Dxt3Block {
    static constexpr int bytes = 16;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        // The colours sit in the second half of the block. They must be decoded first, because
        // decodeColours writes whole texels with alpha 255, which the loop then replaces.
        decodeColours(block + 8, false, texels);
        for (int row = 0; row < 4; ++row) {
            const std::uint16_t alphas = word16(block + 2 * row);
            // Four bits per texel, lowest bits leftmost. Multiplying by 17 spreads 0..15 over
            // 0..255 exactly: 8 gives 136 and 15 gives 255.
            for (int column = 0; column < 4; ++column)
                texels[4 * row + column].a = component<Pixel>(((alphas >> (4 * column)) & 15) * 17);
        }
    }
};

struct Dxt5Block {
    static constexpr int bytes = 16;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        // Colours first here too, since they overwrite alpha with 255.
        decodeColours(block + 8, false, texels);
        // The first half holds two alpha endpoints and then six index bytes, the layout
        // decodeChannel reads, but with rounding offsets 3 and 2.
        const auto alpha = lookUp<Pixel>(interpolatedPalette(block[0], block[1], 3, 2, 0, 255), 1, block + 2);
        for (int t = 0; t < 16; ++t)
            texels[t].a = alpha[t];
    }
};

template <bool Signed>
struct Latc1Block {
    static constexpr int bytes = 8;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        const auto v = decodeChannel<Signed, Pixel>(block);
        const auto alpha = component<Pixel>(OpaqueAlpha<Signed>);
        for (int t = 0; t < 16; ++t)
            texels[t] = { v[t], v[t], v[t], alpha };
    }
};

template <bool Signed>
struct Latc2Block {
    static constexpr int bytes = 16;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        const auto v = decodeChannel<Signed, Pixel>(block);
        // The second half is a complete channel block with its own endpoints. In the signed form
        // this alpha is doubled like the luminance.
        const auto alpha = decodeChannel<Signed, Pixel>(block + 8);
        for (int t = 0; t < 16; ++t)
            texels[t] = { v[t], v[t], v[t], alpha[t] };
    }
};

template <bool Signed>
struct Rgtc1Block {
    static constexpr int bytes = 8;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        const auto red = decodeChannel<Signed, Pixel>(block);
        const auto zero = component<Pixel>(0);
        const auto alpha = component<Pixel>(OpaqueAlpha<Signed>);
        for (int t = 0; t < 16; ++t)
            texels[t] = { red[t], zero, zero, alpha };
    }
};

template <bool Signed>
struct Rgtc2Block {
    static constexpr int bytes = 16;
    template <typename Pixel>
    static void decode(const std::uint8_t* block, Texels<Pixel>& texels)
    {
        const auto red = decodeChannel<Signed, Pixel>(block);
        // Red and green have independent endpoints and indices, each in its own eight bytes.
        const auto green = decodeChannel<Signed, Pixel>(block + 8);
        const auto zero = component<Pixel>(0);
        const auto alpha = component<Pixel>(OpaqueAlpha<Signed>);
        for (int t = 0; t < 16; ++t)
            texels[t] = { red[t], green[t], zero, alpha };
    }
};

// Walks the blocks row of blocks by row of blocks and copies the texels inside the image to
// their rows of the destination, which holds width x height pixels of that type.
template <typename Block, typename Pixel>
void decodeBlocks(const void* source, void* destination, int width, int height)
{
    const auto* block = static_cast<const std::uint8_t*>(source);
    auto* out = static_cast<std::uint8_t*>(destination);
    // Computed in size_t, so that large images do not overflow int in the offsets below.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
    // Reused for every block, so each decode has to write all sixteen texels in full.
    Texels<Pixel> texels;
    // A 5 x 5 image takes four blocks; the last one supplies a single texel. A width or height of
    // zero or less copies nothing.
    for (int top = 0; top < height; top += 4) {
        const int rows = std::min(4, height - top);
        // The source pointer moves a whole block even at the right edge, where only some columns
        // are used, since edge blocks are stored at full size.
        for (int left = 0; left < width; left += 4, block += Block::bytes) {
            Block::template decode<Pixel>(block, texels);
            // The block's top left pixel. For 8-pixel rows of bytes, the block at left 4, top 4
            // starts at 4 * 32 + 16 = 144.
            std::uint8_t* corner = out + static_cast<std::size_t>(top) * rowBytes + static_cast<std::size_t>(left) * sizeof(Pixel);
            const int columns = std::min(4, width - left);
            for (int row = 0; row < rows; ++row) {
                std::uint8_t* line = corner + static_cast<std::size_t>(row) * rowBytes;
                const Pixel* texelRow = &texels[static_cast<std::size_t>(4 * row)];
                // A whole row of the block is one copy of fixed size, which the compiler inlines.
                if (columns == 4)
                    std::memcpy(line, texelRow, 4 * sizeof(Pixel));
                else
                    std::memcpy(line, texelRow, static_cast<std::size_t>(columns) * sizeof(Pixel));
            }
        }
    }
}

} // namespace

void decodeDxt1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Dxt1Block, FloatPixel>(source, pixels, width, height);
}

void decodeDxt3(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Dxt3Block, FloatPixel>(source, pixels, width, height);
}

void decodeDxt5(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Dxt5Block, FloatPixel>(source, pixels, width, height);
}

void decodeLatc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Latc1Block<false>, FloatPixel>(source, pixels, width, height);
}

// Negative values survive in the float pixels; any clamping is left to whatever writes them out.
void decodeSignedLatc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Latc1Block<true>, FloatPixel>(source, pixels, width, height);
}

void decodeLatc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Latc2Block<false>, FloatPixel>(source, pixels, width, height);
}

void decodeSignedLatc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Latc2Block<true>, FloatPixel>(source, pixels, width, height);
}

void decodeRgtc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Rgtc1Block<false>, FloatPixel>(source, pixels, width, height);
}

void decodeSignedRgtc1(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Rgtc1Block<true>, FloatPixel>(source, pixels, width, height);
}

void decodeRgtc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Rgtc2Block<false>, FloatPixel>(source, pixels, width, height);
}

void decodeSignedRgtc2(const void* source, FloatPixel* pixels, GLenum, int width, int height)
{
    decodeBlocks<Rgtc2Block<true>, FloatPixel>(source, pixels, width, height);
}

// From here on the same block decoders run with BytePixel, so a change to a format reaches both
// outputs.
void decodeDxt1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Dxt1Block, BytePixel>(source, rgba, width, height);
}

void decodeDxt3ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Dxt3Block, BytePixel>(source, rgba, width, height);
}

void decodeDxt5ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Dxt5Block, BytePixel>(source, rgba, width, height);
}

void decodeLatc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Latc1Block<false>, BytePixel>(source, rgba, width, height);
}

// Negative luminance is clamped to black: -50 doubles to -100 and becomes 0, while 50 becomes 100.
void decodeSignedLatc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Latc1Block<true>, BytePixel>(source, rgba, width, height);
}

void decodeLatc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Latc2Block<false>, BytePixel>(source, rgba, width, height);
}

void decodeSignedLatc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Latc2Block<true>, BytePixel>(source, rgba, width, height);
}

void decodeRgtc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Rgtc1Block<false>, BytePixel>(source, rgba, width, height);
}

void decodeSignedRgtc1ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Rgtc1Block<true>, BytePixel>(source, rgba, width, height);
}

void decodeRgtc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Rgtc2Block<false>, BytePixel>(source, rgba, width, height);
}

// A red of 127 comes out as 254 and a green of -127 as 0, with blue 0 and alpha 127.
void decodeSignedRgtc2ToRgba8(const void* source, std::uint8_t* rgba, int width, int height)
{
    decodeBlocks<Rgtc2Block<true>, BytePixel>(source, rgba, width, height);
}

} // namespace engine
