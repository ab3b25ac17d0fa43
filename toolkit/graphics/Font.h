#pragma once

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/GdiObject.h"
#include "toolkit/graphics/TextStyle.h"

#include <string>

namespace tk {

// A logical font: a negative height is the character height in pixels, a positive one the
// cell height; size() is the height in points at 96 pixels per inch.
class Font : public GdiObject {
public:
    static constexpr int PixelsPerInch = 96;

    const std::wstring& name() const { return m_name; }
    void setName(const std::wstring& name);
    int height() const { return m_height; }
    void setHeight(int height);
    int size() const;
    void setSize(int points);
    FontStyles style() const { return m_style; }
    void setStyle(FontStyles style);
    Color color() const { return m_color; }
    // The colour only affects drawing, so changing it keeps the handle.
    void setColor(Color color);
    int charset() const { return m_charset; }
    void setCharset(int charset);

    void assign(const Font& other);

private:
    HGDIOBJ createHandle() const override;

    std::wstring m_name = L"Tahoma";
    int m_height = -11;
    FontStyles m_style;
    Color m_color = colors::WindowText;
    int m_charset = DEFAULT_CHARSET;
};

} // namespace tk
