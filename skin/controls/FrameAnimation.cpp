/*
 * Steps a frame number through an animation strip on a timer: start sets the first frame, each
 * tick advances it and repaints, and showCurrentFrame swaps that frame's rectangle in when the
 * button draws.
 */
#include "skin/controls/FrameAnimation.h"

#include "skin/controls/ButtonState.h"

#include <algorithm>

namespace skin {

FrameAnimation::FrameAnimation(std::function<int()> frameCount, std::function<void()> repaint)
    : m_frameCount(std::move(frameCount))
    , m_repaint(std::move(repaint))
{
}

void FrameAnimation::start(bool forward, int interval)
{
    stop();
    const int count = m_frameCount();
    if (count < 1)
        return;
    m_forward = forward;
    // With 5 frames, forward begins at 1 and backward at 5.
    m_currentFrame = forward ? 1 : count;
    m_timer.start(std::max(1, interval));
}

void FrameAnimation::stop()
{
    m_currentFrame = 0;
    m_timer.stop();
}

void FrameAnimation::tick()
{
    const FrameTick tick = frameTick(m_currentFrame, m_frameCount(), m_forward);
    m_currentFrame = tick.frame;
    if (tick.repaint)
        m_repaint();
    if (tick.stop) {
        // Stopped first, so that this last repaint finds running() false and draws the plain look.
        stop();
        m_repaint();
    }
}

void FrameAnimation::showCurrentFrame(const tk::Rect& strip, tk::Rect& normal, tk::Rect& active) const
{
    if (!running())
        return;
    const tk::Rect frame = animationFrameRect(strip, normal, m_frameCount(), m_currentFrame);
    if (!frame.isEmpty())
        (m_forward ? active : normal) = frame;
}

} // namespace skin
