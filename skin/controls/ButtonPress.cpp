#include "skin/controls/ButtonPress.h"

#include "skin/controls/ButtonState.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>

namespace skin {

void ButtonPress::setCheckedMode(bool checkedMode)
{
    if (checkedMode == m_checkedMode)
        return;
    m_checkedMode = checkedMode;
    if (checkedMode)
        setGroupIndex(-1);
    else if (m_groupIndex == -1)
        setGroupIndex(0);
}

void ButtonPress::press()
{
    m_mouseDown = true;
    if (m_down) {
        if (m_groupIndex != 0)
            m_allowAllUpCheck = true;
        return;
    }
    m_allowAllUpCheck = false;
    // The paint of the button going down may delete it; the click comes last, as its handler
    // may too.
    const tk::ComponentWatch<tk::Component> alive(dynamic_cast<tk::Component*>(this));
    setDown(true);
    if (!alive)
        return;
    if (m_checkedMode) {
        m_stopMouseUp = true;
        buttonClick();
    } else if (m_repeatMode && m_groupIndex == 0) {
        startRepeat();
    } else if (m_groupIndex != 0) {
        buttonClick();
    }
}

void ButtonPress::release(bool over)
{
    m_mouseDown = false;
    // The paint of the button coming up may delete it, and so may the click's handler.
    const tk::ComponentWatch<tk::Component> alive(dynamic_cast<tk::Component*>(this));
    if (m_checkedMode) {
        if (m_stopMouseUp) {
            m_stopMouseUp = false;
        } else {
            setDown(false);
            if (alive)
                buttonClick();
        }
    } else if (m_groupIndex == 0) {
        const bool wasDown = m_down;
        if (over) {
            stopRepeat();
            setDown(false);
            if (alive && wasDown)
                buttonClick();
        } else {
            m_down = false;
            stopRepeat();
        }
    } else if (m_down && m_allowAllUp && m_allowAllUpCheck && over) {
        setDown(false);
        if (alive)
            buttonClick();
    }
}

void ButtonPress::startRepeat() { m_repeatTimer.start(firstRepeatDelay); }

void ButtonPress::repeatTick()
{
    // The first tick comes after the delay; the later ones at the button's interval.
    if (m_repeatTimer.interval() == firstRepeatDelay)
        m_repeatTimer.setInterval(std::max(1, m_repeatInterval));
    buttonClick();
}

} // namespace skin
