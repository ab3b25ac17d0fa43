/*
 * A scroll bar that draws itself from a skin section, or in a default look when it has none. Hit
 * tests, drawing and dragging share one layout, which rects() works out anew from the size, the
 * range and the section, so nothing has to be kept in step. A press records the held element and
 * the kind of repeat, then one window timer carries the repeat on until the release or until the
 * thumb reaches the pointer. Steps, pages, drags and keys move the bar through setPosition, whose
 * onChange may delete it; code that goes on afterwards therefore holds a ComponentWatch and checks
 * it first.
 */
#include "skin/controls/SkinScrollBar.h"

#include "skin/controls/FlatButton.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinMenuSpeedButton.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "skin/graphics/NinePart.h"
#include "skin/graphics/SaturatedInt.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Messages.h"

namespace skin {

namespace {

// The bar has one timer under this id. Setting it again replaces the interval, so the long first
// delay and the short repeat never run side by side.
constexpr UINT_PTR repeatTimer = 1;
// Milliseconds, as SetTimer takes them.
constexpr int firstDelay = 500;
constexpr int repeatDelay = 50;

} // namespace

// The table is built once, at the first call. The default values here have to agree with what a
// new bar holds, such as the both-bars section name set in the constructor. Position comes after
// Min and Max because setPosition clamps to the range held at that moment: 150 read before a Max
// of 300 would be cut to the default range.
const tk::ClassInfo& SkinScrollBar::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::scrollBarClass), &SkinCustomControl::staticClassInfo(),
        {
            // The section name for both-bars mode comes before the mode, so that a layout read
            // back switches to the name it stored.
            tk::property<SkinScrollBar>("BothSkinDataName", &SkinScrollBar::bothSkinDataName, &SkinScrollBar::setBothSkinDataName)
                .defaultValue(std::string(controlNames::sections::bothHScrollBar)),
            tk::property<SkinScrollBar>("Both", &SkinScrollBar::both, &SkinScrollBar::setBoth).defaultValue(false),
            tk::property<SkinScrollBar>("BothMarkerWidth", &SkinScrollBar::bothMarkerWidth, &SkinScrollBar::setBothMarkerWidth)
                .defaultValue(19),
            tk::property<SkinScrollBar>("CanFocused", &SkinScrollBar::canFocused, &SkinScrollBar::setCanFocused).defaultValue(false),
            tk::enumProperty<SkinScrollBar>("Kind", &SkinScrollBar::kind, &SkinScrollBar::setKind, controlNames::scrollBarKindNames())
                .defaultValue(0),
            tk::property<SkinScrollBar>("PageSize", &SkinScrollBar::pageSize, &SkinScrollBar::setPageSize).defaultValue(0),
            tk::property<SkinScrollBar>("Min", &SkinScrollBar::minValue, &SkinScrollBar::setMinValue).defaultValue(0),
            tk::property<SkinScrollBar>("Max", &SkinScrollBar::maxValue, &SkinScrollBar::setMaxValue).defaultValue(100),
            tk::property<SkinScrollBar>("Position", &SkinScrollBar::position, &SkinScrollBar::setPosition).defaultValue(0),
            tk::property<SkinScrollBar>("SmallChange", &SkinScrollBar::smallChange, &SkinScrollBar::setSmallChange).defaultValue(1),
            tk::property<SkinScrollBar>("LargeChange", &SkinScrollBar::largeChange, &SkinScrollBar::setLargeChange).defaultValue(1),
            tk::eventProperty<SkinScrollBar>("OnChange", &SkinScrollBar::onChange),
            tk::eventProperty<SkinScrollBar>("OnLastChange", &SkinScrollBar::onLastChange),
            tk::eventProperty<SkinScrollBar>("OnUpButtonClick", &SkinScrollBar::onUpButtonClick),
            tk::eventProperty<SkinScrollBar>("OnDownButtonClick", &SkinScrollBar::onDownButtonClick),
            tk::eventProperty<SkinScrollBar>("OnPageUp", &SkinScrollBar::onPageUp),
            tk::eventProperty<SkinScrollBar>("OnPageDown", &SkinScrollBar::onPageDown),
        },
        [](tk::Component* owner) { return new SkinScrollBar(owner); });
    return info;
}

