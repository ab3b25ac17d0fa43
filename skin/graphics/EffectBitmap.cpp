/*
 * Works out picture effects on the processor, byte by byte on 24-bit rows that the constructor
 * allocates. Transitions clamp their factor, turn it into a blend weight or a number of columns or
 * rows, and write the result over this picture, so calling one again starts from the already
 * blended pixels. Filters also change the picture in place, while the geometric copies read it and
 * write to a target. The blurs share maskedBlur, and blended channels go through channel, which
 * rounds and clamps them.
 */
#include "skin/graphics/EffectBitmap.h"

#include "skin/graphics/Bitmap.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/BitmapSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace skin {

namespace {

// The test is written as not greater than 0 so that NaN also ends as 0; passed on, it would reach
// the conversion to int of the band widths.
double clampFactor(double factor)
{
    if (!(factor > 0))
        return 0;
    return factor > 1 ? 1 : factor;
}

// Rounds to nearest, ties to even, and clamps to a channel; NaN gives 0. Adding and taking
// away 1.5 x 2^52 leaves no fraction bits, so the addition itself rounds, half to even
// (the default rounding mode), without a library call.
std::uint8_t channel(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    constexpr double Shift = 6755399441055744.0;
    // 2.5 becomes 2, 3.5 becomes 4 and 254.7 becomes 255. The two steps must stay as written: a
    // build that lets the compiler regroup floating-point terms could cancel Shift and leave plain
    // truncation.
    return static_cast<std::uint8_t>((value + Shift) - Shift);
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t)
{
    return channel(from * (1 - t) + to * t);
}

// target may be the same pixel as from or to, as the transitions use it: a channel is read before
// it is written, and the other channels do not depend on it.
void mixPixel(std::uint8_t* target, const std::uint8_t* from, const std::uint8_t* to, double t)
{
    for (int c = 0; c < 3; ++c)
        target[c] = mix(from[c], to[c], t);
}

int roundToInt(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// A rounded coordinate within 0 .. limit - 1.
int clampIndex(double value, int limit)
{
    if (!(value > 0))
        return 0;
    if (value >= limit - 1)
        return limit - 1;
    return roundToInt(value);
}

// The blur samples before and after v: v -+ amount, falling back as the blurs always have
// (to v itself before the start, to limit - v past the end) and then cut to the picture.
int sampleBefore(int v, int amount, int limit)
{
    std::int64_t sample = std::int64_t(v) - amount;
    if (sample < 0)
        sample = v;
    return static_cast<int>(std::clamp<std::int64_t>(sample, 0, limit - 1));
}

int sampleAfter(int v, int amount, int limit, int fallbackLimit)
{
    std::int64_t sample = std::int64_t(v) + amount;
    // With both limits 10, v 8 and amount 5 give 13, which falls back to 10 - 8 = 2; v 0 with
    // amount 10 falls back to 10 and is cut to 9.
    if (sample >= limit)
        sample = fallbackLimit - v;
    return static_cast<int>(std::clamp<std::int64_t>(sample, 0, limit - 1));
}

// Does no range check, so x and y must already lie within the picture; the bytes are writable even
// for a const picture.
std::uint8_t* pixelAt(const EffectBitmap& bitmap, int x, int y)
{
    return bitmap.scanLine(y) + 3 * x;
}

bool isWhite(const EffectBitmap& mask, int x, int y)
{
    return mask.pixel(x, y) == 0xFFFFFF;
}

std::mt19937& noiseGenerator()
{
    static std::mt19937 generator { std::random_device {}() };
    return generator;
}

} // namespace

EffectBitmap::EffectBitmap(int width, int height)
    : m_surface(tk::BitmapSurface::create())
{
    const std::int64_t w = std::max(width, 0);
    const std::int64_t h = std::max(height, 0);
    // One empty side leaves both at 0, which is why later checks of m_width alone recognise an
    // empty picture.
    if (w == 0 || h == 0)
        return;
    if (w > Bitmap::MaxSide || h > Bitmap::MaxSide || w * h > Bitmap::MaxPixels)
        throw tk::Exception("Can't allocate the DIB handle");
    m_surface->reallocate(static_cast<int>(w), static_cast<int>(h), tk::PixelFormat::Bit24, {});
    if (!m_surface->bits())
        throw tk::Exception("Can't allocate the DIB handle");
    m_width = static_cast<int>(w);
    m_height = static_cast<int>(h);
    m_rowLength = tk::rowStride(m_width, tk::PixelFormat::Bit24);
#ifdef _WIN32
    BITMAPINFOHEADER& header = m_info.bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_width;
    // A negative height tells GDI that the first row in memory is the top one; with a positive one
    // the picture would appear upside down.
    header.biHeight = -m_height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
#endif
}

EffectBitmap::EffectBitmap(const EffectBitmap& other)
    : EffectBitmap(other.m_width, other.m_height)
{
    if (size() != 0)
        std::memcpy(bits(), other.bits(), size());
}

// The moves and the destructor are defined here because unique_ptr needs the complete
// BitmapSurface to delete it. A moved-from picture keeps its size numbers but has given up its
// surface, so it may be assigned to or destroyed, but its pixels must not be used.
EffectBitmap::EffectBitmap(EffectBitmap&& other) noexcept = default;
EffectBitmap& EffectBitmap::operator=(EffectBitmap&& other) noexcept = default;
EffectBitmap::~EffectBitmap() = default;

std::uint8_t* EffectBitmap::bits() const
{
    return m_width == 0 ? nullptr : m_surface->bits();
}

std::uint32_t EffectBitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::uint8_t* p = pixelAt(*this, x, y);
    return p[0] | (p[1] << 8) | (std::uint32_t(p[2]) << 16);
}

