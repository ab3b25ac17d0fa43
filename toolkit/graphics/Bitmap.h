#pragma once

#include "toolkit/graphics/BitmapSurface.h"
#include "toolkit/graphics/Graphic.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tk {

enum class TransparentMode { Auto, Fixed };

// A device-independent bitmap: 8-bit palettised, 24-bit or 32-bit rows top first, padded to
// four bytes. On Windows the rows live in a DIB section with its own canvas.
class Bitmap : public Graphic {
public:
    Bitmap();
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Bit24);
    Bitmap(const Bitmap& other);
    ~Bitmap() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::unique_ptr<Graphic> clone() const override;

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    // Changes the size keeping the picture at the top left; new pixels are white.
    void setSize(int width, int height);
    void setWidth(int width) { setSize(width, m_height); }
    void setHeight(int height) { setSize(m_width, height); }

    PixelFormat pixelFormat() const { return m_format; }
    // Converts the pixels to another stored format; Device means Bit32.
    void setPixelFormat(PixelFormat format);

    const Palette& palette() const { return m_palette; }
    void setPalette(Palette palette);

    int stride() const { return rowStride(m_width, m_format); }
    std::uint8_t* scanLine(int y);
    const std::uint8_t* scanLine(int y) const;
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);

    TransparentMode transparentMode() const { return m_transparentMode; }
    void setTransparentMode(TransparentMode mode);
    // The colour drawn as transparent: the bottom-left pixel in Auto mode.
    Color transparentColor() const;
    void setTransparentColor(Color color);

    size_t loadFromBytes(std::span<const std::uint8_t> data, std::string_view source) override;
    std::vector<std::uint8_t> saveToBytes() const override;
    PixelBuffer toPixels() const override;
    // Replaces the picture by a copy of pixels, taking their size and format.
    void setPixels(const PixelBuffer& pixels);

#ifdef _WIN32
    HBITMAP handle();
    Canvas& canvas();
    void draw(Canvas& canvas, const Rect& rect) const override;
    // Reads the bitmap resource `name` of a loaded module (the program's own is
    // GetModuleHandleW(nullptr)); 32-bit resources keep their alpha. A missing resource
    // throws InvalidGraphic naming it.
    void loadFromResourceName(HMODULE module, const std::wstring& name);
#endif

protected:
    void assignGraphic(const Graphic& source) override;

private:
    bool sizePrefixedData() const override { return true; }
    void reshape(int width, int height, PixelFormat format, const PixelBuffer* keep);
    void checkRow(int y) const;

    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::Bit24;
    Palette m_palette;
    TransparentMode m_transparentMode = TransparentMode::Auto;
    Color m_transparentColor = colors::Default;
    std::unique_ptr<BitmapSurface> m_surface;
};

} // namespace tk
