/*
 * Keeps an integer value, a thumb rectangle and a prebuilt ruler bitmap in step, and paints them
 * from a skin section or from default pictures. Changes that affect sizes end in adjustElements,
 * which rebuilds the ruler, lays the parts out and places the value again through setValue.
 * setValue goes from value to thumb position; during a drag moveThumbTo also goes the other way
 * and derives the value from the thumb. A press on the thumb starts a drag (m_sliding), while a
 * press on the ruler starts repeated jumps driven by a timer (m_tracking). Event handlers may
 * delete the slider, so code that goes on after one first asks a ComponentWatch.
 */
#include "skin/controls/SkinSlider.h"

#include "skin/controls/SectionWatch.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Filer.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/gui/ImageListComponent.h"

#include <algorithm>

namespace skin {

namespace {

constexpr UINT_PTR trackTimer = 1;
// Milliseconds between two jumps while the mouse button is held on the ruler.
constexpr UINT trackInterval = 400;
// The ruler answers clicks this far beyond its long sides.
constexpr int rulerHitMargin = 3;

size_t indexOf(SliderImage image) { return static_cast<size_t>(image); }

// Draws part `source` of bitmap at (x, y), leaving out its key colour when transparent.
void drawPart(tk::Canvas& canvas, tk::Bitmap& bitmap, int x, int y, const tk::Rect& source, bool transparent)
{
    // An empty picture or part has no pixels to copy, so the blit is not attempted.
    if (source.isEmpty() || bitmap.width() == 0 || bitmap.height() == 0)
        return;
    const HDC from = bitmap.canvas().handle();
    // Both calls copy at the original size; TransparentBlt is used for its key colour, not for
    // stretching.
    if (transparent)
        TransparentBlt(canvas.handle(), x, y, source.width(), source.height(), from, source.left, source.top,
            source.width(), source.height(), static_cast<UINT>(tk::colorToRgb(bitmap.transparentColor())));
    else
        BitBlt(canvas.handle(), x, y, source.width(), source.height(), from, source.left, source.top, SRCCOPY);
}

} // namespace

const tk::ClassInfo& SkinSlider::staticClassInfo()
{
    using namespace controlNames;
    // The four picture properties differ only in the slot they read and the flag that marks it. A
    // picture counts as stored only while its bit in m_userImages is set, so the default pictures
    // are not written out with the form.
    const auto imageProperty = [](const char* name, SliderImage which) {
        return tk::objectProperty<SkinSlider>(name, [which](const SkinSlider& s) { return s.m_images[indexOf(which)].get(); })
            .stored([which](const SkinSlider& s) { return (s.m_userImages & sliderImageBit(which)) != 0; });
    };
    static const tk::ClassInfo info(std::string(sliderClass), &SkinControl::staticClassInfo(),
        {
            tk::componentProperty<SkinSlider>("ThumbImageList", &SkinSlider::thumbImageList, &SkinSlider::setThumbImageList),
            tk::property<SkinSlider>("ThumbImageIndex", &SkinSlider::thumbImageIndex, &SkinSlider::setThumbImageIndex),
            tk::property<SkinSlider>("ThumbActiveImageIndex", &SkinSlider::thumbActiveImageIndex,
                &SkinSlider::setThumbActiveImageIndex),
            imageProperty("ImageHThumb", SliderImage::HorizontalThumb),
            imageProperty("ImageHRuler", SliderImage::HorizontalRuler),
            imageProperty("ImageVThumb", SliderImage::VerticalThumb),
            imageProperty("ImageVRuler", SliderImage::VerticalRuler),
            tk::property<SkinSlider>("Increment", &SkinSlider::increment, &SkinSlider::setIncrement).defaultValue(10),
            tk::property<SkinSlider>("MinValue", &SkinSlider::minValue, &SkinSlider::setMinValue).defaultValue(0),
            tk::property<SkinSlider>("MaxValue", &SkinSlider::maxValue, &SkinSlider::setMaxValue).defaultValue(100),
            tk::property<SkinSlider>("NumThumbStates", &SkinSlider::numThumbStates, &SkinSlider::setNumThumbStates).defaultValue(2),
            tk::enumProperty<SkinSlider>("Orientation", &SkinSlider::orientation, &SkinSlider::setOrientation,
                sliderOrientationNames()).defaultValue(0),
            tk::property<SkinSlider>("EdgeSize", &SkinSlider::edgeSize, &SkinSlider::setEdgeSize).defaultValue(2),
            tk::setProperty<SkinSlider>("Options", &SkinSlider::options, &SkinSlider::setOptions, sliderOptionNames())
                .defaultValue(SliderOptions { SliderOption::ShowFocus, SliderOption::ShowPoints, SliderOption::Smooth }),
            tk::property<SkinSlider>("Value", &SkinSlider::value, &SkinSlider::setValue).defaultValue(0),
            tk::property<SkinSlider>("Transparent", &SkinSlider::transparent, &SkinSlider::setTransparent),
            tk::property<SkinSlider>("UseSkinThumb", &SkinSlider::useSkinThumb, &SkinSlider::setUseSkinThumb),
            tk::eventProperty<SkinSlider>("OnChange", &SkinSlider::onChange),
            tk::eventProperty<SkinSlider>("OnChanged", &SkinSlider::onChanged),
            tk::eventProperty<SkinSlider>("OnDrawPoints", &SkinSlider::onDrawPoints),
        },
        [](tk::Component* owner) { return new SkinSlider(owner); });
    return info;
}

SkinSlider::SkinSlider(tk::Component* owner)
    : SkinControl(owner)
{
    for (tk::ControlStyle style : { tk::ControlStyle::AcceptsControls, tk::ControlStyle::CaptureMouse,
             tk::ControlStyle::ClickEvents, tk::ControlStyle::Opaque, tk::ControlStyle::DoubleClicks })
        setStyle(style, true);
    setTabStop(true);
    setParentColor(true);
    setBounds(0, 0, 150, 40);
    // Creates the four slots with their default pictures. m_constructing is still true here, so
    // the change handlers that setImage installs do not start a layout before the other pictures
    // exist.
    for (int i = 0; i < sliderImageCount; ++i)
        setImage(static_cast<SliderImage>(i), nullptr);
    setSkinDataName(std::string(controlNames::sections::slider));
    m_constructing = false;
    // The single layout that the constructor held back, now that bounds, pictures and section name
    // are all set.
    adjustElements();
}

SkinSlider::~SkinSlider()
{
    onChange.clear();
    onChanged.clear();
    onDrawPoints.clear();
    // The timer belongs to the window, so there is one to kill only while the handle exists.
    if (m_timerActive && handleAllocated())
        KillTimer(handle(), trackTimer);
    // These handlers capture this, and must not run while the bitmaps are being destroyed.
    for (auto& image : m_images)
        image->onChange = {};
}

// Clamps the value, stores it and moves the thumb to match. The change event is decided after the
// move by comparing with the value on entry, because a move during a drag may rewrite m_value.
void SkinSlider::setValue(int value)
{
    value = std::min(value, m_range.maxValue);
    // The minimum is applied last and so wins when the range is reversed, as it can be while a
    // form is read: with 50 as minimum and 10 as maximum, 30 first becomes 10 and then 50.
    value = std::max(value, m_range.minValue);
    const int previous = m_value;
    m_value = value;
    // During a drag the thumb's move runs OnChange itself, which may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    moveThumbTo(valueToOffset(m_range, track(), value));
    if (alive && m_value != previous)
        change();
}

void SkinSlider::setMinValue(int value)
{
    if (value != m_range.minValue)
        setValueRange(value, m_range.maxValue);
}

void SkinSlider::setMaxValue(int value)
{
    if (value != m_range.maxValue)
        setValueRange(m_range.minValue, value);
}

// Both limits change through here, so that the increment, the value and the thumb follow them
// together. An empty or reversed range is refused, except while a form is read: the limits then
// arrive one at a time, and a minimum of 200 may come while the maximum is still 100.
void SkinSlider::setValueRange(int minValue, int maxValue)
{
    const bool reading = readingForm();
    if (maxValue <= minValue && !reading)
        return;
    m_range.minValue = minValue;
    m_range.maxValue = maxValue;
    // Taken in 64 bits, because the distance from -2,000,000,000 to 2,000,000,000 does not fit an
    // int.
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    // A step may not exceed the range: with limits 0 and 5 an increment of 10 becomes 5. The cast
    // back to int cannot overflow, since the span is below an int here.
    if (!reading && span < m_range.increment)
        m_range.increment = static_cast<int>(span);
    if (m_options.contains(SliderOption::ShowPoints))
        invalidate();
    // OnChange may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    // Setting the same value again clamps it to the new limits and moves the thumb to its new
    // place, even when the value itself stays.
    setValue(m_value);
    if (alive)
        rangeChanged();
}

void SkinSlider::setIncrement(int increment)
{
    if (increment <= 0 || increment == m_range.increment)
        return;
    m_range.increment = increment;
    const tk::ComponentWatch<SkinSlider> alive(this);
    // The value stays within its limits, but the thumb is placed again because snapping depends on
    // the range's increment. The full invalidate below is for the tick marks, which are spaced by
    // the same increment.
    setValue(m_value);
    if (alive)
        invalidate();
}

void SkinSlider::setEdgeSize(int edgeSize)
{
    // The limit comes from the ruler picture of the current orientation, measured along the ruler,
    // since the edges are cut from that length.
    const int rulerImageLength = m_orientation == SliderOrientation::Horizontal
        ? image(SliderImage::HorizontalRuler).width()
        : image(SliderImage::VerticalRuler).height();
    if (!edgeSizeAccepted(edgeSize, rulerImageLength) || edgeSize == m_edgeSize)
        return;
    m_edgeSize = edgeSize;
    rebuildElements();
}

void SkinSlider::setNumThumbStates(int states)
{
    // The default thumb bitmaps hold one or two states.
    if (states < 1 || states > 2 || states == m_numThumbStates)
        return;
    m_numThumbStates = states;
    // The thumb's width is the picture's width divided by the states, so a new count changes the
    // layout as well as the look.
    adjustElements();
}

void SkinSlider::setOrientation(SliderOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    rebuildElements();
}

void SkinSlider::setOptions(SliderOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    // The range carries its own copy of the Smooth option for the snapping function, which is
    // handed the range and not the options. The two have to change together.
    m_range.smooth = options.contains(SliderOption::Smooth);
    invalidate();
}

void SkinSlider::setTransparent(bool transparent)
{
    m_transparent = transparent;
    invalidate();
}

void SkinSlider::setThumbImageList(tk::ImageListComponent* list)
{
    // The old list must stop notifying this slider before the pointer is replaced. The new one is
    // registered so that notification can drop the pointer when the list is destroyed.
    if (m_thumbImageList)
        m_thumbImageList->removeFreeNotification(this);
    m_thumbImageList = list;
    if (list)
        list->freeNotification(this);
}

// Fills one picture slot. A bitmap is copied in and marked as the user's; null brings the default
// picture back and clears the mark. The slot object is created once and kept, so its change
// handler stays attached through later assignments.
void SkinSlider::setImage(SliderImage which, const tk::Bitmap* bitmap)
{
    auto& slot = m_images[indexOf(which)];
    if (!slot) {
        slot = std::make_unique<tk::Bitmap>();
        slot->onChange = [this](tk::Graphic&) {
            // Editing a picture in place changes the sizes the layout was made from. While
            // constructing or reading a form the rebuild is left to the constructor or to loaded.
            if (!m_constructing && !readingForm())
                rebuildElements();
        };
    }
    if (bitmap) {
        // loaded passes the slot's own bitmap to get a rebuild for a picture read from the form;
        // there is nothing to copy then.
        if (bitmap != slot.get())
            slot->assign(*bitmap);
        else if (!m_constructing)
            rebuildElements();
        m_userImages |= sliderImageBit(which);
        return;
    }
    try {
        slot->loadFromResourceName(GetModuleHandleW(nullptr), std::wstring(controlNames::sliderImageResources[indexOf(which)]));
    } catch (const std::exception&) {
        // A program without the library's bitmap resources still shows the same images.
        slot->setPixels(defaultSliderPixels(which));
    }
    m_userImages &= static_cast<SliderImageFlags>(~sliderImageBit(which));
    // The opaque option goes with a user's picture, so a return to the default draws with the key
    // colour left out again. While a form is read the options are left as they are.
    if (!readingForm()) {
        const bool thumb = which == SliderImage::HorizontalThumb || which == SliderImage::VerticalThumb;
        m_options.erase(thumb ? SliderOption::ThumbOpaque : SliderOption::RulerOpaque);
    }
    invalidate();
}

// The distance the thumb's left or top edge can travel, not the full length of the ruler: a ruler
// 146 wide with a thumb 10 wide gives 136.
int SkinSlider::rulerLength() const
{
    const tk::Size thumb = thumbSize();
    return m_orientation == SliderOrientation::Horizontal ? m_ruler.width() - thumb.width
                                                          : m_ruler.height() - thumb.height;
}

// The size of one thumb state. The sources are tried in the same order as in adjustElements and
// drawThumb (skin, image list, own picture), and the three must agree, or the thumb would be drawn
// in another size than the one it is placed and hit by.
tk::Size SkinSlider::thumbSize() const
{
    const bool horizontal = m_orientation == SliderOrientation::Horizontal;
    if (skinThumb()) {
        const tk::Rect& rect = horizontal ? m_hThumbRect : m_vThumbRect;
        // A skin thumb holds two states side by side in both orientations, so only the width is
        // halved: a part 22 by 20 gives a thumb 11 by 20.
        return { rect.width() / 2, rect.height() };
    }
    if (m_thumbImageList)
        return { m_thumbImageList->width(), m_thumbImageList->height() };
    const tk::Bitmap& thumb = image(horizontal ? SliderImage::HorizontalThumb : SliderImage::VerticalThumb);
    return { thumb.width() / m_numThumbStates, thumb.height() };
}

// Gathers what the geometry functions need to convert between values and thumb offsets. It is
// computed on each call, so it follows the current ruler and thumb source.
SliderTrack SkinSlider::track() const
{
    return { m_orientation, height(), rulerLength(), thumbSize().height };
}

// Copies the section's measures and colours into the slider. m_skinPicture is cleared first, so
// that each way out without a usable section leaves it null instead of pointing into an earlier
// skin.
void SkinSlider::getSkinData()
{
    SkinControl::getSkinData();
    m_skinPicture = nullptr;
    if (m_index == -1)
        return;
    const auto* data = sectionAs<SliderControlData>();
    // The picture is assigned inside the condition: the measures are taken over only when both the
    // section and its picture are there.
    if (data && (m_skinPicture = pictureAt(*skinData(), data->pictureIndex))) {
        m_hRulerRect = data->hRulerRect;
        m_hThumbRect = data->hThumbRect;
        m_vRulerRect = data->vRulerRect;
        m_vThumbRect = data->vThumbRect;
        m_skinEdgeSize = data->edgeSize;
        m_bgColor = data->bgColor;
        m_pointsColor = data->pointsColor;
        return;
    }
    // A section of another kind, or without its picture, has nothing to draw the slider
    // from: the default look stands.
    m_index = -1;
}

// Assembles the ruler at the length the control needs from pieces of the ruler picture, copied
// without scaling. The ruler keeps the picture's own size across its length.
void SkinSlider::buildDefaultRuler()
{
    const bool horizontal = m_orientation == SliderOrientation::Horizontal;
    tk::Bitmap& source = *m_images[indexOf(horizontal ? SliderImage::HorizontalRuler : SliderImage::VerticalRuler)];
    const int length = defaultRulerLength(m_orientation, width(), height());
    const int across = horizontal ? source.height() : source.width();
    const int sourceLength = horizontal ? source.width() : source.height();
    m_ruler.setPixelFormat(tk::PixelFormat::Bit24);
    if (horizontal)
        m_ruler.setSize(length, across);
    else
        m_ruler.setSize(across, length);
    // A control too small for a ruler leaves an empty bitmap, which paintInto skips.
    if (length == 0 || across == 0)
        return;
    const HDC to = m_ruler.canvas().handle();
    const HDC from = source.canvas().handle();
    for (const RulerPiece& piece : defaultRulerPieces(length, sourceLength, m_edgeSize)) {
        if (horizontal)
            BitBlt(to, piece.destination, 0, piece.length, across, from, piece.source, 0, SRCCOPY);
        else
            BitBlt(to, 0, piece.destination, across, piece.length, from, 0, piece.source, SRCCOPY);
    }
}

// The skin's counterpart of buildDefaultRuler. It uses m_skinPicture without a check, so it may be
// called only after getSkinData has found a section with its picture.
void SkinSlider::buildSkinRuler()
{
    const bool horizontal = m_orientation == SliderOrientation::Horizontal;
    const tk::Rect& part = horizontal ? m_hRulerRect : m_vRulerRect;
    const int length = defaultRulerLength(m_orientation, width(), height());
    Bitmap built;
    if (horizontal)
        createHorizontalSkinImage(built, *m_skinPicture, part, m_skinEdgeSize, m_skinEdgeSize, length, false);
    else
        createVerticalSkinImage(built, *m_skinPicture, part, m_skinEdgeSize, m_skinEdgeSize, length, false);
    // The result is copied into the same 24-bit bitmap that the default ruler uses, so painting
    // need not know which of the two was built.
    m_ruler.setPixelFormat(tk::PixelFormat::Bit24);
    m_ruler.setSize(built.width(), built.height());
    if (!built.empty())
        BitBlt(m_ruler.canvas().handle(), 0, 0, built.width(), built.height(), built.dc(), 0, 0, SRCCOPY);
}

// The order matters. The skin data decides which ruler and thumb are used, the ruler's size goes
// into the layout, and the layout gives the thumb rectangle that setValue then moves along the
// ruler.
void SkinSlider::adjustElements()
{
    getSkinData();
    const int value = m_value;
    if (skinned())
        buildSkinRuler();
    else
        buildDefaultRuler();
    SliderLayoutInput in;
    in.orientation = m_orientation;
    in.width = width();
    in.height = height();
    in.ruler = { m_ruler.width(), m_ruler.height() };
    in.numThumbStates = m_numThumbStates;
    // The sizes passed are those of whole pictures, and the state count tells how many thumbs lie
    // side by side in them. A skin part has two whatever NumThumbStates says, and an image list
    // holds each state as an image of its own, hence 1.
    if (skinThumb()) {
        in.horizontalThumb = { m_hThumbRect.width(), m_hThumbRect.height() };
        in.verticalThumb = { m_vThumbRect.width(), m_vThumbRect.height() };
        in.states = 2;
    } else if (m_thumbImageList) {
        in.horizontalThumb = in.verticalThumb = { m_thumbImageList->width(), m_thumbImageList->height() };
        in.states = 1;
    } else {
        const tk::Bitmap& h = image(SliderImage::HorizontalThumb);
        const tk::Bitmap& v = image(SliderImage::VerticalThumb);
        in.horizontalThumb = { h.width(), h.height() };
        in.verticalThumb = { v.width(), v.height() };
        in.states = m_numThumbStates;
    }
    const SliderLayout layout = layoutSlider(in);
    m_thumbRect = layout.thumb;
    m_rulerOrigin = layout.rulerOrigin;
    m_pointsRect = layout.pointsRect;
    // The value placed on the new ruler runs OnChange, which may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    setValue(value);
    if (alive)
        invalidate();
}

// Moves the thumb to a snapped offset without changing its size. Outside a drag this only shows a
// value that setValue has already stored; during a drag the offset is the source and the value
// follows from it.
void SkinSlider::moveThumbTo(int offset)
{
    const int previous = m_value;
    const SliderTrack sliderTrack = track();
    offset = snapThumbOffset(m_range, sliderTrack, offset);
    // Invalidated before and after the move, so that both the place left and the place taken are
    // painted again.
    invalidateThumb();
    const int w = m_thumbRect.width();
    const int h = m_thumbRect.height();
    if (m_orientation == SliderOrientation::Horizontal)
        m_thumbRect = { offset, m_thumbRect.top, offset + w, m_thumbRect.top + h };
    else
        m_thumbRect = { m_thumbRect.left, offset, m_thumbRect.left + w, offset + h };
    invalidateThumb();
    // Outside a drag the value must not be read back from pixels. With 0 to 1000 on a travel of
    // 100 pixels, one pixel stands for ten values, and a value of 503 could not survive the round
    // trip.
    if (!m_sliding)
        return;
    m_value = offsetToValue(m_range, sliderTrack, offset);
    if (m_value != previous)
        change();
}

void SkinSlider::invalidateThumb()
{
    // The cast relies on tk::Rect having the same four fields in the same order as RECT. The
    // background is not erased, as painting covers the whole control.
    if (handleAllocated())
        InvalidateRect(handle(), reinterpret_cast<const RECT*>(&m_thumbRect), FALSE);
}

void SkinSlider::jumpTo(JumpMode mode)
{
    if (mode == JumpMode::None)
        return;
    // A jump that ends where it began, such as Home at the minimum, does nothing and fires no
    // change.
    const int target = jumpTarget(m_range, m_value, mode);
    if (target != m_value)
        setValue(target);
}

// One step of a held press on the ruler, run once by mouseDown and then by each timer message. It
// steps only while the mouse is on the same side of the thumb as at the press, so the thumb stops
// when it reaches the mouse instead of swinging around it. The timer goes on running, and moving
// the mouse further out resumes the steps.
void SkinSlider::timerTrack()
{
    const JumpMode kind = hitKind(m_orientation, m_thumbRect, m_mousePos);
    if (kind != m_startJump)
        return;
    // OnChange may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    jumpTo(kind);
    // The timer is started after the first jump, and only once for each press.
    if (alive && !m_timerActive && handleAllocated()) {
        SetTimer(handle(), trackTimer, trackInterval, nullptr);
        m_timerActive = true;
    }
}

void SkinSlider::stopTracking()
{
    if (!m_tracking)
        return;
    if (m_timerActive) {
        KillTimer(handle(), trackTimer);
        m_timerActive = false;
    }
    // Cleared before the capture is released and the event runs, so that a nested call finds the
    // tracking already over. The event comes last because its handler may delete the slider.
    m_tracking = false;
    ReleaseCapture();
    changed();
}

void SkinSlider::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnMouseDown and OnEnter may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    SkinControl::mouseDown(button, shift, x, y);
    if (!alive || button != tk::MouseButton::Left || shift.contains(tk::Shift::Double))
        return;
    if (canFocus())
        setFocus();
    if (!alive)
        return;
    const tk::Point point { x, y };
    // The thumb lies on top of the ruler, so it is tested first; otherwise a press on it would
    // count as a press on the ruler.
    if (m_thumbRect.contains(point)) {
        thumbMouseDown(button, shift, x, y);
        return;
    }
    if (!canModify())
        return;
    // The area that answers is larger than the ruler by rulerHitMargin on its long sides only: a
    // horizontal ruler from 20 to 28 takes presses from 17 up to 31.
    tk::Rect ruler { m_rulerOrigin.x, m_rulerOrigin.y, m_rulerOrigin.x + m_ruler.width(),
        m_rulerOrigin.y + m_ruler.height() };
    if (m_orientation == SliderOrientation::Horizontal) {
        ruler.top -= rulerHitMargin;
        ruler.bottom += rulerHitMargin;
    } else {
        ruler.left -= rulerHitMargin;
        ruler.right += rulerHitMargin;
    }
    if (!ruler.contains(point))
        return;
    SetCapture(handle());
    m_tracking = true;
    // The mouse position and the starting side have to be set before timerTrack compares them.
    // They come from the same point, so the first jump is made at once, without waiting for the
    // timer.
    m_mousePos = point;
    m_startJump = hitKind(m_orientation, m_thumbRect, point);
    timerTrack();
}

