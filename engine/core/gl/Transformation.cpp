/*
 * Keeps a stack of model, view and projection matrices and works out the derived ones on demand.
 * Each setter marks the values that depend on its matrix as out of date; a getter recomputes its
 * value only when marked and clears the mark. Each level carries its own marks, so copying a level
 * copies its cached results too. When loading is enabled, the setters, pop and the record push
 * also send matrices to GL, which relies on the matrix mode resting at model-view.
 */
#include "engine/core/gl/Transformation.h"

#include "engine/core/gl/EntryPoints.h"
#include "engine/core/gl/GlConstants.h"
#include "engine/core/math/MatrixGeometry.h"

#include "toolkit/base/Exception.h"

namespace engine {

namespace {

// The marks of a level after identityAll: no derived value has been computed yet.
constexpr TransformationChanges everything {TransformationChange::ModelView,      TransformationChange::InvModelView,
                                            TransformationChange::InvModel,       TransformationChange::NormalModel,
                                            TransformationChange::ViewProjection, TransformationChange::Frustum};

// Clears the flag and reports whether it was set.
bool takeChange(TransformationChanges& changes, TransformationChange change)
{
    if (!changes.contains(change))
        return false;
    changes.erase(change);
    return true;
}

} // namespace

Transformation::Transformation(EntryPoints& gl) : m_gl(gl), m_stack(stackDepth)
{
    identityAll();
}

void Transformation::identityAll()
{
    TransformationRecord& level = current();
    level.modelMatrix = Matrix4f::identity();
    level.viewMatrix = Matrix4f::identity();
    level.projectionMatrix = Matrix4f::identity();
    level.changes = everything;
    if (m_loadMatricesEnabled)
        load();
}

void Transformation::enterLevel()
{
    // Positions run from 0 to 127: a push at 126 succeeds, one at 127 fails the assertion before
    // the vector is indexed out of range.
    TK_ASSERT(m_stackPosition + 1 < stackDepth, "Transformation stack overflow");
    ++m_stackPosition;
}

void Transformation::push()
{
    enterLevel();
    // The copy includes cached values and marks. The matrices themselves are unchanged, so there
    // is nothing to load.
    current() = m_stack[static_cast<std::size_t>(m_stackPosition - 1)];
}

void Transformation::push(const TransformationRecord* record)
{
    if (!record) {
        push();
        return;
    }
    enterLevel();
    current() = *record;
    if (m_loadMatricesEnabled)
        load();
    if (onPush)
        onPush();
}

void Transformation::pop()
{
    TK_ASSERT(m_stackPosition > 0, "Transformation stack underflow");
    --m_stackPosition;
    // GL still holds the matrices of the level just left.
    if (m_loadMatricesEnabled)
        load();
}

void Transformation::replaceFromStack()
{
    TK_ASSERT(m_stackPosition > 0, "Transformation stack underflow");
    // The derived values come along with their flags, so none of them can be served stale.
    current() = m_stack[static_cast<std::size_t>(m_stackPosition - 1)];
    if (m_loadMatricesEnabled)
        load();
}

void Transformation::setModelMatrix(const Matrix4f& matrix)
{
    TransformationRecord& level = current();
    level.modelMatrix = matrix;
    // The view-projection and the frustum do not use the model matrix, so they stay valid and are
    // not recomputed for each object.
    level.changes.insert(TransformationChange::ModelView);
    level.changes.insert(TransformationChange::InvModelView);
    level.changes.insert(TransformationChange::InvModel);
    level.changes.insert(TransformationChange::NormalModel);
    if (m_loadMatricesEnabled)
        loadModelView();
}

void Transformation::setViewMatrix(const Matrix4f& matrix)
{
    TransformationRecord& level = current();
    level.viewMatrix = matrix;
    // InvModel and NormalModel depend on the model matrix alone and keep their values.
    level.changes.insert(TransformationChange::ModelView);
    level.changes.insert(TransformationChange::InvModelView);
    level.changes.insert(TransformationChange::ViewProjection);
    level.changes.insert(TransformationChange::Frustum);
    if (m_loadMatricesEnabled)
        loadModelView();
}

void Transformation::setProjectionMatrix(const Matrix4f& matrix)
{
    TransformationRecord& level = current();
    level.projectionMatrix = matrix;
    level.changes.insert(TransformationChange::ViewProjection);
    level.changes.insert(TransformationChange::Frustum);
    if (m_loadMatricesEnabled)
        loadProjection();
}

const Matrix4f& Transformation::modelViewMatrix()
{
    TransformationRecord& level = current();
    if (takeChange(level.changes, TransformationChange::ModelView))
        level.modelViewMatrix = multiplyMatrices(level.modelMatrix, level.viewMatrix);
    return level.modelViewMatrix;
}

const Matrix4f& Transformation::invModelViewMatrix()
{
    TransformationRecord& level = current();
    if (level.changes.contains(TransformationChange::InvModelView)) {
        // Works on a copy, since the inversion is in place and the model-view must stay cached.
        // modelViewMatrix refreshes itself first if it is marked too.
        Matrix4f inverse = modelViewMatrix();
        invertMatrixInPlace(inverse);
        level.invModelViewMatrix = inverse;
        level.changes.erase(TransformationChange::InvModelView);
    }
    return level.invModelViewMatrix;
}

const Matrix4f& Transformation::invModelMatrix()
{
    TransformationRecord& level = current();
    if (takeChange(level.changes, TransformationChange::InvModel))
        level.invModelMatrix = inverseMatrix(level.modelMatrix);
    return level.invModelMatrix;
}

const Matrix3f& Transformation::normalModelMatrix()
{
    TransformationRecord& level = current();
    if (takeChange(level.changes, TransformationChange::NormalModel)) {
        // A copy again: orthonormalizing the stored model matrix would strip its scale for good.
        Matrix4f rotation = level.modelMatrix;
        orthonormalizeMatrixInPlace(rotation);
        level.normalModelMatrix = extractAffineMatrix(rotation);
    }
    return level.normalModelMatrix;
}

const Matrix4f& Transformation::viewProjectionMatrix()
{
    TransformationRecord& level = current();
    if (takeChange(level.changes, TransformationChange::ViewProjection))
        level.viewProjectionMatrix = multiplyMatrices(level.viewMatrix, level.projectionMatrix);
    return level.viewProjectionMatrix;
}

Frustum Transformation::frustum()
{
    TransformationRecord& level = current();
    if (level.changes.contains(TransformationChange::Frustum)) {
        // Goes through the getter, so after a view change the product is refreshed before the
        // frustum is taken from it.
        level.frustum = extractFrustumFromMatrix(viewProjectionMatrix());
        level.changes.erase(TransformationChange::Frustum);
    }
    return level.frustum;
}

void Transformation::loadModelView()
{
    // Sets no matrix mode: it needs GL_MODELVIEW to be current, which loadProjection restores.
    m_gl.loadMatrixf(&modelViewMatrix().x.x);
}

void Transformation::loadProjection()
{
    m_gl.matrixMode(GL_PROJECTION);
    m_gl.loadMatrixf(&current().projectionMatrix.x.x);
    m_gl.matrixMode(GL_MODELVIEW);
}

void Transformation::load()
{
    loadModelView();
    loadProjection();
}

} // namespace engine
