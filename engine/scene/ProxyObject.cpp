/*
 * Draws and measures another object's subtree as if it stood where the proxy stands. Every change
 * of the master goes through setMasterObject, which keeps the free notification and the shape
 * follower registration in step with the pointer. Rendering is guarded by m_rendering, while the
 * geometric queries share m_asking, so a chain of proxies that leads back here ends at the second
 * entry instead of recursing forever. The queries fetch the master through masterToAsk and fall
 * back to the base class, or to an empty answer, when it gives null.
 */
#include "engine/scene/ProxyObject.h"

#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/Behaviours.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/ScopedFlag.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/ComponentWatch.h"

namespace engine {

ProxyObject::ProxyObject(tk::Component* owner) : BaseSceneObject(owner) {}

ProxyObject::~ProxyObject()
{
    // Unlinking here keeps a living master from holding a free notification or a follower entry
    // for a proxy that is gone.
    setMasterObject(nullptr);
}

const tk::ClassInfo& ProxyObject::staticClassInfo()
{
    using C = ProxyObject;
    // The default listed for ProxyOptions equals the initial value of m_proxyOptions in the class;
    // change both together.
    static const tk::ClassInfo info("TGLProxyObject", &BaseSceneObject::staticClassInfo(),
        {
            tk::componentProperty<C>("MasterObject", &C::masterObject, &C::setMasterObject),
            tk::setProperty<C>("ProxyOptions", &C::proxyOptions, &C::setProxyOptions, proxyOptionNames())
                .defaultValue(ProxyOptions { ProxyOption::Effects, ProxyOption::Objects, ProxyOption::Transformation }),
        },
        ownedFactoryOf<C>());
    return info;
}

void ProxyObject::setMasterObject(BaseSceneObject* master)
{
    // Setting the same master again stops here, so the registrations below are not made twice.
    if (master == m_masterObject)
        return;
    if (m_masterObject) {
        m_masterObject->removeFreeNotification(this);
        // A master being freed has let its followers go with the rest of its scene-object part.
        if (!m_masterObject->hasState(tk::ComponentState::Destroying))
            m_masterObject->removeShapeFollower(*this);
    }
    // The old master is fully unlinked before this point and the new one is registered after it,
    // so the pointer and the registrations never name different objects for long.
    m_masterObject = master;
    if (m_masterObject) {
        m_masterObject->freeNotification(this);
        // The proxy's box is made from the master's shape.
        m_masterObject->addShapeFollower(*this);
    }
    structureChanged();
}

void ProxyObject::setProxyOptions(ProxyOptions options)
{
    if (options == m_proxyOptions)
        return;
    m_proxyOptions = options;
    structureChanged();
}

void ProxyObject::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const ProxyObject*>(&source))
        setMasterObject(other->m_masterObject);
    BaseSceneObject::assign(source);
}

void ProxyObject::notification(tk::Component* component, tk::Operation operation)
{
    // Without this the pointer would dangle once the master is freed. The master may already be in
    // its destruction here, which is the case setMasterObject tests for before it removes the
    // follower.
    if (operation == tk::Operation::Remove && component == m_masterObject)
        setMasterObject(nullptr);
    BaseSceneObject::notification(component, operation);
}

void ProxyObject::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (m_rendering)
        return;
    ScopedFlag rendering(m_rendering);
    // A handler of what the master draws may delete the master, this proxy, the scene or the
    // viewer: the walk then ends, and what went is not touched.
    const tk::ComponentWatch<ProxyObject> self(this);
    // Depends on the Effects option alone: with Objects switched off, the master's post effects
    // are still drawn at the end.
    const bool masterEffects = m_masterObject && m_proxyOptions.contains(ProxyOption::Effects)
        && m_masterObject->effects().count() > 0;
    if (m_masterObject && m_proxyOptions.contains(ProxyOption::Objects)) {
        // Saved rather than reset to false afterwards, because this proxy may itself be drawn
        // inside another proxy's master; the flag must then still be true when the inner proxy
        // returns.
        const bool savedSubObject = rci.proxySubObject;
        rci.proxySubObject = true;
        try {
            if (m_proxyOptions.contains(ProxyOption::Transformation)) {
                Transformation& stack = *rci.pipelineTransformation;
                // Puts the master's own matrix on top of the place already on the stack. With
                // plain translations of 10 on the stack and 2 in the master, the master is drawn
                // at 12; without the Transformation option it is drawn at 10.
                stack.setModelMatrix(multiplyMatrices(m_masterObject->matrix(), stack.modelMatrix()));
            }
            m_masterObject->doRender(rci, renderSelf, m_masterObject->count() > 0);
        } catch (...) {
            rci.proxySubObject = savedSubObject;
            // The guard's flag is a member of this proxy. When the proxy was deleted during the
            // walk, the guard has to forget the flag before it leaves scope, or it would write
            // into freed memory.
            if (!self)
                rendering.forget();
            throw;
        }
        rci.proxySubObject = savedSubObject;
        // Nothing after this may run once the walk has ended, since the proxy's children and the
        // master's effects may be gone too.
        if (rci.walkEnded) {
            if (!self)
                rendering.forget();
            return;
        }
    }
    if (renderChildren && count() > 0)
        this->renderChildren(0, count() - 1, rci);
    if (masterEffects)
        m_masterObject->effects().renderPostEffects(rci);
    clearStructureChanged();
}

