#include "engine/meshes/Actor.h"

#include "engine/core/gl/StateCache.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/RenderContextInfo.h"
#include "engine/meshes/AnimationController.h"
#include "engine/meshes/MeshesNames.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Actor::Actor(tk::Component* owner) : BaseMesh(owner)
{
    ObjectStyles style = objectStyle();
    style.insert(ObjectStyle::DirectDraw);
    setObjectStyle(style);
}

Actor::~Actor()
{
    // While this actor is whole: a controller leaving calls back into it.
    while (!m_controllers.empty())
        m_controllers.back()->setActor(nullptr);
    // So does an animation going away.
    m_animations.clear();
}

const tk::ClassInfo& Actor::staticClassInfo()
{
    using C = Actor;
    static const tk::ClassInfo info("TGLActor", &BaseMesh::staticClassInfo(),
        {
            tk::property<C>("StartFrame", &C::startFrame, &C::setStartFrame).defaultValue(0),
            tk::property<C>("EndFrame", &C::endFrame, &C::setEndFrame).defaultValue(0),
            tk::enumProperty<C>("Reference", &C::reference, &C::setReference, actorAnimationReferenceNames())
                .defaultValue(0),
            tk::property<C>("CurrentFrame", &C::currentFrame, &C::setCurrentFrame).defaultValue(0),
            tk::property<C>("CurrentFrameDelta", &C::currentFrameDelta, &C::setCurrentFrameDelta).defaultValue(0.0f),
            tk::enumProperty<C>("FrameInterpolation", &C::frameInterpolation, &C::setFrameInterpolation,
                actorFrameInterpolationNames())
                .defaultValue(1),
            tk::property<C>("Interval", &C::interval, &C::setInterval).defaultValue(100),
            tk::enumProperty<C>("AnimationMode", &C::animationMode, &C::setAnimationMode, actorAnimationModeNames())
                .defaultValue(0),
            tk::eventProperty<C>("OnFrameChanged", &C::onFrameChanged),
            tk::eventProperty<C>("OnEndFrameReached", &C::onEndFrameReached),
            tk::eventProperty<C>("OnStartFrameReached", &C::onStartFrameReached),
            tk::objectProperty<C>("Animations", [](const C& c) { return &c.animations(); })
                .stored([](const C& c) { return c.animations().count() > 0; }),
            tk::property<C>("OverlaySkeleton", &C::overlaySkeleton, &C::setOverlaySkeleton).defaultValue(false),
            tk::setProperty<C>("Options", &C::options, &C::setOptions, actorOptionNames())
                .defaultValue(ActorOptions { ActorOption::SkeletonNormalizeNormals }),
        },
        ownedFactoryOf<Actor>());
    return info;
}

int Actor::referenceFrameCount(ActorAnimationReference reference) const
{
    switch (reference) {
    case ActorAnimationReference::Morph:
        return meshObjects().morphTargetCount();
    case ActorAnimationReference::Skeleton:
        return skeleton().frames().count();
    case ActorAnimationReference::None:
        break;
    }
    return 0;
}

int Actor::withinFrames(int frame) const
{
    return std::max(0, std::min(frame, frameCount() - 1));
}

// --- The playing range and the current frame ---

void Actor::setStartFrame(int frame)
{
    if (frame >= 0 && frame < frameCount() && frame != m_startFrame)
        m_startFrame = frame;
    if (m_endFrame < m_startFrame)
        m_endFrame = m_startFrame;
    if (m_currentFrame < m_startFrame)
        setCurrentFrame(m_startFrame);
}

void Actor::setEndFrame(int frame)
{
    if (frame >= 0 && frame < frameCount() && frame != m_endFrame)
        m_endFrame = frame;
    if (m_currentFrame > m_endFrame)
        setCurrentFrame(m_endFrame);
}

void Actor::setCurrentFrame(int frame)
{
    if (frame == m_currentFrame)
        return;
    m_currentFrame = withinFrames(frame);
    m_currentFrameDelta = 0;
    switch (m_animationMode) {
    case ActorAnimationMode::PlayOnce:
        if (m_currentFrame == m_endFrame && !m_targetSmoothAnimation)
            m_animationMode = ActorAnimationMode::None;
        break;
    case ActorAnimationMode::BounceForward:
        if (m_currentFrame == m_endFrame)
            m_animationMode = ActorAnimationMode::BounceBackward;
        break;
    case ActorAnimationMode::BounceBackward:
        if (m_currentFrame == m_startFrame)
            m_animationMode = ActorAnimationMode::BounceForward;
        break;
    default:
        break;
    }
    structureChanged();
    onFrameChanged(this);
}

void Actor::setOptions(ActorOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    structureChanged();
}

// --- Stepping ---