void SkinSlider::mouseMove(tk::ShiftState shift, int x, int y)
{
    // The thumb's OnChange may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    // A drag moves the thumb directly, while a held ruler press only records the position, which
    // the next timer step reads.
    if (shift.contains(tk::Shift::Left) && m_sliding)
        thumbMouseMove(shift, x, y);
    else if (m_tracking)
        m_mousePos = { x, y };
    if (alive)
        SkinControl::mouseMove(shift, x, y);
}

void SkinSlider::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnChanged may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    stopTracking();
    if (alive && m_sliding)
        thumbMouseUp(button, shift, x, y);
    if (alive)
        SkinControl::mouseUp(button, shift, x, y);
}

void SkinSlider::thumbMouseDown(tk::MouseButton button, tk::ShiftState, int x, int y)
{
    // OnEnter may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    if (canFocus())
        setFocus();
    if (!alive || button != tk::MouseButton::Left || !canModify())
        return;
    m_sliding = true;
    m_thumbDown = true;
    // The distance from the thumb's leading edge to the mouse, kept so that the thumb does not
    // leap under the pointer. Pressed at 57 on a thumb starting at 50 it is 7, and a move to 80
    // then asks for offset 73, before snapping.
    m_hit = m_orientation == SliderOrientation::Horizontal ? x - m_thumbRect.left : y - m_thumbRect.top;
    invalidateThumb();
    update();
}

