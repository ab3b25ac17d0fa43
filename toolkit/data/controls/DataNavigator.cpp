/*
 * Turns mouse presses into calls on the bound query and paints the buttons to match that query's
 * state. A press is remembered in m_pressed by mouseDown; mouseUp hands it to click only when the
 * release falls on the same button, and meanwhile paint draws it sunken. Painting and hit testing
 * both take their layout from shownButtons and buttonRect, so a button is hit exactly where it is
 * drawn. Enabled states are not stored: isEnabled works them out from the query at each paint,
 * press and click, so a change only has to invalidate.
 */
#include "toolkit/data/controls/DataNavigator.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataControlNames.h"
#include "toolkit/data/controls/NavigatorGlyphs.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>

namespace tk::data {

const ClassInfo& DataNavigator::staticClassInfo()
{
    // The default values given here repeat the members' initial values in the header. The two have
    // to be changed together, or a new navigator would differ from its declared defaults.
    static const ClassInfo info("TDBNavigator", &DataBoundControl::staticClassInfo(),
        {
            setProperty<DataNavigator>("VisibleButtons", &DataNavigator::visibleButtons,
                &DataNavigator::setVisibleButtons, dataControlNames().navigatorButtons)
                .defaultValue(allButtons),
            property<DataNavigator>("ConfirmDelete", &DataNavigator::confirmDelete, &DataNavigator::setConfirmDelete)
                .defaultValue(true),
            property<DataNavigator>("Flat", &DataNavigator::flat, &DataNavigator::setFlat).defaultValue(false),
        },
        [](Component* owner) { return new DataNavigator(owner); });
    return info;
}

DataNavigator::DataNavigator(Component* owner)
    : DataBoundControl(owner)
{
    // With all ten buttons shown, a client width of 240 gives each one 24 pixels.
    setBounds(0, 0, 240, 25);
}

void DataNavigator::setVisibleButtons(NavigatorButtons buttons)
{
    // Bits beyond the known buttons are dropped before the comparison, so a set that differs only
    // in them causes no repaint.
    buttons = buttons & allButtons;
    if (buttons == m_visibleButtons)
        return;
    m_visibleButtons = buttons;
    invalidate();
}

void DataNavigator::setFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    invalidate();
}

void DataNavigator::dataEvent(DataEvent event, int)
{
    // What is painted depends on the query's state, record count and record number, not on the
    // values of fields, so these two events cause no repaint.
    if (event != DataEvent::FieldChanged && event != DataEvent::UpdateData)
        invalidate();
}

bool DataNavigator::isEnabled(NavigatorButton button) const
{
    // This test has to come first: the query is dereferenced right below it.
    if (!enabled() || !active())
        return false;
    const Query& shown = *query();
    const bool editing = shown.state() == QueryState::Edit || shown.state() == QueryState::Insert;
    const int count = shown.recordCount();
    const int number = shown.recordNumber();
    switch (button) {
    case NavigatorButton::First:
    case NavigatorButton::Prior:
        // Record numbers count from 1. On record 1 of 3 the two backward buttons are off and the
        // two forward ones on; on record 3 it is the reverse. With number and count both 0, all
        // four are off.
        return number > 1;
    case NavigatorButton::Next:
    case NavigatorButton::Last:
        return number < count;
    case NavigatorButton::Insert:
    case NavigatorButton::Refresh:
        return true;
    case NavigatorButton::Delete:
        // A record being inserted can be deleted even when the count is still 0.
        return count > 0 || shown.state() == QueryState::Insert;
    case NavigatorButton::Edit:
        return !editing && count > 0;
    case NavigatorButton::Post:
    case NavigatorButton::Cancel:
        return editing;
    }
    return false;
}

