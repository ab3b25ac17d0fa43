/*
 * Runs a pair of buttons that step a number up and down between two limits. Mouse messages decide
 * which button is active and which is held; a press arms a window timer whose ticks step the
 * position while the mouse stays on the held button. Dragging off stops the timer, coming back
 * restarts it, and a release over the button makes one more step and then reports the click.
 * Painting reads the same rectangles and flags as the mouse handling; the rectangles come from the
 * skin section or are computed from the control's size.
 */
#include "skin/controls/SkinUpDown.h"

#include "skin/controls/FlatButton.h"
#include "skin/controls/SectionImage.h"
#include "skin/controls/SkinControlNames.h"
#include "skin/controls/SkinSection.h"
#include "skin/data/ControlData.h"
#include "skin/data/SkinData.h"
#include "skin/graphics/DefaultLook.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

namespace {

constexpr UINT_PTR stepTimer = 1;
// In milliseconds. The first tick only ends the wait, so a held button makes its first step after
// 500 + 100 = 600 ms and then one every 100 ms.
constexpr int firstStepDelay = 500;
constexpr int stepRepeatDelay = 100;
// Used when the mouse returns to a held button. The ticks then keep this pace, unless the first
// wait was still pending: that tick sets the repeat delay instead.
constexpr int resumedDelay = 50;

bool insideWithEdges(const tk::Rect& rect, int x, int y)
{
    // Right and bottom edges count as inside: with left 0 and right 25, x = 25 is a hit. Where two
    // buttons share an edge, buttonAt gives it to the up button, which it tests first.
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

} // namespace

const tk::ClassInfo& SkinUpDown::staticClassInfo()
{
    static const tk::ClassInfo info(std::string(controlNames::upDownClass), &SkinCustomControl::staticClassInfo(),
        {
            tk::property<SkinUpDown>("UseSkinSize", &SkinUpDown::useSkinSize, &SkinUpDown::setUseSkinSize).defaultValue(true),
            tk::enumProperty<SkinUpDown>("Orientation", &SkinUpDown::orientation, &SkinUpDown::setOrientation,
                controlNames::upDownOrientationNames()).defaultValue(0),
            tk::property<SkinUpDown>("Increment", &SkinUpDown::increment, &SkinUpDown::setIncrement).defaultValue(1),
            tk::property<SkinUpDown>("Min", &SkinUpDown::minValue, &SkinUpDown::setMinValue).defaultValue(0),
            tk::property<SkinUpDown>("Max", &SkinUpDown::maxValue, &SkinUpDown::setMaxValue).defaultValue(100),
            tk::property<SkinUpDown>("Position", &SkinUpDown::position, &SkinUpDown::setPosition).defaultValue(0),
            tk::eventProperty<SkinUpDown>("OnChange", &SkinUpDown::onChange),
            tk::eventProperty<SkinUpDown>("OnUpButtonClick", &SkinUpDown::onUpButtonClick),
            tk::eventProperty<SkinUpDown>("OnDownButtonClick", &SkinUpDown::onDownButtonClick),
        },
        [](tk::Component* owner) { return new SkinUpDown(owner); });
    return info;
}

SkinUpDown::SkinUpDown(tk::Component* owner)
    : SkinCustomControl(owner)
{
    setSkinDataName(std::string(controlNames::sections::hUpDown));
    setBounds(0, 0, 50, 25);
    calcButtonRects();
}

SkinUpDown::~SkinUpDown()
{
    // A non-zero interval is the mark of a running timer.
    if (m_timerInterval && handleAllocated())
        KillTimer(handle(), stepTimer);
}

void SkinUpDown::setPosition(int position)
{
    // A value outside the limits is ignored, not clamped: with 0 to 100, setting 101 keeps the old
    // position and sends no OnChange. Setting the current value again does send it.
    if (position > m_max || position < m_min)
        return;
    m_position = position;
    // The handler may delete the control, so nothing may follow this call.
    if (!hasState(tk::ComponentState::Designing))
        onChange(this);
}

void SkinUpDown::setMinValue(int value)
{
    m_min = value;
    // Raising the minimum drags the position along without OnChange: position 3 becomes 10 when
    // the minimum does.
    if (m_position < m_min)
        m_position = m_min;
}

void SkinUpDown::setMaxValue(int value)
{
    m_max = value;
    // As with the minimum, the position follows silently.
    if (m_position > m_max)
        m_position = m_max;
}

void SkinUpDown::setUseSkinSize(bool use)
{
    if (use == m_useSkinSize)
        return;
    m_useSkinSize = use;
    // The skin's size and button rectangles come back, or the buttons follow the size.
    if (skinData() && !skinData()->empty())
        changeSkinData();
    else
        repaint();
}

void SkinUpDown::setOrientation(UpDownOrientation orientation)
{
    m_orientation = orientation;
    // Only a change made in the designer switches the section name. During loading and at run time
    // the name already set stays.
    if (hasState(tk::ComponentState::Designing) && !hasState(tk::ComponentState::Loading))
        setSkinDataName(std::string(orientation == UpDownOrientation::Vertical ? controlNames::sections::vUpDown
                                                                              : controlNames::sections::hUpDown));
    calcButtonRects();
    repaint();
}

void SkinUpDown::getSkinData()
{
    SkinCustomControl::getSkinData();
    if (const auto* section = sectionAs<UpDownControlData>()) {
        // Each pair lists the up button first, matching the up and down indexes used to read it.
        m_skinRects = { section->upButtonRect, section->downButtonRect };
        m_activeSkinRects = { section->activeUpButtonRect, section->activeDownButtonRect };
        m_pressedSkinRects = { section->downUpButtonRect, section->downDownButtonRect };
        for (size_t i = 0; i < 2; ++i) {
            // A section without a pressed image shows the active one while the button is held.
            if (m_pressedSkinRects[i].isEmpty())
                m_pressedSkinRects[i] = m_activeSkinRects[i];
        }
    }
    calcButtonRects();
}

void SkinUpDown::calcButtonRects()
{
    // The section's rectangles are positions in its own picture, so they fit only while the
    // control keeps the skin's size. Otherwise the buttons are laid out from the current size.
    if (m_index != -1 && m_useSkinSize) {
        m_buttons[up].rect = m_skinRects[up];
        m_buttons[down].rect = m_skinRects[down];
        return;
    }
    const UpDownButtonRects rects = upDownButtonRects(m_orientation, width(), height());
    m_buttons[up].rect = rects.up;
    m_buttons[down].rect = rects.down;
}

void SkinUpDown::calcSize(int& width, int& height)
{
    // Without the skin size, width and height pass through unchanged and the caller's size stands.
    if (m_useSkinSize)
        SkinCustomControl::calcSize(width, height);
}

void SkinUpDown::applySkinRegion()
{
    // The skin's window shape is made for the skin's size and would cut a freely sized control
    // wrongly.
    if (m_useSkinSize)
        SkinCustomControl::applySkinRegion();
}

void SkinUpDown::drawDefaultButton(tk::Canvas& canvas, int index)
{
    const Button& button = m_buttons[static_cast<size_t>(index)];
    // A held button looks pressed only while the mouse is over it, which shows whether a release
    // now would count as a click.
    drawFlatButtonFace(canvas, button.rect,
        button.down && button.mouseIn ? FlatButtonState::Pressed
            : button.mouseIn          ? FlatButtonState::Hot
                                      : FlatButtonState::Normal);
    drawArrow(canvas, index, enabled() ? tk::colors::Black : tk::rgb(128, 128, 128));
}

void SkinUpDown::drawArrow(tk::Canvas& canvas, int index, tk::Color color)
{
    const bool vertical = m_orientation == UpDownOrientation::Vertical;
    // The up button raises the value, so in a horizontal control it points right.
    const ArrowKind kind = index == up ? (vertical ? ArrowKind::Up : ArrowKind::Right)
                                       : (vertical ? ArrowKind::Down : ArrowKind::Left);
    drawArrowImage(canvas, m_buttons[static_cast<size_t>(index)].rect, color, kind);
}

void SkinUpDown::drawResizeButton(Bitmap& bitmap, int index)
{
    const Button& button = m_buttons[static_cast<size_t>(index)];
    if (button.rect.isEmpty())
        return;
    // The face comes from the skin's general resizable button section, because the up-down
    // section's own picture has a fixed size.
    const auto* section = namedSectionAs<ButtonControlData>(*skinData(), controlNames::sections::resizeButton);
    const Bitmap* picture = section ? pictureAt(*skinData(), section->pictureIndex) : nullptr;
    const bool drawable = picture && !section->skinRect.isEmpty();
    tk::Canvas canvas(bitmap.dc());
    if (!drawable) {
        // A skin without a resizable button face: the buttons keep the default look, so
        // that they still show where they are and which way they step.
        drawDefaultButton(canvas, index);
        canvas.setHandle(nullptr);
        return;
    }
    const bool pressed = button.down && button.mouseIn;
    // The fallbacks chain: a missing pressed image uses the active one, and a missing active image
    // the normal one. A section with just skinRect looks the same in all three states.
    const tk::Rect active = section->activeSkinRect.isEmpty() ? section->skinRect : section->activeSkinRect;
    const tk::Rect part = pressed ? (section->downSkinRect.isEmpty() ? active : section->downSkinRect)
        : button.mouseIn          ? active
                                  : section->skinRect;
    // The image is built at the button's exact size; the temporary lives until the end of the
    // statement, long enough to be drawn.
    buildPartImage(*picture, part, geometryOf(*section), stretchOf(*section), false, button.rect.width(),
        button.rect.height())
        ->draw(bitmap, button.rect.left, button.rect.top);
    // Disabled wins over the mouse states for the arrow's colour.
    const tk::Color color = !enabled() ? section->disabledFontColor
        : pressed                      ? section->downFontColor
        : button.mouseIn               ? section->activeFontColor
                                       : section->font.color;
    drawArrow(canvas, index, color);
    canvas.setHandle(nullptr);
}

void SkinUpDown::paintDefault(Bitmap& bitmap)
{
    // Worked out again at every paint, so the buttons fit the current size and orientation.
    calcButtonRects();
    tk::Canvas canvas(bitmap.dc());
    drawDefaultButton(canvas, up);
    drawDefaultButton(canvas, down);
    canvas.setHandle(nullptr);
}

void SkinUpDown::paintSkinned(Bitmap& bitmap)
{
    // At a free size the fixed-size section picture is left out and the two buttons are drawn one
    // by one.
    if (!m_useSkinSize) {
        calcButtonRects();
        drawResizeButton(bitmap, up);
        drawResizeButton(bitmap, down);
        return;
    }
    if (!m_picture) {
        // A section without a picture has nothing to draw the buttons from.
        paintDefault(bitmap);
        return;
    }
    // The section picture already contains both buttons in their normal state, so only a hovered
    // or pressed one is drawn over it.
    SkinCustomControl::paintSkinned(bitmap);
    for (int i : { up, down }) {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        const tk::Rect* source = nullptr;
        if (button.down && button.mouseIn)
            source = &m_pressedSkinRects[static_cast<size_t>(i)];
        else if (button.mouseIn)
            source = &m_activeSkinRects[static_cast<size_t>(i)];
        // An empty rectangle leaves the normal look from the section picture in place.
        if (source && !source->isEmpty())
            m_picture->draw(bitmap, button.rect.left, button.rect.top, *source);
    }
}

int SkinUpDown::buttonAt(int x, int y) const
{
    for (int i : { up, down }) {
        if (insideWithEdges(m_buttons[static_cast<size_t>(i)].rect, x, y))
            return i;
    }
    return -1;
}

void SkinUpDown::trackActiveButton(int x, int y)
{
    int index = buttonAt(x, y);
    // While a button is held, the other one never becomes active.
    if (m_captureButton != -1 && index != m_captureButton)
        index = -1;
    // Moves within one button must end here: entering a held button again would restart its timer,
    // and steady mouse movement would keep putting off the next step.
    if (index == m_activeButton)
        return;
    // Press up and drag onto down: index has become -1, so up is left and its timer stops, while
    // down stays unlit. Dragging back enters up again.
    const int previous = m_activeButton;
    m_activeButton = index;
    if (previous != -1)
        buttonLeave(previous);
    if (index != -1)
        buttonEnter(index);
}

void SkinUpDown::mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // The second press of a double click is not captured by the toolkit: the control holds
    // the mouse itself, so that the release ends a held button wherever it happens.
    if (button == tk::MouseButton::Left && handleAllocated() && GetCapture() != handle())
        SetCapture(handle());
    // The press may come without a move before it, so the active button is settled from this point
    // first.
    trackActiveButton(x, y);
    if (m_activeButton != -1) {
        m_buttons[static_cast<size_t>(1 - m_activeButton)].mouseIn = false;
        m_captureButton = m_activeButton;
        buttonDown(m_activeButton);
    }
    SkinCustomControl::mouseDown(button, shift, x, y);
}

