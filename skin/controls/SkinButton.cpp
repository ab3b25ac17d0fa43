/*
 * Runs a push button that draws itself from a skin section, or in a default look when it has none.
 * Mouse, key and focus messages change a few shared flags (m_down, m_mouseIn, m_active), and
 * painting picks a state picture from them, or a blend of two while a morph runs. paint() and
 * showLayer() first refresh the copy of the section through getSkinData(), so the drawing code
 * relies on that call having been made. User handlers may delete the button in the middle of a
 * method, so code that goes on after one first asks a watch whether the button is still there.
 */
#include "skin/controls/SkinButton.h"

#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/EffectBitmap.h"
#include "skin/graphics/LayerManager.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/Messages.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/Timer.h"

namespace skin {

namespace {

// Messages the button posts to itself to show and hide its glow frame once the current
// message is handled.
constexpr UINT showGlowLayer = WM_USER + 0x5A1;
constexpr UINT hideGlowLayer = WM_USER + 0x5A2;

} // namespace

const tk::ClassInfo& SkinButton::staticClassInfo()
{
    using namespace controlNames;
    using B = SkinButton;
    // Built on the first call and shared from then on. The list is put together in three steps:
    // the button's own properties, the placement properties it shares through a template, then the
    // three a dialog uses.
    static const tk::ClassInfo info = [] {
        std::vector<std::shared_ptr<const tk::PropertyInfo>> properties {
            tk::property<B>("Transparent", &B::transparent, &B::setTransparent).defaultValue(false),
            tk::property<B>("CheckedMode", &B::checkedMode, &B::setCheckedMode).defaultValue(false),
            tk::componentProperty<B>("ImageList", &B::imageList, &B::setImageList),
            tk::property<B>("ImageIndex", &B::imageIndex, &B::setImageIndex).defaultValue(-1),
            tk::property<B>("AlwaysShowLayeredFrame", &B::alwaysShowLayeredFrame, &B::setAlwaysShowLayeredFrame)
                .defaultValue(false),
            tk::property<B>("UseSkinSize", &B::useSkinSize, &B::setUseSkinSize).defaultValue(true),
            tk::property<B>("UseSkinFontColor", &B::useSkinFontColor, &B::setUseSkinFontColor).defaultValue(true),
            tk::property<B>("RepeatMode", &B::repeatMode, &B::setRepeatMode).defaultValue(false),
            tk::property<B>("RepeatInterval", &B::repeatInterval, &B::setRepeatInterval).defaultValue(100),
            tk::property<B>("AllowAllUp", &B::allowAllUp, &B::setAllowAllUp).defaultValue(false),
            tk::property<B>("CanFocused", &B::canFocused, &B::setCanFocused).defaultValue(true),
            tk::property<B>("Down", &B::down, &B::setDown).defaultValue(false),
            tk::property<B>("GroupIndex", &B::groupIndex, &B::setGroupIndex).defaultValue(0),
        };
        const auto placement = placementProperties<B>();
        properties.insert(properties.end(), placement.begin(), placement.end());
        properties.insert(properties.end(), {
            tk::property<B>("Cancel", &B::cancel, &B::setCancel).defaultValue(false),
            tk::property<B>("Default", &B::isDefault, &B::setDefault).defaultValue(false),
            tk::property<B>("ModalResult", &B::modalResult, &B::setModalResult).defaultValue(0),
        });
        return tk::ClassInfo(std::string(buttonClass), &SkinCustomControl::staticClassInfo(), std::move(properties),
            [](tk::Component* owner) { return new SkinButton(owner); });
    }();
    return info;
}

SkinButton::SkinButton(tk::Component* owner)
    : SkinPressControl(owner)
    , ButtonContent(*this, -1)
    , m_layerManager(std::make_unique<LayerManager>())
{
    setTabStop(true);
    setBounds(0, 0, 75, 25);
    setSkinDataName(std::string(controlNames::sections::button));
}

// The handler is dropped before members and base classes go, so a paint set off during the
// teardown finds no onPaint to call with a half-destroyed button.
SkinButton::~SkinButton() { onPaint = {}; }

bool SkinButton::skinEffects() const { return skinEffectsOn(skinData()); }

// An m_index of -1 means that no section was found. The animation rectangle is emptied at the
// start of getSkinData(), so a section without frames makes this false too.
bool SkinButton::framesApply() const { return m_index != -1 && skinEffects() && !m_look.animateSkinRect.isEmpty(); }

FaceState SkinButton::face(bool skinned)
{
    // The flags are gathered afresh on each call, so the answer holds only until the next handler
    // runs. paintDefault() asks with skinned false, paint() with true.
    return faceState({ m_down, m_groupIndex != 0, m_mouseIn, isFocused(), m_mouseDown, m_downState }, skinned);
}

void SkinButton::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    invalidate();
}

