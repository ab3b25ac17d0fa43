// The ribbon's application button and the showing and hiding of its application menu.

#include "skin/ribbon/Ribbon.h"

#include "skin/controls/SkinPopupMenu.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/ribbon/AppButton.h"
#include "skin/ribbon/AppMenu.h"
#include "skin/ribbon/AppMenuPage.h"
#include "skin/ribbon/RibbonNames.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>
#include <utility>

namespace skin {

void Ribbon::createAppButton()
{
    delete m_appButton.get();
    auto* button = new AppButton(this);
    m_appButton.reset(button);
    button->setCanFocused(true);
    button->setTabStop(false);
    button->setRibbon(this);
    button->setBounds(0, appButtonTop, m_appButtonWidth, appButtonHeight);
    button->setParent(this);
    button->setSkinDataName(std::string(ribbonNames::sections::appButton));
    button->onHideTrackMenu = [this](tk::Persistent*) { onMenuClose(this); };
}

std::wstring Ribbon::appButtonCaption() const { return m_appButton ? m_appButton->caption() : std::wstring(); }

void Ribbon::setAppButtonCaption(const std::wstring& caption)
{
    if (m_appButton)
        m_appButton->setCaption(caption);
}

int Ribbon::appButtonMargin() const { return m_appButton ? m_appButton->margin() : 0; }

void Ribbon::setAppButtonMargin(int margin)
{
    if (m_appButton)
        m_appButton->setMargin(margin);
}

int Ribbon::appButtonSpacing() const { return m_appButton ? m_appButton->spacing() : 0; }

void Ribbon::setAppButtonSpacing(int spacing)
{
    if (m_appButton)
        m_appButton->setSpacing(spacing);
}

void Ribbon::setAppButtonImageList(tk::ImageListComponent* images)
{
    m_appButtonImageList.reset(images);
    if (m_appButton)
        m_appButton->setImageList(images);
    invalidate();
}

void Ribbon::setAppButtonImageIndex(int index)
{
    m_appButtonImageIndex = std::max(index, 0);
    if (m_appButton) {
        m_appButton->setImageIndex(m_appButtonImageIndex);
        m_appButton->repaint();
    }
}

void Ribbon::setAppButtonPopupMenu(SkinPopupMenu* menu)
{
    m_appButtonPopupMenu.reset(menu);
    if (m_appButton)
        m_appButton->setSkinPopupMenu(menu);
}

void Ribbon::setAppMenu(AppMenu* menu)
{
    // A menu that shows hides first, as any hiding does; its handlers may delete the ribbon.
    if (menu != m_appMenu.get() && appMenuShown()) {
        const tk::ComponentWatch<Ribbon> alive(this);
        const tk::ComponentWatch<AppMenu> watched(menu);
        hideAppMenu();
        if (!alive || (menu && !watched))
            return;
    }
    m_appMenu.reset(menu);
    if (!menu)
        return;
    menu->setRibbon(this);
    menu->hide();
}

void Ribbon::setSkinData(SkinData* skinData)
{
    // The new look repaints the ribbon, and a child's paint handler may delete it.
    const tk::ComponentWatch<Ribbon> alive(this);
    SkinControl::setSkinData(skinData);
    if (alive && m_appButton)
        m_appButton->setSkinData(skinData);
}

// Over the form's client area below the button, or over all of it when the skin gives the
// menu a back button of its own. The height comes out twice the button's top taller than the
// room below the button; the form clips what lies beyond its client area.
void Ribbon::placeAppMenu()
{
    AppMenu* menu = m_appMenu.get();
    tk::Form* form = parentForm();
    if (!menu || !form)
        return;
    const int buttonTop = m_appButton ? m_appButton->top() : appButtonTop;
    const int buttonHeight = m_appButton ? m_appButton->height() : appButtonHeight;
    int menuTop = top() + buttonTop + buttonHeight;
    int menuHeight = form->clientHeight() - top() + buttonTop - buttonHeight;
    menu->getSkinData();
    const std::optional<AppMenuSkin> menuSkin = menu->appMenuSkin();
    if (ribbonSkin() && menuSkin && !menuSkin->section.backButtonRect.isEmpty()) {
        menuTop = 0;
        menuHeight = form->clientHeight();
    }
    // The resize handlers of the menu and its page may delete the menu.
    const tk::ComponentWatch<AppMenu> watched(menu);
    menu->setBounds(0, menuTop, form->clientWidth(), menuHeight);
    if (watched)
        menu->setAnchors({ tk::Anchor::Left, tk::Anchor::Top, tk::Anchor::Right, tk::Anchor::Bottom });
}

void Ribbon::showAppMenu()
{
    // The show, page-change, focus and resize handlers run the application's code, which may
    // delete the ribbon or the menu: the showing ends where either went.
    const tk::ComponentWatch<Ribbon> alive(this);
    const tk::ComponentWatch<AppMenu> menu(m_appMenu.get());
    const auto gone = [&] { return !alive || !menu; };
    if (menu) {
        menu->onShowingMenu(this);
        if (gone())
            return;
    }
    if (m_appMenuHook == 0) {
        m_appMenuHook = tk::application().addMessageHook([this](MSG& message) {
            if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE)
                return false;
            tk::Form* form = m_skinForm ? m_skinForm->form() : nullptr;
            if (!form || !form->handleAllocated() || GetActiveWindow() != form->handle())
                return false;
            hideAppMenu();
            message.message = 0;
            return true;
        });
    }
    if (menu) {
        tk::Form* form = parentForm();
        if (form && menu->parent() != form)
            menu->setParent(form);
        placeAppMenu();
        if (gone())
            return;
        int index = 0;
        for (int i = 0; i < menu->itemCount(); ++i)
            if (menu->activePage() && menu->item(i).page() == menu->activePage()) {
                index = i;
                break;
            }
        menu->setItemIndex(index);
        if (gone())
            return;
        menu->show();
        menu->bringToFront();
        menu->updateScrollInfo();
        if (menu->canFocus())
            menu->setFocus();
        if (gone())
            return;
        if (const AppMenuItem* selected = menu->selectedItem(); selected && (!selected->visible() || !selected->enabled()))
            menu->findNextItem();
        if (gone())
            return;
        if (AppMenuPage* page = menu->activePage()) {
            page->setStopScroll(false);
            page->updateSize();
            if (gone())
                return;
        }
    }
    invalidate();
    if (m_skinForm)
        m_skinForm->painter().update();
    if (alive && menu)
        menu->onShowMenu(this);
}

