#pragma once
// The skinnable scroll bar: an integer Position between Min and Max (up to Max - PageSize + 1
// with a page size, which also sizes the thumb), two arrow buttons that step by SmallChange at
// once, after 500 ms and then every 50 ms while held over them, page jumps by LargeChange
// that repeat until the thumb passes the mouse, a draggable thumb, and with CanFocused the
// arrow keys and the wheel. setRange and simplySetPosition change the bar without onChange.
// In both-bars mode a horizontal bar leaves a corner square free at its right end, where a
// vertical bar meets it, and takes its look from its own skin section.

#include "skin/controls/ScrollBarGeometry.h"
#include "skin/controls/SkinCustomControl.h"

#include <array>
#include <string>

namespace skin {

struct ScrollBarControlData;

class SkinScrollBar : public SkinCustomControl {
public:
    explicit SkinScrollBar(tk::Component* owner = nullptr);
    ~SkinScrollBar() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    int position() const { return m_range.position; }
    // Clamped; fires onChange when the position changes.
    void setPosition(int position);
    // Clamped; fires nothing.
    void simplySetPosition(int position);
    // Min, max, position and page size in this order; fires nothing.
    void setRange(int minValue, int maxValue, int position, int pageSize);
    int minValue() const { return m_range.minValue; }
    void setMinValue(int value);
    int maxValue() const { return m_range.maxValue; }
    void setMaxValue(int value);
    int pageSize() const { return m_range.pageSize; }
    // Refused when negative or when the range cannot hold it from the position.
    void setPageSize(int pageSize);
    int smallChange() const { return m_smallChange; }
    void setSmallChange(int change) { m_smallChange = change; repaint(); }
    int largeChange() const { return m_largeChange; }
    void setLargeChange(int change) { m_largeChange = change; repaint(); }
    ScrollBarKind kind() const { return m_kind; }
    void setKind(ScrollBarKind kind);
    bool canFocused() const { return m_canFocused; }
    void setCanFocused(bool canFocused);
    bool both() const { return m_both; }
    // Switching on (outside design time) keeps the section name and takes bothSkinDataName;
    // switching off gives the kept name back.
    void setBoth(bool both);
    // The width of the free corner square; negative widths are ignored.
    int bothMarkerWidth() const { return m_bothMarkerWidth; }
    void setBothMarkerWidth(int width);
    const std::string& bothSkinDataName() const { return m_bothSkinDataName; }
    void setBothSkinDataName(const std::string& name) { m_bothSkinDataName = name; }

    // The layout at the current size and position.
    ScrollBarRects rects() const;
    // The repeat timer's interval in milliseconds, 0 while it does not run.
    int repeatInterval() const { return m_timerInterval; }

    tk::NotifyEvent onChange;
    tk::NotifyEvent onLastChange;
    tk::NotifyEvent onUpButtonClick;
    tk::NotifyEvent onDownButtonClick;
    tk::NotifyEvent onPageUp;
    tk::NotifyEvent onPageDown;

protected:
    void wndProc(tk::Message& message) override;
    void getSkinData() override;
    void paintDefault(Bitmap& bitmap) override;
    void paintSkinned(Bitmap& bitmap) override;
    void mouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void mouseMove(tk::ShiftState shift, int x, int y) override;
    void mouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y) override;
    void keyDown(WORD& key, tk::ShiftState shift) override;
    bool mouseWheel(tk::ShiftState shift, int delta, POINT screenPoint) override;
    void wmTimer(tk::Message& message) override;
    void wmSetFocus(tk::Message& message) override;
    void wmKillFocus(tk::Message& message) override;
    void cmWantSpecialKey(tk::Message& message) override;
    void cmMouseLeave(tk::Message& message) override;
    void cmEnabledChanged(tk::Message& message) override;
    void wmEraseBackground(tk::Message& message) override;

private:
    static constexpr int thumb = 0;
    static constexpr int increment = 1;
    static constexpr int decrement = 2;
    enum class Repeat { None, Decrement, Increment, PageBack, PageForward };

    struct Element {
        bool mouseIn = false;
        bool down = false;
    };

    tk::Rect elementRect(const ScrollBarRects& rects, int index) const;
    int elementAt(int x, int y) const;
    void trackElement(int x, int y);
    void pressButton(int index);
    void stepButton(int index);
    bool beforeThumb(int x, int y) const;
    void pageBack();
    void pageForward();
    void startTimer(int interval);
    void stopTimer();
    void drawDefaultElement(tk::Canvas& canvas, const tk::Rect& rect, int index);
    bool focusedLook() const;

    ScrollRange m_range;
    int m_smallChange { 1 };
    int m_largeChange { 1 };
    ScrollBarKind m_kind { ScrollBarKind::Horizontal };
    bool m_canFocused { false };
    bool m_both { false };
    int m_bothMarkerWidth { 19 };
    std::string m_bothSkinDataName;
    // The section name kept while both-bars mode is on.
    std::string m_normalSkinDataName;
    // True while a press takes the focus.
    bool m_clicksDisabled { false };
    std::array<Element, 3> m_elements;
    int m_activeElement { -1 };
    int m_captureElement { -1 };
    Repeat m_repeat { Repeat::None };
    bool m_waiting { false };
    int m_timerInterval { 0 };
    bool m_dragging { false };
    int m_dragStart { 0 };
    int m_dragStartOffset { 0 };
    tk::Point m_mouse;

    const ScrollBarControlData* m_skin { nullptr };
};

} // namespace skin
