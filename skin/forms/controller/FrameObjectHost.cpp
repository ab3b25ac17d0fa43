/*
 * Keeps the objects of a form's frame, such as the caption and its buttons, and gives them places,
 * visibility, hints and mouse input. The list is filled with default buttons or from the skin's
 * data. Mouse messages and a polling timer both lead to track, which sets the hot object, while
 * press and release handle the pressed one. Both are indexes into m_objects, with -1 for none, so
 * they must be dropped before the list is rebuilt. Handlers may delete objects or the controller,
 * which several methods report by answering false.
 */
#include "skin/forms/controller/FrameObjectHost.h"

#include "skin/data/SkinData.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/objects/AnimateObject.h"
#include "skin/forms/objects/CaptionObject.h"
#include "skin/forms/objects/FrameObjects.h"
#include "skin/forms/controller/FramePlacement.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/forms/controller/FrameWindow.h"
#include "skin/forms/controller/IconAlpha.h"
#include "skin/forms/hints/SkinHint.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/LayerManager.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Timer.h"

#include <functional>

namespace skin {

namespace {

// In milliseconds: while tracking is on, the pointer is looked up 20 times a second.
constexpr int mouseTimerInterval = 50;
// Five morph steps of 25 ms take an object from its normal to its hot look.
constexpr int morphTimerInterval = 25;

// The caption buttons the visibility rules apply to: standard buttons and animations that
// work as buttons.
FrameButton* ruledButton(SkinObject& object)
{
    if (dynamic_cast<CaptionButton*>(&object))
        return &object.frame();
    if (auto* animation = dynamic_cast<AnimateObject*>(&object); animation && animation->buttonStyle())
        return &object.frame();
    return nullptr;
}

// The timer belongs to owner and starts disabled, so no tick can come before the interval and the
// handler are set.
tk::Timer* makeTimer(tk::Component* owner, int interval, std::function<void()> tick)
{
    auto* timer = new tk::Timer(owner);
    timer->setEnabled(false);
    timer->setInterval(interval);
    timer->onTimer = [tick = std::move(tick)](tk::Persistent*) { tick(); };
    return timer;
}

} // namespace

// Making the default buttons already reads the controller's border icons and hide options. The
// timers and layer managers get the controller as their owner, so the destructor leaves them
// alone.
FrameObjectHost::FrameObjectHost(FormController& controller)
    : m_controller(controller)
{
    makeDefaultButtons();
    m_mouseTimer = makeTimer(&controller, mouseTimerInterval, [this] { mouseTimerTick(); });
    m_morphTimer = makeTimer(&controller, morphTimerInterval, [this] { morphTimerTick(); });
    m_animateTimer = makeTimer(&controller, animationTick, [this] { animateTimerTick(); });
    m_layerManager = new LayerManager(&controller);
    m_menuLayerManager = new LayerManager(&controller);
}

FrameObjectHost::~FrameObjectHost()
{
    if (m_icon)
        DestroyIcon(m_icon);
}

// The old objects die here, so m_activeObject and m_captureObject must be -1 by now, as clear sees
// to. Answers false when a handler in updateVisibility deleted the controller.
bool FrameObjectHost::makeDefaultButtons()
{
    m_objects.clear();
    for (FrameButton& button : defaultFrameButtons())
        m_objects.push_back(std::make_unique<CaptionButton>(*this, std::move(button)));
    return updateVisibility();
}

// Needs skin data. An entry for which createSkinObject answers null is left out, so indexes into
// m_objects may differ from those of the skin's own list.
bool FrameObjectHost::makeSkinObjects()
{
    m_objects.clear();
    for (const auto& data : m_controller.skinData()->objects()) {
        if (std::unique_ptr<SkinObject> object = createSkinObject(*this, data.get()))
            m_objects.push_back(std::move(object));
    }
    return updateVisibility();
}

CaptionButton* FrameObjectHost::findButton(StdCommand command) const
{
    for (const auto& object : m_objects) {
        auto* button = dynamic_cast<CaptionButton*>(object.get());
        if (button && button->command() == command)
            return button;
    }
    return nullptr;
}

CaptionObject* FrameObjectHost::findCaption() const
{
    for (const auto& object : m_objects) {
        if (auto* caption = dynamic_cast<CaptionObject*>(object.get()))
            return caption;
    }
    return nullptr;
}

SkinObject* FrameObjectHost::activeObject() const
{
    return m_activeObject >= 0 ? m_objects[static_cast<size_t>(m_activeObject)].get() : nullptr;
}

// Answers the caption's rectangle and places the buttons on the way: the layout works on copies of
// the frames, and only their rectangles are copied back, by index.
tk::Rect FrameObjectHost::captionRect()
{
    std::vector<FrameButton> frames;
    for (const auto& object : m_objects)
        frames.push_back(object->frame());
    const tk::Size icon = smallIconSize();
    const tk::Rect caption = layoutDefaultFrame(frames, windowSize(m_controller.form()).width,
        m_controller.frameStyle(), m_controller.showIcon() ? &icon : nullptr);
    for (size_t i = 0; i < frames.size(); ++i)
        m_objects[i]->frame().rect = frames[i].rect;
    return caption;
}

const SkinFrameLayout& FrameObjectHost::arrangeSkin()
{
    const SkinData* store = m_controller.skinData();
    if (!m_controller.skinSupport() || !store)
        return m_layout;
    const tk::Size picture { store->picture().width(), store->picture().height() };
    m_layout = skinFrameLayout(store->frame, picture, windowSize(m_controller.form()));
    // A full layered border carries the objects in its top window, where it places them.
    if (showsFullLayeredBorder())
        return m_layout;
    // The descriptions keep the order of m_objects, so that the results can be written back by
    // index. An animation without button style counts as Other.
    std::vector<SkinFrameObject> placed;
    for (const auto& object : m_objects) {
        SkinObjectKind kind = SkinObjectKind::Other;
        if (dynamic_cast<CaptionObject*>(object.get()))
            kind = SkinObjectKind::Caption;
        else if (ruledButton(*object))
            kind = SkinObjectKind::Button;
        placed.push_back({ object->frame(), kind, object->skinRect() });
    }
    const tk::Size icon = smallIconSize();
    arrangeSkinObjects(placed, store->frame, picture, m_layout, m_controller.showIcon() ? &icon : nullptr);
    for (size_t i = 0; i < placed.size(); ++i)
        m_objects[i]->setRect(placed[i].frame.rect);
    return m_layout;
}

// The first caption that holds the point decides. A point on one of its quick buttons doesn't
// count as caption, except while canDrawAppMenuCaption holds.
bool FrameObjectHost::inCaptionArea(tk::Point point) const
{
    for (const auto& object : m_objects) {
        const auto* caption = dynamic_cast<const CaptionObject*>(object.get());
        if (caption && caption->rect().contains(point))
            return !(caption->hasQuickButtons() && !canDrawAppMenuCaption() && caption->onQuickButton(point));
    }
    return false;
}

// The order matters: releaseCapture reads m_captureObject, so it runs before the indexes are
// dropped, and they are dropped before the objects they point to are destroyed. The answer is
// false when the rebuilding deleted the controller, and nothing here may be used then.
bool FrameObjectHost::clear()
{
    releaseCapture();
    m_activeObject = m_captureObject = -1;
    m_animateTimer->setEnabled(false);
    if (m_controller.skinSupport() && m_controller.skinnableForm())
        return makeSkinObjects();
    return makeDefaultButtons();
}

// Applies the visibility rules to copies of the buttons' frames and writes them back afterwards,
// so a handler that replaces the objects midway can't disturb the calculation.
bool FrameObjectHost::updateVisibility()
{
    std::vector<FrameButton> frames;
    std::vector<SkinObject*> ruled;
    for (const auto& object : m_objects) {
        if (FrameButton* frame = ruledButton(*object)) {
            frames.push_back(*frame);
            ruled.push_back(object.get());
        }
    }
    VisibilityOptions options;
    options.borderIcons = m_controller.borderIcons();
    options.hideCaptionButtons = m_controller.hideCaptionButtons();
    options.hideCloseButton = m_controller.hideCloseButton();
    options.disableSystemMenu = m_controller.disableSystemMenu();
    // The handler may delete the form with the controller: the objects are left as they are.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    // Once the controller is gone, the remaining objects are answered as not visible without
    // calling out again.
    options.customVisible = [this, &alive](const std::string& idName) {
        bool visible = false;
        if (alive)
            m_controller.onActivateCustomObject(idName, visible);
        return visible;
    };
    // It may also make the objects anew (the store deleted), and rule the new ones.
    const tk::ComponentWatchList<SkinObject> stillRuled(ruled);
    updateButtonsVisibility(frames, options);
    if (!alive)
        return false;
    // An object that a handler deleted has a null watch, and its calculated frame is dropped.
    for (size_t i = 0; i < frames.size(); ++i)
        if (SkinObject* object = stillRuled[i])
            object->frame() = frames[i];
    updateHints();
    return true;
}

// With duplicate names the first object wins; -1 means none, which callers check before indexing.
int FrameObjectHost::objectIndex(const std::string& idName) const
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i]->idName() == idName)
            return static_cast<int>(i);
    }
    return -1;
}

