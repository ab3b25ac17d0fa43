/*
 * Draws a caption and, while auto-sizing is on, fits the control's bounds to it. Changes that
 * affect the text's extent go through fitText(), which resizes and repaints; those that only move
 * or recolour it just repaint. Measuring and drawing both pass through doDrawText() with
 * textFlags(), so an override of doDrawText() affects the two alike. The label takes no focus
 * itself but passes its accelerator on to focusControl.
 */
#include "toolkit/gui/Label.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/gui/GuiNames.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/WinControl.h"

namespace tk {

const ClassInfo& Label::staticClassInfo()
{
    static const ClassInfo info("TLabel", &GraphicControl::staticClassInfo(),
        {
            enumProperty<Label>("Alignment", &Label::alignment, &Label::setAlignment, guiNames().alignment).defaultValue(0),
            enumProperty<Label>("Layout", &Label::layout, &Label::setLayout, guiNames().textLayout).defaultValue(0),
            property<Label>("WordWrap", &Label::wordWrap, &Label::setWordWrap).defaultValue(false),
            property<Label>("Transparent", &Label::transparent, &Label::setTransparent).defaultValue(false),
            property<Label>("AutoSize", &Label::autoSize, &Label::setAutoSize).defaultValue(true),
            property<Label>("ShowAccelChar", &Label::showAccelChar, &Label::setShowAccelChar).defaultValue(true),
            componentProperty<Label>("FocusControl", &Label::focusControl, &Label::setFocusControl),
        },
        [](Component* owner) { return new Label(owner); });
    return info;
}

Label::Label(Component* owner)
    : GraphicControl(owner)
{
    setParentColor(true);
    setBounds(0, 0, 65, 17);
}

void Label::setAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    invalidate();
}

void Label::setLayout(TextLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    invalidate();
}

void Label::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    fitText();
}

void Label::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    invalidate();
}

void Label::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    // Switching auto-size off keeps the present bounds, because adjustBounds() then returns at
    // once.
    adjustBounds();
}

void Label::setShowAccelChar(bool show)
{
    if (show == m_showAccelChar)
        return;
    m_showAccelChar = show;
    fitText();
}

void Label::loaded()
{
    GraphicControl::loaded();
    // adjustBounds() does nothing while the Loading state is set, so the fits skipped during
    // reading are made up for here, once all properties are known.
    adjustBounds();
}

UINT Label::textFlags() const
{
    UINT flags = DT_EXPANDTABS | alignmentFlags(m_alignment);
    if (m_wordWrap)
        flags |= DT_WORDBREAK;
    if (!m_showAccelChar)
        flags |= DT_NOPREFIX;
    return flags;
}

void Label::doDrawText(RECT& rect, UINT flags) { canvas().drawText(text(), rect, flags); }

void Label::paint()
{
    RECT r { 0, 0, width(), height() };
    if (!m_transparent)
        canvas().fillRect({ r.left, r.top, r.right, r.bottom });
    const UINT flags = textFlags();
    // DrawText centres or bottom-aligns only single lines, so the vertical position is worked out
    // from the measured height. For a label 41 high with text 13 high, Center starts at 14 and
    // Bottom at 28.
    if (m_layout != TextLayout::Top) {
        // Measures in a copy, because DT_CALCRECT overwrites the rectangle and r is still needed
        // for drawing.
        RECT measured = r;
        doDrawText(measured, flags | DT_CALCRECT);
        const int textHeight = measured.bottom - measured.top;
        r.top = m_layout == TextLayout::Bottom ? r.bottom - textHeight : r.top + (r.bottom - r.top - textHeight) / 2;
    }
    doDrawText(r, flags);
}

void Label::adjustBounds()
{
    if (!m_autoSize || hasState(ComponentState::Loading))
        return;
    // Wrapped text is measured at the present width and changes only the height. Otherwise the
    // rectangle is made very wide, so that the width comes from the text.
    RECT r { 0, 0, m_wordWrap ? width() : 0x7FFF, 0 };
    canvas().measureOnScreen([&] { doDrawText(r, textFlags() | DT_CALCRECT); });
    int newLeft = left();
    const int newWidth = m_wordWrap ? width() : r.right - r.left;
    // Keeps the aligned edge or centre in place as the width changes. With left 10 and width 65
    // shrinking to 45, Right moves left to 30, so the right edge stays at 75; Center moves it to
    // 20.
    if (!m_wordWrap && m_alignment == Alignment::Right)
        newLeft += width() - newWidth;
    else if (!m_wordWrap && m_alignment == Alignment::Center)
        newLeft += (width() - newWidth) / 2;
    // An aligned label leaves the dimensions that its alignment governs alone: width for Top and
    // Bottom, height for Left and Right, both for Client.
    const bool fixedWidth = align() == Align::Top || align() == Align::Bottom || align() == Align::Client;
    const bool fixedHeight = align() == Align::Left || align() == Align::Right || align() == Align::Client;
    // Stays the last statement, since the resize may run a handler that deletes the label.
    setBounds(fixedWidth ? left() : newLeft, top(), fixedWidth ? width() : newWidth, fixedHeight ? height() : r.bottom - r.top);
}

void Label::fitText()
{
    // The new size runs OnResize, which may delete the label.
    const ComponentWatch<Label> alive(this);
    adjustBounds();
    if (alive)
        invalidate();
}

void Label::cmTextChanged(Message& message)
{
    fitText();
    // Touches only the message and no member, because the label may be gone after fitText().
    message.result = 0;
}

void Label::cmFontChanged(Message& message)
{
    fitText();
    message.result = 0;
}

// Claims every point it is asked about, including the bare background of a transparent label.
void Label::cmHitTest(Message& message) { message.result = 1; }

void Label::setFocusControl(WinControl* control) { replaceReference(*this, m_focusControl, control); }

void Label::notification(Component* component, Operation operation)
{
    GraphicControl::notification(component, operation);
    // Drops the pointer when the target goes away; otherwise cmDialogChar() would call into a
    // deleted control.
    if (operation == Operation::Remove && component == m_focusControl)
        m_focusControl = nullptr;
}

void Label::cmDialogChar(Message& message)
{
    // With the caption "&Name", the character N moves the focus to the target. The null test must
    // come before canFocus(), and when accelerators are not shown they do not work either. Any
    // case that fails goes on to the base class.
    if (m_showAccelChar && m_focusControl && m_focusControl->canFocus()
        && isAccel(static_cast<wchar_t>(message.wParam), text())) {
        m_focusControl->setFocus();
        message.result = 1;
        return;
    }
    GraphicControl::cmDialogChar(message);
}

} // namespace tk
