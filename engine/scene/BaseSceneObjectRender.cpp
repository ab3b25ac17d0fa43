// The render traversal of the scene-object node: culling, the transform on the matrix stack,
// the display list of the object's own drawing, the order of the children, and the axes.

#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/gl/SelectTechnique.h"
#include "engine/core/gl/StateCache.h"
#include "engine/core/gl/Transformation.h"
#include "engine/core/math/Frustum.h"
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/ListSorting.h"
#include "engine/scene/BaseSceneObject.h"
#include "engine/scene/Behaviours.h"
#include "engine/scene/ListCompiling.h"
#include "engine/scene/SceneBuffer.h"
#include "engine/scene/StackLevel.h"
#include "toolkit/base/Exception.h"

namespace engine {

namespace {

// One function static serves the whole process; it is handed out by reference so that render can
// write it and currentRenderingObject can read it. It is null until an object starts its own
// drawing.
BaseSceneObject*& renderingObject()
{
    static BaseSceneObject* object = nullptr;
    return object;
}

// Puts a record field back when the scope ends.
template <typename T>
class Restore {
public:
    explicit Restore(T& field) : m_field(field), m_saved(field) {}
    // This also runs when the scope is left by an exception or an early return, and renderChildren
    // has several such exits. The field must outlive the guard, which holds a reference to it.
    ~Restore() { m_field = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_field;
    T m_saved;
};

// Runs a drawing step with the depth test off when `off`, and switches it back on after unless
// the walk ended.
template <typename Draw>
void withoutDepthTest(RenderContextInfo& rci, bool off, Draw draw)
{
    if (!off) {
        draw();
        return;
    }
    rci.glStates->disable(State::DepthTest);
    draw();
    if (!rci.walkEnded)
        rci.glStates->enable(State::DepthTest);
}

} // namespace

BaseSceneObject* currentRenderingObject()
{
    return renderingObject();
}

void BaseSceneObject::setObjectsSorting(ObjectsSorting value)
{
    // An unchanged value leaves before notifyChange, so setting the same mode again announces
    // nothing.
    if (value == m_objectsSorting)
        return;
    m_objectsSorting = value;
    notifyChange(this);
}

void BaseSceneObject::setVisibilityCulling(VisibilityCulling value)
{
    if (value == m_visibilityCulling)
        return;
    m_visibilityCulling = value;
    notifyChange(this);
}

// Decides what is to be drawn, then sets the object's matrix, then runs effects, own drawing and
// children. The culling mode comes from the record, where the parent's renderChildren may have put
// it, so this object's m_visibilityCulling governs its children and not itself.
void BaseSceneObject::render(RenderContextInfo& rci)
{
    // This leaves before the children are reached, so an object that is not pickable takes its
    // subtree out of the pick as well.
    if (rci.drawState == DrawState::Picking && !m_pickable)
        return;
    bool renderSelf = true;
    bool renderChildren = count() > 0;
    const bool neverCulled = m_objectStyle.contains(ObjectStyle::NoVisibilityCulling);
    switch (rci.visibilityCulling) {
    // Inherited still standing in the record means that nothing above chose a mode; it then culls
    // as little as None.
    case VisibilityCulling::Inherited:
    case VisibilityCulling::None:
        break;
    case VisibilityCulling::ObjectBased:
        // This tests the object's own extent alone. The children of a culled object are still
        // visited, and may be tested for themselves.
        renderSelf = neverCulled
            || !isSphereOutsideFrustum(barycenterAbsolutePosition().xyz(), rci.clipping.frustum,
                vectorLength(axisAlignedDimensions()));
        break;
    case VisibilityCulling::Hierarchical: {
        // The world box of the object and its subtree: a box in the object's own axes
        // would be tested at the world origin.
        const Aabb box = axisAlignedBoundingBoxAbsoluteEx();
        // The sphere takes the middle of the box and half its diagonal: a box from (0, 0, 0) to
        // (2, 4, 4) has a diagonal of 6, which gives centre (1, 2, 2) and radius 3.
        renderSelf = neverCulled
            || !isSphereOutsideFrustum((box.min + box.max) * 0.5f, rci.clipping.frustum,
                vectorLength(box.max - box.min) * 0.5f);
        // The box takes in the subtree, so one test answers for both.
        renderChildren = renderSelf;
        break;
    }
    default:
        throw tk::AssertionFailed("Unknown visibility culling option", __FILE__, __LINE__);
    }
    if (!renderSelf && !renderChildren)
        return;

    Transformation& stack = *rci.pipelineTransformation;
    StackLevel level(rci);
    // The proxy branch reads m_localMatrix directly, so it has to be brought up to date first.
    refreshLocalMatrix();
    // Under a proxy the absolute matrix would put the object where its master stands. Combining
    // the local matrix with the one on the stack makes it follow the proxy.
    if (rci.proxySubObject)
        stack.setModelMatrix(multiplyMatrices(m_localMatrix, stack.modelMatrix()));
    else
        stack.setModelMatrix(absoluteMatrix());
    // A pick names each object before it draws. What a proxy draws of its master keeps the
    // proxy's name, so that it is picked as the proxy.
    if (rci.drawState == DrawState::Picking && !rci.proxySubObject && rci.buffer)
        if (SelectTechnique* selector = rci.buffer->selector())
            selector->setCurrentObject(this);

    const bool ignoreDepth = m_objectStyle.contains(ObjectStyle::IgnoreDepthBuffer);
    if (renderSelf) {
        renderingObject() = this;
        try {
            // The axes stay outside the object's display list and are drawn before its depth test
            // is switched off. The pattern is 1100 four times over: two dots on, two off.
            if (m_showAxes)
                renderAxes(rci, 0xCCCC);
            const auto draw = [&] {
                withoutDepthTest(rci, ignoreDepth, [&] { doRender(rci, true, renderChildren); });
            };
            if (m_effects && m_effects->count() > 0) {
                {
                    // The pre-effects have a level of their own, closed before the object draws.
                    // The second level spans the object, its children and the post-effects.
                    StackLevel pre(rci);
                    m_effects->renderPreEffects(rci);
                }
                StackLevel post(rci);
                draw();
                // A handler run while drawing may have deleted this object, so m_effects is not
                // read again once the walk has ended.
                if (!rci.walkEnded)
                    m_effects->renderPostEffects(rci);
            } else {
                draw();
            }
        } catch (...) {
            // Without this, currentRenderingObject would go on returning an object whose drawing
            // was abandoned.
            renderingObject() = nullptr;
            throw;
        }
        renderingObject() = nullptr;
    } else {
        // The wrapper enables the depth test when it finishes, so the buffer's setting is checked
        // here to keep the test from being turned on where it is not in use.
        withoutDepthTest(rci, ignoreDepth && rci.bufferDepthTest, [&] { doRender(rci, false, renderChildren); });
    }
}

void BaseSceneObject::drawSelf(RenderContextInfo& rci)
{
    if (m_objectStyle.contains(ObjectStyle::DirectDraw) || rci.amalgamating) {
        buildList(rci);
        return;
    }
    // getHandle may compile the list, which can end the walk; the handle is then 0 and must not be
    // called.
    const GLuint list = getHandle(rci);
    if (!rci.walkEnded)
        rci.glStates->callList(list);
}

// The node's own drawing runs no handler (the classes whose drawing does draw through their own
// doRender), so the walk goes on to its children.
void BaseSceneObject::doRender(RenderContextInfo& rci, bool renderSelf, bool renderChildren)
{
    if (renderSelf)
        drawSelf(rci);
    // The parameter hides the method of the same name, so the call needs the explicit this.
    if (renderChildren)
        this->renderChildren(0, count() - 1, rci);
}

// Every caller comes here only while the walk goes on.
void BaseSceneObject::renderChildren(int firstChildIndex, int lastChildIndex, RenderContextInfo& rci)
{
    Restore<VisibilityCulling> culling(rci.visibilityCulling);
    if (m_visibilityCulling != VisibilityCulling::Inherited)
        rci.visibilityCulling = m_visibilityCulling;
    // A single child needs no ordering, so the sort lists are left alone.
    if (firstChildIndex == lastChildIndex) {
        if (child(firstChildIndex)->visible())
            child(firstChildIndex)->render(rci);
        return;
    }
    // A node without children would give the range 0 to -1, which ends here.
    if (firstChildIndex > lastChildIndex)
        return;
    Restore<ObjectsSorting> sorting(rci.objectsSorting);
    if (m_objectsSorting != ObjectsSorting::Inherited)
        rci.objectsSorting = m_objectsSorting;
    const ObjectsSorting mode = rci.objectsSorting;
    if (mode == ObjectsSorting::None) {
        // The flag is tested before child(i) is read, because the render just done may have ended
        // the walk and changed the tree.
        for (int i = firstChildIndex; i <= lastChildIndex && !rci.walkEnded; ++i)
            if (child(i)->visible())
                child(i)->render(rci);
        return;
    }
    // Inherited fails here too: by this point some node, or whoever filled the record, must have
    // chosen a real mode.
    if (mode != ObjectsSorting::RenderFarthestFirst && mode != ObjectsSorting::RenderBlendedLast
        && mode != ObjectsSorting::RenderNearestFirst)
        throw tk::AssertionFailed("Assertion failure", __FILE__, __LINE__);
    // The lists belong to the node, so children that sort their own children while this loop runs
    // do not disturb them.
    m_sortObjects.clear();
    m_sortKeys.clear();
    m_sortObjects.setGrowthDelta(lastChildIndex + 1);
    m_sortKeys.setGrowthDelta(lastChildIndex + 1);
    for (int i = firstChildIndex; i <= lastChildIndex; ++i) {
        BaseSceneObject* object = child(i);
        if (!object->visible())
            continue;
        // The squared distance orders objects just as the distance does and needs no square root.
        const float distance = object->barycenterSqrDistanceTo(rci.cameraPosition);
        if (mode == ObjectsSorting::RenderFarthestFirst) {
            m_sortObjects.add(object);
            m_sortKeys.add(1 + distance);
        } else if (mode == ObjectsSorting::RenderBlendedLast) {
            if (object->blended()) {
                m_sortObjects.add(object);
                m_sortKeys.add(1 + distance);
            } else {
                // Unblended children are drawn at once, in child order, while blended ones wait in
                // the list. So the blended ones come after them, farthest first.
                object->render(rci);
                if (rci.walkEnded)
                    return;
            }
        } else {
            m_sortObjects.add(object);
            // The lists are read from the end, so the largest key draws first. Squared distances 4
            // and 9 give keys 5 and 10 for farthest first, and -5 and -10 here, which puts the
            // nearer object first.
            m_sortKeys.add(-1 - distance);
        }
    }
    if (m_sortObjects.count() == 0)
        return;
    if (m_sortObjects.count() > 1)
        sortSingleListWithObjects(0, m_sortKeys.count() - 1, m_sortKeys, m_sortObjects);
    for (int i = m_sortObjects.count() - 1; i >= 0 && !rci.walkEnded; --i)
        static_cast<BaseSceneObject*>(m_sortObjects.item(i))->render(rci);
}

GLuint BaseSceneObject::getHandle(RenderContextInfo& rci)
{
    GLuint handle = m_listHandle.handle();
    if (handle == 0)
        handle = m_listHandle.allocateHandle();
    if (m_changes.contains(ObjectChange::Structure)) {
        // The flag is cleared before the list is built, so a structure change raised during the
        // build is kept for the next call.
        clearStructureChanged();
        m_listHandle.notifyChangesOfData();
    }
    if (!m_listHandle.isDataNeedUpdate())
        return handle;
    // The list stays flagged for the next compile when it is left unfinished. A handler called
    // as it compiles may delete this object: the walk then ends and the list is not marked.
    compileList(rci, handle, [&] { buildList(rci); });
    if (rci.walkEnded)
        return 0;
    m_listHandle.notifyDataUpdated();
    return handle;
}

bool BaseSceneObject::listHandleAllocated()
{
    // A list with a structure change pending counts as not allocated, since getHandle will compile
    // it again.
    return m_listHandle.isAllocatedForContext() && !m_changes.contains(ObjectChange::Structure);
}

void renderAxes(RenderContextInfo& rci, unsigned short pattern)
{
    buildAxesLines(rci, pattern, rci.clipping.farClippingDistance - rci.clipping.nearClippingDistance);
}

// Draws six stippled lines from the origin of the current model matrix, reaching length units both
// ways along x, y and z. The states set here are not put back on return.
void buildAxesLines(RenderContextInfo& rci, unsigned short pattern, float length)
{
    StateCache& states = *rci.glStates;
    states.disable(State::Lighting);
    if (!rci.ignoreBlendingRequests) {
        states.enable(State::Blend);
        states.blending().setBlendFunc(BlendFunction::SrcAlpha, BlendFunction::OneMinusSrcAlpha);
    }
    states.rasterization().setLineWidth(1);
    states.enable(State::LineStipple);
    states.rasterization().setLineStippleFactor(1);
    states.rasterization().setLineStipplePattern(pattern);
    states.depthStencil().setDepthWriteMask(true);
    states.depthStencil().setDepthFunc(ComparisonFunction::LessEqual);
    if (rci.bufferDepthTest)
        states.enable(State::DepthTest);
    struct Axis {
        Vector3f colour;
        Vector3f end;
    };
    // The negative half of an axis has half the brightness of the positive half, which shows the
    // direction.
    const Axis axes[] = {
        { { 0.5f, 0, 0 }, { -length, 0, 0 } },
        { { 1, 0, 0 }, { length, 0, 0 } },
        { { 0, 0.5f, 0 }, { 0, -length, 0 } },
        { { 0, 1, 0 }, { 0, length, 0 } },
        { { 0, 0, 0.5f }, { 0, 0, -length } },
        { { 0, 0, 1 }, { 0, 0, length } },
    };
    EntryPoints& gl = currentGl();
    // The states are set above because OpenGL does not accept state changes between begin and end.
    gl.begin(GL_LINES);
    for (const Axis& axis : axes) {
        gl.color3f(axis.colour.x, axis.colour.y, axis.colour.z);
        gl.vertex3f(0, 0, 0);
        gl.vertex3f(axis.end.x, axis.end.y, axis.end.z);
    }
    gl.end();
}

} // namespace engine