void FrameObjectHost::setObjectEnabled(const std::string& idName, bool enabled)
{
    if (const int index = objectIndex(idName); index >= 0)
        m_objects[static_cast<size_t>(index)]->setEnabled(enabled);
}

void FrameObjectHost::userObjectDraw(const std::string& idName)
{
    const int index = objectIndex(idName);
    if (index >= 0 && dynamic_cast<UserObject*>(m_objects[static_cast<size_t>(index)].get()))
        drawSkinObject(*m_objects[static_cast<size_t>(index)]);
}

// Only skin buttons and animations with button style can carry a menu; an unknown name or another
// kind of object is ignored.
void FrameObjectHost::linkMenu(const std::string& idName, tk::MenuItem* items, bool popupUp)
{
    const int index = objectIndex(idName);
    if (index < 0)
        return;
    SkinObject* object = m_objects[static_cast<size_t>(index)].get();
    if (auto* button = dynamic_cast<SkinButtonObject*>(object)) {
        button->setMenuItem(items);
        button->setPopupUp(popupUp);
    } else if (auto* animation = dynamic_cast<AnimateObject*>(object); animation && animation->buttonStyle()) {
        animation->setMenuItem(items);
        animation->setPopupUp(popupUp);
    }
}

bool FrameObjectHost::changeFormActive(bool animate)
{
    const bool active = m_controller.isFormActive();
    if (!active) {
        // A quick button's change repaints the frame, whose handlers may delete the form with
        // the controller.
        const tk::ComponentWatch<FormController> alive(&m_controller);
        QuickButtonItems& items = m_controller.quickButtons();
        for (int i = 0; alive && i < items.count(); ++i) {
            QuickButtonItem& item = *items.at(i);
            item.active = false;
            // A button in a group keeps its state; only one with group index 0 comes up.
            if (item.groupIndex() == 0 && item.down())
                item.setDown(false);
        }
        if (!alive)
            return false;
    }
    // Looks for a caption whose look still differs from the active state. If there is none, the
    // change was made before and isn't animated a second time.
    CaptionObject* caption = nullptr;
    for (const auto& object : m_objects) {
        auto* candidate = dynamic_cast<CaptionObject*>(object.get());
        if (candidate && candidate->isHot() != m_controller.isFormActive()) {
            caption = candidate;
            break;
        }
    }
    if (!caption)
        return true;
    caption->setActive(active);
    if (animate && caption->enableAnimation()) {
        caption->startAnimation(active);
        startAnimateTimer();
    }
    // With animation the timer moves the factor step by step; without it the factor jumps to its
    // end, 1 for active and 0 for inactive.
    if (caption->enableMorphing()) {
        if (animate)
            startMorphTimer();
        else
            caption->setMorphFactor(active ? 1 : 0);
    }
    return true;
}

