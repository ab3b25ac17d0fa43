/*
 * Wraps the system's EDIT window. Settings live in members and reach the window as styles or
 * messages when it is created; a later change is sent to the existing window or, for the character
 * case, makes a new one. Typed text arrives as EN_CHANGE in cnCommand(), which copies it into the
 * control, while text set by code goes to the window through cmTextChanged(). Both paths end in
 * change().
 */
#include "toolkit/gui/CustomEdit.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/GuiNames.h"

#include <vector>

namespace tk {

const ClassInfo& CustomEdit::staticClassInfo()
{
    static const ClassInfo info("TCustomEdit", &WinControl::staticClassInfo(),
        {
            property<CustomEdit>(
                "Text", [](const CustomEdit& e) { return fromWide(e.text()); },
                [](CustomEdit& e, std::string text) { e.setText(toWide(text)); }),
            property<CustomEdit>("ReadOnly", &CustomEdit::readOnly, &CustomEdit::setReadOnly).defaultValue(false),
            property<CustomEdit>("MaxLength", &CustomEdit::maxLength, &CustomEdit::setMaxLength).defaultValue(0),
            property<CustomEdit>(
                "PasswordChar", [](const CustomEdit& e) { return fromWide(std::wstring(e.passwordChar() ? 1 : 0, e.passwordChar())); },
                [](CustomEdit& e, std::string text) {
                    const std::wstring wide = toWide(text);
                    // Only the first character counts: "ab" masks with 'a', and an empty text
                    // gives 0, which means no masking.
                    e.setPasswordChar(wide.empty() ? 0 : wide.front());
                }),
            property<CustomEdit>("AutoSelect", &CustomEdit::autoSelect, &CustomEdit::setAutoSelect).defaultValue(true),
            enumProperty<CustomEdit>("CharCase", &CustomEdit::charCase, &CustomEdit::setCharCase, guiNames().charCase)
                .defaultValue(0),
            eventProperty<CustomEdit>("OnChange", &CustomEdit::onChange),
        });
    return info;
}

const ClassInfo& Edit::staticClassInfo()
{
    // The factory passed last is what TCustomEdit's class info lacks, so an Edit can be created
    // through its class info.
    static const ClassInfo info("TEdit", &CustomEdit::staticClassInfo(), {}, [](Component* owner) { return new Edit(owner); });
    return info;
}

CustomEdit::CustomEdit(Component* owner)
    : WinControl(owner)
{
    setColor(colors::Window);
    setTabStop(true);
    setBounds(0, 0, 121, 21);
}

void CustomEdit::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    params.className = L"EDIT";
    params.systemClass = true;
    params.style |= editStyle();
    params.style &= ~WS_CLIPCHILDREN;
    params.exStyle |= WS_EX_CLIENTEDGE;
    if (m_readOnly)
        params.style |= ES_READONLY;
    if (m_charCase == CharCase::Upper)
        params.style |= ES_UPPERCASE;
    else if (m_charCase == CharCase::Lower)
        params.style |= ES_LOWERCASE;
    if (m_passwordChar)
        params.style |= ES_PASSWORD;
}

void CustomEdit::createHandle()
{
    // Laying out the children in the new window runs their OnResize, which may delete the edit.
    const ComponentWatch<CustomEdit> alive(this);
    WinControl::createHandle();
    if (!alive)
        return;
    // A new window knows nothing of the limit, so it is sent after each creation. With 0 the
    // system applies its own largest limit instead of refusing text.
    SendMessageW(handle(), EM_LIMITTEXT, static_cast<WPARAM>(m_maxLength), 0);
    // ES_PASSWORD alone would show the system's default mask; this message puts the chosen
    // character in its place.
    if (m_passwordChar)
        SendMessageW(handle(), EM_SETPASSWORDCHAR, m_passwordChar, 0);
}

void CustomEdit::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    if (handleAllocated())
        SendMessageW(handle(), EM_SETREADONLY, readOnly, 0);
}

