#pragma once
// An actor with a fixed number of frames of every reference, for tests of its frame stepping
// and animations that need no mesh.

#include "engine/meshes/Actor.h"

#include <string>
#include <vector>

namespace engine::test {

class ActorOfFrames : public Actor {
public:
    explicit ActorOfFrames(int frames) : m_frames(frames) {}
    int referenceFrameCount(ActorAnimationReference reference) const override
    {
        return reference == ActorAnimationReference::None ? 0 : m_frames;
    }

private:
    int m_frames;
};

// Each animation's text form, in order.
inline std::vector<std::string> animationLines(const ActorAnimations& animations)
{
    std::vector<std::string> lines;
    for (int i = 0; i < animations.count(); ++i)
        lines.push_back(animations.animation(i)->asString());
    return lines;
}

} // namespace engine::test
