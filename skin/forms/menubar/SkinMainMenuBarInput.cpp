// The main menu bar's input: hover tracking by a timer while the pointer is over the bar,
// presses handed to the object under them, the morph and animation timers, the keyboard menu
// mode the form controller drives, and the popup of the hidden items.

#include "skin/forms/menubar/SkinMainMenuBar.h"

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/menubar/MenuBarObjects.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"
#include "toolkit/gui/ShortCut.h"

namespace skin {

namespace {

constexpr int mouseInterval = 50;

} // namespace

void SkinMainMenuBar::cmMouseEnter(tk::Message& message)
{
    // OnMouseEnter may delete the bar.
    tk::ComponentWatch<SkinMainMenuBar> alive(this);
    SkinControl::cmMouseEnter(message);
    if (alive && !hasState(tk::ComponentState::Designing))
        m_mouseTimer.start(mouseInterval);
}

void SkinMainMenuBar::cmMouseLeave(tk::Message& message)
{
    // OnMouseLeave may delete the bar.
    tk::ComponentWatch<SkinMainMenuBar> alive(this);
    SkinControl::cmMouseLeave(message);
    if (!alive || hasState(tk::ComponentState::Designing))
        return;
    // The timer goes first, so no later tick repeats the hit test. The point (-1, -1) stands for a
    // pointer off the bar: the active object gets its mouseLeave, unless the keyboard menu mode
    // holds the highlight.
    m_mouseTimer.stop();
    testActive(-1, -1);
}

void SkinMainMenuBar::wndProc(tk::Message& message)
{
    // Handled here in full: the message does not reach SkinControl::wndProc.
    if (message.msg == msg::CloseSkinMenu) {
        releaseSysMenuButton();
        return;
    }
    SkinControl::wndProc(message);
}

// Makes the first enabled and shown object under the point the active one, telling the old object
// it was left before the new one is entered. Hover ticks, presses and leaving the bar all come
// through here, so m_activeObject changes in step with those two calls.
void SkinMainMenuBar::testActive(int x, int y)
{
    if (m_objects.empty())
        return;
    m_oldActiveObject = m_activeObject;
    int hit = -1;
    for (int i = 0; i < objectCount(); ++i) {
        const MenuBarObject& candidate = object(i);
        if (candidate.enabled() && candidate.shown() && candidate.rect().contains({ x, y })) {
            hit = i;
            break;
        }
    }
    // In the keyboard menu mode the highlighted item stays so when the pointer leaves it.
    if (hit == -1 && m_menuActive && item(m_oldActiveObject))
        hit = m_oldActiveObject;
    // While an object holds the capture, no other can become active. With object 2 pressed and the
    // pointer dragged over object 3, the hit of 3 turns into -1: object 2 gets mouseLeave, object
    // 3 gets nothing, and coming back to 2 enters it again.
    if (m_mouseCaptureObject != -1 && hit != m_mouseCaptureObject)
        hit = -1;
    // A hit kept from the previous highlight is an old index, which may lie past the end if the
    // bar has since been rebuilt with fewer objects.
    if (hit >= objectCount())
        hit = -1;
    m_activeObject = hit;
    if (m_oldActiveObject >= objectCount())
        m_oldActiveObject = -1;
    if (m_activeObject != m_oldActiveObject) {
        tk::ComponentWatch<SkinMainMenuBar> alive(this);
        if (m_oldActiveObject != -1 && object(m_oldActiveObject).enabled())
            object(m_oldActiveObject).mouseLeave();
        // The leave handler may have deleted the bar or changed its objects, so the index is
        // checked against the count once more before it is used.
        if (alive && m_activeObject != -1 && m_activeObject < objectCount() && object(m_activeObject).enabled())
            object(m_activeObject).mouseEnter();
        if (!alive)
            return;
    }
    if (m_scroll && m_scrollMenu) {
        const bool overMarker = menuBarScrollMarker(m_itemsRect).contains({ x, y });
        // The bar is repainted only when the pointer crosses the marker's edge, not on each tick
        // spent over it.
        if (overMarker != m_markerActive) {
            m_markerActive = overMarker;
            invalidate();
        }
    }
}

// Asks the system for the cursor's position instead of relying on mouse messages, so a pointer
// that left without a leave message is still noticed and the highlight dropped. The timer then
// stops until the next enter or move starts it.
void SkinMainMenuBar::mouseTimerTick()
{
    POINT cursor {};
    GetCursorPos(&cursor);
    if (handleAllocated())
        ScreenToClient(handle(), &cursor);
    if (cursor.x < 0 || cursor.y < 0 || cursor.x > width() || cursor.y > height()) {
        m_mouseTimer.stop();
        testActive(-1, -1);
        return;
    }
    testActive(cursor.x, cursor.y);
}

void SkinMainMenuBar::mouseMove(tk::ShiftState shift, int x, int y)
{
    // A move does no hit test of its own; it only sees to it that the timer runs, also after a
    // tick has stopped it. The base call comes last, so nothing here touches the bar after its
    // handlers.
    m_mouseTimer.start(mouseInterval);
    SkinControl::mouseMove(shift, x, y);
}

void SkinMainMenuBar::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::ComponentWatch<SkinMainMenuBar> alive(this);
    SkinControl::mouseDown(button, shift, x, y);
    if (!alive)
        return;
    // The active object may date from the last tick, so the hit test is repeated for the exact
    // point of the press.
    testActive(x, y);
    if (!alive)
        return;
    if (m_activeObject != -1) {
        // The capture is set before the handler runs, so a hit test made during the press already
        // keeps to this object. mouseUp gives it up.
        m_mouseCaptureObject = m_activeObject;
        MenuBarObject& pressed = object(m_activeObject);
        pressed.mouseDown(button);
        // The press may have rebuilt the objects or moved the highlight. The addresses are
        // compared, so the double click reaches only the object that took the press, and only
        // while it is still the active one.
        if (alive && shift.contains(tk::Shift::Double) && m_activeObject != -1 && &object(m_activeObject) == &pressed)
            pressed.dblClick();
        return;
    }
    if (m_scroll && m_scrollMenu && menuBarScrollMarker(m_itemsRect).contains({ x, y }))
        popupHiddenItems();
}