void EffectBitmap::setPixel(int x, int y, std::uint32_t value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::uint8_t* p = pixelAt(*this, x, y);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
}

void EffectBitmap::setLine(int y, const std::uint8_t* line)
{
    if (y >= 0 && y < m_height)
        std::memcpy(scanLine(y), line, 3 * static_cast<std::size_t>(m_width));
}

void EffectBitmap::getScanLine(int y, std::uint8_t* line) const
{
    if (y >= 0 && y < m_height)
        std::memcpy(line, scanLine(y), 3 * static_cast<std::size_t>(m_width));
}

// ---- Transitions ----

void EffectBitmap::morph(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming))
        return;
    const double t = clampFactor(factor);
    const std::size_t channels = 3 * static_cast<std::size_t>(m_width);
    // Large pictures look every blend up in a table of all 65536 pairs, made for this factor.
    std::vector<std::uint8_t> table;
    // Filling the table costs 65536 blends, so it pays from that many channel bytes on: 148 x 148
    // pixels have 65712 and use it, 147 x 147 have 64827 and blend directly. Both ways give the
    // same bytes, as the table is filled by mix.
    if (channels * m_height >= 65536) {
        table.resize(65536);
        for (int from = 0; from < 256; ++from)
            for (int to = 0; to < 256; ++to)
                table[from << 8 | to] = mix(static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), t);
    }
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = scanLine(y);
        const std::uint8_t* other = incoming.scanLine(y);
        if (table.empty())
            for (std::size_t i = 0; i < channels; ++i)
                row[i] = mix(row[i], other[i], t);
        else
            for (std::size_t i = 0; i < channels; ++i)
                row[i] = table[row[i] << 8 | other[i]];
    }
}

void EffectBitmap::morphRect(const EffectBitmap& incoming, double factor, const tk::Rect& rect, int startX, int startY)
{
    const double t = clampFactor(factor);
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, m_height); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, m_width); ++x) {
            // The offset is taken from the uncut rect, so cutting keeps the pictures aligned: with
            // rect.left -5 and startX 0, column 0 takes incoming's column 5.
            const std::int64_t sx = std::int64_t(startX) + x - rect.left;
            const std::int64_t sy = std::int64_t(startY) + y - rect.top;
            if (sx >= 0 && sy >= 0 && sx < incoming.m_width && sy < incoming.m_height)
                mixPixel(pixelAt(*this, x, y), pixelAt(*this, x, y),
                         pixelAt(incoming, static_cast<int>(sx), static_cast<int>(sy)), t);
        }
}

