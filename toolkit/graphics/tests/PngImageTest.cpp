/*
 * Checks how PNG pictures are decoded, saved, resized and assigned, and how damaged data is
 * reported. The files for the decoding test come from rawPng(), which calls the spng library
 * directly, so the decoder is tested on colour types and bit depths independently of the class's
 * own encoder. Colour and alpha are looked at separately throughout: scanLine() gives the colour
 * bytes, and alphaScanLine() gives one byte per pixel, or null when the picture has no alpha.
 */
#include "TestPictures.h"

#include "toolkit/base/MemoryStream.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/GraphicError.h"
#include "toolkit/graphics/PngImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <spng.h>

using namespace tk;
using testing::HasSubstr;

namespace {

// Encodes raw rows of any PNG colour type, so tests can feed the decoder every kind.
std::vector<std::uint8_t> rawPng(int width, int height, std::uint8_t colorType, std::uint8_t bitDepth,
                                 const std::vector<std::uint8_t>& rows, const std::vector<std::uint32_t>& palette = {},
                                 const std::vector<std::uint8_t>& paletteAlpha = {})
{
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    // Makes the library collect the output in memory, where spng_get_png_buffer() fetches it
    // below; otherwise the encoder would need a file or stream to write to.
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    // The three trailing zeros are the compression, filter and interlace methods, so the rows are
    // stored in plain top-to-bottom order.
    spng_ihdr header{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), bitDepth, colorType, 0, 0, 0};
    spng_set_ihdr(context, &header);
    if (!palette.empty()) {
        // Each palette value is read as 0xRRGGBB, so 0x00FF00 becomes red 0, green 255, blue 0.
        // The 255 only fills the entry's fourth field, because a PNG palette holds no alpha; that
        // goes into the separate transparency chunk below. The entries array is fixed at 256,
        // which limits the palette's size.
        spng_plte plte{};
        plte.n_entries = static_cast<std::uint32_t>(palette.size());
        for (size_t i = 0; i < palette.size(); ++i)
            plte.entries[i] = {static_cast<std::uint8_t>(palette[i] >> 16), static_cast<std::uint8_t>(palette[i] >> 8),
                               static_cast<std::uint8_t>(palette[i]), 255};
        spng_set_plte(context, &plte);
    }
    if (!paletteAlpha.empty()) {
        // Entry i is the alpha of palette colour i. The PNG format lets this list be shorter than
        // the palette, and the colours left over are opaque.
        spng_trns trns{};
        trns.n_type3_entries = static_cast<std::uint32_t>(paletteAlpha.size());
        for (size_t i = 0; i < paletteAlpha.size(); ++i)
            trns.type3_alpha[i] = paletteAlpha[i];
        spng_set_trns(context, &trns);
    }
    // SPNG_FMT_PNG says the rows are already packed as the header describes, so their size must
    // match the header exactly or the encoder returns an error. Finalizing writes the end chunk,
    // without which the file would be incomplete.
    const int error = spng_encode_image(context, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    EXPECT_EQ(error, 0) << spng_strerror(error);
    size_t size = 0;
    int bufferError = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(context, &size, &bufferError));
    std::vector<std::uint8_t> result(buffer, buffer + size);
    // The library hands over ownership of the buffer, which is therefore copied into the result
    // first and then released with free().
    std::free(buffer);
    spng_ctx_free(context);
    return result;
}

PngImage load(const std::vector<std::uint8_t>& bytes)
{
    PngImage png;
    png.loadFromBytes(bytes, "test.png");
    return png;
}

} // namespace

TEST(PngImage, DecodesEveryColourTypeToColourRowsAndAlpha)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        PngColorType colorType;
        Color first, second;
        int firstAlpha; // -1: no alpha plane
    };
    // Samples are packed by hand. The 1-bit row 0x40 starts with the bits 0 and 1, so black then
    // white; the 4-bit row 0x01 holds the palette indexes 0 and 1, so its first pixel gets the
    // alpha 10. Samples of 16 bits take two bytes, high byte first.
    const Case cases[] = {
        {"grey 8", rawPng(2, 1, 0, 8, {0, 255}), PngColorType::Grayscale, colors::Black, colors::White, -1},
        {"grey 16", rawPng(2, 1, 0, 16, {0, 0, 0xFF, 0xFF}), PngColorType::Grayscale, colors::Black, colors::White, -1},
        {"grey 1", rawPng(2, 1, 0, 1, {0x40}), PngColorType::Grayscale, colors::Black, colors::White, -1},
        {"grey alpha", rawPng(2, 1, 4, 8, {0, 0, 255, 128}), PngColorType::GrayscaleAlpha, colors::Black, colors::White, 0},
        {"rgb 16", rawPng(2, 1, 2, 16, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}), PngColorType::Rgb, colors::Red, colors::Blue, -1},
        {"palette", rawPng(2, 1, 3, 8, {1, 0}, {0x00FF00, 0xFF0000}), PngColorType::Palette, colors::Red, colors::Lime, -1},
        {"palette 4 bits with transparency", rawPng(2, 1, 3, 4, {0x01}, {0x00FF00, 0xFF0000}, {10, 255}),
         PngColorType::Palette, colors::Lime, colors::Red, 10},
        {"rgba", rawPng(2, 1, 6, 8, {255, 0, 0, 40, 0, 0, 255, 255}), PngColorType::RgbAlpha, colors::Red, colors::Blue, 40},
    };
    for (const Case& c : cases) {
        const PngImage png = load(c.file);
        EXPECT_EQ(png.colorType(), c.colorType) << c.name;
        ASSERT_EQ(png.width(), 2) << c.name;
        EXPECT_EQ(png.pixel(0, 0), c.first) << c.name;
        EXPECT_EQ(png.pixel(1, 0), c.second) << c.name;
        EXPECT_EQ(png.scanLine(0)[2], redOf(c.first)) << c.name << ": rows are stored B, G, R";
        EXPECT_EQ(png.hasAlpha(), c.firstAlpha >= 0) << c.name;
        if (c.firstAlpha >= 0) {
            EXPECT_EQ(png.alphaScanLine(0)[0], c.firstAlpha) << c.name;
        } else {
            EXPECT_EQ(png.alphaScanLine(0), nullptr) << c.name;
        }
    }
}

