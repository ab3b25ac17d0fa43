/*
 * Draws and runs a lightweight button that can be flat, transparent, grouped, repeating, animated
 * or morphing between its normal and hot images. Mouse and enter/leave messages change m_mouseIn
 * and m_down, and those two flags with the morph factor m_morphKf decide which look paint() picks.
 * Each paint first copies the skin section into m_look, then draws a section image or, without a
 * skin, a plain face, with the content on top. Handlers such as onPaint may delete the button, so
 * code that calls one checks a watch before it touches a member again.
 */
#include "skin/controls/SkinSpeedButton.h"

#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinImagesMenu.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/ColorHsv.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/EffectBitmap.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"
#include "toolkit/gui/ShortCut.h"
#include "toolkit/gui/Timer.h"
#include "toolkit/gui/WinControl.h"

#include <algorithm>

namespace skin {

using namespace buttonLook;

const tk::ClassInfo& SkinSpeedButton::staticClassInfo()
{
    using namespace controlNames;
    using B = SkinSpeedButton;
    // Built once, on the first call, and shared by every later one. The last argument is the
    // factory that creates a button for a given owner.
    static const tk::ClassInfo info = [] {
        std::vector<std::shared_ptr<const tk::PropertyInfo>> properties {
            tk::property<B>("CheckedMode", &B::checkedMode, &B::setCheckedMode).defaultValue(false),
            tk::componentProperty<B>("ImageList", &B::imageList, &B::setImageList),
            tk::property<B>("UseSkinSize", &B::useSkinSize, &B::setUseSkinSize).defaultValue(true),
            tk::property<B>("UseSkinFontColor", &B::useSkinFontColor, &B::setUseSkinFontColor).defaultValue(true),
            tk::property<B>("WidthWithCaption", &B::widthWithCaption, &B::setWidthWithCaption).defaultValue(0),
            tk::property<B>("WidthWithoutCaption", &B::widthWithoutCaption, &B::setWidthWithoutCaption).defaultValue(0),
            tk::property<B>("ImageIndex", &B::imageIndex, &B::setImageIndex).defaultValue(0),
            tk::property<B>("RepeatMode", &B::repeatMode, &B::setRepeatMode).defaultValue(false),
            tk::property<B>("RepeatInterval", &B::repeatInterval, &B::setRepeatInterval).defaultValue(100),
            tk::property<B>("Transparent", &B::transparent, &B::setTransparent).defaultValue(false),
            tk::property<B>("Flat", &B::flat, &B::setFlat).defaultValue(false),
            tk::property<B>("AllowAllUp", &B::allowAllUp, &B::setAllowAllUp).defaultValue(false),
            tk::property<B>("Down", &B::down, &B::setDown).defaultValue(false),
            tk::property<B>("GroupIndex", &B::groupIndex, &B::setGroupIndex).defaultValue(0),
            tk::property<B>("ShowCaption", &B::showCaption, &B::setShowCaption).defaultValue(true),
        };
        const auto placement = placementProperties<B>();
        properties.insert(properties.end(), placement.begin(), placement.end());
        return tk::ClassInfo(std::string(speedButtonClass), &GraphicSkinCustomControl::staticClassInfo(),
            std::move(properties), [](tk::Component* owner) { return new SkinSpeedButton(owner); });
    }();
    return info;
}

SkinSpeedButton::SkinSpeedButton(tk::Component* owner)
    : GraphicSkinCustomControl(owner)
    , ButtonContent(*this, 0)
{
    // A 25 by 25 square is the starting size; CaptureMouse keeps mouse moves coming while the
    // button is held, which mouseMove needs to notice the pointer crossing the edge.
    setBounds(0, 0, 25, 25);
    for (tk::ControlStyle style : { tk::ControlStyle::AcceptsControls, tk::ControlStyle::ClickEvents,
             tk::ControlStyle::Framed, tk::ControlStyle::ParentBackground })
        setStyle(style, false);
    setStyle(tk::ControlStyle::CaptureMouse, true);
    setStyle(tk::ControlStyle::Opaque, true);
    setStyle(tk::ControlStyle::DoubleClicks, true);
    setSkinDataName(std::string(controlNames::sections::toolButton));
}

SkinSpeedButton::~SkinSpeedButton() { onPaint = {}; }

bool SkinSpeedButton::skinEffects() const { return skinEffectsOn(skinData()); }

SpeedButtonLook SkinSpeedButton::look() const
{
    // A flat button is presented as non-flat in the designer, so that its face stays visible
    // there.
    const bool designing = hasState(tk::ComponentState::Designing);
    return { m_down, m_mouseIn, m_groupIndex != 0, m_menuTracked, m_flat && !designing, transparent() };
}

// Properties ---------------------------------------------------------------------------------

void SkinSpeedButton::setTransparentNoRepaint(bool transparent)
{
    // Transparency is kept as the inverse of the Opaque style. Nothing is repainted here, so the
    // caller has to invalidate, or be about to repaint anyway.
    setStyle(tk::ControlStyle::Opaque, !transparent);
}

void SkinSpeedButton::setTransparent(bool transparent)
{
    setTransparentNoRepaint(transparent);
    // The parent repaints under a control that turns transparent.
    invalidate();
}

void SkinSpeedButton::setFlat(bool flat)
{
    // Flat drives transparency both ways: turning it on makes the idle button transparent, and
    // turning it off makes it opaque again, whatever was set through setTransparent before.
    m_flat = flat;
    setTransparent(flat);
}

void SkinSpeedButton::setDown(bool down)
{
    m_down = down;
    // Both directions start from the fully hot image. Going down needs no animation, so the timer
    // stops; coming up starts it, and morphTick then moves the factor according to m_mouseIn, back
    // towards the normal image if the mouse is elsewhere.
    if (morphingApplies()) {
        m_morphKf = 1;
        if (down)
            m_morphTimer.stop();
        else
            m_morphTimer.start(morphInterval);
    }
    // A flat button released from code with no mouse over it gets no leave message to restore its
    // transparency, so that is done here. The invalidate below does the repaint.
    if (m_flat && !m_mouseIn && !transparent() && !down && !hasState(tk::ComponentState::Designing))
        setTransparentNoRepaint(true);
    invalidate();
    releaseGroup(*this);
}

void SkinSpeedButton::setShowCaption(bool show)
{
    if (show == m_showCaption)
        return;
    m_showCaption = show;
    // The width switches only when both widths are set. With 80 and 24, hiding the caption gives a
    // width of 24 and showing it gives 80; if either is 0 the width stays and the button is just
    // repainted.
    if (m_widthWithCaption > 0 && m_widthWithoutCaption > 0)
        setWidth(show ? m_widthWithCaption : m_widthWithoutCaption);
    else
        invalidate();
}

void SkinSpeedButton::notification(tk::Component* component, tk::Operation operation)
{
    GraphicSkinCustomControl::notification(component, operation);
    contentNotification(component, operation);
}

void SkinSpeedButton::loaded()
{
    GraphicSkinCustomControl::loaded();
    // Reading Flat turns the button transparent, and setDown never turns it opaque, so a flat
    // button stored as down would come up without its face. This is settled only once all
    // properties are in, as their order then does not matter.
    if (m_flat && transparent() && m_down)
        setTransparentNoRepaint(false);
}

void SkinSpeedButton::buttonClick() { onClick(this); }

void SkinSpeedButton::refreshButton()
{
    // Goes straight to the idle state: the factor is set to 0 instead of being run down by the
    // timer, and running frames are stopped.
    m_mouseIn = false;
    m_down = false;
    if (morphingApplies())
        m_morphKf = 0;
    if (skinEffects())
        stopFrames();
    invalidate();
}

// Section copy ------------------------------------------------------------------------------

void SkinSpeedButton::getSkinData()
{
    GraphicSkinCustomControl::getSkinData();
    // Cleared before the early returns, so that a button whose section is gone or of another type
    // does not go on animating or morphing with the previous section's data.
    m_look.animateSkinRect = {};
    m_look.morphing = false;
    if (m_index == -1)
        return;
    const auto* data = sectionAs<ButtonControlData>();
    if (!data)
        return;
    m_look = buttonSectionLook(*data);
    // A transparent button shows the parent while idle: there is no normal image to morph from.
    m_look.morphing = data->morphing && !transparent();
    m_menuMarkerRect = data->menuMarkerRect;
    // Empty marker rectangles fall back in a chain, and the order matters: the down marker falls
    // back to the active one after that has itself been resolved. If the section gives only the
    // normal marker, all four end up the same.
    m_menuMarkerActiveRect = data->menuMarkerActiveRect.isEmpty() ? m_menuMarkerRect : data->menuMarkerActiveRect;
    m_menuMarkerDownRect = data->menuMarkerDownRect.isEmpty() ? m_menuMarkerActiveRect : data->menuMarkerDownRect;
    m_menuMarkerFlatRect = data->menuMarkerFlatRect.isEmpty() ? m_menuMarkerRect : data->menuMarkerFlatRect;
    m_menuMarkerTransparentColor = data->menuMarkerTransparentColor;
    // Has to follow the copy above, which on every paint resets the rectangles to the section's
    // own.
    if (skinEffects())
        m_frames.showCurrentFrame(m_look.animateSkinRect, m_look.skinRect, m_look.activeSkinRect);
}

void SkinSpeedButton::calcSize(int& width, int& height) { calcFreeSize(width, height, m_useSkinSize); }

void SkinSpeedButton::changeSkinData()
{
    // Frames and morph steps belong to the old section, so both stop before the new one is read.
    stopFrames();
    m_morphTimer.stop();
    // The new size and look run OnResize and the paint's handler, which may delete the button.
    const tk::ComponentWatch<SkinSpeedButton> alive(this);
    GraphicSkinCustomControl::changeSkinData();
    // With the mouse already over the button, the factor starts at its hot end, so the new skin
    // shows the hot look at once instead of fading in from normal.
    if (alive && morphingApplies() && m_index != -1 && m_mouseIn && !transparent())
        m_morphKf = 1;
}

// Painting ----------------------------------------------------------------------------------

void SkinSpeedButton::drawContent(tk::Canvas& canvas, const tk::Rect& rect, bool down, bool active)
{
    // A hidden caption is passed on as an empty string. An item chosen in an images menu takes
    // precedence; the button's own glyph or image is drawn only when there is no such choice to
    // draw.
    const std::wstring caption = m_showCaption ? text() : std::wstring();
    if (!drawImagesMenuChoice(canvas, rect, caption, m_showCaption))
        drawGlyphOrImage(canvas, rect, caption, down, active, ImageFirst::Glyph);
}

void SkinSpeedButton::selectIdleFont(tk::Canvas& canvas)
{
    // This text lies directly on the parent, not on the section's image, so its colour comes from
    // the skin's general colours and not from the section's font. The button's own font colour
    // remains when it is enabled and either has no skin or has UseSkinFontColor off.
    if (m_index != -1 && useSkinFont()) {
        selectSectionFont(canvas, m_look.font);
    } else {
        canvas.font().assign(defaultFont());
    }
    tk::Color color = defaultFont().color();
    if (m_index != -1) {
        if (!enabled())
            color = skinData()->skinColors.btnShadow;
        else if (m_useSkinFontColor)
            color = skinData()->skinColors.btnText;
    } else if (!enabled()) {
        color = tk::colors::BtnShadow;
    }
    // Set last, because assigning a font above replaces the colour too.
    canvas.font().setColor(color);
}

void SkinSpeedButton::paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    getSkinData();
    int w = width();
    int h = height();
    calcSize(w, h);
    const SpeedButtonLook state = look();
    const bool skinned = m_index != -1;
    const bool downLook = showsDownLook(state, skinned);
    // A factor of 1 counts as active even after the mouse has left. Without it the button would
    // flash its normal image between the leave and the first timer tick, which then lowers the
    // factor and starts the blend.
    const bool active = m_mouseIn || (skinned && morphingApplies() && m_morphKf >= 1);
    // Drawn straight to the canvas and not through the buffer, because a buffer would cover the
    // parent's pixels with its own.
    if (!downLook && !active && transparent()) {
        // The idle transparent button: only its content over the parent.
        tk::Canvas& c = canvas();
        selectIdleFont(c);
        const tk::Rect r = skinned ? m_sized.clientRect : tk::Rect { 0, 0, width(), height() };
        bool drawDefault = true;
        if (onPaint) {
            const tk::ComponentWatch<SkinSpeedButton> alive(this);
            onPaint(*this, c, r, m_down, m_mouseIn, drawDefault);
            if (!alive)
                return;
        }
        if (drawDefault)
            drawContent(c, r, false, false);
        return;
    }
    if (!skinned) {
        paintBuffered([this](Bitmap& buffer) { paintDefault(buffer); });
        return;
    }
    paintBuffered([&](Bitmap& buffer) {
        // Only a factor strictly between 0 and 1 needs two images; at 0 or 1 the branches below
        // draw a single one. Both looks are rendered complete with their content, so captions and
        // glyphs blend along with the background.
        if (morphingApplies() && m_morphKf > 0 && m_morphKf < 1 && !transparent()) {
            Bitmap normal;
            Bitmap hot;
            normal.setSize(width(), height());
            hot.setSize(width(), height());
            // Each look's paint handler may delete the button or its store.
            const SectionWatch section(*this, skinData());
            // drawStateImage returns nothing to say that a handler destroyed the button or the
            // skin, hence the check after each call.
            drawStateImage(normal, m_look.skinRect, false, false);
            if (!section.intact())
                return;
            drawStateImage(hot, m_look.activeSkinRect, true, false);
            if (!section.intact())
                return;
            const std::unique_ptr<EffectBitmap> from = EffectBitmap::fromBitmap(normal.handle());
            const std::unique_ptr<EffectBitmap> to = EffectBitmap::fromBitmap(hot.handle());
            // The blend is written into the from image, which is why that one is drawn afterwards.
            morphImages(*from, *to, m_morphKf, m_look.morphKind);
            from->draw(buffer.dc(), 0, 0);
        } else if (downLook) {
            // Down wins over active, and active over disabled. The down look is drawn as active
            // too, since selectSkinFont uses the down colour only when both flags are set.
            drawStateImage(buffer, m_look.downSkinRect, true, true);
        } else if (active) {
            drawStateImage(buffer, m_look.activeSkinRect, true, false);
        } else if (!enabled() && !m_look.disabledSkinRect.isEmpty()) {
            drawStateImage(buffer, m_look.disabledSkinRect, false, false);
        } else {
            drawStateImage(buffer, m_look.skinRect, false, false);
        }
    });
}