void SkinSlider::thumbMouseMove(tk::ShiftState shift, int x, int y)
{
    if (shift.contains(tk::Shift::Left))
        moveThumbTo(m_orientation == SliderOrientation::Horizontal ? x - m_hit : y - m_hit);
}

void SkinSlider::thumbMouseUp(tk::MouseButton button, tk::ShiftState, int, int)
{
    if (button != tk::MouseButton::Left)
        return;
    // The drag ends before any event runs, so that a handler that sets the value gets exactly that
    // value and not one derived from the thumb's pixel.
    m_sliding = false;
    m_thumbDown = false;
    invalidateThumb();
    // The paint's OnDrawPoints may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    update();
    if (alive && canModify())
        changed();
}

// Maps the keys to jumps and runs both the change and the closing event for each key press taken.
// The arrows across the slider's direction do nothing, and on a vertical slider Up goes to the
// next value and Down to the prior one. Keys with Shift, Ctrl or Alt are left to the base class.
void SkinSlider::keyDown(WORD& key, tk::ShiftState shift)
{
    const bool plain = !shift.contains(tk::Shift::Shift) && !shift.contains(tk::Shift::Ctrl)
        && !shift.contains(tk::Shift::Alt);
    JumpMode mode = JumpMode::None;
    const bool horizontal = m_orientation == SliderOrientation::Horizontal;
    switch (key) {
    case VK_HOME: mode = JumpMode::Home; break;
    case VK_END: mode = JumpMode::End; break;
    case VK_LEFT: mode = horizontal ? JumpMode::Prior : JumpMode::None; break;
    case VK_RIGHT: mode = horizontal ? JumpMode::Next : JumpMode::None; break;
    case VK_UP: mode = horizontal ? JumpMode::None : JumpMode::Next; break;
    case VK_DOWN: mode = horizontal ? JumpMode::None : JumpMode::Prior; break;
    default: break;
    }
    // OnChange and OnChanged may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    if (plain && mode != JumpMode::None && canModify()) {
        // Zero marks the key as used, since the base class still gets the call below.
        key = 0;
        jumpTo(mode);
        if (alive)
            changed();
    }
    if (alive)
        SkinControl::keyDown(key, shift);
}

