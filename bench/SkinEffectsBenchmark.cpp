// Times the effect bitmap's cross-fade of two 1920 x 1080 pictures against OpenCV's
// addWeighted, and the compression streams against zlib's own compress2 and uncompress on a
// 5 MB blob at the maximum level. The morph rounds every channel half to even, addWeighted
// rounds its own way, so only the speed compares. A morph frame should take well under the
// 20 ms tick of an animated transition; the streams' overhead over zlib should stay small.

#include "skin/data/ZlibStream.h"
#include "skin/graphics/EffectBitmap.h"
#include "Timing.h"
#include "toolkit/base/MemoryStream.h"

#include <opencv2/core.hpp>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

void fillRandom(std::uint8_t* bytes, std::size_t count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
}

void benchmarkMorph()
{
    constexpr int Width = 1920;
    constexpr int Height = 1080;
    skin::EffectBitmap current(Width, Height);
    skin::EffectBitmap incoming(Width, Height);
    fillRandom(current.bits(), current.size(), 1);
    fillRandom(incoming.bits(), incoming.size(), 2);
    cv::Mat a(Height, Width, CV_8UC3, current.bits(), static_cast<std::size_t>(current.rowLength()));
    cv::Mat b(Height, Width, CV_8UC3, incoming.bits(), static_cast<std::size_t>(incoming.rowLength()));
    cv::Mat result;

    const std::size_t pixels = std::size_t(Width) * Height;
    const double ours = bench::bestNanosecondsPerItem([&] { current.morph(incoming, 0.37); }, current.bits(), pixels);
    const double theirs = bench::bestNanosecondsPerItem([&] { cv::addWeighted(a, 0.63, b, 0.37, 0, result); },
                                                        result.data, pixels);
    std::printf("morph 1920x1080: %.2f ms a frame, addWeighted %.2f ms, ratio %.2f\n", ours * pixels / 1e6,
                theirs * pixels / 1e6, ours / theirs);
}

// Text-like data with some noise: about 5 MB that compresses to a few tenths.
std::string blob()
{
    std::string data;
    std::mt19937 random(3);
    while (data.size() < (5u << 20)) {
        data += "mount " + std::to_string(random() % 1000) + " load " + std::to_string(random() % 100000) + "\r\n";
        if (random() % 8 == 0)
            data += static_cast<char>(random());
    }
    return data;
}

void benchmarkStreams()
{
    const std::string data = blob();
    std::string packed;
    const double ours = bench::bestNanosecondsPerItem(
        [&] {
            tk::MemoryStream target;
            skin::CompressionStream stream(skin::CompressionLevel::Max, target);
            stream.writeBuffer(data.data(), data.size());
            stream.finish();
            packed = target.dataString();
        },
        packed.data(), data.size(), 3);
    std::vector<Bytef> zlibPacked(compressBound(data.size()));
    const double theirs = bench::bestNanosecondsPerItem(
        [&] {
            uLongf size = zlibPacked.size();
            compress2(zlibPacked.data(), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 9);
        },
        zlibPacked.data(), data.size(), 3);
    std::printf("compress 5 MB: %.1f ms, compress2 %.1f ms, ratio %.2f\n", ours * data.size() / 1e6,
                theirs * data.size() / 1e6, ours / theirs);

    std::string unpacked(data.size(), '\0');
    const double oursOut = bench::bestNanosecondsPerItem(
        [&] {
            tk::MemoryStream source(packed);
            skin::DecompressionStream stream(source);
            stream.readBuffer(unpacked.data(), unpacked.size());
        },
        unpacked.data(), data.size());
    const double theirsOut = bench::bestNanosecondsPerItem(
        [&] {
            uLongf size = unpacked.size();
            uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                       packed.size());
        },
        unpacked.data(), data.size());
    std::printf("decompress 5 MB: %.2f ms, uncompress %.2f ms, ratio %.2f%s\n", oursOut * data.size() / 1e6,
                theirsOut * data.size() / 1e6, oursOut / theirsOut, unpacked == data ? "" : " (MISMATCH)");
}

} // namespace

int main()
{
    benchmarkMorph();
    benchmarkStreams();
}