void EffectBitmap::copyRect(const EffectBitmap& incoming, const tk::Rect& rect, int startX, int startY)
{
    // Unlike in morphRect the last column and row belong to the rect, so it is cut to the last
    // valid index and the loops include their end.
    const int right = std::min(rect.right, m_width - 1);
    const int bottom = std::min(rect.bottom, m_height - 1);
    for (int y = std::max(rect.top, 0); y <= bottom; ++y)
        for (int x = std::max(rect.left, 0); x <= right; ++x) {
            const std::int64_t sx = std::int64_t(startX) + x - rect.left;
            const std::int64_t sy = std::int64_t(startY) + y - rect.top;
            if (sx >= 0 && sy >= 0 && sx < incoming.m_width && sy < incoming.m_height)
                std::memcpy(pixelAt(*this, x, y), pixelAt(incoming, static_cast<int>(sx), static_cast<int>(sy)), 3);
        }
}

void EffectBitmap::morphHorizontalGradient(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_width == 0)
        return;
    const int w = m_width;
    const int band = roundToInt(w * clampFactor(factor));
    // The weight passed to mixPixel below is that of this picture, rising from 0 at the band's
    // edge. With width 100 and factor 0.5, band is 50, ramp is 25 and the band covers columns 25
    // to 75; column 15 keeps 10 x 0.04 = 0.4 of this picture. At factor 0 the centre column is
    // already the incoming one.
    const int ramp = (w - band) / 2;
    const double step = ramp == 0 ? 1 : 1.0 / ramp;
    const int first = std::max(0, w / 2 - band / 2);
    const int last = std::min(w - 1, w / 2 + band / 2);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = scanLine(y);
        const std::uint8_t* other = incoming.scanLine(y);
        std::memcpy(row + 3 * first, other + 3 * first, 3 * static_cast<std::size_t>(last - first + 1));
        for (int n = first; n >= 0; --n)
            mixPixel(row + 3 * n, other + 3 * n, row + 3 * n, std::min(1.0, (first - n) * step));
        for (int n = last; n < w; ++n)
            mixPixel(row + 3 * n, other + 3 * n, row + 3 * n, std::min(1.0, (n - last) * step));
    }
}

void EffectBitmap::morphVerticalGradient(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_height == 0)
        return;
    const int h = m_height;
    const int band = roundToInt(h * clampFactor(factor));
    // The ramp is measured from h - 1 here, not from h: height 100 and factor 0.5 give (99 - 50) /
    // 2 = 24. At factor 1 it is -1 / 2, which int division makes 0.
    const int ramp = (h - 1 - band) / 2;
    // Without a ramp every row outside the band takes the incoming row.
    const double step = ramp == 0 ? 0 : 1.0 / ramp;
    const int first = std::max(0, h / 2 - band / 2);
    const int last = std::min(h - 1, h / 2 + band / 2);
    const std::size_t bytes = 3 * static_cast<std::size_t>(m_width);
    for (int y = first; y <= last; ++y)
        std::memcpy(scanLine(y), incoming.scanLine(y), bytes);
    auto blendRow = [&](int y, double t) {
        std::uint8_t* row = scanLine(y);
        const std::uint8_t* other = incoming.scanLine(y);
        for (std::size_t i = 0; i < bytes; ++i)
            row[i] = mix(other[i], row[i], std::min(1.0, t));
    };
    for (int y = first; y >= 0; --y)
        blendRow(y, (first - y) * step);
    for (int y = last; y < h; ++y)
        blendRow(y, (y - last) * step);
}

void EffectBitmap::morphGradient(const EffectBitmap& incoming, double factor)
{
    if (m_width < m_height)
        morphVerticalGradient(incoming, factor);
    else
        morphHorizontalGradient(incoming, factor);
}

