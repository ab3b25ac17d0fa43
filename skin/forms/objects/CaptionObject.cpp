/*
 * Builds the skinned caption as a background image with the text drawn on it, then copies it to
 * the target. The activity state, the morph factor and the frame counter together decide whether
 * draw() shows a strip frame, a cross-fade or a still look. startAnimation() sets that counter,
 * stepAnimation() moves it and asks the host for a repaint, and draw() reads it. Text goes out
 * through the host, whose handlers may delete the object, so drawText() reports survival and
 * callers stop touching members once it returns false.
 */
#include "skin/forms/objects/CaptionObject.h"

#include "skin/data/SkinData.h"
#include "skin/forms/objects/MorphLooks.h"
#include "skin/forms/objects/QuickButtons.h"
#include "skin/graphics/Bitmap.h"
#include "skin/graphics/NinePart.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skin {

namespace {

// Callers compute in 64 bits and narrow here, so extreme skin coordinates end at a bound instead
// of overflowing an int.
int clampedInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -maxObjectSide * 4, maxObjectSide * 4));
}

} // namespace

tk::Point captionTextOrigin(const tk::Rect& area, tk::Size extent, tk::Alignment alignment, bool centred,
    int fontHeight)
{
    // Each half is rounded down by itself: an area 21 high from top 0 and a text 13 high give 10 -
    // 6 = 4, or 3 with an odd font height.
    const std::int64_t y = std::int64_t(area.top) + area.wideHeight() / 2 - extent.height / 2;
    std::int64_t x = area.left;
    // Text wider than the area is not cut here: centred or right-aligned, it starts left of the
    // area.
    if (centred || alignment == tk::Alignment::Center)
        x = std::int64_t(area.left) + area.wideWidth() / 2 - extent.width / 2;
    else if (alignment == tk::Alignment::Right)
        x = std::int64_t(area.right) - extent.width;
    return { clampedInt(x), clampedInt(y - (fontHeight % 2 != 0 ? 1 : 0)) };
}

CaptionObject::CaptionObject(ObjectHost& host, const CaptionObjectData& data)
    : SkinObject(host, &data)
    , m_data(data)
    , m_textRect(data.textRect)
    , m_stretchEffect(data.stretchEffect)
    , m_animateSkinRect(data.animateSkinRect)
    , m_frameCount(data.frameCount)
    , m_animateInterval(data.animateInterval)
    , m_inactiveAnimation(data.inactiveAnimation)
    , m_dividerRect(data.dividerRect)
    , m_inactiveDividerRect(data.inactiveDividerRect)
    , m_dividerTransparent(data.dividerTransparent)
    , m_dividerTransparentColor(data.dividerTransparentColor)
    , m_officeBgRect(data.officeBgRect)
{
}

bool CaptionObject::enableAnimation() const
{
    const SkinData* store = skin();
    return store && store->enableSkinEffects() && !m_animateSkinRect.isEmpty() && m_frameCount > 0
        && activePicture();
}

void CaptionObject::startAnimation(bool active)
{
    m_incTime = animationTick;
    // Activation counts up from the first frame. Deactivation counts down from the last one, or
    // goes straight to 0, the still look, when the skin has no inactive animation. The direction
    // itself comes from isHot() in stepAnimation(), so the activity set on the object has to agree
    // with this argument.
    m_currentFrame = active ? 1 : (m_inactiveAnimation ? m_frameCount : 0);
}

bool CaptionObject::stepAnimation()
{
    if (!enableAnimation())
        return false;
    // Ticks that only add up time also return true, meaning the animation is still running. With a
    // tick of 25 and an interval of 100, three calls wait and the fourth moves the frame.
    if (m_incTime < m_animateInterval) {
        m_incTime += animationTick;
        return true;
    }
    // The hot animation runs one step past the last frame; at the largest frame count that
    // step is not taken, so the counter cannot overflow.
    if (isHot() && m_currentFrame <= m_frameCount && m_currentFrame < std::numeric_limits<int>::max()) {
        // With 5 frames the counter ends at 6, where draw() no longer takes the strip branch and
        // so paints the still active look.
        ++m_currentFrame;
    } else if (!isHot() && m_currentFrame > 0) {
        --m_currentFrame;
    } else {
        // The counter rests at its end for this activity, so nothing is repainted.
        return false;
    }
    // The repaint can end in the deletion of this object, so the timer is reset only if the watch
    // still holds.
    const tk::ComponentWatch<SkinObject> alive(this);
    host().drawSkinObject(*this);
    if (alive)
        m_incTime = animationTick;
    return true;
}

