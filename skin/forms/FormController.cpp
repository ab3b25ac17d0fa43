/*
 * Draws and runs a form's window frame, caption and caption buttons in place of the system's. The
 * constructor hooks the owner form's window procedure and shortcut event, and detach puts both
 * back when the form or the controller goes. A new skin store leads to applySkinData, which makes
 * the buttons anew, then sets the window's region and size and repaints it. Painting lays the
 * buttons out, and the mouse methods test the cursor against those rectangles. The hot and the
 * pressed button are indexes into the button list, -1 for none, so list and indexes must change
 * together.
 */
#include "skin/forms/FormController.h"

#include "skin/controls/FormServices.h"
#include "skin/controls/GraphicSkinControl.h"
#include "skin/controls/SkinControl.h"
#include "skin/controls/SkinStatusBar.h"
#include "skin/controls/SkinStdLabel.h"
#include "skin/forms/FormsNames.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/LayerManager.h"
#include "skin/graphics/SkinData.h"
#include "skin/graphics/WindowServices.h"
#include "toolkit/base/Exception.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/PopupMenu.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>

namespace skin {

namespace {

// In milliseconds like the interval below, so the cursor is polled about 20 times a second while
// the timer runs.
constexpr int mouseTimerInterval = 50;
// Five morph steps of 25 ms take an object from its normal to its hot look.
constexpr int morphTimerInterval = 25;

// Runs in the constructor's initializer list, so a wrong or null owner throws before any hook or
// timer exists.
tk::Form* formOwner(tk::Component* owner)
{
    auto* form = dynamic_cast<tk::Form*>(owner);
    if (!form)
        throw tk::Exception("A form controller must be owned by a form");
    return form;
}

// Runs visit on control and on every control placed on it, windowed ones recursively.
void forEachControl(tk::Control& control, const std::function<void(tk::Control&)>& visit)
{
    visit(control);
    if (auto* parent = dynamic_cast<tk::WinControl*>(&control)) {
        // A copy: a control may add or remove controls while it changes its skin.
        const std::vector<tk::Control*> children = parent->controls();
        // The copy holds plain pointers, so visit must not delete a sibling that is still to come.
        for (tk::Control* child : children)
            forEachControl(*child, visit);
    }
}

// Whether a control that uses `own` follows a change of `changed` (every store when null).
bool follows(const SkinData* own, const SkinData* changed)
{
    return !changed || own == changed;
}

// Lets the skinned controls find the skin data of their form's controller.
void installFormLookups()
{
    // The lookups are shared by the whole program, so the first controller installs them and later
    // ones return here.
    const FormServices& current = formServices();
    if (current.formSkinData)
        return;
    // Starts from a copy of the current services, so that the entries not set here survive the
    // replacement.
    FormServices services = current;
    services.formSkinData = [](const tk::Form& form) {
        const FormController* controller = FormController::ofForm(&form);
        return controller ? controller->skinData() : nullptr;
    };
    services.formResourceStrings = [](const tk::Form& form) -> const ResourceStrings* {
        const FormController* controller = FormController::ofForm(&form);
        return controller && controller->skinData() ? controller->skinData()->resourceStrData() : nullptr;
    };
    setFormServices(std::move(services));
}

// Both caption fonts start from this one look and differ only in colour, so the caption text keeps
// its weight and height when the form loses activation.
void setDefaultCaptionFont(tk::Font& font, tk::Color color)
{
    font.setName(L"Tahoma");
    font.setStyle({ tk::FontStyle::Bold });
    font.setHeight(13);
    font.setColor(color);
}

} // namespace

// The order counts. The fonts get their defaults before their change handlers are attached, so
// these first settings paint nothing. The timers and layer managers exist before the form is
// hooked, because messages may arrive from then on.
FormController::FormController(tk::Component* owner)
    : tk::Component(owner)
    , m_form(formOwner(owner))
{
    installFormLookups();
    setDefaultCaptionFont(m_captionFont, tk::colors::BtnText);
    setDefaultCaptionFont(m_inactiveCaptionFont, tk::colors::BtnShadow);
    for (FrameButton& button : defaultFrameButtons())
        m_buttons.push_back(std::make_unique<CaptionButton>(objectHost(), std::move(button)));
    updateButtonsVisibility();

    // A caption font changed from outside shows at once on the default frame.
    const auto fontChanged = [this](tk::GdiObject&) {
        if (!m_skinSupport && !hasState(tk::ComponentState::Loading) && !hasState(tk::ComponentState::Reading)
            && !hasState(tk::ComponentState::Designing))
            updateFrame();
    };
    m_captionFont.onChange = fontChanged;
    m_inactiveCaptionFont.onChange = fontChanged;
    m_menuItemFont.setName(L"Tahoma");
    m_menuItemFont.setHeight(13);
    m_menus = std::make_unique<FormMenus>();
    m_windowStates = std::make_unique<FormWindowStates>();
    m_ribbon = std::make_unique<FormRibbon>();

    // The timers and layer managers are created with this controller as their owner, and nothing
    // here deletes them.
    m_mouseTimer = new tk::Timer(this);
    // applySkinData switches this timer on for a form with a skinnable frame, and mouseTimerTick
    // switches it off once the cursor has left the window.
    m_mouseTimer->setEnabled(false);
    m_mouseTimer->setInterval(mouseTimerInterval);
    m_mouseTimer->onTimer = [this](tk::Persistent*) { mouseTimerTick(); };
    m_morphTimer = new tk::Timer(this);
    m_morphTimer->setEnabled(false);
    m_morphTimer->setInterval(morphTimerInterval);
    m_morphTimer->onTimer = [this](tk::Persistent*) { morphTimerTick(); };
    m_layerManager = new LayerManager(this);
    m_menuLayerManager = new LayerManager(this);

    // The system draws no caption buttons of its own: the frame's come from here.
    m_form->setBorderIcons({});
    // The earlier handler is kept and still gets the keys this controller leaves unhandled; detach
    // gives it back to the form.
    m_oldShortCut = m_form->onShortCut;
    m_form->onShortCut = [this](tk::Persistent* sender, WORD key, tk::ShiftState shift, bool& handled) {
        onShortCut(sender, key, shift, handled);
        if (!handled)
            m_oldShortCut(sender, key, shift, handled);
    };
    // Must be read before the replacement below, since detach restores the form from this copy.
    m_oldWindowProc = m_form->windowProc();
    m_form->setWindowProc([this](tk::Message& message) { windowProc(message); });
    // A window that already exists has its frame computed by the old procedure. SWP_FRAMECHANGED
    // makes the system ask again, now through the new one. A window made later asks by itself.
    if (m_form->handleAllocated())
        SetWindowPos(m_form->handle(), nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

FormController::~FormController()
{
    detach();
    // The icon is a copy made by drawSmallIcon, so it belongs to this controller and is destroyed
    // here.
    if (m_icon)
        DestroyIcon(m_icon);
}

// Undoes what the constructor did to the form. It is reached from notification when the form goes
// first and from the destructor in either case; the second call finds no form and returns.
void FormController::detach()
{
    if (!m_form)
        return;
    // Needs m_form, so it comes before the pointer is cleared.
    removeFormRegion();
    tk::Form* form = m_form;
    // Cleared before the calls below, because some of them send messages at once; methods that run
    // from these and test m_form then return early.
    m_form = nullptr;
    m_mouseTimer->setEnabled(false);
    m_morphTimer->setEnabled(false);
    m_layerManager->hide();
    m_menuLayerManager->hide();
    // The form may be on its way out with its window already destroyed, so the handle is checked
    // with the system too before it is used.
    const bool window = form->handleAllocated() && IsWindow(form->handle());
    if (window)
        KillTimer(form->handle(), fadeInTimer);
    if (m_captureButton >= 0 && window && GetCapture() == form->handle())
        ReleaseCapture();
    form->setWindowProc(std::move(m_oldWindowProc));
    form->onShortCut = std::move(m_oldShortCut);
    // The system computes and paints its own frame again.
    if (window)
        SetWindowPos(form->handle(), nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Searches the components the form owns and returns the first controller among them, or null for a
// null form or one without a controller. The lookups installed for the skinned controls rest on
// this, so a controller is found as soon as the form owns it.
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
    if (component == m_skinData)
        m_skinData = nullptr;
    if (component == m_menusSkinData)
        m_menusSkinData = nullptr;
    if (component == m_systemMenu)
        m_systemMenu = nullptr;
    if (component == m_quickImageList)
        m_quickImageList = nullptr;
    if (component == m_statusBar)
        m_statusBar = nullptr;
}

void FormController::loaded()
{
    tk::Component::loaded();
    if (hasState(tk::ComponentState::Designing))
        return;
    // setWindowState only notes the state while the form is being read; the noted state is carried
    // out here, once loading is over.
    if (m_storedWindowState != m_windowState)
        setWindowState(m_storedWindowState);
    // applyAlphaBlend does nothing during loading, so the values read by then take effect with
    // this call.
    applyAlphaBlend();
}

// Swaps a reference to another component and keeps the free notifications in step, so that
// notification can clear the pointer when the component is deleted. Setting the same value again
// does nothing.
template <typename T>
void FormController::setReference(T*& member, T* value)
{
    if (member == value)
        return;
    // The member takes its new value before the list below is built, so the list shows what is
    // still referenced. With one store as both skin and menu skin, replacing the first leaves the
    // second in the list and the notification stays.
    T* old = member;
    member = value;
    // The notification stays while another reference still holds the old component.
    const tk::Component* references[] = { m_skinData, m_menusSkinData, m_systemMenu, m_quickImageList, m_statusBar };
    if (old && std::find(std::begin(references), std::end(references), old) == std::end(references))
        removeFreeNotification(old);
    if (value)
        freeNotification(value);
}

// Takes null as well, which leads to a form without skin support. The skin is applied even when
// the store is the same as before, so setting it again refreshes the frame.
void FormController::setSkinData(SkinData* skinData)
{
    setReference(m_skinData, skinData);
    // The store decides whether the form gets a skinned frame, except for an MDI child, which
    // keeps its own setting.
    if (m_skinData && !(m_form && m_form->formStyle() == tk::FormStyle::MdiChild))
        m_skinnableForm = m_skinData->skinnableForm();
    if (!hasState(tk::ComponentState::Designing))
        applySkinData();
}

void FormController::setStatusBar(SkinStatusBar* statusBar) { setReference(m_statusBar, statusBar); }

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

// Null puts a default object in place, so m_menus can be used without a test. The next two setters
// keep the same rule.
void FormController::setMenus(std::unique_ptr<FormMenus> menus)
{
    m_menus = menus ? std::move(menus) : std::make_unique<FormMenus>();
}

void FormController::setWindowStates(std::unique_ptr<FormWindowStates> states)
{
    m_windowStates = states ? std::move(states) : std::make_unique<FormWindowStates>();
}

void FormController::setRibbon(std::unique_ptr<FormRibbon> ribbon)
{
    m_ribbon = ribbon ? std::move(ribbon) : std::make_unique<FormRibbon>();
}

// The flag is set first because setSkinnableForm reads it. Switching the ribbon off does not bring
// the skinned frame back; that takes a call of setSkinnableForm(true).
void FormController::setUseRibbon(bool use)
{
    m_useRibbon = use;
    if (use && !hasState(tk::ComponentState::Designing))
        setSkinnableForm(false);
}

// The first half of a change of skin, for the time when the controls can still use the old data;
// changeSkinControls is the second. A null store reaches the controls of all stores.
void FormController::beforeChangeSkinControls(SkinData* store)
{
    if (!m_form)
        return;
    forEachControl(*m_form, [store](tk::Control& control) {
        if (auto* skinned = dynamic_cast<SkinControl*>(&control); skinned && follows(skinned->skinData(), store))
            skinned->beforeChangeSkinData();
    });
}

// Walks the form and tells the controls that use store, or all skinned ones when it is null. The
// three kinds are tested in turn, so a control is told once at most.
void FormController::changeSkinControls(SkinData* store)
{
    if (!m_form)
        return;
    forEachControl(*m_form, [store](tk::Control& control) {
        if (auto* skinned = dynamic_cast<SkinControl*>(&control)) {
            if (follows(skinned->skinData(), store))
                skinned->changeSkinData();
        } else if (auto* graphic = dynamic_cast<GraphicSkinControl*>(&control)) {
            if (follows(graphic->skinData(), store))
                graphic->changeSkinData();
        } else if (auto* label = dynamic_cast<SkinStdLabel*>(&control)) {
            if (follows(label->skinData(), store))
                label->changeSkinData();
        }
    });
}

// Brings the whole frame in line with the current store and the skinnable flag. The steps build on
// each other: buttons, border icons, region, size, repaint, activation, event, client size.
// Without a window it stops after the icons and still raises the event.
void FormController::applySkinData()
{
    // The ribbon wins over what the store asked for, since setSkinData may just have set the flag.
    if (m_useRibbon)
        m_skinnableForm = false;
    m_activeButton = m_captureButton = -1;
    // Skin support needs a store with content; an empty one counts as none. It is separate from
    // m_skinnableForm, which says who draws the frame.
    m_skinSupport = m_skinData && !m_skinData->empty();
    if (!m_form)
        return;
    // The default frame: its buttons anew, and the window's shape a rectangle of its size.
    clearObjects();
    // The icons first: the form makes its window anew when they change.
    if (m_skinnableForm)
        m_form->setBorderIcons({});
    else
        updateFormBorderIcons();
    const bool window = m_form->handleAllocated();
    if (window)
        setFormRegion();
    if (!window) {
        onChangeSkinData(this);
        return;
    }

    m_inChangeSkinData = true;
    HWND handle = m_form->handle();
    // The form grows to the frame's minimum size, and otherwise has its frame computed again.
    const tk::Size size = windowSize();
    tk::Size wanted = size;
    const tk::Size minimum = minimumSize();
    if (m_skinnableForm) {
        wanted.width = std::max(wanted.width, minimum.width);
        wanted.height = std::max(wanted.height, minimum.height);
        // Rolled up or minimized, the height is the minimum itself and not just at least that.
        // With a minimum of 120 x 30, a window of 100 x 200 becomes 120 x 200 when open and 120 x
        // 30 when rolled up.
        if (m_rolledUp || m_windowState == FormWindowState::Minimized)
            wanted.height = minimum.height;
    }
    // A change of size makes the system compute the frame again by itself; with the size unchanged
    // it has to be asked.
    if (wanted != size)
        SetWindowPos(handle, nullptr, 0, 0, wanted.width, wanted.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        frameChanged();
    RedrawWindow(handle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    // MDI forms keep the stored flag. An MDI child is a child window, which GetActiveWindow never
    // returns, so the comparison would show its frame as inactive.
    setFrameActive(m_form->formStyle() == tk::FormStyle::MdiForm || m_form->formStyle() == tk::FormStyle::MdiChild
            ? m_active
            : GetActiveWindow() == handle);
    m_mouseTimer->setEnabled(m_skinnableForm);
    onChangeSkinData(this);
    m_inChangeSkinData = false;
    // The frame may have become thicker or thinner, so a client size that was asked for is set
    // again; 0 means none was. A rolled-up form is left out, because a client height would open
    // it.
    if (!m_rolledUp) {
        if (m_clientWidth > 0)
            m_form->setClientWidth(m_clientWidth);
        if (m_clientHeight > 0)
            m_form->setClientHeight(m_clientHeight);
    }
}

// Switches between the skinned and the system's frame at run time, then tells all skinned
// controls, whatever store they use.
void FormController::setSkinnableForm(bool skinnable)
{
    if (!m_form || hasState(tk::ComponentState::Designing))
        return;
    // An MDI form with open children keeps the frame it has, and the call is ignored.
    if (m_form->formStyle() == tk::FormStyle::MdiForm && m_form->mdiChildCount() > 0)
        return;
    // A maximized form keeps its state across the change of frame: it is restored first and
    // maximized again by the frame now in charge.
    const bool hidden = m_form->handleAllocated() && IsWindowVisible(m_form->handle());
    bool maximize = false;
    if (m_windowState == FormWindowState::Maximized && m_skinnableForm) {
        setWindowState(FormWindowState::Normal);
        maximize = true;
    } else if (!m_skinnableForm && m_form->windowState() == tk::WindowState::Maximized) {
        m_form->setWindowState(tk::WindowState::Normal);
        maximize = true;
    }
    // Despite its name, hidden is true when the window was visible. Such a window is taken off the
    // screen while its frame changes and shown again below, without activation, once it is
    // maximized.
    if (maximize && hidden && m_form->formStyle() != tk::FormStyle::MdiForm)
        ShowWindow(m_form->handle(), SW_HIDE);
    m_skinnableForm = skinnable && !m_useRibbon;
    applySkinData();
    changeSkinControls(nullptr);
    frameChanged();
    if (maximize) {
        // Two kinds of maximizing exist: this controller sizes a skinned window to the monitor
        // itself, while the system's frame uses the form's own window state.
        if (m_skinnableForm)
            setWindowState(FormWindowState::Maximized);
        else
            m_form->setWindowState(tk::WindowState::Maximized);
        if (hidden && m_form->formStyle() != tk::FormStyle::MdiForm)
            ShowWindow(m_form->handle(), SW_SHOWNA);
    }
}

// Needs a form; applySkinData checks that before the call. With the caption buttons hidden the set
// stays empty, which takes the system menu away too.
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

void FormController::clearObjects()
{
    if (m_captureButton >= 0 && m_form && m_form->handleAllocated() && GetCapture() == m_form->handle())
        ReleaseCapture();
    // Both are indexes into m_buttons, so they are dropped before the buttons they name are
    // deleted.
    m_activeButton = m_captureButton = -1;
    m_buttons.clear();
    for (FrameButton& button : defaultFrameButtons())
        m_buttons.push_back(std::make_unique<CaptionButton>(objectHost(), std::move(button)));
    updateButtonsVisibility();
}

void FormController::setFormRegion()
{
    if (!m_form || !m_form->handleAllocated())
        return;
    // A system frame or a form without a border takes its shape from the system, so a region set
    // earlier is removed.
    if (!m_skinnableForm || frameStyle() == FrameStyle::None) {
        removeFormRegion();
        return;
    }
    HWND window = m_form->handle();
    // A minimized window reports the size of its icon form, which would be the wrong shape for it
    // once restored.
    if (IsIconic(window))
        return;
    const tk::Size size = windowSize();
    HRGN region = CreateRectRgn(0, 0, size.width, size.height);
    if (!region)
        return;
    // The system owns a region it took, and deletes it with the next one or with the window;
    // only a region it refused is deleted here.
    if (SetWindowRgn(window, region, IsWindowVisible(window)))
        m_region = region;
    else
        DeleteObject(region);
}

void FormController::removeFormRegion()
{
    if (!m_region)
        return;
    // m_region only remembers that a region is in place. The handle belongs to the system, so it
    // is forgotten here and never deleted.
    m_region = nullptr;
    if (m_form && m_form->handleAllocated() && IsWindow(m_form->handle()))
        SetWindowRgn(m_form->handle(), nullptr, IsWindowVisible(m_form->handle()));
}

// Has the system compute the frame anew without moving, sizing, activating or reordering the
// window.
void FormController::frameChanged()
{
    if (m_form && m_form->handleAllocated())
        SetWindowPos(m_form->handle(), nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Repaints on each call, even with the same value, which applySkinData relies on; the events are
// raised only on a real change.
void FormController::setFrameActive(bool active)
{
    const bool changed = active != m_active;
    m_active = active;
    // An inactive frame shows no hot button. m_active is already false here, and a null point
    // clears the hot button in any case.
    if (!m_active)
        trackActiveButton(nullptr);
    updateFrame();
    if (!changed)
        return;
    if (m_active)
        onActivate(this);
    else
        onDeactivate(this);
}

void FormController::setAlphaBlend(bool blend)
{
    if (m_alphaBlend == blend)
        return;
    m_alphaBlend = blend;
    applyAlphaBlend();
}

// Values are clamped, so 300 is kept as 255 and -5 as 0. With blending off the value is only
// stored, and setAlphaBlend uses it later.
void FormController::setAlphaBlendValue(int value)
{
    value = std::clamp(value, 0, 255);
    if (m_alphaBlendValue == value)
        return;
    m_alphaBlendValue = value;
    if (m_alphaBlend)
        applyAlphaBlend();
}

void FormController::applyAlphaBlend()
{
    if (!m_form || !m_form->handleAllocated() || hasState(tk::ComponentState::Loading)
        || hasState(tk::ComponentState::Reading) || hasState(tk::ComponentState::Designing))
        return;
    HWND window = m_form->handle();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (m_alphaBlend) {
        // The layered style must be on before the opacity is set, as SetLayeredWindowAttributes
        // fails on a window without it.
        SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
        SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(m_alphaBlendValue), LWA_ALPHA);
    } else if (style & WS_EX_LAYERED) {
        SetWindowLongPtrW(window, GWL_EXSTYLE, style & ~LONG_PTR(WS_EX_LAYERED));
    }
}

tk::Rect FormController::monitorArea(bool whole) const
{
    // The desktop area is the answer while there is no window whose monitor could be looked up.
    // The helpers ask for the work area, so whole is passed on inverted.
    tk::Rect area = desktopArea(!whole);
    if (m_form && m_form->handleAllocated())
        monitorRectFromWindow(m_form->handle(), !whole, area);
    return area;
}

void FormController::applyPositionInMonitor()
{
    if (!m_form || m_positionInMonitor == PositionInMonitor::Default)
        return;
    // ScreenCenter centres on the whole monitor; the other settings that get this far use the work
    // area, which leaves out the taskbar.
    const tk::Rect area = monitorArea(m_positionInMonitor == PositionInMonitor::ScreenCenter);
    const tk::Point position = centredIn(area, windowSize());
    SetWindowPos(m_form->handle(), nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Tells the caller whether the frame is this controller's to paint. It also returns true when
// paintFrame holds back because the store is changing.
bool FormController::paintFrameInto(HDC dc)
{
    if (!dc || !m_form || !m_skinnableForm || frameStyle() == FrameStyle::None)
        return false;
    paintFrame(dc);
    return true;
}

void FormController::paintBackground(HDC dc)
{
    if (!dc || !m_form)
        return;
    RECT client {};
    GetClientRect(m_form->handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(
        m_form->formStyle() == tk::FormStyle::MdiForm ? COLOR_APPWORKSPACE : COLOR_BTNFACE));
    // The plain fill is always drawn, and without a logo the background ends there.
    if (m_logoBitmap.empty())
        return;
    if (m_logoBitmap.transparent() != m_logoBitmapTransparent)
        m_logoBitmap.setTransparent(m_logoBitmapTransparent);
    tk::Canvas canvas(dc);
    // Centres the logo: 200 pixels wide in a client area of 800, it starts at 300. A logo larger
    // than the area starts at a negative position and is cut on both sides.
    canvas.draw((client.right - m_logoBitmap.width()) / 2, (client.bottom - m_logoBitmap.height()) / 2, m_logoBitmap);
    // The device context belongs to the caller, so the canvas lets go of it before it is
    // destroyed.
    canvas.setHandle(nullptr);
}

// This and the mouse methods that follow hand their arguments to the form's events unchanged;
// idName tells the handler which object is meant.
void FormController::callPaintEvent(const std::string& idName, tk::Canvas& canvas, const tk::Rect& rect)
{
    onPaintEvent(idName, canvas, rect);
}

void FormController::callMouseEnterEvent(const std::string& idName) { onMouseEnterEvent(idName); }

void FormController::callMouseLeaveEvent(const std::string& idName) { onMouseLeaveEvent(idName); }

void FormController::callMouseDownEvent(
    const std::string& idName, int x, int y, const tk::Rect& rect, tk::MouseButton button)
{
    onMouseDownEvent(idName, x, y, rect, button);
}

void FormController::callMouseUpEvent(
    const std::string& idName, int x, int y, const tk::Rect& rect, tk::MouseButton button)
{
    onMouseUpEvent(idName, x, y, rect, button);
}

void FormController::callMouseMoveEvent(const std::string& idName, int x, int y, const tk::Rect& rect)
{
    onMouseMoveEvent(idName, x, y, rect);
}

void FormController::setBorderIcons(BorderIcons icons)
{
    if (m_borderIcons == icons)
        return;
    m_borderIcons = icons;
    // Visibility comes before the repaint, because the frame is laid out from the buttons' current
    // state.
    updateButtonsVisibility();
    updateFrame();
}

// Only the layout changes with the icon, and paintFrame computes that anew, so the buttons'
// visibility needs no update.
void FormController::setShowIcon(bool show)
{
    if (m_showIcon == show)
        return;
    m_showIcon = show;
    updateFrame();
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

// Shared by the setters above. The option is a reference to the member itself, so it holds the new
// value before updateButtonsVisibility reads it.
void FormController::setButtonOption(bool& option, bool value)
{
    if (option == value)
        return;
    option = value;
    updateButtonsVisibility();
    updateFrame();
}

// Works on copies of the buttons' frame data, lets the shared rules decide, and writes the results
// back by index. The rules must therefore keep the number and order of the entries.
void FormController::updateButtonsVisibility()
{
    std::vector<FrameButton> frames;
    for (const auto& button : m_buttons)
        frames.push_back(button->frame());
    VisibilityOptions options;
    options.borderIcons = m_borderIcons;
    options.hideCaptionButtons = m_hideCaptionButtons;
    options.hideCloseButton = m_hideCloseButton;
    options.disableSystemMenu = m_disableSystemMenu;
    options.customVisible = [this](const std::string& idName) {
        // A custom button stays hidden unless the event's handler sets visible to true.
        bool visible = false;
        onActivateCustomObject(idName, visible);
        return visible;
    };
    // The namespace is needed: the member function of the same name hides the free one.
    skin::updateButtonsVisibility(frames, options);
    for (size_t i = 0; i < frames.size(); ++i)
        m_buttons[i]->frame() = frames[i];
    updateObjectHints();
}

FrameStyle FormController::frameStyle() const
{
    // The cast needs FrameStyle and tk::BorderStyle to list their values in the same order. The
    // style is read from the form each time, so no copy can go stale.
    return m_form ? static_cast<FrameStyle>(m_form->borderStyle()) : FrameStyle::Sizeable;
}

FrameState FormController::frameState() const
{
    return { frameStyle(), m_windowState == FormWindowState::Minimized, m_windowState == FormWindowState::Maximized,
        m_rolledUp };
}

// The outer size with frame, in pixels, or 0 x 0 while there is no window.
tk::Size FormController::windowSize() const
{
    RECT bounds {};
    if (m_form && m_form->handleAllocated())
        GetWindowRect(m_form->handle(), &bounds);
    return { bounds.right - bounds.left, bounds.bottom - bounds.top };
}

// Measured from the window's outer corner and not the client area's, to match the buttons'
// rectangles: a cursor at 520, 310 over a window at 500, 300 gives 20, 10. The form must exist.
tk::Point FormController::cursorInFrame() const
{
    POINT cursor {};
    GetCursorPos(&cursor);
    RECT bounds {};
    GetWindowRect(m_form->handle(), &bounds);
    return { cursor.x - bounds.left, cursor.y - bounds.top };
}

tk::Size FormController::minimumSize() const
{
    return defaultMinimumSize(m_limits, frameState());
}

tk::Size FormController::maximumSize() const
{
    // The upper limit follows the monitor the form is on, so it can change when the form is moved
    // to another one.
    const tk::Rect area = monitorArea(m_maximizeOnFullScreen);
    return defaultMaximumSize(m_limits, frameState(), { area.width(), area.height() });
}

tk::Size FormController::smallIconSize() const
{
    int width = GetSystemMetrics(SM_CXSMICON);
    int height = GetSystemMetrics(SM_CYSMICON);
    // Falls back to the size of a caption button when the system reports no small icon size.
    if (width == 0)
        width = GetSystemMetrics(SM_CXSIZE);
    if (height == 0)
        height = GetSystemMetrics(SM_CYSIZE);
    return { width, height };
}

// More than a getter: it lays the buttons out for the current width and stores their rectangles.
// paintFrame draws them there and trackActiveButton tests against them, so hit testing goes by the
// last layout.
tk::Rect FormController::captionRect()
{
    std::vector<FrameButton> frames;
    for (const auto& button : m_buttons)
        frames.push_back(button->frame());
    const tk::Size icon = smallIconSize();
    const tk::Rect caption = layoutDefaultFrame(frames, windowSize().width, frameStyle(), m_showIcon ? &icon : nullptr);
    // Only the rectangles are taken back; the rest of each button's data stays as it was.
    for (size_t i = 0; i < frames.size(); ++i)
        m_buttons[i]->frame().rect = frames[i].rect;
    return caption;
}

// Returns the first button with this command, or null. The pointer holds until clearObjects
// replaces the buttons.
CaptionButton* FormController::findButton(StdCommand command) const
{
    for (const auto& button : m_buttons) {
        if (button->command() == command)
            return button.get();
    }
    return nullptr;
}

CaptionButton* FormController::activeButton() const
{
    return m_activeButton >= 0 ? m_buttons[static_cast<size_t>(m_activeButton)].get() : nullptr;
}

// Paints the default frame into a device context whose origin is the window's top left corner. The
// caption is put together in a bitmap and copied in one go, then the border rings are drawn.
void FormController::paintFrame(HDC dc)
{
    if (!m_form || frameStyle() == FrameStyle::None)
        return;
    // Nothing while the store changes its skin: the frame follows once it is done.
    if (m_stopPainting || (m_skinData && m_skinData->changeSkinDataProcess()))
        return;
    const tk::Size size = windowSize();
    const FrameStyle style = frameStyle();
    const int captionHeight = defaultCaptionHeight(style);
    const tk::Rect caption = captionRect();
    // A window no wider than its two borders leaves no room for the band, whose width would be 0
    // or less.
    if (size.width <= 2 * defaultBorderWidth)
        return;

    // The caption band, from the left border to the right one, in band coordinates.
    Bitmap band;
    band.setSize(size.width - 2 * defaultBorderWidth, captionHeight);
    tk::Canvas& canvas = band.canvas();
    canvas.brush().setColor(tk::colors::BtnFace);
    canvas.fillRect({ 0, 0, band.width(), band.height() });
    canvas.font().assign(m_active ? m_captionFont : m_inactiveCaptionFont);
    const int length = GetWindowTextLengthW(m_form->handle());
    // One character more than the text, for the terminating null. The reported length can exceed
    // the real one, so the string is then cut to what was copied.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_form->handle(), text.data(), length + 1)));
    // Adds the maximized child's title, so a form called Editor with a child called Notes shows
    // Editor - [Notes].
    if (m_mdiChildMaximized) {
        tk::Form* child = m_form->activeMdiChild();
        if (child && child->handleAllocated())
            text += L" - [" + child->text() + L"]";
    }
    // The text is centred in the caption rectangle, between the system-menu button and the
    // first button at the right, and cut with an ellipsis where it does not fit.
    const int left = caption.left - defaultBorderWidth;
    const int room = caption.width();
    // A handler replaces the title text entirely, and the buttons are still drawn over what it
    // painted.
    if (onCaptionPaint) {
        onCaptionPaint(canvas, { left, 0, left + room, captionHeight }, m_active);
    } else if (!text.empty() && room > 0) {
        text = fitTextToWidth(canvas, text, room);
        const tk::Size extent = canvas.textExtent(text);
        // With left at 20, room for 200 and a text 80 wide, the text starts at 20 + 60 = 80.
        const int x = left + (room - extent.width) / 2;
        const int y = captionHeight / 2 - extent.height / 2;
        canvas.textRect({ left, 0, left + room, captionHeight }, x, y, text);
    }
    // The buttons hold window coordinates, while the band starts one border width in and down; the
    // negative offsets make up for that.
    for (const auto& button : m_buttons) {
        if (button->isVisible())
            button->draw(band, true, -defaultBorderWidth, -defaultBorderWidth);
    }

    tk::Canvas target(dc);
    // Saved so that the clipping set below does not stay on the caller's device context.
    const int saved = SaveDC(dc);
    const tk::Rect client = defaultClientRect(size.width, size.height, style);
    // Keeps the painting off the client area, which the form and its controls draw themselves.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    band.draw(target, defaultBorderWidth, defaultBorderWidth);
    // Three one-pixel rings inwards: a dark outline and two in the face colour.
    const tk::Color rings[] = { tk::colors::DarkShadow3D, tk::colors::BtnFace, tk::colors::BtnFace };
    // Ring i lies i pixels in from each side: at a width of 200 they span 0 to 200, 1 to 199 and 2
    // to 198.
    for (int i = 0; i < 3; ++i) {
        target.brush().setColor(rings[i]);
        target.frameRect({ i, i, size.width - i, size.height - i });
    }
    target.setHandle(nullptr);
    RestoreDC(dc, saved);
}

void FormController::updateFrame()
{
    // A hidden window is skipped, so setters may call this at any time. GetWindowDC covers the
    // frame as well, which an ordinary device context would clip away.
    if (!m_form || !m_form->handleAllocated() || !IsWindowVisible(m_form->handle()))
        return;
    HDC dc = GetWindowDC(m_form->handle());
    paintFrame(dc);
    ReleaseDC(m_form->handle(), dc);
}

void FormController::redrawButton(CaptionButton& button)
{
    drawSkinObject(button);
}

// Finds the button under point, in window coordinates, and moves the hot state to it. A null point
// means that the cursor is on no button. An inactive form, one being moved or sized, or one
// without a border has no hot button.
void FormController::trackActiveButton(const tk::Point* point)
{
    int found = -1;
    if (point && m_form && m_active && !m_inSizeMove && frameStyle() != FrameStyle::None) {
        for (size_t i = 0; i < m_buttons.size(); ++i) {
            const CaptionButton& button = *m_buttons[i];
            // The rectangle is tested first and the mask second, with the point made relative to
            // the button, so a shaped button reacts only inside its shape.
            if (button.isEnabled() && button.isVisible() && button.rect().contains(*point)
                && button.ptInMask(point->x - button.rect().left, point->y - button.rect().top)) {
                found = static_cast<int>(i);
                break;
            }
        }
    }
    // While a pressed button holds the mouse, no other one turns hot.
    if (m_captureButton >= 0 && found != m_captureButton)
        found = -1;
    // Most ticks end here, so a button hears of the mouse only when it enters or leaves.
    if (found == m_activeButton)
        return;
    const int old = m_activeButton;
    // Set before the two calls, so that code they run already sees the new state. The old button
    // is left before the new one is entered.
    m_activeButton = found;
    if (old >= 0)
        m_buttons[static_cast<size_t>(old)]->mouseLeave();
    if (found >= 0)
        m_buttons[static_cast<size_t>(found)]->mouseEnter();
}

// Polls the cursor, because a window gets no ordinary mouse move once the cursor is outside it,
// and a button could stay hot.
void FormController::mouseTimerTick()
{
    if (!m_form || !m_active)
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    // Another window under the cursor, a child control included, ends the polling. A pressed
    // button keeps its state, as it still waits for the mouse to be released.
    if (WindowFromPoint(cursor) != m_form->handle() || m_inSizeMove) {
        m_mouseTimer->setEnabled(false);
        if (m_captureButton < 0)
            trackActiveButton(nullptr);
        return;
    }
    const tk::Point point = cursorInFrame();
    trackActiveButton(&point);
}

// A press counts only on the hot button, so trackActiveButton must have seen the cursor there
// first.
void FormController::buttonMouseDown()
{
    if (m_activeButton < 0)
        return;
    // With the capture the window also gets the release when it happens outside, and buttonMouseUp
    // can end the press.
    SetCapture(m_form->handle());
    m_captureButton = m_activeButton;
    const tk::Point point = cursorInFrame();
    m_buttons[static_cast<size_t>(m_activeButton)]->mouseDown(point.x, point.y, MouseButton::Left);
}

void FormController::buttonMouseUp()
{
    if (m_captureButton < 0)
        return;
    CaptionButton& button = *m_buttons[static_cast<size_t>(m_captureButton)];
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
    // once and what runs from it should find no press under way.
    m_captureButton = -1;
    ReleaseCapture();
    // The command may close and delete the form, and this controller with it.
    const tk::Point point = cursorInFrame();
    // Must stay the last statement, with the point worked out before it: no member may be touched
    // after this call.
    button.mouseUp(point.x, point.y, MouseButton::Left);
}

void FormController::closeForm()
{
    if (m_form)
        m_form->close();
}

void FormController::setFormBorderStyle(tk::BorderStyle style)
{
    if (!m_form)
        return;
    m_form->setBorderStyle(style);
    // A null store reaches all skinned controls. The frame style needs no update, since frameStyle
    // reads it from the form.
    changeSkinControls(nullptr);
}

// Accepts a normal or a stay-on-top form; a request for an MDI style is ignored.
void FormController::setFormStyle(tk::FormStyle style)
{
    if (!m_form || (style != tk::FormStyle::Normal && style != tk::FormStyle::StayOnTop))
        return;
    m_form->setFormStyle(style);
    changeSkinControls(nullptr);
}

// Fetches the icon on first use and keeps a copy at the small icon size for later calls. If the
// copy fails, nothing is drawn and the next call tries again.
void FormController::drawSmallIcon(tk::Canvas& canvas, int x, int y)
{
    const tk::Size size = smallIconSize();
    if (!m_icon) {
        HICON source = m_form && m_form->handleAllocated()
            ? reinterpret_cast<HICON>(SendMessageW(m_form->handle(), WM_GETICON, ICON_SMALL, 0))
            : nullptr;
        // A window without a small icon of its own gets the system's standard application icon.
        if (!source)
            source = LoadIconW(nullptr, IDI_APPLICATION);
        // The source belongs to the window or the system, so a copy is taken that the destructor
        // may destroy.
        m_icon = static_cast<HICON>(CopyImage(source, IMAGE_ICON, size.width, size.height, 0));
    }
    if (m_icon)
        DrawIconEx(canvas.handle(), x, y, m_icon, size.width, size.height, 0, nullptr, DI_NORMAL);
}

// Changes the state, moves the window, repaints the frame and raises the matching event. While the
// form is being read it only notes the state for loaded. Setting the current state again does
// nothing.
void FormController::setWindowState(FormWindowState state)
{
    if (hasState(tk::ComponentState::Reading) || hasState(tk::ComponentState::Loading)) {
        m_storedWindowState = state;
        return;
    }
    m_storedWindowState = state;
    if (!m_form || state == m_windowState)
        return;
    HWND window = m_form->handle();
    const FormWindowState old = m_windowState;
    // Set before the window moves, because ShowWindow and SetWindowPos send messages at once, and
    // frameState must already give the new state to what runs from them.
    m_windowState = state;
    switch (state) {
    case FormWindowState::Maximized: {
        // The bounds are taken only when leaving the normal state. Going from normal to maximized
        // to minimized and back to normal thus returns to the first place and not to the maximized
        // one.
        if (old == FormWindowState::Normal)
            GetWindowRect(window, &m_normalBounds);
        // A minimized window has to be restored first, since setting its size alone would leave it
        // minimized.
        if (old == FormWindowState::Minimized)
            ShowWindow(window, SW_RESTORE);
        // The frame stays whole on the screen: the form takes its monitor's work area.
        MONITORINFO monitor {};
    monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = m_maximizeOnFullScreen ? monitor.rcMonitor : monitor.rcWork;
        SetWindowPos(window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case FormWindowState::Minimized:
        if (old == FormWindowState::Normal)
            GetWindowRect(window, &m_normalBounds);
        ShowWindow(window, SW_MINIMIZE);
        break;
    case FormWindowState::Normal:
        if (old == FormWindowState::Minimized)
            ShowWindow(window, SW_RESTORE);
        // Empty when no normal bounds were ever taken; the window then stays where it is. Bounds
        // from 100, 100 to 900, 700 give a window of 800 x 600 at 100, 100.
        if (!IsRectEmpty(&m_normalBounds)) {
            const RECT& bounds = m_normalBounds;
            SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    }
    updateFrame();
    // The status bar's size grip has nothing to size while the form is maximized.
    if (m_statusBar && m_statusBar->sizeGrip())
        m_statusBar->setShowGrip(state != FormWindowState::Maximized);
    // The events come last, so a handler finds the window, the frame and the status bar in the new
    // state.
    switch (state) {
    case FormWindowState::Maximized:
        onMaximize(this);
        break;
    case FormWindowState::Minimized:
        onMinimize(this);
        break;
    case FormWindowState::Normal:
        onRestore(this);
        break;
    }
}

// Shrinks the window to its caption or opens it again, always at its current width. A window 600
// high is noted as 600, takes the minimum height, and gets its 600 back when rolled down.
void FormController::setRolledUp(bool rolledUp)
{
    if (!m_form || rolledUp == m_rolledUp)
        return;
    HWND window = m_form->handle();
    RECT bounds {};
    GetWindowRect(window, &bounds);
    if (rolledUp)
        m_unrolledHeight = bounds.bottom - bounds.top;
    // Set before minimumSize is called, which reads it through frameState to work out the
    // rolled-up height.
    m_rolledUp = rolledUp;
    // Rolled up, the frame keeps its caption and border; rolled down, its height again.
    const int height = rolledUp ? minimumSize().height : m_unrolledHeight;
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, height,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    updateFrame();
    onChangeRollUpState(this);
}

// Picks what a double click on the caption does and returns false when nothing applies, so that
// the caller can go on with the message. The branches are tried in order, and changes of window
// state come before rolling up.
bool FormController::doubleClickCaption()
{
    // A frame that cannot be sized skips the window states and can still be rolled up.
    const bool sizable = canSizeFrame(frameStyle(), m_alwaysResize);
    if (sizable && m_windowState == FormWindowState::Minimized) {
        setWindowState(FormWindowState::Normal);
    } else if (sizable && m_windowState == FormWindowState::Normal && !m_rolledUp
        && m_borderIcons.contains(BorderIcon::Maximize)) {
        setWindowState(FormWindowState::Maximized);
    } else if (sizable && m_windowState == FormWindowState::Maximized && !m_rolledUp) {
        // Restoring does not ask for the Maximize icon, so a form maximized by code can be brought
        // back too.
        setWindowState(FormWindowState::Normal);
    } else if (m_borderIcons.contains(BorderIcon::RollUp)) {
        // A rolled-up form in the normal or maximized state comes here even when it is sizable, so
        // the double click opens it first and a later one can maximize or restore it.
        setRolledUp(!m_rolledUp);
    } else {
        return false;
    }
    return true;
}

} // namespace skin
