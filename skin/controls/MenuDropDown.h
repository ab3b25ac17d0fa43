#pragma once
// The drop-down that the menu button and the menu speed button share, over their own button
// base: a left press where the button opens its menus (anywhere, or in track-button mode only
// on the track part) opens the linked skinned popup menu and/or images menu at the button's
// screen rectangle, with onShowTrackMenu before each, and holds the button down; while they
// are open the pointer's enter and leave only update the hover, and a release is no click.
// When a menu reports closing the button comes up, onHideTrackMenu follows, and the button's
// hover is where the pointer is then: still over the button it stays hot, elsewhere it is not
// (the pointer's enter and leave were spent while the menu held it). The base keeps the flag
// of the menu showing (m_menuTracked), which its look reads.

#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinPopupMenu.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/ComponentReference.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Control.h"
#include "toolkit/gui/Messages.h"

#include <memory>
#include <vector>

namespace skin {

template <typename Base>
class MenuDropDown : public Base {
public:
    using Base::Base;

    bool trackButtonMode() const { return m_trackButtonMode; }
    void setTrackButtonMode(bool mode)
    {
        m_trackButtonMode = mode;
        if (this->m_index == -1)
            this->invalidate();
    }
    // The button forgets a linked menu that goes.
    SkinPopupMenu* skinPopupMenu() const { return m_skinPopupMenu; }
    void setSkinPopupMenu(SkinPopupMenu* menu) { tk::replaceReference(*this, m_skinPopupMenu, menu); }
    bool menuTracked() const { return this->m_menuTracked; }

    tk::NotifyEvent onShowTrackMenu;
    tk::NotifyEvent onHideTrackMenu;

protected:
    // The drop-down's properties, in the order a button stores them.
    template <typename B>
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> dropDownProperties()
    {
        return {
            tk::componentProperty<B>("SkinPopupMenu", &B::skinPopupMenu, &B::setSkinPopupMenu),
            tk::property<B>("TrackButtonMode", &B::trackButtonMode, &B::setTrackButtonMode).defaultValue(false),
            tk::eventProperty<B, tk::NotifyEvent>("OnShowTrackMenu", &B::onShowTrackMenu),
            tk::eventProperty<B, tk::NotifyEvent>("OnHideTrackMenu", &B::onHideTrackMenu),
        };
    }

    // Whether a left press at the client point opens the menus.
    virtual bool opensMenusAt(int x, int y) = 0;
    // Opens the menus for a press that tracks them.
    virtual void openMenus() = 0;
    // The window the popup menu reports its close to, or null when the menu cannot show.
    virtual tk::WinControl* menuReceiver() = 0;
    // Whether the pointer is over the button now.
    virtual bool pointerOver() = 0;
    // Just before a menu shows.
    virtual void beforeMenuShows() {}
    // After a menu closed with the pointer elsewhere.
    virtual void pointerGone() {}

    // Shows the linked menus at the button's screen rectangle; a menu that did not show never
    // reports its close, so a tracked button comes up at once. OnShowTrackMenu and each menu's
    // popup handlers may delete the button, or a menu: the showing ends with the button, and
    // each menu is taken as a handler before it left it.
    void showMenus()
    {
        const tk::ComponentWatch<tk::Component> alive(this);
        const POINT origin = this->clientToScreen({ 0, 0 });
        const tk::Rect screenRect { origin.x, origin.y, origin.x + this->width(), origin.y + this->height() };
        bool shown = false;
        if (tk::WinControl* receiver = m_skinPopupMenu ? menuReceiver() : nullptr) {
            const tk::ComponentWatch<tk::WinControl> receiverAlive(receiver);
            beforeMenuShows();
            onShowTrackMenu(this);
            if (!alive)
                return;
            if (m_skinPopupMenu && receiverAlive)
                shown = m_skinPopupMenu->popupFromRect(*receiver, screenRect, false);
            if (!alive)
                return;
        }
        if (this->skinImagesMenu()) {
            beforeMenuShows();
            onShowTrackMenu(this);
            if (!alive)
                return;
            if (SkinImagesMenu* images = this->skinImagesMenu()) {
                this->whenImagesMenuCloses([this] { menuClosed(); });
                shown = images->popupFromRect(screenRect) || shown;
                if (!alive)
                    return;
            }
        }
        if (!shown && this->m_menuTracked)
            menuClosed();
    }

    void menuClosed()
    {
        // The paint of the button coming up and OnHideTrackMenu may delete the button.
        const tk::ComponentWatch<tk::Component> alive(this);
        this->m_menuTracked = false;
        this->setDown(false);
        if (!alive)
            return;
        this->m_mouseIn = pointerOver();
        onHideTrackMenu(this);
        if (!alive)
            return;
        if (!this->m_mouseIn)
            pointerGone();
        this->invalidate();
    }

    void notification(tk::Component* component, tk::Operation operation) override
    {
        Base::notification(component, operation);
        if (operation == tk::Operation::Remove && component == m_skinPopupMenu)
            m_skinPopupMenu = nullptr;
    }

    void wndProc(tk::Message& message) override
    {
        if (message.msg == msg::CloseSkinMenu) {
            menuClosed();
            return;
        }
        Base::wndProc(message);
    }

    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override
    {
        if (button == tk::MouseButton::Left && this->enabled()) {
            this->m_menuTracked = opensMenusAt(x, y);
            this->m_mouseIn = true;
            if (this->m_menuTracked) {
                // The paint of the button going down may delete it.
                const tk::ComponentWatch<tk::Component> alive(this);
                if (!this->down())
                    this->setDown(true);
                if (alive)
                    openMenus();
                return;
            }
        }
        Base::mouseDown(button, shift, x, y);
    }

    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override
    {
        if (!this->m_menuTracked)
            Base::mouseUp(button, shift, x, y);
    }

    void cmMouseEnter(tk::Message& message) override
    {
        if (this->m_menuTracked && !this->hasState(tk::ComponentState::Designing)) {
            this->m_mouseIn = true;
            return;
        }
        Base::cmMouseEnter(message);
    }

    void cmMouseLeave(tk::Message& message) override
    {
        if (this->m_menuTracked && !this->hasState(tk::ComponentState::Designing)) {
            this->m_mouseIn = false;
            return;
        }
        Base::cmMouseLeave(message);
    }

    bool m_trackButtonMode { false };
    SkinPopupMenu* m_skinPopupMenu { nullptr };
};

} // namespace skin
