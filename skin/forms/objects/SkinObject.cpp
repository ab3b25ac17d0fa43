/*
 * Keeps the state of an object on a skinned frame, chooses which of its looks to draw, and reports
 * the mouse to the host. Mouse events set the hot and down states, then redraw either draws at
 * once or starts the morph timer, and doMorphing moves the factor one step and draws. The drawing
 * methods only read that state, so it must be set before they are called. Host calls may delete
 * the object, which is why a ComponentWatch is tested between them.
 */
#include "skin/forms/objects/SkinObject.h"

#include "skin/controls/ButtonState.h"
#include "skin/data/ObjectData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/Bitmap.h"
#include "skin/forms/objects/MorphLooks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

namespace {

// A numbered picture of the skin, or null for an index it does not have.
const Bitmap* skinPicture(const SkinData& skin, int index)
{
    const auto& pictures = skin.pictures();
    if (index < 0 || static_cast<size_t>(index) >= pictures.size())
        return nullptr;
    const Bitmap* picture = pictures[static_cast<size_t>(index)].get();
    // An empty picture is answered as null, so callers have a single case to test.
    return picture && !picture->empty() ? picture : nullptr;
}

} // namespace

// The sides are computed in 64 bits because right minus left can exceed an int, as from
// -2000000000 to 2000000000. Code that sizes a bitmap from a skin's rectangle asks this first.
bool fitsObjectBitmap(const tk::Rect& rect)
{
    const std::int64_t width = std::int64_t(rect.right) - rect.left;
    const std::int64_t height = std::int64_t(rect.bottom) - rect.top;
    return width > 0 && height > 0 && width <= maxObjectSide && height <= maxObjectSide;
}

// The pictures are borrowed from the skin data, not copied, so the object must not be used after
// that data goes. Without a description the fields keep their initial values.
SkinObject::SkinObject(ObjectHost& host, const ObjectData* data)
    : m_host(host)
{
    const SkinData* store = host.objectSkinData();
    if (data) {
        m_frame.idName = data->idName;
        m_hint = data->hint;
        m_frame.inPicture = data->skinRectInAPicture;
        m_skinRect = data->skinRect;
        m_activeSkinRect = data->activeSkinRect;
        m_inactiveSkinRect = data->inactiveSkinRect;
        m_morphing = data->morphing;
        m_morphKind = data->morphKind;
        m_glowLayerPictureIndex = data->glowLayerPictureIndex;
        m_glowLayerMaskPictureIndex = data->glowLayerMaskPictureIndex;
        m_glowLayerOffsetX = data->glowLayerOffsetX;
        m_glowLayerOffsetY = data->glowLayerOffsetY;
        m_glowLayerAlphaBlendValue = data->glowLayerAlphaBlendValue;
        if (store) {
            m_activePicture = skinPicture(*store, data->activePictureIndex);
            m_activeMaskPicture = skinPicture(*store, data->activeMaskPictureIndex);
        }
    }
    // Without the picture of its states the object has no hot look, and so does not morph.
    // The description is left as the skin has it, so that every object made from it gets the
    // same answer from the same pictures.
    if (!m_activePicture)
        m_activeSkinRect = {};
    // Has to follow the clearing above, so that a missing picture also turns morphing off.
    if (m_morphing && m_activeSkinRect.isEmpty())
        m_morphing = false;
    // The object starts where its look lies in the skin's picture.
    m_frame.rect = m_skinRect;
    if (store && !store->picture().empty())
        m_picture = &store->picture();
}

SkinObject::~SkinObject() = default;

// A store without content counts as no skin, so drawing and effects need just one null test.
const SkinData* SkinObject::skin() const
{
    const SkinData* store = m_host.objectSkinData();
    return store && !store->empty() ? store : nullptr;
}

void SkinObject::setMorphFactor(double factor)
{
    m_morphKf = std::clamp(factor, 0.0, 1.0);
}

