#pragma once
// The ribbon's application menu: a control the ribbon lays over its form's client area, with
// a column of items at the left and, right of them, the page of the selected item. An item
// without a page is a command: choosing it hides the menu and then runs its onClick. The
// column scrolls with a vertical skinned scroll bar that exists only while the items need
// more height than the menu has; a size grip at the bottom-right corner resizes the form; the
// skin's "appmenu" section may add a back button above the items and a caption picture that
// the form controller draws into its caption bar. Without a skin it paints its default look.
//
// An item index that names no item counts as no selection everywhere.

#include "skin/controls/SkinControl.h"
#include "skin/data/ControlData.h"
#include "skin/ribbon/AppMenuItem.h"
#include "skin/ribbon/AppMenuLayout.h"
#include "skin/ribbon/AppMenuSkin.h"
#include "skin/ribbon/ItemCollection.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/base/ComponentWatch.h"

#include <functional>
#include <optional>
#include <vector>

namespace tk {
class ImageListComponent;
} // namespace tk

namespace skin {

class AppMenuPage;
class Ribbon;
class SkinHint;
class SkinScrollBar;

class AppMenu : public SkinControl {
public:
    static constexpr int defaultWidth = 250;
    static constexpr int defaultHeight = 200;

    explicit AppMenu(tk::Component* owner = nullptr);
    ~AppMenu() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Items. A new item is captioned "TbsAppMenuItem" and its index.
    int itemCount() const { return m_items.count(); }
    AppMenuItem& item(int index) const { return m_items.at(index); }
    AppMenuItem& addItem();
    void deleteItem(int index);
    void clearItems();
    // The item at the index when there is one, else null.
    AppMenuItem* itemAt(int index) const;
    // Whether the item is still one of the menu's.
    bool holdsItem(const AppMenuItem* item) const;

    // The selected item, -1 for none. Selecting an item with a page shows the page; an index
    // that names no item is ignored.
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);
    // The selected item when the index names one.
    AppMenuItem* selectedItem() const { return itemAt(m_itemIndex); }
    // The hovered item, -1 for none.
    int activeItem() const { return m_itemActive; }

    // Select the next, the previous, the first or the last visible and enabled item.
    void findNextItem();
    void findPriorItem();
    void findFirstItem();
    void findLastItem();

    // The shown page; the one before is hidden and its scrolling frozen.
    AppMenuPage* activePage() const { return m_activePage.get(); }
    void setActivePage(AppMenuPage* page);

