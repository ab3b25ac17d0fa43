/*
 * Draws a skin's frame around a form in four border windows, one a side, and keeps them with the
 * form. initFrame picks the frame data and must come first; without it nothing is shown. A new
 * size goes through makeImages, moveWindowsTo, applyPictures and placeWindows in that order, since
 * the places come from the images; a plain move only shifts the windows. A full border also lays
 * out, paints and tracks the caption's objects in the top image. Their handlers can delete this
 * border, which makeImages and testActiveObject report by returning false.
 */
#include "skin/forms/border/LayeredBorder.h"

#include "skin/data/SkinData.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/border/LayeredBorderWindow.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/controller/RetiredWindows.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/graphics/DrawTargets.h"
#include "skin/graphics/MaskRegion.h"
#include "skin/graphics/PixelView.h"
#include "skin/graphics/WindowServices.h"
#include "skin/graphics/WindowsVersion.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Timer.h"

#include <algorithm>
#include <vector>

namespace skin {

namespace {

constexpr std::array<LayeredBorderSide, 4> creationOrder {
    LayeredBorderSide::Left, LayeredBorderSide::Right, LayeredBorderSide::Top, LayeredBorderSide::Bottom
};

std::size_t slotOf(LayeredBorderSide side) { return static_cast<std::size_t>(side); }

tk::Rect formBounds(const tk::Form& form)
{
    return tk::Rect::sized(form.left(), form.top(), form.width(), form.height());
}

std::vector<SkinObject*> objectsOf(const FrameObjectHost& host)
{
    std::vector<SkinObject*> objects;
    for (const auto& object : host.list())
        objects.push_back(object.get());
    return objects;
}

} // namespace

LayeredBorder::LayeredBorder(FormController& controller)
    : m_controller(controller)
    , m_retired(std::make_shared<RetiredWindows>())
    , m_mouseTimer(std::make_unique<tk::Timer>())
{
    // The timer stays off until startMouseWatch. Its handler holds this, which is why the
    // destructor ends the timer.
    m_mouseTimer->setEnabled(false);
    m_mouseTimer->setInterval(MouseWatchInterval);
    m_mouseTimer->onTimer = [this](tk::Persistent*) { watchMouse(); };
}

LayeredBorder::~LayeredBorder()
{
    hide();
    m_mouseTimer.reset();
    releaseRegions();
}

bool LayeredBorder::fullBorder() const { return m_frame && m_frame->fullBorder; }

void LayeredBorder::initFrame(SkinData* skin, tk::Form* form)
{
    m_form = form;
    m_skin = skin;
    // A skin without a usable layer frame leaves m_frame null, the sign for the other methods that
    // there is no border. Past the test below the frame has an active bitmap.
    m_frame = nullptr;
    m_images.invalidate();
    if (!skin || skin->empty() || skin->layerFrame.pictureIndex == -1 || !skin->layerFrame.sourceBitmap())
        return;
    m_frame = &skin->layerFrame;
    const WindowsVersion version = windowsVersion();
    // Blur is used on Vista and Windows 7 with composition on; from Windows 8 the frame goes
    // without.
    m_aeroEnabled = isWindowsVistaOrLater(version) && isDwmCompositionEnabled() && !isWindows8OrLater(version);
    m_alpha = { m_frame->alphaBlendValue, m_frame->inactiveAlphaBlendValue };
    m_metrics = layeredBorderMetrics(*m_frame, m_metrics);
    if (m_frame->fullBorder) {
        // The caption's icon goes into the top image with its own alpha when it has one.
        m_controller.objects().updateAlphaIcon();
        m_oldActiveObject = m_activeObject = m_mouseCaptureObject = -1;
    }
    createBlurMaskRegions();
}

const Bitmap* LayeredBorder::sourcePicture() const
{
    if (!m_frame)
        return nullptr;
    // The inactive picture is optional; an inactive form without one shows the active picture.
    if (!m_active && m_frame->sourceInactiveBitmap())
        return m_frame->sourceInactiveBitmap();
    return m_frame->sourceBitmap();
}

bool LayeredBorder::collapsed() const
{
    if (!fullBorder())
        return false;
    if (m_controller.rolledUp())
        return true;
    // Minimized into a slot. The state in force says so alone: a form the system or the
    // application minimizes keeps its former one (also after minimizeDefault() is switched on
    // while the form lies in its slot, which it still fills), and the stored state lags it
    // while a layout is read and while a restore command restores the form.
    return m_controller.windowState() == FormWindowState::Minimized && !m_controller.objects().isMainForm();
}

// Measured on the active picture in both states, so a change of activity gives the same rectangle.
// Empty when there is no frame.
tk::Rect LayeredBorder::frameRectFor(const tk::Rect& bounds) const
{
    const Bitmap* source = m_frame ? m_frame->sourceBitmap() : nullptr;
    if (!source)
        return {};
    return layeredFrameRect(*m_frame, { source->width(), source->height() }, bounds, collapsed());
}

tk::Rect LayeredBorder::frameRectWithForm() const { return m_form ? frameRectFor(formBounds(*m_form)) : tk::Rect {}; }

// Builds the images for the given frame size. False means that a handler deleted this border or
// replaced the frame, and the caller must return without touching a member; with nothing to build
// the answer is true.
bool LayeredBorder::makeImages(int width, int height)
{
    const Bitmap* source = sourcePicture();
    if (!m_frame || !source)
        return true;
    if (m_frame->fullBorder) {
        // The objects are painted into the top image itself, so the last one, with their old
        // looks, is dropped first.
        m_images.invalidateTop();
        m_images.build(*m_frame, *source, width, height);
        // The objects' paint handlers may delete the controller with this border, or the skin
        // with the frame and its images.
        const std::weak_ptr<bool> alive = m_alive;
        const LayerFrameData* frame = m_frame;
        drawObjects();
        // expired is asked first: m_frame can be read only while the border lives.
        if (alive.expired() || m_frame != frame)
            return false;
    } else {
        m_images.build(*m_frame, *source, width, height);
    }
    if (m_aeroEnabled && m_skin && m_skin->aeroBlurEnabled() && !m_controller.alphaBlend())
        updateBlurRegions();
    return true;
}

void LayeredBorder::drawObjects()
{
    Bitmap* top = m_images.part(LayeredBorderSide::Top);
    const Bitmap* source = m_frame->sourceBitmap();
    if (!top || !source)
        return;
    // The image's extra width moves what is tied to the right: a 300-pixel picture drawn 500 wide
    // gives 200.
    arrangeLayeredObjects(top->width() - source->width());
    // An object's paint handler may delete it: with the skin (the objects and the images go)
    // or with the controller (this border goes too). The drawing ends there.
    const tk::ComponentWatchList<SkinObject> objects(objectsOf(m_controller.objects()));
    for (size_t i = 0; i < objects.size(); ++i) {
        SkinObject* object = objects[i];
        if (!object || !object->isVisible())
            continue;
        object->drawAlpha(*top);
        // A dead object may have taken the image along, so top is not touched again, not even for
        // the clamp.
        if (!objects[i])
            return;
    }
    top->clampColorsToAlpha();
}

// Places the objects for an image wider than the picture by grow. Buttons go from the right edge
// leftwards, the caption gets the room left, and the system menu button comes last because it may
// push the caption's left edge.
void LayeredBorder::arrangeLayeredObjects(int grow)
{
    const LayerFrameData& f = *m_frame;
    const auto& list = m_controller.objects().list();
    const int gap = m_skin ? m_skin->frame.buttonsOffset : 0;
    const tk::Rect caption { f.captionRect.left, f.captionRect.top, f.captionRect.right + grow, f.captionRect.bottom };
    const bool noButtonsRect = f.buttonsRect.isEmpty();
    const tk::Rect buttons = f.buttonsRect.translated(grow, 0);
    int x = noButtonsRect ? caption.right : buttons.right;
    const int y = noButtonsRect ? (f.buttonsTopOffset != 0 ? f.buttonsTopOffset : caption.top) : buttons.top;
    const auto findButton = [&](StdCommand command) -> CaptionButton* {
        for (const auto& object : list) {
            if (object->isVisible() && object->skinRectInActivePicture() && object->frame().command == command)
                return dynamic_cast<CaptionButton*>(object.get());
        }
        return nullptr;
    };
    for (StdCommand command : { StdCommand::Close, StdCommand::Maximize, StdCommand::Minimize, StdCommand::RollUp,
             StdCommand::MinimizeToTray }) {
        if (CaptionButton* button = findButton(command)) {
            const int w = button->skinRect().width();
            const int h = button->skinRect().height();
            button->setRect({ x - w, y, x, y + h });
            // x becomes the right edge for the next button: with a gap of 2, a 20-pixel button at
            // x 490 covers 470 to 490 and leaves 468.
            x -= gap + w;
        }
    }
    CaptionObject* captionObject = nullptr;
    for (const auto& object : list) {
        if ((captionObject = dynamic_cast<CaptionObject*>(object.get())))
            break;
    }
    // After a button, x already lies one gap to its left, and the caption ends another gap before
    // that: a button starting at 448 and a gap of 2 give 444. A fixed buttons rectangle counts by
    // its left edge, however many buttons show.
    if (captionObject)
        captionObject->setRect({ caption.left, caption.top, noButtonsRect ? x - gap : buttons.left - gap, caption.bottom });
    CaptionButton* sysMenu = findButton(StdCommand::SysMenu);
    if (!sysMenu)
        return;
    const bool icon = m_controller.showIcon();
    const tk::Size size = icon ? m_controller.objects().smallIconSize()
                               : tk::Size { sysMenu->skinRect().width(), sysMenu->skinRect().height() };
    if (f.sysMenuButtonRect.isEmpty()) {
        // Centred in the caption: from 4 to 28 with a 16-pixel icon gives 4 + 12 - 8 = 8. The
        // skin's own top offset holds for the button picture, not for an icon.
        int top = caption.top + caption.height() / 2 - size.height / 2;
        if (f.sysButtonTopOffset != 0 && !icon)
            top = f.sysButtonTopOffset;
        sysMenu->setRect({ caption.left, top, caption.left + size.width, top + size.height });
        if (captionObject) {
            tk::Rect r = captionObject->rect();
            r.left = caption.left + size.width + gap;
            captionObject->setRect(r);
        }
    } else {
        const tk::Rect& s = f.sysMenuButtonRect;
        const int top = s.top + s.height() / 2 - size.height / 2;
        sysMenu->setRect({ s.left, top, s.left + size.width, top + size.height });
    }
}

void LayeredBorder::applyPictures()
{
    const int alpha = m_active ? m_alpha.active : m_alpha.inactive;
    for (LayeredBorderSide side : creationOrder) {
        LayeredBorderWindow* window = m_windows[slotOf(side)].get();
        const Bitmap* image = m_images.part(side);
        if (!window || !image)
            continue;
        window->showPicture(*image, alpha);
        // Blur needs a region from updateBlurRegions; a side without one, or a form with alpha
        // blending, is not given any here.
        const HRGN region = m_windowRegions[slotOf(side)];
        if (region && m_aeroEnabled && m_skin && m_skin->aeroBlurEnabled() && !m_controller.alphaBlend())
            enableBlurBehind(window->handle(), true, region);
    }
}

void LayeredBorder::placeWindows(const tk::Rect& frameRect, UINT flags)
{
    for (LayeredBorderSide side : creationOrder) {
        LayeredBorderWindow* window = m_windows[slotOf(side)].get();
        if (!window)
            continue;
        // The windows already stand at their places (moveWindowsTo, the pictures): only a
        // change of visibility needs the window manager, which is slow to ask on every step.
        const bool rows = m_images.part(side) != nullptr;
        if ((IsWindowVisible(window->handle()) != FALSE) == rows)
            continue;
        const tk::Rect at = layeredPartRect(m_images, side, frameRect);
        const UINT show = rows ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        SetWindowPos(window->handle(), nullptr, at.left, at.top, 0, 0, flags | show | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void LayeredBorder::show(const tk::Rect& frameRect)
{
    if (!m_frame || !m_form)
        return;
    // Kept for the end: the form's frame is changed when the border comes up, not when it is shown
    // again.
    const bool wasVisible = m_visible;
    // Set before the images are made, so that the objects' handlers running there find the new
    // rectangle and a visible border.
    m_shownRect = frameRect;
    m_visible = true;
    if (!makeImages(frameRect.width(), frameRect.height()))
        return;
    // Showing again makes new windows; the old ones retire only once the images are there, as
    // makeImages may end the call.
    releaseWindows();
    for (LayeredBorderSide side : creationOrder)
        m_windows[slotOf(side)] = std::make_unique<LayeredBorderWindow>(*this, m_form, side, m_retired);
    moveWindowsTo(frameRect);
    applyPictures();
    placeWindows(frameRect, 0);
    // A full border takes the frame over: the form's window becomes all client area. Last, as
    // the form's handlers of the new size run within.
    if (!wasVisible && m_frame->fullBorder)
        frameChanged(m_form);
}

void LayeredBorder::moveWindowsTo(const tk::Rect& frameRect)
{
    for (LayeredBorderSide side : creationOrder) {
        if (LayeredBorderWindow* window = m_windows[slotOf(side)].get()) {
            const tk::Rect at = layeredPartRect(m_images, side, frameRect);
            // An empty part still gets a size of one pixel; placeWindows hides the window of a
            // side without an image.
            window->setBounds(at.left, at.top, std::max(at.width(), 1), std::max(at.height(), 1));
        }
    }
}

void LayeredBorder::setBounds(const tk::Rect& frameRect)
{
    if (!m_visible)
        return;
    m_shownRect = frameRect;
    if (!makeImages(frameRect.width(), frameRect.height()))
        return;
    moveWindowsTo(frameRect);
    applyPictures();
    placeWindows(frameRect, SWP_NOOWNERZORDER);
}

void LayeredBorder::update()
{
    if (!m_visible)
        return;
    if (!makeImages(m_shownRect.width(), m_shownRect.height()))
        return;
    applyPictures();
    for (LayeredBorderSide side : creationOrder) {
        if (LayeredBorderWindow* window = m_windows[slotOf(side)].get(); window && m_images.part(side))
            UpdateWindow(window->handle());
    }
}

// Paints the border into a bitmap without using the windows, so it works while the border is not
// shown.
void LayeredBorder::draw(Bitmap& target, const tk::Rect& frameRect)
{
    if (!m_frame)
        return;
    if (makeImages(frameRect.width(), frameRect.height()))
        drawLayeredBorder(target, m_images, frameRect);
}

void LayeredBorder::showWithForm() { show(frameRectWithForm()); }
void LayeredBorder::updateBorder() { update(); }
void LayeredBorder::setBoundsWithForm() { setBounds(frameRectWithForm()); }

void LayeredBorder::setBoundsWithForm(int formWidth, int formHeight)
{
    if (m_form)
        setBounds(frameRectFor(tk::Rect::sized(m_form->left(), m_form->top(), formWidth, formHeight)));
}

void LayeredBorder::setBoundsWithForm(const tk::Rect& bounds) { setBounds(frameRectFor(bounds)); }

void LayeredBorder::moveWithForm()
{
    if (m_form)
        moveWithForm(m_form->left(), m_form->top());
}

void LayeredBorder::moveWithForm(int formLeft, int formTop)
{
    if (!m_visible || !m_form)
        return;
    // Only the place changes, so images and window sizes stay as they are and no object paints.
    const tk::Rect frameRect
        = frameRectFor(tk::Rect::sized(formLeft, formTop, m_form->width(), m_form->height()));
    m_shownRect = frameRect;
    for (LayeredBorderSide side : creationOrder) {
        LayeredBorderWindow* window = m_windows[slotOf(side)].get();
        if (!window || !m_images.part(side))
            continue;
        const tk::Rect at = layeredPartRect(m_images, side, frameRect);
        window->setBounds(at.left, at.top, window->width(), window->height());
    }
}

void LayeredBorder::hide()
{
    m_visible = false;
    m_mouseTimer->setEnabled(false);
    releaseWindows();
    m_images.invalidate();
}

void LayeredBorder::setAlphaBlend()
{
    // Shows the images already built again with the present alpha, without painting the objects.
    if (m_visible && m_images.part(LayeredBorderSide::Top))
        applyPictures();
}

void LayeredBorder::setAlphaBlend2()
{
    if (!m_visible)
        return;
    setAlphaBlend();
    placeWindows(frameRectWithForm(), 0);
}

void LayeredBorder::checkFormAlpha(int formAlpha, bool update)
{
    if (!m_frame)
        return;
    m_alpha = layeredBorderAlpha(*m_frame, formAlpha);
    if (update)
        setAlphaBlend();
}

// True means that the controller is gone, and the caller must not touch it or this border.
bool LayeredBorder::followForm(tk::Message& message)
{
    if (!m_visible)
        return false;
    // The frame's objects paint as it follows: their handlers may delete the controller, which
    // then answers the message.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    switch (message.msg) {
    case WM_WINDOWPOSCHANGED: {
        const auto& place = *reinterpret_cast<const WINDOWPOS*>(message.lParam);
        if (place.flags & SWP_HIDEWINDOW)
            break;
        // A new size needs new images and takes the place along; a move alone shifts the windows,
        // unless m_drivesSize is set.
        if (!(place.flags & SWP_NOSIZE))
            setBoundsWithForm(tk::Rect::sized(place.x, place.y, place.cx, place.cy));
        else if (!(place.flags & SWP_NOMOVE) && !m_drivesSize)
            moveWithForm(place.x, place.y);
        break;
    }
    case WM_NCACTIVATE:
        setActive(message.wParam != 0, true);
        break;
    case WM_SHOWWINDOW:
        if (message.wParam == 0)
            hide();
        break;
    default:
        break;
    }
    return !alive;
}

void LayeredBorder::resetButtons()
{
    for (const auto& object : m_controller.objects().list()) {
        if (auto* button = dynamic_cast<CaptionButton*>(object.get()))
            button->reset();
    }
}

void LayeredBorder::setActive(bool active, bool update)
{
    const bool changed = m_active != active;
    m_active = active;
    // The quick button that comes up repaints the caption, the object that the pointer leaves
    // hears of it, and the frame's new look repaints the objects: their handlers may delete the
    // controller with this border.
    const std::weak_ptr<bool> alive = m_alive;
    // The quick button is released while m_activeObject still names its caption; then the buttons
    // are reset and the point -1, -1 takes the pointer off the objects.
    if (!active) {
        if (auto* caption = activeCaption(); caption && caption->activeQuickButton() != -1) {
            caption->releaseQuickButton();
            if (alive.expired())
                return;
        }
        resetButtons();
        m_mouseCaptureObject = -1;
        if (!testActiveObject(-1, -1))
            return;
        // testActiveObject leaves the index alone when the objects are not tracked, so it is
        // cleared here too.
        m_activeObject = -1;
    }
    if (!m_visible)
        return;
    // New images are needed only when the look depends on activity: a full border with its
    // objects, or a frame with an inactive picture.
    if (changed && (fullBorder() || (m_frame && m_frame->sourceInactiveBitmap())))
        setBoundsWithForm();
    // setBoundsWithForm returns nothing, so whether the border outlived the painting is asked
    // here.
    if (alive.expired())
        return;
    if (update)
        setAlphaBlend2();
    if (active)
        raiseWindows();
}

void LayeredBorder::raiseWindows()
{
    // The windows have no owner: the form coming to the front leaves them behind windows that
    // were over them until they come to the front too.
    for (const auto& window : m_windows) {
        if (window && IsWindowVisible(window->handle()))
            SetWindowPos(window->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

CaptionObject* LayeredBorder::activeCaption() const
{
    const auto& list = m_controller.objects().list();
    if (m_activeObject < 0 || m_activeObject >= static_cast<int>(list.size()))
        return nullptr;
    return dynamic_cast<CaptionObject*>(list[static_cast<std::size_t>(m_activeObject)].get());
}

bool LayeredBorder::tracksObjects() const
{
    const FormController& c = m_controller;
    return !c.objects().list().empty() && c.isFormActive() && !c.placement().inSizeMove() && !m_drivesSize
        && !c.mdiChildMaximized() && c.frameStyle() != FrameStyle::None && (!m_frame || m_frame->fullBorder);
}

// Finds the object under the point and tells the old and the new one. False means that a handler
// deleted the object, perhaps with this border, and the caller must return. The point -1, -1
// stands for a pointer that has left.
bool LayeredBorder::testActiveObject(int x, int y)
{
    if (!tracksObjects())
        return true;
    const auto& list = m_controller.objects().list();
    m_oldActiveObject = m_activeObject;
    m_activeObject = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SkinObject& object = *list[i];
        const tk::Rect& r = object.rect();
        // The mask is asked in the object's own coordinates: x 107 on an object at 100 is 7. The
        // first hit in list order wins.
        if (object.isEnabled() && object.isVisible() && r.contains({ x, y })
            && object.ptInMask(x - r.left, y - r.top)) {
            m_activeObject = static_cast<int>(i);
            break;
        }
    }
    // While an object holds the capture no other can become active; with the pointer off the
    // captured one, none is.
    if (m_mouseCaptureObject != -1 && m_mouseCaptureObject != m_activeObject)
        m_activeObject = -1;
    // An index kept from a longer list is dropped before it is used below.
    const int count = static_cast<int>(list.size());
    if (m_activeObject >= count)
        m_activeObject = -1;
    if (m_oldActiveObject >= count)
        m_oldActiveObject = -1;
    if (m_activeObject == m_oldActiveObject)
        return true;
    if (m_oldActiveObject != -1) {
        SkinObject& old = *list[static_cast<std::size_t>(m_oldActiveObject)];
        if (old.isEnabled() && old.isVisible() && !tellPointer(old, false))
            return false;
    }
    if (m_activeObject != -1) {
        SkinObject& now = *list[static_cast<std::size_t>(m_activeObject)];
        if (now.isEnabled() && now.isVisible() && !tellPointer(now, true))
            return false;
    }
    return true;
}

bool LayeredBorder::tellPointer(SkinObject& object, bool entering)
{
    // The handler may delete the object, with all of them (a new skin, or the form with the
    // controller and this border), or the hint.
    const tk::ComponentWatch<SkinObject> alive(&object);
    if (entering)
        object.mouseEnter();
    else
        object.mouseLeave();
    if (!alive)
        return false;
    // The hint is fetched after the handler ran, since that may have removed it, and m_controller
    // is read only once the object is known to live.
    if (SkinHint* hint = m_controller.objectHint(); hint && !object.hint().empty()) {
        if (entering)
            hint->activateHint2(tk::toWide(object.hint()));
        else
            hint->hideHint();
    }
    return true;
}

void LayeredBorder::watchMouse()
{
    if (!m_frame || m_frame->fullBorder) {
        POINT cursor {};
        GetCursorPos(&cursor);
        LayeredBorderWindow* top = window(LayeredBorderSide::Top);
        // Another window over the border counts as leaving, since WindowFromPoint gives the one on
        // top. The timer and the capture are settled before testActiveObject, whose handlers may
        // delete this border.
        if (!top || WindowFromPoint(cursor) != top->handle()) {
            m_mouseTimer->setEnabled(false);
            m_mouseCaptureObject = -1;
            testActiveObject(-1, -1);
        }
        return;
    }
    m_mouseTimer->setEnabled(false);
}

void LayeredBorder::releaseWindows()
{
    for (auto& window : m_windows) {
        if (!window)
            continue;
        // Retired first, so that messages sent by the hiding find the window already retired. The
        // window object is handed to m_retired rather than deleted here, and its slot is left
        // null.
        window->retire();
        ShowWindow(window->handle(), SW_HIDE);
        m_retired->retire(std::move(window));
    }
}

void LayeredBorder::startMouseWatch() { m_mouseTimer->setEnabled(true); }
void LayeredBorder::stopMouseWatch() { m_mouseTimer->setEnabled(false); }

LayeredBorderWindow* LayeredBorder::window(LayeredBorderSide side) const { return m_windows[slotOf(side)].get(); }

void LayeredBorder::showWithFormAnimation()
{
    if (!m_frame || !m_form)
        return;
    // The active look starts fully transparent; the value it had is the goal of the fade.
    const int target = m_alpha.active;
    m_alpha.active = 0;
    // The showing and the messages processed may free the form, and with it this border.
    const std::weak_ptr<bool> alive = m_alive;
    show(layeredFrameRect(*m_frame, { m_frame->sourceBitmap()->width(), m_frame->sourceBitmap()->height() },
        formBounds(*m_form), false));
    tk::application().processMessages();
    if (alive.expired())
        return;
    // About fifteen steps: 255 goes up by 17, 200 by 13 with a shorter last step, and 10 by 1, as
    // a step of 0 would never arrive.
    const int step = std::max(target / 15, 1);
    // Set back far enough for the first step to happen at once. The unsigned difference stays
    // right when the tick count wraps.
    DWORD last = GetTickCount() - FadeStepInterval - 1;
    while (m_alpha.active < target) {
        const DWORD now = GetTickCount();
        if (now - last <= FadeStepInterval) {
            Sleep(1);
            continue;
        }
        last = now;
        m_alpha.active = std::min(m_alpha.active + step, target);
        setAlphaBlend();
    }
}

namespace {

// The region of the black pixels of a part of the mask, moved right by dx; null when the
// part is empty or lies outside the mask.
HRGN partRegion(const Bitmap& mask, const tk::Rect& part, int dx)
{
    // The points come from skin data and may lie outside the mask; the cut keeps the copy within
    // it.
    const tk::Rect cut = part.intersected({ 0, 0, mask.width(), mask.height() });
    if (cut.isEmpty())
        return nullptr;
    Bitmap piece;
    piece.setSize(cut.width(), cut.height());
    stretchPixels(viewOf(piece), { 0, 0, cut.width(), cut.height() }, { 0, 0, cut.width(), cut.height() }, viewOf(mask),
        cut, DrawMode::Copy, Sampling::Truncate);
    // The region counts from the corner of the piece, so dx puts a right-hand part back at its
    // place; there is no shift down. The caller owns the result.
    HRGN region = regionFromMask(piece);
    if (region && dx != 0)
        OffsetRgn(region, dx, 0);
    return region;
}

// rect joined with copies of the given regions, the second and third moved right by dx.
HRGN joinedRegion(const tk::Rect& rect, HRGN first, HRGN second, int dx)
{
    HRGN result = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    for (HRGN part : { first, second }) {
        if (!part)
            continue;
        // CombineRgn needs an existing region to write to. The part is copied because the mask
        // regions serve again for the next size.
        HRGN moved = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(moved, part, nullptr, RGN_COPY);
        if (part == second)
            OffsetRgn(moved, dx, 0);
        CombineRgn(result, result, moved, RGN_OR);
        DeleteObject(moved);
    }
    return result;
}

} // namespace

// Cuts the mask's four corners into regions that last until releaseRegions; updateBlurRegions
// joins them for each size. In order: left top, right top, left bottom, right bottom.
void LayeredBorder::createBlurMaskRegions()
{
    releaseRegions();
    if (!m_frame || !m_skin || m_frame->blurMaskPictureIndex < 0)
        return;
    const auto& pictures = m_skin->pictures();
    if (m_frame->blurMaskPictureIndex >= static_cast<int>(pictures.size()) || !pictures[m_frame->blurMaskPictureIndex])
        return;
    const Bitmap& mask = *pictures[static_cast<std::size_t>(m_frame->blurMaskPictureIndex)];
    const LayerFrameData& f = *m_frame;
    const int mw = mask.width();
    const int mh = mask.height();
    m_maskRegions[0] = partRegion(mask, { 0, 0, f.leftTopPoint.x, f.leftTopPoint.y }, 0);
    m_maskRegions[1] = partRegion(mask, { f.rightTopPoint.x, 0, mw, f.rightTopPoint.y }, f.rightTopPoint.x);
    m_maskRegions[2] = partRegion(mask, { 0, f.leftBottomPoint.y, f.leftBottomPoint.x, mh }, 0);
    m_maskRegions[3] = partRegion(mask, { f.rightBottomPoint.x, f.rightBottomPoint.y, mw, mh }, f.rightBottomPoint.x);
}

void LayeredBorder::updateBlurRegions()
{
    // Overwriting a handle would not free its region, so the last size's are deleted first. A side
    // left null is passed over by the blur step of applyPictures.
    for (HRGN& region : m_windowRegions) {
        if (region)
            DeleteObject(region);
        region = nullptr;
    }
    const Bitmap* top = m_images.part(LayeredBorderSide::Top);
    const Bitmap* source = m_frame ? m_frame->sourceBitmap() : nullptr;
    if (!top || !source || m_frame->blurMaskPictureIndex < 0)
        return;
    const LayerFrameData& f = *m_frame;
    // A picture of 300 in a top image of 500 gives d 200, so a rightTopPoint.x of 260 ends the
    // strip at 460.
    const int d = top->width() - source->width();
    const tk::Rect& in = f.intersectBlurMaskRect;
    const tk::Rect& out = f.excludeBlurMaskRect;
    m_windowRegions[slotOf(LayeredBorderSide::Top)]
        = joinedRegion({ f.leftTopPoint.x, in.top, d + f.rightTopPoint.x, out.top }, m_maskRegions[0], m_maskRegions[1], d);
    // Given in the bottom window's own coordinates, so leftBottomPoint.y is taken off: with 180,
    // an in.bottom of 195 becomes 15.
    m_windowRegions[slotOf(LayeredBorderSide::Bottom)] = joinedRegion(
        { f.leftBottomPoint.x, out.bottom - f.leftBottomPoint.y, d + f.rightBottomPoint.x, in.bottom - f.leftBottomPoint.y },
        m_maskRegions[2], m_maskRegions[3], d);
    if (const Bitmap* left = m_images.part(LayeredBorderSide::Left))
        m_windowRegions[slotOf(LayeredBorderSide::Left)] = CreateRectRgn(in.left, 0, out.left, left->height());
    // Given in the right window's own coordinates, so the client area's right edge is taken off.
    if (const Bitmap* right = m_images.part(LayeredBorderSide::Right))
        m_windowRegions[slotOf(LayeredBorderSide::Right)]
            = CreateRectRgn(out.right - f.clientRect.right, 0, in.right - f.clientRect.right, right->height());
}

void LayeredBorder::releaseRegions()
{
    // Set to null after deletion, so that a later call, as from the destructor, does not free a
    // region twice.
    for (HRGN& region : m_maskRegions) {
        if (region)
            DeleteObject(region);
        region = nullptr;
    }
    for (HRGN& region : m_windowRegions) {
        if (region)
            DeleteObject(region);
        region = nullptr;
    }
}

} // namespace skin
