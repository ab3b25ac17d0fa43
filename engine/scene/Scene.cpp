/*
 * Holds a scene's object tree, its light slots and the buffers that show it, and runs progress
 * steps and ray picking over the tree. A change reaches the buffers through notifyChange, which
 * stays silent while isUpdating() holds. Membership of a buffer is recorded on both sides, in
 * m_buffers and in the buffer's m_joinedScene, and the two must change together. The context of
 * the first buffer is the base whose lists later buffers share.
 */
#include "engine/scene/Scene.h"

#include "engine/core/math/BoundingBox.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/core/objects/NotifyingSetter.h"
#include "engine/core/system/Logger.h"
#include "engine/scene/Camera.h"
#include "engine/scene/LightSource.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/SceneNames.h"
#include "engine/textures/Texture.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/ComponentWatch.h"

#ifdef _WIN32
#include "engine/scene/UserPrompts.h"
#endif

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Returns a valid scene or throws, so the root object cannot be built under an owner that is not a
// Scene.
Scene* requireScene(tk::Component* owner)
{
    auto* scene = dynamic_cast<Scene*>(owner);
    if (!scene)
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    return scene;
}

// Cube maps that follow the first light read its absolute matrix from the frame's scene; a
// frame without a scene keeps the identity.
void installCubeMapLightSource()
{
    // Every Scene constructor installs this again. It captures nothing and finds the scene through
    // the render context, so it does not depend on which scene installed it.
    setCubeMapLightSource([](const RenderContextInfo& rci) -> std::optional<Matrix4f> {
        if (!rci.scene)
            return Matrix4f::identity();
        // Only slot 0 counts as the first light; when it is empty the result is nullopt, not the
        // identity used for a frame without a scene.
        LightSource* light = rci.scene->lights()[0];
        if (!light)
            return std::nullopt;
        return light->absoluteMatrix();
    });
}

// Walks the tree and not the slots, so lights that found no free slot are switched off too.
void shutdownLights(BaseSceneObject& object)
{
    if (auto* light = dynamic_cast<LightSource*>(&object))
        light->setShining(false);
    for (int i = 0; i < object.count(); ++i)
        shutdownLights(*object.child(i));
}

} // namespace

// --- Root ---

SceneRootObject::SceneRootObject(tk::Component* owner) : BaseSceneObject(owner)
{
    Scene* scene = requireScene(owner);
    ObjectStyles style = objectStyle();
    style.insert(ObjectStyle::DirectDraw);
    setObjectStyle(style);
    setScene(scene);
}

const tk::ClassInfo& SceneRootObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGL3DSceneRootObject", &BaseSceneObject::staticClassInfo(), {});
    return info;
}

// --- Scene ---

Scene::Scene(tk::Component* owner) : UpdatableComponent(owner)
{
    installCubeMapLightSource();
    m_objects = std::make_unique<SceneRootObject>(this);
    m_objects->setName("ObjectRoot");
}

Scene::~Scene()
{
    // Makes isUpdating() true, so the changes caused by the teardown below are not passed to the
    // buffers.
    m_destroying = true;
    m_initializableObjects.clear();
    // Handles go first, while the tree is still whole and the buffers are still listed.
    m_objects->destroyHandles();
    // The tree gives its light slots back as it goes.
    m_objects.reset();
    m_lights.fill(nullptr);
    // The cameras left with the tree and took their buffers along; no buffer may keep this
    // scene as the one that lists it.
    for (SceneBuffer* buffer : m_buffers)
        if (buffer->m_joinedScene == this)
            buffer->m_joinedScene = nullptr;
    m_buffers.clear();
    m_baseContext = nullptr;
}

const tk::ClassInfo& Scene::staticClassInfo()
{
    using C = Scene;
    static const tk::ClassInfo info("TGL3DScene", &UpdatableComponent::staticClassInfo(),
        {
            tk::enumProperty<C>("ObjectsSorting", &C::objectsSorting, &C::setObjectsSorting, objectsSortingNames())
                .defaultValue(static_cast<int>(ObjectsSorting::RenderBlendedLast)),
            tk::enumProperty<C>(
                "VisibilityCulling", &C::visibilityCulling, &C::setVisibilityCulling, visibilityCullingNames())
                .defaultValue(static_cast<int>(VisibilityCulling::None)),
            tk::eventProperty<C>("OnBeforeProgress", &C::onBeforeProgress),
            tk::eventProperty<C>("OnProgress", &C::onProgress),
        },
        ownedFactoryOf<C>());
    return info;
}

void Scene::setObjectsSorting(ObjectsSorting value)
{
    // The scene has nothing above it to inherit from, so Inherited is turned into a concrete value
    // before it is stored.
    if (value == ObjectsSorting::Inherited)
        value = ObjectsSorting::RenderBlendedLast;
    setAndNotify(*this, m_objectsSorting, value);
}

