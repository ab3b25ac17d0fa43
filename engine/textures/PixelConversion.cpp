/*
 * Turns blocks of pixels from one GL layout into another, normally by reading the source into
 * float pixels on a 0 to 255 scale and writing those out in the destination layout. One table
 * keyed by data type supplies the reader and writer, while a second, keyed by colour format, tells
 * the plain ones which stored component belongs to which channel. Two shortcuts are tried before
 * that route, a byte swizzle and then a direct block decoder, and both must give the same result
 * as the float path. The overload taking a span checks the source length and then hands over to
 * the pointer overload. The tables are constant and no state is kept between calls; failures are
 * thrown as ImageConversionError.
 */
#include "engine/textures/PixelConversion.h"

#include "engine/core/math/HalfFloat.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/TextureFormat.h"
#include "engine/textures/BlockDecoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {

// Not among the platform's GL constants; the table has a row for it, with neither side.
constexpr GLenum GL_COMPRESSED_LUMINANCE_ALPHA_3DC_ATI = 0x8837;

[[noreturn]] void unimplemented()
{
    throw ImageConversionError("Unimplemented type of conversion");
}

// Raised by colorLayout and packedInBgrOrder for a colour format they do not accept. Being
// noreturn, it lets both functions end without a return value.
[[noreturn]] void invalidFormat()
{
    throw ImageConversionError("Invalid data type");
}

// Has the signature of a real reader so that table rows and pixelReader can hand it out. Looking
// up an unsupported type therefore succeeds, and the exception comes only when the reader is
// called.
void missingReader(const void*, FloatPixel*, GLenum, int, int)
{
    unimplemented();
}

// The writing counterpart of missingReader. In convertPixelData it is reached after the source has
// been read into floats, and it throws before the destination is touched.
void missingWriter(const FloatPixel*, void*, GLenum, int, int)
{
    unimplemented();
}

// Negative sizes count as zero, and both factors are widened before the multiplication so that a
// large block does not overflow int.
std::size_t pixelCount(int width, int height)
{
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
}

// ---- Colour formats of the plain readers and writers ----

// Reader slots: which stored component (0..3) feeds R, G, B, A, or a constant.
constexpr std::int8_t Zero = -1;
constexpr std::int8_t Full = -2;
// Writer slots: the intermediate channel written (0..3 R, G, B, A), or the mean of R, G, B.
constexpr std::int8_t Mean = 4;

// One row describes both directions: `read` has one entry for each intermediate channel, `written`
// one for each stored component. Only the first `count` entries of `written` have a meaning.
struct ColorLayout {
    GLenum format;
    GLenum integerFormat; // the _INTEGER twin, 0 when there is none
    int count;            // components stored per pixel
    std::array<std::int8_t, 4> read;
    std::array<std::int8_t, 4> written;
};

// For GL_BGRA, read { 2, 1, 0, 3 } takes red from the third stored component and blue from the
// first. Entries left out of `written` are zero, so GL_RGB holds { 0, 1, 2, 0 }; that differs from
// InOrder and keeps three-component data off the four-component path in writePlain.
constexpr std::array<ColorLayout, 12> ColorLayouts { {
    { GL_RED, GL_RED_INTEGER, 1, { 0, Zero, Zero, Full }, { 0 } },
    { GL_GREEN, GL_GREEN_INTEGER, 1, { Zero, 0, Zero, Full }, { 1 } },
    { GL_BLUE, GL_BLUE_INTEGER, 1, { Zero, Zero, 0, Full }, { 2 } },
    { GL_ALPHA, GL_ALPHA_INTEGER, 1, { Zero, Zero, Zero, 0 }, { 3 } },
    { GL_RGB, GL_RGB_INTEGER, 3, { 0, 1, 2, Full }, { 0, 1, 2 } },
    { GL_RGBA, GL_RGBA_INTEGER, 4, { 0, 1, 2, 3 }, { 0, 1, 2, 3 } },
    { GL_LUMINANCE, GL_LUMINANCE_INTEGER_EXT, 1, { 0, 0, 0, Full }, { Mean } },
    { GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA_INTEGER_EXT, 2, { 0, 0, 0, 1 }, { Mean, 3 } },
    { GL_INTENSITY, 0, 1, { 0, 0, 0, 0 }, { Mean } },
    { GL_BGR, GL_BGR_INTEGER, 3, { 2, 1, 0, Full }, { 2, 1, 0 } },
    { GL_BGRA, GL_BGRA_INTEGER, 4, { 2, 1, 0, 3 }, { 2, 1, 0, 3 } },
    { GL_RG, GL_RG_INTEGER, 2, { 0, 1, Zero, Full }, { 0, 1 } },
} };