void SkinSpeedButton::paintDefault(Bitmap& bitmap)
{
    tk::Canvas canvas(bitmap.dc());
    const tk::Rect r { 0, 0, width(), height() };
    // The framed faces differ only in colours. FlatOpaque is a bare fill without a frame, and None
    // leaves the buffer as it was.
    switch (speedFace(look())) {
    case SpeedFace::Down: frameAndFill(canvas, r, hotFrame, downFill); break;
    case SpeedFace::Active: frameAndFill(canvas, r, hotFrame, activeFill); break;
    case SpeedFace::Normal: frameAndFill(canvas, r, darkerColor(tk::colors::BtnFace, 15), tk::colors::BtnFace); break;
    case SpeedFace::FlatOpaque:
        canvas.brush().setColor(tk::colors::BtnFace);
        canvas.fillRect(r);
        break;
    case SpeedFace::None: break;
    }
    canvas.font().assign(defaultFont());
    if (!enabled())
        canvas.font().setColor(tk::colors::BtnShadow);
    bool drawDefault = true;
    // The face is already drawn at this point, so a handler that clears drawDefault replaces only
    // the content.
    if (onPaint) {
        const tk::ComponentWatch<SkinSpeedButton> alive(this);
        onPaint(*this, canvas, r, m_down, m_mouseIn, drawDefault);
        if (!alive)
            return;
    }
    if (drawDefault)
        drawContent(canvas, r, false, m_mouseIn);
}