void SkinMainMenuBar::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::ComponentWatch<SkinMainMenuBar> alive(this);
    if (m_mouseCaptureObject != -1 && m_mouseCaptureObject < objectCount()) {
        // The index is copied and the capture dropped before the handler runs, so hit tests made
        // from within it can reach other objects again. The captured object gets the release even
        // when the pointer is no longer over it.
        const int captured = m_mouseCaptureObject;
        m_mouseCaptureObject = -1;
        object(captured).mouseUp(button);
        if (!alive)
            return;
    }
    m_mouseCaptureObject = -1;
    SkinControl::mouseUp(button, shift, x, y);
}

// Advances the objects that are still morphing by one step. The first tick that finds none stops
// the timer, so whatever begins a morph has to start it again.
void SkinMainMenuBar::morphTimerTick()
{
    bool morphed = false;
    for (const auto& object : m_objects) {
        if (object->enableMorphing() && object->canMorph()) {
            object->doMorphing();
            morphed = true;
        }
    }
    if (!morphed)
        m_morphTimer.stop();
}

// Runs the frames both ways: an active item goes up one frame a tick, an inactive one goes back
// one a tick until it reaches 0. Only items that changed are redrawn, and a tick that changes none
// stops the timer.
void SkinMainMenuBar::animateTimerTick()
{
    bool moved = false;
    for (int i = m_buttonsCount; i < objectCount(); ++i) {
        MenuBarItem& animated = *item(i);
        if (!animated.enableAnimation())
            continue;
        if (animated.active() && animated.currentFrame() <= animated.frameCount())
            animated.setCurrentFrame(animated.currentFrame() + 1);
        else if (!animated.active() && animated.currentFrame() > 0)
            animated.setCurrentFrame(animated.currentFrame() - 1);
        else
            continue;
        moved = true;
        drawObject(animated);
    }
    if (!moved)
        m_animateTimer.stop();
}

namespace {

// Items are matched by idName, not by address, so an object built afresh for the same name still
// counts as the same. A null other matches nothing, which is how callers ask for an active or down
// item without an exception.
bool sameItem(const MenuBarObject& item, const MenuBarObject* other)
{
    return other && item.idName() == other->idName();
}

} // namespace

MenuBarItem* SkinMainMenuBar::activeItemOtherThan(const MenuBarObject* object) const
{
    for (int i = m_buttonsCount; i < objectCount(); ++i)
        if (item(i)->active() && !sameItem(*item(i), object))
            return item(i);
    return nullptr;
}

