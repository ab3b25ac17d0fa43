// The MDI tabs bar's mouse: hover over tabs, their close buttons and the add button, a press
// that shows a child (or its system menu with the right button), a drag that reorders the
// tabs, and a release that ends the drag, clicks the add button or closes a child.

#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/mdi/MdiTabsBar.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <algorithm>

namespace skin {

bool MdiTabsBar::inCloseButton(const MdiTab& tab, int x, int y) const
{
    return tab.buttonRect.translated(tab.objectRect.left, tab.objectRect.top).contains({ x, y });
}

void MdiTabsBar::trackHover(int x, int y)
{
    m_activeTabIndex = tabIndexAt(x, y);
    const bool changed = m_activeTabIndex != m_oldTabIndex;
    if (changed) {
        // The tabs are named by their children: a handler may close a child and take its tab.
        tk::Form* left = visibleTabChild(m_oldTabIndex);
        tk::Form* entered = visibleTabChild(m_activeTabIndex);
        m_oldTabIndex = m_activeTabIndex;
        if (left && !hoverTab(left, false))
            return;
        if (entered && !hoverTab(entered, true))
            return;
    }
    if (m_showCloseButtons && !trackCloseButton(x, y, changed))
        return;
    if (m_showAddButton)
        trackAddButton(x, y);
}

tk::Form* MdiTabsBar::visibleTabChild(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tabs.size()) || !m_tabs[static_cast<size_t>(index)]->visible)
        return nullptr;
    return m_tabs[static_cast<size_t>(index)]->child;
}

bool MdiTabsBar::hoverTab(tk::Form* child, bool in)
{
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    int index = tabIndex(child);
    if (index < 0)
        return true;
    m_tabs[static_cast<size_t>(index)]->mouseIn = in;
    drawTab(*m_tabs[static_cast<size_t>(index)]);
    if (!alive)
        return false;
    index = tabIndex(child);
    if (index < 0)
        return true;
    MdiTab& tab = *m_tabs[static_cast<size_t>(index)];
    if (in)
        onTabMouseEnter(tab);
    else
        onTabMouseLeave(tab);
    return bool(alive);
}

bool MdiTabsBar::trackCloseButton(int x, int y, bool hoverChanged)
{
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    MdiTab* hovered = m_activeTabIndex >= 0 && m_activeTabIndex < static_cast<int>(m_tabs.size())
        ? m_tabs[static_cast<size_t>(m_activeTabIndex)].get()
        : nullptr;
    if (hovered) {
        const bool in = inCloseButton(*hovered, x, y);
        const bool wasIn = hovered->buttonMouseIn;
        if (in != wasIn) {
            hovered->buttonMouseIn = in;
            if (!in)
                hovered->buttonMouseDown = false;
            tk::Form* child = hovered->child;
            drawTab(*hovered);
            if (!alive)
                return false;
            const int index = tabIndex(child);
            hovered = index < 0 ? nullptr : m_tabs[static_cast<size_t>(index)].get();
        }
    }
    if (!hoverChanged)
        return true;
    bool cleared = false;
    for (const auto& tab : m_tabs) {
        if (tab.get() != hovered && tab->buttonMouseIn) {
            tab->buttonMouseIn = false;
            tab->buttonMouseDown = false;
            cleared = true;
        }
    }
    if (cleared)
        repaint();
    return bool(alive);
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
    // The handlers of the press, of the child brought up, of its menu and of the repaints may
    // delete the bar, or close children and so take their tabs: each step looks them up anew.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::mouseDown(button, shift, x, y);
    if (!alive)
        return;
    MdiTab* tab = tabAt(x, y);
    if (button == tk::MouseButton::Right && tab) {
        if (m_supportChildMenus)
            showChildMenu(*tab, x, y);
        if (alive && (tab = tabAt(x, y)))
            onTabMouseDown(button, shift, *tab);
        return;
    }
    if (button != tk::MouseButton::Left)
        return;
    if (tab && !leftDownOnTab(*tab, shift, x))
        return;
    tab = tabAt(x, y);
    if (tab && m_showCloseButtons) {
        const bool onButton = inCloseButton(*tab, x, y);
        if (onButton)
            m_down = false;
        if (tab->buttonMouseIn != onButton || tab->buttonMouseDown != onButton) {
            tab->buttonMouseIn = onButton;
            tab->buttonMouseDown = onButton;
            drawTab(*tab);
            if (!alive)
                return;
        }
    }
    if (m_showAddButton && m_addButtonActive && m_addButtonRect.contains({ x, y })) {
        m_addButtonDown = true;
        repaint();
    }
}