void SkinSpeedButton::selectSkinFont(tk::Canvas& canvas, bool active, bool down)
{
    if (useSkinFont()) {
        selectSectionFont(canvas, m_look.font);
    } else {
        canvas.font().assign(defaultFont());
    }
    // The section's normal colour is the starting point. Disabled always takes the section's
    // disabled colour, even with UseSkinFontColor off; that option replaces the skin's colours
    // only while the button is enabled.
    tk::Color color = m_look.font.color;
    if (enabled() && !m_useSkinFontColor)
        color = defaultFont().color();
    else if (!enabled())
        color = m_look.disabledFontColor;
    else if (active && down)
        color = m_look.downFontColor;
    else if (active)
        color = m_look.activeFontColor;
    canvas.font().setColor(color);
}

void SkinSpeedButton::drawStateImage(Bitmap& bitmap, const tk::Rect& rect, bool active, bool down)
{
    // UseSkinSize takes precedence over the resize mode. With ResizeMode::None or no picture no
    // background is drawn, yet the font, the handler and the content still follow.
    if (m_picture) {
        if (m_useSkinSize || m_resizeMode == ResizeMode::Both)
            createControlImage(bitmap, m_picture, rect);
        else if (m_resizeMode == ResizeMode::Fixed)
            m_picture->draw(bitmap, tk::Rect { 0, 0, bitmap.width(), bitmap.height() }, rect);
        else if (m_resizeMode != ResizeMode::None)
            createStretchImage(bitmap, *m_picture, rect, m_section.clientRect, true);
    }
    tk::Canvas canvas(bitmap.dc());
    selectSkinFont(canvas, active, down);
    bool drawDefault = true;
    if (onPaint) {
        // The handler may remove the skin as well as the button, and the drawing below relies on
        // both, so this watches more than the button's own lifetime.
        const SectionWatch section(*this, skinData());
        onPaint(*this, canvas, m_sized.clientRect, down, active, drawDefault);
        if (!section.intact())
            return;
    }
    if (drawDefault)
        drawContent(canvas, m_sized.clientRect, down, active);
}

