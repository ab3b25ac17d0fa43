#include "skin/forms/controller/FormController.h"

#include "skin/controls/FormSkin.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/data/SkinData.h"
#include "skin/forms/controller/FrameEffects.h"
#include "skin/forms/controller/FrameHitTest.h"
#include "skin/forms/controller/FrameLayering.h"
#include "skin/forms/controller/FormSkinMenus.h"
#include "skin/forms/controller/FrameMenuRelay.h"
#include "skin/forms/controller/FrameMenus.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePainter.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameTray.h"
#include "skin/forms/tray/TrayIcon.h"
#include "skin/forms/controller/FrameStateMachine.h"
#include "skin/forms/border/LayeredBorder.h"
#include "skin/forms/mdi/MdiClient.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/controller/SkinChangeRelay.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/forms/menubar/SkinMainMenuBar.h"
#include "skin/graphics/ParentBackground.h"
#include "skin/graphics/SkinMessages.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/base/DestroyingDelete.h"
#include "toolkit/base/Exception.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PopupMenu.h"

#include <algorithm>

namespace skin {

namespace {

tk::Form* formOwner(tk::Component* owner)
{
    auto* form = dynamic_cast<tk::Form*>(owner);
    if (!form)
        throw tk::Exception("A form controller must be owned by a form");
    return form;
}

// The skin data of the form's controller, for the skinned controls on it.
SkinData* controllerSkinData(const tk::Form& form)
{
    const FormController* controller = FormController::ofForm(&form);
    return controller ? controller->skinData() : nullptr;
}

void setDefaultCaptionFont(tk::Font& font, tk::Color color)
{
    font.setName(L"Tahoma");
    font.setStyle({ tk::FontStyle::Bold });
    font.setHeight(13);
    font.setColor(color);
}

bool isMdi(const tk::Form& form)
{
    return form.formStyle() == tk::FormStyle::MdiForm || form.formStyle() == tk::FormStyle::MdiChild;
}

} // namespace

FormController::FormController(tk::Component* owner)
    : tk::Component(owner)
    , m_form(formOwner(owner))
    , m_windowStates(std::make_unique<FrameTray>(*this))
    , m_ribbon(std::make_unique<FormRibbon>())
    , m_quickButtons(std::make_unique<QuickButtonItems>(this))
    , m_painter(std::make_unique<FramePainter>(*this))
    , m_placement(std::make_unique<FramePlacement>(*this))
    , m_states(std::make_unique<FrameStateMachine>(*this))
    , m_objects(std::make_unique<FrameObjectHost>(*this))
    , m_hitTest(std::make_unique<FrameHitTest>(*this))
    , m_effects(std::make_unique<FrameEffects>(*this))
    , m_layering(std::make_unique<FrameLayering>(*this))
    , m_skinRelay(std::make_unique<SkinChangeRelay>(*this))
    , m_menuRelay(std::make_unique<FrameMenuRelay>(*this))
    , m_menus(std::make_unique<FrameMenus>(*this))
    , m_layeredBorder(std::make_unique<LayeredBorder>(*this))
    , m_mdiClient(std::make_unique<MdiClient>(*this))
    , m_mdiChildren(std::make_unique<MdiChildren>(*this))
{
    setFormSkinLookup(controllerSkinData);
    installFormSkinMenus();
    setDefaultCaptionFont(m_captionFont, tk::colors::BtnText);
    setDefaultCaptionFont(m_inactiveCaptionFont, tk::colors::BtnShadow);
    // A caption font changed from outside shows at once on the default frame.
    const auto fontChanged = [this](tk::GdiObject&) {
        if (!m_skinSupport && !hasState(tk::ComponentState::Loading) && !hasState(tk::ComponentState::Reading)
            && !hasState(tk::ComponentState::Designing))
            m_painter->update();
    };
    m_captionFont.onChange = fontChanged;
    m_inactiveCaptionFont.onChange = fontChanged;
    m_quickButtons->onChange = [this] {
        if (!hasState(tk::ComponentState::Loading) && !hasState(tk::ComponentState::Reading)
            && !hasState(tk::ComponentState::Designing))
            m_painter->update();
    };
    // An item's menu is forgotten when it goes (notification).
    m_quickButtons->onMenuChange = [this](tk::PopupMenu*, tk::PopupMenu* menu) {
        if (menu)
            freeNotification(menu);
    };
    m_menuItemFont.setName(L"Tahoma");
    m_menuItemFont.setHeight(13);
    routeMessages();

    // The system draws no caption buttons of its own: the frame's come from here.
    m_form->setBorderIcons({});
    m_oldShortCut = m_form->onShortCut;
    m_form->onShortCut = [this](tk::Persistent* sender, WORD key, tk::ShiftState shift, bool& handled) {
        // Each handler may delete the form with the controller: the key is taken then.
        const tk::ComponentWatch<FormController> alive(this);
        onShortCut(sender, key, shift, handled);
        if (alive && !handled)
            m_menus->formShortCut(key, shift, handled);
        if (alive && !handled)
            m_oldShortCut(sender, key, shift, handled);
        handled = handled || !alive;
    };
    m_oldWindowProc = m_form->windowProc();
    m_form->setWindowProc([this](tk::Message& message) { windowProc(message); });
    frameChanged(m_form);
}

FormController::~FormController()
{
    detach();
}

void FormController::operator delete(FormController* controller, std::destroying_delete_t)
{
    if (!tk::startsDeletion(controller, controller->m_deleting))
        return;
    controller->m_menus->closeSkinMenu();
    tk::destroyAndFree(controller);
}

void FormController::detach()
{
    if (!m_form)
        return;
    m_painter->removeRegion();
    m_mdiClient->release();
    m_objects->detach();
    m_layeredBorder->hide();
    m_effects->stop();
    tk::Form* form = m_form;
    m_form = nullptr;
    form->setWindowProc(std::move(m_oldWindowProc));
    form->onShortCut = std::move(m_oldShortCut);
    // The system computes and paints its own frame again.
    if (form->handleAllocated() && IsWindow(form->handle()))
        frameChanged(form);
}

FormController* FormController::ofForm(const tk::Form* form)
{
    if (!form)
        return nullptr;
    for (tk::Component* component : form->components()) {
        if (auto* controller = dynamic_cast<FormController*>(component))
            return controller;
    }
    return nullptr;
}

void FormController::notification(tk::Component* component, tk::Operation operation)
{
    tk::Component::notification(component, operation);
    if (operation != tk::Operation::Remove || !component)
        return;
    if (component == m_form)
        detach();
    // Every reference to the component goes: one component may fill several of them.
    if (component == m_skinData) {
        // The objects of its skin go with it: the frame is the default one again.
        m_skinData = nullptr;
        m_skinSupport = false;
        m_skinRelay->storeDeleted();
        // The handler that asks which buttons show may delete the form with the controller.
        if (!m_objects->clear())
            return;
        m_layeredBorder->hide();
        m_layeredBorder->initFrame(nullptr, m_form);
        if (m_form) {
            m_painter->setRegion();
            frameChanged(m_form);
        }
    }
    if (component == m_menusSkinData)
        m_menusSkinData = nullptr;
    if (component == m_systemMenu)
        m_systemMenu = nullptr;
    if (component == m_quickImageList)
        m_quickImageList = nullptr;
    if (component == m_trayIcon)
        m_trayIcon = nullptr;
    if (component == m_statusBar)
        m_statusBar = nullptr;
    for (int i = 0; i < m_quickButtons->count(); ++i) {
        if (QuickButtonItem* item = m_quickButtons->at(i); item->popupMenu() == component)
            item->setPopupMenu(nullptr);
    }
}

void FormController::loaded()
{
    tk::Component::loaded();
    if (hasState(tk::ComponentState::Designing))
        return;
    // The state's handlers may delete the form with the controller.
    const tk::ComponentWatch<FormController> alive(this);
    m_states->applyStoredState();
    if (alive)
        m_effects->applyAlphaBlend();
}

void FormController::applySkinData()
{
    if (m_useRibbon)
        m_skinnableForm = false;
    m_objects->forgetPointer();
    m_skinSupport = m_skinData && !m_skinData->empty();
    if (!m_form)
        return;
    // The old frame's glow layers and layered border go; its objects are made anew for the skin
    // (or the default frame's buttons), the border takes the skin's layer frame (or none), and
    // the window takes the frame's shape. The handlers on the way (which buttons show, the
    // activation, the skin change, the form's own as it shows) may delete the form with the
    // controller.
    const tk::ComponentWatch<FormController> alive(this);
    m_objects->hideObjectLayer(false);
    m_objects->hideObjectLayer(true);
    if (m_layeredBorder->visible())
        m_layeredBorder->hide();
    if (!m_objects->clear())
        return;
    m_layeredBorder->initFrame(m_skinSupport && m_skinnableForm ? m_skinData : nullptr, m_form);
    // The icons first: the form makes its window anew when they change, and the old window's
    // deactivation may delete the form with the controller.
    if (m_skinnableForm)
        m_form->setBorderIcons({});
    else
        updateFormBorderIcons();
    if (!alive)
        return;
    if (!m_form->handleAllocated()) {
        onChangeSkinData(this);
        return;
    }
    m_painter->setRegion();
    fitFrameSize();
    m_placement->cacheSize();
    HWND handle = m_form->handle();
    RedrawWindow(handle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    // A maximized MDI child shows no frame of its own: its caption takes the new look at once.
    setFrameActive(isMdi(*m_form) ? m_active : GetActiveWindow() == handle, !maximizedMdiChild());
    if (!alive)
        return;
    m_objects->setMouseTracking(m_skinnableForm);
    // The MDI children are fitted to the new area, and their handlers may delete this form's
    // controller.
    m_mdiClient->skinApplied();
    if (!alive)
        return;
    onChangeSkinData(this);
    if (!alive)
        return;
    if (m_layering->canUseLayeredBorder() && m_form->visible()) {
        // A full border's objects paint as it shows and as it takes the form's bounds.
        m_layeredBorder->showWithForm();
        if (!alive)
            return;
        m_form->show();
        if (!alive)
            return;
        m_layeredBorder->setBoundsWithForm();
        if (!alive)
            return;
    }
    m_layering->restoreBoundsAfterLayer();
    if (alive && !m_states->rolledUp()) {
        if (m_clientWidth > 0)
            m_form->setClientWidth(m_clientWidth);
        if (m_clientHeight > 0)
            m_form->setClientHeight(m_clientHeight);
    }
}

void FormController::fitFrameSize()
{
    const tk::Size size = windowSize(m_form);
    tk::Size wanted = size;
    const tk::Size minimum = m_placement->minimumSize();
    if (m_skinnableForm) {
        wanted.width = std::max(wanted.width, minimum.width);
        wanted.height = std::max(wanted.height, minimum.height);
        const bool minimized = m_states->windowState() == FormWindowState::Minimized;
        if (m_states->rolledUp() || minimized)
            wanted.height = minimum.height;
        if (minimized)
            wanted.width = minimum.width;
    }
    if (wanted != size)
        SetWindowPos(m_form->handle(), nullptr, 0, 0, wanted.width, wanted.height,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        frameChanged(m_form);
}

void FormController::setSkinnableForm(bool skinnable)
{
    if (!m_form || hasState(tk::ComponentState::Designing))
        return;
    if (m_form->formStyle() == tk::FormStyle::MdiForm && m_form->mdiChildCount() > 0)
        return;
    // A maximized form keeps its state across the change of frame: it is restored first and
    // maximized again by the frame now in charge.
    const bool hidden = m_form->handleAllocated() && IsWindowVisible(m_form->handle());
    const bool hides = hidden && m_form->formStyle() != tk::FormStyle::MdiForm;
    // The window states' and the skin change's handlers may delete the form with the controller.
    const tk::ComponentWatch<FormController> alive(this);
    bool maximize = false;
    if (windowState() == FormWindowState::Maximized && m_skinnableForm) {
        setWindowState(FormWindowState::Normal);
        maximize = true;
    } else if (!m_skinnableForm && m_form->windowState() == tk::WindowState::Maximized) {
        m_form->setWindowState(tk::WindowState::Normal);
        maximize = true;
    }
    if (!alive)
        return;
    if (maximize && hides)
        ShowWindow(m_form->handle(), SW_HIDE);
    m_skinnableForm = skinnable && !m_useRibbon;
    applySkinData();
    if (!alive)
        return;
    m_skinRelay->changeSkinControls(nullptr);
    if (!alive)
        return;
    frameChanged(m_form);
    m_mdiClient->subclass();
    if (!maximize)
        return;
    if (m_skinnableForm)
        setWindowState(FormWindowState::Maximized);
    else
        m_form->setWindowState(tk::WindowState::Maximized);
    if (hides)
        ShowWindow(m_form->handle(), SW_SHOWNA);
}

void FormController::updateFormBorderIcons()
{
    tk::BorderIcons icons;
    if (!m_hideCaptionButtons) {
        icons.insert(tk::BorderIcon::SystemMenu);
        if (m_borderIcons.contains(BorderIcon::Minimize))
            icons.insert(tk::BorderIcon::Minimize);
        if (m_borderIcons.contains(BorderIcon::Maximize))
            icons.insert(tk::BorderIcon::Maximize);
    }
    m_form->setBorderIcons(icons);
}

void FormController::skinChangeStarts()
{
    m_layering->saveBounds();
    m_skinSupport = false;
    m_objects->stopTimers();
    if (m_objects->clear())
        onBeforeChangeSkinData(this);
}

void FormController::showClientInactiveEffect()
{
    m_effects->showClientInactiveEffect();
}

void FormController::hideClientInactiveEffect()
{
    m_effects->hideClientInactiveEffect();
}

void FormController::enableShadow(bool showShadow, bool hideFormBefore)
{
    m_effects->enableShadow(showShadow, hideFormBefore);
}

void FormController::sendParentBackgroundChanged()
{
    if (m_form)
        notifyParentBackgroundChanged(*m_form);
}

bool FormController::maximizedMdiChild() const
{
    return m_form && m_form->formStyle() == tk::FormStyle::MdiChild && windowState() == FormWindowState::Maximized;
}

void FormController::setFrameActive(bool active, bool animate)
{
    const bool changed = active != m_active;
    m_active = active;
    // The hot object's leave handler and the repaints' handlers may delete the form with the
    // controller.
    const tk::ComponentWatch<FormController> alive(this);
    if (!m_active)
        m_objects->track(nullptr);
    if (!alive || !m_objects->changeFormActive(animate) || !m_painter->update() || !changed)
        return;
    if (m_active)
        onActivate(this);
    else
        onDeactivate(this);
}

FrameStyle FormController::frameStyle() const
{
    return m_form ? static_cast<FrameStyle>(m_form->borderStyle()) : FrameStyle::Sizeable;
}

void FormController::setFormBorderStyle(tk::BorderStyle style)
{
    if (!m_form)
        return;
    // The form makes its window anew, and the old window's deactivation may delete the form
    // with the controller.
    const tk::ComponentWatch<FormController> alive(this);
    m_form->setBorderStyle(style);
    if (alive)
        m_skinRelay->changeSkinControls(nullptr);
}

void FormController::setFormStyle(tk::FormStyle style)
{
    if (!m_form || (style != tk::FormStyle::Normal && style != tk::FormStyle::StayOnTop))
        return;
    // An MDI child made a plain form gets a new window: the old one's deactivation may delete
    // the form with the controller.
    const tk::ComponentWatch<FormController> alive(this);
    m_form->setFormStyle(style);
    if (alive)
        m_skinRelay->changeSkinControls(nullptr);
}

} // namespace skin