// A new bar is horizontal, 200 by 19, and stays out of the tab order, in line with CanFocused
// being false by default. The default height is the bar's thickness, which setKind moves to the
// default width when the bar is turned.
SkinScrollBar::SkinScrollBar(tk::Component* owner)
    : SkinCustomControl(owner)
    , m_bothSkinDataName(controlNames::sections::bothHScrollBar)
{
    setSkinDataName(std::string(controlNames::sections::hScrollBar));
    setTabStop(false);
    setBounds(0, 0, 200, 19);
    setDefaultHeight(19);
}

SkinScrollBar::~SkinScrollBar()
{
    // A nonzero interval means the timer is running. Without a window there is nothing to kill,
    // since Windows drops a window's timers together with it.
    if (m_timerInterval && handleAllocated())
        KillTimer(handle(), repeatTimer);
}

void SkinScrollBar::setPosition(int position)
{
    // Clamping comes before the comparison, so a step against the end is no change: at 100 in a
    // range of 0 to 100, asking for 105 gives 100 again and onChange stays silent.
    position = clampScrollPosition(m_range, position);
    if (position == m_range.position)
        return;
    m_range.position = position;
    repaint();
    // This stays the last statement, because the handler may delete the bar.
    onChange(this);
}

// Moves the thumb without calling onChange, so code that has already scrolled its content can show
// the new position without its own handler being run again.
void SkinScrollBar::simplySetPosition(int position)
{
    position = clampScrollPosition(m_range, position);
    if (position == m_range.position)
        return;
    m_range.position = position;
    repaint();
}

// Takes the whole range at once. The limits and the page size are stored before the position is
// clamped, as the clamp reads them; a negative page size counts as 0. onChange is not called, even
// when the position moves.
void SkinScrollBar::setRange(int minValue, int maxValue, int position, int pageSize)
{
    m_range.minValue = minValue;
    m_range.maxValue = maxValue;
    m_range.pageSize = std::max(pageSize, 0);
    m_range.position = clampScrollPosition(m_range, position);
    repaint();
}

void SkinScrollBar::setMinValue(int value)
{
    m_range.minValue = value;
    // Only a position below the new minimum moves: with the position at 4, a minimum of 10 makes
    // it 10, while a lower minimum leaves it alone. onChange is not called.
    if (m_range.position < value)
        m_range.position = value;
    repaint();
}

void SkinScrollBar::setMaxValue(int value)
{
    m_range.maxValue = value;
    // The clamp must see the new maximum: when it drops from 100 to 50, a position of 80 ends at
    // 50 or less. onChange is not called.
    m_range.position = clampScrollPosition(m_range, m_range.position);
    repaint();
}

void SkinScrollBar::setPageSize(int pageSize)
{
    // A page size that does not suit the current range is ignored without an error, and the old
    // one stays.
    if (pageSizeAccepted(m_range, pageSize))
        m_range.pageSize = pageSize;
    repaint();
}

// At run time, and while a layout is being read, only the direction changes; the section name and
// the bounds stay as they are, so a layout's own values are not overwritten.
void SkinScrollBar::setKind(ScrollBarKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    if (hasState(tk::ComponentState::Designing) && !hasState(tk::ComponentState::Loading)) {
        // A bar placed on a layout turns as a whole: section, proportions and default size.
        const bool vertical = kind == ScrollBarKind::Vertical;
        setSkinDataName(std::string(vertical ? controlNames::sections::vScrollBar : controlNames::sections::hScrollBar));
        // Width and height are swapped only when the shape contradicts the new kind: 200 by 19
        // becomes 19 by 200 for a vertical bar, while a bar already taller than wide keeps its
        // bounds.
        if (vertical ? width() > height() : height() > width())
            setBounds(left(), top(), height(), width());
        // The fixed thickness goes over to the other dimension, and 0 is left behind. Each value
        // has to be read before it is cleared.
        if (vertical) {
            setDefaultWidth(defaultHeight());
            setDefaultHeight(0);
        } else {
            setDefaultHeight(defaultWidth());
            setDefaultWidth(0);
        }
    }
    repaint();
}

