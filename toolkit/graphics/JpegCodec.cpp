/*
 * Converts between JPEG bytes and Bit24 pixels with libjpeg. Each direction puts its whole state
 * in a job object, Decoding or Encoding, and runs a stage function on it through guarded(). A
 * fatal library error jumps out of the stage back into guarded(), which answers false; the public
 * function then throws with the message kept in the job's ErrorManager. The job's destructor
 * releases the library's memory on success, on a library error and when a C++ exception passes
 * through.
 */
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
    // Must stay the first member: the library only knows a pointer to this base, and
    // failWithMessage casts it back to the whole ErrorManager.
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void failWithMessage(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    // The text is formatted before the jump, while the library's error parameters are still at
    // hand.
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Warnings arrive with a negative level and trace messages with 0 or more. Other warnings are
    // dropped here, so decoding goes on after them.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        failWithMessage(info);
}

void installErrors(jpeg_common_struct& info, ErrorManager& errors)
{
    // jpeg_std_error fills in the whole table of handlers, so the two replacements have to be set
    // after it.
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
    // Both cases end up with 255 meaning no ink. Plain (0, 255, 255, 0) and inverted (255, 0, 0,
    // 255) both become c = 255, m = 0, y = 0, k = 255, which gives B = 0, G = 0, R = 255: pure
    // red.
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

// Runs one stage of work on the library; a fatal library error comes back here as false.
// Nothing with a destructor lives in the frames that a jump skips: each job keeps its state.
bool guarded(ErrorManager& errors, void (*stage)(void*), void* job)
{
    // setjmp answers 0 when called directly and 1 when failWithMessage jumps here. The jump is
    // valid only while this frame is active, so library calls that can fail belong inside the
    // stage.
    if (setjmp(errors.jump))
        return false;
    stage(job);
    return true;
}

struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager errors;
    std::span<const std::uint8_t> data;
    std::string_view source;
    PixelBuffer pixels;
    std::vector<std::uint8_t> cmykRow;

    // The handlers must be in place before jpeg_create_decompress, which can already fail. As info
    // starts zeroed, the destructor's destroy call has nothing to free if creation never got that
    // far.
    Decoding() { installErrors(*reinterpret_cast<jpeg_common_struct*>(&info), errors); }
    ~Decoding() { jpeg_destroy_decompress(&info); }
};

void decodeStage(void* context)
{
    Decoding& job = *static_cast<Decoding*>(context);
    jpeg_decompress_struct& info = job.info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, job.data.data(), static_cast<unsigned long>(job.data.size()));
    jpeg_read_header(&info, TRUE);
    // The size comes from the data, so it is checked before any pixel memory is allocated for it.
    checkPictureSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), job.source);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // The library turns YCCK into CMYK but not CMYK into RGB, so those pictures take the detour
    // through cmykRow. Anything else is delivered in the blue, green, red order of Bit24 and
    // decoded straight into the target row.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    job.pixels = PixelBuffer(static_cast<int>(info.output_width), static_cast<int>(info.output_height), PixelFormat::Bit24);
    if (cmyk)
        job.cmykRow.resize(static_cast<size_t>(info.output_width) * 4);
    // jpeg_read_scanlines advances output_scanline itself, which is what ends the loop.
    while (info.output_scanline < info.output_height) {
        std::uint8_t* target = job.pixels.scanLine(static_cast<int>(info.output_scanline));
        JSAMPROW row = cmyk ? job.cmykRow.data() : target;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykToBgr(job.cmykRow.data(), target, job.pixels.width(), info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
}

struct Encoding {
    jpeg_compress_struct info{};
    ErrorManager errors;
    const PixelBuffer* pixels = nullptr;
    int quality = 90;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    Encoding() { installErrors(*reinterpret_cast<jpeg_common_struct*>(&info), errors); }
    ~Encoding()
    {
        jpeg_destroy_compress(&info);
        // jpeg_mem_dest allocates the output with malloc, and the library leaves freeing it to the
        // caller.
        std::free(buffer);
    }
};

void encodeStage(void* context)
{
    Encoding& job = *static_cast<Encoding*>(context);
    jpeg_compress_struct& info = job.info;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job.buffer, &job.size);
    info.image_width = static_cast<JDIMENSION>(job.pixels->width());
    info.image_height = static_cast<JDIMENSION>(job.pixels->height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality, so
    // jpeg_set_quality follows.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<std::uint8_t*>(job.pixels->scanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
}

} // namespace

PixelBuffer decodeJpeg(std::span<const std::uint8_t> data, std::string_view source)
{
    Decoding job;
    job.data = data;
    job.source = source;
    if (!guarded(job.errors, decodeStage, &job))
        throwInvalidGraphic(source, problem(job.errors));
    return std::move(job.pixels);
}

std::vector<std::uint8_t> encodeJpeg(const PixelBuffer& pixels, int quality)
{
    // Declared before the job, which may point to it, so that it outlives the job. Pixels that are
    // already Bit24 are used in place without a copy.
    PixelBuffer converted;
    if (pixels.format() != PixelFormat::Bit24)
        converted = pixels.converted(PixelFormat::Bit24);
    Encoding job;
    job.pixels = pixels.format() == PixelFormat::Bit24 ? &pixels : &converted;
    // Quality is clamped rather than refused: 0 becomes 1 and 150 becomes 100.
    job.quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    if (!guarded(job.errors, encodeStage, &job))
        throwInvalidGraphic("JPEG encoder", problem(job.errors));
    return {job.buffer, job.buffer + job.size};
}

} // namespace tk
