#pragma once
// The scroll state of a scrolling page along its axis (PageAxis), free of windows. The page's
// children are laid out in content coordinates shifted back by the position; when they reach
// beyond the client area two 12-pixel scroll buttons show at the page's two edges across the
// axis (taking their size from the client area) and each step moves the content by one client
// size (or the page's scroll offset). Positions stay within 0 .. max - page + 1. "Size" is the
// width of a horizontal page and the height of a vertical one.
//
// The page calls update() after its children moved or were aligned and after every resize,
// with the far edge of its visible children as they stand; the answer is how far the
// children must move back (negative: forward) to follow the new position.

namespace skin {

inline constexpr int pageScrollButtonWidth = 12;

class PageScroll {
public:
    int position() const { return m_position; }
    int max() const { return m_max; }
    int page() const { return m_page; }
    bool buttonsVisible() const { return m_buttonsVisible; }
    // The client size of a page `windowSize` long with the buttons as they are.
    int clientSize(int windowSize) const;
    // The greatest position a step reaches.
    int lastPosition() const { return m_max - m_page + 1; }
    // The left or top button.
    bool backEnabled() const { return m_position != 0; }
    // The right or bottom button.
    bool forwardEnabled() const { return !(m_position != 0 && m_position > m_max - m_page); }

    // The page changed its size: when it grew, a scrolled content may slide back by as much.
    void resized(int oldSize, int newSize);
    // Recomputes the state for children ending at `extent` (0 for none) in a page
    // `windowSize` long; answers the distance the children move back.
    int update(int extent, int windowSize);
    // One step back or forward of `stepSize` pixels (0: one client size); answers the distance
    // the children move back, 0 when the position stayed (at either end), which ends any
    // repetition.
    int step(bool forward, int stepSize, int windowSize);
    // Scrolling turned off: the buttons go and the children return to where they stand at
    // position 0; answers the distance they move back.
    int stop();

private:
    int m_position { 0 };
    int m_max { 0 };
    int m_page { 0 };
    int m_oldPosition { 0 };
    int m_sizeOffset { 0 };
    bool m_buttonsVisible { false };
};

} // namespace skin