    // The width of the item column; values below 100 become 100.
    int itemWidth() const { return m_itemWidth; }
    void setItemWidth(int width);
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use);

    tk::ImageListComponent* itemImageList() const { return m_itemImageList.get(); }
    void setItemImageList(tk::ImageListComponent* images);
    tk::ImageListComponent* itemPageImageList() const { return m_itemPageImageList.get(); }
    void setItemPageImageList(tk::ImageListComponent* images);
    tk::ImageListComponent* backButtonImageList() const { return m_backButtonImageList.get(); }
    void setBackButtonImageList(tk::ImageListComponent* images);
    int backButtonImageIndex() const { return m_backButtonImageIndex; }
    void setBackButtonImageIndex(int index) { m_backButtonImageIndex = index; }
    int backButtonHotImageIndex() const { return m_backButtonHotImageIndex; }
    void setBackButtonHotImageIndex(int index) { m_backButtonHotImageIndex = index; }
    // Kept for the application; the menu shows no hints.
    SkinHint* skinHint() const { return m_skinHint.get(); }
    void setSkinHint(SkinHint* hint);

    // The ribbon that shows the menu (set by the ribbon).
    Ribbon* ribbon() const { return m_ribbon.get(); }
    void setRibbon(Ribbon* ribbon);

    // Pixels the item column is scrolled up.
    int scrollOffset() const { return m_scrollOffset; }
    // The scroll bar, null while the items fit.
    SkinScrollBar* scrollBar() const { return m_scrollBar.get(); }
    // Creates, frees and refits the scroll bar for the items as they stand.
    void updateScrollInfo();
    // The height the item column needs.
    int itemsHeight() const;

    // The skinned back button (empty without one) and whether the mouse is over it.
    const tk::Rect& backButtonRect() const { return m_backButtonRect; }
    bool backButtonActive() const { return m_backButtonActive; }

    // Looks the section up again (the ribbon does before placing the menu).
    using SkinControl::getSkinData;
    // The skin's application-menu section, null for the default look.
    const AppMenuControlData* appMenuSection() const { return sectionAs<AppMenuControlData>(); }
    // The section held to its picture with the pictures it names; none for the default look
    // (no section, or one that names no picture). Layout and painting both go by it.
    std::optional<AppMenuSkin> appMenuSkin() const;

    // Where pages lie, in menu coordinates; the shown page's bounds (empty without one).
    tk::Rect menuPageRect();
    tk::Rect activePageRect() const;

    // The size grip shows: the ribbon's form is sizable, neither maximized nor rolled up.
    bool canShowGripper() const;
    tk::Rect gripperRect() const;

    // The caption picture in the form's caption bar, drawn by the form controller while the
    // menu shows.
    bool canDrawAppMenuCaption() const;
    int appMenuCaptionOffset() const;
    void drawAppMenuCaption(Bitmap& target, const tk::Rect& rect) const;

    // Lays the items out at the scroll offset as it stands (every paint does).
    void calcItemRects();

    // Paints a page's background from the skin (AppMenuPaint.cpp); false leaves the page its
    // default fill.
    bool paintPageBackground(AppMenuPage& page, HDC dc);

    // The menu's own scroll bar is part of it, never a child a layout stores.
    void getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root) override;

    // Fired by the ribbon with the ribbon as sender.
    tk::NotifyEvent onShowingMenu;
    tk::NotifyEvent onShowMenu;
    tk::NotifyEvent onHidingMenu;
    tk::NotifyEvent onHideMenu;
    // The shown page changed.
    tk::NotifyEvent onChangePage;

protected:
    void loaded() override;
    void createParams(tk::CreateParams& params) override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void wmSize(tk::Message& message) override;
    void wmSetFocus(tk::Message& message) override;
    void wmKillFocus(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;
    void wmNcHitTest(tk::Message& message) override;
    void wmGetDlgCode(tk::Message& message) override;
    bool mouseWheel(tk::ShiftState shift, int delta, POINT screenPoint) override;
    void cmMouseLeave(tk::Message& message) override;
    void keyDown(WORD& key, tk::ShiftState shift) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;

private:
    // The looks (AppMenuPaint.cpp), drawn after the items were laid out.
    void paintDefaultLook(Bitmap& bitmap);
    void paintSkinnedLook(Bitmap& bitmap);

    void itemsChanged();
    AppMenuMetrics metrics() const;
    std::vector<AppMenuLayoutItem> layoutItems() const;
    void testActive(int x, int y);
    void scrollToItem(int index);
    void showScrollBar();
    void hideScrollBar();
    void adjustScrollBar();
    void scrollBarChanged();
    // Selects the item when the index names one.
    void selectFound(int index);
    // The page's first control to focus, when it can take the focus.
    tk::WinControl* pageFocusTarget(const AppMenuItem& item) const;
    // Hides the menu through the ribbon and then runs the item.
    void runItem(int index);

    ItemCollection<AppMenuItem> m_items;
    int m_itemIndex { -1 };
    int m_itemActive { -1 };
    int m_itemWidth { appMenuDefaultItemWidth };
    bool m_useSkinFont { true };
    int m_scrollOffset { 0 };
    int m_oldHeight { -1 };
    tk::Rect m_backButtonRect {};
    bool m_backButtonActive { false };
    int m_backButtonImageIndex { -1 };
    int m_backButtonHotImageIndex { -1 };
    // Owned by the menu as a component; null while the items fit.
    tk::ComponentWatch<SkinScrollBar> m_scrollBar;
    tk::ComponentWatch<AppMenuPage> m_activePage;
    tk::ComponentWatch<tk::ImageListComponent> m_itemImageList;
    tk::ComponentWatch<tk::ImageListComponent> m_itemPageImageList;
    tk::ComponentWatch<tk::ImageListComponent> m_backButtonImageList;
    tk::ComponentWatch<SkinHint> m_skinHint;
    tk::ComponentWatch<Ribbon> m_ribbon;
};

} // namespace skin