// Switches between the bar's own section and the one for both-bars mode. On a design surface the
// section name is left alone, so the name set there is not replaced by the mode's.
void SkinScrollBar::setBoth(bool both)
{
    if (both == m_both)
        return;
    m_both = both;
    if (!hasState(tk::ComponentState::Designing)) {
        if (both) {
            // Kept before it is replaced, as switching the mode off takes the name back from here.
            m_normalSkinDataName = skinDataName();
            setSkinDataName(m_bothSkinDataName);
        } else if (!m_normalSkinDataName.empty()) {
            setSkinDataName(m_normalSkinDataName);
        }
    }
    // With skin data loaded a repaint is not enough, since the section has to be looked up again
    // under the new name.
    if (skinData() && !skinData()->empty())
        changeSkinData();
    else
        repaint();
}

// The width counts only in the default look with both-bars mode on, where rects() passes it to the
// layout. A negative width is ignored.
void SkinScrollBar::setBothMarkerWidth(int width)
{
    if (width < 0)
        return;
    m_bothMarkerWidth = width;
    repaint();
}

void SkinScrollBar::setCanFocused(bool canFocused)
{
    m_canFocused = canFocused;
    setTabStop(canFocused);
}

void SkinScrollBar::wndProc(tk::Message& message)
{
    // This runs ahead of the base class, so the focus is settled before mouseDown can start a step
    // or a drag. A bar that takes no focus skips it and handles the press directly.
    if (m_canFocused && !hasState(tk::ComponentState::Designing)) {
        if ((message.msg == WM_LBUTTONDOWN || message.msg == WM_LBUTTONDBLCLK) && !focused()) {
            // A press takes the focus first; a press whose focus was refused or moved on (by
            // a handler of the focus change) is dropped, and commands sent meanwhile too.
            // OnEnter may delete the bar, which then takes no press.
            const tk::ComponentWatch<SkinScrollBar> alive(this);
            // The flag covers just the time of the focus change; it has to be cleared on each way
            // out on which the bar still exists, or later commands would be swallowed as well.
            m_clicksDisabled = true;
            try {
                if (canFocus())
                    setFocus();
            } catch (...) {
                // Only the focus refused throws here, before any handler ran: the handlers of
                // the focus change run in window procedures, which keep their exceptions.
                m_clicksDisabled = false;
                throw;
            }
            // The check comes before the flag is cleared, as a deleted bar has no flag left to
            // write to.
            if (!alive)
                return;
            m_clicksDisabled = false;
            if (!focused())
                return;
        } else if (message.msg == tk::cn::Command && m_clicksDisabled) {
            return;
        }
    }
    SkinCustomControl::wndProc(message);
}

// Refreshes the typed view of the section after the base class has looked it up. Without a picture
// it is null, which sends rects() to the default layout and ends paintSkinned after the base
// drawing.
void SkinScrollBar::getSkinData()
{
    SkinCustomControl::getSkinData();
    m_skin = m_picture ? sectionAs<ScrollBarControlData>() : nullptr;
}

// Gives the places of the thumb, the two buttons and the track for the present size and range. The
// result is a snapshot: after a position change it has to be asked for again.
ScrollBarRects SkinScrollBar::rects() const
{
    if (!m_skin)
        return defaultScrollBarRects(m_kind, width(), height(), m_range, m_both ? m_bothMarkerWidth : 0);
    ScrollBarSkin skin;
    skin.skinRect = m_skin->skinRect;
    skin.rightTop = m_skin->rightTopPoint;
    skin.leftBottom = m_skin->leftBottomPoint;
    skin.trackArea = m_skin->trackArea;
    skin.upButton = m_skin->upButtonRect;
    skin.downButton = m_skin->downButtonRect;
    // Only the size of the thumb is passed on; its place follows from the range and the track.
    skin.thumb = { m_skin->thumbRect.width(), m_skin->thumbRect.height() };
    skin.thumbMinSize = m_skin->thumbMinSize;
    skin.thumbMinPageSize = m_skin->thumbMinPageSize;
    return skinScrollBarRects(m_kind, width(), height(), m_range, skin);
}

