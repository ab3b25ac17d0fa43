// Times the image routines against well-known peers and prints each ratio (engine / peer):
// resampling and mipmaps against stb_image_resize (v1), DXT1/3/5 and RGTC1/2 decoding
// against libsquish (LATC and the signed forms have no peer: their rate stands alone), the
// number parser against std::from_chars on the numbers of an ASCII STL file, and BGR to RGBA
// against a plain swizzle loop. The parser and the swizzle must agree with their peers
// exactly; the exit code is 1 when they do not.

#include "engine/core/gl/GlConstants.h"
#include "engine/core/text/NumberParsing.h"
#include "engine/textures/PixelConversion.h"
#include "engine/textures/Resampling.h"
#include "Timing.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

#include <squish.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int Runs = 5;

Bytes randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// A smooth picture, so that resampling works on something like a texture.
Bytes picture(int width, int height)
{
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
            p[3] = 255;
        }
    return rgba;
}

template <class Body>
double milliseconds(Body&& body, const void* output)
{
    return bench::bestNanosecondsPerItem(body, output, 1, Runs) / 1e6;
}

void printRatio(const char* task, double engineMs, const char* peer, double peerMs)
{
    std::printf("%-34s %10.2f %-18s %10.2f %8.2f\n", task, engineMs, peer, peerMs, engineMs / peerMs);
}

void printAlone(const char* task, double engineMs, double megapixels)
{
    std::printf("%-34s %10.2f %-18s %10s %8s  (%.0f Mpixel/s)\n", task, engineMs, "-", "-", "-", megapixels / engineMs * 1e3);
}

void resampling()
{
    const Bytes source = picture(1000, 800);
    Bytes ours(1024 * 1024 * 4), theirs(ours.size());
    const double engineMs = milliseconds([&] {
        engine::resampleImage(source.data(), ours.data(), engine::GL_RGBA, engine::GL_UNSIGNED_BYTE,
            engine::lanczos3Filter, 1000, 800, 1024, 1024);
    }, ours.data());
    const double peerMs = milliseconds([&] {
        stbir_resize_uint8(source.data(), 1000, 800, 0, theirs.data(), 1024, 1024, 0, 4);
    }, theirs.data());
    printRatio("resample 1000x800 to 1024x1024", engineMs, "stb_image_resize", peerMs);
}

