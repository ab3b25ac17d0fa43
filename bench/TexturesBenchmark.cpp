// Times the image routines against well-known peers and prints each ratio (engine / peer):
// resampling and mipmaps against stb_image_resize (v1) with the same kernel, DXT1/3/5 and
// RGTC1/2 decoding into RGBA8 against libsquish on one thread (LATC and the signed forms
// have no peer: their rate stands alone), with warm and fresh destinations, the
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

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
// Handed to the timing loop in place of its default of 9; the fastest of these runs is the one
// reported.
constexpr int Runs = 5;

// Equal size and seed give equal bytes, because mt19937's sequence is fixed by the standard. Each
// byte is the low 8 bits of one draw.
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
    // The cast comes first so that the whole product is computed in std::size_t rather than int.
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Integer division keeps the ramp below 255: at width 1000 the last column gives 999 *
            // 255 / 1000 = 254.
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            // Along the row y = 0 blue climbs with x to 255 and falls back to 0 at x = 256, so the
            // filters also meet hard edges beside the two ramps.
            p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
            p[3] = 255;
        }
    return rgba;
}

// The whole body counts as one item, so the result is nanoseconds per run, divided by 1e6. The
// body runs several times and must give the same result each time; output goes only to the
// compiler barrier and may be null.
template <class Body>
double milliseconds(Body&& body, const void* output)
{
    return bench::bestNanosecondsPerItem(body, output, 1, Runs) / 1e6;
}

// A ratio above 1 means the engine is slower: 12 ms against 8 ms prints 1.50. The column widths
// repeat those of the header row in main.
void printRatio(const char* task, double engineMs, const char* peer, double peerMs)
{
    std::printf("%-34s %10.2f %-18s %10.2f %8.2f\n", task, engineMs, peer, peerMs, engineMs / peerMs);
}

// Megapixels per millisecond times 1e3 gives megapixels per second: 4.19 megapixels in 10 ms print
// as 419.
void printAlone(const char* task, double engineMs, double megapixels)
{
    std::printf("%-34s %10.2f %-18s %10s %8s  (%.0f Mpixel/s)\n", task, engineMs, "-", "-", "-", megapixels / engineMs * 1e3);
}

// The Catmull-Rom kernel of stb_image_resize, so that both sides can filter alike.
float catmullRomFilter(float v)
{
    const float x = std::fabs(v);
    // The two pieces meet at 0 where |v| is 1, and the outer one reaches 0 again at 2. Between
    // them the kernel is negative: v = 0.5 gives 0.5625, v = 1.5 gives -0.0625, so a filtered
    // value can leave the byte range before it is stored.
    if (x < 1)
        return 1 - x * x * (2.5f - 1.5f * x);
    if (x < 2)
        return 2 - x * (4 + x * (0.5f * x - 2.5f));
    return 0;
}

