#pragma once
// A skinned bar at the top of a form that stands in for the system's menu bar: it shows the
// top-level items of a main menu left to right, paints them itself (the default look, or the
// skin's "mainmenubar" section), highlights the item under the pointer, opens an item's
// submenu through the form controller's skin menu, and hides the items that do not fit behind
// a scroll marker that pops them up. The form controller drives its keyboard menu mode (Alt or
// F10, the arrows, Enter and the accelerators). On an MDI main form it merges the active
// child's main menu by group index and, while a child is maximized, shows that child's system
// menu, minimize, restore and close buttons at its ends.
//
// Items are told apart by their menu items' names.
//
// Where it is written: SkinMainMenuBar.cpp builds the objects from the menu (and a merged
// child menu), follows the skin store and a maximized MDI child's buttons, and answers what
// the objects ask of the bar; SkinMainMenuBarInput.cpp takes the pointer, the timers and the
// keyboard menu mode (the arrows' walk, accelerators, Enter, the hidden items' popup);
// SkinMainMenuBarPaint.cpp lays the items out and paints the default and the skinned look.
// The objects (items and MDI buttons) are in MenuBarObjects.h and MenuBarItem.cpp, the
// arithmetic of their layout in MenuBarLayout.h.

#include "skin/controls/ControlTimer.h"
#include "skin/controls/SelectableWalk.h"
#include "skin/controls/SkinControl.h"
#include "skin/forms/menubar/MenuBarLayout.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ControlFont.h"

#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace tk {
class MainMenu;
class MenuItem;
} // namespace tk

namespace skin {

class FormController;
struct ButtonControlData;
class ControlData;
struct MainMenuBarControlData;
class MenuBarButton;
class MenuBarItem;
class MenuBarObject;

using MenuItemEvent = tk::Event<tk::MenuItem*>;

class SkinMainMenuBar : public SkinControl {
public:
    explicit SkinMainMenuBar(tk::Component* owner = nullptr);
    // A bar deleted in the keyboard menu mode takes the controller out of the mode while it is
    // still whole: the handlers that runs may delete the form, which deletes the bar again; that
    // deletion takes the bar off its form and leaves it to the deletion under way.
    static void operator delete(SkinMainMenuBar* bar, std::destroying_delete_t);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // The menu shown; setting it builds the items.
    tk::MainMenu* mainMenu() const { return m_mainMenu.get(); }
    void setMainMenu(tk::MainMenu* menu);
    // The form controller whose skin menu opens the submenus; without one nothing opens.
    FormController* skinForm() const { return m_skinForm.get(); }
    void setSkinForm(FormController* controller);

    // Items drawn as the skin's tool buttons on its tool panel; their normal state shows the
    // bar through with toolBarModeItemTransparent.
    bool toolBarMode() const { return m_toolBarMode; }
    void setToolBarMode(bool mode) { m_toolBarMode = mode; }
    bool toolBarModeItemTransparent() const { return m_toolBarModeItemTransparent; }
    void setToolBarModeItemTransparent(bool transparent) { m_toolBarModeItemTransparent = transparent; }
    bool useSkinSize() const { return m_useSkinSize; }
    void setUseSkinSize(bool use) { m_useSkinSize = use; }
    bool useSkinFont() const { return m_useSkinFont; }
    void setUseSkinFont(bool use) { m_useSkinFont = use; }
    // Items that do not fit hide behind a marker at the right end that pops them up.
    bool scrollMenu() const { return m_scrollMenu; }
    void setScrollMenu(bool scroll) { m_scrollMenu = scroll; }
    bool popupToUp() const { return m_popupToUp; }
    void setPopupToUp(bool up) { m_popupToUp = up; }
    // The items' font in the default look.
    tk::ControlFont& defItemFont() { return m_defItemFont; }
    const tk::ControlFont& defItemFont() const { return m_defItemFont; }
    // The bar's size in the default look, taken when above 0.
    int defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(int width);
    int defaultHeight() const { return m_defaultHeight; }
    void setDefaultHeight(int height);