void FrameObjectHost::updateHints()
{
    if (!m_controller.useDefaultObjectHint() || !m_controller.skinData())
        return;
    std::vector<SkinObject*> objects;
    for (const auto& object : m_objects)
        objects.push_back(object.get());
    updateObjectHints(objects, m_controller.skinData()->resourceStrData());
}

// A null point means that the pointer is on no object. Nothing turns hot while the form is
// inactive, is being moved or sized, or has no frame. Answers false when a handler deleted the
// object, after which neither the list nor this host may be used.
bool FrameObjectHost::track(const tk::Point* point)
{
    int found = -1;
    tk::Form* form = m_controller.form();
    if (point && form && m_controller.isFormActive() && !m_controller.placement().inSizeMove()
        && m_controller.frameStyle() != FrameStyle::None) {
        // The first hit wins, so list order decides between overlapping objects. The mask is asked
        // in the object's own coordinates: the point (14, 9) on an object with its corner at (10,
        // 5) is tested as (4, 4).
        for (size_t i = 0; i < m_objects.size(); ++i) {
            const SkinObject& button = *m_objects[i];
            if (button.isEnabled() && button.isVisible() && button.rect().contains(*point)
                && button.ptInMask(point->x - button.rect().left, point->y - button.rect().top)) {
                found = static_cast<int>(i);
                break;
            }
        }
    }
    // While a pressed button holds the mouse, no other one turns hot.
    if (m_captureObject >= 0 && found != m_captureObject)
        found = -1;
    // An unchanged index ends here, so enter and leave aren't repeated on every move. With object
    // 2 pressed, moving onto object 0 gives -1 and object 2 cools down; moving back finds 2 and
    // makes it hot again.
    if (found == m_activeObject)
        return true;
    const int old = m_activeObject;
    // Stored before the handlers run, so that a nested call doesn't send the same leave again.
    m_activeObject = found;
    // The leave and enter handlers may delete the object, with all of them (a new skin, or the
    // form with the controller), or the hint.
    if (old >= 0) {
        SkinObject& button = *m_objects[static_cast<size_t>(old)];
        const tk::ComponentWatch<SkinObject> alive(&button);
        button.mouseLeave();
        if (!alive)
            return false;
        if (SkinHint* hint = m_controller.objectHint(); hint && !button.hint().empty())
            hint->hideHint();
    }
    // A former object that survived its leave handler shows that the list wasn't rebuilt, so found
    // is still a valid index.
    if (found >= 0) {
        SkinObject& button = *m_objects[static_cast<size_t>(found)];
        const tk::ComponentWatch<SkinObject> alive(&button);
        button.mouseEnter();
        if (!alive)
            return false;
        if (SkinHint* hint = m_controller.objectHint(); hint && !button.hint().empty())
            hint->activateHint2(tk::toWide(button.hint()));
    }
    return true;
}