void Scene::setVisibilityCulling(VisibilityCulling value)
{
    // Same rule as for the sorting: Inherited is stored as None.
    if (value == VisibilityCulling::Inherited)
        value = VisibilityCulling::None;
    setAndNotify(*this, m_visibilityCulling, value);
}

void Scene::beginUpdate()
{
    // Calls nest: two begins and two ends take the count through 1, 2, 1, 0, and only the last end
    // sends a notification.
    ++m_updateCount;
}

void Scene::endUpdate()
{
    // An end without a begin throws before the count can become negative, which would leave the
    // scene updating for good.
    if (m_updateCount <= 0)
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    if (--m_updateCount == 0)
        notifyChange(this);
}

bool Scene::isUpdating() const
{
    // Loading and destruction count as updating, so neither sends notifications to the buffers.
    return m_updateCount != 0 || hasState(tk::ComponentState::Loading) || m_destroying
        || hasState(tk::ComponentState::Destroying);
}

void Scene::notifyChange(tk::Persistent*)
{
    if (isUpdating())
        return;
    // A buffer's handler may make another buffer leave.
    const std::vector<SceneBuffer*> buffers = m_buffers;
    for (SceneBuffer* buffer : buffers)
        buffer->notifyChange(this);
}

void Scene::addBuffer(SceneBuffer& buffer)
{
    // Joining twice does nothing; a double entry would be notified twice and survive one removal.
    if (std::find(m_buffers.begin(), m_buffers.end(), &buffer) != m_buffers.end())
        return;
    // A buffer shows one scene at a time.
    if (buffer.m_joinedScene && buffer.m_joinedScene != this)
        buffer.m_joinedScene->removeBuffer(buffer);
    buffer.m_joinedScene = this;
    m_buffers.push_back(&buffer);
    // The first buffer with a context sets the base. A sole buffer has nobody to share with, and a
    // context is not shared with itself.
    if (!m_baseContext)
        m_baseContext = m_buffers.front()->renderingContext();
    if (m_buffers.size() > 1 && m_baseContext && buffer.renderingContext()
        && buffer.renderingContext() != m_baseContext)
        buffer.renderingContext()->shareLists(*m_baseContext);
}

void Scene::removeBuffer(SceneBuffer& buffer)
{
    auto it = std::find(m_buffers.begin(), m_buffers.end(), &buffer);
    if (it == m_buffers.end())
        return;
    m_buffers.erase(it);
    buffer.m_joinedScene = nullptr;
    // The front buffer may be the one that left, so the base context is taken again from whichever
    // is first now.
    m_baseContext = m_buffers.empty() ? nullptr : m_buffers.front()->renderingContext();
    if (m_currentBuffer == &buffer)
        m_currentBuffer = nullptr;
}

void Scene::addLight(LightSource& light)
{
    // All slots are searched for the light before a free one is taken. With slot 0 free and the
    // light already in slot 1, a single pass would enter it a second time.
    for (int i = 0; i < lightSlotCount; ++i) {
        if (m_lights[static_cast<std::size_t>(i)] == &light)
            return;
    }
    // The light takes the lowest free slot and receives its index as id. When all slots are full
    // it is left out without an error.
    for (int i = 0; i < lightSlotCount; ++i) {
        auto& slot = m_lights[static_cast<std::size_t>(i)];
        if (!slot) {
            slot = &light;
            light.setLightId(i);
            return;
        }
    }
}

void Scene::addLights(BaseSceneObject* subtree)
{
    if (!subtree)
        return;
    // A node comes before its children, so free slots are filled in tree order.
    if (auto* light = dynamic_cast<LightSource*>(subtree))
        addLight(*light);
    for (int i = 0; i < subtree->count(); ++i)
        addLights(subtree->child(i));
}

void Scene::removeLights(BaseSceneObject* subtree)
{
    if (!subtree)
        return;
    // By address: a light being destroyed is no longer a light to a dynamic cast, and its slot
    // must not outlive it.
    for (auto& slot : m_lights)
        if (slot && static_cast<BaseSceneObject*>(slot) == subtree)
            slot = nullptr;
    for (int i = 0; i < subtree->count(); ++i)
        removeLights(subtree->child(i));
}

void Scene::setupLights(int maxLights)
{
    // The qualifier picks the free function; an unqualified call would find this member instead.
    engine::setupLights(m_lights, maxLights);
}

void Scene::shutdownAllLights()
{
    shutdownLights(*m_objects);
}

void Scene::progress(double deltaTime, double newTime)
{
    // Stored before the handlers run, so they already see the step they are called for.
    m_currentDeltaTime = deltaTime;
    // A handler may delete the scene (its form, the tree it holds): the step ends there.
    const tk::ComponentWatch<Scene> alive(this);
    // Handlers run before and after the tree's own progress. Each of the first two stages can
    // delete the scene, hence the test after each before a member is touched again.
    onBeforeProgress(this, deltaTime, newTime);
    if (!alive)
        return;
    m_objects->doProgress(ProgressTimes { deltaTime, newTime });
    if (!alive)
        return;
    onProgress(this, deltaTime, newTime);
}