void SkinButton::setDownState(bool downState)
{
    // While this flag is set, wmSetFocus() and wmKillFocus() leave out their own animation and
    // repaint.
    m_downState = downState;
    invalidate();
}

void SkinButton::setGroupIndex(int index)
{
    // A grouped button gives up the focus, and with it the key handling in wndProc() and the modal
    // result in buttonClick(). Setting the index back to 0 does not restore the focus; the caller
    // has to turn it on again.
    m_groupIndex = index;
    if (index != 0)
        setCanFocused(false);
}

void SkinButton::setDefault(bool isDefault)
{
    m_default = isDefault;
    // Whether this button answers Return depends on which control has the focus, so the form is
    // sent a focus change with its active control in lParam, where cmFocusChanged() looks for the
    // sender. Before the window exists this is left out, and createWnd() sets m_active instead.
    if (handleAllocated() && canFocused())
        if (tk::Form* form = parentForm())
            form->perform(tk::cm::FocusChanged, 0, reinterpret_cast<LPARAM>(form->activeControl()));
}

void SkinButton::setDown(bool down)
{
    m_down = down;
    // paint() blends only while m_morphKf lies strictly between 0 and 1. At 1 with the morph
    // stopped, a press therefore shows the plain down picture at once, and a release starts its
    // fade from the full active look.
    if (morphingApplies()) {
        m_morphKf = 1;
        if (down)
            stopMorph();
        else
            startMorph();
    }
    // The paint's handler may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    repaint();
    if (alive)
        releaseGroup(*this);
}

void SkinButton::notification(tk::Component* component, tk::Operation operation)
{
    SkinPressControl::notification(component, operation);
    contentNotification(component, operation);
}

void SkinButton::buttonClick()
{
    // The modal result is set before onClick, so the handler can still change it. onClick comes
    // last because it may delete the button, and nothing here may touch a member after it.
    if (canFocused())
        if (tk::Form* form = parentForm())
            form->setModalResult(m_modalResult);
    onClick(this);
}

void SkinButton::refreshButton()
{
    // Puts the button back to its idle look by writing the flags directly: no mouse-leave handler
    // runs, no click is made and the group is not told.
    m_mouseIn = false;
    m_down = false;
    if (morphingApplies())
        m_morphKf = 0;
    if (skinEffects())
        m_frames.stop();
    repaint();
}

void SkinButton::createWnd()
{
    SkinPressControl::createWnd();
    // No focus change need have arrived when the window is made, so the default button is made
    // active here; otherwise cmDialogKey() would pass over it on an early Return.
    m_active = m_default;
}

// Section copy ------------------------------------------------------------------------------

void SkinButton::getSkinData()
{
    SkinPressControl::getSkinData();
    // Emptied before the early returns, so that a button whose section has gone does not go on
    // with the frames of the previous one.
    m_look.animateSkinRect = {};
    if (m_index == -1)
        return;
    const auto* data = sectionAs<ButtonControlData>();
    if (!data)
        return;
    if (!m_useSkinSize)
        m_maskPicture = nullptr;
    m_look = buttonSectionLook(*data);
    m_focusedSkinRect = data->focusedSkinRect;
    m_showFocus = data->showFocus;
    m_glowPicture = data->glowLayerPictureIndex;
    m_glowMaskPicture = data->glowLayerMaskPictureIndex;
    m_glowOffsets = { data->glowLayerOffsetLeft, data->glowLayerOffsetTop, data->glowLayerOffsetRight,
        data->glowLayerOffsetBottom };
    m_glowShowOffset = { data->glowLayerShowOffsetX, data->glowLayerShowOffsetY };
    m_glowAlpha = data->glowLayerAlphaBlendValue;
    // Has to follow the copy from the section: it is given the two rectangles that copy has just
    // set, and the assignment to m_look would wipe out anything done to them earlier.
    if (skinEffects())
        m_frames.showCurrentFrame(m_look.animateSkinRect, m_look.skinRect, m_look.activeSkinRect);
}