void SkinSlider::wmSize(tk::Message& message)
{
    // OnResize may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    SkinControl::wmSize(message);
    // While a form is read the size may change before the other properties have arrived; loaded
    // does the layout then.
    if (alive && !readingForm())
        rebuildElements();
}

void SkinSlider::wmMove(tk::Message& message)
{
    // A move that finds a new size runs OnResize, which may delete the slider.
    const tk::ComponentWatch<SkinSlider> alive(this);
    SkinControl::wmMove(message);
    // The parent's background shows through, and at a new position it is another part of it.
    if (alive && m_transparent)
        invalidate();
}

void SkinSlider::wmTimer(tk::Message& message)
{
    timerTrack();
    message.result = 0;
}

// Without this answer a dialog would take the arrow keys for moving between its controls, and
// keyDown would not see them.
void SkinSlider::wmGetDlgCode(tk::Message& message) { message.result = DLGC_WANTARROWS; }

void SkinSlider::cmEnabledChanged(tk::Message& message)
{
    // Disabling the focused slider moves the focus away, and OnExit may delete it.
    const tk::ComponentWatch<SkinSlider> alive(this);
    SkinControl::cmEnabledChanged(message);
    // A disabled slider shows the thumb's active picture, so the thumb has to be drawn again.
    if (alive)
        invalidateThumb();
}