// Drops the hot index without calling mouseLeave and keeps the pressed one; forgetPointer drops
// both.
void FrameObjectHost::reset()
{
    for (const auto& object : m_objects) {
        if (auto* button = dynamic_cast<CaptionButton*>(object.get()))
            button->reset();
        else if (auto* animation = dynamic_cast<AnimateObject*>(object.get()))
            animation->reset();
    }
    m_activeObject = -1;
}

void FrameObjectHost::forgetPointer()
{
    m_activeObject = m_captureObject = -1;
}

// At most one object is told that its menu closed. The loop must stop right after, because the
// repaint may run handlers that delete the list being walked.
void FrameObjectHost::releaseMenuButton()
{
    hideObjectLayer(true);
    for (const auto& object : m_objects) {
        if (auto* button = dynamic_cast<SkinButtonObject*>(object.get()); button && button->menuOpen() && button->isDown()) {
            button->menuClosed();
            break;
        }
        if (auto* animation = dynamic_cast<AnimateObject*>(object.get()); animation && animation->menuTracking()) {
            animation->menuClosed();
            break;
        }
        if (auto* caption = dynamic_cast<CaptionObject*>(object.get()); caption && caption->popupMenuQuickButton() >= 0) {
            caption->quickButtonMenuClosed();
            break;
        }
    }
}

void FrameObjectHost::setMouseTracking(bool on)
{
    m_mouseTimer->setEnabled(on);
}

bool FrameObjectHost::mouseTracking() const
{
    return m_mouseTimer->enabled();
}

void FrameObjectHost::stopTimers()
{
    m_mouseTimer->setEnabled(false);
    m_morphTimer->setEnabled(false);
    m_animateTimer->setEnabled(false);
}

void FrameObjectHost::detach()
{
    stopTimers();
    m_layerManager->hide();
    m_menuLayerManager->hide();
    releaseCapture();
}

// Acts only when the form's window itself holds the capture, so that of another window isn't
// broken. A pressed caption takes no capture, which the last test covers.
void FrameObjectHost::releaseCapture()
{
    tk::Form* form = m_controller.form();
    if (m_captureObject >= 0 && form && form->handleAllocated() && IsWindow(form->handle())
        && GetCapture() == form->handle())
        ReleaseCapture();
}

