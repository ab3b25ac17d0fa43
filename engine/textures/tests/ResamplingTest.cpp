/*
 * Checks picture resampling and mipmap building against constant colours, hand-worked weights and
 * an independent sum. resampleImage takes a kernel function and both sizes and blends source
 * texels along each axis; buildMipmapChain fills one caller-allocated buffer per level. Constant
 * pictures show whether the weights add up to one, since an error there would shift the colour,
 * and axisWeights recomputes the weights for random pictures. The remaining tests cover level
 * sizes, kernels that never vanish and refused layouts.
 */
#include "engine/textures/Resampling.h"

#include "ConversionTestSupport.h"
#include "engine/core/gl/GlConstants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes constantPicture(int width, int height, std::array<std::uint8_t, 4> rgba)
{
    Bytes picture;
    for (int i = 0; i < width * height; ++i)
        picture.insert(picture.end(), rgba.begin(), rgba.end());
    return picture;
}

// Every texel of the colour, up to the one level that truncating a float sum may take.
void expectConstant(const Bytes& picture, std::array<std::uint8_t, 4> rgba, const char* what)
{
    // The channel is i % 4, so the buffer must start on a texel and guard bytes must be cut off
    // first. The subtraction is done in int, so 99 against 100 gives -1, not 255.
    for (std::size_t i = 0; i < picture.size(); ++i)
        EXPECT_LE(std::abs(picture[i] - rgba[i % 4]), 1) << what << " byte " << i;
}

// Returns 0.01 at any distance, so no position drops out for a zero weight. The size of the
// constant cancels once the weights are divided by their sum.
float onesEverywhere(float)
{
    return 0.01f;
}

} // namespace

// The triangle is 1 - |v| up to distance 1. Lanczos-3 is sinc(v) * sinc(v / 3) up to distance 3:
// 0.6366 * 0.9549 = 0.6079 at 0.5, and -0.2122 * 0.6366 = -0.1351 at 1.5, so some weights are
// negative.
TEST(Resampling, Kernels)
{
    const std::pair<float, float> triangle[] = { { 0, 1 }, { 0.5f, 0.5f }, { -0.5f, 0.5f }, { 1, 0 }, { -1, 0 }, { 7, 0 } };
    for (const auto& [v, weight] : triangle)
        EXPECT_FLOAT_EQ(triangleFilter(v), weight) << v;
    // The formula is 0 / 0 here, so the kernel has to supply the 1 itself.
    EXPECT_EQ(lanczos3Filter(0), 1);
    EXPECT_NEAR(lanczos3Filter(0.5f), 0.6079f, 1e-4f);
    EXPECT_NEAR(lanczos3Filter(-0.5f), 0.6079f, 1e-4f);
    EXPECT_NEAR(lanczos3Filter(1.5f), -0.1351f, 1e-4f);
    // Compared exactly: a float sine of 3 pi is generally not quite 0, so the zero has to come
    // from the cut-off at 3.
    EXPECT_EQ(lanczos3Filter(3), 0);
    EXPECT_EQ(lanczos3Filter(-4.5f), 0);
}

// A weighted mean of equal values is that value whatever the kernel, provided that each list of
// weights is divided by its own sum.
TEST(Resampling, ConstantPicturesStayConstant)
{
    const std::array<std::uint8_t, 4> colour { 200, 100, 50, 250 };
    struct Case {
        int srcWidth, srcHeight, dstWidth, dstHeight;
        ImageFilterFunction filter;
    };
    const Case cases[] = {
        { 5, 3, 13, 7, lanczos3Filter },
        { 13, 7, 4, 2, lanczos3Filter },
        { 1, 1, 4, 4, lanczos3Filter }, // mirrored indices all fall on the one texel
        { 7, 5, 1, 1, lanczos3Filter }, // one texel from a wider source: a finite scale
        { 6, 4, 6, 1, triangleFilter },
        { 10, 8, 16, 16, triangleFilter },
    };
    for (const Case& c : cases) {
        const Bytes source = constantPicture(c.srcWidth, c.srcHeight, colour);
        Bytes destination(static_cast<std::size_t>(c.dstWidth * c.dstHeight * 4));
        resampleImage(source.data(), destination.data(), GL_RGBA, GL_UNSIGNED_BYTE, c.filter, c.srcWidth, c.srcHeight,
            c.dstWidth, c.dstHeight);
        expectConstant(destination, colour, "resampled");
    }

    // Each level halves the one before, rounding down: 16 x 12 gives 8 x 6, 4 x 3, 2 x 1 and 1 x
    // 1. The chain is not told these sizes, so the buffers must follow the same rule.
    Bytes level1(8 * 6 * 4), level2(4 * 3 * 4), level3(2 * 1 * 4), level4(4);
    void* const levels[] = { level1.data(), level2.data(), level3.data(), level4.data() };
    const Bytes source = constantPicture(16, 12, colour);
    buildMipmapChain(source.data(), levels, GL_RGBA, GL_UNSIGNED_BYTE, triangleFilter, 16, 12);
    for (const Bytes* level : { &level1, &level2, &level3, &level4 })
        expectConstant(*level, colour, "mip level");
}

