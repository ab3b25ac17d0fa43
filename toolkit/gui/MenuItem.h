#pragma once
// One entry of a menu: a command, a separator (caption "-") or a sub-menu holding items.
// Each command item has a process-wide command number by which WM_COMMAND finds it.

#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/gui/ShortCut.h"

#include <string>
#include <vector>

#include <windows.h>

namespace tk {

class Menu;

class MenuItem : public Component {
public:
    explicit MenuItem(Component* owner = nullptr);
    ~MenuItem() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::wstring& caption() const { return m_caption; }
    void setCaption(const std::wstring& caption);
    bool isSeparator() const { return m_caption == L"-"; }
    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // The item a double click on the menu's owner runs (a tray icon's, say).
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault) { m_default = isDefault; }
    bool radioItem() const { return m_radioItem; }
    void setRadioItem(bool radioItem) { m_radioItem = radioItem; }
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int groupIndex) { m_groupIndex = groupIndex; }
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // Shown after the caption; the form runs the item when its keys are pressed.
    ShortCut shortCut() const { return m_shortCut; }
    void setShortCut(ShortCut shortCut);
    const std::wstring& hint() const { return m_hint; }
    void setHint(const std::wstring& hint) { m_hint = hint; }
    // The item's own picture, shown beside the caption; it takes precedence over the
    // menu's image list. Changing it rebuilds the menu.
    Bitmap& bitmap() { return m_bitmap; }
    const Bitmap& bitmap() const { return m_bitmap; }
    void setBitmap(const Graphic& bitmap) { m_bitmap.assign(bitmap); }

    UINT command() const { return m_command; }
    static MenuItem* findCommand(UINT command);

    MenuItem* parentItem() const { return m_parentItem; }
    const std::vector<MenuItem*>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    MenuItem* item(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void add(MenuItem* item);
    void insert(int index, MenuItem* item);
    void remove(MenuItem* item);
    int indexOf(const MenuItem* item) const;
    // The menu this item belongs to (through its parents), or null.
    Menu* parentMenu() const;

    // Runs OnClick; a radio item also checks itself and unchecks its group.
    virtual void click();
    // Clicks the visible, enabled item below this one (at any depth) with the shortcut;
    // answers whether there was one.
    bool clickShortCut(ShortCut shortCut);
    NotifyEvent onClick;

    Component* parentComponent() const override;
    void setParentComponent(Component* parent) override;
    void getChildren(const std::function<void(Component*)>& proc, Component* root) override;

    // Appends this item's entries to a system menu.
    void appendTo(HMENU menu);

private:
    friend class Menu;
    void changed();

    std::wstring m_caption;
    bool m_checked { false };
    bool m_enabled { true };
    bool m_visible { true };
    bool m_default { false };
    bool m_radioItem { false };
    int m_groupIndex { 0 };
    int m_imageIndex { -1 };
    ShortCut m_shortCut { 0 };
    std::wstring m_hint;
    Bitmap m_bitmap;
    UINT m_command { 0 };
    MenuItem* m_parentItem { nullptr };
    Menu* m_menu { nullptr };
    std::vector<MenuItem*> m_items;
};

} // namespace tk