// Morph and frames --------------------------------------------------------------------------

void SkinSpeedButton::morphOrRepaint()
{
    // A flat or transparent button has no normal image to blend from and is repainted at once. A
    // timer that already runs is left alone: each tick reads m_mouseIn, so a morph under way turns
    // round by itself when the mouse comes or goes.
    if (!morphingApplies() || m_index == -1 || transparent() || m_flat)
        invalidate();
    else if (!m_morphTimer.running())
        m_morphTimer.start(morphInterval);
}

void SkinSpeedButton::morphTick()
{
    // The skin may have changed since the last tick. If there is nothing left to morph, the factor
    // jumps to the end that matches the mouse and the timer stops.
    getSkinData();
    if (m_index == -1 || !morphingApplies()) {
        m_morphKf = m_mouseIn ? 1 : 0;
        m_morphTimer.stop();
        return;
    }
    // Qualified because this method's own name hides the free function that computes the next
    // factor.
    const MorphTick tick = skin::morphTick(m_morphKf, m_mouseIn);
    m_morphKf = tick.factor;
    if (tick.stop)
        m_morphTimer.stop();
    invalidate();
}

void SkinSpeedButton::startFrames(bool forward)
{
    // A flat button never animates.
    if (m_flat)
        m_frames.stop();
    else
        m_frames.start(forward, m_look.animateInterval);
}

