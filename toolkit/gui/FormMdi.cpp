// An MDI main form's window menu, in which its client window lists the children, and its
// children's windows, made again after its own window was.

#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/MainMenu.h"
#include "toolkit/gui/MenuItem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tk {

namespace {

// The position of item in its parent's system menu, which holds only the visible items.
int shownPosition(const MenuItem& item)
{
    int position = 0;
    for (const MenuItem* sibling : item.parentItem()->items()) {
        if (sibling == &item)
            return position;
        if (sibling->visible())
            ++position;
    }
    return -1;
}

} // namespace

void Form::setWindowMenu(MenuItem* item)
{
    if (item == m_windowMenu)
        return;
    if (m_windowMenu)
        m_windowMenu->removeFreeNotification(this);
    m_windowMenu = item;
    if (item)
        item->freeNotification(this);
    if (handleAllocated())
        showMenu();
}

HMENU Form::windowMenuHandle()
{
    if (!m_menu || !m_windowMenu || m_windowMenu->parentMenu() != m_menu)
        return nullptr;
    // The path from the menu's root down to the item, through visible items only.
    std::vector<int> path;
    for (const MenuItem* item = m_windowMenu; item->parentItem(); item = item->parentItem()) {
        if (!item->visible())
            return nullptr;
        path.insert(path.begin(), shownPosition(*item));
    }
    HMENU menu = m_menu->handle();
    for (int position : path)
        if (!menu || !(menu = GetSubMenu(menu, position)))
            return nullptr;
    return menu;
}

void Form::showMenu()
{
    HMENU frameMenu = m_menu ? m_menu->handle() : nullptr;
    // The frame is measured anew for the menu through the window procedure, which a program may
    // have replaced with one that deletes this form.
    const ComponentWatch<Form> alive(this);
    if (m_clientHandle && frameMenu)
        // The client window moves its list of children into the new window menu.
        SendMessageW(m_clientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(frameMenu),
            reinterpret_cast<LPARAM>(windowMenuHandle()));
    else
        SetMenu(handle(), frameMenu);
    if (alive)
        DrawMenuBar(handle());
}

bool Form::keepMdiChildren()
{
    if (m_activeChildToRebuild)
        m_activeChildToRebuild->removeFreeNotification(this);
    m_activeChildToRebuild = activeMdiChild();
    if (m_activeChildToRebuild)
        m_activeChildToRebuild->freeNotification(this);
    for (Form* child : mdiChildren()) {
        child->m_windowState = child->windowState();
        child->m_windowLost = true;
    }
    return destroyMdiChildWindows();
}

bool Form::destroyMdiChildWindows()
{
    // The client window frees its list of children as it goes, before its children's windows
    // go, and their default procedure still reads that list to refresh the window menu. So
    // each child's window goes first, through the client, which forgets it there; the active
    // one last, so that no other child is activated meanwhile. Their handlers may delete forms.
    std::vector<Form*> children = mdiChildren();
    std::stable_partition(children.begin(), children.end(),
        [active = activeMdiChild()](const Form* child) { return child != active; });
    const ComponentWatch<Form> alive(this);
    const ComponentWatchList<Form> watched(children);
    // The focus leaves the children's controls first: the OnExit this runs may delete this
    // form, whose window must not go from within the client window's procedure as it destroys
    // a child.
    if (HWND focus = GetFocus(); focus && IsChild(m_clientHandle, focus))
        SetFocus(handle());
    for (size_t i = 0; i < watched.size() && alive; ++i)
        if (Form* child = watched[i])
            child->destroyWnd();
    return static_cast<bool>(alive);
}

void Form::rebuildMdiChildren()
{
    static constexpr int commands[] = { SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED };
    // The windows made run handlers, which may make or delete forms, this one among them.
    const ComponentWatch<Form> alive(this);
    const ComponentWatchList<Form> forms(application().forms());
    for (size_t i = 0; i < forms.size() && alive; ++i) {
        Form* form = forms[i];
        if (!form || !std::exchange(form->m_windowLost, false) || form->m_formStyle != FormStyle::MdiChild
            || form->handleAllocated())
            continue;
        form->handleNeeded();
        // The client window shows every child it makes.
        if (form = forms[i]; form && form->handleAllocated())
            ShowWindow(form->handle(), form->visible() ? commands[static_cast<int>(form->m_windowState)] : SW_HIDE);
    }
    if (!alive)
        return;
    if (Form* active = m_activeChildToRebuild; active && active->handleAllocated()) {
        active->removeFreeNotification(this);
        m_activeChildToRebuild = nullptr;
        SendMessageW(m_clientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active->handle()), 0);
    }
}

} // namespace tk
