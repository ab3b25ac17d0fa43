#include "engine/textures/Resampling.h"

#include "engine/core/gl/TextureFormat.h"
#include "engine/textures/PixelConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// Half-width, in source texels, of the window scanned around each destination texel before
// it widens for minification.
constexpr float FilterHalfWidth = 5;

struct Contribution {
    int index;
    float weight;
};

// The source texels that make up each destination texel of one axis, with their weights,
// in the order of increasing source position.
class ContributionLists {
public:
    // m destination texels from n source texels at `scale` destination texels per source
    // texel. Lists grow as the window yields weights, so a kernel that vanishes late fits.
    // The weights of each list are scaled to sum to one.
    ContributionLists(int m, int n, float scale, ImageFilterFunction filter)
    {
        m_starts.reserve(static_cast<std::size_t>(m) + 1);
        const bool minifying = scale < 1;
        const float window = minifying ? FilterHalfWidth / scale : FilterHalfWidth;
        for (int j = 0; j < m; ++j) {
            m_starts.push_back(m_entries.size());
            const float centre = static_cast<float>(j) / scale;
            const auto first = static_cast<std::int64_t>(std::floor(centre - window));
            const auto last = static_cast<std::int64_t>(std::ceil(centre + window));
            float sum = 0;
            for (std::int64_t k = first; k <= last; ++k) {
                const float distance = centre - static_cast<float>(k);
                const float weight = minifying ? filter(distance * scale) * scale : filter(distance);
                if (weight != 0) {
                    m_entries.push_back({ mirrored(k, n), weight });
                    sum += weight;
                }
            }
            // The sampled kernel rarely sums to exactly one (a triangle at scale 3/7 gives
            // 1.04, Lanczos-3 between texels 0.994); dividing by the sum keeps flat areas flat.
            if (sum != 0)
                for (std::size_t e = m_starts.back(); e < m_entries.size(); ++e)
                    m_entries[e].weight /= sum;
        }
        m_starts.push_back(m_entries.size());
    }

    int size() const { return static_cast<int>(m_starts.size()) - 1; }
    // The most source texels from the first to the last that one list reaches.
    int widestSpan() const
    {
        int widest = 1;
        for (int j = 0; j < size(); ++j) {
            const auto [low, high] = std::minmax_element(begin(j), end(j),
                [](const Contribution& a, const Contribution& b) { return a.index < b.index; });
            if (low != end(j))
                widest = std::max(widest, high->index - low->index + 1);
        }
        return widest;
    }
    const Contribution* begin(int j) const { return m_entries.data() + m_starts[static_cast<std::size_t>(j)]; }
    const Contribution* end(int j) const { return m_entries.data() + m_starts[static_cast<std::size_t>(j) + 1]; }

private:
    // Positions outside the axis mirror back at both ends, then stay inside it.
    static int mirrored(std::int64_t k, int n)
    {
        const std::int64_t index = k < 0 ? -k : k < n ? k : 2 * static_cast<std::int64_t>(n) - 1 - k;
        return static_cast<int>(std::clamp<std::int64_t>(index, 0, n - 1));
    }

    std::vector<std::size_t> m_starts;
    std::vector<Contribution> m_entries;
};

void accumulate(FloatPixel& sum, const FloatPixel& texel, float weight)
{
    sum.r += texel.r * weight;
    sum.g += texel.g * weight;
    sum.b += texel.b * weight;
    sum.a += texel.a * weight;
}

std::size_t area(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Filters each row of a width x height block into `columns.size()` texels.
void horizontalPass(const FloatPixel* in, int width, int height, const ContributionLists& columns, FloatPixel* out)
{
    const int outWidth = columns.size();
    for (int y = 0; y < height; ++y) {
        const FloatPixel* row = in + area(width, y);
        FloatPixel* outRow = out + area(outWidth, y);
        for (int x = 0; x < outWidth; ++x) {
            FloatPixel sum;
            for (const Contribution* c = columns.begin(x); c != columns.end(x); ++c)
                accumulate(sum, row[c->index], c->weight);
            outRow[x] = sum;
        }
    }
}

// The source rows of a resampling, each read and filtered across once while the destination
// rows that need it pass by. They are kept in a ring of as many rows as the widest span of
// source rows one destination row reads, so every row of a span has its own slot.
class FilteredRows {
public:
    FilteredRows(const std::uint8_t* source, std::size_t rowBytes, int width, GLenum colorFormat, PixelReader reader,
        const ContributionLists& columns, int ringRows)
        : m_source(source)
        , m_rowBytes(rowBytes)
        , m_width(width)
        , m_colorFormat(colorFormat)
        , m_reader(reader)
        , m_columns(columns)
        , m_sourceRow(static_cast<std::size_t>(width))
        , m_ring(area(columns.size(), ringRows))
        , m_held(static_cast<std::size_t>(ringRows), -1)
    {
    }

    const FloatPixel* row(int index)
    {
        const auto slot = static_cast<std::size_t>(index) % m_held.size();
        FloatPixel* filtered = m_ring.data() + slot * static_cast<std::size_t>(m_columns.size());
        if (m_held[slot] != index) {
            m_reader(m_source + static_cast<std::size_t>(index) * m_rowBytes, m_sourceRow.data(), m_colorFormat, m_width, 1);
            horizontalPass(m_sourceRow.data(), m_width, 1, m_columns, filtered);
            m_held[slot] = index;
        }
        return filtered;
    }

private:
    const std::uint8_t* m_source;
    std::size_t m_rowBytes;
    int m_width;
    GLenum m_colorFormat;
    PixelReader m_reader;
    const ContributionLists& m_columns;
    std::vector<FloatPixel> m_sourceRow;
    std::vector<FloatPixel> m_ring;
    std::vector<int> m_held;
};

// Filters each column of a width-wide block into `rows.size()` texels.
void verticalPass(const FloatPixel* in, int width, const ContributionLists& rows, FloatPixel* out)
{
    for (int y = 0; y < rows.size(); ++y) {
        FloatPixel* outRow = out + area(width, y);
        std::fill(outRow, outRow + width, FloatPixel {});
        for (const Contribution* c = rows.begin(y); c != rows.end(y); ++c) {
            const FloatPixel* inRow = in + area(width, c->index);
            for (int x = 0; x < width; ++x)
                accumulate(outRow[x], inRow[x], c->weight);
        }
    }
}

// Destination texels per source texel such that the end texels of both axes coincide. A
// source of one texel spreads over the destination; a destination of one texel from a
// wider source takes the same ratio of sizes rather than a scale of zero.
float endAlignedScale(int source, int destination)
{
    if (source == 1 || destination == 1)
        return static_cast<float>(destination) / static_cast<float>(source);
    return static_cast<float>(destination - 1) / static_cast<float>(source - 1);
}

// The scale from one mip level to the next: never below 1/4, which also covers a level of
// one texel, where nothing can be divided.
float mipScale(int previous, int next)
{
    if (previous == 1)
        return 0.25f;
    return std::max(0.25f, static_cast<float>(next - 1) / static_cast<float>(previous - 1));
}

} // namespace