// The slots of RGBA, which the plain readers and writers copy without looking them up.
constexpr std::array<std::int8_t, 4> InOrder { 0, 1, 2, 3 };

// Accepts a format or its _INTEGER twin and reports through isInteger which one matched. An
// unknown format throws, so the returned reference always points at a table row.
const ColorLayout& colorLayout(GLenum colorFormat, bool* isInteger = nullptr)
{
    for (const auto& layout : ColorLayouts) {
        // The test against 0 keeps a colour format of 0 from matching GL_INTENSITY, which has no
        // integer twin.
        if (layout.format == colorFormat || (layout.integerFormat != 0 && layout.integerFormat == colorFormat)) {
            if (isInteger)
                *isInteger = layout.format != colorFormat;
            return layout;
        }
    }
    invalidFormat();
}

// ---- Plain data types ----

template <typename T>
T loadValue(const std::uint8_t* bytes)
{
    // Copying the bytes allows a source that is not aligned for T, such as 16-bit components
    // starting at an odd address.
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// These overloads bring each stored type to the byte scale. Dividing 16 bits by 256 leaves the
// high byte as the whole part: 0x1234 is 4660, which gives 18.2, and truncating that to a byte
// gives 18, or 0x12.
float toComponent(std::uint8_t v) { return v; }
float toComponent(std::int8_t v) { return v; }
float toComponent(std::uint16_t v) { return v / 256.0f; }
float toComponent(std::int16_t v) { return v / 256.0f; }
// A float has 24 significant bits, so large 32-bit values are rounded: 4294967295 becomes 2^32 and
// gives 256, slightly above the byte scale. The clamp in the normalised writers brings it back
// into range.
float toComponent(std::uint32_t v) { return static_cast<float>(v) / 16777216.0f; }
float toComponent(std::int32_t v) { return static_cast<float>(v) / 16777216.0f; }
// Floating-point sources map 1.0 to 255 and are not clamped, so values outside 0 to 1 survive
// until a writer limits them.
float toComponent(float v) { return v * 255; }

// A type of its own, so that overloads and specialisations can tell half floats from 16-bit
// integers, which have the same storage.
struct Half {
    std::uint16_t bits;
};
float toComponent(Half v) { return halfToSingle(v.bits) * 255; }

// Reads tightly packed rows, with no padding between them. The _INTEGER twin of a format is
// accepted but changes nothing here; it matters only to the writer.
template <typename T>
void readPlain(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height)
{
    const ColorLayout& layout = colorLayout(colorFormat);
    const auto* in = static_cast<const std::uint8_t*>(source);
    const std::size_t count = pixelCount(width, height);
    if (layout.read == InOrder) {
        // Four components in intermediate order: no slots to look up.
        for (std::size_t p = 0; p < count; ++p, in += 4 * sizeof(T))
            pixels[p] = { toComponent(loadValue<T>(in)), toComponent(loadValue<T>(in + sizeof(T))),
                toComponent(loadValue<T>(in + 2 * sizeof(T))), toComponent(loadValue<T>(in + 3 * sizeof(T))) };
        return;
    }
    for (std::size_t p = 0; p < count; ++p) {
        // All stored components of the pixel are converted first, because a channel may need any
        // of them and luminance feeds one component to three channels.
        float k[4] {};
        for (int c = 0; c < layout.count; ++c, in += sizeof(T))
            k[c] = toComponent(loadValue<T>(in));
        // Indexing from r relies on FloatPixel holding r, g, b and a as consecutive floats;
        // reordering its fields would break this loop and the one in writePlain.
        float* out = &pixels[p].r;
        for (int channel = 0; channel < 4; ++channel) {
            const std::int8_t slot = layout.read[static_cast<std::size_t>(channel)];
            out[channel] = slot == Zero ? 0.0f : slot == Full ? 255.0f : k[slot];
        }
    }
}

// Truncation toward zero that stays defined for any float: NaN gives 0, and values beyond
// every stored range are held at +-2^62 before narrowing.
std::int64_t truncated(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double Limit = 4611686018427387904.0;
    return static_cast<std::int64_t>(std::clamp(x, -Limit, Limit));
}

// A normalised component is clamped to the type's range; an integer one keeps the low bits
// of its truncated value. The 16- and 32-bit types invert the readers' scale (x 256, x 2^24)
// so that reading and writing the same type gives the stored values back.
template <typename T>
T fromComponent(float x, bool isInteger, double scale, double low, double high)
{
    // Double keeps the scaled product exact for the 32-bit types, whose upper limits a float
    // cannot represent.
    const double value = static_cast<double>(x) * scale;
    // An integer format wraps where a normalised one clamps: for an unsigned byte, 300 gives 44
    // here and 255 below, and -1 gives 255 here and 0 below.
    if (isInteger)
        return static_cast<T>(truncated(value));
    return static_cast<T>(truncated(std::isnan(value) ? 0.0 : std::clamp(value, low, high)));
}

// Declared without a body, so a component type can be written only if it has a specialisation.
// Each specialisation passes the inverse of the scale used by toComponent together with its
// clamping limits.
template <typename T>
T storeValue(float x, bool isInteger);

// The common case of a normalised byte done in float: the same clamp and truncation, NaN
// failing the comparison and giving 0.
template <>
std::uint8_t storeValue<std::uint8_t>(float x, bool isInteger)
{
    if (isInteger)
        return fromComponent<std::uint8_t>(x, isInteger, 1, 0, 255);
    // The fraction is dropped, not rounded: 254.9 is stored as 254. The upper limit is applied
    // before the cast because converting an out-of-range float to a byte is undefined.
    return x > 0 ? static_cast<std::uint8_t>(std::min(x, 255.0f)) : 0;
}
// The normalised range is symmetric, so a value of -128 is stored as -127. The 16-bit signed type
// does the same with -32767.
template <>
std::int8_t storeValue<std::int8_t>(float x, bool isInteger) { return fromComponent<std::int8_t>(x, isInteger, 1, -127, 127); }
template <>
std::uint16_t storeValue<std::uint16_t>(float x, bool isInteger) { return fromComponent<std::uint16_t>(x, isInteger, 256, 0, 65535); }
template <>
std::int16_t storeValue<std::int16_t>(float x, bool isInteger) { return fromComponent<std::int16_t>(x, isInteger, 256, -32767, 32767); }
// The limits here and in the signed version are exact in double. A full-scale component read as
// 256 scales to 2^32 and is held at 4294967295, where the integer path would wrap it to 0.
template <>
std::uint32_t storeValue<std::uint32_t>(float x, bool isInteger)
{
    return fromComponent<std::uint32_t>(x, isInteger, 16777216.0, 0, 4294967295.0);
}
template <>
std::int32_t storeValue<std::int32_t>(float x, bool isInteger)
{
    return fromComponent<std::int32_t>(x, isInteger, 16777216.0, -2147483648.0, 2147483647.0);
}
// Floating-point types ignore the integer flag and are not clamped: 510 is written as 2.0.
template <>
float storeValue<float>(float x, bool) { return x / 255; }
template <>
Half storeValue<Half>(float x, bool) { return { singleToHalf(x / 255) }; }

// Writes tightly packed rows, the mirror of readPlain. The colour format is looked up before the
// first store, so an unknown one throws with the destination untouched.
template <typename T>
void writePlain(const FloatPixel* pixels, void* destination, GLenum colorFormat, int width, int height)
{
    bool isInteger = false;
    const ColorLayout& layout = colorLayout(colorFormat, &isInteger);
    auto* out = static_cast<std::uint8_t*>(destination);
    const std::size_t count = pixelCount(width, height);
    if (layout.written == InOrder) {
        for (std::size_t p = 0; p < count; ++p) {
            // The four values are gathered and copied in one go, which also allows a destination
            // that is not aligned for T.
            const std::array<T, 4> values { storeValue<T>(pixels[p].r, isInteger), storeValue<T>(pixels[p].g, isInteger),
                storeValue<T>(pixels[p].b, isInteger), storeValue<T>(pixels[p].a, isInteger) };
            std::memcpy(out, values.data(), sizeof values);
            out += sizeof values;
        }
        return;
    }
    for (std::size_t p = 0; p < count; ++p) {
        const float* in = &pixels[p].r;
        for (int c = 0; c < layout.count; ++c, out += sizeof(T)) {
            const std::int8_t slot = layout.written[static_cast<std::size_t>(c)];
            // Single-channel brightness is the plain average of the three colours, without
            // perceptual weights: 30, 60 and 90 give 60. Alpha takes no part in it.
            const float x = slot == Mean ? (in[0] + in[1] + in[2]) / 3 : in[slot];
            const T value = storeValue<T>(x, isInteger);
            std::memcpy(out, &value, sizeof(T));
        }
    }
}

// ---- Packed data types ----

// The bit widths of the components in their stored order; without _REV the first component
// sits in the most significant bits, with _REV in the least significant ones.
struct PackedLayout {
    int bytes;
    int count;
    std::array<int, 4> bits;
    bool reversed;
};

// Each constant is a template argument of readPacked, which needs an object with static storage.
// The bits add up to the whole word, and three-component layouts leave the fourth width at 0,
// which the loops do not reach.
constexpr PackedLayout Packed332 { 1, 3, { 3, 3, 2, 0 }, false };
constexpr PackedLayout Packed233Rev { 1, 3, { 3, 3, 2, 0 }, true };
constexpr PackedLayout Packed565 { 2, 3, { 5, 6, 5, 0 }, false };
constexpr PackedLayout Packed565Rev { 2, 3, { 5, 6, 5, 0 }, true };
constexpr PackedLayout Packed4444 { 2, 4, { 4, 4, 4, 4 }, false };
constexpr PackedLayout Packed4444Rev { 2, 4, { 4, 4, 4, 4 }, true };
constexpr PackedLayout Packed5551 { 2, 4, { 5, 5, 5, 1 }, false };
constexpr PackedLayout Packed1555Rev { 2, 4, { 5, 5, 5, 1 }, true };
constexpr PackedLayout Packed8888 { 4, 4, { 8, 8, 8, 8 }, false };
constexpr PackedLayout Packed8888Rev { 4, 4, { 8, 8, 8, 8 }, true };
constexpr PackedLayout Packed1010102 { 4, 4, { 10, 10, 10, 2 }, false };
constexpr PackedLayout Packed2101010Rev { 4, 4, { 10, 10, 10, 2 }, true };

// Whether the packed components come in B, G, R order; throws for a format the layout does
// not take. Byte-sized types take only GL_RGB and GL_BGR.
bool packedInBgrOrder(const PackedLayout& layout, GLenum colorFormat)
{
    const bool threeComponents = layout.count == 3;
    // The one-byte layouts are the ones without integer twins, so the size of the word is enough
    // to tell them apart.
    const bool integerTwins = layout.bytes > 1;
    const GLenum rgb = threeComponents ? GL_RGB : GL_RGBA;
    const GLenum bgr = threeComponents ? GL_BGR : GL_BGRA;
    const GLenum rgbInteger = threeComponents ? GL_RGB_INTEGER : GL_RGBA_INTEGER;
    const GLenum bgrInteger = threeComponents ? GL_BGR_INTEGER : GL_BGRA_INTEGER;
    if (colorFormat == rgb || (integerTwins && colorFormat == rgbInteger))
        return false;
    if (colorFormat == bgr || (integerTwins && colorFormat == bgrInteger))
        return true;
    invalidFormat();
}

// The layout is fixed at compile time, and the component order and shifts are worked out once per
// call. A colour format that does not suit the layout throws before any pixel is stored.
template <const PackedLayout& Layout>
void readPacked(const void* source, FloatPixel* pixels, GLenum colorFormat, int width, int height)
{
    const bool bgrOrder = packedInBgrOrder(Layout, colorFormat);
    int shifts[4] {};
    int total = 0;
    for (int c = 0; c < Layout.count; ++c)
        total += Layout.bits[c];
    // `below` is the running sum of widths up to and including component c. For 5-6-5 it is 5, 11,
    // 16, giving shifts of 11, 5, 0 from the top, or 0, 5, 11 when reversed.
    for (int c = 0, below = 0; c < Layout.count; ++c) {
        below += Layout.bits[c];
        shifts[c] = Layout.reversed ? below - Layout.bits[c] : total - below;
    }
    const auto* in = static_cast<const std::uint8_t*>(source);
    const std::size_t count = pixelCount(width, height);
    for (std::size_t p = 0; p < count; ++p, in += Layout.bytes) {
        // The word is put together with its first byte least significant, so the result does not
        // depend on the byte order of the host.
        std::uint32_t word = 0;
        for (int b = Layout.bytes - 1; b >= 0; --b)
            word = (word << 8) | in[b];
        float k[4];
        // Scaling is by a power of two only, so a full component stays below 255 in narrow fields:
        // 31 in 5 bits gives 248, 3 in 2 bits gives 192, and a set 1-bit alpha gives 128. A 10-bit
        // 1023 gives 255.75.
        for (int c = 0; c < Layout.count; ++c) {
            const std::uint32_t value = (word >> shifts[c]) & ((1u << Layout.bits[c]) - 1);
            // n bits move to the top of a byte (x 2^(8 - n)); 10 bits come down to 8.
            k[c] = std::ldexp(static_cast<float>(value), 8 - Layout.bits[c]);
        }
        FloatPixel& pixel = pixels[p];
        // Only the outer two components trade places; green is in the middle in both orders.
        pixel.r = bgrOrder ? k[2] : k[0];
        pixel.g = k[1];
        pixel.b = bgrOrder ? k[0] : k[2];
        // Three-component types leave alpha as the caller's block has it.
        if (Layout.count == 4)
            pixel.a = k[3];
    }
}

// ---- The table ----

struct Conversion {
    GLenum dataType;
    PixelReader reader;
    PixelWriter writer;
};

// Searched from the first row; the first row of a data type wins.
const std::array<Conversion, 37> Conversions { {
    { GL_UNSIGNED_BYTE, readPlain<std::uint8_t>, writePlain<std::uint8_t> },
    { GL_UNSIGNED_BYTE_3_3_2, readPacked<Packed332>, missingWriter },
    { GL_UNSIGNED_BYTE_2_3_3_REV, readPacked<Packed233Rev>, missingWriter },
    { GL_BYTE, readPlain<std::int8_t>, writePlain<std::int8_t> },
    { GL_UNSIGNED_SHORT, readPlain<std::uint16_t>, writePlain<std::uint16_t> },
    { GL_SHORT, readPlain<std::int16_t>, writePlain<std::int16_t> },
    { GL_UNSIGNED_INT, readPlain<std::uint32_t>, writePlain<std::uint32_t> },
    { GL_INT, readPlain<std::int32_t>, writePlain<std::int32_t> },
    { GL_FLOAT, readPlain<float>, writePlain<float> },
    { GL_HALF_FLOAT, readPlain<Half>, writePlain<Half> },
    { GL_UNSIGNED_INT_8_8_8_8, readPacked<Packed8888>, missingWriter },
    { GL_UNSIGNED_INT_8_8_8_8_REV, readPacked<Packed8888Rev>, missingWriter },
    { GL_UNSIGNED_SHORT_4_4_4_4, readPacked<Packed4444>, missingWriter },
    { GL_UNSIGNED_SHORT_4_4_4_4_REV, readPacked<Packed4444Rev>, missingWriter },
    { GL_UNSIGNED_SHORT_5_6_5, readPacked<Packed565>, missingWriter },
    { GL_UNSIGNED_SHORT_5_6_5_REV, readPacked<Packed565Rev>, missingWriter },
    { GL_UNSIGNED_SHORT_5_5_5_1, readPacked<Packed5551>, missingWriter },
    { GL_UNSIGNED_SHORT_1_5_5_5_REV, readPacked<Packed1555Rev>, missingWriter },
    { GL_UNSIGNED_INT_10_10_10_2, readPacked<Packed1010102>, missingWriter },
    { GL_UNSIGNED_INT_2_10_10_10_REV, readPacked<Packed2101010Rev>, missingWriter },
    { GL_COMPRESSED_RGB_S3TC_DXT1_EXT, decodeDxt1, missingWriter },
    { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, decodeDxt1, missingWriter },
    { GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, decodeDxt3, missingWriter },
    { GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, decodeDxt5, missingWriter },
    { GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, missingReader, missingWriter },
    { GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, missingReader, missingWriter },
    { GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, missingReader, missingWriter },
    { GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, missingReader, missingWriter },
    { GL_COMPRESSED_LUMINANCE_LATC1_EXT, decodeLatc1, missingWriter },
    { GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, decodeSignedLatc1, missingWriter },
    { GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, decodeLatc2, missingWriter },
    { GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, decodeSignedLatc2, missingWriter },
    { GL_COMPRESSED_LUMINANCE_ALPHA_3DC_ATI, missingReader, missingWriter },
    { GL_COMPRESSED_RED_RGTC1, decodeRgtc1, missingWriter },
    { GL_COMPRESSED_SIGNED_RED_RGTC1, decodeSignedRgtc1, missingWriter },
    { GL_COMPRESSED_RG_RGTC2, decodeRgtc2, missingWriter },
    { GL_COMPRESSED_SIGNED_RG_RGTC2, decodeSignedRgtc2, missingWriter },
} };

// Returns null for a type the table lacks; otherwise the pointer refers to the constant table and
// stays valid.
const Conversion* findConversion(GLenum dataType)
{
    for (const auto& row : Conversions)
        if (row.dataType == dataType)
            return &row;
    return nullptr;
}

// ---- Direct byte paths ----

// Copies 8-bit pixels between RGB, RGBA, BGR and BGRA: exactly what the float path gives for
// these pairs (bytes pass unchanged, a missing alpha becomes 255), without the float block.
template <int SrcChannels, int DstChannels, bool SwapRedBlue>
void swizzleBytes(const std::uint8_t* in, std::uint8_t* out, std::size_t count)
{
    for (std::size_t p = 0; p < count; ++p, in += SrcChannels, out += DstChannels) {
        // The outer bytes are read before anything is stored, so a swap with equal channel counts
        // also works when `in` and `out` are the same block. Widening from three channels to four
        // needs separate blocks, since the fourth byte would land on the next unread pixel.
        const std::uint8_t first = in[0];
        const std::uint8_t third = in[2];
        out[0] = SwapRedBlue ? third : first;
        out[1] = in[1];
        out[2] = SwapRedBlue ? first : third;
        // Left out for three-channel output, where out[3] would belong to the next pixel or lie
        // past the end.
        if constexpr (DstChannels == 4)
            out[3] = SrcChannels == 4 ? in[3] : 255;
    }
}

using Swizzle = void (*)(const std::uint8_t*, std::uint8_t*, std::size_t);

// Turns the run-time flag into a template argument, so the choice is made once per block and not
// for each pixel.
template <int SrcChannels, int DstChannels>
Swizzle swizzleFor(bool swapRedBlue)
{
    return swapRedBlue ? swizzleBytes<SrcChannels, DstChannels, true> : swizzleBytes<SrcChannels, DstChannels, false>;
}

// Returns null whenever the pair does not qualify, which sends the caller on to the other paths.
// The _INTEGER twins are not accepted and so take the float path.
Swizzle directByteSwizzle(GLenum srcColorFormat, GLenum dstColorFormat, GLenum srcDataType, GLenum dstDataType)
{
    if (srcDataType != GL_UNSIGNED_BYTE || dstDataType != GL_UNSIGNED_BYTE)
        return nullptr;
    auto isByteColour = [](GLenum format) {
        return format == GL_RGB || format == GL_RGBA || format == GL_BGR || format == GL_BGRA;
    };
    if (!isByteColour(srcColorFormat) || !isByteColour(dstColorFormat))
        return nullptr;
    const bool srcAlpha = srcColorFormat == GL_RGBA || srcColorFormat == GL_BGRA;
    const bool dstAlpha = dstColorFormat == GL_RGBA || dstColorFormat == GL_BGRA;
    // Only a difference in order calls for a swap. GL_BGR to GL_RGBA swaps and adds alpha through
    // swizzleFor<3, 4>, while GL_BGR to GL_BGRA only adds alpha.
    const bool swap = (srcColorFormat == GL_BGR || srcColorFormat == GL_BGRA) != (dstColorFormat == GL_BGR || dstColorFormat == GL_BGRA);
    if (srcAlpha)
        return dstAlpha ? swizzleFor<4, 4>(swap) : swizzleFor<4, 3>(swap);
    return dstAlpha ? swizzleFor<3, 4>(swap) : swizzleFor<3, 3>(swap);
}

// ---- Direct block decoding ----

// Block formats decoded straight into RGBA8 bytes, with the same result as their float
// reader followed by the GL_RGBA / GL_UNSIGNED_BYTE writer.
struct DirectDecoder {
    GLenum dataType;
    Rgba8Decoder decode;
};

constexpr std::array<DirectDecoder, 12> DirectDecoders { {
    { GL_COMPRESSED_RGB_S3TC_DXT1_EXT, decodeDxt1ToRgba8 },
    { GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, decodeDxt1ToRgba8 },
    { GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, decodeDxt3ToRgba8 },
    { GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, decodeDxt5ToRgba8 },
    { GL_COMPRESSED_LUMINANCE_LATC1_EXT, decodeLatc1ToRgba8 },
    { GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, decodeSignedLatc1ToRgba8 },
    { GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, decodeLatc2ToRgba8 },
    { GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, decodeSignedLatc2ToRgba8 },
    { GL_COMPRESSED_RED_RGTC1, decodeRgtc1ToRgba8 },
    { GL_COMPRESSED_SIGNED_RED_RGTC1, decodeSignedRgtc1ToRgba8 },
    { GL_COMPRESSED_RG_RGTC2, decodeRgtc2ToRgba8 },
    { GL_COMPRESSED_SIGNED_RG_RGTC2, decodeSignedRgtc2ToRgba8 },
} };

// Only the exact RGBA byte layout qualifies; decoding to GL_BGRA, for example, goes through float
// pixels. The source colour format is not consulted, as the data type alone identifies a block
// format.
Rgba8Decoder directRgba8Decoder(GLenum srcDataType, GLenum dstColorFormat, GLenum dstDataType)
{
    if (dstColorFormat != GL_RGBA || dstDataType != GL_UNSIGNED_BYTE)
        return nullptr;
    for (const auto& row : DirectDecoders)
        if (row.dataType == srcDataType)
            return row.decode;
    return nullptr;
}

} // namespace