void EffectBitmap::morphLeftGradient(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_width == 0)
        return;
    // With one column the clamp below would have a lower bound of 1 above an upper bound of 0,
    // which std::clamp does not allow.
    if (m_width == 1) {
        std::memcpy(bits(), incoming.bits(), size());
        return;
    }
    // The lower bound of 1 keeps the division valid. With width 100 and factor 0.5 last is 50:
    // column 0 is all incoming, column 25 half and column 50 all this picture. At factor 1 the
    // ramp spans the whole width, so the last column still shows this picture.
    const int last = std::clamp(roundToInt(m_width * clampFactor(factor)), 1, m_width - 1);
    const double step = 1.0 / last;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = scanLine(y);
        const std::uint8_t* other = incoming.scanLine(y);
        for (int n = 0; n <= last; ++n)
            mixPixel(row + 3 * n, other + 3 * n, row + 3 * n, std::min(1.0, n * step));
    }
}

void EffectBitmap::morphRightGradient(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_width == 0)
        return;
    const int w = m_width;
    // start is at most w - 1, so step does not divide by 0. Width 100 and factor 0.5 start at 50,
    // where 49 x 0.02 = 0.98 of this picture is left; at factor 0 the last column alone becomes
    // the incoming one.
    const int start = std::clamp(w - roundToInt(w * clampFactor(factor)), 0, w - 1);
    const double step = 1.0 / (w - start);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = scanLine(y);
        const std::uint8_t* other = incoming.scanLine(y);
        for (int n = w - 1; n >= start; --n)
            mixPixel(row + 3 * n, other + 3 * n, row + 3 * n, std::min(1.0, (w - 1 - n) * step));
    }
}

void EffectBitmap::morphPush(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_width == 0)
        return;
    const int w = m_width;
    const int last = std::clamp(roundToInt(w * clampFactor(factor)), 0, w - 1);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = scanLine(y);
        // The old columns have to move before incoming is written over their place, and with
        // memmove because the two ranges can overlap. With width 100 and factor 0.25 last is 25:
        // columns 0 to 73 move to 26 to 99, and incoming's 74 to 99 fill 0 to 25. At factor 1
        // nothing is left to move.
        std::memmove(row + 3 * (last + 1), row, 3 * static_cast<std::size_t>(w - last - 1));
        std::memcpy(row, incoming.scanLine(y) + 3 * (w - last - 1), 3 * static_cast<std::size_t>(last + 1));
    }
}

namespace {

// The columns a slide shows of the incoming picture: at least one, at most all but one, and
// the single column of a one pixel wide picture.
int slideWidth(int width, double factor)
{
    return std::max(1, std::min(roundToInt(width * clampFactor(factor)), width - 1));
}

} // namespace

void EffectBitmap::morphLeftSlide(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_width == 0)
        return;
    // Incoming's right end enters at the left edge: with width 100 and factor 0.3 its columns 70
    // to 99 land on 0 to 29. Unlike in morphPush the rest of this picture stays where it is.
    const int shown = slideWidth(m_width, factor);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(scanLine(y), incoming.scanLine(y) + 3 * (m_width - shown), 3 * static_cast<std::size_t>(shown));
}

void EffectBitmap::morphRightSlide(const EffectBitmap& incoming, double factor)
{
    if (!sameSize(incoming) || m_width == 0)
        return;
    const int shown = slideWidth(m_width, factor);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(scanLine(y) + 3 * (m_width - shown), incoming.scanLine(y), 3 * static_cast<std::size_t>(shown));
}

// ---- Filters ----

namespace {

template <class Change>
void changeChannels(EffectBitmap& bitmap, Change change)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* row = bitmap.scanLine(y);
        for (int i = 0; i < 3 * bitmap.width(); ++i)
            row[i] = change(row[i]);
    }
}

} // namespace

void EffectBitmap::changeBrightness(double factor)
{
    const double t = clampFactor(factor);
    // Moves a channel towards 255: 100 with factor 0.2 becomes 80 + 51 = 131.
    changeChannels(*this, [t](std::uint8_t v) { return channel(v * (1 - t) + 255 * t); });
}

void EffectBitmap::changeDarkness(double factor)
{
    const double t = clampFactor(factor);
    changeChannels(*this, [t](std::uint8_t v) { return channel(v * (1 - t)); });
}

void EffectBitmap::invert()
{
    changeChannels(*this, [](std::uint8_t v) { return static_cast<std::uint8_t>(255 - v); });
}