// An index that is neither thumb nor increment gives the decrement button, so -1 must be ruled out
// by the caller.
tk::Rect SkinScrollBar::elementRect(const ScrollBarRects& layout, int index) const
{
    return index == thumb ? layout.thumb : index == increment ? layout.increment : layout.decrement;
}

int SkinScrollBar::elementAt(int x, int y) const
{
    const ScrollBarRects layout = rects();
    // The thumb is tried first and so wins where rectangles overlap. Elements without a rectangle
    // are skipped, and -1 stands for the track or a point outside the elements.
    for (int i : { thumb, increment, decrement }) {
        const tk::Rect rect = elementRect(layout, i);
        if (!rect.isEmpty() && rect.contains({ x, y }))
            return i;
    }
    return -1;
}

// The cast is there because focused() cannot be called on a const bar, while the drawing code asks
// from const methods.
bool SkinScrollBar::focusedLook() const { return m_canFocused && const_cast<SkinScrollBar*>(this)->focused(); }

// Moves the hover from one element to another and, for a held button, pauses or resumes the
// repeat.
void SkinScrollBar::trackElement(int x, int y)
{
    int index = elementAt(x, y);
    // While an element is held, the others count as nothing: sliding from a held button onto the
    // thumb does not light up the thumb.
    if (m_captureElement != -1 && index != m_captureElement)
        index = -1;
    // Leaving early saves a repaint for each mouse move, and keeps a running timer from being set
    // anew, which would put off its next tick.
    if (index == m_activeElement)
        return;
    const int previous = m_activeElement;
    m_activeElement = index;
    if (previous != -1) {
        m_elements[static_cast<size_t>(previous)].mouseIn = false;
        // Leaving a held button only stops the timer. m_repeat and the down flag stay, so coming
        // back resumes the stepping at the short interval, without the long first delay.
        if (previous != thumb && m_elements[static_cast<size_t>(previous)].down)
            stopTimer();
    }
    if (index != -1) {
        m_elements[static_cast<size_t>(index)].mouseIn = true;
        if (index != thumb && m_elements[static_cast<size_t>(index)].down)
            startTimer(repeatDelay);
    }
    repaint();
}

void SkinScrollBar::startTimer(int interval)
{
    if (!handleAllocated())
        return;
    // With no callback given, the ticks arrive as WM_TIMER and end in wmTimer.
    SetTimer(handle(), repeatTimer, static_cast<UINT>(interval), nullptr);
    m_timerInterval = interval;
}

void SkinScrollBar::stopTimer()
{
    if (m_timerInterval && handleAllocated())
        KillTimer(handle(), repeatTimer);
    m_timerInterval = 0;
}

// One step of a button. A click handler replaces the step: when one is set, the position is left
// to it. Otherwise the sum is made in 64 bits and saturated, so that a position near the limit of
// int cannot wrap round to the other end.
void SkinScrollBar::stepButton(int index)
{
    if (index == increment) {
        if (onUpButtonClick)
            onUpButtonClick(this);
        else
            setPosition(saturatedInt(std::int64_t(m_range.position) + m_smallChange));
    } else {
        if (onDownButtonClick)
            onDownButtonClick(this);
        else
            setPosition(saturatedInt(std::int64_t(m_range.position) - m_smallChange));
    }
}

// Starts a drag or a first button step. mouseDown must have stored the pointer and the captured
// element before, as the drag start reads the one and the hover tracking the other.
void SkinScrollBar::pressButton(int index)
{
    Element& element = m_elements[static_cast<size_t>(index)];
    element.down = true;
    element.mouseIn = true;
    m_activeElement = index;
    repaint();
    if (index == thumb) {
        const ScrollBarRects layout = rects();
        // The drag keeps the pointer and the thumb offset of the press; mouseMove works out each
        // new offset from these two.
        m_dragStart = m_kind == ScrollBarKind::Horizontal ? m_mouse.x : m_mouse.y;
        m_dragStartOffset = layout.thumbOffset;
        m_dragging = true;
        return;
    }
    // The step's OnChange or button click may delete the bar, which then repeats nothing.
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    // The first step comes at once with the press, and only then is the timer set for the repeats.
    stepButton(index);
    if (!alive)
        return;
    m_repeat = index == increment ? Repeat::Increment : Repeat::Decrement;
    startTimer(firstDelay);
}