TEST(Resampling, EndTexelsLandOnTheSourceCorners)
{
    // 2 x 2 to 3 x 3 at scale 2: the corners reproduce the source; the middle of the top row
    // takes the Lanczos-3 taps at 0.5, 1.5 and 2.5, mirrored back into the two columns, in
    // proportion to their sum.
    const float source[] = { 0, 0, 0, 0, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f };
    float destination[9 * 4];
    resampleImage(source, destination, GL_RGBA, GL_FLOAT, lanczos3Filter, 2, 2, 3, 3);
    const int corners[][2] = { { 0 }, { 2, 1 }, { 6, 2 }, { 8, 3 } };
    for (const auto& [texel, sourceTexel] : corners)
        EXPECT_NEAR(destination[texel * 4], source[sourceTexel * 4], 1e-5f) << texel;

    // The middle texel is centred at 1 / 2 = 0.5. Positions 0 and 1 lie 0.5 away. Positions -1 and
    // 2 lie 1.5 away and both mirror to column 1. At 2.5, position -2 ends on column 1 and
    // position 3 on column 0. So near gathers the weights of column 0 and far those of column 1.
    const float near = lanczos3Filter(0.5f) + lanczos3Filter(2.5f);
    const float far = lanczos3Filter(0.5f) + 2 * lanczos3Filter(1.5f) + lanczos3Filter(2.5f);
    // With near about 0.632 and far about 0.362, this is 0.362 / 0.994 = 0.364, not the 0.5 of a
    // plain average.
    EXPECT_NEAR(destination[1 * 4], (0 * near + 1 * far) / (near + far), 1e-5f);
    EXPECT_NEAR(destination[7 * 4], (0.5f * near + 0.25f * far) / (near + far), 1e-5f);
}

// Sides halve with rounding down but stop at 1, so 1 x 8 goes on to 1 x 4. For 5 x 3 the second
// level is already 1 x 1 and a third is still asked for; it starts as 0xCD, so the colour check
// fails unless it is written too.
TEST(Resampling, MipmapChainSizes)
{
    // Guard bytes after each level show that every level is written at its own size.
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        { 4, 2, { { 2, 1 }, { 1, 1 } } },
        { 5, 3, { { 2, 1 }, { 1, 1 }, { 1, 1 } } },
        { 1, 8, { { 1, 4 }, { 1, 2 }, { 1, 1 } } },
    };
    for (const Case& c : cases) {
        const Bytes source = constantPicture(c.width, c.height, { 9, 8, 7, 6 });
        std::vector<Bytes> levels;
        std::vector<void*> pointers;
        for (const auto& [w, h] : c.levels)
            levels.emplace_back(static_cast<std::size_t>(w * h * 4) + 4, 0xCD);
        for (auto& level : levels)
            pointers.push_back(level.data());
        buildMipmapChain(source.data(), pointers, GL_RGBA, GL_UNSIGNED_BYTE, triangleFilter, c.width, c.height);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Bytes& level = levels[i];
            const std::size_t size = level.size() - 4;
            expectConstant(Bytes(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(size)), { 9, 8, 7, 6 }, "level");
            EXPECT_EQ(Bytes(level.end() - 4, level.end()), Bytes(4, 0xCD)) << c.width << 'x' << c.height << " level " << i + 1;
        }
    }
}