const BaseSceneObject* ProxyObject::masterToAsk() const
{
    // Only reads the flag. Callers raise it themselves, after this call; raised earlier, it would
    // make this return null every time.
    return m_asking ? nullptr : m_masterObject;
}

Vector4f ProxyObject::barycenterAbsolutePosition() const
{
    const BaseSceneObject* master = masterToAsk();
    if (!master)
        return BaseSceneObject::barycenterAbsolutePosition();
    ScopedFlag asking(m_asking);
    // Offset the proxy's place as a point of its parent's space, without touching the
    // position itself.
    const Vector4f offset = master->barycenterAbsolutePosition() - master->absolutePosition();
    // If the master stands at x = 5 with its barycentre at x = 6, the offset is 1, and a proxy at
    // x = 2 in its parent gets 3, which the parent then carries to absolute space. Without a
    // parent, the local place already is the absolute one.
    const Vector4f place = position().asVector() + offset;
    return parent() ? parent()->localToAbsolute(place) : place;
}

Vector4f ProxyObject::axisAlignedDimensions() const
{
    const BaseSceneObject* master = masterToAsk();
    if (!master)
        return BaseSceneObject::axisAlignedDimensions();
    ScopedFlag asking(m_asking);
    const Vector4f unscaled = master->axisAlignedDimensionsUnscaled();
    // One scale is applied, not both: the master's when its transformation is drawn too, otherwise
    // the proxy's. An unscaled size of 2 with a chosen scale of 3 gives 6 on that axis.
    const Vector4f& scale = m_proxyOptions.contains(ProxyOption::Transformation) ? master->scale().asVector()
                                                                            : this->scale().asVector();
    return { unscaled.x * scale.x, unscaled.y * scale.y, unscaled.z * scale.z, unscaled.w * scale.w };
}

Vector4f ProxyObject::axisAlignedDimensionsUnscaled() const
{
    const BaseSceneObject* master = masterToAsk();
    if (!master)
        return BaseSceneObject::axisAlignedDimensionsUnscaled();
    ScopedFlag asking(m_asking);
    return master->axisAlignedDimensionsUnscaled();
}

bool ProxyObject::rayCastIntersect(
    const Vector4f& rayStart, const Vector4f& rayVector, Vector4f* intersectPoint, Vector4f* intersectNormal) const
{
    const BaseSceneObject* master = masterToAsk();
    if (!master)
        return false;
    ScopedFlag asking(m_asking);
    // The ray is taken into the proxy's local space, and those coordinates are then read as the
    // master's local ones. This moves the ray to the master instead of moving the master.
    const Vector4f start = master->localToAbsolute(absoluteToLocal(rayStart));
    // Normalised again because scales in either object can change the length. The vector needs w
    // 0, as Scene::rayCastIntersect passes it, so that translations leave it alone.
    const Vector4f vector = normalized(master->localToAbsolute(absoluteToLocal(rayVector)));
    if (!master->rayCastIntersect(start, vector, intersectPoint, intersectNormal))
        return false;
    // Results go back by the reverse route, master local to proxy absolute. Both outputs are
    // optional and are converted only when the caller asked for them.
    if (intersectPoint)
        *intersectPoint = localToAbsolute(master->absoluteToLocal(*intersectPoint));
    if (intersectNormal)
        *intersectNormal = localToAbsolute(master->absoluteToLocal(*intersectNormal));
    return true;
}

std::unique_ptr<Silhouette> ProxyObject::generateSilhouette(const SilhouetteParameters& parameters) const
{
    const BaseSceneObject* master = masterToAsk();
    if (!master)
        return nullptr;
    ScopedFlag asking(m_asking);
    return master->generateSilhouette(parameters);
}

} // namespace engine