// The point is in the mask's own coordinates. Without a mask every point hits; with one, black
// pixels hit, and other colours or points beyond its edges miss.
bool SkinObject::ptInMask(int x, int y) const
{
    if (!skin() || !m_activeMaskPicture)
        return true;
    if (x < 0 || y < 0 || x >= m_activeMaskPicture->width() || y >= m_activeMaskPicture->height())
        return false;
    return (m_activeMaskPicture->pixel(x, y) & 0xFFFFFF) == 0;
}

// Asked anew each time, so switching the effects off or going to a layered border stops morphing
// without touching m_morphing.
bool SkinObject::enableMorphing() const
{
    const SkinData* store = skin();
    return m_morphing && store && store->enableSkinEffects() && !m_host.showsFullLayeredBorder();
}

// True while the factor has not reached its end: at 0.4 in both directions, at 1 only when
// leaving, at 0 only when entering.
bool SkinObject::canMorph() const
{
    return (m_active && m_morphKf < 1) || (!m_active && m_morphKf > 0);
}

// The direction comes from m_active, so an object left halfway turns back from its present factor
// instead of jumping.
void SkinObject::doMorphing()
{
    setMorphFactor(morphTick(m_morphKf, m_active).factor);
    m_host.drawSkinObject(*this);
}

// While morphing is enabled nothing is drawn here; the picture changes with the steps of
// doMorphing.
void SkinObject::redraw()
{
    if (enableMorphing())
        m_host.startMorphTimer();
    else
        m_host.drawSkinObject(*this);
}

void SkinObject::copyLook(Bitmap& target, const Bitmap* source, const tk::Rect& look, int dx, int dy) const
{
    if (source && !look.isEmpty())
        source->draw(target, rect().translated(dx, dy), look);
}

// The first look that fits wins: the inactive one, the blend, the hot one, then the normal one.
// normalInActive tells which of the two pictures the normal rectangle refers to.
void SkinObject::drawLooks(Bitmap& target, bool update, int dx, int dy, const tk::Rect& normal, bool normalInActive,
    const tk::Rect& hot, const tk::Rect& inactive)
{
    const Bitmap* normalPicture = normalInActive ? m_activePicture : m_picture;
    // A disabled object skips the inactive look even when the form is inactive, and goes on to the
    // choices below.
    if (isEnabled() && !m_host.formActive() && !inactive.isEmpty()) {
        copyLook(target, m_activePicture, inactive, dx, dy);
        return;
    }
    // The same condition as SkinObject::canMorph, written out because SkinButtonObject overrides
    // that to hold still under an open menu. At either end the plain copies below do the work.
    const bool between = !(m_active && m_morphKf >= 1) && !(!m_active && m_morphKf <= 0);
    if (enableMorphing() && between && fitsObjectBitmap(rect()) && normalPicture && m_activePicture) {
        Bitmap normalLook;
        Bitmap hotLook;
        // Both looks are brought to the object's size, since morphLook does nothing for bitmaps of
        // different sizes.
        normalLook.setSize(rect().width(), rect().height());
        hotLook.setSize(rect().width(), rect().height());
        const tk::Rect whole { 0, 0, rect().width(), rect().height() };
        normalPicture->draw(normalLook, whole, normal);
        m_activePicture->draw(hotLook, whole, hot);
        morphLook(normalLook, hotLook, m_morphKf, m_morphKind);
        const tk::Rect at = rect().translated(dx, dy);
        normalLook.draw(target, at.left, at.top);
        return;
    }
    if (m_active && !hot.isEmpty()) {
        copyLook(target, m_activePicture, hot, dx, dy);
        return;
    }
    // A normal look from the main picture is copied only when update asks for it; one from the
    // active picture is copied regardless.
    if (update || normalInActive)
        copyLook(target, normalPicture, normal, dx, dy);
}

void SkinObject::draw(Bitmap& target, bool update, int dx, int dy)
{
    if (!skin())
        return;
    drawLooks(target, update, dx, dy, m_skinRect, skinRectInActivePicture(), m_activeSkinRect, m_inactiveSkinRect);
}

void SkinObject::drawAlpha(Bitmap&, int, int) { }

void SkinObject::doubleClick() { }

void SkinObject::mouseDown(int x, int y, MouseButton button)
{
    m_host.objectMouseDown(idName(), x, y, rect(), button);
}