// Only the coordinate along the bar counts, so paging goes on when the pointer drifts off
// sideways.
bool SkinScrollBar::beforeThumb(int x, int y) const
{
    const tk::Rect thumbRect = rects().thumb;
    return m_kind == ScrollBarKind::Horizontal ? x < thumbRect.left : y < thumbRect.top;
}

// OnChange may delete the bar, which then pages no more.
void SkinScrollBar::pageBack()
{
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    // onChange comes before onPageUp, and only when the position moved; onPageUp comes even when
    // the bar already stood at its minimum.
    setPosition(saturatedInt(std::int64_t(m_range.position) - m_largeChange));
    if (alive)
        onPageUp(this);
}

void SkinScrollBar::pageForward()
{
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    // As in pageBack, onPageDown follows onChange and also comes when the clamp left the position
    // where it was.
    setPosition(saturatedInt(std::int64_t(m_range.position) + m_largeChange));
    if (alive)
        onPageDown(this);
}

void SkinScrollBar::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnMouseDown and the press's OnChange and clicks may delete the bar.
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::mouseDown(button, shift, x, y);
    if (!alive || button != tk::MouseButton::Left)
        return;
    // The second press of a double click is not captured by the toolkit: the bar holds the
    // mouse itself, so that the release ends a held button or drag wherever it happens.
    if (handleAllocated() && GetCapture() != handle())
        SetCapture(handle());
    m_mouse = { x, y };
    // Whatever the last press left is cleared before the new one begins. The waiting flag marks
    // the next tick as the end of the first delay, not as a step.
    m_repeat = Repeat::None;
    m_waiting = true;
    const int index = elementAt(x, y);
    if (index != -1) {
        // Set before the press, because its handlers may delete the bar; nothing may touch a
        // member after pressButton.
        m_captureElement = index;
        pressButton(index);
        return;
    }
    // A press on the track pages; one that hits neither an element nor the track does nothing
    // more.
    if (!rects().track.contains({ x, y }))
        return;
    // The side is taken before paging, since paging moves the thumb. Asked afterwards, the thumb
    // might have passed the pointer and the repeat would run the wrong way.
    const bool back = beforeThumb(x, y);
    if (back)
        pageBack();
    else
        pageForward();
    if (!alive)
        return;
    m_repeat = back ? Repeat::PageBack : Repeat::PageForward;
    startTimer(firstDelay);
}

void SkinScrollBar::mouseMove(tk::ShiftState shift, int x, int y)
{
    // Kept for wmTimer, which has no pointer position of its own and compares this one with the
    // thumb.
    m_mouse = { x, y };
    trackElement(x, y);
    if (m_dragging) {
        const int along = m_kind == ScrollBarKind::Horizontal ? x : y;
        // Pressed at 60 with the thumb at offset 40 and moved to 75, the drag gives 40 + 75 - 60 =
        // 55. Counting from the press and not from the last move keeps rounding and clamping from
        // adding up, so the thumb stays under the pointer.
        const std::int64_t offset = static_cast<std::int64_t>(m_dragStartOffset) + along - m_dragStart;
        // OnChange may delete the bar.
        const tk::ComponentWatch<SkinScrollBar> alive(this);
        setPosition(positionForThumbOffset(m_range, rects(), saturatedInt(offset)));
        if (!alive)
            return;
    }
    SkinCustomControl::mouseMove(shift, x, y);
}

void SkinScrollBar::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // OnMouseUp and OnLastChange may delete the bar.
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::mouseUp(button, shift, x, y);
    if (!alive)
        return;
    // Paging holds no element, so it has to be ended here, before the return for presses without
    // one.
    if (m_repeat == Repeat::PageBack || m_repeat == Repeat::PageForward) {
        stopTimer();
        m_repeat = Repeat::None;
    }
    if (m_captureElement == -1)
        return;
    Element& element = m_elements[static_cast<size_t>(m_captureElement)];
    element.down = false;
    // The pointer may have been let go elsewhere, so the hover is decided by the place of the
    // release.
    element.mouseIn = m_captureElement == elementAt(x, y);
    if (m_captureElement == thumb) {
        // The drag is over before the handler runs, so mouse moves arriving meanwhile no longer
        // shift the position. onLastChange belongs to the thumb alone and comes even after a drag
        // that changed nothing; steps and pages do not call it.
        m_dragging = false;
        if (button == tk::MouseButton::Left)
            onLastChange(this);
        if (!alive)
            return;
    } else {
        stopTimer();
        m_repeat = Repeat::None;
    }
    m_captureElement = -1;
    repaint();
}

