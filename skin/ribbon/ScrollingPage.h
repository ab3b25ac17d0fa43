#pragma once
// A container page that scrolls its children along one axis (PageAxis): when they reach beyond
// it, two 12-pixel scroll buttons show in its non-client area at the edges across the axis; a
// click (press and release over the same button) scrolls by one step, a held press repeats
// after 300 ms every scroll timer interval until it is let go or loses the mouse, and with hot
// scrolling resting the mouse on a button is enough. Turning scrolling off takes the buttons
// and their room away and the content back to its unscrolled place. The ribbon's tab pages
// scroll horizontally and the application menu's pages vertically; each says where it is
// placed, how its background looks and which skin draws its buttons.

#include "skin/controls/ControlTimer.h"
#include "skin/ribbon/PageAxis.h"
#include "skin/ribbon/PageScroll.h"
#include "toolkit/base/Rect.h"
#include "toolkit/gui/CustomControl.h"

#include <memory>
#include <vector>

namespace tk {
class PropertyInfo;
}

namespace skin {

class SkinData;

class ScrollingPage : public tk::CustomControl {
public:
    // The private hit-test codes of the back (left or top) and forward (right or bottom) scroll
    // buttons.
    static constexpr LRESULT hitBackButton = 119;
    static constexpr LRESULT hitForwardButton = 120;

    struct ScrollButton {
        // In window coordinates.
        tk::Rect rect;
        bool mouseIn { false };
        bool down { false };
    };

    ~ScrollingPage() override;

    // The stored scrolling settings of either kind of page, CanScroll defaulting as the kind
    // does.
    static std::vector<std::shared_ptr<const tk::PropertyInfo>> scrollProperties(bool canScrollByDefault);

    PageAxis axis() const { return m_axis; }
    bool canScroll() const { return m_canScroll; }
    void setCanScroll(bool canScroll);
    bool hotScroll() const { return m_hotScroll; }
    void setHotScroll(bool hotScroll) { m_hotScroll = hotScroll; }
    // Pixels per step, 0 for one client size; negative values are ignored.
    int scrollOffset() const { return m_scrollOffset; }
    void setScrollOffset(int offset);
    // Milliseconds between repeated steps; values of 0 or less are ignored.
    int scrollTimerInterval() const { return m_scrollTimerInterval; }
    void setScrollTimerInterval(int interval);

    const PageScroll& scroll() const { return m_scroll; }
    int position() const { return m_scroll.position(); }
    // 0 the back button, 1 the forward one.
    const ScrollButton& scrollButton(int index) const { return m_buttons[index & 1]; }
    bool buttonEnabled(int index) const;
    // Recomputes the scroll state from the children as they stand (nothing while scrolling is
    // off or the state is frozen).
    void updateScrollInfo();
    // Takes its place in its owner again.
    void updateSize() { setBounds(left(), top(), width(), height()); }

    // Resizes and then recomputes the scroll state; a page that grew lets a scrolled content
    // slide back.
    void setBounds(int left, int top, int width, int height) override;

protected:
    ScrollingPage(tk::Component* owner, PageAxis axis, bool canScroll);

    // The page keeps its scroll state as it stands while this answers true.
    virtual bool scrollStateFrozen() const { return false; }
    // Whether the page has an owner to place its buttons for; without one the buttons keep no
    // rectangles and draw nothing.
    virtual bool placesButtons() const { return true; }
    // The skin whose small tool-button section draws the buttons; null for the default look.
    virtual const SkinData* scrollButtonSkin() const = 0;
    // The background is stretched over the page: every step repaints all of it.
    virtual bool backgroundStretched() const { return false; }

    void adjustClientRect(RECT& rect) const override;
    void alignControls(RECT& rect) override;
    void wndProc(tk::Message& message) override;
    void wmNcCalcSize(tk::Message& message) override;
    void wmNcPaint(tk::Message& message) override;
    void wmSize(tk::Message& message) override;
    void wmSetCursor(tk::Message& message) override;
    void wmDestroy(tk::Message& message) override;
    void paint() override {}

private:
    int contentExtent() const;
    int clientSize() const;
    void applyScroll(int move);
    void setButtonsVisible(bool visible);
    void placeButtons();
    void drawButtons(HDC dc);
    void drawButton(HDC dc, int index);
    void repaintButtons();
    bool paintIntoDc(tk::Message& message);
    int buttonAt(int x, int y) const;
    void ncHitTest(tk::Message& message);
    void ncMouseMove(LRESULT hit);
    void ncButtonDown(LRESULT hit);
    void capturedMouseMove(int x, int y);
    void buttonUp(int x, int y);
    int releaseButton();
    void clearHover();
    // The mouse left the button: its hover and any repetition end.
    void leaveButton(ScrollButton& button);
    void mouseEnter();
    void mouseLeave();
    void step(bool forward);
    void startRepeat();
    void stopRepeat();
    void repeatTick();
    void leaveTick();
    bool cursorOverPage();

    PageAxis m_axis;
    bool m_canScroll;
    bool m_hotScroll { false };
    int m_scrollOffset { 0 };
    int m_scrollTimerInterval { 50 };
    PageScroll m_scroll;
    ScrollButton m_buttons[2];
    bool m_buttonsShown { false };
    bool m_updating { false };
    // 0 no repeat, 1 back, 2 forward.
    int m_timerMode { 0 };
    bool m_startScroll { false };
    // 0 none, 1 back, 2 forward.
    int m_capturedButton { 0 };
    bool m_mouseIn { false };
    ControlTimer m_repeatTimer;
    ControlTimer m_leaveTimer;
};

} // namespace skin
