// What the controller does for its form's main menu bar: the keyboard menu mode (its keys,
// entering and leaving it), the bar's submenus and hidden items shown through the skin menu,
// and the short cuts of the bar's menus.

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/menus/SkinMenu.h"
#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

namespace skin {

void FrameMenus::mainMenuEntered(SkinMainMenuBar& bar)
{
    hookApp();
    m_inMainMenu = true;
    m_controller.onMainMenuEnter(&bar);
}

void FrameMenus::mainMenuExit()
{
    m_inMainMenu = false;
    tk::ComponentWatch<FormController> alive(&m_controller);
    if (m_skinMenu->visible())
        m_skinMenu->hide();
    if (!alive)
        return;
    if (SkinMainMenuBar* bar = m_controller.mainMenuBar())
        bar->exitMenuMode();
    unhookApp();
    m_controller.onMainMenuExit(&m_controller);
}

void FrameMenus::mainMenuSkinMenuClose()
{
    m_inMenu = false;
    if (SkinMainMenuBar* bar = m_controller.mainMenuBar())
        bar->skinMenuClosed();
    m_controller.onSkinMenuClose(&m_controller);
}

bool FrameMenus::menuShown(bool alive)
{
    if (!alive)
        return false;
    if (!m_skinMenu->visible()) {
        if (m_inMenu)
            skinMenuClose();
        return false;
    }
    return true;
}

void FrameMenus::popupMainMenuItem(SkinMainMenuBar& bar, tk::MenuItem& item, const tk::Rect& r)
{
    // OnSkinMenuOpen may delete the form (with the controller and this part), the bar or the
    // item.
    tk::ComponentWatch<FormController> alive(&m_controller);
    tk::ComponentWatch<SkinMainMenuBar> barAlive(&bar);
    tk::ComponentWatch<tk::MenuItem> itemAlive(&item);
    skinMenuOpen();
    if (!alive)
        return;
    m_inMainMenu = true;
    if (!barAlive || !itemAlive) {
        mainMenuExit();
        return;
    }
    m_skinMenu->setSettings(m_controller.menuSettings());
    m_skinMenu->setDefaultItemFont(m_controller.menuItemFont());
    // An item without subitems shows nothing and stays pressed, so that the keys go on
    // from it.
    m_skinMenu->popup(nullptr, bar.skinData(), 0, r, item, bar.popupToUp());
}

bool FrameMenus::popupItemList(tk::Control* popupControl, SkinData* skin, const std::vector<tk::MenuItem*>& items,
    const tk::Rect& r, bool up, bool merged)
{
    // OnSkinMenuOpen may delete the form with the controller and this part; the engine holds
    // the items, the control and the skin weakly.
    tk::ComponentWatch<FormController> alive(&m_controller);
    tk::ComponentWatch<tk::Control> control(popupControl);
    tk::ComponentWatch<SkinData> skinAlive(skin);
    const tk::ComponentWatchList<tk::MenuItem> watched(items);
    skinMenuOpen();
    if (!alive)
        return false;
    m_skinMenu->setSettings(m_controller.menuSettings());
    m_skinMenu->setDefaultItemFont(m_controller.menuItemFont());
    m_skinMenu->popupList(control.get(), skinAlive.get(), watched, r, up, merged);
    return menuShown(bool(alive));
}

bool FrameMenus::canMoveLeftInMainMenu() const { return m_skinMenu->levelCount() <= 1; }

bool FrameMenus::canMoveRightInMainMenu() const
{
    const SkinPopupWindow* last = m_skinMenu->deepestLevel();
    const SkinMainMenuBar* bar = m_controller.mainMenuBar();
    // From the hidden items' popup, Right goes on to the bar's first item.
    if (!last || (bar && bar->hiddenItemsOpen() && m_skinMenu->levelCount() == 1))
        return true;
    const int active = last->activeIndex();
    if (active < 0 || active >= last->itemCount())
        return true;
    const tk::MenuItem* item = last->item(active).menuItem();
    return !item || item->count() == 0;
}

bool FrameMenus::mainMenuKeyDown(int key)
{
    SkinMainMenuBar* bar = m_controller.mainMenuBar();
    if (!bar)
        return false;
    // The bar runs an item's handlers only for a key it takes, and then says so.
    const auto character = static_cast<wchar_t>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR));
    if (character != 0 && bar->checkMenuKey(character))
        return true;
    if (key == VK_ESCAPE && !m_inMenu && !m_skinMenu->visible()) {
        mainMenuExit();
        return true;
    }
    if (key == VK_LEFT && canMoveLeftInMainMenu()) {
        bar->priorMainMenuItem();
        return true;
    }
    if (key == VK_RIGHT && canMoveRightInMainMenu()) {
        bar->nextMainMenuItem();
        return true;
    }
    return (key == VK_RETURN || key == VK_DOWN) && bar->checkReturnKey();
}

bool FrameMenus::mainMenuShortCut(WORD key, tk::ShiftState shift)
{
    SkinMainMenuBar* bar = m_controller.mainMenuBar();
    if (!bar || !bar->mainMenu())
        return false;
    const bool alt = shift.contains(tk::Shift::Alt);
    if (alt && key != VK_F4) {
        const auto character = static_cast<wchar_t>(MapVirtualKeyW(key, MAPVK_VK_TO_CHAR));
        if (character != 0 && bar->checkMenuKey(character))
            return true;
    }
    const tk::ShortCut shortCut = tk::makeShortCut(key, shift);
    if (bar->mainMenu()->items().clickShortCut(shortCut))
        return true;
    tk::MainMenu* child = bar->childMainMenu();
    return child && child->items().clickShortCut(shortCut);
}

} // namespace skin