// Gives a callable function for any data type, so an unsupported one shows up when the reader runs
// and not at the lookup. pixelWriter follows the same rule.
PixelReader pixelReader(GLenum dataType)
{
    const Conversion* row = findConversion(dataType);
    return row ? row->reader : missingReader;
}

PixelWriter pixelWriter(GLenum dataType)
{
    const Conversion* row = findConversion(dataType);
    return row ? row->writer : missingWriter;
}

// The caller must provide enough room at `destination` and enough data at `source`, since neither
// length is known here.
void convertPixelData(const void* source, void* destination, GLenum srcColorFormat, GLenum dstColorFormat,
    GLenum srcDataType, GLenum dstDataType, int width, int height)
{
    if (width < 1)
        return;
    // Raised before any path is chosen, because pixelCount would turn a height of 0 into an empty
    // block.
    height = std::max(height, 1);
    if (const Swizzle swizzle = directByteSwizzle(srcColorFormat, dstColorFormat, srcDataType, dstDataType)) {
        swizzle(static_cast<const std::uint8_t*>(source), static_cast<std::uint8_t*>(destination), pixelCount(width, height));
        return;
    }
    if (const Rgba8Decoder decode = directRgba8Decoder(srcDataType, dstColorFormat, dstDataType)) {
        decode(source, static_cast<std::uint8_t*>(destination), width, height);
        return;
    }
    const PixelReader reader = pixelReader(srcDataType);
    const PixelWriter writer = pixelWriter(dstDataType);
    // The whole block is held as floats, so memory grows with its area. Elements start as default
    // FloatPixels, and three-component packed types keep that default alpha because readPacked
    // does not set it.
    std::vector<FloatPixel> pixels(pixelCount(width, height));
    reader(source, pixels.data(), srcColorFormat, width, height);
    writer(pixels.data(), destination, dstColorFormat, width, height);
}