void mipmaps()
{
    const Bytes source = picture(1024, 1024);
    std::vector<Bytes> ours, theirs;
    std::vector<void*> levels;
    for (int size = 512; size >= 1; size /= 2) {
        ours.emplace_back(static_cast<std::size_t>(size) * size * 4);
        theirs.emplace_back(ours.back().size());
        levels.push_back(ours.back().data());
    }
    const double engineMs = milliseconds([&] {
        engine::buildMipmapChain(source.data(), levels, engine::GL_RGBA, engine::GL_UNSIGNED_BYTE,
            engine::triangleFilter, 1024, 1024);
    }, levels.back());
    const double peerMs = milliseconds([&] {
        const std::uint8_t* previous = source.data();
        int size = 1024;
        for (Bytes& level : theirs) {
            stbir_resize_uint8_generic(previous, size, size, 0, level.data(), size / 2, size / 2, 0, 4, 3, 0,
                STBIR_EDGE_REFLECT, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
            previous = level.data();
            size /= 2;
        }
    }, theirs.back().data());
    printRatio("mipmap chain of 1024x1024", engineMs, "stb_image_resize", peerMs);
}

void blockDecoding()
{
    constexpr int Size = 2048;
    const double megapixels = Size * Size / 1e6;
    Bytes rgba(static_cast<std::size_t>(Size) * Size * 4);
    struct Format {
        const char* name;
        engine::GLenum dataType;
        int blockBytes;
        int squishFlags; // 0: no peer
    };
    const Format formats[] = {
        { "decode DXT1 2048x2048", engine::GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, squish::kDxt1 },
        { "decode DXT3 2048x2048", engine::GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16, squish::kDxt3 },
        { "decode DXT5 2048x2048", engine::GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, squish::kDxt5 },
        { "decode RGTC1 2048x2048", engine::GL_COMPRESSED_RED_RGTC1, 8, squish::kBc4 },
        { "decode RGTC2 2048x2048", engine::GL_COMPRESSED_RG_RGTC2, 16, squish::kBc5 },
        { "decode signed RGTC1 2048x2048", engine::GL_COMPRESSED_SIGNED_RED_RGTC1, 8, 0 },
        { "decode signed RGTC2 2048x2048", engine::GL_COMPRESSED_SIGNED_RG_RGTC2, 16, 0 },
        { "decode LATC1 2048x2048", engine::GL_COMPRESSED_LUMINANCE_LATC1_EXT, 8, 0 },
        { "decode LATC2 2048x2048", engine::GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, 16, 0 },
        { "decode signed LATC1 2048x2048", engine::GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, 8, 0 },
        { "decode signed LATC2 2048x2048", engine::GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, 16, 0 },
    };
    for (const Format& format : formats) {
        const Bytes blocks = randomBytes(static_cast<std::size_t>(Size / 4) * (Size / 4) * format.blockBytes, 5);
        const double engineMs = milliseconds([&] {
            engine::convertPixelData(blocks.data(), rgba.data(), engine::GL_RGBA, engine::GL_RGBA, format.dataType,
                engine::GL_UNSIGNED_BYTE, Size, Size);
        }, rgba.data());
        if (format.squishFlags == 0) {
            printAlone(format.name, engineMs, megapixels);
            continue;
        }
        const double peerMs = milliseconds([&] {
            squish::DecompressImage(rgba.data(), Size, Size, blocks.data(), format.squishFlags);
        }, rgba.data());
        printRatio(format.name, engineMs, "libsquish", peerMs);
    }
}

// The numbers of an ASCII STL file: normals and vertices written as "%e" does.
std::vector<std::string> stlNumbers()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    std::vector<std::string> numbers;
    char text[32];
    for (int i = 0; i < 400000; ++i) {
        const float value = i % 4 == 0 ? coordinate(random) / 500.0f : coordinate(random);
        std::snprintf(text, sizeof text, "%e", static_cast<double>(value));
        numbers.emplace_back(text);
    }
    return numbers;
}

bool parsing()
{
    const std::vector<std::string> numbers = stlNumbers();
    std::vector<float> ours(numbers.size()), theirs(numbers.size());
    const double engineMs = milliseconds([&] {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            ours[i] = static_cast<float>(engine::strToFloatOrDefault(std::string_view(numbers[i]), 0));
    }, ours.data());
    const double peerMs = milliseconds([&] {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), theirs[i]);
    }, theirs.data());
    printRatio("parse 400000 STL numbers", engineMs, "std::from_chars", peerMs);
    std::size_t differences = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        differences += ours[i] == theirs[i] ? 0 : 1;
    std::printf("%-34s %zu\n", "  numbers parsed differently", differences);
    return differences == 0;
}

bool swizzling()
{
    constexpr std::size_t Pixels = 2048 * 2048;
    const Bytes bgr = randomBytes(Pixels * 3, 3);
    Bytes ours(Pixels * 4), theirs(Pixels * 4);
    const double engineMs = milliseconds([&] {
        engine::convertPixelData(bgr.data(), ours.data(), engine::GL_BGR, engine::GL_RGBA, engine::GL_UNSIGNED_BYTE,
            engine::GL_UNSIGNED_BYTE, 2048, 2048);
    }, ours.data());
    const double peerMs = milliseconds([&] {
        for (std::size_t p = 0; p < Pixels; ++p) {
            theirs[4 * p] = bgr[3 * p + 2];
            theirs[4 * p + 1] = bgr[3 * p + 1];
            theirs[4 * p + 2] = bgr[3 * p];
            theirs[4 * p + 3] = 255;
        }
    }, theirs.data());
    printRatio("BGR to RGBA 2048x2048", engineMs, "swizzle loop", peerMs);
    const bool same = ours == theirs;
    std::printf("%-34s %s\n", "  same bytes", same ? "yes" : "NO");
    return same;
}

} // namespace

int main()
{
    std::printf("%-34s %10s %-18s %10s %8s\n", "task", "engine ms", "peer", "peer ms", "ratio");
    resampling();
    mipmaps();
    blockDecoding();
    const bool parsedAlike = parsing();
    const bool swizzledAlike = swizzling();
    return parsedAlike && swizzledAlike ? 0 : 1;
}
