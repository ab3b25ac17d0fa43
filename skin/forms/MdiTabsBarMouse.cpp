// The MDI tabs bar's mouse: hover over tabs, their close buttons and the add button, a press
// that shows a child (or its system menu with the right button), a drag that reorders the
// tabs, and a release that ends the drag, clicks the add button or closes a child.

#include "skin/forms/FormController.h"
#include "skin/forms/FrameMenus.h"
#include "skin/forms/MdiTabsBar.h"
#include "toolkit/gui/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>

namespace skin {

bool MdiTabsBar::inCloseButton(const MdiTab& tab, int x, int y) const
{
    // The button's rectangle is relative to its tab: for a tab at left 100 and a button at left
    // 80, the hit area starts at 180.
    return tab.buttonRect.translated(tab.objectRect.left, tab.objectRect.top).contains({ x, y });
}

void MdiTabsBar::trackHover(int x, int y)
{
    m_activeTabIndex = tabIndexAt(x, y);
    const bool changed = m_activeTabIndex != m_oldTabIndex;
    if (changed) {
        const int count = static_cast<int>(m_tabs.size());
        // The remembered index may lie past the end once tabs have gone, so it is checked against
        // the count before use.
        if (m_oldTabIndex >= 0 && m_oldTabIndex < count && m_tabs[static_cast<size_t>(m_oldTabIndex)]->visible) {
            MdiTab& old = *m_tabs[static_cast<size_t>(m_oldTabIndex)];
            old.mouseIn = false;
            drawTab(old);
            onTabMouseLeave(old);
        }
        if (m_activeTabIndex >= 0 && m_tabs[static_cast<size_t>(m_activeTabIndex)]->visible) {
            MdiTab& hovered = *m_tabs[static_cast<size_t>(m_activeTabIndex)];
            hovered.mouseIn = true;
            drawTab(hovered);
            onTabMouseEnter(hovered);
        }
        // Remembered even when it is -1, so that leaving the tabs altogether is handled once and
        // not on each move.
        m_oldTabIndex = m_activeTabIndex;
    }
    // Runs on each move, not just on a change of tab, because the pointer can cross the button
    // while it stays within one tab.
    if (m_showCloseButtons)
        trackCloseButton(x, y, changed);
    if (m_showAddButton)
        trackAddButton(x, y);
}

void MdiTabsBar::trackCloseButton(int x, int y, bool hoverChanged)
{
    MdiTab* hovered = m_activeTabIndex >= 0 && m_activeTabIndex < static_cast<int>(m_tabs.size())
        ? m_tabs[static_cast<size_t>(m_activeTabIndex)].get()
        : nullptr;
    if (hovered) {
        // Acts only when the pointer crosses the button's edge, which spares a redraw on each
        // move. Leaving the button also drops its pressed look.
        const bool in = inCloseButton(*hovered, x, y);
        if (in && !hovered->buttonMouseIn) {
            hovered->buttonMouseIn = true;
            drawTab(*hovered);
        } else if (!in && hovered->buttonMouseIn) {
            hovered->buttonMouseIn = false;
            hovered->buttonMouseDown = false;
            drawTab(*hovered);
        }
    }
    // Another tab can hold a stale button state only after the hover has moved on, so the full
    // pass is skipped otherwise.
    if (!hoverChanged)
        return;
    bool cleared = false;
    for (const auto& tab : m_tabs) {
        if (tab.get() != hovered && tab->buttonMouseIn) {
            tab->buttonMouseIn = false;
            tab->buttonMouseDown = false;
            cleared = true;
        }
    }
    // One repaint covers however many tabs were cleared.
    if (cleared)
        repaint();
}

void MdiTabsBar::trackAddButton(int x, int y)
{
    const bool in = m_addButtonRect.contains({ x, y });
    if (in == m_addButtonActive)
        return;
    m_addButtonActive = in;
    repaint();
}

void MdiTabsBar::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // The inherited handler, the menu and the tab handlers can run code that deletes the bar. The
    // watch is tested after them, before a member is touched again.
    tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::mouseDown(button, shift, x, y);
    if (!alive)
        return;
    MdiTab* tab = tabAt(x, y);
    if (button == tk::MouseButton::Right && tab) {
        if (m_supportChildMenus)
            showChildMenu(*tab, x, y);
        // The menu's messages may have closed the child, and with it the tab.
        if (alive && (tab = tabAt(x, y)))
            onTabMouseDown(button, shift, *tab);
        return;
    }
    if (button != tk::MouseButton::Left)
        return;
    if (tab) {
        leftDownOnTab(*tab, shift, x);
        if (!alive)
            return;
        // A handler may have closed the child.
        tab = tabAt(x, y);
    }
    if (tab && m_showCloseButtons) {
        const bool onButton = inCloseButton(*tab, x, y);
        // Undoes the m_down that leftDownOnTab has just set, so mouseMove cannot turn a press on
        // the close button into a drag.
        if (onButton)
            m_down = false;
        if (tab->buttonMouseIn != onButton || tab->buttonMouseDown != onButton) {
            tab->buttonMouseIn = onButton;
            tab->buttonMouseDown = onButton;
            drawTab(*tab);
        }
    }
    // m_addButtonActive is set by trackAddButton, so the press counts only after the hover has
    // been seen.
    if (m_showAddButton && m_addButtonActive && m_addButtonRect.contains({ x, y })) {
        m_addButtonDown = true;
        repaint();
    }
}