int Actor::nextFrameIndex() const
{
    // An animation's frames are stored as given (they may be read before the mesh), so the
    // target's first frame is kept within the frames here.
    if (m_targetSmoothAnimation && m_animationMode != ActorAnimationMode::External)
        return withinFrames(m_targetSmoothAnimation->startFrame());
    const int current = m_currentFrame, start = m_startFrame, end = m_endFrame;
    switch (m_animationMode) {
    case ActorAnimationMode::None:
    case ActorAnimationMode::PlayOnce:
        return std::min(current + 1, end);
    case ActorAnimationMode::Loop:
    case ActorAnimationMode::BounceForward: {
        int next = current + 1;
        if (next > end) {
            next = start + (next - end - 1);
            if (next > end)
                next = end;
        }
        return next;
    }
    case ActorAnimationMode::BounceBackward:
    case ActorAnimationMode::LoopBackward: {
        int next = current - 1;
        if (next < start) {
            next = end - (start - next - 1);
            if (next < start)
                next = start;
        }
        return next;
    }
    case ActorAnimationMode::External:
        return current;
    }
    TK_ASSERT(false, "Unknown animation mode");
    return current;
}

void Actor::nextFrame(int steps)
{
    // The handlers of the frame events may delete the actor: the steps end there.
    const tk::ComponentWatch<Actor> alive(this);
    for (int i = 0; i < steps; ++i) {
        // Playing once ends with the end frame, reported once however many steps remain.
        if (i > 0 && m_animationMode == ActorAnimationMode::None && m_currentFrame == m_endFrame)
            break;
        setCurrentFrame(nextFrameIndex());
        if (!alive)
            return;
        if (m_currentFrame == m_endFrame) {
            onEndFrameReached(this);
            if (!alive)
                return;
        }
        if (m_currentFrame == m_startFrame) {
            onStartFrameReached(this);
            if (!alive)
                return;
        }
    }
}

void Actor::prevFrame(int steps)
{
    int frame = m_currentFrame - steps;
    if (frame < m_startFrame) {
        frame += m_endFrame - m_startFrame;
        if (frame < m_startFrame)
            frame = m_startFrame;
    }
    setCurrentFrame(frame);
}

namespace {

// The steps to take for `steps` frames of time: as many, or after a long pause far fewer
// that end on the same frame in the same mode. Once the frame is in the range the loops
// repeat every span + 1 steps and the bounces every 2 * span, and the other modes stand
// still; `settling` steps are enough to enter the range and start the cycle from anywhere.
int boundedSteps(double steps, ActorAnimationMode mode, int start, int end, int frameCount)
{
    const double span = std::max(1.0, std::abs(double(end) - double(start)));
    double period = 1;
    switch (mode) {
    case ActorAnimationMode::Loop:
    case ActorAnimationMode::LoopBackward:
        period = span + 1;
        break;
    case ActorAnimationMode::BounceForward:
    case ActorAnimationMode::BounceBackward:
        period = 2 * span;
        break;
    default:
        break;
    }
    const double settling = std::max(frameCount, 0) + 2 * span + 2;
    if (steps > settling + period)
        steps = settling + std::fmod(steps - settling, period);
    return static_cast<int>(std::min(steps, double(std::numeric_limits<int>::max())));
}

} // namespace

void Actor::doProgress(const ProgressTimes& times)
{
    // The progress and frame handlers may delete the actor: the step ends there.
    const tk::ComponentWatch<Actor> alive(this);
    BaseMesh::doProgress(times);
    if (!alive)
        return;
    if (m_animationMode == ActorAnimationMode::None || m_interval <= 0 || m_startFrame == m_endFrame
        || frameCount() <= 1)
        return;
    // A time that is not a number, or too large for the delta, moves nothing; time going
    // back (a clock set back) takes the pose back to the current frame at most.
    const float delta = static_cast<float>(m_currentFrameDelta + times.deltaTime * 1000 / m_interval);
    if (!std::isfinite(delta))
        return;
    m_currentFrameDelta = std::max(delta, 0.0f);
    if (m_currentFrameDelta > 1) {
        if (ActorAnimation* target = m_targetSmoothAnimation) {
            switchToAnimation(target, false);
            if (!alive)
                return;
            m_targetSmoothAnimation = nullptr;
        }
        const float whole = std::trunc(m_currentFrameDelta);
        const float fraction = m_currentFrameDelta - whole;
        nextFrame(boundedSteps(whole, m_animationMode, m_startFrame, m_endFrame, frameCount()));
        if (!alive)
            return;
        m_currentFrameDelta = fraction;
        structureChanged();
    } else if (m_frameInterpolation != ActorFrameInterpolation::None) {
        structureChanged();
    }
}

// --- Animations ---

void Actor::switchToAnimation(ActorAnimation* animation, bool smooth)
{
    if (!animation)
        return;
    if (smooth) {
        m_targetSmoothAnimation = animation;
        m_currentFrameDelta = 0;
        return;
    }
    // Each step may tell onFrameChanged, whose handler may delete the actor and the animation:
    // the animation's range is taken before the first step.
    const int start = animation->startFrame();
    const int end = animation->endFrame();
    m_reference = animation->reference();
    const tk::ComponentWatch<Actor> alive(this);
    setStartFrame(start);
    if (!alive)
        return;
    setEndFrame(end);
    if (!alive)
        return;
    setCurrentFrame(start);
}