    // Builds the objects afresh from the menu (and a merged child menu) and the MDI state.
    void createMenu();
    // Builds, repaints and forgets the highlighted object.
    void updateItems();
    // Each item takes its menu item's enabled state.
    void updateEnabledItems();
    // Shows a child's main menu merged into the main menu by group index, or no longer.
    void merge(tk::MainMenu* menu);
    void unMerge();
    // The menu merged in: the one given to merge(), else the main form's active MDI child's.
    tk::MainMenu* childMainMenu() const;

    // The keyboard menu mode the form controller drives.
    void enterMenuMode();
    void exitMenuMode();
    // An accelerator key; answers whether an item took it.
    bool checkMenuKey(wchar_t key);
    // Right and Left arrows: the highlight (or the open submenu) moves to the next item,
    // wrapping, or to the popup of the hidden items.
    void nextMainMenuItem();
    void priorMainMenuItem();
    // Enter or Down arrow: the highlighted item opens its submenu or runs its command.
    bool checkReturnKey();
    // A submenu opened from the bar closed while the keyboard mode goes on.
    void skinMenuClosed();
    // The items hidden for lack of room, as a popup beside the scroll marker.
    void popupHiddenItems();
    // The hidden items' popup was opened from the keyboard and shows.
    bool hiddenItemsOpen() const { return m_lastItemIndex != -1; }
    // Item captions show their accelerators (the keyboard menu mode, or a submenu open).
    bool menuActive() const { return m_menuActive; }
    void setMenuActive(bool active);

    // An MDI child was maximized, or restored: its buttons show, or go.
    void mdiChildMaximize();
    void mdiChildRestore();

    // The objects: the MDI buttons first (system menu, close, restore, minimize), then the
    // items in menu order.
    int objectCount() const { return static_cast<int>(m_objects.size()); }
    MenuBarObject& object(int index) const { return *m_objects.at(static_cast<size_t>(index)); }
    int buttonsCount() const { return m_buttonsCount; }
    // The item of a menu item, or null; none for a null menu item (a watch on one that went).
    MenuBarItem* itemOf(const tk::MenuItem* menuItem) const;
    // Lays the objects out for the bar's size at once, as the next paint would: objects built
    // since the last paint have no rectangles before.
    void layOut();
    // Some item is hidden for lack of room (as the last paint laid them out).
    bool scroll() const { return m_scroll; }
    const tk::Rect& itemsRect() const { return m_itemsRect; }
    int activeObject() const { return m_activeObject; }

    // What the objects ask of the bar.
    const MainMenuBarControlData* barSection() const;
    // A skin section is in use and has effects on.
    bool skinEffects() const;
    // Items show what lies under them: the skin's transparent items, or tool-bar items.
    bool itemTransparent() const;
    // The skin's tool-button section and its picture, for the tool-bar mode; null without.
    const ButtonControlData* toolButtonSection() const;
    const Bitmap* sectionPicture(const ControlData& section) const;
    // Draws one object on the window (the whole bar for a transparent skinned item).
    void drawObject(MenuBarObject& object);
    void startMorphTimer() { m_morphTimer.start(25); }
    void startAnimateTimer(int interval) { m_animateTimer.start(interval); }
    // The object's rectangle in screen coordinates.
    tk::Rect screenRect(const tk::Rect& rect);
    // The first item that is highlighted, or pressed, and is not the given one (null for
    // any): items are told apart by their names, so two unnamed items count as one.
    MenuBarItem* activeItemOtherThan(const MenuBarObject* object) const;
    MenuBarItem* downItemOtherThan(const MenuBarObject* object) const;
    // Releases the pressed system-menu button once its menu closed.
    void releaseSysMenuButton();

    // The bar's own enter and leave, and the item the pointer or the keys reach or leave.
    MenuItemEvent onItemMouseEnter;
    MenuItemEvent onItemMouseLeave;

