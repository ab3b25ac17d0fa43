#pragma once
// One entry of the application menu's column, stored in the menu's item collection: a command
// (no page) that runs once the menu has hidden, or an item whose page shows beside the column
// while it is selected. Changing what it shows repaints the menu and refits its scroll bar.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"

#include <string>

namespace skin {

class AppMenu;
class AppMenuPage;

class AppMenuItem : public tk::CollectionItem {
public:
    // Captioned with its class name and the index it takes.
    explicit AppMenuItem(tk::Collection* collection);
    ~AppMenuItem() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The menu whose item this is, null while it is in none.
    AppMenu* menu() const;

    const std::wstring& caption() const { return m_caption; }
    void setCaption(const std::wstring& caption);
    // In the menu's item image list, or its page-item image list for an item with a page.
    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // The page shown beside the column while the item is selected; forgotten when it goes.
    AppMenuPage* page() const { return m_page.get(); }
    void setPage(AppMenuPage* page);
    // Copies page, caption, image, visibility and enabled state of another item.
    void assign(const tk::Persistent& source) override;

    // Called with the ribbon as sender once the menu has been hidden.
    tk::NotifyEvent onClick;

    // The mouse is over the item.
    bool active { false };
    // In menu coordinates, from the last layout.
    tk::Rect itemRect {};

private:
    std::wstring m_caption;
    int m_imageIndex { -1 };
    bool m_enabled { true };
    bool m_visible { true };
    tk::ComponentWatch<AppMenuPage> m_page;
};

} // namespace skin
