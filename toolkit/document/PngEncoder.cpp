/*
 * Encodes a picture as PNG in memory with libspng. The context is set up in order (output buffer,
 * header, pixels), then the finished buffer is copied into a vector, and an error code from any
 * step becomes an exception.
 */
#include "toolkit/document/PngEncoder.h"

#include "toolkit/base/Exception.h"

#include <spng.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tk::doc {

namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// The library hands the finished PNG over to the caller, who must release it with free; freeing
// the context does not do so.
struct BufferDeleter {
    void operator()(void* buffer) const { std::free(buffer); }
};

void check(int error)
{
    if (error != 0)
        throw Exception(std::string("PNG encoding failed: ") + spng_strerror(error));
}

} // namespace

std::vector<std::uint8_t> encodePng(const Picture& picture)
{
    std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context)
        throw Exception("PNG encoding failed: out of memory");
    check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));

    spng_ihdr header {};
    header.width = static_cast<std::uint32_t>(picture.width());
    header.height = static_cast<std::uint32_t>(picture.height());
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    check(spng_set_ihdr(context.get(), &header));

    const auto& rgb = picture.rgb();
    // The size must match the header exactly, which Picture's unpadded rows of three bytes per
    // pixel do. Finalizing writes the closing chunk.
    check(spng_encode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));

    std::size_t length = 0;
    int error = 0;
    std::unique_ptr<void, BufferDeleter> buffer(spng_get_png_buffer(context.get(), &length, &error));
    check(error);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer.get());
    return std::vector<std::uint8_t>(bytes, bytes + length);
}

} // namespace tk::doc