MenuBarItem* SkinMainMenuBar::downItemOtherThan(const MenuBarObject* object) const
{
    for (int i = m_buttonsCount; i < objectCount(); ++i)
        if (item(i)->down() && !sameItem(*item(i), object))
            return item(i);
    return nullptr;
}

void SkinMainMenuBar::setMenuActive(bool active)
{
    m_menuActive = active;
    invalidate();
}

tk::Rect SkinMainMenuBar::screenRect(const tk::Rect& rect)
{
    // The bar's client origin on the screen is the offset. Without a window the rectangle comes
    // back unmoved.
    POINT origin {};
    if (handleAllocated())
        ClientToScreen(handle(), &origin);
    return rect.translated(origin.x, origin.y);
}

// Walks the object indexes but refuses the buttons, which fill the places below m_buttonsCount, so
// a found index can go straight to item(). Callers take a negative result to mean that no item
// qualified.
int SkinMainMenuBar::walkItems(int from, bool forward, WalkWrap wrap,
    const std::function<bool(const MenuBarItem&)>& also) const
{
    return walkToSelectable(objectCount(), from, forward, wrap, [&](int i) {
        return i >= m_buttonsCount && item(i)->enabled() && item(i)->shown() && (!also || also(*item(i)));
    });
}

void SkinMainMenuBar::enterMenuMode()
{
    m_lastItemIndex = -1;
    m_menuActive = true;
    invalidate();
    // An item that is already highlighted keeps the highlight; otherwise the first one after the
    // buttons takes it. The mode flag is already set by then, so the enter handler runs in menu
    // mode.
    MenuBarItem* first = activeItemOtherThan(nullptr);
    if (!first && m_buttonsCount < objectCount())
        first = item(m_buttonsCount);
    tk::ComponentWatch<SkinMainMenuBar> alive(this);
    if (first)
        first->mouseEnter();
    if (alive && m_skinForm)
        m_skinForm->menus().mainMenuEntered(*this);
}

void SkinMainMenuBar::exitMenuMode()
{
    m_lastItemIndex = -1;
    m_menuActive = false;
    invalidate();
    for (int i = m_buttonsCount; i < objectCount(); ++i) {
        if (item(i)->down() || item(i)->active()) {
            item(i)->clearStates();
            break;
        }
    }
    // With both indexes reset, the next hit test sees the object under the pointer as newly
    // entered and sends it mouseEnter again.
    m_activeObject = -1;
    m_oldActiveObject = -1;
}

// Runs the first enabled and shown item whose caption has the key as its accelerator. The result
// is true once an item matched, even if its handlers deleted the bar, so the caller must not take
// true to mean that the bar still exists.
bool SkinMainMenuBar::checkMenuKey(wchar_t key)
{
    if (!m_skinForm || m_objects.empty() || !m_skinForm->form() || !m_skinForm->form()->visible())
        return false;
    for (int i = m_buttonsCount; i < objectCount(); ++i) {
        MenuBarItem& candidate = *item(i);
        if (!candidate.enabled() || !candidate.shown() || !tk::isAccel(key, candidate.menuItem().caption()))
            continue;
        // The handlers may delete the bar, or the menu item (whose object then leaves the bar).
        tk::ComponentWatch<SkinMainMenuBar> alive(this);
        tk::ComponentWatch<tk::MenuItem> menuItem(&candidate.menuItem());
        const auto current = [&] { return alive ? itemOf(menuItem.get()) : nullptr; };
        // Read before any handler runs, because candidate may refer to a destroyed object
        // afterwards. From here on the item is looked up through current().
        const bool subItems = candidate.hasSubItems();
        candidate.mouseEnter();
        MenuBarItem* entered = current();
        // With a menu already open, an item with sub-items gets only the enter and no press on top
        // of it.
        if (!entered || (m_skinForm && m_skinForm->menus().inMenu() && subItems))
            return true;
        entered->mouseDown(tk::MouseButton::Left);
        // An item without sub-items has done its work with the press, so its highlight is cleared.
        // One with sub-items keeps its state.
        MenuBarItem* ran = subItems ? nullptr : current();
        if (ran) {
            ran->clearStates();
            invalidate();
        }
        return true;
    }
    return false;
}

void SkinMainMenuBar::pressItem(int index)
{
    MenuBarItem& pressed = *item(index);
    pressed.setActive(true);
    pressed.mouseDown(tk::MouseButton::Left);
}

