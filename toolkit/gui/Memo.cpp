/*
 * Keeps a memo's text and its list of lines in step. A changed list is joined and set as the text,
 * and a changed text refills the list; the flag m_syncing, shared by both ways, stops one from
 * setting off the other. Scroll bars and word wrap are window styles, so a new value has the
 * window made again.
 */
#include "toolkit/gui/Memo.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/FlagScope.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/GuiNames.h"

namespace tk {

namespace {

// Lines joined with CR LF, as the edit window shows line breaks.
std::wstring joinLines(const StringList& lines)
{
    // Breaks go between lines only: "a" and "b" give "a\r\nb". An empty list and a list of one
    // empty line both give an empty text.
    std::wstring text;
    for (int i = 0; i < lines.count(); ++i) {
        if (i > 0)
            text += L"\r\n";
        text += toWide(lines[i]);
    }
    return text;
}

} // namespace

const ClassInfo& Memo::staticClassInfo()
{
    static const ClassInfo info("TMemo", &CustomEdit::staticClassInfo(),
        {
            objectProperty<Memo>("Lines", [](const Memo& m) { return &m.lines(); }),
            enumProperty<Memo>("ScrollBars", &Memo::scrollBars, &Memo::setScrollBars, guiNames().scrollStyle).defaultValue(0),
            property<Memo>("WordWrap", &Memo::wordWrap, &Memo::setWordWrap).defaultValue(true),
        },
        [](Component* owner) { return new Memo(owner); });
    return info;
}

Memo::Memo(Component* owner)
    : CustomEdit(owner)
{
    setBounds(0, 0, 185, 89);
    m_lines.onChange = [this](Persistent*) {
        if (m_syncing)
            return;
        // The text's OnChange may delete the memo, with its flag.
        const FlagScope syncing(*this, m_syncing);
        // If this leads to change(), the flag keeps the list from being refilled in the middle of
        // its own change.
        setText(joinLines(m_lines));
    };
}

void Memo::setScrollBars(ScrollStyle style)
{
    if (style == m_scrollBars)
        return;
    m_scrollBars = style;
    // The field is set before this, since editStyle() reads it for the new window.
    recreateWnd();
}

void Memo::setWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    recreateWnd();
}

DWORD Memo::editStyle() const
{
    // A multi-line edit window wraps its lines when it lacks ES_AUTOHSCROLL, so word wrap is the
    // absence of a style.
    DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!m_wordWrap)
        style |= ES_AUTOHSCROLL;
    if (m_scrollBars == ScrollStyle::Horizontal || m_scrollBars == ScrollStyle::Both)
        style |= WS_HSCROLL;
    if (m_scrollBars == ScrollStyle::Vertical || m_scrollBars == ScrollStyle::Both)
        style |= WS_VSCROLL;
    return style;
}

void Memo::change()
{
    if (!m_syncing) {
        m_syncing = true;
        // The flag is cleared on a throw too; left set, it would end the syncing both ways.
        try {
            m_lines.setText(fromWide(text()));
        } catch (...) {
            m_syncing = false;
            throw;
        }
        m_syncing = false;
    }
    CustomEdit::change();
}

void Memo::cmWantSpecialKey(Message& message)
{
    // A nonzero answer keeps Enter for the memo as a line break. A read-only memo leaves the key
    // to the form.
    message.result = message.wParam == VK_RETURN && !readOnly() ? 1 : 0;
}

} // namespace tk