void SkinObject::mouseUp(int x, int y, MouseButton button)
{
    // A release after the mouse has left is not reported to the host.
    if (m_mouseIn)
        m_host.objectMouseUp(idName(), x, y, rect(), button);
}

void SkinObject::mouseMove(int x, int y)
{
    m_host.objectMouseMove(idName(), x, y, rect());
}

void SkinObject::mouseEnter()
{
    // Both flags are set before redraw, which draws or morphs according to them.
    m_mouseIn = true;
    m_active = true;
    const tk::ComponentWatch<SkinObject> alive(this);
    if (!m_activeSkinRect.isEmpty())
        redraw();
    if (alive)
        m_host.objectMouseEnter(idName());
    if (alive)
        showLayer();
}

void SkinObject::mouseLeave()
{
    m_mouseIn = false;
    m_active = false;
    const tk::ComponentWatch<SkinObject> alive(this);
    if (!m_activeSkinRect.isEmpty())
        redraw();
    if (alive)
        m_host.objectMouseLeave(idName());
    if (alive)
        hideLayer();
}

tk::Rect SkinObject::placed(int dx, int dy) const
{
    return rect().translated(dx, dy);
}

tk::Rect SkinObject::screenRect() const
{
    const tk::Point origin = m_host.frameScreenOrigin();
    return rect().translated(origin.x, origin.y);
}

// The one condition for showing and hiding: a skin, a glow picture index other than -1, and the
// skin's glow setting.
const SkinData* SkinObject::glowSkin() const
{
    const SkinData* store = skin();
    return store && m_glowLayerPictureIndex != -1 && store->showCaptionButtonGlowFrames() ? store : nullptr;
}

void SkinObject::showGlow(bool menuLayer)
{
    const SkinData* store = glowSkin();
    if (!store)
        return;
    const Bitmap* picture = skinPicture(*store, m_glowLayerPictureIndex);
    const Bitmap* mask = skinPicture(*store, m_glowLayerMaskPictureIndex);
    // A glow whose picture or mask the skin lacks shows nothing.
    if (!picture || !mask)
        return;
    // The offsets are subtracted, so with the object at 100 an offset of 10 puts the glow at 90.
    // They are widened before the minus, as negating the smallest int would overflow.
    const tk::Rect glow = screenRect().translated(-std::int64_t(m_glowLayerOffsetX), -std::int64_t(m_glowLayerOffsetY));
    m_host.showObjectLayer(menuLayer, { glow.left, glow.top }, *picture, *mask,
        std::clamp(m_glowLayerAlphaBlendValue, 0, 255));
}

void SkinObject::hideGlow(bool menuLayer)
{
    // An object without a glow must not hide the layer, which may be showing another object's.
    if (glowSkin())
        m_host.hideObjectLayer(menuLayer);
}

void SkinObject::showLayer()
{
    showGlow(glowInMenuLayer());
}

void SkinObject::hideLayer()
{
    hideGlow(glowInMenuLayer());
}

// The host does the painting, so update is ignored and no skin is needed.
void UserObject::draw(Bitmap& target, bool, int dx, int dy)
{
    host().objectPaint(idName(), target, rect().translated(dx, dy));
}

SkinButtonObject::SkinButtonObject(ObjectHost& host, const ObjectData* data)
    : SkinObject(host, data)
{
    // For another kind of description both rectangles stay empty, and draw falls back to the base
    // looks.
    if (const auto* button = dynamic_cast<const ButtonObjectData*>(data)) {
        m_downRect = button->downRect;
        m_disableSkinRect = button->disableSkinRect;
    }
}

// A button held down by its open menu does not morph.
bool SkinButtonObject::canMorph() const
{
    return SkinObject::canMorph() && !(m_down && m_menuOpen);
}

// Disabled comes before pressed, and pressed shows only with the mouse over the button. A state
// without a rectangle of its own falls through to the base.
void SkinButtonObject::draw(Bitmap& target, bool update, int dx, int dy)
{
    if (!skin())
        return;
    if (!isEnabled() && !m_disableSkinRect.isEmpty())
        copyLook(target, activePicture(), m_disableSkinRect, dx, dy);
    else if (m_down && isMouseIn() && !m_downRect.isEmpty())
        copyLook(target, activePicture(), m_downRect, dx, dy);
    else
        SkinObject::draw(target, update, dx, dy);
}

