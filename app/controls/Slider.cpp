/*
 * Maps an integer range onto the pixels of a track and back. Mouse and key input both end in
 * setValue(), which limits the value, repaints and notifies, so the input handlers pass on
 * whatever they compute without checking the range. thumbRect() and valueAt() are inverses up to
 * rounding and have to change together, or the thumb would no longer sit under the pointer.
 */
#include "app/controls/Slider.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int ThumbWidth = 11;
constexpr int GrooveHeight = 4;

} // namespace

const tk::ClassInfo& Slider::staticClassInfo()
{
    static const tk::ClassInfo info("TbsSkinSlider", &tk::CustomControl::staticClassInfo(),
        {
            tk::property<Slider>("MinValue", &Slider::minValue, &Slider::setMinValue).defaultValue(0),
            tk::property<Slider>("MaxValue", &Slider::maxValue, &Slider::setMaxValue).defaultValue(100),
            tk::property<Slider>("Value", &Slider::value, &Slider::setValue).defaultValue(0),
            tk::eventProperty<Slider>("OnChange", &Slider::onChange),
        },
        [](tk::Component* owner) { return new Slider(owner); });
    return info;
}

Slider::Slider(tk::Component* owner)
    : tk::CustomControl(owner)
{
    setTabStop(true);
    setBounds(0, 0, 150, 25);
}

void Slider::setValue(int value)
{
    // std::clamp needs a lower bound no greater than the upper one, which the inner max ensures:
    // with a minimum of 10 and a maximum of 5 the value becomes 10.
    value = std::clamp(value, m_minValue, std::max(m_minValue, m_maxValue));
    if (value == m_value)
        return;
    // Stored before onChange fires, so a handler that calls value() reads the new one.
    m_value = value;
    invalidate();
    onChange(this);
}

void Slider::setMinValue(int value)
{
    if (value == m_minValue)
        return;
    m_minValue = value;
    setValue(m_value);
    // setValue() returns early when the value still fits, but the thumb's place depends on the
    // range too, so the repaint is requested here as well.
    invalidate();
}

void Slider::setMaxValue(int value)
{
    if (value == m_maxValue)
        return;
    m_maxValue = value;
    setValue(m_value);
    invalidate();
}

// The distance the thumb's left edge can travel, at least 1 so that valueAt() does not divide by
// zero in a very narrow control.
int Slider::trackLength() const { return std::max(1, width() - ThumbWidth); }

RECT Slider::thumbRect() const
{
    const int range = std::max(1, m_maxValue - m_minValue);
    // With a width of 218 the track is 207, so 128 in 0..255 lands at 103.9, rounded to 104. The
    // product is taken in double, where it cannot overflow an int.
    const int left = static_cast<int>(std::lround(static_cast<double>(m_value - m_minValue) * trackLength() / range));
    return { left, 2, left + ThumbWidth, std::max(3, height() - 2) };
}

int Slider::valueAt(int x) const
{
    // Taking off half the thumb (5 pixels) centres it on the pointer, and the clamp turns a drag
    // past either end into that end. At width 218, x = 109 gives 104 / 207, which is 128 in
    // 0..255.
    const double position = std::clamp(static_cast<double>(x - ThumbWidth / 2) / trackLength(), 0.0, 1.0);
    return m_minValue + static_cast<int>(std::lround(position * (m_maxValue - m_minValue)));
}

void Slider::paint()
{
    tk::Canvas& c = canvas();
    c.fillRect({ 0, 0, width(), height() });
    const int middle = height() / 2;
    RECT groove { ThumbWidth / 2, middle - GrooveHeight / 2, width() - ThumbWidth / 2, middle + GrooveHeight / 2 };
    DrawEdge(c.handle(), &groove, EDGE_SUNKEN, BF_RECT);
    RECT thumb = thumbRect();
    // BF_RECT draws only the border, so the inside is filled first to cover the groove behind the
    // thumb.
    c.fillRect({ thumb.left, thumb.top, thumb.right, thumb.bottom });
    DrawEdge(c.handle(), &thumb, EDGE_RAISED, BF_RECT);
    if (focused()) {
        RECT all { 0, 0, width(), height() };
        DrawFocusRect(c.handle(), &all);
    }
}

void Slider::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    tk::CustomControl::mouseDown(button, shift, x, y);
    if (button != tk::MouseButton::Left)
        return;
    if (canFocus())
        setFocus();
    m_dragging = true;
    setValue(valueAt(x));
}

void Slider::mouseMove(tk::ShiftState shift, int x, int y)
{
    tk::CustomControl::mouseMove(shift, x, y);
    if (m_dragging)
        setValue(valueAt(x));
}

void Slider::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    m_dragging = false;
    tk::CustomControl::mouseUp(button, shift, x, y);
}

void Slider::keyDown(WORD& key, tk::ShiftState shift)
{
    tk::CustomControl::keyDown(key, shift);
    // A range of 255 gives a page of 25; ranges below 10 would give 0, so the page is at least one
    // step.
    const int page = std::max(1, (m_maxValue - m_minValue) / 10);
    switch (key) {
    case VK_LEFT:
    case VK_DOWN: setValue(m_value - 1); break;
    case VK_RIGHT:
    case VK_UP: setValue(m_value + 1); break;
    case VK_PRIOR: setValue(m_value - page); break;
    case VK_NEXT: setValue(m_value + page); break;
    case VK_HOME: setValue(m_minValue); break;
    case VK_END: setValue(m_maxValue); break;
    default: return;
    }
    // Reached only for the keys handled above; the default branch returns first and leaves the key
    // code as it came.
    key = 0;
}

// Without this answer, dialog-style keyboard handling would use the arrow keys to move the focus
// between controls.
void Slider::wmGetDlgCode(tk::Message& message) { message.result = DLGC_WANTARROWS; }

} // namespace app