BaseSceneObject* Scene::findSceneObject(std::string_view name) const
{
    return m_objects->findChild(name, false);
}

namespace {

// State of one picking walk. The distance is kept squared to avoid square roots; its starting
// value of 1e20 means that hits 1e10 units away or farther are not taken.
struct RayCastSearch {
    Vector4f rayStart;
    Vector4f rayVector;
    Vector4f* intersectPoint { nullptr };
    Vector4f* intersectNormal { nullptr };
    BaseSceneObject* best { nullptr };
    float bestDist2 { 1e20f };

    void visitChildren(BaseSceneObject& parent)
    {
        for (int i = 0; i < parent.count(); ++i) {
            BaseSceneObject& child = *parent.child(i);
            // Skipping a child here, or by its box below, also skips everything beneath it.
            if (!child.visible())
                continue;
            const Aabb box = child.axisAlignedBoundingBoxAbsoluteEx();
            // With a unit direction tNear is a distance. After a hit at distance 3 (squared 9), a
            // box entered at 4 (squared 16) is skipped. A box that contains the start is searched
            // regardless, since squaring tNear loses the sign of an entry behind the start.
            float tNear = 0;
            float tFar = 0;
            if (!intersectRayWithAabb(rayStart.xyz(), rayVector.xyz(), box, tNear, tFar))
                continue;
            // Boxes entered beyond the best hit so far are not searched.
            if (bestDist2 < tNear * tNear && !isPointInAabb(rayStart.xyz(), box))
                continue;
            // Results go to locals first, so a farther hit cannot overwrite the caller's outputs.
            Vector4f point {};
            Vector4f normal {};
            if (child.rayCastIntersect(rayStart, rayVector, &point, intersectNormal ? &normal : nullptr)) {
                const Vector3f d = point.xyz() - rayStart.xyz();
                const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
                if (d2 < bestDist2) {
                    best = &child;
                    bestDist2 = d2;
                    if (intersectPoint)
                        *intersectPoint = point;
                    if (intersectNormal)
                        *intersectNormal = normal;
                }
            }
            // Runs whether or not the child itself was hit, since its own children may lie nearer
            // or be the only ones on the ray.
            visitChildren(child);
        }
    }
};

} // namespace

BaseSceneObject* Scene::rayCastIntersect(const Vector4f& rayStart, const Vector4f& rayVector,
    Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    // Box entries and hits are compared in scene units, and the objects' own casts take a unit
    // direction: the ray vector is normalised once here.
    Vector4f direction = rayVector;
    // With w 0, translations do not affect the direction when objects carry it into their local
    // space.
    direction.w = 0;
    // A zero vector cannot be normalised and points nowhere, so it counts as a miss.
    if (vectorLength(direction.xyz()) == 0)
        return nullptr;
    normalizeInPlace(direction);
    // The search starts below the root, which is never a result itself. On a miss, null is
    // returned and the caller's outputs stay unwritten.
    RayCastSearch search { rayStart, direction, intersectPoint, intersectNormal };
    search.visitChildren(*m_objects);
    return search.best;
}

void Scene::getChildren(const std::function<void(tk::Component*)>& proc, tk::Component* root)
{
    m_objects->getChildren(proc, root);
}

void Scene::setChildOrder(tk::Component* child, int order)
{
    // Children that are not scene objects have no place in the tree order and are ignored.
    if (auto* node = dynamic_cast<BaseSceneObject*>(child))
        node->setIndex(order);
}

void Scene::readState(tk::Reader& reader)
{
    // While the state is read, the scene's owner acts as the reader's root. The previous root is
    // put back on both the normal and the exception path, so the caller's reader is left as it
    // was.
    tk::Component* const previousRoot = reader.root();
    if (owner())
        reader.setRoot(owner());
    try {
        UpdatableComponent::readState(reader);
    } catch (...) {
        reader.setRoot(previousRoot);
        throw;
    }
    reader.setRoot(previousRoot);
}

// Returned by reference so that other code can assign the hook; it is empty until then.
std::function<void(SceneBuffer&, bool modal)>& infoWindowHook()
{
    static std::function<void(SceneBuffer&, bool modal)> hook;
    return hook;
}

void openInfoWindow(SceneBuffer& buffer, bool modal)
{
    // An installed hook replaces the fallback message entirely.
    if (infoWindowHook()) {
        infoWindowHook()(buffer, modal);
        return;
    }
#ifdef _WIN32
    showInfoMessage(L"InfoForm not available.");
#else
    globalLogger().logWarning("InfoForm not available.");
#endif
}

} // namespace engine
