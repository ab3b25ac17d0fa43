#pragma once
// Animation controllers blend further skeletal animations into an actor's pose: each one
// the actor lists adds an entry to the blend it builds at every draw. The plain controller
// adds the frames of one named animation at a ratio of the way through it.

#include "engine/meshes/Skeleton.h"
#include "toolkit/base/Component.h"

#include <string>

namespace engine {

class Actor;

class BaseAnimationController : public tk::Component {
public:
    explicit BaseAnimationController(tk::Component* owner = nullptr);
    ~BaseAnimationController() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Actor* actor() const { return m_actor; }
    // Leaves the old actor's controllers and joins the new one's.
    void setActor(Actor* actor);

    // Asks the actor to draw again.
    virtual void notifyActorChange();
    // Fills the blend entry; false adds none (the default).
    virtual bool applyToBlend(BlendedLerpInfo& lerpInfo);

    void notification(tk::Component* component, tk::Operation operation) override;

private:
    bool m_enabled { true };
    Actor* m_actor { nullptr };
};

class AnimationController : public BaseAnimationController {
public:
    explicit AnimationController(tk::Component* owner = nullptr) : BaseAnimationController(owner) {}

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::string& animationName() const { return m_animationName; }
    void setAnimationName(const std::string& name);
    // How far through the animation, 0 to 1 (kept within; not a number counts as 0).
    float ratio() const { return m_ratio; }
    void setRatio(float ratio);

    // Only with an animation named.
    void notifyActorChange() override;
    // The two frames of the animation around the ratio and the factor between them, kept
    // within the actor's skeleton frames; false when disabled or the animation is unknown.
    bool applyToBlend(BlendedLerpInfo& lerpInfo) override;

private:
    std::string m_animationName;
    float m_ratio { 0 };
};

} // namespace engine
