/*
 * Draws lines of text by calling glyph display lists that a shared font entry holds. doRender
 * fetches or prepares the entry before the base class draws, and buildList then only places and
 * calls the glyphs. Changes come in two grades: fontChanged marks the entry for replacement and
 * reports a structure change, while a change of placement or wording reports the structure change
 * alone. Measuring and drawing both go through blockIndices, so characters left out of the drawing
 * add nothing to the width either.
 */
#include "engine/scene/SpaceText.h"

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/objects/ClassFactories.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

namespace engine {

namespace {

const tk::EnumNames& charRangeNames()
{
    // Listed in the order of SpaceTextCharRange, so "stcrWide" stands at position 3, the value of
    // Wide.
    static const tk::EnumNames names { "stcrDefault", "stcrAlphaNum", "stcrNumbers", "stcrWide" };
    return names;
}

// The text in the system's ANSI code page, one byte per character.
std::string toAnsi(const std::wstring& text)
{
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    // The first call only asks for the size. The length is passed explicitly, so no terminator is
    // counted, and a failure reports 0 and ends in an empty string.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

// Both bounds are inclusive: Numbers covers the ten codes 48 to 57, and Wide the 1920 units 0 to
// 1919. Default, like a value outside the enumeration, leaves the switch and gets 0 to 255.
std::pair<int, int> characterBlock(SpaceTextCharRange range)
{
    switch (range) {
    case SpaceTextCharRange::AlphaNum:
        return { 32, 127 };
    case SpaceTextCharRange::Numbers:
        return { 48, 57 };
    case SpaceTextCharRange::Wide:
        return { 0, 1919 };
    case SpaceTextCharRange::Default:
        break;
    }
    return { 0, 255 };
}

SpaceText::SpaceText(tk::Component* owner)
    : SceneObject(owner)
    , m_font(std::make_unique<tk::ControlFont>())
    , m_adjust(std::make_unique<TextAdjust>())
    , m_lines(std::make_unique<tk::StringList>())
{
    m_font->setName(L"Arial");
    // Hooked up after the default name is set, so that construction reports nothing. A font change
    // needs a new entry, whereas the adjust and the lines only need the text compiled again.
    m_font->onChange = [this](tk::GdiObject&) { fontChanged(); };
    m_adjust->onChange = [this] { structureChanged(); };
    m_lines->onChange = [this](tk::Persistent*) { structureChanged(); };
}

SpaceText::~SpaceText()
{
    // The handlers are detached first, so nothing that happens to these parts during destruction
    // calls back into the object.
    m_font->onChange = nullptr;
    m_adjust->onChange = nullptr;
    m_lines->onChange.clear();
    FontEntry* entry = m_entry;
    // Cleared before the release, so the object no longer refers to an entry it is giving up.
    m_entry = nullptr;
    fontManager().release(entry, this);
}

const tk::ClassInfo& SpaceText::staticClassInfo()
{
    using C = SpaceText;
    // Text is never stored, because Lines already carries the same content.
    static const tk::ClassInfo info("TGLSpaceText", &SceneObject::staticClassInfo(),
        {
            tk::objectProperty<C>("Font", [](const C& c) { return &c.font(); }),
            tk::property<C>("Extrusion", &C::extrusion, &C::setExtrusion),
            tk::property<C>("allowedDeviation", &C::allowedDeviation, &C::setAllowedDeviation),
            tk::enumProperty<C>("CharacterRange", &C::characterRange, &C::setCharacterRange, charRangeNames())
                .defaultValue(static_cast<int>(SpaceTextCharRange::Default)),
            tk::objectProperty<C>("Adjust", [](const C& c) { return &c.adjust(); }),
            tk::property<C>("AspectRatio", &C::aspectRatio, &C::setAspectRatio),
            tk::property<C>("Oblique", &C::oblique, &C::setOblique),
            tk::property<C>("TextHeight", &C::textHeight, &C::setTextHeight),
            tk::objectProperty<C>("Lines", [](const C& c) { return &c.lines(); }),
            tk::property<C>("Text", &C::text, &C::setText).stored([](const C&) { return false; }),
        },
        ownedFactoryOf<C>());
    return info;
}

void SpaceText::fontChanged()
{
    // The entry itself stays until the next doRender, which exchanges it; until then metrics still
    // come from the old one.
    m_fontChanged = true;
    structureChanged();
}

void SpaceText::setExtrusion(float value)
{
    if (value < 0)
        throw tk::AssertionFailed("Extrusion must be >=0", __FILE__, __LINE__);
    if (value == m_extrusion)
        return;
    m_extrusion = value;
    fontChanged();
}

void SpaceText::setAllowedDeviation(float value)
{
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(value > 0))
        value = 0;
    if (value == m_allowedDeviation)
        return;
    m_allowedDeviation = value;
    fontChanged();
}

void SpaceText::setCharacterRange(SpaceTextCharRange value)
{
    if (value == m_characterRange)
        return;
    m_characterRange = value;
    fontChanged();
}

void SpaceText::setAdjust(const TextAdjust& value)
{
    m_adjust->assign(value);
    structureChanged();
}

void SpaceText::setAspectRatio(float value)
{
    m_aspectRatio = value;
    structureChanged();
}

void SpaceText::setOblique(float value)
{
    m_oblique = value;
    structureChanged();
}

void SpaceText::setTextHeight(float value)
{
    m_textHeight = value;
    structureChanged();
}

std::string SpaceText::text() const
{
    // A single line is returned as it is, without whatever line breaks the list adds when it joins
    // its lines.
    return m_lines->count() == 1 ? (*m_lines)[0] : m_lines->text();
}

void SpaceText::setText(const std::string& value)
{
    // Equal text leaves the list alone, so its change handler does not run and nothing is compiled
    // again.
    if (value != text())
        m_lines->setText(value);
}

void SpaceText::fontEntryReleased()
{
    // The pointer must go at once, since measure and buildList read through it whenever it is not
    // null.
    m_entry = nullptr;
    m_fontChanged = true;
    // The compiled list calls the lists of the entry that is gone.
    structureChanged();
}

std::vector<unsigned> SpaceText::blockIndices(const std::string& text) const
{
    const auto first = static_cast<unsigned>(m_entry->firstChar);
    const auto last = static_cast<unsigned>(m_entry->lastChar);
    std::vector<unsigned> indices;
    const auto keep = [&](unsigned code) {
        // Out-of-block characters are dropped without a substitute. In the Numbers block "A7"
        // loses the A (65), and the 7 (55) becomes index 55 - 48 = 7.
        if (code >= first && code <= last)
            indices.push_back(code - first);
    };
    if (m_entry->lastChar >= wideBlockStart) {
        // Characters beyond the basic plane arrive as two surrogate units, both far above 1919, so
        // the Wide block drops them.
        for (char16_t unit : tk::utf8ToUtf16(text))
            keep(unit);
    } else {
        for (char byte : toAnsi(tk::toWide(text)))
            keep(static_cast<unsigned char>(byte));
    }
    return indices;
}

TextMetrics SpaceText::textMetrics(const std::string& text) const
{
    return measure(text.empty() ? this->text() : text);
}

TextMetrics SpaceText::measure(const std::string& text) const
{
    TextMetrics metrics;
    if (!m_entry)
        return metrics;
    for (unsigned index : blockIndices(text)) {
        // Safe to index because blockIndices only yields positions inside the entry's block.
        const GLYPHMETRICSFLOAT& glyph = m_entry->glyphMetrics[index];
        metrics.width += glyph.gmfCellIncX;
        metrics.maxHeight = std::max(metrics.maxHeight, glyph.gmfptGlyphOrigin.y);
        // The origin is the top of the glyph box: a top at 0.5 with a box 0.7 high puts the bottom
        // at -0.2, below the base line.
        metrics.maxUnder = std::min(metrics.maxUnder, glyph.gmfptGlyphOrigin.y - glyph.gmfBlackBoxY);
    }
    return metrics;
}

float SpaceText::heightScale(const TextMetrics& metrics) const
{
    return m_textHeight != 0 && metrics.maxHeight != 0 ? m_textHeight / metrics.maxHeight : 1.0f;
}

void SpaceText::assign(const tk::Persistent& source)
{
    SceneObject::assign(source);
    if (const auto* other = dynamic_cast<const SpaceText*>(&source)) {
        // Values that select the font entry go through their setters, which mark the entry for
        // replacement. The others are written directly and are covered by the structure change at
        // the end.
        m_adjust->assign(other->adjust());
        setFont(other->font());
        setAllowedDeviation(other->m_allowedDeviation);
        m_aspectRatio = other->m_aspectRatio;
        setCharacterRange(other->m_characterRange);
        setExtrusion(other->m_extrusion);
        m_oblique = other->m_oblique;
        m_lines->setText(other->m_lines->text());
        m_textHeight = other->m_textHeight;
    }
    structureChanged();
}

void SpaceText::destroyHandle()
{
    // Makes the next doRender fetch an entry anew instead of preparing the present one.
    m_fontChanged = true;
    SceneObject::destroyHandle();
}

void SpaceText::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (!text().empty()) {
        // The entry has to be in place before the base class draws, because buildList fetches none
        // and returns without it. The old one is released before the new one is requested with the
        // current settings.
        if (m_fontChanged || !m_entry) {
            FontEntry* old = m_entry;
            m_entry = nullptr;
            fontManager().release(old, this);
            const auto [first, last] = characterBlock(m_characterRange);
            m_entry = &fontManager().getFontBase(
                m_font->name(), m_font->style(), m_extrusion, m_allowedDeviation, first, last, this);
            m_fontChanged = false;
        } else {
            fontManager().prepare(*m_entry);
        }
        m_entry->handle.notifyDataUpdated();
    }
    SceneObject::doRender(rci, renderSelf, renderChildren);
}

void SpaceText::buildList(RenderContextInfo&)
{
    if (text().empty() || !m_entry)
        return;
    EntryPoints& gl = currentGl();
    const GLuint base = m_entry->handle.handle();
    if (base == 0)
        return;
    gl.pushMatrix();
    // A ratio of 0 means no widening; scaling by it would flatten the text. GL applies the later
    // call to the vertices first, so the text is turned by Oblique degrees about z and then
    // stretched along x.
    if (m_aspectRatio != 0)
        gl.scalef(m_aspectRatio, 1, 1);
    if (m_oblique != 0)
        gl.rotatef(m_oblique, 0, 0, 1);
    // callLists adds this base to each name, which is why blockIndices counts from the block's
    // first character.
    gl.listBase(base);
    // Polygon state that the glyph lists change is put back by popAttrib.
    gl.pushAttrib(GL_POLYGON_BIT);
    for (int i = 0; i < m_lines->count(); ++i) {
        const std::string& line = (*m_lines)[i];
        // Each line starts from the common matrix, since its scale, its shifts and the advance of
        // its glyphs all accumulate.
        gl.pushMatrix();
        const TextMetrics metrics = measure(line);
        if (m_adjust->horz() != TextHorzAdjust::Left || m_adjust->vert() != TextVertAdjust::BaseLine
            || m_textHeight != 0) {
            // Applied ahead of the shifts, which can therefore use unscaled glyph metrics. With
            // TextHeight 2 and a highest glyph of 0.8 the scale is 2.5.
            const float s = heightScale(metrics);
            if (s != 1.0f)
                gl.scalef(s, s, 1);
            if (m_adjust->horz() == TextHorzAdjust::Center)
                gl.translatef(-metrics.width / 2, 0, 0);
            else if (m_adjust->horz() == TextHorzAdjust::Right)
                gl.translatef(-metrics.width, 0, 0);
            // For glyphs reaching from -0.2 to 0.8, Top shifts by -0.8 to end at 0, Center by 0.1
            // - 0.4 = -0.3 to span -0.5 to 0.5, and Bottom by 0.2 to begin at 0.
            if (m_adjust->vert() == TextVertAdjust::Top)
                gl.translatef(0, -metrics.maxHeight, 0);
            else if (m_adjust->vert() == TextVertAdjust::Center)
                gl.translatef(0, std::fabs(metrics.maxUnder) / 2 - metrics.maxHeight / 2, 0);
            else if (m_adjust->vert() == TextVertAdjust::Bottom)
                gl.translatef(0, std::fabs(metrics.maxUnder), 0);
        }
        gl.translatef(0, -static_cast<float>(i) * (metrics.maxHeight + m_aspectRatio), 0);
        const std::vector<unsigned> indices = blockIndices(line);
        if (m_entry->lastChar >= wideBlockStart) {
            // Indices of a wide block reach 1919 and need 16 bits; those of the single-byte blocks
            // end at 255 and fit a byte.
            const std::vector<GLushort> names(indices.begin(), indices.end());
            if (!names.empty())
                gl.callLists(static_cast<GLsizei>(names.size()), GL_UNSIGNED_SHORT, names.data());
        } else {
            const std::vector<GLubyte> names(indices.begin(), indices.end());
            if (!names.empty())
                gl.callLists(static_cast<GLsizei>(names.size()), GL_UNSIGNED_BYTE, names.data());
        }
        gl.popMatrix();
    }
    gl.popAttrib();
    gl.popMatrix();
}

Vector4f SpaceText::barycenterAbsolutePosition() const
{
    const TextMetrics metrics = textMetrics();
    const float under = std::fabs(metrics.maxUnder);
    Vector4f local { 0, 0, -m_extrusion / 2, 1 };
    if (m_adjust->horz() == TextHorzAdjust::Left)
        local.x = metrics.width / 2;
    else if (m_adjust->horz() == TextHorzAdjust::Right)
        local.x = -metrics.width / 2;
    switch (m_adjust->vert()) {
    case TextVertAdjust::Top:
        local.y = -(under / 2 + metrics.maxHeight / 2);
        break;
    case TextVertAdjust::Center:
        break;
    case TextVertAdjust::Bottom:
        local.y = under / 2 + metrics.maxHeight / 2;
        break;
    case TextVertAdjust::BaseLine:
        local.y = -(under / 2 - metrics.maxHeight / 2);
        break;
    }
    return localToAbsolute(local);
}

Vector4f SpaceText::axisAlignedDimensionsUnscaled() const
{
    const TextMetrics metrics = textMetrics();
    const float s = heightScale(metrics);
    // Half extents: with a scale of 2.5, maxHeight 0.8 and maxUnder -0.2, y is 2.5 * 1.0 / 2 =
    // 1.25. Without an entry x and y are 0 and only half the extrusion remains.
    return { metrics.width / 2 * s, s * (std::fabs(metrics.maxUnder) + metrics.maxHeight) / 2, m_extrusion / 2, 0 };
}

} // namespace engine
