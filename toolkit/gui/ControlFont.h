#pragma once
// The font of a control as layouts store it (Font.Name, Font.Height, Font.Style, ...),
// with the GDI font made from it on first use. A change tells onChange, which the
// control uses to stop following its parent's font and to repaint.

#include "toolkit/base/Persistent.h"
#include "toolkit/gui/Control.h"

#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>

namespace tk {

enum class FontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

class ControlFont : public Persistent {
public:
    ControlFont();
    ~ControlFont() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::wstring& name() const { return m_name; }
    void setName(const std::wstring& name);
    // Negative: character height in pixels; positive: cell height.
    int height() const { return m_height; }
    void setHeight(int height);
    // The height in points at 96 pixels per inch.
    int size() const;
    void setSize(int points);
    std::uint64_t style() const { return m_style; }
    void setStyle(std::uint64_t style);
    bool hasStyle(FontStyle style) const { return (m_style & static_cast<unsigned>(style)) != 0; }
    Color color() const { return m_color; }
    void setColor(Color color);
    int charset() const { return m_charset; }
    void setCharset(int charset);

    HFONT handle() const;
    void assign(const Persistent& source) override;
    // Takes another font's values without telling onChange.
    void copyFrom(const ControlFont& other);
    bool operator==(const ControlFont& other) const;

    std::function<void()> onChange;

private:
    void changed();
    void releaseHandle() const;

    std::wstring m_name { L"Tahoma" };
    int m_height { -11 };
    std::uint64_t m_style { 0 };
    Color m_color { static_cast<Color>(0xFF000008u) };
    int m_charset { DEFAULT_CHARSET };
    mutable HFONT m_handle { nullptr };
};

} // namespace tk
