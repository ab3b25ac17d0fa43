#include "toolkit/graphics/JpegCodec.h"

#include "toolkit/graphics/GraphicError.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace tk {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the caller's setjmp with the library's message kept for the exception. A stream that ends
// early is only a warning to the library, but here it is an error: the picture is incomplete.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void failWithMessage(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        failWithMessage(info);
}

void installErrors(jpeg_common_struct& info, ErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failWithMessage;
    errors.base.emit_message = onMessage;
}

std::string problem(const ErrorManager& errors)
{
    return std::string("damaged JPEG data (") + errors.message + ")";
}

// Adobe writes CMYK inverted; other encoders write it plain.
void cmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int c = inverted ? cmyk[0] : 255 - cmyk[0];
        const int m = inverted ? cmyk[1] : 255 - cmyk[1];
        const int y = inverted ? cmyk[2] : 255 - cmyk[2];
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        bgr[0] = static_cast<std::uint8_t>(y * k / 255);
        bgr[1] = static_cast<std::uint8_t>(m * k / 255);
        bgr[2] = static_cast<std::uint8_t>(c * k / 255);
    }
}

} // namespace

PixelBuffer decodeJpeg(std::span<const std::uint8_t> data, std::string_view source)
{
    jpeg_decompress_struct info{};
    ErrorManager errors;
    PixelBuffer pixels;
    std::vector<std::uint8_t> cmykRow;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        throwInvalidGraphic(source, problem(errors));
    }
    installErrors(*reinterpret_cast<jpeg_common_struct*>(&info), errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    try {
        checkPictureSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), source);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    pixels = PixelBuffer(static_cast<int>(info.output_width), static_cast<int>(info.output_height), PixelFormat::Bit24);
    if (cmyk)
        cmykRow.resize(static_cast<size_t>(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        std::uint8_t* target = pixels.scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? cmykRow.data() : target;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykToBgr(cmykRow.data(), target, pixels.width(), info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

std::vector<std::uint8_t> encodeJpeg(const PixelBuffer& pixels, int quality)
{
    PixelBuffer convertedPixels;
    if (pixels.format() != PixelFormat::Bit24)
        convertedPixels = pixels.converted(PixelFormat::Bit24);
    const PixelBuffer& bgr = pixels.format() == PixelFormat::Bit24 ? pixels : convertedPixels;
    jpeg_compress_struct info{};
    ErrorManager errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throwInvalidGraphic("JPEG encoder", problem(errors));
    }
    installErrors(*reinterpret_cast<jpeg_common_struct*>(&info), errors);
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bgr.width());
    info.image_height = static_cast<JDIMENSION>(bgr.height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(bgr.scanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> result(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return result;
}

} // namespace tk