HICON FrameObjectHost::smallIcon()
{
    tk::Form* form = m_controller.form();
    const bool formWindow = form && form->handleAllocated();
    // Before the form has its window only the system's icon stands in: once the window exists
    // the form's own icon is looked up again.
    if (m_icon && !(m_iconStandsIn && formWindow))
        return m_icon;
    const tk::Size size = smallIconSize();
    HICON source = formWindow ? reinterpret_cast<HICON>(SendMessageW(form->handle(), WM_GETICON, ICON_SMALL, 0))
                              : nullptr;
    if (!source)
        source = LoadIconW(nullptr, IDI_APPLICATION);
    const bool replacesStandIn = m_icon && m_iconStandsIn;
    if (m_icon)
        DestroyIcon(m_icon);
    // The window owns the icon it answered and the system's icon is shared, so only this copy may
    // be destroyed. A failed copy leaves null, and the next call tries again.
    m_icon = static_cast<HICON>(CopyImage(source, IMAGE_ICON, size.width, size.height, 0));
    // Only a lookup made before the window existed is repeated; a window without an icon of its
    // own keeps the system's.
    m_iconStandsIn = !formWindow;
    // The alpha answer belonged to the replaced icon, so it is renewed, but only if
    // updateAlphaIcon has asked for it.
    if (replacesStandIn && m_alphaIconAsked)
        m_alphaIcon = iconHasAlpha(m_icon, size);
    return m_icon;
}

void FrameObjectHost::drawSmallIcon(tk::Canvas& canvas, int x, int y)
{
    const tk::Size size = smallIconSize();
    if (HICON icon = smallIcon())
        DrawIconEx(canvas.handle(), x, y, icon, size.width, size.height, 0, nullptr, DI_NORMAL);
}

bool FrameObjectHost::checkIconAlpha()
{
    const tk::Size size = smallIconSize();
    if (size.width <= 0 || size.height <= 0)
        return false;
    return iconHasAlpha(smallIcon(), size);
}

bool FrameObjectHost::isAlphaIcon()
{
    // Looking the icon up may replace the stand-in, and check the form's own icon.
    smallIcon();
    return m_alphaIcon;
}

void FrameObjectHost::updateAlphaIcon()
{
    // From now on smallIcon renews the answer itself when the form's own icon replaces the
    // system's.
    m_alphaIconAsked = true;
    m_alphaIcon = checkIconAlpha();
}

// Notices the pointer leaving the frame when no further mouse message tells of it. The timer goes
// on while the form is inactive and stops once the pointer is over another window or the form is
// being moved or sized.
void FrameObjectHost::mouseTimerTick()
{
    tk::Form* form = m_controller.form();
    if (!form || !m_controller.isFormActive())
        return;
    POINT cursor {};
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) != form->handle() || m_controller.placement().inSizeMove()) {
        // Stopped before track, whose handlers may delete this host.
        m_mouseTimer->setEnabled(false);
        // A pressed button holding the mouse stays hot until the release; the caption, pressed
        // on a quick button, holds no capture and lets its button up on leaving.
        if (m_captureObject < 0 || GetCapture() != form->handle())
            track(nullptr);
        return;
    }
    const tk::Point point = cursorInFrame(*form);
    // Over the skinned frame's client area no object is hot.
    if (m_controller.skinSupport() && m_layout.client.contains(point)) {
        if (m_activeObject >= 0)
            track(nullptr);
        return;
    }
    track(&point);
}

// A step repaints the frame, whose handlers may delete the objects (a new skin) or the form with
// the controller: the steps end with the first object that went. Only a step calls out, and a
// tick that took one leaves the timer running, so the timer is stopped only by a tick that
// called nothing.
void FrameObjectHost::morphTimerTick()
{
    const bool stepped = m_controller.form() && stepMorphingObjects(m_objects);
    if (!stepped)
        m_morphTimer->setEnabled(false);
}

// Steps each animation once per tick until nothing moves any more. The walk goes on only if the
// object just stepped still exists, because the list is deleted as a whole.
void FrameObjectHost::animateTimerTick()
{
    const tk::ComponentWatch<FormController> alive(&m_controller);
    bool moved = false;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        SkinObject* object = m_objects[i].get();
        const tk::ComponentWatch<SkinObject> stepping(object);
        if (auto* animation = dynamic_cast<AnimateObject*>(object); animation && animation->steps()) {
            animation->changeFrame();
            moved = true;
        } else if (auto* caption = dynamic_cast<CaptionObject*>(object); caption && caption->stepAnimation()) {
            moved = true;
        }
        if (!stepping)
            break;
    }
    if (alive && (!m_controller.form() || !moved))
        m_animateTimer->setEnabled(false);
}

