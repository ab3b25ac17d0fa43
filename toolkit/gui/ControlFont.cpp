#include "toolkit/gui/ControlFont.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/ColorProperty.h"
#include "toolkit/gui/GuiNames.h"

#include <cmath>

namespace tk {

namespace {

constexpr int pixelsPerInch = 96;

} // namespace

const ClassInfo& ControlFont::staticClassInfo()
{
    static const ClassInfo info("TFont", &Persistent::staticClassInfo(),
        {
            property<ControlFont>("Charset", &ControlFont::charset, &ControlFont::setCharset).defaultValue(DEFAULT_CHARSET),
            colorProperty<ControlFont>("Color", &ControlFont::color, &ControlFont::setColor)
                .defaultValue(static_cast<Color>(0xFF000008u)),
            property<ControlFont>("Height", &ControlFont::height, &ControlFont::setHeight),
            property<ControlFont>(
                "Name", [](const ControlFont& f) { return fromWide(f.name()); },
                [](ControlFont& f, std::string name) { f.setName(toWide(name)); }),
            property<ControlFont>("Size", &ControlFont::size, &ControlFont::setSize).stored([](const ControlFont&) { return false; }),
            setProperty<ControlFont>("Style", &ControlFont::style, &ControlFont::setStyle, guiNames().fontStyle)
                .defaultValue(std::uint64_t { 0 }),
        });
    return info;
}

ControlFont::ControlFont() = default;

ControlFont::~ControlFont() { releaseHandle(); }

void ControlFont::setName(const std::wstring& name)
{
    if (name == m_name)
        return;
    m_name = name;
    changed();
}

void ControlFont::setHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    changed();
}

int ControlFont::size() const
{
    return -static_cast<int>(std::lround(m_height * 72.0 / pixelsPerInch));
}

void ControlFont::setSize(int points) { setHeight(-static_cast<int>(std::lround(points * static_cast<double>(pixelsPerInch) / 72.0))); }

void ControlFont::setStyle(std::uint64_t style)
{
    style &= 15;
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void ControlFont::setColor(Color color)
{
    if (color == m_color)
        return;
    m_color = color;
    if (onChange)
        onChange();
}

void ControlFont::setCharset(int charset)
{
    if (charset == m_charset)
        return;
    m_charset = charset;
    changed();
}

HFONT ControlFont::handle() const
{
    if (!m_handle) {
        LOGFONTW font {};
        font.lfHeight = m_height;
        font.lfWeight = hasStyle(FontStyle::Bold) ? FW_BOLD : FW_NORMAL;
        font.lfItalic = hasStyle(FontStyle::Italic);
        font.lfUnderline = hasStyle(FontStyle::Underline);
        font.lfStrikeOut = hasStyle(FontStyle::StrikeOut);
        font.lfCharSet = static_cast<BYTE>(m_charset);
        font.lfQuality = DEFAULT_QUALITY;
        lstrcpynW(font.lfFaceName, m_name.c_str(), LF_FACESIZE);
        m_handle = CreateFontIndirectW(&font);
    }
    return m_handle;
}

void ControlFont::releaseHandle() const
{
    if (m_handle) {
        DeleteObject(m_handle);
        m_handle = nullptr;
    }
}

void ControlFont::copyFrom(const ControlFont& other)
{
    if (*this == other)
        return;
    releaseHandle();
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    m_charset = other.m_charset;
}

void ControlFont::assign(const Persistent& source)
{
    if (const auto* other = dynamic_cast<const ControlFont*>(&source)) {
        if (*this == *other)
            return;
        copyFrom(*other);
        if (onChange)
            onChange();
        return;
    }
    Persistent::assign(source);
}

bool ControlFont::operator==(const ControlFont& other) const
{
    return m_name == other.m_name && m_height == other.m_height && m_style == other.m_style && m_color == other.m_color
        && m_charset == other.m_charset;
}

void ControlFont::changed()
{
    releaseHandle();
    if (onChange)
        onChange();
}

} // namespace tk