void CustomEdit::setMaxLength(int length)
{
    if (length == m_maxLength)
        return;
    m_maxLength = length;
    if (handleAllocated())
        SendMessageW(handle(), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void CustomEdit::setPasswordChar(wchar_t character)
{
    if (character == m_passwordChar)
        return;
    m_passwordChar = character;
    if (handleAllocated()) {
        SendMessageW(handle(), EM_SETPASSWORDCHAR, character, 0);
        invalidate();
    }
}

void CustomEdit::setCharCase(CharCase charCase)
{
    if (charCase == m_charCase)
        return;
    m_charCase = charCase;
    // The case is a style that createParams() sets, so a new window is needed to take it over.
    recreateWnd();
}

int CustomEdit::selStart()
{
    DWORD start = 0;
    // The position is read through the pointer because the message's own result has just 16 bits
    // for each end.
    SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

// Both ends get the same position, so the selection collapses to a caret. Set the start first and
// the length afterwards.
void CustomEdit::setSelStart(int start) { SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(start), start); }

int CustomEdit::selLength()
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void CustomEdit::setSelLength(int length)
{
    const int start = selStart();
    // The message takes an end position, not a length: start 2 with length 3 gives 2 to 5 and
    // selects characters 2, 3 and 4.
    SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

std::wstring CustomEdit::selText()
{
    const int start = selStart();
    // The positions come from the window but the characters from text(), so the two must agree;
    // cnCommand() keeps them in step while the user types.
    return text().substr(static_cast<size_t>(start), static_cast<size_t>(selLength()));
}

// An end of -1 stands for the end of the text.
void CustomEdit::selectAll() { SendMessageW(handle(), EM_SETSEL, 0, -1); }

void CustomEdit::clearSelection() { SendMessageW(handle(), WM_CLEAR, 0, 0); }

void CustomEdit::cutToClipboard() { SendMessageW(handle(), WM_CUT, 0, 0); }

void CustomEdit::copyToClipboard() { SendMessageW(handle(), WM_COPY, 0, 0); }

void CustomEdit::pasteFromClipboard() { SendMessageW(handle(), WM_PASTE, 0, 0); }

bool CustomEdit::canUndo() { return SendMessageW(handle(), EM_CANUNDO, 0, 0) != 0; }

void CustomEdit::undo() { SendMessageW(handle(), WM_UNDO, 0, 0); }

void CustomEdit::change() { onChange(this); }

void CustomEdit::cnCommand(Message& message)
{
    if (HIWORD(message.wParam) == EN_CHANGE && handleAllocated()) {
        const int length = GetWindowTextLengthW(handle());
        // One element more than the length leaves room for the terminating NUL, which is then left
        // out of the stored text.
        std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
        GetWindowTextW(handle(), buffer.data(), length + 1);
        // The text is stored before change() runs, so that a handler of OnChange reads the new
        // text.
        storeText(std::wstring(buffer.data(), static_cast<size_t>(length)));
        // Set before change(), because the handler may delete the edit and no member may be
        // touched after that.
        m_changeNotified = true;
        change();
        return;
    }
    WinControl::cnCommand(message);
}

void CustomEdit::cmTextChanged(Message& message)
{
    message.result = 0;
    if (!handleAllocated()) {
        change();
        return;
    }
    // A single-line edit's window tells of the text set with EN_CHANGE, which calls change(); a
    // multi-line one does not, and change() is called here. OnChange may delete the edit.
    const ComponentWatch<CustomEdit> alive(this);
    // Cleared just before the text is set, so afterwards it tells whether EN_CHANGE came during
    // that call and OnChange has already run.
    m_changeNotified = false;
    SetWindowTextW(handle(), text().c_str());
    if (alive && !m_changeNotified)
        change();
}

void CustomEdit::focusReceived()
{
    // OnEnter may delete the edit.
    const ComponentWatch<CustomEdit> alive(this);
    WinControl::focusReceived();
    // With the left button down the focus came from a click, and selecting everything would
    // override the caret position the user is choosing.
    if (alive && m_autoSelect && !(GetKeyState(VK_LBUTTON) & 0x8000))
        selectAll();
}

} // namespace tk