// Mouse and messages ------------------------------------------------------------------------

void SkinSpeedButton::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnMouseDown may delete the button.
    const tk::ComponentWatch<SkinSpeedButton> alive(this);
    GraphicSkinCustomControl::mouseDown(button, shift, x, y);
    if (!alive || button != tk::MouseButton::Left || !enabled())
        return;
    if (framesApply())
        stopFrames();
    // A press can arrive without an enter message before it, so the pointer is taken to be inside;
    // release() is later given this flag.
    if (!m_down)
        m_mouseIn = true;
    press();
}

void SkinSpeedButton::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnMouseUp may delete the button.
    const tk::ComponentWatch<SkinSpeedButton> alive(this);
    GraphicSkinCustomControl::mouseUp(button, shift, x, y);
    // Acts only on a press that began on this button. m_mouseIn, kept current by mouseMove during
    // the drag, tells release() whether the pointer was still inside.
    if (alive && button == tk::MouseButton::Left && m_mouseDown)
        release(m_mouseIn);
}

void SkinSpeedButton::mouseMove(tk::ShiftState shift, int x, int y)
{
    // OnMouseMove may delete the button.
    const tk::ComponentWatch<SkinSpeedButton> alive(this);
    GraphicSkinCustomControl::mouseMove(shift, x, y);
    if (!alive || !m_mouseDown)
        return;
    // While the button is held, crossings are worked out from the coordinates. Comparing with
    // m_mouseIn sends one message per crossing instead of one per move, and the handlers below
    // then update the flag.
    const bool inside = x >= 0 && x <= width() && y >= 0 && y <= height();
    if (!inside && m_mouseIn)
        perform(tk::cm::MouseLeave);
    else if (inside && !m_mouseIn)
        perform(tk::cm::MouseEnter);
}

