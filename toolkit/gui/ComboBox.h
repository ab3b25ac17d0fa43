#pragma once
// A drop-down list, with or without an edit field, over the system's COMBOBOX window.
// onChange runs when the user picks an item or types, as the system's combo box notifies;
// code that sets the text or the item index changes what is shown and fires nothing.

#include "toolkit/base/StringList.h"
#include "toolkit/gui/WinControl.h"

namespace tk {

enum class ComboStyle { DropDown, Simple, DropDownList };

class ComboBox : public WinControl {
public:
    explicit ComboBox(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    ComboStyle style() const { return m_style; }
    void setComboStyle(ComboStyle style);
    // The items (UTF-8, as string lists hold text).
    StringList& items() { return m_items; }
    const StringList& items() const { return m_items; }
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    int dropDownCount() const { return m_dropDownCount; }
    void setDropDownCount(int count) { m_dropDownCount = count; }

    void loaded() override;
    NotifyEvent onChange;
    NotifyEvent onSelect;

protected:
    Color defaultColor() const override { return colors::Window; }
    void createParams(CreateParams& params) override;
    void createHandle() override;
    void cnCommand(Message& message) override;
    void cmTextChanged(Message& message) override;
    void cmWantSpecialKey(Message& message) override;
    virtual void change();

private:
    void fillWindow();
    std::wstring windowText();

    StringList m_items;
    ComboStyle m_style { ComboStyle::DropDown };
    int m_itemIndex { -1 };
    int m_dropDownCount { 8 };
};

} // namespace tk