void SkinButton::calcSize(int& width, int& height) { calcFreeSize(width, height, m_useSkinSize); }

void SkinButton::beforeChangeSkinData()
{
    SkinPressControl::beforeChangeSkinData();
    // The glow was built from the pictures of the skin that is about to change. changeSkinData()
    // asks for a new one if the mouse is still over the button.
    if (m_layerManager->isVisible())
        m_layerManager->hide();
}

void SkinButton::changeSkinData()
{
    // Morph and frames are stopped before the base class switches sections, because their progress
    // belongs to the old look.
    stopMorph();
    m_frames.stop();
    m_morphKf = 0;
    // The new size and look run OnResize and the paint's handler, which may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    SkinPressControl::changeSkinData();
    if (!alive)
        return;
    // m_index now speaks of the new section. A focused or hovered button goes straight to the full
    // active look here, without fading in again after the change.
    if (morphingApplies() && m_index != -1 && (isFocused() || m_mouseIn))
        m_morphKf = 1;
    if (m_mouseIn && handleAllocated())
        PostMessageW(handle(), showGlowLayer, 0, 0);
}

// Painting ----------------------------------------------------------------------------------

void SkinButton::paintDefault(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    const tk::Rect r { 0, 0, width(), height() };
    const FaceState state = face(false);
    drawFlatButtonFace(canvas, r,
        state == FaceState::Down         ? FlatButtonState::Pressed
            : state == FaceState::Active ? FlatButtonState::Hot
                                         : FlatButtonState::Normal);
    canvas.font().assign(defaultFont());
    if (!enabled())
        canvas.font().setColor(tk::colors::BtnShadow);
    // The handler gets this by reference and may clear it to keep the standard text and image from
    // being drawn over its own.
    bool drawDefault = true;
    if (onPaint) {
        const tk::ComponentWatch<SkinButton> alive(this);
        onPaint(*this, canvas, r, m_down, m_mouseIn, drawDefault);
        if (!alive)
            return;
    }
    // The state is asked for again and not taken from the variable above, since onPaint has run in
    // between and may have changed it.
    if (drawDefault)
        drawContent(canvas, r, face(false) == FaceState::Down, m_mouseIn || isFocused());
}

void SkinButton::drawContent(tk::Canvas& canvas, const tk::Rect& rect, bool down, bool active)
{
    // The menu-style drawing gets the first try. When it reports that it has drawn the content,
    // the ordinary glyph or image is left out.
    if (!drawImagesMenuChoice(canvas, rect, text(), true))
        drawGlyphOrImage(canvas, rect, text(), down, active, ImageFirst::ListImage);
}

void SkinButton::paint()
{
    if (width() < 1 || height() < 1)
        return;
    // The section is read again for each paint, so m_index, m_picture and the rectangles used
    // below belong to the present skin and animation frame.
    getSkinData();
    if (m_index == -1 || !m_picture) {
        SkinPressControl::paint();
        return;
    }
    int w = width();
    int h = height();
    calcSize(w, h);
    paintBuffered([this](Bitmap& buffer) {
        // With m_morphKf at 0.5 the normal and active pictures are mixed; at 0 or 1 the plain
        // branches below draw a single one. A disabled button does not blend, even if a morph was
        // under way when it was disabled.
        if (morphingApplies() && m_morphKf > 0 && m_morphKf < 1 && enabled()) {
            drawMorph(buffer, [this](Bitmap& look, bool active) {
                drawStateImage(look, active ? m_look.activeSkinRect : m_look.skinRect, false, active);
            }, m_look.morphKind);
            return;
        }
        const bool focused = isFocused();
        // The order decides which state wins: disabled, down, focused, active, normal. A section
        // without a disabled picture lets a disabled button fall through to the later tests, and
        // its text colour alone then marks it. The focused picture waits while frames run, so that
        // the animation shows through the active rectangle instead.
        if (!enabled() && !m_look.disabledSkinRect.isEmpty())
            drawStateImage(buffer, m_look.disabledSkinRect, false, false);
        else if (face(true) == FaceState::Down)
            drawStateImage(buffer, m_look.downSkinRect, true, true);
        else if (focused && !m_focusedSkinRect.isEmpty() && !m_frames.running())
            drawStateImage(buffer, m_focusedSkinRect, false, true);
        else if (focused || m_mouseIn || (morphingApplies() && m_morphKf >= 1))
            drawStateImage(buffer, m_look.activeSkinRect, false, true);
        else
            drawStateImage(buffer, m_look.skinRect, false, false);
    });
}

