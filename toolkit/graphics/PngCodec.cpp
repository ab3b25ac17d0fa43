/*
 * Turns PNG bytes into Bit24 colour rows plus a separate alpha plane, and back again, through
 * libspng. Both directions pass through a tightly packed buffer in R, G, B order, with A when
 * there is alpha, because PixelBuffer orders its bytes differently and pads its rows. The
 * library's error codes become exceptions in one helper, and the context's owning pointer frees it
 * on the way out.
 */
#include "toolkit/graphics/PngCodec.h"

#include "toolkit/graphics/GraphicError.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <spng.h>

namespace tk {

namespace {

constexpr size_t MaxChunkBytes = 16u << 20;
constexpr size_t MaxCachedChunkBytes = 64u << 20;

// Lets unique_ptr free the context even when a check throws half-way.
struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// An spng call returns 0 on success; another value is put into words and thrown together with the
// source's name.
void check(int error, std::string_view source)
{
    if (error != 0)
        throwInvalidGraphic(source, std::string("damaged PNG data (") + spng_strerror(error) + ")");
}

} // namespace

DecodedPng decodePng(std::span<const std::uint8_t> data, std::string_view source)
{
    Context context(spng_ctx_new(0));
    if (!context)
        throwInvalidGraphic(source, "out of memory for the PNG decoder");
    // The limits go in before the header is read, so an oversized picture fails before memory for
    // its pixels is allocated.
    spng_set_image_limits(context.get(), MaxPictureDimension, MaxPictureDimension);
    spng_set_chunk_limits(context.get(), MaxChunkBytes, MaxCachedChunkBytes);
    check(spng_set_png_buffer(context.get(), data.data(), data.size()), source);
    spng_ihdr header{};
    check(spng_get_ihdr(context.get(), &header), source);
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    checkPictureSize(width, height, source);

    size_t size = 0;
    check(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size), source);
    std::vector<std::uint8_t> rgba(size);
    // SPNG_DECODE_TRNS applies a transparency chunk to the alpha bytes; without it those pixels
    // would come out opaque.
    check(spng_decode_image(context.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS), source);

    DecodedPng result;
    result.colorType = static_cast<PngColorType>(header.color_type);
    result.bitDepth = header.bit_depth;
    spng_trns transparency{};
    // Palette, grey and RGB pictures have alpha only through a transparency chunk, and a return of
    // 0 says there is one.
    const bool hasAlpha = result.colorType == PngColorType::GrayscaleAlpha ||
                          result.colorType == PngColorType::RgbAlpha ||
                          spng_get_trns(context.get(), &transparency) == 0;
    result.colors = PixelBuffer(width, height, PixelFormat::Bit24);
    if (hasAlpha)
        result.alpha.resize(static_cast<size_t>(width) * height);
    // Source rows have no padding but target rows do: at width 5, 20 bytes are read and 15 written
    // into a stride of 16.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source4 = rgba.data() + static_cast<size_t>(y) * width * 4;
        std::uint8_t* target = result.colors.scanLine(y);
        for (int x = 0; x < width; ++x) {
            target[x * 3] = source4[x * 4 + 2];
            target[x * 3 + 1] = source4[x * 4 + 1];
            target[x * 3 + 2] = source4[x * 4];
            if (hasAlpha)
                result.alpha[static_cast<size_t>(y) * width + x] = source4[x * 4 + 3];
        }
    }
    return result;
}

// An empty alpha selects three channels; otherwise it must hold width * height bytes, because it
// is indexed by pixel.
std::vector<std::uint8_t> encodePng(const PixelBuffer& colors, std::span<const std::uint8_t> alpha)
{
    const int width = colors.width();
    const int height = colors.height();
    const bool withAlpha = !alpha.empty();
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color color = colors.pixel(x, y);
            std::uint8_t* target = rows.data() + (static_cast<size_t>(y) * width + x) * channels;
            target[0] = redOf(color);
            target[1] = greenOf(color);
            target[2] = blueOf(color);
            if (withAlpha)
                target[3] = alpha[static_cast<size_t>(y) * width + x];
        }

    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        throwInvalidGraphic("PNG encoder", "out of memory");
    // Has to be set before encoding, or there is no internal buffer to fetch the finished file
    // from.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    check(spng_set_ihdr(context.get(), &header), "PNG encoder");
    check(spng_encode_image(context.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
          "PNG encoder");
    size_t size = 0;
    int error = 0;
    // The caller owns the fetched buffer and must release it with free, which happens after the
    // returned vector has copied the bytes.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(
        static_cast<std::uint8_t*>(spng_get_png_buffer(context.get(), &size, &error)), &std::free);
    check(error, "PNG encoder");
    return {buffer.get(), buffer.get() + size};
}

} // namespace tk
