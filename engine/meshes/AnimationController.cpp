/*
 * Attaches controllers to an actor so that each can add a named skeletal animation to the actor's
 * pose blend. Attaching registers the controller with the actor and asks for a free notification,
 * and detaching undoes both. The setters return early on an unchanged value and otherwise lead to
 * notifyActorChange(), which asks the actor to draw again. applyToBlend() then looks the animation
 * up by name and turns the ratio into two frame numbers and a factor between them.
 */
#include "engine/meshes/AnimationController.h"

#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/Actor.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

#include <algorithm>
#include <cmath>

namespace engine {

BaseAnimationController::BaseAnimationController(tk::Component* owner) : tk::Component(owner) {}

BaseAnimationController::~BaseAnimationController()
{
    // The derived part is already destroyed here, so the virtual notifyActorChange() inside
    // resolves to the base version, which does nothing once the actor is null.
    setActor(nullptr);
}

const tk::ClassInfo& BaseAnimationController::staticClassInfo()
{
    using C = BaseAnimationController;
    static const tk::ClassInfo info("TGLBaseAnimationControler", &tk::Component::staticClassInfo(),
        {
            tk::property<C>("Enabled", &C::enabled, &C::setEnabled).defaultValue(true),
            tk::componentProperty<C>("Actor", &C::actor, &C::setActor),
        });
    return info;
}

void BaseAnimationController::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (m_actor)
        notifyActorChange();
}

void BaseAnimationController::setActor(Actor* actor)
{
    if (actor == m_actor)
        return;
    if (m_actor) {
        m_actor->removeController(this);
        m_actor->removeFreeNotification(this);
    }
    // Replaced before the notice below, so the actor told is the new one; after a detach there is
    // none to tell.
    m_actor = actor;
    if (m_actor) {
        m_actor->addController(this);
        m_actor->freeNotification(this);
    }
    notifyActorChange();
}

void BaseAnimationController::notifyActorChange()
{
    if (m_actor)
        m_actor->notifyChange(this);
}

bool BaseAnimationController::applyToBlend(BlendedLerpInfo&)
{
    return false;
}

void BaseAnimationController::notification(tk::Component* component, tk::Operation operation)
{
    // The actor is being freed: leaving it here keeps m_actor from dangling.
    if (operation == tk::Operation::Remove && component == m_actor)
        setActor(nullptr);
    tk::Component::notification(component, operation);
}

// --- The plain controller ---

const tk::ClassInfo& AnimationController::staticClassInfo()
{
    using C = AnimationController;
    static const tk::ClassInfo info("TGLAnimationControler", &BaseAnimationController::staticClassInfo(),
        {
            tk::property<C>("AnimationName", &C::animationName, &C::setAnimationName),
            tk::property<C>("Ratio", &C::ratio, &C::setRatio).defaultValue(0.0f),
        },
        ownedFactoryOf<AnimationController>());
    return info;
}

void AnimationController::setAnimationName(const std::string& name)
{
    if (name == m_animationName)
        return;
    m_animationName = name;
    notifyActorChange();
}

void AnimationController::setRatio(float ratio)
{
    // A ratio that is not a number counts as 0.
    const float kept = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
    if (kept == m_ratio)
        return;
    m_ratio = kept;
    notifyActorChange();
}

void AnimationController::notifyActorChange()
{
    if (!m_animationName.empty())
        BaseAnimationController::notifyActorChange();
}

bool AnimationController::applyToBlend(BlendedLerpInfo& lerpInfo)
{
    if (!enabled() || !actor())
        return false;
    // Looked up by name at each call, so no pointer is kept that a reload or a removed animation
    // could leave behind.
    const ActorAnimation* animation = actor()->animations().findName(m_animationName);
    if (!animation)
        return false;
    // The animation's frames are stored as written, so they are kept within the frames here.
    // In double: the stored frames may lie anywhere in int's range.
    const int last = std::max(0, actor()->referenceFrameCount(ActorAnimationReference::Skeleton) - 1);
    const auto within = [last](double frame) { return int(std::clamp(frame, 0.0, double(last))); };
    const double start = animation->startFrame(), end = animation->endFrame();
    // At either end both entries name the same frame with factor 0, so no frame beyond the range
    // is mixed in.
    if (m_ratio == 0 || m_ratio == 1) {
        lerpInfo.frameIndex1 = lerpInfo.frameIndex2 = within(m_ratio == 0 ? start : end);
        lerpInfo.lerpFactor = 0;
    } else {
        // Frames 10 to 20 at ratio 0.25 give position 12.5: frames 12 and 13 with factor 0.5. If
        // the skeleton's last frame is 12, both indices become 12.
        const double position = double(m_ratio) * (end - start) + start;
        const double whole = std::trunc(position);
        lerpInfo.frameIndex1 = within(whole);
        lerpInfo.frameIndex2 = within(whole + 1);
        lerpInfo.lerpFactor = float(position - whole);
    }
    lerpInfo.weight = 1;
    lerpInfo.externalRotations = nullptr;
    lerpInfo.externalQuaternions = nullptr;
    return true;
}

} // namespace engine
