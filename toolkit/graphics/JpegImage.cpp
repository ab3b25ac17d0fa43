/*
 * Keeps a JPEG in two forms: the decoded pixels, used for size and drawing, and the original file
 * bytes, used for saving. Loading fills both, while assigning a different kind of graphic leaves
 * only pixels, which are compressed on each save.
 */
#include "toolkit/graphics/JpegImage.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/graphics/JpegCodec.h"

namespace tk {

const ClassInfo& JpegImage::staticClassInfo()
{
    static const ClassInfo info("TJPEGImage", &Graphic::staticClassInfo(), {},
                                [](Component*) -> Persistent* { return new JpegImage; });
    return info;
}

std::unique_ptr<Graphic> JpegImage::clone() const
{
    return std::make_unique<JpegImage>(*this);
}

void JpegImage::setQuality(int quality)
{
    if (quality == m_quality)
        return;
    m_quality = quality;
    changed();
}

size_t JpegImage::loadFromBytes(std::span<const std::uint8_t> data, std::string_view source)
{
    // Decoding comes first: if it throws, the picture still holds its previous pixels and bytes.
    m_pixels = decodeJpeg(data, source);
    m_data.assign(data.begin(), data.end());
    changed();
    return data.size();
}

std::vector<std::uint8_t> JpegImage::saveToBytes() const
{
    // Original bytes win, so the quality setting takes effect only for a picture without them.
    if (!m_data.empty())
        return m_data;
    return encodeJpeg(m_pixels, m_quality);
}

void JpegImage::assignGraphic(const Graphic& source)
{
    if (const auto* jpeg = dynamic_cast<const JpegImage*>(&source)) {
        m_data = jpeg->m_data;
        m_pixels = jpeg->m_pixels;
        m_quality = jpeg->m_quality;
    } else {
        // The old bytes describe the previous picture, and saveToBytes would write them if they
        // stayed.
        m_data.clear();
        m_pixels = source.toPixels().converted(PixelFormat::Bit24);
    }
    changed();
}

} // namespace tk