void SkinSlider::cmFocusChanged(tk::Message& message)
{
    // The message names the control that has the focus now, so the slider learns of both gaining
    // and losing it from this comparison.
    const bool focused = reinterpret_cast<tk::Control*>(message.lParam) == this;
    if (focused != m_focused) {
        m_focused = focused;
        if (m_options.contains(SliderOption::ShowFocus))
            invalidate();
    }
    SkinControl::cmFocusChanged(message);
}

void SkinSlider::checkParentBackground()
{
    if (m_transparent)
        repaint();
}

void SkinSlider::loaded()
{
    SkinControl::loaded();
    // Rebuilds were held back while the form was read. Passing each user picture back to its own
    // slot keeps its flag and makes up for them, and adjustElements then covers a slider with
    // default pictures only.
    for (int i = 0; i < sliderImageCount; ++i) {
        const auto which = static_cast<SliderImage>(i);
        if (m_userImages & sliderImageBit(which))
            setImage(which, m_images[indexOf(which)].get());
    }
    adjustElements();
}

void SkinSlider::notification(tk::Component* component, tk::Operation operation)
{
    SkinControl::notification(component, operation);
    // Drops the pointer to a list that is being destroyed; setThumbImageList asked for this
    // message.
    if (operation == tk::Operation::Remove && component == m_thumbImageList)
        m_thumbImageList = nullptr;
}

