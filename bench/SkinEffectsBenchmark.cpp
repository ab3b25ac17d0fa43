// Times the effect bitmap's cross-fade of two 1920 x 1080 pictures against OpenCV's
// addWeighted, and the compression streams against zlib's own compress2 and uncompress on a
// 5 MB blob at the maximum level. Each row prints both times, the ratio (skin / peer), what
// differs in the work and whether the outputs agree. The morph rounds every channel half to
// even, addWeighted rounds its own way; the streams run the same zlib at the same level
// through a stream interface. A morph frame should take well under the 20 ms tick of an
// animated transition.

#include "skin/data/ZlibStream.h"
#include "skin/graphics/EffectBitmap.h"
#include "Timing.h"
#include "toolkit/base/MemoryStream.h"

#include <opencv2/core.hpp>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

void printRow(const char* task, double skinMs, const char* peer, double peerMs, const std::string& agreement)
{
    std::printf("%-22s %10.2f %-12s %10.2f %8.2f  %s\n", task, skinMs, peer, peerMs, skinMs / peerMs, agreement.c_str());
}

void benchmarkMorph()
{
    constexpr int Width = 1920;
    constexpr int Height = 1080;
    skin::EffectBitmap current(Width, Height);
    skin::EffectBitmap incoming(Width, Height);
    fillRandom(current.bits(), current.size(), 1);
    fillRandom(incoming.bits(), incoming.size(), 2);
    const std::vector<std::uint8_t> original(current.bits(), current.bits() + current.size());
    cv::Mat a(Height, Width, CV_8UC3, current.bits(), static_cast<std::size_t>(current.rowLength()));
    cv::Mat b(Height, Width, CV_8UC3, incoming.bits(), static_cast<std::size_t>(incoming.rowLength()));
    cv::Mat result;

    // Both write into memory they wrote before (the morph in place, addWeighted into its result).
    const std::size_t pixels = std::size_t(Width) * Height;
    const double ours = bench::bestNanosecondsPerItem([&] { current.morph(incoming, 0.37); }, current.bits(), pixels);
    const double theirs = bench::bestNanosecondsPerItem([&] { cv::addWeighted(a, 0.63, b, 0.37, 0, result); },
                                                        result.data, pixels);

    // One of each from the same pictures, compared channel by channel.
    std::copy(original.begin(), original.end(), current.bits());
    cv::addWeighted(a.clone(), 0.63, b, 0.37, 0, result);
    current.morph(incoming, 0.37);
    std::size_t differing = 0;
    int largest = 0;
    for (int y = 0; y < Height; ++y) {
        const std::uint8_t* morphed = current.bits() + std::size_t(y) * current.rowLength();
        const std::uint8_t* weighted = result.ptr<std::uint8_t>(y);
        for (int i = 0; i < 3 * Width; ++i) {
            const int difference = std::abs(int(morphed[i]) - int(weighted[i]));
            differing += difference != 0;
            largest = std::max(largest, difference);
        }
    }
    printRow("morph 1920x1080", ours * pixels / 1e6, "addWeighted", theirs * pixels / 1e6,
             "same weights, rounding differs: " + std::to_string(differing) + " of " + std::to_string(3 * pixels)
                 + " channels differ, by at most " + std::to_string(largest));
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
    uLongf zlibSize = 0;
    const double theirs = bench::bestNanosecondsPerItem(
        [&] {
            zlibSize = zlibPacked.size();
            compress2(zlibPacked.data(), &zlibSize, reinterpret_cast<const Bytef*>(data.data()), data.size(), 9);
        },
        zlibPacked.data(), data.size(), 3);
    const bool samePacked = packed.size() == zlibSize && std::memcmp(packed.data(), zlibPacked.data(), zlibSize) == 0;
    printRow("compress 5 MB", ours * data.size() / 1e6, "compress2", theirs * data.size() / 1e6,
             "level 9 both; " + std::to_string(packed.size()) + " and " + std::to_string(zlibSize) + " bytes, "
                 + (samePacked ? "the same bytes" : "different bytes"));

    std::string unpacked(data.size(), '\0');
    const double oursOut = bench::bestNanosecondsPerItem(
        [&] {
            tk::MemoryStream source(packed);
            skin::DecompressionStream stream(source);
            stream.readBuffer(unpacked.data(), unpacked.size());
        },
        unpacked.data(), data.size());
    const bool oursAgree = unpacked == data;
    std::string zlibUnpacked(data.size(), '\0');
    const double theirsOut = bench::bestNanosecondsPerItem(
        [&] {
            uLongf size = zlibUnpacked.size();
            uncompress(reinterpret_cast<Bytef*>(zlibUnpacked.data()), &size,
                       reinterpret_cast<const Bytef*>(packed.data()), packed.size());
        },
        zlibUnpacked.data(), data.size());
    printRow("decompress 5 MB", oursOut * data.size() / 1e6, "uncompress", theirsOut * data.size() / 1e6,
             std::string("same packed input; the original back: ") + (oursAgree ? "yes" : "NO") + " and "
                 + (zlibUnpacked == data ? "yes" : "NO"));
}

} // namespace

int main()
{
    std::printf("%-22s %10s %-12s %10s %8s  %s\n", "task", "skin ms", "peer", "peer ms", "ratio", "work and agreement");
    benchmarkMorph();
    benchmarkStreams();
}
