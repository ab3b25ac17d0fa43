/*
 * Holds a font's properties and builds the GDI font from them. Changes that affect the handle end
 * in changed(), which frees it and notifies, so the next handle() call runs createHandle() with
 * the new values. Setters given the current value return early and keep the handle.
 */
#include "toolkit/graphics/Font.h"

namespace tk {

void Font::setName(const std::wstring& name)
{
    if (name.empty() || name == m_name)
        return;
    m_name = name;
    changed();
}

void Font::setHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    changed();
}

int Font::size() const
{
    // MulDiv rounds to the nearest integer: height -11 gives 8.25, so 8 points, and setSize(8)
    // gives -10.67, so -11 again. A positive cell height answers a negative size.
    return -MulDiv(m_height, 72, PixelsPerInch);
}

void Font::setSize(int points)
{
    setHeight(-MulDiv(points, PixelsPerInch, 72));
}

void Font::setStyle(FontStyles style)
{
    // Bits outside the known styles are dropped before the comparison, so they cannot cause a
    // change by themselves.
    style = style & allFontStyles;
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void Font::setColor(Color color)
{
    if (color == m_color)
        return;
    m_color = color;
    // Notifies directly, because changed() would free the handle.
    if (onChange)
        onChange(*this);
}

void Font::setCharset(int charset)
{
    if (charset == m_charset)
        return;
    m_charset = charset;
    changed();
}

void Font::assign(const Font& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    m_charset = other.m_charset;
    // One notification covers all five properties; the other font's handle and onChange are not
    // taken over.
    changed();
}

HGDIOBJ Font::createHandle() const
{
    LOGFONTW description{};
    description.lfHeight = m_height;
    description.lfWeight = m_style.contains(FontStyle::Bold) ? FW_BOLD : FW_NORMAL;
    description.lfItalic = m_style.contains(FontStyle::Italic);
    description.lfUnderline = m_style.contains(FontStyle::Underline);
    description.lfStrikeOut = m_style.contains(FontStyle::StrikeOut);
    description.lfCharSet = static_cast<BYTE>(m_charset);
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH;
    // Names are cut to 31 characters; the zeroed structure supplies the terminator that copy()
    // does not write.
    m_name.copy(description.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&description);
}

} // namespace tk
