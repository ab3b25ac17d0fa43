/*
 * Wraps the system COMBOBOX while keeping the items, the selected index and the text on the
 * toolkit's side, so they exist without a window. fillWindow copies them into the window after it
 * is created and whenever the items change. User actions come back through cnCommand, which
 * updates index and text before raising events. Text changes arrive at cmTextChanged, which finds
 * the matching item; an index of -1 means that none is selected.
 */
#include "toolkit/gui/ComboBox.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/GuiNames.h"

#include <vector>

namespace tk {

const ClassInfo& ComboBox::staticClassInfo()
{
    static const ClassInfo info("TComboBox", &WinControl::staticClassInfo(),
        {
            enumProperty<ComboBox>("Style", &ComboBox::style, &ComboBox::setComboStyle, guiNames().comboStyle).defaultValue(0),
            objectProperty<ComboBox>("Items", [](const ComboBox& c) { return &c.items(); }),
            property<ComboBox>("ItemIndex", &ComboBox::itemIndex, &ComboBox::setItemIndex).defaultValue(-1),
            property<ComboBox>("DropDownCount", &ComboBox::dropDownCount, &ComboBox::setDropDownCount).defaultValue(8),
            property<ComboBox>(
                "Text", [](const ComboBox& c) { return fromWide(c.text()); },
                [](ComboBox& c, std::string text) { c.setText(toWide(text)); }),
            eventProperty<ComboBox>("OnChange", &ComboBox::onChange),
            eventProperty<ComboBox>("OnSelect", &ComboBox::onSelect),
        },
        [](Component* owner) { return new ComboBox(owner); });
    return info;
}

ComboBox::ComboBox(Component* owner)
    : WinControl(owner)
{
    setColor(colors::Window);
    setTabStop(true);
    setBounds(0, 0, 145, 21);
    // A shrinking list can leave the index past its end: with index 2 and two items left, it falls
    // back to -1 before the window is refilled.
    m_items.onChange = [this](Persistent*) {
        if (m_itemIndex >= m_items.count())
            m_itemIndex = -1;
        fillWindow();
    };
}

void ComboBox::setComboStyle(ComboStyle style)
{
    if (style == m_style)
        return;
    // The style is stored before the window is rebuilt because createParams reads it to choose the
    // style bits.
    m_style = style;
    recreateWnd();
}

void ComboBox::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    params.className = L"COMBOBOX";
    params.systemClass = true;
    // Indexed by the numeric value of ComboStyle, so the order here must follow the enumeration.
    static constexpr DWORD styles[] = { CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST };
    params.style |= styles[static_cast<int>(m_style)] | CBS_AUTOHSCROLL | WS_VSCROLL;
    params.style &= ~WS_CLIPCHILDREN;
    // The window's height includes the list that drops down.
    params.height = height() + 18 * m_dropDownCount;
}

void ComboBox::createHandle()
{
    // The window must exist first, as fillWindow returns at once without a handle.
    WinControl::createHandle();
    fillWindow();
}

void ComboBox::fillWindow()
{
    if (!handleAllocated())
        return;
    HWND window = handle();
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    // Items are added in list order and no sort style is set here, so positions in the window
    // equal indexes in m_items. Each converted string lives until its SendMessageW call returns.
    for (int i = 0; i < m_items.count(); ++i)
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(m_items[i]).c_str()));
    SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(m_itemIndex), 0);
    // Selecting -1 clears the edit field, so text that matches no item is written back afterwards.
    // A drop-down list has no edit field to write to.
    if (m_itemIndex < 0 && m_style != ComboStyle::DropDownList)
        SetWindowTextW(window, text().c_str());
}

void ComboBox::loaded()
{
    WinControl::loaded();
    // setItemIndex stores only the index during loading, so the text is taken from the item here.
    // Without a valid index the text stays as it was loaded.
    if (m_itemIndex >= 0 && m_itemIndex < m_items.count())
        storeText(toWide(m_items[m_itemIndex]));
}

void ComboBox::setItemIndex(int index)
{
    // Out-of-range values deselect instead of failing: with three items, both 3 and -5 become -1.
    if (index < -1 || index >= m_items.count())
        index = -1;
    if (hasState(ComponentState::Loading)) {
        m_itemIndex = index;
        return;
    }
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    storeText(index >= 0 ? toWide(m_items[index]) : std::wstring());
    // CB_SETCURSEL sends no CBN_SELCHANGE, so selecting from code does not reach the OnSelect and
    // OnChange calls in cnCommand.
    if (handleAllocated())
        SendMessageW(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::wstring ComboBox::windowText()
{
    const int length = GetWindowTextLengthW(handle());
    // One character more than the length, for the null GetWindowTextW writes; the returned string
    // leaves it out.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    GetWindowTextW(handle(), buffer.data(), length + 1);
    return std::wstring(buffer.data(), static_cast<size_t>(length));
}

void ComboBox::cnCommand(Message& message)
{
    switch (HIWORD(message.wParam)) {
    case CBN_SELCHANGE: {
        const int index = static_cast<int>(SendMessageW(handle(), CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected, the same value
        // m_itemIndex uses for none.
        m_itemIndex = index;
        storeText(index >= 0 && index < m_items.count() ? toWide(m_items[index]) : std::wstring());
        // OnSelect may delete the combo box: then no OnChange follows.
        const ComponentWatch<ComboBox> alive(this);
        onSelect(this);
        if (alive)
            change();
        return;
    }
    case CBN_EDITCHANGE:
        // This notification comes after the edit field has changed, so the window already holds
        // the new text. Typing an item's text in full selects its index, and anything else gives
        // -1.
        storeText(windowText());
        m_itemIndex = m_items.indexOf(fromWide(text()));
        change();
        return;
    default:
        WinControl::cnCommand(message);
    }
}

void ComboBox::cmTextChanged(Message& message)
{
    const int index = m_items.indexOf(fromWide(text()));
    // A drop-down list takes only the text of its items: other text is replaced by the current
    // item's, or by none when nothing is selected. Empty text is let through and can clear the
    // selection.
    if (m_style == ComboStyle::DropDownList && index < 0 && !text().empty()) {
        storeText(m_itemIndex >= 0 ? toWide(m_items[m_itemIndex]) : std::wstring());
        return;
    }
    m_itemIndex = index;
    if (handleAllocated()) {
        // The selection goes first because CB_SETCURSEL rewrites the edit field; with -1 it would
        // wipe the text set on the next lines.
        SendMessageW(handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        if (m_style != ComboStyle::DropDownList)
            SetWindowTextW(handle(), text().c_str());
    }
    message.result = 0;
}

void ComboBox::cmWantSpecialKey(Message& message)
{
    // Return and Escape are claimed only while the list is down, when they close it; with the list
    // up, or for other keys, the result is 0.
    const bool dropped = handleAllocated() && SendMessageW(handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
    message.result = dropped && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) ? 1 : 0;
}

void ComboBox::change() { onChange(this); }

} // namespace tk