void SkinButton::drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool down, bool mouseIn)
{
    tk::Canvas canvas(bitmap.dc());
    // A button that ignores the skin's size needs its own stretching below. A section that resizes
    // in both directions can already fill any size, so it keeps the usual nine-part drawing.
    const bool freeSize = !m_useSkinSize && m_resizeMode != ResizeMode::Both;
    // Transparency applies to the idle look alone: once the button is pressed or highlighted its
    // own picture is drawn, even with Transparent set.
    if (down || mouseIn || !m_transparent) {
        if (!freeSize)
            createControlImage(bitmap, m_picture, rect);
        else if (m_resizeMode == ResizeMode::Fixed)
            m_picture->draw(bitmap, tk::Rect { 0, 0, bitmap.width(), bitmap.height() }, rect);
        else
            createStretchImage(bitmap, *m_picture, rect, m_section.clientRect, true);
    } else {
        // The parent's paint handlers may delete the button or its store.
        const SectionWatch section(*this, skinData());
        if (!paintParentBackground(*this, canvas) || !section.intact())
            return;
    }
    if (useSkinFont())
        selectSectionFont(canvas, m_look.font);
    else
        canvas.font().assign(defaultFont());
    // The tests run from the special to the general. The first one asks for an enabled button, so
    // a disabled one gets the skin's disabled colour even when UseSkinFontColor is off. An idle
    // transparent button takes the general button text colour, because its text lies on the
    // parent's background and not on the section's picture.
    tk::Color color = m_look.font.color;
    if (enabled() && !m_useSkinFontColor)
        color = defaultFont().color();
    else if (!enabled())
        color = m_look.disabledFontColor;
    else if (down && mouseIn)
        color = m_look.downFontColor;
    else if (mouseIn)
        color = m_look.activeFontColor;
    else if (m_transparent)
        color = skinData()->skinColors.btnText;
    canvas.font().setColor(color);
    tk::Rect textRect = m_sized.clientRect;
    // The section's client rectangle is kept at its margins from the right and bottom edges. With
    // a state rectangle 60 wide, a client right edge of 55 and a button 100 wide, the text area
    // ends at 55 + 40 = 95.
    if (freeSize) {
        textRect = m_section.clientRect;
        textRect.right += bitmap.width() - rect.width();
        textRect.bottom += bitmap.height() - rect.height();
    }
    // Drawn before onPaint and the content, so both come out on top of the focus rectangle.
    if (m_showFocus && isFocused()) {
        canvas.brush().setStyle(tk::BrushStyle::Solid);
        canvas.brush().setColor(skinData()->skinColors.btnFace);
        drawDotFocusRect(canvas, textRect);
    }
    bool drawDefault = true;
    if (onPaint) {
        const SectionWatch section(*this, skinData());
        onPaint(*this, canvas, textRect, down, mouseIn, drawDefault);
        if (!section.intact())
            return;
    }
    if (drawDefault)
        drawContent(canvas, textRect, down, mouseIn);
}

void SkinButton::checkParentBackground()
{
    // Mirrors the test in drawStateImage(): a pressed or hovered button covers the parent with its
    // own picture, so a change behind it needs no repaint.
    if (m_transparent && !m_down && !m_mouseIn)
        repaint();
}