// Works in 64 bits, so that 65536 x 65536 pixels of 4 bytes give 2^34 and not an overflowed 0. A
// width below 1 gives 0 bytes.
std::uint64_t pixelDataBytes(GLenum colorFormat, GLenum dataType, int width, int height)
{
    const auto columns = static_cast<std::uint64_t>(std::max(width, 0));
    const auto rows = static_cast<std::uint64_t>(std::max(height, 1));
    const auto element = static_cast<std::uint64_t>(elementSizeOfColorFormat(colorFormat, dataType));
    // Here `element` counts the bytes of one block. Each side is rounded up to whole blocks before
    // multiplying: 5 x 5 pixels need 2 x 2 = 4 blocks.
    if (isBlockCompressedGlFormat(dataType))
        return (columns + 3) / 4 * ((rows + 3) / 4) * element;
    return columns * rows * element;
}

void convertPixelData(std::span<const std::uint8_t> source, void* destination, GLenum srcColorFormat,
    GLenum dstColorFormat, GLenum srcDataType, GLenum dstDataType, int width, int height)
{
    // Tested before the length, so an empty width is accepted with any source, even an empty one.
    if (width < 1)
        return;
    const std::uint64_t needed = pixelDataBytes(srcColorFormat, srcDataType, width, height);
    // A longer source is accepted and its extra bytes are ignored. Only the source is measured;
    // room at the destination remains the caller's duty.
    if (source.size() < needed) {
        const char* what = isBlockCompressedGlFormat(srcDataType) ? "Compressed data" : "Pixel data";
        throw ImageConversionError(std::string(what) + " too short: " + std::to_string(source.size()) + " bytes for "
            + std::to_string(width) + " x " + std::to_string(std::max(height, 1)) + " pixels, which need "
            + std::to_string(needed));
    }
    // Passing a pointer selects the first overload, because a span cannot be made from a pointer
    // without a length.
    convertPixelData(source.data(), destination, srcColorFormat, dstColorFormat, srcDataType, dstDataType, width, height);
}

} // namespace engine
