/*
 * Compresses a generated RGB picture to a JPEG in memory with libjpeg, decompresses it and
 * compares the result with the original. The size has to match exactly, the colour values only
 * within a bound, since JPEG is lossy even at high quality. The pixel buffers hold three bytes a
 * pixel and no padding between rows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int Width = 64;
constexpr int Height = 48;

std::vector<unsigned char> gradient()
{
    std::vector<unsigned char> rgb(Width * Height * 3);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            unsigned char* p = &rgb[(y * Width + x) * 3];
            // The factors keep both ramps within a byte: at most 63 * 4 = 252 here and 47 * 5 =
            // 235 below.
            p[0] = static_cast<unsigned char>(x * 4);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = 128;
        }
    return rgb;
}

std::vector<unsigned char> encode(const std::vector<unsigned char>& rgb)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager goes in before the create call, which may already report an error through
    // it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates one itself; pointer and size are final only after
    // jpeg_finish_compress, and the caller frees it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(&rgb[info.next_scanline * Width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> result(buffer, buffer + size);
    std::free(buffer);
    return result;
}

std::vector<unsigned char> decode(const std::vector<unsigned char>& jpeg, int& width, int& height)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which fills in a default, and before decompression starts,
    // which settles the output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    std::vector<unsigned char> rgb(width * height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &rgb[info.output_scanline * width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

} // namespace

TEST(Jpeg, EncodedGradientDecodesToTheSameSizeAndNearlyTheSamePixels)
{
    const auto original = gradient();
    const auto jpeg = encode(original);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    int width = 0, height = 0;
    const auto decoded = decode(jpeg, width, height);
    ASSERT_EQ(width, Width);
    ASSERT_EQ(height, Height);
    int worst = 0;
    for (size_t i = 0; i < original.size(); ++i)
        worst = std::max(worst, std::abs(int(original[i]) - int(decoded[i])));
    EXPECT_LE(worst, 12);
}
