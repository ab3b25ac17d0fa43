#pragma once

#include "toolkit/graphics/Graphic.h"
#include "toolkit/graphics/PngCodec.h"

namespace tk {

// A PNG picture held as 8-bit colour rows (B, G, R) and, when the picture has one, an alpha
// plane with one byte per pixel. colorType() and bitDepth() tell what the file stored.
class PngImage : public Graphic {
public:
    PngImage() = default;
    PngImage(int width, int height, bool withAlpha = false);
    PngImage(const PngImage& other) = default;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::unique_ptr<Graphic> clone() const override;

    int width() const override { return m_colors.width(); }
    int height() const override { return m_colors.height(); }
    PngColorType colorType() const { return m_colorType; }
    int bitDepth() const { return m_bitDepth; }
    bool hasAlpha() const { return !m_alpha.empty(); }

    // Changes the canvas size keeping the picture at the top left; new pixels are black and,
    // with an alpha plane, fully transparent.
    void resize(int width, int height);

    std::uint8_t* scanLine(int y);
    const std::uint8_t* scanLine(int y) const;
    // The alpha bytes of row y, or nullptr for a picture without alpha.
    std::uint8_t* alphaScanLine(int y);
    const std::uint8_t* alphaScanLine(int y) const;
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);

    size_t loadFromBytes(std::span<const std::uint8_t> data, std::string_view source) override;
    std::vector<std::uint8_t> saveToBytes() const override;
    PixelBuffer toPixels() const override;

protected:
    void assignGraphic(const Graphic& source) override;

private:
    void checkRow(int y) const;

    PngColorType m_colorType = PngColorType::Rgb;
    int m_bitDepth = 8;
    PixelBuffer m_colors{0, 0, PixelFormat::Bit24};
    std::vector<std::uint8_t> m_alpha;
};

} // namespace tk