// Mouse ------------------------------------------------------------------------------------

void SkinButton::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    if (button == tk::MouseButton::Left && enabled()) {
        if (framesApply())
            m_frames.stop();
        // A press can arrive without a mouse-enter before it. Setting the flag here gives the
        // button its highlighted state, and lets mouseMove() notice when the pointer is dragged
        // off.
        if (!m_down)
            m_mouseIn = true;
        // A press in checked mode or in a group clicks, and OnClick may delete the button.
        const tk::ComponentWatch<SkinButton> alive(this);
        press();
        if (!alive)
            return;
    }
    SkinPressControl::mouseDown(button, shift, x, y);
}

void SkinButton::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // The release over the button clicks, and OnClick may delete it.
    const tk::ComponentWatch<SkinButton> alive(this);
    // The right and bottom edges are outside: on a button 75 wide, x 74 still counts as a release
    // over it and x 75 does not.
    if (button == tk::MouseButton::Left && m_mouseDown)
        release(x >= 0 && y >= 0 && x < width() && y < height());
    // OnClick may also have hidden the button or cost it its window, and then the base class is
    // not told of the release.
    if (alive && handleAllocated() && visible())
        SkinPressControl::mouseUp(button, shift, x, y);
}

void SkinButton::mouseMove(tk::ShiftState shift, int x, int y)
{
    // While a press is held the enter and leave steps are made by hand from the pointer's
    // position. WindowFromPoint also catches another window lying over the button, which the
    // bounds test alone would miss. The tests on m_mouseIn let each crossing count once.
    if (m_mouseDown) {
        POINT screen = clientToScreen({ x, y });
        const bool overSelf = handleAllocated() && WindowFromPoint(screen) == handle()
            && x >= 0 && y >= 0 && x < width() && y < height();
        tk::Message message;
        // OnMouseLeave and OnMouseEnter may delete the button.
        const tk::ComponentWatch<SkinButton> alive(this);
        if (!overSelf && m_mouseIn && m_down) {
            message.msg = tk::cm::MouseLeave;
            cmMouseLeave(message);
        } else if (overSelf && !m_mouseIn && m_down) {
            message.msg = tk::cm::MouseEnter;
            cmMouseEnter(message);
        }
        if (!alive)
            return;
    }
    SkinPressControl::mouseMove(shift, x, y);
}

void SkinButton::cmMouseEnter(tk::Message& message)
{
    // OnMouseEnter, and the paint's handler as the button lights up, may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    SkinPressControl::cmMouseEnter(message);
    if (!alive || hasState(tk::ComponentState::Designing))
        return;
    m_mouseIn = true;
    const bool grouped = m_groupIndex != 0;
    // Leaves out the cases where hovering changes nothing to see: a grouped button that is down
    // keeps its down look, and an ungrouped one that has the focus and is up is already
    // highlighted.
    if ((grouped && !m_down) || (!grouped && (m_down || !isFocused()))) {
        if (m_down) {
            if (morphingApplies())
                m_morphKf = 1;
            repaint();
        } else {
            if (framesApply())
                startFrames(true);
            morphOrRepaint();
        }
    }
    // The repaint runs the paint's handler, which may delete the button.
    if (!alive)
        return;
    // Takes up the repeated clicks again when the pointer is dragged back with the button still
    // held; cmMouseLeave() stopped them.
    if (m_down && repeatMode() && !grouped && m_mouseDown)
        startRepeat();
    // Show and hide requests are both posted and so handled in the order they were made: a quick
    // enter and leave ends with the glow hidden.
    if (handleAllocated())
        PostMessageW(handle(), showGlowLayer, 0, 0);
}