void SkinUpDown::mouseMove(tk::ShiftState shift, int x, int y)
{
    trackActiveButton(x, y);
    SkinCustomControl::mouseMove(shift, x, y);
}

void SkinUpDown::mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y)
{
    // The step's OnChange and the button's click may delete the control.
    const tk::ComponentWatch<SkinUpDown> alive(this);
    // The held button is released wherever the mouse is; buttonUp decides from the hover state
    // whether that counts as a click.
    if (m_captureButton != -1)
        buttonUp(m_captureButton);
    if (!alive)
        return;
    m_captureButton = -1;
    SkinCustomControl::mouseUp(button, shift, x, y);
}

void SkinUpDown::cmMouseEnter(tk::Message& message)
{
    // Forgetting the active button makes the next move enter it afresh, even if it is the same one
    // as before.
    m_activeButton = -1;
    SkinCustomControl::cmMouseEnter(message);
}

void SkinUpDown::cmMouseLeave(tk::Message& message)
{
    m_activeButton = -1;
    bool changed = false;
    for (Button& button : m_buttons) {
        changed = changed || button.mouseIn;
        button.mouseIn = false;
    }
    // One repaint serves both buttons, and none is needed when neither was lit.
    if (changed)
        repaint();
    SkinCustomControl::cmMouseLeave(message);
}