// The bytes promote to int before the subtraction, so the difference keeps its sign until
// std::abs. b must hold at least as many bytes as a.
int largestDifference(const Bytes& a, const Bytes& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// stb with the engine's geometry: the end texels of both axes coincide (scale (m - 1) /
// (n - 1), shifted half a texel), edges mirror, no alpha premultiplication.
void stbResample(const Bytes& source, int srcWidth, int srcHeight, std::uint8_t* destination, int dstWidth, int dstHeight,
    stbir_filter filter)
{
    // Both source sides must exceed 1, or the divisor is zero. Widening 1000 to 1024 gives 1023 /
    // 999, about 1.024.
    const float scaleX = static_cast<float>(dstWidth - 1) / static_cast<float>(srcWidth - 1);
    const float scaleY = static_cast<float>(dstHeight - 1) / static_cast<float>(srcHeight - 1);
    // stb maps the centre of output texel n to (n + 0.5 + shift) / scale in the source. With a
    // shift of 0.5 * scale - 0.5 that is n / scale + 0.5, the centre of source texel n / scale:
    // texel 0 falls on 0, and 1023 on 999 when 1000 texels become 1024. The zero strides mean
    // tightly packed rows.
    stbir_resize_subpixel(source.data(), srcWidth, srcHeight, 0, destination, dstWidth, dstHeight, 0, STBIR_TYPE_UINT8, 4,
        STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_REFLECT, STBIR_EDGE_REFLECT, filter, filter, STBIR_COLORSPACE_LINEAR, nullptr,
        scaleX, scaleY, 0.5f * scaleX - 0.5f, 0.5f * scaleY - 0.5f);
}

void resampling()
{
    struct Filter {
        const char* name;
        engine::ImageFilterFunction engine;
        stbir_filter stb;
    };
    // Each row must name the same kernel for both sides, or the printed difference would measure
    // the kernels instead of the implementations.
    const Filter filters[] = {
        { "triangle", engine::triangleFilter, STBIR_FILTER_TRIANGLE },
        { "Catmull-Rom", catmullRomFilter, STBIR_FILTER_CATMULLROM },
    };
    struct Size {
        int srcWidth, srcHeight, dstWidth, dstHeight;
    };
    // The first pair enlarges both axes, the second shrinks both, where a kernel has to cover more
    // source texels for each output texel.
    const Size sizes[] = { { 1000, 800, 1024, 1024 }, { 2048, 2048, 1000, 700 } };
    for (const Size& size : sizes) {
        const Bytes source = picture(size.srcWidth, size.srcHeight);
        // theirs takes its size from ours, which is declared just before it. Both buffers serve
        // every filter in turn, so the comparison has to come before the next filter overwrites
        // them.
        Bytes ours(static_cast<std::size_t>(size.dstWidth) * size.dstHeight * 4), theirs(ours.size());
        for (const Filter& filter : filters) {
            const double engineMs = milliseconds([&] {
                engine::resampleImage(source.data(), ours.data(), engine::GL_RGBA, engine::GL_UNSIGNED_BYTE, filter.engine,
                    size.srcWidth, size.srcHeight, size.dstWidth, size.dstHeight);
            }, ours.data());
            const double peerMs = milliseconds([&] {
                stbResample(source, size.srcWidth, size.srcHeight, theirs.data(), size.dstWidth, size.dstHeight, filter.stb);
            }, theirs.data());
            char task[64];
            std::snprintf(task, sizeof task, "resample %dx%d to %dx%d, %s", size.srcWidth, size.srcHeight, size.dstWidth,
                size.dstHeight, filter.name);
            printRatio(task, engineMs, "stb_image_resize", peerMs);
            // Printed for information only; it has no effect on the exit code.
            std::printf("%-34s %d\n", "  largest difference", largestDifference(ours, theirs));
        }
    }
    std::printf("  both: same kernel, geometry and mirrored edges, RGBA8 through floats; the engine\n"
                "  truncates to bytes, stb rounds. The engine's Lanczos-3 has no stb counterpart.\n");
}

void mipmaps()
{
    const Bytes source = picture(1024, 1024);
    std::vector<Bytes> ours, theirs;
    std::vector<void*> levels;
    // Ten levels, 512 down to 1; the source itself is level 0 and is not in the list.
    for (int size = 512; size >= 1; size /= 2) {
        ours.emplace_back(static_cast<std::size_t>(size) * size * 4);
        theirs.emplace_back(ours.back().size());
        // These pointers survive the growth of ours: when the outer vector reallocates it moves
        // the inner ones, and a moved vector keeps its heap buffer. Resizing a level later would
        // leave its pointer dangling.
        levels.push_back(ours.back().data());
    }
    const double engineMs = milliseconds([&] {
        engine::buildMipmapChain(source.data(), levels, engine::GL_RGBA, engine::GL_UNSIGNED_BYTE,
            engine::triangleFilter, 1024, 1024);
    }, levels.back());
    const double peerMs = milliseconds([&] {
        // Both variables are set inside the body because it runs several times, and each run has
        // to start again from the full picture.
        const Bytes* previous = &source;
        int size = 1024;
        for (Bytes& level : theirs) {
            stbir_resize_uint8_generic(previous->data(), size, size, 0, level.data(), size / 2, size / 2, 0, 4,
                STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_REFLECT, STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
            // The next level reads the bytes just written, so rounding carries down the chain:
            // 1024 to 512, then 512 to 256, until 2 to 1.
            previous = &level;
            size /= 2;
        }
    }, theirs.back().data());
    printRatio("mipmap chain of 1024x1024", engineMs, "stb_image_resize", peerMs);
    std::printf("%-34s %d\n", "  largest difference, level 1", largestDifference(ours.front(), theirs.front()));
    std::printf("  the engine filters each level from the float level before it and ends texels on\n"
                "  texels (scale 511/1023); stb halves each byte level with centred texels.\n");
}

// A mapping of fresh pages, unmapped when it goes.
class FreshPages {
public:
    explicit FreshPages(std::size_t size)
        : m_size(size)
        , m_data(static_cast<std::uint8_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
    }
    // Unmapping gives the pages back, so the next mapping starts untouched and the kernel must
    // supply zeroed pages again on first write.
    ~FreshPages() { munmap(m_data, m_size); }
    // A copy would unmap the same range twice. A function can still return a FreshPages made in
    // its return statement, since that object is built directly in its final place.
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;
    std::uint8_t* data() const { return m_data; }

private:
    std::size_t m_size;
    std::uint8_t* m_data;
};

// Pixels alike in the channels the format carries, and the largest difference in them.
struct Agreement {
    std::size_t samePixels = 0;
    int largest = 0;
    // Counts pixels whose engine alpha is not 0, partly transparent ones included.
    int largestOpaque = 0;
};

// Both buffers are RGBA8 of equal size. For one pixel of 248,0,0,255 against 255,0,0,255 the
// difference is 7: it raises both maxima to at least 7 and is not counted as the same.
Agreement compareDecoded(const Bytes& ours, const Bytes& theirs, int channels)
{
    Agreement agreement;
    for (std::size_t p = 0; p < ours.size(); p += 4) {
        int largest = 0;
        for (int c = 0; c < channels; ++c)
            largest = std::max(largest, std::abs(ours[p + c] - theirs[p + c]));
        agreement.samePixels += largest == 0 ? 1 : 0;
        agreement.largest = std::max(agreement.largest, largest);
        if (ours[p + 3] != 0)
            agreement.largestOpaque = std::max(agreement.largestOpaque, largest);
    }
    return agreement;
}

void blockDecoding()
{
    constexpr int Size = 2048;
    constexpr std::size_t Bytes8 = static_cast<std::size_t>(Size) * Size * 4;
    const double megapixels = Size * Size / 1e6;
    Bytes ours(Bytes8), theirs(Bytes8);
    struct Format {
        const char* name;
        engine::GLenum dataType;
        // Bytes for each 4x4 block, which sizes the input: 512 * 512 blocks of 8 bytes make 2 MiB.
        int blockBytes;
        int squishFlags; // 0: no peer
        int channels;    // compared with the peer
    };
    const Format formats[] = {
        { "decode DXT1 2048x2048", engine::GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, squish::kDxt1, 4 },
        { "decode DXT3 2048x2048", engine::GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16, squish::kDxt3, 4 },
        { "decode DXT5 2048x2048", engine::GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16, squish::kDxt5, 4 },
        { "decode RGTC1 2048x2048", engine::GL_COMPRESSED_RED_RGTC1, 8, squish::kBc4, 1 },
        { "decode RGTC2 2048x2048", engine::GL_COMPRESSED_RG_RGTC2, 16, squish::kBc5, 2 },
        { "decode signed RGTC1 2048x2048", engine::GL_COMPRESSED_SIGNED_RED_RGTC1, 8, 0, 0 },
        { "decode signed RGTC2 2048x2048", engine::GL_COMPRESSED_SIGNED_RG_RGTC2, 16, 0, 0 },
        { "decode LATC1 2048x2048", engine::GL_COMPRESSED_LUMINANCE_LATC1_EXT, 8, 0, 0 },
        { "decode LATC2 2048x2048", engine::GL_COMPRESSED_LUMINANCE_ALPHA_LATC2_EXT, 16, 0, 0 },
        { "decode signed LATC1 2048x2048", engine::GL_COMPRESSED_SIGNED_LUMINANCE_LATC1_EXT, 8, 0, 0 },
        { "decode signed LATC2 2048x2048", engine::GL_COMPRESSED_SIGNED_LUMINANCE_ALPHA_LATC2_EXT, 16, 0, 0 },
    };
    // The compressed format travels in the source type argument, while both pixel formats stay
    // GL_RGBA.
    auto engineDecode = [&](const Bytes& blocks, const Format& format, std::uint8_t* rgba) {
        engine::convertPixelData(blocks.data(), rgba, engine::GL_RGBA, engine::GL_RGBA, format.dataType,
            engine::GL_UNSIGNED_BYTE, Size, Size);
    };
    // Cold: a fresh destination on both sides, its first touch inside the timing. Mapped
    // directly: the allocator would hand back the pages of the run before.
    auto fresh = [] { return FreshPages(Bytes8); };
    for (const Format& format : formats) {
        // The seed is fixed, so formats of equal block size decode the same bytes. Random
        // endpoints reach both DXT1 modes, the four-colour one and the one with a transparent
        // texel.
        const Bytes blocks = randomBytes(static_cast<std::size_t>(Size / 4) * (Size / 4) * format.blockBytes, 5);
        const double engineMs = milliseconds([&] { engineDecode(blocks, format, ours.data()); }, ours.data());
        if (format.squishFlags == 0) {
            printAlone(format.name, engineMs, megapixels);
            continue;
        }
        const double peerMs = milliseconds([&] {
            squish::DecompressImage(theirs.data(), Size, Size, blocks.data(), format.squishFlags);
        }, theirs.data());
        printRatio(format.name, engineMs, "libsquish, 1 thread", peerMs);
        const bool decodesAsDxt1 = format.channels < 4;
        // The temporary mapping lives until the decode call's full expression ends, so mapping,
        // page faults and unmapping are all timed. By the time the barrier runs the pages are
        // gone, hence the null output.
        const double engineColdMs = milliseconds([&] { engineDecode(blocks, format, fresh().data()); }, nullptr);
        const double peerColdMs = milliseconds([&] {
            squish::DecompressImage(fresh().data(), Size, Size, blocks.data(), format.squishFlags);
        }, nullptr);
        printRatio("  fresh destination", engineColdMs, "libsquish, 1 thread", peerColdMs);
        if (decodesAsDxt1) {
            std::printf("  not alike: libsquish decodes kBc4/kBc5 blocks as DXT1 colour blocks\n");
            continue;
        }
        // ours and theirs still hold the warm results, since the cold runs wrote to their own
        // mappings.
        const Agreement agreement = compareDecoded(ours, theirs, format.channels);
        std::printf("  same pixels %zu of %d, largest difference %d (opaque texels %d)\n", agreement.samePixels, Size * Size,
            agreement.largest, agreement.largestOpaque);
    }
    std::printf("  DXT: the engine widens 5:6:5 endpoints by shifting (31 gives 248), libsquish repeats\n"
                "  the high bits (31 gives 255), and its transparent DXT1 texel is black where the engine\n"
                "  keeps the colour. libsquish has no RGTC decoder: given kBc4 or kBc5 it decodes the\n"
                "  bytes as DXT1, so the RGTC rows time unlike work.\n");
}

// The numbers of an ASCII STL file: normals and vertices written as "%e" does.
std::vector<std::string> stlNumbers()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    std::vector<std::string> numbers;
    char text[32];
    for (int i = 0; i < 400000; ++i) {
        // Every fourth number is scaled into -1 to 1 like a normal's component; the others stay
        // within 500 of zero like coordinates.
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
            ours[i] = engine::strToSingleOrDefault(std::string_view(numbers[i]), 0.0f);
    }, ours.data());
    const double peerMs = milliseconds([&] {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), theirs[i]);
    }, theirs.data());
    printRatio("parse 400000 STL numbers", engineMs, "std::from_chars", peerMs);
    std::size_t differences = 0;
    // Exact float equality is intended: a result one unit in the last place away counts as a
    // difference and makes the exit code 1.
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
    // Compares whole buffers, alpha included, so the engine has to fill in 255 just as the loop
    // does.
    const bool same = ours == theirs;
    std::printf("%-34s %s\n", "  same bytes", same ? "yes" : "NO");
    return same;
}

} // namespace

// libsquish decodes on every core through OpenMP; the engine decodes on one.
extern "C" void omp_set_num_threads(int count);

int main()
{
    // Must come before the first libsquish call, or its times would be those of several threads.
    omp_set_num_threads(1);
    std::printf("%-34s %10s %-18s %10s %8s\n", "task", "engine ms", "peer", "peer ms", "ratio");
    resampling();
    mipmaps();
    blockDecoding();
    // Both results are stored before they are combined: calling the functions inside the && would
    // skip the swizzle test whenever the parser disagreed.
    const bool parsedAlike = parsing();
    const bool swizzledAlike = swizzling();
    return parsedAlike && swizzledAlike ? 0 : 1;
}