void SkinSlider::defineProperties(tk::Filer& filer)
{
    SkinControl::defineProperties(filer);
    const auto* ancestor = dynamic_cast<const SkinSlider*>(filer.ancestor());
    const SliderImageFlags compared = ancestor ? ancestor->m_userImages : 0;
    // Stores which pictures are the user's, as loaded needs those flags to tell them from the
    // defaults. They are written only when they differ from the ancestor's, or from none without
    // an ancestor.
    filer.defineBinaryProperty(controlNames::sliderUserImagesProperty,
        [this](tk::Stream& stream) { m_userImages = readUserImages(stream); },
        [this](tk::Stream& stream) { writeUserImages(stream, m_userImages); }, m_userImages != compared);
}

void SkinSlider::drawPoints(tk::Canvas& canvas, int step, int pointsHeight, int extremePointsHeight)
{
    int thumbWidth = 0;
    int thumbHeight = 0;
    int states = m_numThumbStates;
    if (skinThumb()) {
        thumbWidth = m_hThumbRect.width();
        thumbHeight = m_vThumbRect.height();
        states = 2;
    } else {
        thumbWidth = image(SliderImage::HorizontalThumb).width();
        thumbHeight = image(SliderImage::VerticalThumb).height();
    }
    canvas.pen().setColor(skinned() ? m_pointsColor : tk::colors::WindowText);
    for (const SliderTick& tick : sliderTicks(m_range, track(), step)) {
        const int h = tick.extreme ? extremePointsHeight : pointsHeight;
        if (m_orientation == SliderOrientation::Horizontal) {
            // A tick's offset is a position of the thumb's left edge, so half a thumb is added to
            // put the mark under its middle: a picture 20 wide with two states is 10 per thumb,
            // and the mark stands 5 further right.
            const int x = tick.offset + (thumbWidth / states) / 2;
            canvas.moveTo(x, m_pointsRect.top);
            canvas.lineTo(x, m_pointsRect.top + h);
        } else {
            // The states lie side by side, so the height is already that of one thumb and is not
            // divided.
            const int y = tick.offset + thumbHeight / 2;
            canvas.moveTo(m_pointsRect.left, y);
            canvas.lineTo(m_pointsRect.left + h, y);
        }
    }
}

