#include "skin/ribbon/PageScroll.h"

#include <algorithm>

namespace skin {

int PageScroll::clientSize(int windowSize) const
{
    return windowSize - (m_buttonsVisible ? 2 * pageScrollButtonWidth : 0);
}

void PageScroll::resized(int oldSize, int newSize)
{
    m_sizeOffset = oldSize != 0 && newSize > oldSize ? newSize - oldSize : 0;
}

int PageScroll::update(int extent, int windowSize)
{
    if (extent <= 0) {
        m_buttonsVisible = false;
        return 0;
    }
    if (clientSize(windowSize) < extent + m_position) {
        m_buttonsVisible = true;
        const int client = clientSize(windowSize);
        const int p = m_position;
        const int m = p + extent - 1;
        int move = 0;
        if (p > 0 && extent < client && m_sizeOffset > 0) {
            // The page grew and a gap opened at the far end: slide back by the growth.
            m_sizeOffset = std::min(m_sizeOffset, p);
            m_max = m;
            m_position = p - m_sizeOffset;
            m_page = client;
            move = -m_sizeOffset;
        } else {
            if (m_sizeOffset == 0 && m < m_max && p > 0 && extent < client) {
                // The content shrank: it slides forward until it ends at the far edge.
                m_position = p + extent - client;
                move = extent - client;
            }
            m_max = m;
            m_page = client;
        }
        m_sizeOffset = 0;
        m_oldPosition = m_position;
        return move;
    }
    // Everything fits: the children return to where they stand at position 0.
    return stop();
}

int PageScroll::stop()
{
    const int move = -m_position;
    m_sizeOffset = m_max = m_position = m_page = 0;
    m_oldPosition = 0;
    m_buttonsVisible = false;
    return move;
}

int PageScroll::step(bool forward, int stepSize, int windowSize)
{
    if (!m_buttonsVisible)
        return 0;
    const int size = stepSize > 0 ? stepSize : clientSize(windowSize);
    m_position = forward ? std::min(lastPosition(), m_position + size) : std::max(0, m_position - size);
    if (m_position == m_oldPosition)
        return 0;
    const int move = m_position - m_oldPosition;
    m_oldPosition = m_position;
    return move;
}

} // namespace skin
