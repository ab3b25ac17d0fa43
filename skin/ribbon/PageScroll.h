#pragma once
// The horizontal scroll state of a ribbon page, free of windows. The page's children are
// laid out in content coordinates shifted left by the position; when they reach beyond the
// client area two 12-pixel scroll buttons show at the page's left and right edges (taking
// their width from the client area) and each step moves the content by one client width (or
// the page's scroll offset). Positions stay within 0 .. max - page + 1.
//
// The page calls update() after its children moved or were aligned and after every resize,
// with the right edge of its visible children as they stand; the answer is how far the
// children must move left (negative: right) to follow the new position.

namespace skin {

inline constexpr int pageScrollButtonWidth = 12;

class PageScroll {
public:
    int position() const { return m_position; }
    int max() const { return m_max; }
    int page() const { return m_page; }
    bool buttonsVisible() const { return m_buttonsVisible; }
    // The client width of a page `windowWidth` wide with the buttons as they are.
    int clientWidth(int windowWidth) const;
    // The greatest position a step reaches.
    int lastPosition() const { return m_max - m_page + 1; }
    bool leftEnabled() const { return m_position != 0; }
    bool rightEnabled() const { return !(m_position != 0 && m_position > m_max - m_page); }

    // The page changed its width: when it grew, a scrolled content may slide back by as much.
    void resized(int oldWidth, int newWidth);
    // Recomputes the state for children ending at `extent` (0 for none) in a page
    // `windowWidth` wide; answers the distance the children move left.
    int update(int extent, int windowWidth);
    // One step left or right of `stepSize` pixels (0: one client width); answers the distance
    // the children move left, 0 when the position stayed (at either end), which ends any
    // repetition.
    int step(bool right, int stepSize, int windowWidth);

private:
    int m_position { 0 };
    int m_max { 0 };
    int m_page { 0 };
    int m_oldPosition { 0 };
    int m_sizeOffset { 0 };
    bool m_buttonsVisible { false };
};

} // namespace skin
