#pragma once
// The image the engine creates: a BaseImage with settable dimensions, a blank state (shape and
// format known, no pixels yet), pictures in and out (toolkit bitmaps, PNG pictures, pixel
// buffers, the frame buffer, GL textures) and per-pixel operations.

#include "engine/textures/BaseImage.h"

#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Color.h"

#include <memory>

namespace tk {
class Bitmap;
class PixelBuffer;
class PngImage;
} // namespace tk

namespace engine {

struct Pixel24 {
    std::uint8_t r, g, b;
};
struct Pixel32 {
    std::uint8_t r, g, b, a;
};

class Image : public BaseImage {
public:
    explicit Image(tk::Persistent* owner = nullptr);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Changing the shape makes the image blank; a negative dimension fails an assertion, one
    // over the bounds gives the error picture.
    void setWidth(int value);
    void setHeight(int value);
    void setDepth(int value);
    void setCubeMap(bool value);
    void setTextureArray(bool value);
    void setInternalFormat(InternalFormat value);
    bool verticalReverseOnAssignFromBitmap() const { return m_verticalReverse; }
    void setVerticalReverseOnAssignFromBitmap(bool value) { m_verticalReverse = value; }
    bool blank() const override { return m_blank; }
    // Leaving the blank state allocates the block for the current shape.
    void setBlank(bool value) override;

    // Converts every level to another colour format and data type.
    void setColorFormatDataType(GLenum colorFormat, GLenum dataType);
    // Narrows, then the address of an RGBA8 row; null for a blank image.
    Pixel32* scanLine(int index);

    void unMipmap() override;
    void generateMipmap(ImageFilterFunction filter) override;

    // From another image, a toolkit bitmap (8, 24 or 32 bits), a PNG picture or any other
    // picture; the source is never changed.
    void assign(const tk::Persistent& source) override;
    void assignFromPixels(const tk::PixelBuffer& pixels);
    void assignFromBitmap24WithoutRgbSwap(const tk::Bitmap& bitmap);
    // The 2D texture of that GL name in the current context, as RGBA8.
    void assignFromTexture2D(GLuint textureName);
    // The 2D texture of the handle, read in the context that holds its name (made current for
    // the read when it is not); an empty RGBA8 image when no context holds one.
    void assignFromTexture2D(TextureHandle& handle);
    // Null for a blank image; otherwise a 32-bit bitmap, top row first.
    std::unique_ptr<tk::Bitmap> create32BitsBitmap();
    void assignToBitmap(tk::Bitmap& bitmap);

    void setAlphaFromIntensity();
    void setAlphaTransparentForColor(tk::Color color);
    void setAlphaTransparentForColor(Pixel32 color);
    void setAlphaTransparentForColor(Pixel24 color);
    void setAlphaToValue(std::uint8_t value);
    void setAlphaToFloatValue(float value);
    void invertAlpha();
    void sqrtAlpha();
    void brightnessCorrection(float factor);
    void gammaCorrection(float gamma);
    void downSampleByFactor2();

    // The frame buffer from the window origin, its width cut to a multiple of 4.
    void readPixels(const tk::Rect& area);
    void drawPixels(float x, float y);

    // The green channel as a height map becomes a normal map; the wrapped neighbours of the
    // first and last columns and rows are taken modulo the size.
    void grayScaleToNormalMap(float scale, bool wrapX, bool wrapY);
    void normalizeNormalMap();

private:
    void copyFromRows(const tk::PixelBuffer& pixels);
    // Makes the image a single-level RGBA8 picture of that size with its block; false (and
    // the error picture) when the size is over the bounds.
    bool beginRgba8(int width, int height);
    template <typename Operation>
    void forEachPixel(Operation operation);
    void applyColorTable(const std::array<std::uint8_t, 256>& table);

    bool m_verticalReverse { false };
    bool m_blank { false };
    GLenum m_oldColorFormat { 0 };
    GLenum m_oldDataType { 0 };
};

} // namespace engine
