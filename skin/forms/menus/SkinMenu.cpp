/*
 * Runs the menu as a stack of levels in m_levels, the deepest last. popup() and popupList() go
 * through beginPopup(), which closes an open menu and records the new control, skin data and work
 * area, and then push the first level; itemAction() closes deeper levels, starts the submenu wait
 * or adds a level. closeLevels() takes levels off the end, and finishMenu() follows when it was
 * asked to close from level 0. Messages and handlers on these paths can delete the engine, so
 * popup(), hide() and itemAction() watch it and test the watch before touching a member again.
 */
#include "skin/forms/menus/SkinMenu.h"

#include "skin/forms/menus/SkinMenuItem.h"
#include "skin/forms/menus/SkinPopupWindow.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/WinControl.h"

#include <algorithm>

namespace skin {

SkinMenu::SkinMenu(tk::Component* owner, tk::Form* form)
    : tk::Component(owner)
    , m_form(form)
    , m_retired(std::make_shared<RetiredLevels>())
    , m_clock([] { return static_cast<std::uint32_t>(GetTickCount()); })
{
    m_defaultItemFont.setName(L"Tahoma");
    m_defaultItemFont.setHeight(13);
    m_waitTimer = new tk::Timer(this);
    m_waitTimer->setEnabled(false);
    m_waitTimer->setInterval(static_cast<int>(submenuDelay));
    m_waitTimer->onTimer = [this](tk::Persistent*) { waitTimerTick(); };
}

SkinMenu::~SkinMenu()
{
    // Done here while the members still live: finishMenu() uses the timer and the weak references,
    // and closing levels go into m_retired.
    closeLevels(0);
}

void SkinMenu::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

int SkinMenu::levelOf(const SkinPopupWindow& window) const
{
    // For a window not in the stack the search ends at end(), so the difference is the level
    // count; itemAction() uses that to recognize a level that is gone.
    const auto found = std::find_if(m_levels.begin(), m_levels.end(), [&](const auto& level) { return level.get() == &window; });
    return static_cast<int>(found - m_levels.begin());
}

bool SkinMenu::beginPopup(tk::Control* popupControl, SkinData* skinData, const tk::Rect& r)
{
    // The open menu's close messages run handlers that may delete this engine, the new
    // control or the skin data.
    tk::ComponentWatch<SkinMenu> self(this);
    tk::ComponentWatch<tk::Control> control(popupControl);
    tk::ComponentWatch<SkinData> skin(skinData);
    // Read before closeLevels(), because finishMenu() clears m_visible: a menu that replaces an
    // open one does not count as first.
    m_first = !m_visible;
    // The open menu closes for the control that opened it; the new control hears only when
    // its own menu closes.
    if (!m_levels.empty())
        closeLevels(0);
    if (!self)
        return false;
    // Taken from the watches, not from the parameters, so a control or skin data deleted by the
    // close messages arrives here as null.
    m_popupControl.reset(control.get());
    if (!monitorRectFromPoint({ r.left, r.top }, true, m_workArea))
        m_workArea = desktopArea(true);
    m_skinData.reset(skin.get());
    return true;
}

std::unique_ptr<SkinPopupWindow>& SkinMenu::newLevel()
{
    // The level joins the stack before it is shown, so levelOf() and deepestLevel() already find
    // it while it is being shown. The returned reference points into the vector and holds only
    // until the vector changes.
    m_levels.push_back(std::make_unique<SkinPopupWindow>(*this));
    return m_levels.back();
}

void SkinMenu::popup(tk::Control* popupControl, SkinData* skinData, int startIndex, const tk::Rect& r,
    tk::MenuItem& item, bool popupUp)
{
    HandlerScope scope(m_retired);
    // Closing the open menu and the first level's fade-in run handlers that may delete this
    // engine or the item.
    tk::ComponentWatch<SkinMenu> self(this);
    tk::ComponentWatch<tk::MenuItem> shown(&item);
    if (!beginPopup(popupControl, skinData, r) || !shown)
        return;
    // Also catches an item without children, since 0 >= 0. The menu that was open before has
    // already closed by now.
    if (startIndex < 0 || startIndex >= shown->count())
        return;
    m_visible = true;
    addLevel(r, *shown, startIndex, false, popupUp);
    if (self)
        m_first = false;
}

void SkinMenu::popupList(tk::Control* popupControl, SkinData* skinData,
    const tk::ComponentWatchList<tk::MenuItem>& items, const tk::Rect& r, bool popupUp, bool merged)
{
    HandlerScope scope(m_retired);
    tk::ComponentWatch<SkinMenu> self(this);
    if (!beginPopup(popupControl, skinData, r))
        return;
    // Collected only after beginPopup(), whose close messages may have deleted some of the listed
    // items.
    std::vector<tk::MenuItem*> left;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i])
            left.push_back(items[i]);
    if (left.empty())
        return;
    m_visible = true;
    newLevel()->showList(r, left, popupUp, merged);
    if (self)
        m_first = false;
}

void SkinMenu::addLevel(const tk::Rect& r, tk::MenuItem& item, int startIndex, bool byItem, bool popupUp)
{
    newLevel()->showLevel(r, item, startIndex, byItem, popupUp);
}

void SkinMenu::retire(std::unique_ptr<SkinPopupWindow> window)
{
    window->closeLevel();
    m_retired->retire(std::move(window));
}