void SkinSpeedButton::cmMouseEnter(tk::Message& message)
{
    const bool designing = hasState(tk::ComponentState::Designing);
    const bool grouped = m_groupIndex != 0;
    // False for a grouped button that is latched down: it keeps its pressed look, so entering
    // neither changes its transparency nor starts an animation.
    const bool eager = (!grouped || !m_down) && enabled();
    if (m_flat && eager && !designing)
        setTransparentNoRepaint(false);
    // OnMouseEnter may delete the button.
    const tk::ComponentWatch<SkinSpeedButton> alive(this);
    GraphicSkinCustomControl::cmMouseEnter(message);
    if (!alive || !enabled() || designing)
        return;
    m_mouseIn = true;
    if (eager) {
        // Being down here means an ungrouped button, for example one still held while the pointer
        // comes back. It shows its final look at once, without frames or a morph.
        if (m_down) {
            if (morphingApplies())
                m_morphKf = 1;
            invalidate();
        } else {
            if (framesApply())
                startFrames(true);
            morphOrRepaint();
        }
    }
    // Dragging off a held repeating button stops the repeats in cmMouseLeave, and coming back
    // resumes them here. Grouped buttons do not repeat, as for them down is a lasting state.
    if (m_down && repeatMode() && !grouped && m_mouseDown)
        startRepeat();
}

void SkinSpeedButton::cmMouseLeave(tk::Message& message)
{
    const bool designing = hasState(tk::ComponentState::Designing);
    const bool grouped = m_groupIndex != 0;
    const bool eager = (!grouped || !m_down) && enabled();
    // Undoes what cmMouseEnter did, so a flat button shows the parent again, unless it is latched
    // down in a group.
    if (m_flat && eager && !designing)
        setTransparentNoRepaint(true);
    // OnMouseLeave may delete the button.
    const tk::ComponentWatch<SkinSpeedButton> alive(this);
    GraphicSkinCustomControl::cmMouseLeave(message);
    if (!alive || !enabled() || designing)
        return;
    m_mouseIn = false;
    // m_down is read anew, since the leave handler may have changed it.
    if (!grouped || !m_down) {
        if (framesApply())
            startFrames(false);
        morphOrRepaint();
    }
    if (m_down && repeatMode() && !grouped)
        m_repeatTimer.stop();
}

void SkinSpeedButton::cmDialogChar(tk::Message& message)
{
    // The accelerator works only if the user could also click the button: enabled, visible and on
    // a parent that is showing.
    if (tk::isAccel(static_cast<wchar_t>(message.wParam), text()) && enabled() && visible() && parent()
        && parent()->showing()) {
        // The click handler may delete the button, so afterwards only the message is touched; a
        // result of 1 marks the key as handled.
        buttonClick();
        message.result = 1;
        return;
    }
    GraphicSkinCustomControl::cmDialogChar(message);
}

void SkinSpeedButton::cmTextChanged(tk::Message& message)
{
    GraphicSkinCustomControl::cmTextChanged(message);
    invalidate();
}

void SkinSpeedButton::cmEnabledChanged(tk::Message& message)
{
    GraphicSkinCustomControl::cmEnabledChanged(message);
    // A morph under way would go on fading towards a look that no longer fits, so it is cut short
    // at the normal image.
    if (morphingApplies()) {
        m_morphTimer.stop();
        m_morphKf = 0;
    }
    m_mouseIn = false;
    // m_mouseIn has just been cleared, so no leave message can be relied on to restore
    // transparency. A latched group button stays opaque to keep its down face.
    if (m_flat && (m_groupIndex == 0 || !m_down) && !hasState(tk::ComponentState::Designing))
        setTransparentNoRepaint(true);
    invalidate();
}

} // namespace skin
