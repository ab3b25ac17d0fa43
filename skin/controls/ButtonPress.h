#pragma once
// How the skinned push and tool-bar buttons answer the left mouse button. A plain button goes
// down at the press and clicks when released over itself, repeating its click while held in
// repeat mode. A button of a group (group index above 0) goes down and clicks at the press,
// and comes up only through another of its group, or by a second click when all may be up.
// A checked-mode button (a group of its own, index -1) toggles and clicks at each press.

#include "skin/controls/ControlTimer.h"
#include "skin/controls/GroupWalk.h"
#include "toolkit/gui/WinControl.h"

namespace skin {

class ButtonPress {
public:
    ButtonPress(const ButtonPress&) = delete;
    ButtonPress& operator=(const ButtonPress&) = delete;

    bool checkedMode() const { return m_checkedMode; }
    void setCheckedMode(bool checkedMode);
    bool down() const { return m_down; }
    virtual void setDown(bool down) = 0;
    int groupIndex() const { return m_groupIndex; }
    virtual void setGroupIndex(int index) { m_groupIndex = index; }
    bool allowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool allow) { m_allowAllUp = allow; }
    bool repeatMode() const { return m_repeatMode; }
    void setRepeatMode(bool repeat) { m_repeatMode = repeat; }
    int repeatInterval() const { return m_repeatInterval; }
    void setRepeatInterval(int interval) { m_repeatInterval = interval; }

    virtual void buttonClick() = 0;

    // The repeat timer while it runs, null otherwise; a test can give its ticks by hand.
    tk::Timer* repeatTimer() const { return m_repeatTimer.timer(); }

protected:
    ButtonPress() = default;
    virtual ~ButtonPress() = default;

    // The left button went down on the enabled button (which the caller marks hovered first
    // when it was up).
    void press();
    // The left button came up after a press, over the button or off it.
    void release(bool over);
    void startRepeat();
    void stopRepeat() { m_repeatTimer.stop(); }

    // After button went down in a group (index above 0) whose buttons may not all be up, the
    // other buttons of its kind beside it in that group come up.
    template <typename B>
    static void releaseGroup(B& button)
    {
        if (!button.down() || button.groupIndex() <= 0 || button.allowAllUp())
            return;
        forEachOfGroup(button, [](B& other) {
            if (other.down())
                other.setDown(false);
        });
    }

    bool m_down { false };
    // The left button is held after a press on the button.
    bool m_mouseDown { false };
    int m_groupIndex { 0 };
    ControlTimer m_repeatTimer { [this] { repeatTick(); } };

private:
    void repeatTick();

    bool m_checkedMode { false };
    // The press of a checked-mode button clicked already: its release does nothing.
    bool m_stopMouseUp { false };
    bool m_allowAllUp { false };
    // The press found the grouped button down: its release may bring it up.
    bool m_allowAllUpCheck { false };
    bool m_repeatMode { false };
    int m_repeatInterval { 100 };
};

} // namespace skin