void SkinSlider::defaultDrawPoints(int step, int pointsHeight, int extremePointsHeight)
{
    // For handlers of onDrawPoints that want the usual marks: during a paint canvas() leads to the
    // buffer, so the marks land in the same picture as the rest.
    drawPoints(canvas(), step, pointsHeight, extremePointsHeight);
}

// Draws one state of the thumb at a given point, which need not be the place of m_thumbRect.
void SkinSlider::drawThumb(tk::Canvas& canvas, tk::Point at, bool active)
{
    const bool horizontal = m_orientation == SliderOrientation::Horizontal;
    if (skinThumb()) {
        const tk::Rect& rect = horizontal ? m_hThumbRect : m_vThumbRect;
        const int half = rect.width() / 2;
        // The normal state is the left half and the active one takes the rest, so in a part of odd
        // width, say 21, the active state is 11 wide and the normal one 10.
        const tk::Rect source = active ? tk::Rect { rect.left + half, rect.top, rect.right, rect.bottom }
                                       : tk::Rect { rect.left, rect.top, rect.left + half, rect.bottom };
        if (source.isEmpty())
            return;
        // Through a 24-bit copy, whose key colour (its bottom-left pixel) compares without alpha.
        Bitmap part;
        part.setSize(source.width(), source.height());
        m_skinPicture->draw(part, 0, 0, source);
        tk::Bitmap opaque(source.width(), source.height());
        BitBlt(opaque.canvas().handle(), 0, 0, source.width(), source.height(), part.dc(), 0, 0, SRCCOPY);
        drawPart(canvas, opaque, at.x, at.y, { 0, 0, source.width(), source.height() }, true);
        return;
    }
    if (m_thumbImageList) {
        const int index = active ? m_thumbActiveImageIndex : m_thumbImageIndex;
        // An index outside the list, such as a negative one, draws no thumb.
        if (index >= 0 && index < m_thumbImageList->count())
            m_thumbImageList->list().draw(canvas, at.x, at.y, index, true);
        return;
    }
    tk::Bitmap& thumb = *m_images[indexOf(horizontal ? SliderImage::HorizontalThumb : SliderImage::VerticalThumb)];
    tk::Rect source { 0, 0, thumb.width(), thumb.height() };
    if (m_numThumbStates == 2) {
        const int half = thumb.width() / 2;
        source = active ? tk::Rect { half, 0, thumb.width(), thumb.height() } : tk::Rect { 0, 0, half, thumb.height() };
    }
    drawPart(canvas, thumb, at.x, at.y, source, !m_options.contains(SliderOption::ThumbOpaque));
}