tk::Rect CaptionObject::animationFrameRect(int frame) const
{
    if (m_frameCount <= 0)
        return {};
    const tk::Rect& strip = m_animateSkinRect;
    const std::int64_t n = std::clamp(frame, 1, m_frameCount) - 1;
    // A strip taller than the caption's skin rectangle has its frames stacked, otherwise they
    // stand side by side. A strip 100 high with 5 frames over a caption 20 high puts frame 3 at
    // top + 40.
    if (strip.wideHeight() > skinRect().wideHeight()) {
        const std::int64_t height = strip.wideHeight() / m_frameCount;
        return tk::Rect::sized(strip.left, strip.top + n * height, strip.wideWidth(), height);
    }
    const std::int64_t width = strip.wideWidth() / m_frameCount;
    return tk::Rect::sized(strip.left + n * width, strip.top, width, strip.wideHeight());
}

// On false the image is left as it was, and the caller draws nothing from it.
bool CaptionObject::captionImage(Bitmap& image, const tk::Rect& source, const Bitmap* picture) const
{
    const SkinData* store = skin();
    if (!store || !picture || !fitsObjectBitmap(rect()) || !fitsObjectBitmap(source))
        return false;
    // The parts of the caption in the frame's fixed corners keep their pixels; the middle
    // fills the rest.
    const auto cornerPart = [&](std::int64_t width) {
        return static_cast<int>(std::clamp<std::int64_t>(width, 0, source.width()));
    };
    // A skin rectangle from 10 to 290 with corner points at 30 and 270 keeps 20 pixels on each
    // side. The right part is limited to what the left one leaves, so the two cannot overlap in a
    // narrow source.
    const int left = cornerPart(std::int64_t(store->frame.leftTopPoint.x) - skinRect().left);
    const int right = std::min(cornerPart(std::int64_t(skinRect().right) - store->frame.rightTopPoint.x),
        source.width() - left);
    if (left > 0 || right > 0) {
        createHorizontalSkinImage(image, *picture, source, left, right, rect().width(), m_stretchEffect);
        return true;
    }
    image.setSize(rect().width(), rect().height());
    picture->draw(image, { 0, 0, rect().width(), rect().height() }, source);
    return true;
}

void CaptionObject::applyInactiveEffect(Bitmap& image) const
{
    const SkinData* store = skin();
    if (store && store->frame.autoRenderingInactiveImage)
        applyInactiveLook(image, store->frame.inactiveEffect);
}

bool CaptionObject::drawText(Bitmap& target, const tk::Rect& area, tk::Point origin, tk::Color color, bool active,
    bool layered)
{
    // True means that the object still exists, not that text was drawn. Layered drawing passes an
    // area of its own, so an empty text rectangle does not stop it.
    if (m_textRect.isEmpty() && !layered)
        return true;
    CaptionTextRequest request;
    request.style = &m_data;
    request.area = area.translated(origin.x, origin.y);
    request.origin = origin;
    request.objectRect = rect();
    request.color = color;
    request.active = active;
    request.centred = hasQuickButtons();
    request.picture = activePicture();
    request.layered = layered;
    const tk::ComponentWatch<SkinObject> alive(this);
    host().drawCaptionText(target, request);
    return bool(alive);
}

