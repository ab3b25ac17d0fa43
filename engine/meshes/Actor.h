#pragma once
// The animated mesh scene object: a base mesh whose frames are the morph targets of its mesh
// objects or the frames of its skeleton. It steps a current frame with the scene's progress
// time (looping, bouncing, playing once, or driven from outside), blends from the current
// towards the next frame at every draw, and plays named frame ranges (animations) that it
// switches between directly or at the next frame step.

#include "engine/meshes/ActorAnimation.h"
#include "engine/meshes/BaseMesh.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/FlagSet.h"

#include <vector>

namespace engine {

class BaseAnimationController;

enum class ActorAnimationMode { None, PlayOnce, Loop, BounceForward, BounceBackward, LoopBackward, External };
enum class ActorFrameInterpolation { None, Linear };
enum class ActorOption { SkeletonNormalizeNormals };
using ActorOptions = tk::FlagSet<ActorOption>;

class Actor : public BaseMesh {
public:
    explicit Actor(tk::Component* owner = nullptr);
    ~Actor() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // --- The playing range and the current frame ---
    // A start or end outside the frames is ignored. The start raises the end to it and moves
    // the current frame up to it; the end moves the current frame down to it.
    int startFrame() const { return m_startFrame; }
    void setStartFrame(int frame);
    int endFrame() const { return m_endFrame; }
    void setEndFrame(int frame);
    ActorAnimationReference reference() const { return m_reference; }
    void setReference(ActorAnimationReference reference) { m_reference = reference; }
    int currentFrame() const { return m_currentFrame; }
    // Kept within the frames; resets the delta, flips the bounce modes at the range's ends,
    // ends playing once at the end frame, and tells onFrameChanged.
    void setCurrentFrame(int frame);
    // Stores the frame as it is, without events.
    void setCurrentFrameDirect(int frame) { m_currentFrame = frame; }
    // How far the pose has gone from the current towards the next frame (0 to 1).
    float currentFrameDelta() const { return m_currentFrameDelta; }
    void setCurrentFrameDelta(float delta) { m_currentFrameDelta = delta; }
    ActorFrameInterpolation frameInterpolation() const { return m_frameInterpolation; }
    void setFrameInterpolation(ActorFrameInterpolation interpolation) { m_frameInterpolation = interpolation; }
    // Milliseconds per frame.
    int interval() const { return m_interval; }
    void setInterval(int interval) { m_interval = interval; }
    ActorAnimationMode animationMode() const { return m_animationMode; }
    void setAnimationMode(ActorAnimationMode mode) { m_animationMode = mode; }
    ActorOptions options() const { return m_options; }
    void setOptions(ActorOptions options);

    tk::NotifyEvent onFrameChanged;
    tk::NotifyEvent onEndFrameReached;
    tk::NotifyEvent onStartFrameReached;

    // The frames of the current reference; of a given one.
    int frameCount() const { return referenceFrameCount(m_reference); }
    virtual int referenceFrameCount(ActorAnimationReference reference) const;

    // --- Stepping ---
    // The frame after the current one in the animation mode; a pending smooth switch's first
    // frame instead (outside the external mode).
    int nextFrameIndex() const;
    // Steps that many times, telling onEndFrameReached and onStartFrameReached at the ends.
    void nextFrame(int steps = 1);
    // Goes back that many frames, wrapping round into the range.
    void prevFrame(int steps = 1);
    // Advances the delta by the time and steps the frames it passes.
    void doProgress(const ProgressTimes& times) override;

    // --- Animations ---
    ActorAnimations& animations() { return m_animations; }
    const ActorAnimations& animations() const { return m_animations; }
    void setAnimations(const ActorAnimations& animations) { m_animations.assign(animations); }
    // Directly: takes the animation's reference and range and starts at its first frame.
    // Smoothly: blends towards its first frame and switches at the next frame step. Null
    // animations, unknown names and indices outside the animations are ignored.
    void switchToAnimation(ActorAnimation* animation, bool smooth = false);
    void switchToAnimation(const std::string& name, bool smooth = false);
    void switchToAnimation(int index, bool smooth = false);
    // The name of the first animation whose range holds the current frame; empty when none.
    std::string currentAnimation() const;
    bool isSwitchingAnimation() const { return m_targetSmoothAnimation != nullptr; }
    ActorAnimation* targetSmoothAnimation() const { return m_targetSmoothAnimation; }
    // An animation that goes away stops being the smooth switch's target.
    void forgetAnimation(const ActorAnimation* animation);
    // Takes over the other actor's range, reference, frame, delta, modes and pending switch
    // (by name), where they fit this actor's frames; no events.
    void synchronize(const Actor* reference);

    // --- Posing and drawing ---
    // Poses the mesh between the current and the next frame: morph targets interpolated, or
    // the skeleton's frames blended with the controllers' entries and the mesh skinned.
    virtual void animateCurrentFrame();
    // Poses, draws the mesh objects, and the skeleton over them when overlaySkeleton().
    void buildList(RenderContextInfo& rci) override;

    // Kept by the controllers themselves (BaseAnimationController::setActor()).
    const std::vector<BaseAnimationController*>& controllers() const { return m_controllers; }
    void addController(BaseAnimationController* controller);
    // Asserts that the controller is one of this actor's.
    void removeController(BaseAnimationController* controller);

    // Loading replaces the animations too, once the mesh has loaded.
    void loadFromStream(const std::string& fileName, tk::Stream& stream) override;
    void assign(const tk::Persistent& source) override;
    bool animatesVertices() const override { return true; }
    // The actor draws afresh every frame, with nothing prepared for a display list.
    void prepareBuildList(RenderContextInfo&) override {}

protected:
    // The whole frame range, from the first frame.
    void prepareMesh() override;

private:
    // The frame within the current reference's frames.
    int withinFrames(int frame) const;

    int m_startFrame { 0 };
    int m_endFrame { 0 };
    ActorAnimationReference m_reference { ActorAnimationReference::Morph };
    int m_currentFrame { 0 };
    float m_currentFrameDelta { 0 };
    ActorFrameInterpolation m_frameInterpolation { ActorFrameInterpolation::Linear };
    int m_interval { 100 };
    ActorAnimationMode m_animationMode { ActorAnimationMode::None };
    ActorOptions m_options { ActorOption::SkeletonNormalizeNormals };
    ActorAnimations m_animations { this };
    ActorAnimation* m_targetSmoothAnimation { nullptr };
    std::vector<BaseAnimationController*> m_controllers;
};

} // namespace engine
