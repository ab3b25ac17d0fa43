#pragma once

#include "toolkit/graphics/Graphic.h"

namespace tk {

// A JPEG picture. It keeps the file it was read from, so saving writes the same bytes; a
// picture assigned from another graphic is compressed with quality() when saved.
class JpegImage : public Graphic {
public:
    JpegImage() = default;
    JpegImage(const JpegImage& other) = default;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::unique_ptr<Graphic> clone() const override;

    int width() const override { return m_pixels.width(); }
    int height() const override { return m_pixels.height(); }

    int quality() const { return m_quality; }
    void setQuality(int quality);

    size_t loadFromBytes(std::span<const std::uint8_t> data, std::string_view source) override;
    std::vector<std::uint8_t> saveToBytes() const override;
    PixelBuffer toPixels() const override { return m_pixels; }

protected:
    void assignGraphic(const Graphic& source) override;

private:
    bool sizePrefixedData() const override { return true; }

    std::vector<std::uint8_t> m_data;
    PixelBuffer m_pixels{0, 0, PixelFormat::Bit24};
    int m_quality = 90;
};

} // namespace tk