void DataNavigator::click(NavigatorButton button)
{
    // Tested again although mouseDown did so, because the query may have changed between press and
    // release, and because code can call this method directly.
    if (!isEnabled(button))
        return;
    // The data source's listeners hear of what the button does, and may delete the navigator.
    const ComponentWatch<DataNavigator> alive(this);
    Query& shown = *query();
    switch (button) {
    case NavigatorButton::First:
        shown.first();
        break;
    case NavigatorButton::Prior:
        shown.prior();
        break;
    case NavigatorButton::Next:
        shown.next();
        break;
    case NavigatorButton::Last:
        shown.last();
        break;
    case NavigatorButton::Insert:
        shown.insert();
        break;
    case NavigatorButton::Delete:
        // The question comes before the removal, and a "no" leaves the query untouched. With
        // m_confirmDelete off, the short circuit skips the question.
        if (!m_confirmDelete || confirmDeleteOf(shown))
            shown.remove();
        break;
    case NavigatorButton::Edit:
        shown.edit();
        break;
    case NavigatorButton::Post:
        shown.post();
        break;
    case NavigatorButton::Cancel:
        shown.cancel();
        break;
    case NavigatorButton::Refresh:
        shown.refresh();
        break;
    }
    // The repaint touches the object itself, so it is done only if the navigator outlived the
    // action.
    if (alive)
        invalidate();
}

std::vector<NavigatorButton> DataNavigator::shownButtons() const
{
    std::vector<NavigatorButton> shown;
    // Walks the enum's values from 0 up, so the buttons stand in enum order however the set was
    // put together. The enumerators must stay without gaps and agree with buttonCount.
    for (int i = 0; i < buttonCount; ++i) {
        if (isShown(static_cast<NavigatorButton>(i)))
            shown.push_back(static_cast<NavigatorButton>(i));
    }
    return shown;
}

Rect DataNavigator::buttonRect(NavigatorButton button) const
{
    const std::vector<NavigatorButton> shown = shownButtons();
    const auto found = std::find(shown.begin(), shown.end(), button);
    if (found == shown.end())
        return {};
    // The width is shared out evenly; the first buttons take the pixels left over.
    const int count = static_cast<int>(shown.size());
    const int index = static_cast<int>(found - shown.begin());
    // A button that is not shown has returned by now, so count is at least 1 and the division
    // cannot be by zero.
    const int base = clientWidth() / count;
    const int extra = clientWidth() % count;
    // For a width of 243 and ten buttons, base is 24 and extra 3. Buttons 0 to 2 are 25 wide,
    // button 3 starts at 3 * 24 + 3 = 75, and button 9 runs from 219 to 243, leaving no gap at the
    // right.
    const int left = index * base + std::min(index, extra);
    return { left, 0, left + base + (index < extra ? 1 : 0), clientHeight() };
}

int DataNavigator::buttonAt(int x, int y) const
{
    for (const NavigatorButton button : shownButtons()) {
        if (buttonRect(button).contains({ x, y }))
            return static_cast<int>(button);
    }
    return -1;
}

// A button is pressed and run after the control's own mouse events only if their handlers left
// the navigator.
void DataNavigator::mouseDown(MouseButton button, ShiftState shift, int x, int y)
{
    const ComponentWatch<DataNavigator> alive(this);
    DataBoundControl::mouseDown(button, shift, x, y);
    if (!alive || button != MouseButton::Left)
        return;
    const int pressed = buttonAt(x, y);
    if (pressed >= 0 && isEnabled(static_cast<NavigatorButton>(pressed))) {
        m_pressed = pressed;
        invalidate();
    }
}

void DataNavigator::mouseUp(MouseButton button, ShiftState shift, int x, int y)
{
    const ComponentWatch<DataNavigator> alive(this);
    DataBoundControl::mouseUp(button, shift, x, y);
    if (!alive || m_pressed < 0)
        return;
    const int pressed = m_pressed;
    // Cleared before the action runs, since click may show a question or delete the navigator.
    // Nothing here touches the object after click returns.
    m_pressed = -1;
    invalidate();
    if (buttonAt(x, y) == pressed)
        click(static_cast<NavigatorButton>(pressed));
}

void DataNavigator::paint()
{
    Canvas& canvas = this->canvas();
    canvas.fillRect({ 0, 0, clientWidth(), clientHeight() });
    for (const NavigatorButton button : shownButtons()) {
        const Rect rect = buttonRect(button);
        const bool down = m_pressed == static_cast<int>(button);
        // A flat navigator draws an edge only around the button held down.
        if (!m_flat || down) {
            RECT edge { rect.left, rect.top, rect.right, rect.bottom };
            DrawEdge(canvas.handle(), &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        }
        const int shift = down ? 1 : 0;
        const Point centre { rect.left + rect.width() / 2 + shift, rect.top + rect.height() / 2 + shift };
        drawNavigatorGlyph(canvas, button, centre, isEnabled(button) ? colors::Black : colors::GrayText);
    }
}

} // namespace tk::data