void SkinButtonObject::setDownState(bool down)
{
    m_down = down;
    // A hot button jumps to its full hot look, so the release does not resume a half-finished
    // blend.
    if (enableMorphing() && isHot())
        setMorphFactor(1);
    const tk::ComponentWatch<SkinObject> alive(this);
    host().drawSkinObject(*this);
    // A button released with the mouse elsewhere still has to fade, which the direct draw above
    // does not start.
    if (alive && enableMorphing() && !m_down)
        redraw();
}

void SkinButtonObject::mouseDown(int x, int y, MouseButton button)
{
    // A disabled button ignores the press entirely, so the host hears nothing of it either.
    if (!isEnabled())
        return;
    const tk::ComponentWatch<SkinObject> alive(this);
    if (button == MouseButton::Left && !m_down) {
        // The pressed look is drawn before the menu opens; the host learns of the press only after
        // that.
        setDownState(true);
        if (alive)
            popupObjectMenu();
    }
    if (alive)
        SkinObject::mouseDown(x, y, button);
}

void SkinButtonObject::mouseUp(int x, int y, MouseButton button)
{
    if (!isEnabled())
        return;
    const tk::ComponentWatch<SkinObject> alive(this);
    // Held down by its open menu, the button comes up when the menu closes; a button whose
    // menu did not open comes up like any other.
    if (button == MouseButton::Left && !m_menuOpen && m_down)
        setDownState(false);
    if (alive)
        SkinObject::mouseUp(x, y, button);
}

void SkinButtonObject::mouseEnter()
{
    setMouseIn(true);
    setHot(true);
    const tk::ComponentWatch<SkinObject> alive(this);
    // Coming back to a button still held down skips the morph and shows its down look at full
    // factor. In the other case a button with a menu shows its glow before the host hears of the
    // mouse, one without a menu after.
    if (!m_down || m_downRect.isEmpty()) {
        if (!activeSkinRect().isEmpty())
            redraw();
        if (alive && m_menuItem)
            showLayer();
    } else {
        if (enableMorphing())
            setMorphFactor(1);
        host().drawSkinObject(*this);
    }
    if (alive)
        host().objectMouseEnter(idName());
    if (alive && !m_menuItem)
        showLayer();
}

void SkinButtonObject::mouseLeave()
{
    setMouseIn(false);
    setHot(false);
    const tk::ComponentWatch<SkinObject> alive(this);
    // Held by its open menu, the button keeps its look and glow when the mouse moves off;
    // menuClosed settles its state later.
    if (!(m_menuOpen && m_down)) {
        if (m_menuItem)
            hideLayer();
        host().drawSkinObject(*this);
        if (alive)
            redraw();
    }
    if (alive)
        host().objectMouseLeave(idName());
    if (alive && !m_menuItem)
        hideLayer();
}

void SkinButtonObject::popupObjectMenu()
{
    // Without a menu to show, m_menuOpen stays false and mouseUp raises the button as usual.
    if (!m_menuItem || !host().menuHasItems(*m_menuItem))
        return;
    // Both layers are cleared, as a glow may be standing in either; the button's own is then shown
    // again if the mouse is over it.
    host().hideObjectLayer(false);
    host().hideObjectLayer(true);
    if (isMouseIn())
        showLayer();
    // The messages handled while the menu shows may delete the button.
    const tk::ComponentWatch<SkinObject> alive(this);
    const bool open = host().popupObjectMenu(*this, *m_menuItem, screenRect(), m_popupUp);
    if (alive)
        m_menuOpen = open;
}

void SkinButtonObject::menuClosed()
{
    // Cleared before setDownState, because canMorph would otherwise still see an open menu. The
    // state change comes last, as its drawing may delete the button.
    m_menuOpen = false;
    if (m_down)
        setDownState(false);
}

} // namespace skin
