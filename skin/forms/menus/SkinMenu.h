#pragma once
// The engine behind every skinned popup menu of a form: it shows the children of a menu item
// as a stack of popup levels (one window per open level), decides what entering, leaving or
// choosing an item does, opens a submenu after the mouse rests on its item for the submenu
// delay, and tells the control that opened the menu and the form when the menu closed and
// when a command ran. It is not modal: popup() returns once the first level shows; the menu
// lives on in the message loop until a command is chosen, Escape closes it, or the form does.
//
// Close order: every level gone; the opening control gets msg::CloseSkinMenu; onMenuClose;
// the form gets msg::CloseSkinMenu; for a command then its OnClick; then the opening control
// gets msg::AfterSkinMenuCommand.
//
// A level is never deleted while one of its own handlers runs (a command chosen with the
// mouse closes every level from inside the level's mouse-up handler): the engine hides it at
// once and deletes it when the outermost handler returns. The opening control, the form and
// the shown menu items are held weakly: one deleted while the menu is open (by a command's
// handler, say) is forgotten, and no message goes to it. A handler that deletes the engine
// itself (with its form) ends its work there: nothing of it is touched afterwards.
//
// Keys reach the menu from the form controller, which forwards them to keyDown() while a
// menu is open; the levels never take the focus.

#include "skin/data/SkinData.h"
#include "skin/forms/menus/MenuSettings.h"
#include "skin/forms/controller/RetiredWindows.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Rect.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tk {
class MenuItem;
class Timer;
} // namespace tk

namespace skin {

class SkinMenuItem;
class SkinPopupWindow;

class SkinMenu : public tk::Component {
public:
    // Milliseconds from any fixed start; the submenu delay is measured with it.
    using Clock = std::function<std::uint32_t()>;
    static constexpr std::uint32_t submenuDelay = 500;

    SkinMenu(tk::Component* owner, tk::Form* form);
    ~SkinMenu() override;

    // How the levels look and size themselves; the form controller sets them before it shows
    // a menu.
    const MenuSettings& settings() const { return m_settings; }
    void setSettings(const MenuSettings& settings) { m_settings = settings; }
    // The font of every item in the default look, and of skinned items without the skin's.
    const tk::Font& defaultItemFont() const { return m_defaultItemFont; }
    void setDefaultItemFont(const tk::Font& font) { m_defaultItemFont.assign(font); }

    // A menu is open (from popup() until its last level closed).
    bool visible() const { return m_visible; }
    // The first level of a menu that was not open before is being built.
    bool first() const { return m_first; }
    SkinData* skinData() const { return m_skinData.get(); }
    const tk::Rect& workArea() const { return m_workArea; }

    // Opens the children of item from startIndex on beside the screen rectangle r (a point
    // is an empty rectangle), below it, or above it with popupUp. A menu already open closes
    // first. popupControl, which may be null, hears when the menu closes. Nothing shows when
    // item has no children from startIndex on.
    void popup(tk::Control* popupControl, SkinData* skinData, int startIndex, const tk::Rect& r, tk::MenuItem& item,
        bool popupUp);
    // Opens a level listing items of any menus (the visible ones that are left) below r, or
    // above it with popupUp; nothing shows for an empty list. A list merged from two menus
    // is 2 pixels taller in the default look.
    void popupList(tk::Control* popupControl, SkinData* skinData, const tk::ComponentWatchList<tk::MenuItem>& items,
        const tk::Rect& r, bool popupUp, bool merged = false);
    // Closes every level, then tells the form.
    void hide();

    int levelCount() const { return static_cast<int>(m_levels.size()); }
    SkinPopupWindow& level(int index) const { return *m_levels.at(static_cast<size_t>(index)); }
    SkinPopupWindow* deepestLevel() const { return m_levels.empty() ? nullptr : m_levels.back().get(); }
    // A level's index; levelCount() when it is not open.
    int levelOf(const SkinPopupWindow& window) const;
    // Closes the levels from the deepest up to fromLevel; 0 finishes the menu.
    void closeLevels(int fromLevel);

    // What an item that was entered (click false) or chosen does; kb when the keyboard
    // reached it.
    void itemAction(SkinPopupWindow& window, SkinMenuItem& item, bool click, bool kb);
    // A key forwarded to the deepest level.
    void keyDown(int key);

    // The item whose submenu waits for the delay, or null; stopWaiting() forgets it.
    SkinMenuItem* waitingItem() const { return m_waitingItem; }
    void stopWaiting();
    // Opens the waiting item's submenu once the delay has passed by the clock.
    void waitTimerTick();
    void setClock(Clock clock);

    // While one lives, the levels that close are hidden but not deleted: every message of a
    // level and every call into the engine runs under one. The levels hold the list too.
    // The levels closed meanwhile outlive the engine itself when a handler deletes it.
    using RetiredLevels = RetiredWindows;
    using HandlerScope = RetiredWindows::Scope;

    // Called once when the last level closes, then cleared: each popup sets it anew.
    tk::NotifyEvent onMenuClose;
    const std::shared_ptr<RetiredLevels>& retiredLevels() const { return m_retired; }

private:
    void addLevel(const tk::Rect& r, tk::MenuItem& item, int startIndex, bool byItem, bool popupUp);
    // What popup() and popupList() share: the open menu closes and the new one's state is
    // set; answers false when the engine went meanwhile.
    bool beginPopup(tk::Control* popupControl, SkinData* skinData, const tk::Rect& r);
    std::unique_ptr<SkinPopupWindow>& newLevel();
    void finishMenu();
    void retire(std::unique_ptr<SkinPopupWindow> window);
    static void sendTo(tk::Control& control, unsigned message);

    tk::ComponentWatch<tk::Form> m_form;
    tk::ComponentWatch<tk::Control> m_popupControl;
    tk::ComponentWatch<tk::Control> m_afterCommandControl;
    tk::ComponentWatch<SkinData> m_skinData;
    MenuSettings m_settings;
    tk::Font m_defaultItemFont;
    bool m_visible { false };
    bool m_first { false };
    tk::Rect m_workArea {};
    std::vector<std::unique_ptr<SkinPopupWindow>> m_levels;
    std::shared_ptr<RetiredLevels> m_retired;
    tk::Timer* m_waitTimer { nullptr };
    SkinMenuItem* m_waitingItem { nullptr };
    std::uint32_t m_waitStart { 0 };
    Clock m_clock;
};

} // namespace skin