void MdiTabsBar::leftDownOnTab(MdiTab& tab, tk::ShiftState shift, int x)
{
    // The child and index are noted before bringChildUp, which may run handlers that change the
    // tabs. The end of the method uses them to find the tab again instead of relying on the
    // reference.
    tk::Form* child = tab.child;
    const int index = static_cast<int>(std::find_if(m_tabs.begin(), m_tabs.end(),
                                           [&](const auto& t) { return t.get() == &tab; })
        - m_tabs.begin());
    bringChildUp(*child);
    m_down = true;
    // Every press names the tab it may drag: none from an earlier press is left behind.
    m_dragIndex = m_moveTabs ? index : -1;
    m_dx = x;
    m_tabDx = 0;
    // A double click moves a child in its normal state to the top left corner and keeps its size.
    if (shift.contains(tk::Shift::Double) && m_dblClickChildMove) {
        if (FormController* controller = FormController::ofForm(child);
            controller && controller->windowState() == FormWindowState::Normal)
            child->setBounds(0, 0, child->width(), child->height());
    }
    // The handler is called only if the child still has its tab at the same place.
    if (tabIndex(child) == index)
        onTabMouseDown(tk::MouseButton::Left, shift, *m_tabs[static_cast<size_t>(index)]);
}

void MdiTabsBar::showChildMenu(MdiTab& tab, int x, int y)
{
    FormController* childController = FormController::ofForm(tab.child);
    if (!childController || !m_skinForm)
        return;
    // The menu opens through the bar's own form but shows the child's system items. The anchor is
    // an empty rectangle at the pointer, in screen coordinates.
    const POINT screen = clientToScreen({ x, y });
    FrameMenus& menus = m_skinForm->menus();
    menus.popupItems(parent(), menus.menusSkin(), childController->menus().systemMenuItems(),
        { screen.x, screen.y, screen.x, screen.y }, false);
}

void MdiTabsBar::mouseMove(tk::ShiftState shift, int x, int y)
{
    SkinControl::mouseMove(shift, x, y);
    // A drag needs horizontal movement since the press, so a press and release on the spot stays a
    // click.
    if (m_down && m_dragIndex >= 0 && !m_isDrag && x != m_dx)
        m_isDrag = true;
    if (m_isDrag) {
        // A press at 120 with the pointer now at 150 gives 30. Hover tracking rests while the drag
        // lasts, so the hovered tab keeps its mark for endDrag.
        m_tabDx = x - m_dx;
        repaint();
        return;
    }
    trackHover(x, y);
}

void MdiTabsBar::endDrag()
{
    const int target = dropIndex();
    // The drag index dates from the press, and tabs may have gone since, hence the test against
    // the count.
    if (target >= 0 && target != m_dragIndex && m_dragIndex < static_cast<int>(m_tabs.size())) {
        const auto from = m_tabs.begin() + m_dragIndex;
        const auto to = m_tabs.begin() + target;
        // Rotating shifts the tabs in between by one place. With A B C D, moving 0 to 2 gives B C
        // A D, and moving 3 to 1 gives A D B C.
        if (target > m_dragIndex)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        // The hover index follows the tab the pointer is over.
        const auto hovered = std::find_if(m_tabs.begin(), m_tabs.end(), [](const auto& tab) { return tab->mouseIn; });
        // Both indexes are set together, so the next trackHover does not take the new order for a
        // change of tab.
        m_activeTabIndex = m_oldTabIndex = hovered == m_tabs.end() ? -1 : static_cast<int>(hovered - m_tabs.begin());
    }
    m_isDrag = false;
    m_dragIndex = -1;
    m_dx = 0;
    m_tabDx = 0;
    repaint();
}

void MdiTabsBar::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::mouseUp(button, shift, x, y);
    if (!alive)
        return;
    m_down = false;
    // The release that ends a drag is not reported to onTabMouseUp.
    if (m_isDrag) {
        endDrag();
    } else if (MdiTab* tab = tabAt(x, y)) {
        onTabMouseUp(button, shift, *tab);
        if (!alive)
            return;
    }
    if (m_showAddButton) {
        // A click needs both the press and the release on the button. The pressed state is cleared
        // either way, so a release elsewhere cancels it.
        const bool click = m_addButtonDown && m_addButtonRect.contains({ x, y });
        m_addButtonDown = false;
        if (click) {
            // Repainted before the handler, which may delete the bar.
            repaint();
            onAddButtonClick(this);
            if (!alive)
                return;
        }
    }
    if (m_showCloseButtons && button == tk::MouseButton::Left)
        releaseOnCloseButton(x, y);
}

void MdiTabsBar::releaseOnCloseButton(int x, int y)
{
    MdiTab* tab = tabAt(x, y);
    if (!tab)
        return;
    // Whichever tab the press was on: a release over a close button closes that child.
    if (inCloseButton(*tab, x, y)) {
        tab->buttonMouseIn = true;
        tab->buttonMouseDown = false;
        // Drawn before closing, since the tab may not outlive closeTab; nothing touches it
        // afterwards.
        drawTab(*tab);
        closeTab(*tab);
        return;
    }
    if (tab->buttonMouseIn || tab->buttonMouseDown) {
        tab->buttonMouseIn = false;
        tab->buttonMouseDown = false;
        drawTab(*tab);
    }
}

} // namespace skin
