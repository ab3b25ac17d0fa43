/*
 * Keeps one radio button per item of a string list and lays the buttons out in columns. A change
 * of the items leads to updateButtons(), which adds or deletes buttons, renumbers them and
 * realigns. Code and user both change the checked item through checkItem(), but only the user's
 * path, buttonClicked(), goes on to click(). While the group is loading, changes are only stored,
 * and loaded() builds the buttons once at the end.
 */
#include "toolkit/gui/RadioGroup.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"

#include <algorithm>

namespace tk {

const ClassInfo& RadioGroup::staticClassInfo()
{
    static const ClassInfo info("TRadioGroup", &GroupBox::staticClassInfo(),
        {
            property<RadioGroup>("Columns", &RadioGroup::columns, &RadioGroup::setColumns).defaultValue(1),
            objectProperty<RadioGroup>("Items", [](const RadioGroup& g) { return &g.items(); }),
            property<RadioGroup>("ItemIndex", &RadioGroup::itemIndex, &RadioGroup::setItemIndex).defaultValue(-1),
        },
        [](Component* owner) { return new RadioGroup(owner); });
    return info;
}

RadioGroup::RadioGroup(Component* owner)
    : GroupBox(owner)
{
    m_items.onChange = [this](Persistent*) {
        if (!hasState(ComponentState::Loading))
            updateButtons();
    };
}

RadioGroup::~RadioGroup() = default;

void RadioGroup::loaded()
{
    GroupBox::loaded();
    updateButtons();
}

void RadioGroup::setItemIndex(int index)
{
    if (hasState(ComponentState::Loading)) {
        // The items may not be loaded yet, so the index is kept unchecked; updateButtons() later
        // drops one past the last item.
        m_itemIndex = index;
        return;
    }
    checkItem(index);
}

bool RadioGroup::checkItem(int index)
{
    // An index out of range means no checked item.
    if (index < -1 || index >= m_items.count())
        index = -1;
    if (index == m_itemIndex)
        return false;
    m_itemIndex = index;
    // Compares the button's own m_index, not its place in the list, as the two differ once a
    // button has been deleted.
    for (RadioButton* button : m_buttons)
        button->setChecked(button->m_index == index);
    return true;
}

void RadioGroup::setColumns(int columns)
{
    // At least one column, as alignControls() divides by it.
    columns = std::clamp(columns, 1, 16);
    if (columns == m_columns)
        return;
    m_columns = columns;
    realign();
}

void RadioGroup::updateButtons()
{
    // A deleted button leaves the list (notification): the buttons left take the items in turn.
    while (static_cast<int>(m_buttons.size()) > m_items.count())
        delete m_buttons.back();
    while (static_cast<int>(m_buttons.size()) < m_items.count()) {
        auto* button = new RadioButton(*this, static_cast<int>(m_buttons.size()));
        m_buttons.push_back(button);
        // Asks for the notice that takes a deleted button off the list. The deleting loop above
        // relies on it: without it the list would not shrink and would keep dead pointers.
        button->freeNotification(this);
        button->setParent(this);
    }
    for (int i = 0; i < m_items.count(); ++i) {
        RadioButton* button = m_buttons[static_cast<size_t>(i)];
        // Closes gaps: if button 1 of 0, 1, 2 was deleted, the one numbered 2 now becomes 1 and
        // the new one 2.
        button->m_index = i;
        button->setCaption(toWide(m_items[i]));
        button->setChecked(i == m_itemIndex);
    }
    if (m_itemIndex >= m_items.count())
        m_itemIndex = -1;
    realign();
}

void RadioGroup::alignControls(RECT& rect)
{
    if (m_buttons.empty()) {
        GroupBox::alignControls(rect);
        return;
    }
    const int count = static_cast<int>(m_buttons.size());
    // Rounded up, and the items run down each column first: 5 items in 2 columns give 3 rows, so
    // item 4 lands in column 1, row 1.
    const int rows = (count + m_columns - 1) / m_columns;
    const int columnWidth = (rect.right - rect.left) / m_columns;
    // At least one pixel, even when the group is too low for its rows.
    const int rowHeight = std::max(1, static_cast<int>(rect.bottom - rect.top) / rows);
    // A button's OnResize may delete buttons or this group (and its buttons with it): the
    // layout goes on with what is left.
    const ComponentWatchList<RadioButton> buttons(m_buttons);
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        // Null when the button has been deleted meanwhile. The loop reads only locals and the
        // rect, as the group itself may be gone.
        if (RadioButton* button = buttons[static_cast<size_t>(i)])
            button->setBounds(rect.left + column * columnWidth + 6, rect.top + row * rowHeight, columnWidth - 8,
                std::min(rowHeight, 20));
    }
}

void RadioGroup::notification(Component* component, Operation operation)
{
    GroupBox::notification(component, operation);
    // Only addresses are compared, so a component already being destroyed does no harm here.
    if (operation == Operation::Remove)
        std::erase(m_buttons, component);
}

void RadioGroup::buttonClicked(int index)
{
    // A click on the button already checked changes nothing and runs no OnClick.
    if (checkItem(index))
        click();
}

// Only its group makes a button: the class is not registered, and no layout makes one.
const ClassInfo& RadioButton::staticClassInfo()
{
    static const ClassInfo info("TRadioButton", &WinControl::staticClassInfo(), {});
    return info;
}

RadioButton::RadioButton(RadioGroup& group, int index)
    : WinControl(nullptr)
    , m_group(group)
    , m_index(index)
{
    setParentColor(true);
    // Only the button made for item 0 is a tab stop, so Tab does not halt at each item.
    setTabStop(index == 0);
}

void RadioButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    // Without a window the state is only stored; createHandle() sends it when the window is made.
    if (handleAllocated())
        SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButton::createParams(CreateParams& params)
{
    WinControl::createParams(params);
    params.className = L"BUTTON";
    params.systemClass = true;
    // With this style Windows does not move the check mark itself on a click; checkItem() does it
    // for the whole group.
    params.style |= BS_RADIOBUTTON;
    params.style &= ~WS_CLIPCHILDREN;
}

void RadioButton::createHandle()
{
    WinControl::createHandle();
    SendMessageW(handle(), BM_SETCHECK, m_checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButton::cnCommand(Message& message)
{
    if (HIWORD(message.wParam) == BN_CLICKED) {
        // Leave right after this: OnClick may have deleted the button.
        m_group.buttonClicked(m_index);
        return;
    }
    WinControl::cnCommand(message);
}

} // namespace tk