void SkinUpDown::startTimer(int interval)
{
    if (!handleAllocated())
        return;
    // Setting a timer with an id already in use replaces it, so one timer runs at a time and the
    // newest interval counts.
    SetTimer(handle(), stepTimer, static_cast<UINT>(interval), nullptr);
    m_timerInterval = interval;
}

void SkinUpDown::stopTimer()
{
    if (m_timerInterval && handleAllocated())
        KillTimer(handle(), stepTimer);
    m_timerInterval = 0;
}

void SkinUpDown::buttonDown(int index)
{
    Button& button = m_buttons[static_cast<size_t>(index)];
    button.mouseIn = true;
    button.down = true;
    repaint();
    // With a zero increment the control is a plain pair of buttons: no timer and no steps, just
    // the click events.
    if (m_increment == 0)
        return;
    m_repeat = index == up ? Repeat::Up : Repeat::Down;
    m_waiting = true;
    startTimer(firstStepDelay);
}

void SkinUpDown::wmTimer(tk::Message& message)
{
    SkinCustomControl::wmTimer(message);
    // The first tick after a press changes the pace without stepping, which keeps a short click
    // from stepping twice.
    if (m_waiting) {
        m_waiting = false;
        startTimer(stepRepeatDelay);
        return;
    }
    // A step can delete the control through OnChange, so it has to be the last thing done here.
    if (m_repeat == Repeat::Down)
        step(-m_increment);
    else if (m_repeat == Repeat::Up)
        step(m_increment);
}