float triangleFilter(float v)
{
    const float distance = std::fabs(v);
    return distance < 1 ? 1 - distance : 0;
}

float lanczos3Filter(float v)
{
    if (v == 0)
        return 1;
    const float distance = std::fabs(v);
    if (distance >= 3)
        return 0;
    const float y = std::numbers::pi_v<float> * distance;
    return std::sin(y) * 3 * std::sin(y / 3) / (y * y);
}

void resampleImage(const void* source, void* destination, GLenum colorFormat, GLenum dataType,
    ImageFilterFunction filter, int srcWidth, int srcHeight, int dstWidth, int dstHeight)
{
    if (srcWidth < 1 || dstWidth < 1)
        return;
    srcHeight = std::max(srcHeight, 1);
    dstHeight = std::max(dstHeight, 1);
    // Block data has no writer, so the result could never be stored; its rows cannot be read
    // one at a time either. Refused before anything is read, as the table refuses it.
    if (isBlockCompressedGlFormat(dataType))
        throw ImageConversionError("Unimplemented type of conversion");
    const auto elementSize = static_cast<std::size_t>(elementSizeOfColorFormat(colorFormat, dataType));
    const PixelWriter writer = pixelWriter(dataType);

    const ContributionLists columns(dstWidth, srcWidth, endAlignedScale(srcWidth, dstWidth), filter);
    const ContributionLists rows(dstHeight, srcHeight, endAlignedScale(srcHeight, dstHeight), filter);
    FilteredRows filteredRows(static_cast<const std::uint8_t*>(source), elementSize * static_cast<std::size_t>(srcWidth),
        srcWidth, colorFormat, pixelReader(dataType), columns, rows.widestSpan());
    std::vector<FloatPixel> outRow(static_cast<std::size_t>(dstWidth));
    auto* out = static_cast<std::uint8_t*>(destination);
    for (int y = 0; y < dstHeight; ++y) {
        std::fill(outRow.begin(), outRow.end(), FloatPixel {});
        for (const Contribution* c = rows.begin(y); c != rows.end(y); ++c) {
            const FloatPixel* inRow = filteredRows.row(c->index);
            for (int x = 0; x < dstWidth; ++x)
                accumulate(outRow[static_cast<std::size_t>(x)], inRow[x], c->weight);
        }
        writer(outRow.data(), out + area(dstWidth, y) * elementSize, colorFormat, dstWidth, 1);
    }
}

void buildMipmapChain(const void* source, std::span<void* const> levels, GLenum colorFormat, GLenum dataType,
    ImageFilterFunction filter, int width, int height)
{
    if (width < 1)
        return;
    height = std::max(height, 1);
    std::vector<FloatPixel> previous(area(width, height));
    pixelReader(dataType)(source, previous.data(), colorFormat, width, height);
    std::vector<FloatPixel> rowsFiltered;
    std::vector<FloatPixel> next;
    for (void* level : levels) {
        const int nextWidth = std::max(width / 2, 1);
        const int nextHeight = std::max(height / 2, 1);
        const ContributionLists columns(nextWidth, width, mipScale(width, nextWidth), filter);
        rowsFiltered.assign(area(nextWidth, height), FloatPixel {});
        horizontalPass(previous.data(), width, height, columns, rowsFiltered.data());

        const ContributionLists rows(nextHeight, height, mipScale(height, nextHeight), filter);
        next.assign(area(nextWidth, nextHeight), FloatPixel {});
        verticalPass(rowsFiltered.data(), nextWidth, rows, next.data());

        pixelWriter(dataType)(next.data(), level, colorFormat, nextWidth, nextHeight);
        previous.swap(next);
        width = nextWidth;
        height = nextHeight;
    }
}

} // namespace engine