void SkinScrollBar::wmTimer(tk::Message& message)
{
    SkinCustomControl::wmTimer(message);
    // The tick after the first delay only switches to the short interval. A held button thus steps
    // at 0 ms, then at about 550 ms (500 + 50), and every 50 ms from there.
    if (m_waiting) {
        m_waiting = false;
        startTimer(repeatDelay);
        return;
    }
    // In each case the step or page comes last, as its handlers may delete the bar.
    switch (m_repeat) {
    case Repeat::Decrement:
        stepButton(decrement);
        break;
    case Repeat::Increment:
        stepButton(increment);
        break;
    case Repeat::PageBack:
        trackElement(m_mouse.x, m_mouse.y);
        // Paging goes on only while the pointer is still before the thumb. Once the thumb has
        // reached it the repeat ends altogether, so the bar does not swing back and forth around
        // the pointer.
        if (beforeThumb(m_mouse.x, m_mouse.y) && elementAt(m_mouse.x, m_mouse.y) != thumb)
            pageBack();
        else {
            stopTimer();
            m_repeat = Repeat::None;
        }
        break;
    case Repeat::PageForward: {
        trackElement(m_mouse.x, m_mouse.y);
        const tk::Rect thumbRect = rects().thumb;
        // The far edge already counts as behind the thumb: with a thumb from 30 to 50, a pointer
        // at 50 pages on and one at 49 ends the repeat.
        const bool after = m_kind == ScrollBarKind::Horizontal ? m_mouse.x >= thumbRect.right : m_mouse.y >= thumbRect.bottom;
        if (after)
            pageForward();
        else {
            stopTimer();
            m_repeat = Repeat::None;
        }
        break;
    }
    case Repeat::None:
        break;
    }
}

void SkinScrollBar::keyDown(WORD& key, tk::ShiftState shift)
{
    // OnKeyDown may delete the bar.
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::keyDown(key, shift);
    if (!alive || !m_canFocused)
        return;
    // The key is read after the base class, so a handler that changes it, for instance to 0, keeps
    // the bar from moving. All four arrows work for both kinds.
    if (key == VK_LEFT || key == VK_UP)
        setPosition(saturatedInt(std::int64_t(m_range.position) - m_smallChange));
    else if (key == VK_RIGHT || key == VK_DOWN)
        setPosition(saturatedInt(std::int64_t(m_range.position) + m_smallChange));
}

bool SkinScrollBar::mouseWheel(tk::ShiftState shift, int delta, POINT screenPoint)
{
    if (!m_canFocused || !focused())
        return SkinCustomControl::mouseWheel(shift, delta, screenPoint);
    // Turning the wheel away from the user gives a positive delta and lowers the position. One
    // message makes one small step, whatever the size of delta. The value is widened before it is
    // negated, as the negative of the smallest int does not fit an int.
    const std::int64_t step = delta <= 0 ? m_smallChange : -static_cast<std::int64_t>(m_smallChange);
    setPosition(saturatedInt(m_range.position + step));
    // The wheel counts as used even at the end of the range, and no member is touched after
    // setPosition.
    return true;
}

// OnEnter and OnExit may delete the bar.
void SkinScrollBar::wmSetFocus(tk::Message& message)
{
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::wmSetFocus(message);
    // The thumb has a focused look, so it must be drawn again when the focus comes or goes.
    if (alive)
        repaint();
}

void SkinScrollBar::wmKillFocus(tk::Message& message)
{
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::wmKillFocus(message);
    if (alive)
        repaint();
}