void SkinMenu::closeLevels(int fromLevel)
{
    fromLevel = std::max(fromLevel, 0);
    while (levelCount() > fromLevel) {
        // Taken off the stack before it closes, so whatever runs during the closing no longer
        // finds this level through levelOf() or deepestLevel().
        std::unique_ptr<SkinPopupWindow> window = std::move(m_levels.back());
        m_levels.pop_back();
        retire(std::move(window));
    }
    if (fromLevel == 0)
        finishMenu();
}

void SkinMenu::sendTo(tk::Control& control, unsigned message)
{
    auto* windowed = dynamic_cast<tk::WinControl*>(&control);
    if (windowed && windowed->handleAllocated())
        SendMessageW(windowed->handle(), message, 0, 0);
    else
        control.perform(message);
}

void SkinMenu::finishMenu()
{
    m_visible = false;
    stopWaiting();
    tk::Control* popupControl = m_popupControl.get();
    // Kept for msg::AfterSkinMenuCommand, which itemAction() sends after the command has run, when
    // m_popupControl is long cleared.
    m_afterCommandControl.reset(popupControl);
    // Forgotten before it hears, so that a menu it opens from its handler keeps its own.
    m_popupControl.reset(nullptr);
    // The receivers of the close messages may delete this engine (with its form).
    tk::ComponentWatch<SkinMenu> self(this);
    if (popupControl)
        sendTo(*popupControl, msg::CloseSkinMenu);
    if (self && onMenuClose) {
        // Copied and cleared before the call, so a handler that opens another menu can set
        // onMenuClose anew without losing it, and the running handler does not depend on the
        // member.
        const tk::NotifyEvent handler = onMenuClose;
        onMenuClose.clear();
        handler(this);
    }
}

void SkinMenu::hide()
{
    tk::ComponentWatch<SkinMenu> self(this);
    closeLevels(0);
    if (!self)
        return;
    stopWaiting();
    if (tk::Form* form = m_form.get(); form && form->handleAllocated())
        SendMessageW(form->handle(), msg::CloseSkinMenu, 0, 0);
}

void SkinMenu::stopWaiting()
{
    m_waitTimer->setEnabled(false);
    m_waitingItem = nullptr;
}

void SkinMenu::waitTimerTick()
{
    SkinMenuItem* item = m_waitingItem;
    if (!item)
        return;
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFF00 to 0x00000100 gives
    // 0x200, that is 512 ms.
    const std::uint32_t waited = m_clock() - m_waitStart;
    if (waited < submenuDelay) {
        // Early by the clock: wait for the rest.
        m_waitTimer->setInterval(static_cast<int>(submenuDelay - waited));
        return;
    }
    m_waitTimer->setInterval(static_cast<int>(submenuDelay));
    for (const auto& level : m_levels) {
        for (int i = 0; i < level->itemCount(); ++i) {
            // The waiting item is only compared by address until a level that is still open proves
            // to hold it; if none does, the wait is dropped below.
            if (&level->item(i) == item) {
                HandlerScope scope(m_retired);
                tk::ComponentWatch<SkinMenu> self(this);
                itemAction(*level, *item, true, false);
                if (self)
                    stopWaiting();
                // The loops must end here: itemAction() may have added or removed levels, which
                // invalidates the iteration.
                return;
            }
        }
    }
    stopWaiting();
}

void SkinMenu::keyDown(int key)
{
    HandlerScope scope(m_retired);
    if (SkinPopupWindow* deepest = deepestLevel())
        deepest->popupKeyDown(key);
}

// Entering an item closes the levels below its own, and with a submenu also starts the wait; the
// keyboard entering a submenu item changes nothing. Choosing a plain item closes the menu and runs
// the command, while choosing a submenu item opens its level.
void SkinMenu::itemAction(SkinPopupWindow& window, SkinMenuItem& item, bool click, bool kb)
{
    HandlerScope scope(m_retired);
    // The command's handler, and the close messages before it, may delete this engine (with
    // its form): then nothing of it is touched any more.
    tk::ComponentWatch<SkinMenu> self(this);
    tk::ComponentWatch<tk::MenuItem> menuItem(item.menuItem());
    if (!menuItem || window.closed())
        return;
    const bool submenu = menuItem->count() > 0;
    if (!submenu || !click) {
        if (submenu && kb)
            return;
        stopWaiting();
        const int level = levelOf(window);
        // With three levels open and an item of level 0 entered, levels 2 and 1 close. The
        // argument is at least 1, so this never finishes the menu.
        if (level < levelCount() - 1)
            closeLevels(level + 1);
    }
    if (!submenu && click) {
        hide();
        if (self && menuItem)
            menuItem->click();
        if (!self)
            return;
        if (tk::Control* control = m_afterCommandControl.get()) {
            m_afterCommandControl.reset(nullptr);
            sendTo(*control, msg::AfterSkinMenuCommand);
        }
        return;
    }
    if (submenu && !click) {
        m_waitingItem = &item;
        m_waitStart = m_clock();
        m_waitTimer->setEnabled(true);
        return;
    }
    if (submenu && click) {
        // Its handler may fill the submenu on demand.
        menuItem->click();
        if (!self)
            return;
        stopWaiting();
        // The click handler may have closed this level or the whole menu; a submenu must not open
        // from a level that is off the stack.
        if (!menuItem || window.closed() || levelOf(window) == levelCount())
            return;
        item.setDown(true);
        const tk::Rect r = window.itemRect(item).translated(window.screenOrigin().x, window.screenOrigin().y);
        if (menuItem->count() > 0)
            addLevel(r, *menuItem, 0, true, false);
    }
}

} // namespace skin