void SkinButton::cmMouseLeave(tk::Message& message)
{
    // OnMouseLeave, and the paint's handler as the button goes dark, may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    SkinPressControl::cmMouseLeave(message);
    if (!alive || hasState(tk::ComponentState::Designing))
        return;
    const bool wasIn = m_mouseIn;
    // The default button stays highlighted while the focus is elsewhere.
    if (!(canFocused() && m_default && m_active && !isFocused()))
        m_mouseIn = false;
    const bool grouped = m_groupIndex != 0;
    if ((grouped && !m_down) || (!grouped && (m_down || !isFocused()))) {
        // The default button may have kept its highlight above. Comparing with wasIn keeps the
        // frames from running backwards when nothing went dark.
        if (framesApply() && wasIn != m_mouseIn)
            startFrames(false);
        morphOrRepaint();
    }
    if (!alive)
        return;
    if (m_down && repeatMode() && m_repeatTimer.running() && !grouped)
        stopRepeat();
    if (handleAllocated())
        PostMessageW(handle(), hideGlowLayer, 0, 0);
}

// Keyboard and focus -------------------------------------------------------------------------

void SkinButton::wndProc(tk::Message& message)
{
    // The two private messages end here and are not passed on to the base class.
    if (message.msg == showGlowLayer) {
        showLayer();
        return;
    }
    if (message.msg == hideGlowLayer) {
        hideLayer();
        return;
    }
    // A key that presses or clicks the button runs the paint's handler and OnClick, which may
    // delete it.
    const tk::ComponentWatch<SkinButton> alive(this);
    if (canFocused()) {
        switch (message.msg) {
        case WM_KEYDOWN:
            // Windows sends further key-downs while Space is held, so in repeat mode each of them
            // clicks, and the key-up adds a last click. Without repeat mode only the key-up
            // clicks.
            if (message.wParam == VK_SPACE && m_spaceSupport) {
                if (m_index != -1 && !m_look.animateSkinRect.isEmpty())
                    m_frames.stop();
                setDown(true);
                if (alive && repeatMode())
                    buttonClick();
            } else if (message.wParam == VK_RETURN && m_spaceSupport) {
                buttonClick();
            }
            break;
        case WM_KEYUP:
            // The key-up follows the same switch as the key-down: without space support the
            // button was never pressed, so it is neither released nor clicked.
            if (message.wParam == VK_SPACE && m_spaceSupport && m_down) {
                // The button is let up before the click, so OnClick finds it released.
                setDown(false);
                if (alive)
                    buttonClick();
            }
            break;
        default:
            break;
        }
    }
    if (alive)
        SkinPressControl::wndProc(message);
}

void SkinButton::cmDialogKey(tk::Message& message)
{
    // GetKeyState gives a negative value while a key is held, so this is true when Shift, Ctrl and
    // Alt are all up. Only Escape asks for it; Return is taken with modifiers as well.
    const bool noShift = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
    if ((message.wParam == VK_RETURN && enabled() && m_active)
        || (message.wParam == VK_ESCAPE && m_cancel && canFocused() && canFocus() && noShift)) {
        buttonClick();
        // The message belongs to the caller, so it can be marked as handled even if OnClick has
        // deleted the button.
        message.result = 1;
        return;
    }
    SkinPressControl::cmDialogKey(message);
}

void SkinButton::cmFocusChanged(tk::Message& message)
{
    auto* sender = reinterpret_cast<tk::Control*>(message.lParam);
    auto* senderButton = dynamic_cast<SkinButton*>(sender);
    // A focused button takes Return over from the default one. When the focus goes from an edit
    // field to another SkinButton, the default button becomes inactive and goes dark; back in the
    // edit field it is active and lit again. A null sender fails the cast and counts as no button.
    m_active = senderButton ? senderButton == this : m_default;
    // The repaint runs the paint's handler, which may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    if (canFocused() && m_default) {
        if (!senderButton && !m_mouseIn) {
            // The hover flag doubles as the default button's highlight here, without the pointer
            // being over it. That is why cmMouseLeave() may leave it set.
            m_mouseIn = true;
            if (morphingApplies())
                m_morphKf = 1;
            morphOrRepaint();
        } else if (senderButton && senderButton != this && m_mouseIn) {
            m_mouseIn = false;
            morphOrRepaint();
        }
    }
    if (alive)
        SkinPressControl::cmFocusChanged(message);
}

void SkinButton::wmSetFocus(tk::Message& message)
{
    // OnEnter may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    SkinPressControl::wmSetFocus(message);
    if (alive && canFocused() && !m_downState) {
        if (framesApply())
            startFrames(true);
        morphOrRepaint();
    }
}