void SkinUpDown::step(int delta)
{
    // No target means no step: the position stays and OnChange is not sent.
    if (const std::optional<int> target = steppedPosition(m_position, delta, m_min, m_max))
        setPosition(*target);
}

void SkinUpDown::buttonLeave(int index)
{
    Button& button = m_buttons[static_cast<size_t>(index)];
    button.mouseIn = false;
    repaint();
    // The repeat direction is kept, so coming back onto the held button resumes the same way.
    if (m_increment != 0 && button.down)
        stopTimer();
}

void SkinUpDown::buttonEnter(int index)
{
    // Keeps at most one button lit.
    m_buttons[static_cast<size_t>(1 - index)].mouseIn = false;
    Button& button = m_buttons[static_cast<size_t>(index)];
    button.mouseIn = true;
    repaint();
    // A held button goes on stepping; one merely passed over does not start.
    if (m_increment != 0 && button.down)
        startTimer(resumedDelay);
}

void SkinUpDown::buttonUp(int index)
{
    if (m_increment != 0) {
        // Stopped before the step below, so that a message loop run by its OnChange gets no more
        // ticks from this press.
        stopTimer();
        m_repeat = Repeat::None;
    }
    Button& button = m_buttons[static_cast<size_t>(index)];
    button.down = false;
    // Released away from the button, it is no longer the active one: it goes dark, and the check
    // below ends without step or click.
    if (index != m_activeButton)
        button.mouseIn = false;
    repaint();
    if (!button.mouseIn)
        return;
    // The step's OnChange may delete the control, which then clicks no button.
    const tk::ComponentWatch<SkinUpDown> alive(this);
    // A quick click steps only here. Holding for 850 ms with an increment of 1 steps at about 600,
    // 700 and 800 ms and once more here, taking 0 to 4. The click event follows, so its handler
    // sees the new position.
    if (m_increment != 0)
        step(index == up ? m_increment : -m_increment);
    if (!alive)
        return;
    if (index == up)
        onUpButtonClick(this);
    else
        onDownButtonClick(this);
}

void SkinUpDown::wmSize(tk::Message& message)
{
    // OnResize may delete the control.
    const tk::ComponentWatch<SkinUpDown> alive(this);
    // The base handles the new size first, since the button rectangles are computed from width and
    // height.
    SkinCustomControl::wmSize(message);
    if (alive)
        calcButtonRects();
}

} // namespace skin