TEST(Resampling, AnyKernelFitsTheContributionLists)
{
    // A kernel that never vanishes gives a weight at every position of the window: 8 -> 4 at
    // scale 3/7 scans 25 positions around the first texel, 1 -> 1 at scale 1/4 scans 41.
    const float source[8 * 4] = { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                  0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };
    float level1[4 * 4], level2[2 * 4];
    void* const levels[] = { level1, level2 };
    buildMipmapChain(source, levels, GL_RGBA, GL_FLOAT, onesEverywhere, 8, 1);
    for (float value : level1)
        EXPECT_NEAR(value, 0.5f, 1e-6f);
    for (float value : level2)
        EXPECT_NEAR(value, 0.5f, 1e-6f);

    // By the window rule in axisWeights, 5 rows to 2 at scale 1/4 reach 5 / 0.25 = 20 positions
    // each way, 41 for the first row, far more than the picture has.
    float picture[6 * 5 * 4];
    std::fill(std::begin(picture), std::end(picture), 0.25f);
    float resampled[3 * 2 * 4];
    resampleImage(picture, resampled, GL_RGBA, GL_FLOAT, onesEverywhere, 6, 5, 3, 2);
    for (float value : resampled)
        EXPECT_NEAR(value, 0.25f, 1e-6f);
}

// A layout has to be refused before the first texel is stored, or a failed call would leave the
// destination half written. One comparison after the four refused calls covers them all, as they
// share the buffer.
TEST(Resampling, UnreadableLayoutsLeaveTheDestinationUntouched)
{
    const Bytes source(64, 1);
    Bytes destination(64, 0xCD);
    EXPECT_EQ(conversionError([&] {
        resampleImage(source.data(), destination.data(), GL_RGBA, 0x1234, triangleFilter, 2, 2, 3, 3);
    }),
        "Unimplemented type of conversion");
    EXPECT_EQ(conversionError([&] {
        resampleImage(source.data(), destination.data(), GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, triangleFilter, 2, 2, 3, 3);
    }),
        "Invalid data type");
    EXPECT_EQ(conversionError([&] {
        resampleImage(source.data(), destination.data(), GL_RGBA, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, triangleFilter, 2, 2, 3, 3);
    }),
        "Unimplemented type of conversion");
    // The level buffer is destination itself, so the comparison below covers the chain too. Levels
    // are written in the source's layout, and 5-6-5 can be read but not written.
    void* const levels[] = { destination.data() };
    EXPECT_EQ(conversionError([&] {
        buildMipmapChain(source.data(), levels, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, triangleFilter, 4, 4);
    }),
        "Unimplemented type of conversion");
    EXPECT_EQ(destination, Bytes(64, 0xCD));

    // Empty widths do nothing at all, not even look at the layout.
    resampleImage(source.data(), destination.data(), GL_RGBA, 0x1234, triangleFilter, 0, 2, 3, 3);
    resampleImage(source.data(), destination.data(), GL_RGBA, 0x1234, triangleFilter, 2, 2, 0, 3);
    buildMipmapChain(source.data(), levels, GL_RGBA, 0x1234, triangleFilter, 0, 4);
    EXPECT_EQ(destination, Bytes(64, 0xCD));
}