TEST(PngImage, SavedPicturesLoadBackWithColoursAndAlpha)
{
    for (bool withAlpha : {false, true}) {
        PngImage png(5, 3, withAlpha);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // The factors keep every value within a byte: x reaches 4 and gives 200 here and
                // 240 for alpha, while y reaches 2 and gives 160.
                png.setPixel(x, y, rgb(static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 80), 7));
                if (withAlpha)
                    png.alphaScanLine(y)[x] = static_cast<std::uint8_t>(x * 60);
            }
        const PngImage copy = load(png.saveToBytes());
        EXPECT_EQ(copy.colorType(), withAlpha ? PngColorType::RgbAlpha : PngColorType::Rgb);
        // PNG is lossless, so no difference is allowed. The comparison covers the three colour
        // channels only, which is why alpha is checked on its own below.
        EXPECT_EQ(largestDifference(copy.toPixels(), png.toPixels()), 0);
        if (withAlpha) {
            // Column 4 was stored as 4 * 60.
            EXPECT_EQ(copy.alphaScanLine(2)[4], 240);
        }
    }
}

TEST(PngImage, ResizeGrowsTheCanvasWithoutScaling)
{
    PngImage png(2, 2, true);
    png.setPixel(1, 1, colors::Red);
    png.alphaScanLine(1)[1] = 200;
    png.resize(4, 3);
    EXPECT_EQ(png.width(), 4);
    EXPECT_EQ(png.height(), 3);
    EXPECT_EQ(png.pixel(1, 1), colors::Red);
    EXPECT_EQ(png.alphaScanLine(1)[1], 200);
    // The area added by resizing is black and fully transparent.
    EXPECT_EQ(png.pixel(3, 2), colors::Black);
    EXPECT_EQ(png.alphaScanLine(2)[3], 0);
    // With three rows, 2 is the last valid index; row 3 must throw rather than return a pointer
    // past the data.
    EXPECT_THROW(png.scanLine(3), InvalidGraphic);
}

TEST(PngImage, TakesOnlyTheColoursOfABitmapButTheAlphaOfAnotherPng)
{
    // A 32-bit bitmap has a fourth byte per pixel, which must not be taken for alpha.
    Bitmap bitmap(2, 1, PixelFormat::Bit32);
    bitmap.setPixel(0, 0, colors::Red);
    PngImage fromBitmap;
    fromBitmap.assign(bitmap);
    EXPECT_FALSE(fromBitmap.hasAlpha());
    EXPECT_EQ(fromBitmap.pixel(0, 0), colors::Red);

    // Between two PNG pictures the alpha does carry over, even into a target that had none.
    PngImage source(1, 1, true);
    source.alphaScanLine(0)[0] = 99;
    PngImage copy;
    copy.assign(source);
    ASSERT_TRUE(copy.hasAlpha());
    EXPECT_EQ(copy.alphaScanLine(0)[0], 99);
}

TEST(PngImage, DamagedFilesThrowNamingTheStream)
{
    const std::vector<std::uint8_t> good = PngImage(8, 8).saveToBytes();
    std::vector<std::uint8_t> badCrc = good;
    // The signature takes 8 bytes, the chunk's length and type 8 more and the header data 13, so
    // the checksum starts at byte 29.
    badCrc[29] ^= 0xFF; // inside the header chunk's checksum
    // Twenty bytes cover the 12-byte end chunk and the last 8 bytes of the chunk before it.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 20);
    // The third input, forty bytes of 7, lacks even the PNG signature.
    for (const auto& bytes : {badCrc, cut, std::vector<std::uint8_t>(40, 7)}) {
        MemoryStream stream(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        stream.setName("logo.png");
        PngImage png;
        try {
            png.loadFromStream(stream);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidGraphic& error) {
            EXPECT_THAT(error.what(), HasSubstr("logo.png"));
        }
    }
}