void CaptionObject::draw(Bitmap& target, bool, int dx, int dy)
{
    const SkinData* store = skin();
    if (!store || !fitsObjectBitmap(rect()))
        return;
    // The application menu caption takes precedence: it turns off both the Office colours and the
    // quick buttons.
    const bool appMenu = host().canDrawAppMenuCaption();
    const bool office = host().officeCaption() && !m_officeBgRect.isEmpty() && !appMenu;
    // The text area in object coordinates: its right margin follows the stretched width.
    tk::Rect area = m_textRect;
    if (!area.isEmpty()) {
        if (appMenu)
            area.left = clampedInt(std::int64_t(host().appMenuCaptionOffset()) - rect().left);
        else if (hasQuickButtons())
            area.left = clampedInt(std::int64_t(area.left) + 5);
        // Keeps the skin's distance to the right edge: a text right of 290 in a skin caption 300
        // wide becomes 490 in an object 500 wide.
        area.right = clampedInt(rect().wideWidth() + m_textRect.right - skinRect().wideWidth());
    }
    // The quick buttons take their room first, and are drawn over the background.
    const bool quick = hasQuickButtons() && !appMenu;
    // This narrows the area, so it has to come before any text is drawn.
    if (quick)
        placeQuickButtons(area);
    // The text moves inside its frame image by the frame's own margins: a frame 50 wide whose text
    // part runs from 5 to 42 takes 5 pixels on the left and 8 on the right.
    if (!m_data.frameRect.isEmpty()) {
        area.top = clampedInt(std::int64_t(area.top) + m_data.frameTextRect.top);
        area.left = clampedInt(std::int64_t(area.left) + m_data.frameTextRect.left);
        area.right = clampedInt(std::int64_t(area.right) + m_data.frameTextRect.right - m_data.frameRect.wideWidth());
    }
    const bool active = isHot();
    const tk::Color activeColor = office ? m_data.officeActiveFontColor : m_data.activeFontColor;
    const tk::Color normalColor = office ? m_data.officeFontColor : m_data.font.color;
    const tk::Rect at = rect().translated(dx, dy);
    // The text's paint handler may delete this object: the drawing ends there.
    bool alive = true;
    const auto show = [&](Bitmap& image, tk::Color color, bool activeLook) {
        alive = drawText(image, area, { 0, 0 }, color, activeLook);
        if (alive)
            image.draw(target, at.left, at.top);
    };

    Bitmap image;
    // True only while the fade is under way; at either end of the factor the still branches below
    // take over.
    const bool morphs = enableMorphing()
        && ((!active && morphFactor() > 0) || (active && morphFactor() < 1));
    // Frames win over a cross-fade when both are enabled. Counter values 0 and one past the last
    // frame fall through to the other branches.
    if (enableAnimation() && m_currentFrame >= 1 && m_currentFrame <= m_frameCount) {
        // The frames show the text in the look being left.
        if (captionImage(image, animationFrameRect(m_currentFrame), activePicture()))
            show(image, active ? normalColor : activeColor, !active);
    } else if (morphs) {
        Bitmap hot;
        if (captionImage(image, skinRect(), picture()) && captionImage(hot, activeSkinRect(), activePicture())) {
            // Each look gets its own text before blending, so the text's colour and effects fade
            // along with the background.
            alive = drawText(image, area, { 0, 0 }, normalColor, false)
                && drawText(hot, area, { 0, 0 }, activeColor, true);
            if (!alive)
                return;
            morphLook(image, hot, morphFactor(), morphKind());
            // Applied to the blend as well, as the still inactive look below has the same effect.
            if (!active)
                applyInactiveEffect(image);
            image.draw(target, at.left, at.top);
        }
    } else if (activeSkinRect().isEmpty() || (!active && !enableMorphing() && !m_stretchEffect && !enableAnimation())) {
        // No background is painted here: the text goes straight onto what the target already
        // shows, hence the target position as origin instead of 0, 0.
        alive = drawText(target, area, { at.left, at.top }, active ? activeColor : normalColor, active);
    } else if (!active) {
        if (captionImage(image, skinRect(), picture())) {
            alive = drawText(image, area, { 0, 0 }, normalColor, false);
            if (!alive)
                return;
            applyInactiveEffect(image);
            image.draw(target, at.left, at.top);
        }
    } else if (captionImage(image, activeSkinRect(), activePicture())) {
        show(image, activeColor, true);
    }
    // Comes last, since the images copied above would cover the buttons.
    if (alive && quick)
        paintQuickButtons(target, dx, dy);
}

void CaptionObject::drawAlpha(Bitmap& target, int dx, int dy)
{
    if (!skin() || !fitsObjectBitmap(rect()))
        return;
    // The whole object is the text area here, not the skin's text rectangle; the quick buttons
    // then take their share from it.
    tk::Rect area { 0, 0, rect().width(), rect().height() };
    if (hasQuickButtons() && !host().canDrawAppMenuCaption())
        paintQuickButtonsAlpha(target, area, dx, dy);
    // The glows need room beside the text.
    const int glowRoom = m_data.vistaGlowEffect ? 6 : (m_data.glowEffect ? 3 : 0);
    // Both sides give way equally: with the Vista glow a 200 pixel area runs from 6 to 194.
    area.left = clampedInt(std::int64_t(area.left) + glowRoom);
    area.right = clampedInt(std::int64_t(area.right) - glowRoom);
    // Must precede the text, whose colour and look are picked by isHot().
    setActive(host().formActive());
    const tk::Rect at = rect().translated(dx, dy);
    // The result can be ignored because no member is used after this call.
    drawText(target, area, { at.left, at.top }, isHot() ? m_data.activeFontColor : m_data.font.color, isHot(), true);
}

} // namespace skin