void SkinMainMenuBar::nextMainMenuItem() { moveInMainMenu(true); }

void SkinMainMenuBar::priorMainMenuItem() { moveInMainMenu(false); }

void SkinMainMenuBar::moveInMainMenu(bool forward)
{
    // The walk sets out from before its first item: the first item, or the last backwards.
    const int outside = forward ? -1 : objectCount();
    const int first = walkItems(outside, forward, WalkWrap::None);
    if (first < 0)
        return;
    // A set m_lastItemIndex means the previous move opened the popup of the hidden items. With
    // items 0 to 2 shown and 3 hidden, moving right from 2 opens it; the next move right then
    // presses item 0, and a move left presses item 2.
    if (m_lastItemIndex != -1) {
        m_lastItemIndex = -1;
        pressItem(first);
        return;
    }
    const int highlighted
        = walkItems(outside, forward, WalkWrap::None, [](const MenuBarItem& item) { return item.active() || item.down(); });
    if (highlighted < 0) {
        item(first)->mouseEnter();
        return;
    }
    // The leave handler may change the items, rebuild the bar or delete it: the move goes on
    // from the left menu item's place among the items as they are afterwards.
    tk::ComponentWatch<SkinMainMenuBar> alive(this);
    tk::ComponentWatch<tk::MenuItem> leftItem(&item(highlighted)->menuItem());
    // The token tells whether this very object survived, while leftItem follows the menu item
    // behind it. A rebuilt bar can lose the first and keep the second.
    const std::weak_ptr<const bool> leftObject = item(highlighted)->lifeToken();
    item(highlighted)->mouseLeave();
    if (!alive)
        return;
    // Objects built afresh are placed (and the ones that do not fit hidden) before the walk,
    // which finds no place for a left menu item that went (it has no item).
    if (leftObject.expired())
        layOut();
    const MenuBarItem* left = itemOf(leftItem.get());
    const int current = walkItems(outside, forward, WalkWrap::None, [left](const MenuBarItem& item) { return &item == left; });
    if (current < 0)
        return;
    // From the last item the walk goes to the popup of the hidden items, if any, else round
    // to the first.
    if (m_scroll && walkItems(current, forward, WalkWrap::None) < 0) {
        item(current)->clearStates();
        invalidate();
        // Remembered before the popup opens, so the next move leaves the popup instead of looking
        // for a highlighted item, of which there is none now. Moving backwards, the popup is
        // reached from the first item in the same way.
        m_lastItemIndex = current;
        popupHiddenItems();
        return;
    }
    item(walkItems(current, forward, WalkWrap::Always))->mouseEnter();
}

// Presses the first item that is down without sub-items, or that is highlighted while no menu is
// open. An item whose own menu is open is passed over, and false tells the caller that the key was
// not used here.
bool SkinMainMenuBar::checkReturnKey()
{
    if (!m_skinForm)
        return false;
    const bool inMenu = m_skinForm->menus().inMenu();
    for (int i = m_buttonsCount; i < objectCount(); ++i) {
        MenuBarItem& candidate = *item(i);
        if ((candidate.down() && !candidate.hasSubItems()) || (candidate.active() && !inMenu)) {
            candidate.setActive(false);
            candidate.mouseDown(tk::MouseButton::Left);
            return true;
        }
    }
    return false;
}

void SkinMainMenuBar::skinMenuClosed()
{
    m_lastItemIndex = -1;
    // The item whose menu closed goes from pressed to highlighted, so a following arrow or return
    // key carries on from it.
    if (MenuBarItem* pressed = downItemOtherThan(nullptr)) {
        pressed->setDown(false);
        pressed->setActive(true);
        pressed->setHot(true);
        pressed->redraw();
    }
}

void SkinMainMenuBar::popupHiddenItems()
{
    if (!m_skinForm)
        return;
    // Hidden items are known by the shown flags that the last layoutItems set, so the list matches
    // the bar as it was last laid out.
    std::vector<tk::MenuItem*> hidden;
    for (int i = m_buttonsCount; i < objectCount(); ++i)
        if (!item(i)->shown())
            hidden.push_back(&item(i)->menuItem());
    const tk::Rect marker = menuBarScrollMarker(m_itemsRect);
    m_skinForm->menus().popupItemList(nullptr, skinData(), hidden, screenRect(marker), false, mergedMenu() != nullptr);
}

} // namespace skin
