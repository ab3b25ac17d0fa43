// The form controller's window procedure: the table of message groups and the parts that
// answer them, and the groups the controller answers itself: the window's end, showing,
// activation and the questions other windows ask.

#include "skin/forms/controller/FormController.h"

#include "skin/controls/SkinMenusSeam.h"
#include "skin/forms/controller/FrameEffects.h"
#include "skin/forms/controller/FrameHitTest.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FrameMenuRelay.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameStateMachine.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/mdi/MdiArea.h"
#include "skin/forms/mdi/MdiClient.h"
#include "skin/forms/mdi/MdiScrollBars.h"
#include "skin/forms/controller/SkinChangeRelay.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

void FormController::routeMessages()
{
    using When = FormMessageTable::When;
    FormMessageTable& table = m_messages;
    // An open skin menu closes before anything else happens on the messages that dismiss popups.
    table.add({ WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_KILLFOCUS, WM_CANCELMODE, WM_MOUSEACTIVATE, WM_NCLBUTTONDOWN,
                  WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_PARENTNOTIFY },
        When::Always, [this](tk::Message& m) { return m_menus->checkMenuClose(m); });
    table.add({ WM_MOVE, WM_SIZE, WM_SHOWWINDOW, WM_DESTROY }, When::Always,
        [this](tk::Message& m) { return reportMdiChildMoved(*this, m); });
    table.add({ msg::MdiChildMoved }, When::Always, [this](tk::Message& m) { return m_mdiClient->handleChildMoved(m); });
    table.add({ WM_DESTROY }, When::Always, [this](tk::Message& m) { return windowDestroyed(m); });
    table.add({ WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_SHOWWINDOW }, When::Always,
        [this](tk::Message& m) { return m_layeredBorder->followForm(m); });
    table.add({ WM_ERASEBKGND }, When::Always,
        [this](tk::Message& m) { return m_painter->handleBackgroundMessage(m); });
    table.add({ WM_SHOWWINDOW }, When::Always, [this](tk::Message& m) { return showWindow(m); });
    table.add({ WM_SYSCOMMAND, msg::CloseSkinMenu }, When::Always,
        [this](tk::Message& m) { return m_menuRelay->handleKeyMessage(m); });
    table.add({ WM_SYSCOMMAND, WM_DISPLAYCHANGE, msg::RestoreFromTray }, When::Always,
        [this](tk::Message& m) { return m_placement->handleCommandMessage(m); });
    table.add({ WM_TIMER }, When::Always, [this](tk::Message& m) { return m_effects->handleMessage(m); });
    table.add({ msg::BeforeChangeSkinData, msg::ChangeSkinData, msg::AfterChangeSkinData, msg::SkinnableFormChanged,
                  msg::ResourceStringsChanged, msg::LayeredBordersChanged, msg::AeroBlurChanged },
        When::Always, [this](tk::Message& m) { return m_skinRelay->handleMessage(m); });
    table.add({ msg::BeginSmartEffects, msg::EndSmartEffects }, When::Always,
        [this](tk::Message& m) { return m_layering->handleMessage(m); });
    table.add({ msg::MdiChildMaximized, msg::MdiIsChildMaximized, msg::MdiRestoreAll, msg::MdiRestoreAllExcept },
        When::Always,
        [this](tk::Message& m) { return m_mdiChildren->handleMessage(m); });
    table.add({ msg::QuerySkinSupport, msg::MdiIsChildMaximized, msg::MdiChildMaximized, msg::MdiChildRestored },
        When::Always, [this](tk::Message& m) { return query(m); });
    table.add({ msg::MdiChildResize }, When::Always, [this](tk::Message& m) { return fitMaximizedMdiChild(*this, m); });

    table.add({ WM_NCCALCSIZE, WM_NCHITTEST, WM_SETCURSOR }, When::Framed,
        [this](tk::Message& m) { return m_hitTest->handleMessage(m); });
    table.add({ WM_NCPAINT, WM_SYNCPAINT, WM_SETTEXT, msg::PaintIntoDc, msg::PaintIntoDc2 }, When::Framed,
        [this](tk::Message& m) { return m_painter->handleFrameMessage(m); });
    table.add({ WM_NCACTIVATE, WM_ACTIVATE, WM_MOUSEACTIVATE }, When::Framed,
        [this](tk::Message& m) { return activation(m); });
    table.add({ WM_NCLBUTTONDBLCLK, WM_SIZE, WM_GETMINMAXINFO, WM_MOVING, WM_SIZING, WM_ENTERSIZEMOVE,
                  WM_EXITSIZEMOVE },
        When::Framed, [this](tk::Message& m) { return m_placement->handleFrameMessage(m); });
    table.add({ WM_NCMOUSEMOVE, WM_MOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_LBUTTONUP, WM_NCLBUTTONUP,
                  WM_CAPTURECHANGED },
        When::Framed, [this](tk::Message& m) { return m_objects->handleMouseMessage(m); });
    table.add({ WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_CONTEXTMENU }, When::Framed,
        [this](tk::Message& m) { return m_menuRelay->handleFrameMessage(m); });
}