void Actor::switchToAnimation(const std::string& name, bool smooth)
{
    switchToAnimation(m_animations.findName(name), smooth);
}

void Actor::switchToAnimation(int index, bool smooth)
{
    if (index >= 0 && index < m_animations.count())
        switchToAnimation(m_animations.animation(index), smooth);
}

std::string Actor::currentAnimation() const
{
    const ActorAnimation* animation = m_animations.findFrame(m_currentFrame, m_reference);
    return animation ? animation->name() : std::string();
}

void Actor::forgetAnimation(const ActorAnimation* animation)
{
    if (m_targetSmoothAnimation == animation)
        m_targetSmoothAnimation = nullptr;
}

void Actor::synchronize(const Actor* reference)
{
    if (!reference)
        return;
    if (reference->m_startFrame < frameCount())
        m_startFrame = reference->m_startFrame;
    if (reference->m_endFrame < frameCount())
        m_endFrame = reference->m_endFrame;
    m_reference = reference->m_reference;
    if (reference->m_currentFrame < frameCount())
        m_currentFrame = reference->m_currentFrame;
    m_currentFrameDelta = reference->m_currentFrameDelta;
    m_animationMode = reference->m_animationMode;
    m_frameInterpolation = reference->m_frameInterpolation;
    m_targetSmoothAnimation = reference->m_targetSmoothAnimation
        ? m_animations.findName(reference->m_targetSmoothAnimation->name())
        : nullptr;
    // Reading the reference's pose may make it from its first frame, a cache of its own.
    Skeleton& referenceSkeleton = const_cast<Actor*>(reference)->skeleton();
    if (skeleton().frames().count() > 0 && referenceSkeleton.frames().count() > 0)
        skeleton().synchronize(referenceSkeleton);
}

// --- Posing and drawing ---

void Actor::animateCurrentFrame()
{
    // Frames may have been stored as given (directly, or by an animation read before the
    // mesh): they are kept within the frames here, and nothing is posed without frames.
    if (m_reference == ActorAnimationReference::None || frameCount() == 0)
        return;
    const int current = withinFrames(m_currentFrame);
    const int next = withinFrames(nextFrameIndex());
    const bool linear = m_frameInterpolation == ActorFrameInterpolation::Linear;
    if (m_reference == ActorAnimationReference::Morph) {
        if (linear)
            meshObjects().lerp(current, next, m_currentFrameDelta);
        else
            meshObjects().morphTo(current);
        return;
    }
    Skeleton& bones = skeleton();
    if (m_animationMode != ActorAnimationMode::External) {
        if (!m_controllers.empty()) {
            std::vector<BlendedLerpInfo> blend(m_controllers.size() + 1);
            blend[0] = linear ? BlendedLerpInfo { current, next, m_currentFrameDelta, 1 }
                              : BlendedLerpInfo { current, current, 0, 1 };
            std::size_t kept = 1;
            for (BaseAnimationController* controller : m_controllers)
                if (controller->applyToBlend(blend[kept]))
                    ++kept;
            blend.resize(kept);
            bones.blendedLerps(blend);
        } else if (linear) {
            bones.lerp(current, next, m_currentFrameDelta);
        } else {
            bones.morphTo(current);
        }
    }
    bones.morphMesh(m_options.contains(ActorOption::SkeletonNormalizeNormals));
}

void Actor::buildList(RenderContextInfo& rci)
{
    animateCurrentFrame();
    // The face groups' materials run handlers, which may delete this actor: the walk then ends.
    BaseMesh::buildList(rci);
    if (rci.walkEnded)
        return;
    if (overlaySkeleton()) {
        rci.glStates->disable(State::DepthTest);
        skeleton().rootBones().buildList(rci);
    }
}

void Actor::addController(BaseAnimationController* controller)
{
    m_controllers.push_back(controller);
}

void Actor::removeController(BaseAnimationController* controller)
{
    const auto found = std::find(m_controllers.begin(), m_controllers.end(), controller);
    TK_ASSERT(found != m_controllers.end(), "The controller is not one of the actor's");
    m_controllers.erase(found);
}

void Actor::loadFromStream(const std::string& fileName, tk::Stream& stream)
{
    if (fileName.empty())
        return;
    // The frame handler the loaded mesh tells may delete the actor.
    const tk::ComponentWatch<Actor> alive(this);
    BaseMesh::loadFromStream(fileName, stream);
    if (alive)
        m_animations.clear();
}

void Actor::assign(const tk::Persistent& source)
{
    BaseMesh::assign(source);
    if (const auto* other = dynamic_cast<const Actor*>(&source)) {
        m_animations.assign(other->m_animations);
        m_animationMode = other->m_animationMode;
        synchronize(other);
    }
}

void Actor::prepareMesh()
{
    m_startFrame = 0;
    m_endFrame = frameCount() - 1;
    m_currentFrame = 0;
    const tk::ComponentWatch<Actor> alive(this);
    onFrameChanged(this);
    if (alive)
        BaseMesh::prepareMesh();
}

} // namespace engine
