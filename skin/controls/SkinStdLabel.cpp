/*
 * Draws a label's text in the font and colour of a skin section, or in the label's own fonts when
 * there is no section. Normal painting and paintSkinTo both end in drawOn, which looks the section
 * up, picks flags and font, and then measures or draws. Measuring takes the same path as drawing,
 * so the size found is that of the text as it will appear. The section index means something only
 * together with the store it was found in.
 */
#include "skin/controls/SkinStdLabel.h"

#include "skin/controls/ButtonContent.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

const tk::ClassInfo& SkinStdLabel::staticClassInfo()
{
    using namespace controlNames;
    using L = SkinStdLabel;
    static const tk::ClassInfo info(std::string(stdLabelClass), &tk::Label::staticClassInfo(),
        {
            tk::enumProperty<L>("EllipsType", &L::ellipsisType, &L::setEllipsisType, ellipsisTypeNames())
                .defaultValue(0),
            tk::property<L>("UseSkinFont", &L::useSkinFont, &L::setUseSkinFont).defaultValue(true),
            tk::property<L>("UseSkinColor", &L::useSkinColor, &L::setUseSkinColor).defaultValue(true),
            tk::objectProperty<L>("DefaultFont", [](const L& l) { return &l.defaultFont(); }),
            tk::componentProperty<L>("SkinData", &L::skinData, &L::setSkinData),
            tk::property<L>("SkinDataName", &L::skinDataName, &L::setSkinDataName),
        },
        [](tk::Component* owner) { return new SkinStdLabel(owner); });
    return info;
}

SkinStdLabel::SkinStdLabel(tk::Component* owner)
    : tk::Label(owner)
    , m_skinDataName(controlNames::sections::stdLabel)
    , m_defaultFont(std::make_unique<tk::ControlFont>())
{
    setTransparent(true);
}

SkinStdLabel::~SkinStdLabel() = default;

void SkinStdLabel::setEllipsisType(EllipsisType type)
{
    if (type == m_ellipsisType)
        return;
    m_ellipsisType = type;
    invalidate();
}

void SkinStdLabel::setSkinData(SkinData* skinData)
{
    tk::replaceReference(*this, m_skinData, skinData);
    // Detaching skips the lookup and the refit; the next drawOn looks the section up before it
    // uses the index.
    if (m_skinData)
        changeSkinData();
}

void SkinStdLabel::notification(tk::Component* component, tk::Operation operation)
{
    tk::Label::notification(component, operation);
    if (operation == tk::Operation::Remove && component == m_skinData) {
        // The pointer must go before the store does, or the next paint would read a deleted
        // object; the index goes with it.
        m_skinData = nullptr;
        m_index = -1;
    }
}

void SkinStdLabel::getSkinData()
{
    m_index = findSection(m_skinData, m_skinDataName);
}

void SkinStdLabel::changeSkinData()
{
    getSkinData();
    // Comes after the lookup, because the fitted size depends on the section's font.
    fitText();
}

void SkinStdLabel::doDrawText(RECT& rect, UINT flags) { drawOn(canvas(), text(), rect, flags); }

void SkinStdLabel::drawOn(tk::Canvas& canvas, const std::wstring& caption, RECT& rect, UINT flags)
{
    // Repeated on every draw, so a name set through setSkinDataName, which only stores it, takes
    // effect at the next paint.
    getSkinData();
    std::wstring drawn = caption;
    // An empty caption still measures one line, and so does a lone accelerator prefix.
    if ((flags & DT_CALCRECT) && (drawn.empty() || (showAccelChar() && drawn == L"&")))
        drawn += L' ';
    // Without this flag an ampersand would vanish and underline the character after it.
    if (!showAccelChar())
        flags |= DT_NOPREFIX;
    if (m_ellipsisType == EllipsisType::End)
        flags |= DT_END_ELLIPSIS;
    else if (m_ellipsisType == EllipsisType::Path)
        flags |= DT_PATH_ELLIPSIS;

    const auto* section = sectionAt<StdLabelControlData>(m_skinData, m_index);
    if (!section) {
        canvas.font().assign(m_useSkinFont ? static_cast<const tk::Font&>(*m_defaultFont) : font());
    } else {
        if (m_useSkinFont) {
            selectSectionFont(canvas, section->font);
        } else {
            canvas.font().assign(font());
        }
        // Set after the font, since assigning a font brings its own colour. The two switches are
        // independent: the skin's font can carry the label's own colour, and the reverse.
        canvas.font().setColor(m_useSkinColor ? section->font.color : font().color());
    }
    canvas.brush().setStyle(tk::BrushStyle::Clear);
    const auto draw = [&](RECT& r) {
        // DrawTextEx may write the shortened text back: it gets a copy with room for that.
        std::wstring buffer = drawn;
        // The length passed on stays that of the text: a caption of 10 characters gets a buffer of
        // 14, but only 10 are drawn.
        buffer.append(4, L'\0');
        if (m_ellipsisType != EllipsisType::None)
            DrawTextExW(canvas.handle(), buffer.data(), static_cast<int>(drawn.size()), &r, flags, nullptr);
        else
            DrawTextW(canvas.handle(), buffer.data(), static_cast<int>(drawn.size()), &r, flags);
    };
    // Measuring takes the single pass for a disabled label too, so the caller's rectangle receives
    // the plain text size.
    if (enabled() || (flags & DT_CALCRECT)) {
        draw(rect);
        return;
    }
    // Engraved: a highlight copy one pixel down and right, the shadow text at its place.
    RECT moved { rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1 };
    // The highlight goes first so that the shadow text lies on top where the two overlap.
    canvas.font().setColor(section ? m_skinData->skinColors.btnHighlight : tk::colors::BtnHighlight);
    draw(moved);
    canvas.font().setColor(section ? m_skinData->skinColors.btnShadow : tk::colors::BtnShadow);
    draw(rect);
}

void SkinStdLabel::paintSkinTo(tk::Canvas& canvas, int x, int y, const std::wstring& caption)
{
    RECT r { x, y, x + width(), y + height() };
    if (!transparent()) {
        canvas.brush().setStyle(tk::BrushStyle::Solid);
        canvas.brush().setColor(effectiveColor());
        canvas.fillRect({ r.left, r.top, r.right, r.bottom });
    }
    UINT flags = DT_EXPANDTABS | (wordWrap() ? DT_WORDBREAK : 0u);
    flags |= alignment() == tk::Alignment::Right ? DT_RIGHT : alignment() == tk::Alignment::Center ? DT_CENTER : DT_LEFT;
    if (layout() != tk::TextLayout::Top) {
        // Measuring overwrites the rectangle, so it works on a copy; r keeps the full label width
        // that right and centred text need.
        RECT measured = r;
        drawOn(canvas, caption, measured, flags | DT_CALCRECT);
        // For a label 40 high at y = 100 and text 16 high, measured.bottom is 116 and shift is 24:
        // bottom layout moves the text down 24, centred layout 12. Text taller than the label
        // gives a negative shift and moves up.
        const int shift = height() - (measured.bottom - y);
        const int down = layout() == tk::TextLayout::Bottom ? shift : shift / 2;
        r.top += down;
        r.bottom += down;
    }
    drawOn(canvas, caption, r, flags);
}

} // namespace skin
