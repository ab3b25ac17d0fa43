#pragma once
// The strip of animation frames a skinned button runs while it turns active (forward) or
// back to its normal look (backward), one frame a tick, repainting the button as it goes.

#include "skin/controls/ControlTimer.h"
#include "toolkit/base/Rect.h"

#include <functional>

namespace skin {

class FrameAnimation {
public:
    // frameCount gives the strip's frame count as the skin has it now; repaint shows a frame.
    FrameAnimation(std::function<int()> frameCount, std::function<void()> repaint);

    // Starts afresh at the first frame (forward) or the last one (backward), a frame every
    // interval ms; without frames in the skin nothing runs and the plain look shows.
    void start(bool forward, int interval);
    void stop();
    bool running() const { return m_timer.running(); }
    // 1-based while running, 0 otherwise.
    int currentFrame() const { return m_currentFrame; }
    // The timer while it runs, null otherwise; a test can give its ticks by hand.
    tk::Timer* timer() const { return m_timer.timer(); }

    // While frames run, the current frame of strip stands in for the look they run towards
    // (active) or from (normal); normal also gives the size of one frame.
    void showCurrentFrame(const tk::Rect& strip, tk::Rect& normal, tk::Rect& active) const;

private:
    void tick();

    std::function<int()> m_frameCount;
    std::function<void()> m_repaint;
    ControlTimer m_timer { [this] { tick(); } };
    int m_currentFrame { 0 };
    bool m_forward { false };
};

} // namespace skin