void SkinScrollBar::cmWantSpecialKey(tk::Message& message)
{
    SkinCustomControl::cmWantSpecialKey(message);
    // Claims the arrows as input for the bar; otherwise the dialog handling would use them to move
    // the focus, and keyDown would not see them.
    if (m_canFocused && (message.wParam == VK_LEFT || message.wParam == VK_RIGHT || message.wParam == VK_UP
                            || message.wParam == VK_DOWN))
        message.result = 1;
}

void SkinScrollBar::cmMouseLeave(tk::Message& message)
{
    // OnMouseLeave may delete the bar.
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::cmMouseLeave(message);
    if (!alive)
        return;
    // A held or dragged element keeps its state when the pointer leaves, because its release still
    // comes to the bar through the capture.
    if (m_activeElement != -1 && m_captureElement == -1 && !m_dragging) {
        m_elements[static_cast<size_t>(m_activeElement)].mouseIn = false;
        m_activeElement = -1;
        repaint();
    }
    if ((GetKeyState(VK_LBUTTON) & 0x8000) && m_repeat == Repeat::PageForward) {
        stopTimer();
        m_repeat = Repeat::None;
    }
}

void SkinScrollBar::cmEnabledChanged(tk::Message& message)
{
    // Disabling the focused bar moves the focus away, and OnExit may delete it.
    const tk::ComponentWatch<SkinScrollBar> alive(this);
    SkinCustomControl::cmEnabledChanged(message);
    // The thumb is drawn only on an enabled bar, so the change has to be shown.
    if (alive)
        repaint();
}

void SkinScrollBar::wmEraseBackground(tk::Message& message)
{
    // Asked outside a paint (a parent drawing its children into its own DC), the bar paints
    // itself whole into the given DC.
    const auto dc = reinterpret_cast<HDC>(message.wParam);
    // During the bar's own paint nothing is drawn here, as the paint covers the whole area anyway.
    if (!m_fromWmPaint && dc && width() > 0 && height() > 0) {
        getSkinData();
        int w = width();
        int h = height();
        calcSize(w, h);
        Bitmap image;
        image.setSize(width(), height());
        if (m_index == -1)
            paintDefault(image);
        else
            paintSkinned(image);
        BitBlt(dc, 0, 0, width(), height(), image.dc(), 0, 0, SRCCOPY);
    }
    // Answering 1 tells Windows that the background is done, which avoids a flash of the class
    // brush.
    message.result = 1;
}

void SkinScrollBar::drawDefaultElement(tk::Canvas& canvas, const tk::Rect& rect, int index)
{
    if (rect.isEmpty())
        return;
    const Element& element = m_elements[static_cast<size_t>(index)];
    // A held button looks pressed only while the pointer is on it, but the thumb stays pressed
    // through a whole drag, wherever the pointer goes, and also while the bar has the focus.
    const bool downLook = (element.down && element.mouseIn) || (index == thumb && (element.down || focusedLook()));
    drawFlatButtonFace(canvas, rect,
        downLook ? FlatButtonState::Pressed : element.mouseIn ? FlatButtonState::Hot : FlatButtonState::Normal);
    if (index == thumb)
        return;
    const bool horizontal = m_kind == ScrollBarKind::Horizontal;
    const ArrowKind kind = index == increment ? (horizontal ? ArrowKind::Right : ArrowKind::Down)
                                              : (horizontal ? ArrowKind::Left : ArrowKind::Up);
    drawArrowImage(canvas, rect.inflated(-1, -1), tk::colors::Black, kind);
}

void SkinScrollBar::paintDefault(Bitmap& bitmap)
{
    const ScrollBarRects layout = rects();
    tk::Canvas canvas(bitmap.dc());
    const RECT all { 0, 0, width(), height() };
    FillRect(canvas.handle(), &all, GetSysColorBrush(COLOR_BTNFACE));
    // A disabled bar keeps its buttons but shows no thumb.
    if (enabled())
        drawDefaultElement(canvas, layout.thumb, thumb);
    drawDefaultElement(canvas, layout.increment, increment);
    drawDefaultElement(canvas, layout.decrement, decrement);
    // The DC belongs to the bitmap, so the canvas lets go of it before it is destroyed.
    canvas.setHandle(nullptr);
}