namespace {

// The weights of one axis, worked out directly in double precision: end texels on end
// texels, the kernel widened for minification, mirrored edges, each list summing to one.
std::vector<std::vector<double>> axisWeights(int source, int destination, ImageFilterFunction filter)
{
    // Mapping end to end would divide by 0 for one source texel and give scale 0, with no usable
    // centre, for one destination texel. Such axes use the plain ratio: 7 to 1 gives 1/7, while 7
    // to 3 gives 2/6 and centres 0, 3 and 6.
    const double scale = source == 1 || destination == 1 ? static_cast<double>(destination) / source
                                                          : static_cast<double>(destination - 1) / (source - 1);
    const bool minifying = scale < 1;
    // The reach of 5 exceeds that of both kernels used with it, 1 and 3, so the surplus positions
    // just add zero weights.
    const double window = minifying ? 5 / scale : 5;
    std::vector<std::vector<double>> weights(static_cast<std::size_t>(destination), std::vector<double>(static_cast<std::size_t>(source)));
    for (int j = 0; j < destination; ++j) {
        const double centre = j / scale;
        double sum = 0;
        for (auto k = static_cast<long>(std::floor(centre - window)); k <= static_cast<long>(std::ceil(centre + window)); ++k) {
            const double distance = centre - static_cast<double>(k);
            // Scaling the distance widens the kernel: at 1/3 a triangle reaches 3 source texels
            // instead of 1, so texels between the centres still count. The extra factor of scale
            // cancels in the division by sum.
            const double weight = minifying ? filter(static_cast<float>(distance * scale)) * scale : filter(static_cast<float>(distance));
            // The low edge reflects about texel 0, so -1 becomes 1. The high edge repeats the last
            // texel: with 7 texels, position 7 becomes 13 - 7 = 6. The clamp handles reflections
            // that overshoot a short axis, such as -2 with two texels, which becomes 2 and then 1.
            const long mirrored = std::clamp<long>(k < 0 ? -k : k < source ? k : 2L * source - 1 - k, 0, source - 1);
            // Several positions can mirror onto one texel, so their weights are added.
            weights[static_cast<std::size_t>(j)][static_cast<std::size_t>(mirrored)] += weight;
            sum += weight;
        }
        for (double& weight : weights[static_cast<std::size_t>(j)])
            weight /= sum;
    }
    return weights;
}

} // namespace

// Rows and columns are weighted separately, so a source texel counts with the product of its two
// axis weights. Float pictures keep byte truncation out of the comparison.
TEST(Resampling, MatchesADirectSumOnUnusualShapes)
{
    struct Shape {
        int srcWidth, srcHeight, dstWidth, dstHeight;
    };
    // Tall, flat, single-texel and strongly minified pictures: the last reads many source
    // rows for each destination row.
    const Shape shapes[] = { { 7, 5, 3, 11 }, { 1, 9, 4, 2 }, { 9, 1, 9, 1 }, { 33, 40, 4, 3 }, { 2, 2, 17, 13 }, { 5, 64, 5, 7 } };
    std::mt19937 random(104);
    std::uniform_real_distribution<float> value(0, 1);
    for (const Shape& shape : shapes) {
        std::vector<float> source(static_cast<std::size_t>(shape.srcWidth * shape.srcHeight * 4));
        for (float& v : source)
            v = value(random);
        for (ImageFilterFunction filter : { triangleFilter, lanczos3Filter }) {
            std::vector<float> resampled(static_cast<std::size_t>(shape.dstWidth * shape.dstHeight * 4));
            resampleImage(source.data(), resampled.data(), GL_RGBA, GL_FLOAT, filter, shape.srcWidth, shape.srcHeight,
                shape.dstWidth, shape.dstHeight);
            const auto across = axisWeights(shape.srcWidth, shape.dstWidth, filter);
            const auto down = axisWeights(shape.srcHeight, shape.dstHeight, filter);
            for (int y = 0; y < shape.dstHeight; ++y)
                for (int x = 0; x < shape.dstWidth; ++x)
                    for (int c = 0; c < 4; ++c) {
                        double expected = 0;
                        for (int j = 0; j < shape.srcHeight; ++j)
                            for (int i = 0; i < shape.srcWidth; ++i)
                                expected += down[static_cast<std::size_t>(y)][static_cast<std::size_t>(j)]
                                    * across[static_cast<std::size_t>(x)][static_cast<std::size_t>(i)]
                                    * source[static_cast<std::size_t>((j * shape.srcWidth + i) * 4 + c)];
                        EXPECT_NEAR(resampled[static_cast<std::size_t>((y * shape.dstWidth + x) * 4 + c)], expected, 1e-4)
                            << shape.srcWidth << 'x' << shape.srcHeight << " to " << shape.dstWidth << 'x' << shape.dstHeight
                            << " at " << x << ',' << y;
                    }
        }
    }
}