void EffectBitmap::grayScale()
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            std::uint8_t* p = pixelAt(*this, x, y);
            // The weights add up to 1, so white stays white; p[2] is red, and a pure red of 255
            // gives 76.
            const std::uint8_t gray = channel(0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0]);
            p[0] = p[1] = p[2] = gray;
        }
}

void EffectBitmap::splitBlur(int amount)
{
    if (amount == 0)
        return;
    // An empty mask tells maskedBlur that there is none, so no pixel is left out.
    EffectBitmap noMask(0, 0);
    maskedBlur(noMask, amount, [](int, int, int, int, int) { return true; });
}

// takes receives the pixel, its two sample columns and its upper sample row, and can still turn
// down a pixel that the mask let through.
template <class Sampled>
void EffectBitmap::maskedBlur(const EffectBitmap& mask, int amount, Sampled takes)
{
    const bool masked = mask.m_width != 0;
    for (int y = 0; y < m_height; ++y) {
        const int y1 = sampleBefore(y, amount, m_height);
        const int y2 = sampleAfter(y, amount, m_height, m_height);
        for (int x = 0; x < m_width; ++x) {
            if (masked && isWhite(mask, x, y))
                continue;
            const int x1 = sampleBefore(x, amount, m_width);
            const int x2 = sampleAfter(x, amount, m_width, m_width);
            if (!takes(x, y, x1, x2, y1))
                continue;
            // The samples come from the picture being written, so some of them may already be
            // blurred. The result depends on this scan order; handling the rows in another order
            // or at the same time would change it.
            const std::uint8_t* a = pixelAt(*this, x1, y1);
            const std::uint8_t* b = pixelAt(*this, x2, y1);
            const std::uint8_t* c = pixelAt(*this, x1, y2);
            const std::uint8_t* d = pixelAt(*this, x2, y2);
            std::uint8_t* p = pixelAt(*this, x, y);
            // The sum of four bytes is at most 1020, and the shift drops the remainder: 10, 10, 10
            // and 13 give 43 >> 2 = 10.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k]) >> 2);
        }
    }
}

namespace {

bool maskFits(const EffectBitmap& bitmap, const EffectBitmap& mask)
{
    return bitmap.width() != 0 && bitmap.height() != 0 && mask.width() == bitmap.width()
        && mask.height() >= bitmap.height();
}

} // namespace

void EffectBitmap::maskBlur(const EffectBitmap& mask, int amount)
{
    if (amount == 0 || !maskFits(*this, mask))
        return;
    maskedBlur(mask, amount, [](int, int, int, int, int) { return true; });
}

void EffectBitmap::maskAntialiasing(const EffectBitmap& mask, int amount)
{
    if (amount == 0 || !maskFits(*this, mask))
        return;
    const int h = m_height;
    maskedBlur(mask, amount, [&mask, amount, h](int, int y, int x1, int x2, int y1) {
        // The mask is sampled down to its own height, while the colours are cut to the picture.
        // With a mask 12 high on a picture 10 high, y 8 and amount 3 test mask row 11 but blur
        // with picture row 10 - 8 = 2.
        const int y2 = sampleAfter(y, amount, mask.height(), h);
        return isWhite(mask, x1, y1) || isWhite(mask, x2, y1) || isWhite(mask, x1, y2) || isWhite(mask, x2, y2);
    });
}

void EffectBitmap::maskFillColor(const EffectBitmap& mask, tk::Color color, double factor)
{
    if (!maskFits(*this, mask))
        return;
    const tk::Color rgb = tk::colorToRgb(color);
    const double fill[3] = { double(tk::blueOf(rgb)), double(tk::greenOf(rgb)), double(tk::redOf(rgb)) };
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (isWhite(mask, x, y))
                continue;
            std::uint8_t* p = pixelAt(*this, x, y);
            // factor is not clamped here, so beyond 1 it overshoots the colour until channel cuts
            // the result: 100 towards 200 by 1.5 gives 250.
            for (int c = 0; c < 3; ++c)
                p[c] = channel(p[c] * (1 - factor) + factor * fill[c]);
        }
}