void SkinSlider::paint()
{
    if (width() <= 0 || height() <= 0)
        return;
    // Read again for each paint, because the store may have changed since the last layout and
    // m_skinPicture points into it.
    getSkinData();
    const bool paintCopy = hasControlState(tk::ControlState::PaintCopy);
    tk::Point thumbAt { m_thumbRect.left, m_thumbRect.top };
    // A paint copy shows paintValue() instead of the slider's own value. Its thumb position is
    // worked out separately, so m_value and m_thumbRect stay untouched.
    if (paintCopy) {
        const int offset = snapThumbOffset(m_range, track(), valueToOffset(m_range, track(), paintValue()));
        thumbAt = m_orientation == SliderOrientation::Horizontal ? tk::Point { offset, m_thumbRect.top }
                                                                 : tk::Point { m_thumbRect.left, offset };
    }
    paintBuffered([&](Bitmap& buffer) {
        // The control's canvas draws into the buffer meanwhile, so that a handler of
        // onDrawPoints, which draws on canvas(), draws into what is copied to the screen. That
        // handler may delete the slider with its canvas.
        tk::Canvas& target = canvas();
        const HDC window = target.handle();
        const tk::ComponentWatch<SkinSlider> alive(this);
        target.setHandle(buffer.dc());
        try {
            paintInto(target, thumbAt, paintCopy);
        } catch (...) {
            // The window's handle goes back on the error path as well, but only when the slider
            // still exists, since the canvas goes with it.
            if (alive)
                target.setHandle(window);
            throw;
        }
        if (alive)
            target.setHandle(window);
    });
}

// Paints from back to front: background, ruler, focus frame, tick marks and the thumb on top. It
// stops as soon as a handler has deleted the slider or changed the section it draws from.
void SkinSlider::paintInto(tk::Canvas& target, tk::Point thumbAt, bool paintCopy)
{
    const tk::Rect all = sliderRect();
    if (m_transparent) {
        // The parent's paint handlers may delete the slider or its store.
        const SectionWatch section(*this, skinData());
        if (!paintParentBackground(*this, target) || !section.intact())
            return;
    } else {
        target.brush().setColor(skinned() ? m_bgColor : effectiveColor());
        target.fillRect({ 0, 0, width(), height() });
    }
    if (m_ruler.width() > 0 && m_ruler.height() > 0) {
        // RulerOpaque concerns the slider's own pictures; a skin's ruler is drawn with its key
        // colour left out.
        const bool opaque = m_options.contains(SliderOption::RulerOpaque) && !skinned();
        drawPart(target, m_ruler, m_rulerOrigin.x, m_rulerOrigin.y, { 0, 0, m_ruler.width(), m_ruler.height() },
            !opaque);
    }
    if (m_options.contains(SliderOption::ShowFocus) && m_focused && !hasState(tk::ComponentState::Designing)) {
        if (skinned())
            target.font().setColor(skinData()->skinColors.btnText);
        drawDotFocusRect(target, all.inflated(-2, -2));
    }
    if (m_options.contains(SliderOption::ShowPoints)) {
        if (onDrawPoints) {
            // The handler may delete the slider or its store.
            const SectionWatch section(*this, skinData());
            onDrawPoints(this);
            if (!section.intact())
                return;
        } else {
            drawPoints(target, m_range.increment, 3, 5);
        }
    }
    // The active picture stands for both pressed and disabled. A paint copy ignores the press,
    // which belongs to the live slider and not to the value being copied.
    const bool active = paintCopy ? !enabled() : (m_thumbDown || !enabled());
    drawThumb(target, thumbAt, active);
}

} // namespace skin