    // Detached from its store, the bar builds its objects again in the default look.
    void setSkinData(SkinData* skinData) override;
    void changeSkinData() override;
    void beforeChangeSkinData() override;
    void setBounds(int left, int top, int width, int height) override;
    void notification(tk::Component* component, tk::Operation operation) override;

protected:
    void getSkinData() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void wndProc(tk::Message& message) override;
    void wmSize(tk::Message& message) override;
    // A bar that shows its parent through follows its moves.
    void wmMove(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;
    void checkParentBackground() override;
    void cmMouseEnter(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;

private:
    // Takes the controller out of the keyboard menu mode when this bar is the one in it.
    void leaveMenuModeAsDeleted();
    MenuBarGeometry geometry() const;
    // The objects built again for the store as it is now (they hold its pictures).
    void rebuildForStore();
    void calcItemsRect();
    // Lays the items out for a paint: rectangles, and which are hidden.
    void layoutItems();
    void paintObjects(Bitmap& bitmap);
    void drawScrollMarker(Bitmap& bitmap);
    // False once the parent's paint handlers deleted the bar or its store.
    bool paintBackground(Bitmap& bitmap);
    // The skin's tool panel stretched over the bar.
    void paintToolPanel(Bitmap& bitmap);
    // The child menu the bar merges in: an MDI form's active child's, or the one merged by
    // hand; null for none.
    tk::MainMenu* mergedMenu() const;
    // The top-level items the bar shows, merged with a child menu's by group index.
    std::vector<tk::MenuItem*> shownMenuItems(tk::MainMenu* child) const;
    void clearObjects();
    void createMdiButtons();
    void deleteMdiButtons();
    void enableMdiButtons();
    // Hover: the object under a point becomes the active one.
    void testActive(int x, int y);
    void mouseTimerTick();
    void morphTimerTick();
    void animateTimerTick();
    // The enabled, shown item that `also` accepts (when given) from `from` on in the walk's
    // direction, -1 when none; the MDI buttons before the items are never walked.
    int walkItems(int from, bool forward, WalkWrap wrap,
        const std::function<bool(const MenuBarItem&)>& also = nullptr) const;
    MenuBarItem* item(int index) const;
    void pressItem(int index);
    // The arrows' walk over the enabled, shown items, forwards or backwards.
    void moveInMainMenu(bool forward);
    void resetIndexes();

    tk::ComponentWatch<tk::MainMenu> m_mainMenu;
    tk::ComponentWatch<FormController> m_skinForm;
    tk::ComponentWatch<tk::MainMenu> m_mergeMenu;
    bool m_toolBarMode { false };
    bool m_toolBarModeItemTransparent { false };
    bool m_useSkinSize { true };
    bool m_useSkinFont { true };
    bool m_scrollMenu { true };
    // Set as its deletion begins: a second deletion leaves the bar to the first.
    bool m_deleting { false };
    bool m_popupToUp { false };
    tk::ControlFont m_defItemFont;
    int m_defaultWidth { 0 };
    int m_defaultHeight { 22 };

    std::vector<std::unique_ptr<MenuBarObject>> m_objects;
    int m_buttonsCount { 0 };
    bool m_mdiChildMax { false };
    bool m_menuActive { false };
    bool m_scroll { false };
    bool m_markerActive { false };
    // The item remembered while the hidden items' popup is open from the keyboard, or -1.
    int m_lastItemIndex { -1 };
    bool m_skinSupport { false };
    int m_activeObject { -1 };
    int m_oldActiveObject { -1 };
    int m_mouseCaptureObject { -1 };
    tk::Rect m_itemsRect {};
    const Bitmap* m_picture { nullptr };
    ControlTimer m_mouseTimer { [this] { mouseTimerTick(); } };
    ControlTimer m_morphTimer { [this] { morphTimerTick(); } };
    ControlTimer m_animateTimer { [this] { animateTimerTick(); } };
};

} // namespace skin