void EffectBitmap::mosaic(int blockSize)
{
    if (blockSize < 2)
        return;
    // This works in place because a block's top-left pixel is its own source and keeps its value
    // while the rest of the block reads it. With blocks of 4, pixel (6, 5) takes (4, 4).
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            std::memcpy(pixelAt(*this, x, y), pixelAt(*this, x - x % blockSize, y - y % blockSize), 3);
}

namespace {

// Adds Random(amount) - amount / 2 to the channels of every pixel: one draw for all three
// (mono) or one draw each.
void addNoise(EffectBitmap& bitmap, int amount, std::mt19937& random, bool perChannel)
{
    if (amount <= 0)
        return;
    // Both ends of the distribution are included, so an amount of 0 would make the range invalid.
    // An amount of 10 draws 0 to 9 and adds -5 to 4.
    std::uniform_int_distribution<int> draw(0, amount - 1);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            std::uint8_t* p = pixelAt(bitmap, x, y);
            int noise = draw(random) - amount / 2;
            for (int c = 0; c < 3; ++c) {
                if (perChannel && c > 0)
                    noise = draw(random) - amount / 2;
                p[c] = channel(double(p[c]) + noise);
            }
        }
}

} // namespace

void EffectBitmap::addMonoNoise(int amount)
{
    addNoise(*this, amount, noiseGenerator(), false);
}

void EffectBitmap::addMonoNoise(int amount, std::mt19937& random)
{
    addNoise(*this, amount, random, false);
}

void EffectBitmap::addColorNoise(int amount)
{
    addNoise(*this, amount, noiseGenerator(), true);
}

void EffectBitmap::addColorNoise(int amount, std::mt19937& random)
{
    addNoise(*this, amount, random, true);
}

void EffectBitmap::wave(int xDiv, int yDiv, int ratio)
{
    if (xDiv == 0 || yDiv == 0 || m_width == 0)
        return;
    // The copy is needed because a displaced pixel may come from a place this loop has already
    // written.
    const EffectBitmap source(*this);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const int sx = clampIndex(x + ratio * std::sin(double(y) / yDiv), m_width);
            const int sy = clampIndex(y + ratio * std::sin(double(x) / xDiv), m_height);
            std::memcpy(pixelAt(*this, x, y), pixelAt(source, sx, sy), 3);
        }
}

// ---- Geometric copies ----

void EffectBitmap::resize(EffectBitmap& target) const
{
    if (m_width == 0 || target.m_width == 0)
        return;
    const double fx = double(target.m_width - 1) / m_width;
    const double fy = double(target.m_height - 1) / m_height;
    // Each source pixel paints a block, and later blocks overwrite earlier ones where they
    // overlap; the extra column and row close the gaps that rounding would leave. From 10 to 20
    // columns fx is 1.9 and blocks are 3 wide, starting at 0, 2, 4 and so on. From 10 to 5 columns
    // they are 1 wide, and source columns 2 and 3 both land on 1, where 3 stays.
    const int blockWidth = roundToInt(fx) + 1;
    const int blockHeight = roundToInt(fy) + 1;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const int left = roundToInt(fx * x);
            const int top = roundToInt(fy * y);
            const int right = std::min(left + blockWidth, target.m_width);
            const int bottom = std::min(top + blockHeight, target.m_height);
            for (int ty = top; ty < bottom; ++ty)
                for (int tx = left; tx < right; ++tx)
                    std::memcpy(pixelAt(target, tx, ty), pixelAt(*this, x, y), 3);
        }
}

void EffectBitmap::rotateLeft(EffectBitmap& target) const
{
    // The right column becomes the top row: (0, 0) goes to (0, m_width - 1). target needs the two
    // sides exchanged to hold the whole result, and it must be another picture, since this one is
    // still being read.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            target.setPixel(y, m_width - 1 - x, pixel(x, y));
}

void EffectBitmap::rotateRight(EffectBitmap& target) const
{
    // Here the left column becomes the top row: (0, 0) goes to (m_height - 1, 0).
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            target.setPixel(m_height - 1 - y, x, pixel(x, y));
}

void EffectBitmap::flipVertical(EffectBitmap& target) const
{
    // Writing into this picture itself would overwrite the lower rows before they are read, so
    // target must be another one.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            target.setPixel(x, m_height - 1 - y, pixel(x, y));
}

} // namespace skin