bool MdiTabsBar::leftDownOnTab(MdiTab& tab, tk::ShiftState shift, int x)
{
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    tk::Form* child = tab.child;
    const tk::ComponentWatch<tk::Form> childAlive(child);
    const int index = tabIndex(child);
    bringChildUp(*child);
    if (!alive)
        return false;
    m_down = true;
    // Every press names the tab it may drag: none from an earlier press is left behind.
    m_dragIndex = m_moveTabs ? index : -1;
    m_dx = x;
    m_tabDx = 0;
    if (childAlive && shift.contains(tk::Shift::Double) && m_dblClickChildMove) {
        if (FormController* controller = FormController::ofForm(child);
            controller && controller->windowState() == FormWindowState::Normal)
            child->setBounds(0, 0, child->width(), child->height());
    }
    // A child destroyed meanwhile took its tab with it (the bar hears of its destruction), so its
    // address, compared only, names no tab.
    if (alive && tabIndex(child) == index)
        onTabMouseDown(tk::MouseButton::Left, shift, *m_tabs[static_cast<size_t>(index)]);
    return bool(alive);
}

void MdiTabsBar::showChildMenu(MdiTab& tab, int x, int y)
{
    FormController* childController = FormController::ofForm(tab.child);
    if (!childController || !m_skinForm)
        return;
    const POINT screen = clientToScreen({ x, y });
    FrameMenus& menus = m_skinForm->menus();
    menus.popupItems(parent(), menus.menusSkin(), childController->menus().systemMenuItems(),
        { screen.x, screen.y, screen.x, screen.y }, false);
}

void MdiTabsBar::mouseMove(tk::ShiftState shift, int x, int y)
{
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::mouseMove(shift, x, y);
    if (!alive)
        return;
    if (m_down && m_dragIndex >= 0 && !m_isDrag && x != m_dx)
        m_isDrag = true;
    if (m_isDrag) {
        m_tabDx = x - m_dx;
        repaint();
        return;
    }
    trackHover(x, y);
}

void MdiTabsBar::endDrag()
{
    const int target = dropIndex();
    if (target >= 0 && target != m_dragIndex && m_dragIndex < static_cast<int>(m_tabs.size())) {
        const auto from = m_tabs.begin() + m_dragIndex;
        const auto to = m_tabs.begin() + target;
        if (target > m_dragIndex)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
        // The hover index follows the tab the pointer is over.
        const auto hovered = std::find_if(m_tabs.begin(), m_tabs.end(), [](const auto& tab) { return tab->mouseIn; });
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
    // The handlers of the release, of the click and of the repaints may delete the bar.
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    SkinControl::mouseUp(button, shift, x, y);
    if (!alive)
        return;
    m_down = false;
    if (m_isDrag) {
        endDrag();
    } else if (MdiTab* tab = tabAt(x, y)) {
        onTabMouseUp(button, shift, *tab);
    }
    if (!alive)
        return;
    if (m_showAddButton) {
        const bool click = m_addButtonDown && m_addButtonRect.contains({ x, y });
        m_addButtonDown = false;
        if (click) {
            repaint();
            if (alive)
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
    const bool onButton = inCloseButton(*tab, x, y);
    if (!onButton && !tab->buttonMouseIn && !tab->buttonMouseDown)
        return;
    // Whichever tab the press was on: a release over a close button closes that child.
    tab->buttonMouseIn = onButton;
    tab->buttonMouseDown = false;
    tk::Form* child = tab->child;
    const tk::ComponentWatch<MdiTabsBar> alive(this);
    drawTab(*tab);
    if (!onButton || !alive)
        return;
    if (const int index = tabIndex(child); index >= 0)
        closeTab(*m_tabs[static_cast<size_t>(index)]);
}

} // namespace skin
