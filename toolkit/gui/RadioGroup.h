#pragma once
// A group box of radio buttons, one per item, laid out in columns; itemIndex is the
// checked one (-1 for none). onClick runs when the user checks another button, not when
// code sets the item index.

#include "toolkit/base/StringList.h"
#include "toolkit/gui/GroupBox.h"

#include <vector>

namespace tk {

class RadioButton;

class RadioGroup : public GroupBox {
public:
    explicit RadioGroup(Component* owner = nullptr);
    ~RadioGroup() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    StringList& items() { return m_items; }
    const StringList& items() const { return m_items; }
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    // The group's buttons, one per item; a button a handler deleted leaves the list until the
    // items change.
    const std::vector<RadioButton*>& buttons() const { return m_buttons; }

    void loaded() override;

protected:
    void alignControls(RECT& rect) override;
    void notification(Component* component, Operation operation) override;
    virtual void buttonClicked(int index);

private:
    friend class RadioButton;
    void updateButtons();
    // Checks the button of `index` alone; answers whether the checked item changed.
    bool checkItem(int index);

    StringList m_items;
    std::vector<RadioButton*> m_buttons;
    int m_itemIndex { -1 };
    int m_columns { 1 };
};

// One round button of a radio group; it is not stored in layouts (the group makes them).
class RadioButton : public WinControl {
public:
    RadioButton(RadioGroup& group, int index);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool checked() const { return m_checked; }
    void setChecked(bool checked);

protected:
    void createParams(CreateParams& params) override;
    void createHandle() override;
    void cnCommand(Message& message) override;

private:
    friend class RadioGroup;
    RadioGroup& m_group;
    // The item the button shows: its place among the group's buttons once the group has
    // made them anew.
    int m_index;
    bool m_checked { false };
};

} // namespace tk