void SkinScrollBar::paintSkinned(Bitmap& bitmap)
{
    SkinCustomControl::paintSkinned(bitmap);
    if (!m_skin || !m_picture)
        return;
    const ScrollBarRects layout = rects();
    // Looks a section leaves empty fall back step by step: a missing pressed picture gives the
    // active one, and for the thumb and the grip a missing active one gives the normal one.
    const auto orActive = [](const tk::Rect& rect, const tk::Rect& active) { return rect.isEmpty() ? active : rect; };
    for (int index : { increment, decrement }) {
        const tk::Rect target = elementRect(layout, index);
        const Element& element = m_elements[static_cast<size_t>(index)];
        // A button that is not hovered needs no drawing of its own; the image the base class has
        // painted stays as it is.
        if (target.isEmpty() || !element.mouseIn)
            continue;
        const tk::Rect active = index == increment ? m_skin->activeUpButtonRect : m_skin->activeDownButtonRect;
        const tk::Rect pressed = orActive(index == increment ? m_skin->downUpButtonRect : m_skin->downDownButtonRect, active);
        m_picture->draw(bitmap, target.left, target.top, element.down ? pressed : active);
    }
    if (!enabled() || layout.thumb.isEmpty())
        return;
    const Element& element = m_elements[thumb];
    const tk::Rect active = orActive(m_skin->activeThumbRect, m_skin->thumbRect);
    const tk::Rect source = element.down || focusedLook() ? orActive(m_skin->downThumbRect, active)
        : element.mouseIn                                 ? active
                                                          : m_skin->thumbRect;
    const int thumbWidth = layout.thumb.width();
    const int thumbHeight = layout.thumb.height();
    // The thumb and its grip are put together in a bitmap of their own, so that the transparent
    // colour is applied once, to the finished thumb.
    Bitmap thumbImage;
    thumbImage.setSize(thumbWidth, thumbHeight);
    // With a page size, or a least size for paged thumbs, the thumb's length may differ from the
    // picture's, so it is built to length between the section's two offsets. Otherwise the picture
    // is drawn over the whole thumb.
    if (m_range.pageSize != 0 || m_skin->thumbMinPageSize > 0) {
        if (m_kind == ScrollBarKind::Horizontal)
            createHorizontalSkinImage(thumbImage, *m_picture, source, m_skin->thumbOffset1, m_skin->thumbOffset2,
                layout.thumb.width(), m_skin->thumbStretchEffect);
        else
            createVerticalSkinImage(thumbImage, *m_picture, source, m_skin->thumbOffset1, m_skin->thumbOffset2,
                layout.thumb.height(), m_skin->thumbStretchEffect);
    } else {
        m_picture->draw(thumbImage, { 0, 0, thumbImage.width(), thumbImage.height() }, source);
    }
    // The grip, centred on the thumb when it is shorter than the thumb along the bar.
    const tk::Rect activeGrip = orActive(m_skin->activeGlyphRect, m_skin->glyphRect);
    const tk::Rect grip = element.down || focusedLook() ? orActive(m_skin->downGlyphRect, activeGrip)
        : element.mouseIn                               ? activeGrip
                                                        : m_skin->glyphRect;
    // Only the length along the bar is compared, and a grip exactly as long as the thumb is left
    // out too.
    const bool gripFits = m_kind == ScrollBarKind::Horizontal ? grip.width() < thumbWidth : grip.height() < thumbHeight;
    if (!grip.isEmpty() && gripFits) {
        // The opaque grip is centred in whole pixels: 9 wide on a thumb of 40, it starts at 20 - 4
        // = 16.
        if (m_skin->glyphTransparent)
            drawMarkerImage(thumbImage, { 0, 0, thumbWidth, thumbHeight }, *m_picture, grip, m_skin->glyphTransparentColor);
        else
            m_picture->draw(thumbImage, thumbWidth / 2 - grip.width() / 2, thumbHeight / 2 - grip.height() / 2, grip);
    }
    // Pixels of the thumb's transparent colour show the track behind it.
    if (m_skin->thumbTransparent)
        drawMarkerImage(bitmap, layout.thumb, thumbImage, { 0, 0, thumbWidth, thumbHeight }, m_skin->thumbTransparentColor);
    else
        thumbImage.draw(bitmap, layout.thumb.left, layout.thumb.top);
}

} // namespace skin