void SkinButton::wmKillFocus(tk::Message& message)
{
    // OnExit may delete the button.
    const tk::ComponentWatch<SkinButton> alive(this);
    SkinPressControl::wmKillFocus(message);
    if (!alive)
        return;
    if (repeatMode())
        stopRepeat();
    // A press held as the focus goes is dropped without a click, while a grouped button stays down
    // because that is its selected state. The flag is written directly, so the repaint is left to
    // the code below.
    if (m_groupIndex == 0 && m_down)
        m_down = false;
    if (canFocused() && !m_downState) {
        if (framesApply())
            startFrames(false);
        if (morphingApplies() && m_index != -1)
            startMorph();
        else
            invalidate();
    }
}

// Glow frame -------------------------------------------------------------------------------

bool SkinButton::glowWanted() const
{
    // The store is tested before its setting is read. AlwaysShowLayeredFrame overrides that
    // setting but not the need for a section and a glow picture. A horizontal section qualifies
    // only at the skin's size, because showLayer() then widens the glow and leaves its height
    // alone.
    return holdsSkin(skinData()) && (skinData()->showButtonGlowFrames() || m_alwaysShowGlowFrame)
        && m_glowPicture != -1 && m_index != -1
        && (m_resizeMode == ResizeMode::Fixed || m_resizeMode == ResizeMode::Both
            || (m_resizeMode == ResizeMode::Horizontal && m_useSkinSize));
}

void SkinButton::showLayer()
{
    // The request was posted, so the skin or the window may have changed since; both are looked at
    // again before anything is shown.
    getSkinData();
    if (!glowWanted() || !handleAllocated())
        return;
    const Bitmap* image = pictureAt(*skinData(), m_glowPicture);
    const Bitmap* mask = pictureAt(*skinData(), m_glowMaskPicture);
    if (!image || !mask)
        return;
    // The glow is a layer of its own and has to follow the form's stacking, or a stay-on-top form
    // would cover it.
    if (tk::Form* form = parentForm())
        m_layerManager->setTopMost(form->formStyle() == tk::FormStyle::StayOnTop);
    // The glow grows by as much as the button has grown over its section. A section 75 wide on a
    // button 100 wide gives dx 25, so a glow picture 90 wide becomes 115. Picture and mask go
    // through the same lambda and so are stretched alike.
    const int dx = width() - m_look.skinRect.width();
    const int dy = height() - m_look.skinRect.height();
    const auto sized = [&](const Bitmap& source) {
        Bitmap result;
        const tk::Rect whole { 0, 0, source.width(), source.height() };
        switch (m_resizeMode) {
        case ResizeMode::Horizontal:
            result.setSize(source.width() + dx, source.height());
            createHorizontalSkinImage(result, source, whole, m_glowOffsets.left, m_glowOffsets.right,
                source.width() + dx, true);
            break;
        case ResizeMode::Both:
            result.setSize(source.width() + dx, source.height() + dy);
            createStretchImage(result, source, whole,
                { m_glowOffsets.left, m_glowOffsets.top, source.width() - m_glowOffsets.right,
                    source.height() - m_glowOffsets.bottom },
                true);
            break;
        default:
            result.assign(source);
            break;
        }
        tk::Bitmap out;
        out.setSize(result.width(), result.height());
        BitBlt(out.canvas().handle(), 0, 0, result.width(), result.height(), result.dc(), 0, 0, SRCCOPY);
        return out;
    };
    const tk::Bitmap glow = sized(*image);
    const tk::Bitmap glowMask = sized(*mask);
    const POINT origin = clientToScreen({ 0, 0 });
    // The layer is placed in screen coordinates, and the offsets move it up and left so that it
    // reaches past the button: an origin of 200 with an offset of 6 starts the glow at 194.
    m_layerManager->show(origin.x - m_glowShowOffset.x, origin.y - m_glowShowOffset.y, glow, glowMask, m_glowAlpha);
}

// A glow on the screen goes, even when the settings that showed it have changed since.
void SkinButton::hideLayer()
{
    if (m_layerManager->isVisible())
        m_layerManager->hide();
}

} // namespace skin