// Looks the object up anew, as the pointer may have moved since the last track. The index is
// stored before mouseDown, and nothing follows that call, whose handlers may delete the object.
void FrameObjectHost::press()
{
    const tk::Point point = cursorInFrame(*m_controller.form());
    if (!track(&point) || m_activeObject < 0)
        return;
    SkinObject& object = *m_objects[static_cast<size_t>(m_activeObject)];
    // The caption leaves the mouse to the system, which moves the form by it.
    if (!dynamic_cast<CaptionObject*>(&object))
        SetCapture(m_controller.form()->handle());
    m_captureObject = m_activeObject;
    object.mouseDown(point.x, point.y, MouseButton::Left);
}

// Needs a pressed object, which handleMouseMessage checks. track runs while the index is still
// set, so that no other button turns hot.
void FrameObjectHost::release()
{
    const tk::Point point = cursorInFrame(*m_controller.form());
    if (!track(&point))
        return;
    SkinObject& object = *m_objects[static_cast<size_t>(m_captureObject)];
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with the index still
    // set, that message would reset the button before mouseUp reaches it.
    m_captureObject = -1;
    if (!dynamic_cast<CaptionObject*>(&object))
        ReleaseCapture();
    // The command may close and delete the form, and the controller with it.
    object.mouseUp(point.x, point.y, MouseButton::Left);
}

bool FrameObjectHost::doubleClick(tk::Message& message)
{
    // A double click on the system-menu button closes the form.
    if (SkinObject* object = activeObject(); object && object->frame().command == StdCommand::SysMenu) {
        object->doubleClick();
        return true;
    }
    // Windows sends the double click in place of the second button-down, so it counts as a press;
    // otherwise every second quick click would be lost.
    press();
    message.result = 0;
    return true;
}

bool FrameObjectHost::handleMouseMessage(tk::Message& message)
{
    // In the non-client button messages wParam is the hit-test code; the client messages below
    // make no use of this flag.
    const bool onObject = message.wParam == static_cast<WPARAM>(hit::Object);
    switch (message.msg) {
    case WM_NCMOUSEMOVE: {
        if (!m_controller.callOldWindowProc(message))
            return true;
        const tk::Point point = cursorInFrame(*m_controller.form());
        if (!track(&point))
            return true;
        // A pressed object gets the moves even when the pointer has left it.
        if (SkinObject* object = m_captureObject >= 0 ? m_objects[static_cast<size_t>(m_captureObject)].get()
                                                      : activeObject())
            object->mouseMove(point.x, point.y);
        return true;
    }
    // While an object holds the mouse, its moves arrive as client messages instead of non-client
    // ones, so the hot state is kept up here.
    case WM_MOUSEMOVE: {
        const tk::ComponentWatch<FormController> alive(&m_controller);
        if (m_captureObject >= 0) {
            const tk::Point point = cursorInFrame(*m_controller.form());
            track(&point);
        }
        if (alive)
            m_controller.callOldWindowProc(message);
        return true;
    }
    case WM_NCLBUTTONDOWN:
        if (!onObject)
            return false;
        press();
        message.result = 0;
        return true;
    case WM_NCLBUTTONDBLCLK:
        return onObject && doubleClick(message);
    // With the capture the release comes as WM_LBUTTONUP wherever the pointer is; a pressed
    // caption has none, so its release can come as WM_NCLBUTTONUP.
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        if (m_captureObject < 0)
            return false;
        release();
        return true;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere: the pressed button comes up without running.
        if (m_captureObject >= 0 && reinterpret_cast<HWND>(message.lParam) != m_controller.form()->handle()) {
            SkinObject& object = *m_objects[static_cast<size_t>(m_captureObject)];
            // Cleared before the redraw, so that a later button-up finds nothing pressed and runs
            // no command.
            m_captureObject = -1;
            if (auto* button = dynamic_cast<CaptionButton*>(&object)) {
                button->reset();
                drawSkinObject(*button);
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace skin