bool FormController::callOldWindowProc(tk::Message& message)
{
    if (!m_oldWindowProc)
        return true;
    const tk::ComponentWatch<FormController> alive(this);
    m_oldWindowProc(message);
    return bool(alive);
}

void FormController::windowProc(tk::Message& message)
{
    // The handlers the message runs may delete the form, and the controller with it.
    const tk::ComponentWatch<FormController> alive(this);
    if (!m_form || !m_messages.dispatch(message, m_skinnableForm))
        callOldWindowProc(message);
    // A child's item and tab follow its showing, caption and activation.
    if (alive && (message.msg == WM_SHOWWINDOW || message.msg == WM_SETTEXT || message.msg == WM_MDIACTIVATE))
        m_mdiChildren->messageHandled(message);
}

bool FormController::windowDestroyed(tk::Message& message)
{
    m_objects->setMouseTracking(false);
    m_effects->stop();
    // The region goes with the window.
    m_painter->forgetRegion();
    callOldWindowProc(message);
    return true;
}

bool FormController::showWindow(tk::Message& message)
{
    if (message.wParam != 0) {
        m_mdiClient->subclass();
        m_placement->showing();
        m_states->formShowing();
        if (!m_effects->showing())
            return true;
        if (m_skinnableForm) {
            frameChanged(m_form);
            // Menus show in the main menu bar, not in the system's.
            if (m_form->menu())
                m_form->setMenu(nullptr);
        }
    }
    if (callOldWindowProc(message) && message.wParam != 0)
        m_layering->formShown();
    return true;
}

void FormController::activateFrame(bool active)
{
    // A maximized MDI child and a borderless form show no frame: the caption takes its new look
    // at once.
    setFrameActive(active, !maximizedMdiChild() && frameStyle() != FrameStyle::None);
}

bool FormController::activation(tk::Message& message)
{
    if (message.msg == WM_MOUSEACTIVATE) {
        // A child made the main form's active one while the main form was inactive never heard
        // of its activity: a click into it gives it.
        const tk::Form* main = tk::application().mainForm();
        const tk::ComponentWatch<FormController> alive(this);
        if (!m_active && m_form->formStyle() == tk::FormStyle::MdiChild && main && main->activeMdiChild() == m_form)
            activateFrame(true);
        if (alive)
            callOldWindowProc(message);
        return true;
    }
    if (message.msg == WM_NCACTIVATE) {
        message.result = 1;
        // The menu's and the activation's handlers may delete the form with the controller.
        const tk::ComponentWatch<FormController> alive(this);
        // The system never paints its own caption over this one.
        skinMenus().closeSkinMenu(*m_form);
        if (!alive)
            return true;
        const bool maximizedChild = maximizedMdiChild();
        activateFrame(message.wParam != 0);
        // The main form's caption names its maximized active child, and stops naming one that
        // the handlers deleted: only the main form's controller, looked up afresh, is touched.
        if (FormController* main = ofForm(tk::application().mainForm()); maximizedChild && main && main != this)
            main->painter().update();
        // An inactive form shows a picture of its client area in the effect's look.
        if (alive && m_clientInactiveEffect && IsWindowVisible(m_form->handle())) {
            if (m_active)
                m_effects->hideClientInactiveEffect();
            else
                m_effects->showClientInactiveEffect();
        }
        return true;
    }
    if (callOldWindowProc(message)) {
        m_objects->reset();
        m_painter->update();
    }
    return true;
}

bool FormController::query(tk::Message& message)
{
    const bool mdiForm = m_form->formStyle() == tk::FormStyle::MdiForm;
    switch (message.msg) {
    case msg::QuerySkinSupport:
        message.result = !m_skinnableForm && isWindowsVistaOrLater(windowsVersion()) ? msg::SkinNotSupported
                                                                                      : msg::SkinSupported;
        return true;
    case msg::MdiIsChildMaximized:
        message.result = mdiForm && m_mdiChildMaximized ? 1 : 0;
        return true;
    case msg::MdiChildMaximized:
    case msg::MdiChildRestored:
        if (!mdiForm)
            return false;
        m_mdiChildMaximized = message.msg == msg::MdiChildMaximized || m_mdiChildren->anyChildMaximized();
        if (!m_painter->update())
            return true;
        m_mdiClient->scrollBars().check(true);
        if (SkinMainMenuBar* bar = mainMenuBar()) {
            if (message.msg == msg::MdiChildMaximized)
                bar->mdiChildMaximize();
            else
                bar->mdiChildRestore();
        }
        if (message.msg == msg::MdiChildMaximized)
            m_ribbon->mdiChildMaximized();
        else
            m_ribbon->mdiChildRestored();
        return true;
    default:
        return false;
    }
}

} // namespace skin
