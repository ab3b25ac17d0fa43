// The form controller's simple properties: the components it refers to, the options of its
// caption buttons, its translucency, its window state and the window states and ribbon it
// calls into.

#include "skin/forms/controller/FormController.h"

#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FrameEffects.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameTray.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/forms/tray/TrayIcon.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PopupMenu.h"

#include <algorithm>

namespace skin {

// Swaps a component pointer and keeps the free notifications in step with it. Setting the same
// value again does nothing. One component may sit in several of the six members listed below: with
// the same SkinData in m_skinData and m_menusSkinData, clearing one leaves the notification for
// the other. A new component pointer held through this method must join that list, or clearing
// another member could drop its notification too early.
template <typename T>
void FormController::setReference(T*& member, T* value)
{
    if (member == value)
        return;
    T* old = member;
    // The member must change before the list below copies the pointers: with the old value still
    // in it, the search would find it each time and removeFreeNotification would never run.
    member = value;
    // The notification stays while another reference still holds the old component.
    const tk::Component* references[] = { m_skinData, m_menusSkinData, m_systemMenu, m_quickImageList, m_statusBar,
        m_trayIcon };
    if (old && std::find(std::begin(references), std::end(references), old) == std::end(references))
        removeFreeNotification(old);
    if (value)
        freeNotification(value);
}

void FormController::setSkinData(SkinData* skinData)
{
    setReference(m_skinData, skinData);
    // An MDI child keeps its own skinnable flag; a controller without a form yet takes the skin's.
    // Null skin data leaves the flag as it was.
    if (m_skinData && !(m_form && m_form->formStyle() == tk::FormStyle::MdiChild))
        m_skinnableForm = m_skinData->skinnableForm();
    // This runs even when setReference returned early, so setting the same skin data again applies
    // it again.
    if (!hasState(tk::ComponentState::Designing))
        applySkinData();
}

void FormController::setStatusBar(SkinStatusBar* statusBar) { setReference(m_statusBar, statusBar); }

void FormController::setSkinHint(SkinHint* hint) { m_skinHint.reset(hint); }

void FormController::setMainMenuBar(SkinMainMenuBar* bar) { m_mainMenuBar.reset(bar); }

void FormController::setMenusSkinData(SkinData* skinData)
{
    setReference(m_menusSkinData, skinData);
}

void FormController::setSystemMenu(tk::PopupMenu* menu)
{
    setReference(m_systemMenu, menu);
}

void FormController::setQuickImageList(tk::ImageListComponent* images)
{
    setReference(m_quickImageList, images);
}

void FormController::setTrayIcon(TrayIcon* trayIcon)
{
    setReference(m_trayIcon, trayIcon);
    // Without an icon only the design-time button has to go; the return also keeps null away from
    // the calls below.
    if (!trayIcon) {
        if (hasState(tk::ComponentState::Designing))
            setBorderIcons(m_borderIcons - BorderIcons { BorderIcon::MinimizeToTray });
        return;
    }
    if (!m_alwaysShowInTray)
        trayIcon->setIconVisible(false);
    trayIcon->setMinimizeToTray(false);
    // In the designer a newly set icon brings its caption button with it, but not while loading,
    // when the border icons are left as they are. The menu and handler below are for run time
    // only.
    if (trayIcon->hasState(tk::ComponentState::Designing)) {
        if (!hasState(tk::ComponentState::Loading))
            setBorderIcons(m_borderIcons | BorderIcons { BorderIcon::MinimizeToTray });
        return;
    }
    // The menu and the double-click handler are filled in only where the icon has none, so an
    // application's own ones stay.
    if (!trayIcon->popupMenu())
        trayIcon->setPopupMenu(&m_menus->trayMenu());
    if (!trayIcon->onDblClick) {
        // The icon may outlive the controller: the handler holds it weakly.
        auto controller = std::make_shared<tk::ComponentWatch<FormController>>(this);
        trayIcon->onDblClick = [controller](tk::Persistent*) {
            if (*controller)
                (*controller)->restoreFromTray();
        };
    }
}

void FormController::setWindowStates(std::unique_ptr<FormWindowStates> states)
{
    // Null puts the controller's own tray handling back, so m_windowStates is not empty after this
    // call.
    m_windowStates = states ? std::move(states) : std::make_unique<FrameTray>(*this);
}

void FormController::setRibbon(std::unique_ptr<FormRibbon> ribbon)
{
    // Null becomes the base FormRibbon, whose present() is false, so callers can ask the ribbon
    // without a null check.
    m_ribbon = ribbon ? std::move(ribbon) : std::make_unique<FormRibbon>();
}

void FormController::setUseRibbon(bool use)
{
    m_useRibbon = use;
    // Turning the ribbon on switches the skinned form off at run time; turning it off does not
    // switch the skinned form back on.
    if (use && !hasState(tk::ComponentState::Designing))
        setSkinnableForm(false);
}

void FormController::setBorderIcons(BorderIcons icons)
{
    if (m_borderIcons == icons)
        return;
    m_borderIcons = icons;
    // The frame is repainted only when updateVisibility reports true. setTrayIcon also comes
    // through here to add or remove its button.
    if (m_objects->updateVisibility())
        m_painter->update();
}

void FormController::setShowIcon(bool show)
{
    if (m_showIcon == show)
        return;
    m_showIcon = show;
    m_painter->update();
}

void FormController::setHideCaptionButtons(bool hide)
{
    setButtonOption(m_hideCaptionButtons, hide);
}

void FormController::setHideCloseButton(bool hide)
{
    setButtonOption(m_hideCloseButton, hide);
}

void FormController::setDisableSystemMenu(bool disable)
{
    setButtonOption(m_disableSystemMenu, disable);
}

// Shared by the three caption button options: the new value is stored first, then updateVisibility
// works from it and its answer decides whether to repaint.
void FormController::setButtonOption(bool& option, bool value)
{
    if (option == value)
        return;
    option = value;
    if (m_objects->updateVisibility())
        m_painter->update();
}

void FormController::setAlphaBlend(bool blend)
{
    if (m_alphaBlend == blend)
        return;
    m_alphaBlend = blend;
    m_effects->applyAlphaBlend();
}

void FormController::setAlphaBlendValue(int value)
{
    // Clamping comes before the comparison, so 300 set over a stored 255 counts as no change.
    value = std::clamp(value, 0, 255);
    if (m_alphaBlendValue == value)
        return;
    m_alphaBlendValue = value;
    // With blending off the value is only stored; setAlphaBlend(true) calls applyAlphaBlend later,
    // when it counts.
    if (m_alphaBlend)
        m_effects->applyAlphaBlend();
}

} // namespace skin