void Ribbon::removeAppMenuHook()
{
    if (m_appMenuHook != 0)
        tk::application().removeMessageHook(std::exchange(m_appMenuHook, 0));
}

void Ribbon::hideAppMenu(AppMenuItem* item)
{
    if (m_appMenuHook == 0)
        return;
    removeAppMenuHook();
    const tk::ComponentWatch<Ribbon> alive(this);
    const tk::ComponentWatch<AppMenu> menu(m_appMenu.get());
    if (menu) {
        // A handler that deleted the ribbon leaves the menu shown: it is hidden all the same.
        menu->onHidingMenu(this);
        if (menu) {
            menu->setAnchors({});
            menu->hide();
        }
        // The focus leaving the menu runs the exit handlers.
        if (!alive)
            return;
    }
    invalidate();
    if (m_appButton)
        m_appButton->releaseMenuTrack();
    // Lets the form repaint where the menu was; anything may happen meanwhile, the ribbon's,
    // the menu's or the item's destruction included.
    tk::application().processMessages();
    if (!alive)
        return;
    onMenuClose(this);
    if (!alive)
        return;
    if (m_skinForm)
        m_skinForm->painter().update();
    if (alive && menu)
        menu->onHideMenu(this);
    if (!alive || !item || !menu || !menu->holdsItem(item))
        return;
    // A copy: the handler may delete the item, and with it the handler's own captures.
    const tk::NotifyEvent onClick = item->onClick;
    onClick(this);
}

} // namespace skin
