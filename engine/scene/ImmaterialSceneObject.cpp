/*
 * Renders objects in whatever GL state is current, in three variants. The base class draws itself
 * and then its children, stopping if the walk has ended meanwhile. The camera-invariant class
 * replaces the view and model matrices for the time of its drawing, so its children inherit the
 * altered view. The direct-GL class calls an event handler from buildList, and its DirectDraw
 * style decides whether those commands are recorded. Handlers may delete objects, so the code
 * after a handler call checks what still exists.
 */
#include "engine/scene/ImmaterialSceneObject.h"

#include "engine/core/FrameWatch.h"
#include "engine/core/gl/Context.h"
#include "engine/core/gl/MultitextureCoordinator.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/scene/SceneNames.h"
#include "engine/scene/StackLevel.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

namespace engine {

const tk::ClassInfo& ImmaterialSceneObject::staticClassInfo()
{
    using C = ImmaterialSceneObject;
    static const tk::ClassInfo info("TGLImmaterialSceneObject", &CustomSceneObject::staticClassInfo(),
        {
            tk::property<C>("Hint", &C::hint, &C::setHint),
        },
        ownedFactoryOf<C>());
    return info;
}

void ImmaterialSceneObject::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (renderSelf)
        drawSelf(rci);
    // Drawing the object may have run a handler that ended the walk; the children must not be
    // visited then. The parameter hides the method of the same name, hence the explicit this.
    if (renderChildren && !rci.walkEnded)
        this->renderChildren(0, count() - 1, rci);
}

const tk::ClassInfo& CameraInvariantObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLCameraInvariantObject", &ImmaterialSceneObject::staticClassInfo(), {},
        ownedFactoryOf<CameraInvariantObject>());
    return info;
}

void CameraInvariantObject::setCamInvarianceMode(CameraInvarianceMode mode)
{
    if (mode == m_camInvarianceMode)
        return;
    // The mode only affects the matrices doRender sets, not any geometry, so this signals a plain
    // change rather than a structure change.
    m_camInvarianceMode = mode;
    notifyChange(this);
}

void CameraInvariantObject::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const CameraInvariantObject*>(&source))
        m_camInvarianceMode = other->m_camInvarianceMode;
    ImmaterialSceneObject::assign(source);
}

void CameraInvariantObject::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (m_camInvarianceMode == CameraInvarianceMode::None) {
        ImmaterialSceneObject::doRender(rci, renderSelf, renderChildren);
        return;
    }
    // A handler of what the object draws may delete it or the viewer with the stack: the walk
    // then ends, and the stack is popped only while it is there.
    const StackLevel level(rci);
    Transformation& stack = *rci.pipelineTransformation;
    switch (m_camInvarianceMode) {
    case CameraInvarianceMode::Position:
        // The translation acts before the view: a point p becomes p plus the camera position, and
        // the view then subtracts that position again, leaving only its rotation. With the camera
        // at (0, 0, 10), the local origin lands at the eye.
        stack.setViewMatrix(multiplyMatrices(createTranslationMatrix(rci.cameraPosition), stack.viewMatrix()));
        break;
    case CameraInvarianceMode::Orientation:
        stack.setViewMatrix(createScaleMatrix(Vector3f { 1, -1, -1 }));
        break;
    default:
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    }
    stack.setModelMatrix(matrix());
    // Its own drawing (a dummy cube's wire frame) runs no handler.
    drawSelf(rci);
    if (renderChildren)
        this->renderChildren(0, count() - 1, rci);
}

DirectOpenGl::DirectOpenGl(tk::Component* owner) : ImmaterialSceneObject(owner)
{
    // Adds to the inherited styles instead of replacing them, and matches the initial
    // m_useBuildList of false.
    ObjectStyles style = objectStyle();
    style.insert(ObjectStyle::DirectDraw);
    setObjectStyle(style);
}

const tk::ClassInfo& DirectOpenGl::staticClassInfo()
{
    using C = DirectOpenGl;
    static const tk::ClassInfo info("TGLDirectOpenGL", &ImmaterialSceneObject::staticClassInfo(),
        {
            tk::property<C>("UseBuildList", &C::useBuildList, &C::setUseBuildList).defaultValue(false),
            tk::eventProperty<C>("OnRender", &C::onRender),
            tk::property<C>("Blend", &C::blend, &C::setBlend).defaultValue(false),
        },
        ownedFactoryOf<C>());
    return info;
}

void DirectOpenGl::setUseBuildList(bool value)
{
    if (value == m_useBuildList)
        return;
    m_useBuildList = value;
    // DirectDraw is the opposite of the flag, so the two have to change together; the other styles
    // are kept.
    ObjectStyles style = objectStyle();
    if (value)
        style.erase(ObjectStyle::DirectDraw);
    else
        style.insert(ObjectStyle::DirectDraw);
    setObjectStyle(style);
}

void DirectOpenGl::setBlend(bool value)
{
    if (value == m_blend)
        return;
    m_blend = value;
    structureChanged();
}

void DirectOpenGl::assign(const tk::Persistent& source)
{
    if (const auto* other = dynamic_cast<const DirectOpenGl*>(&source)) {
        // Goes through the setter so that the DirectDraw style follows the flag; a bare copy of
        // the field would leave them out of step.
        setUseBuildList(other->m_useBuildList);
        onRender = other->onRender;
        m_blend = other->m_blend;
    }
    ImmaterialSceneObject::assign(source);
}

void DirectOpenGl::buildList(RenderContextInfo& rci)
{
    if (!onRender)
        return;
    // The handler may issue texture coordinates itself, so their mapping is set to the main one
    // before it runs.
    if (Context* context = currentContext())
        context->multitextureCoordinator().mapTexCoordToMain();
    // The watch has to exist before the handler runs, as the handler may delete this object.
    // Afterwards only the local watch and rci are used, no member, and the walk is ended if the
    // object is gone.
    const tk::ComponentWatch<DirectOpenGl> self(this);
    onRender(*this, rci);
    endWalkIfGone(rci, !self);
}

} // namespace engine
