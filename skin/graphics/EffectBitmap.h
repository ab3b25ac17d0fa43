#pragma once

#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {
class BitmapSurface;
}

namespace skin {

// A 24-bit picture for whole-picture effects: transitions that blend another picture in by a
// factor between 0 and 1, colour filters, blurs, mask-driven filters and geometric copies.
// Rows are top first, blue, green, red per pixel, padded to four bytes; on Windows they are
// a DIB section without a device context of its own. Its size never changes. A pixel as an
// integer is blue + green << 8 + red << 16. Every computed channel is clamped to 0..255, and
// every sample and rectangle is cut to the pictures, so no effect reads or writes outside.
class EffectBitmap {
public:
    // A zero or negative side gives an empty picture; a size beyond the skin bitmap's limits
    // throws tk::Exception.
    EffectBitmap(int width, int height);
    EffectBitmap(const EffectBitmap& other);
    EffectBitmap(EffectBitmap&& other) noexcept;
    EffectBitmap& operator=(const EffectBitmap&) = delete;
    EffectBitmap& operator=(EffectBitmap&& other) noexcept;
    ~EffectBitmap();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bytes per row (3 x width, padded to four) and bytes of all rows.
    int rowLength() const { return m_rowLength; }
    std::size_t size() const { return static_cast<std::size_t>(m_rowLength) * m_height; }
    std::uint8_t* bits() const;
    std::uint8_t* scanLine(int y) const { return bits() + static_cast<std::ptrdiff_t>(y) * m_rowLength; }

    // 0 outside the picture; setPixel does nothing there.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t value);
    // Copy 3 x width bytes into row y, or out of it.
    void setLine(int y, const std::uint8_t* line);
    void getScanLine(int y, std::uint8_t* line) const;

    // Transitions: this picture is the current one, incoming the one that comes in. All but
    // morphRect and copyRect do nothing when incoming's size differs.
    void morph(const EffectBitmap& incoming, double factor);
    // Blends rect of this picture with incoming's area whose top-left is (startX, startY).
    void morphRect(const EffectBitmap& incoming, double factor, const tk::Rect& rect, int startX, int startY);
    // Copies incoming's area at (startX, startY) onto rect; right and bottom are included.
    void copyRect(const EffectBitmap& incoming, const tk::Rect& rect, int startX, int startY);
    // A band of incoming opening from the centre, with linear ramps on both sides: across
    // the columns (horizontal), across the rows (vertical), or along the longer side.
    void morphHorizontalGradient(const EffectBitmap& incoming, double factor);
    void morphVerticalGradient(const EffectBitmap& incoming, double factor);
    void morphGradient(const EffectBitmap& incoming, double factor);
    // Incoming with a ramp into this picture, growing from the left or from the right edge.
    void morphLeftGradient(const EffectBitmap& incoming, double factor);
    void morphRightGradient(const EffectBitmap& incoming, double factor);
    // Incoming pushes this picture out to the right.
    void morphPush(const EffectBitmap& incoming, double factor);
    // Incoming slides in over this picture from the left or from the right.
    void morphLeftSlide(const EffectBitmap& incoming, double factor);
    void morphRightSlide(const EffectBitmap& incoming, double factor);

    // Filters. Factors of brightness and darkness are clamped to 0..1.
    void changeBrightness(double factor);
    void changeDarkness(double factor);
    void invert();
    void grayScale();
    // Each pixel becomes the mean of the four samples at +-amount in both directions,
    // in place, row by row; 0 changes nothing.
    void splitBlur(int amount);
    // Blocks of blockSize x blockSize take their top-left pixel; below 2 changes nothing.
    void mosaic(int blockSize);
    // Adds a random value in -amount / 2 .. amount - 1 - amount / 2 to each pixel (all its
    // channels alike) or to each channel; an amount of 0 or less changes nothing.
    void addMonoNoise(int amount);
    void addMonoNoise(int amount, std::mt19937& random);
    void addColorNoise(int amount);
    void addColorNoise(int amount, std::mt19937& random);
    // Displaces each pixel by ratio x sin of the other coordinate divided by xDiv or yDiv.
    void wave(int xDiv, int yDiv, int ratio);
    // The mask filters work on pixels whose mask pixel is not white; they do nothing when
    // the mask is narrower or wider than this picture or lower than it. Antialiasing blurs
    // only pixels next to a white mask sample; fill blends the colour in by factor.
    void maskAntialiasing(const EffectBitmap& mask, int amount);
    void maskBlur(const EffectBitmap& mask, int amount);
    void maskFillColor(const EffectBitmap& mask, tk::Color color, double factor);

    // Geometric copies into target, whose pixels outside it are skipped: scaled by blocks,
    // rotated a quarter turn to the left (counter-clockwise) or right, flipped upside down.
    void resize(EffectBitmap& target) const;
    void rotateLeft(EffectBitmap& target) const;
    void rotateRight(EffectBitmap& target) const;
    void flipVertical(EffectBitmap& target) const;

#ifdef _WIN32
    HBITMAP handle() const;
    const BITMAPINFO& bitmapInfo() const { return m_info; }
    // A picture of the bitmap's size holding its pixels.
    static std::unique_ptr<EffectBitmap> fromBitmap(HBITMAP bitmap);
    void draw(HDC dc, int x, int y) const;
    void stretch(HDC dc, int x, int y, int width, int height) const;
    // The unscaled width x height area whose top-left is (x, y) onto (targetX, targetY).
    void drawRect(HDC dc, int targetX, int targetY, int x, int y, int width, int height) const;
#endif

private:
    bool sameSize(const EffectBitmap& other) const
    {
        return other.m_width == m_width && other.m_height == m_height;
    }
    template <class Sampled>
    void maskedBlur(const EffectBitmap& mask, int amount, Sampled takes);

    std::unique_ptr<tk::BitmapSurface> m_surface;
    int m_width = 0;
    int m_height = 0;
    int m_rowLength = 0;
#ifdef _WIN32
    BITMAPINFO m_info {};
#endif
};

} // namespace skin
