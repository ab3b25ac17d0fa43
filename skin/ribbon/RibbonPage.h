#pragma once
// A ribbon tab's page: the container the application places its controls on. When they
// reach beyond it, two 12-pixel scroll buttons show in its non-client area at the left and
// right edges; a click (press and release over the same button) scrolls by one step, a held
// press repeats after 300 ms every scroll timer interval, and with hot scrolling resting the
// mouse on a button is enough. Placed by its ribbon in the ribbon's page area.

#include "skin/controls/ControlTimer.h"
#include "skin/ribbon/PageScroll.h"
#include "toolkit/base/Rect.h"
#include "toolkit/gui/ComponentWatch.h"
#include "toolkit/gui/CustomControl.h"

namespace skin {

class Ribbon;

class RibbonPage : public tk::CustomControl {
public:
    // The private hit-test codes of the left and right scroll buttons.
    static constexpr LRESULT hitLeftButton = 119;
    static constexpr LRESULT hitRightButton = 120;

    struct ScrollButton {
        // In window coordinates.
        tk::Rect rect;
        bool mouseIn { false };
        bool down { false };
    };

    explicit RibbonPage(tk::Component* owner = nullptr);
    ~RibbonPage() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    Ribbon* ribbon() const { return m_ribbon.get(); }
    void setRibbon(Ribbon* ribbon);

    bool canScroll() const { return m_canScroll; }
    void setCanScroll(bool canScroll);
    bool hotScroll() const { return m_hotScroll; }
    void setHotScroll(bool hotScroll) { m_hotScroll = hotScroll; }
    // Pixels per step, 0 for one client width; negative values are ignored.
    int scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(int offset);
    // Milliseconds between repeated steps; values of 0 or less are ignored.
    int scrollTimerInterval() const { return m_scrollTimerInterval; }
    void setScrollTimerInterval(int interval);

    const PageScroll& scroll() const { return m_scroll; }
    int position() const { return m_scroll.position(); }
    // 0 the left button, 1 the right one.
    const ScrollButton& scrollButton(int index) const { return m_buttons[index & 1]; }
    bool buttonEnabled(int index) const;
    // Recomputes the scroll state from the children as they stand.
    void updateScrollInfo();
    // Takes its place in the ribbon again.
    void updateSize() { setBounds(left(), top(), width(), height()); }

    // With a parent and a ribbon the page takes the ribbon's page area whatever is asked.
    void setBounds(int left, int top, int width, int height) override;

protected:
    void adjustClientRect(RECT& rect) const override;
    void alignControls(RECT& rect) override;
    void wndProc(tk::Message& message) override;
    void wmNcCalcSize(tk::Message& message) override;
    void wmNcPaint(tk::Message& message) override;
    void wmSize(tk::Message& message) override;
    void wmSetCursor(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;
    void wmDestroy(tk::Message& message) override;
    // The caption is the tab's text.
    void cmTextChanged(tk::Message& message) override;
    void paint() override {}

private:
    int contentExtent() const;
    void applyScroll(int move);
    void setButtonsVisible(bool visible);
    void placeButtons();
    void drawButtons(HDC dc);
    void drawButton(HDC dc, int index);
    void repaintButtons();
    bool paintIntoDc(tk::Message& message);
    void ncHitTest(tk::Message& message);
    void ncMouseMove(LRESULT hit);
    void ncButtonDown(LRESULT hit);
    void capturedMouseMove(int x);
    void buttonUp(int x);
    void clearHover();
    // The mouse left the button: its hover and any repetition end.
    void leaveButton(ScrollButton& button);
    void mouseEnter();
    void mouseLeave();
    void step(bool right);
    void startRepeat();
    void stopRepeat();
    void repeatTick();
    void leaveTick();
    bool cursorOverPage();

    tk::ComponentWatch<Ribbon> m_ribbon;
    bool m_canScroll { true };
    bool m_hotScroll { false };
    int m_scrollOffset { 0 };
    int m_scrollTimerInterval { 50 };
    PageScroll m_scroll;
    ScrollButton m_buttons[2];
    bool m_buttonsShown { false };
    bool m_updating { false };
    // 0 no repeat, 1 left, 2 right.
    int m_timerMode { 0 };
    bool m_startScroll { false };
    // 0 none, 1 left, 2 right.
    int m_capturedButton { 0 };
    bool m_mouseIn { false };
    ControlTimer m_repeatTimer;
    ControlTimer m_leaveTimer;
};

} // namespace skin
