#pragma once

#include "engine/core/math/Frustum.h"
#include "engine/core/math/Matrix.h"
#include "toolkit/base/FlagSet.h"

#include <functional>
#include <vector>

namespace engine {

class EntryPoints;

// A derived value of a transformation level that is out of date.
enum class TransformationChange {
    ModelView,
    InvModelView,
    InvModel,
    NormalModel,
    ViewProjection,
    Frustum
};
using TransformationChanges = tk::FlagSet<TransformationChange>;

// One level of the transformation stack: the model, view and projection matrices and the values
// derived from them, each valid unless its change flag is set.
struct TransformationRecord {
    TransformationChanges changes;
    Matrix4f modelMatrix;
    Matrix4f viewMatrix;
    Matrix4f projectionMatrix;
    Matrix4f invModelMatrix;
    Matrix3f normalModelMatrix;
    Matrix4f modelViewMatrix;
    Matrix4f invModelViewMatrix;
    Matrix4f viewProjectionMatrix;
    Frustum frustum;
};

// The model, view and projection matrices of one rendering context as a stack of levels: an
// object's render pushes a level, sets its model matrix and pops. Derived matrices and the
// frustum are computed only when read after a change. With loading enabled, the model-view and
// projection matrices go to fixed-function GL whenever they change; GL's matrix mode is kept at
// the model-view.
class Transformation {
public:
    static constexpr int stackDepth = 128;

    explicit Transformation(EntryPoints& gl);
    Transformation(const Transformation&) = delete;
    Transformation& operator=(const Transformation&) = delete;

    bool loadMatricesEnabled() const { return m_loadMatricesEnabled; }
    void setLoadMatricesEnabled(bool enabled) { m_loadMatricesEnabled = enabled; }
    int stackPosition() const { return m_stackPosition; }

    // The current level's matrices all become the identity.
    void identityAll();
    // A new level holding a copy of the current one; no GL call.
    void push();
    // A new level holding the given record (the plain push when null); it is loaded and
    // onPush fires.
    void push(const TransformationRecord* record);
    void pop();
    // The current level becomes a copy of the one below it.
    void replaceFromStack();
    TransformationRecord stackTop() const { return current(); }

    const Matrix4f& modelMatrix() const { return current().modelMatrix; }
    const Matrix4f& viewMatrix() const { return current().viewMatrix; }
    const Matrix4f& projectionMatrix() const { return current().projectionMatrix; }
    void setModelMatrix(const Matrix4f& matrix);
    void setViewMatrix(const Matrix4f& matrix);
    void setProjectionMatrix(const Matrix4f& matrix);

    // model x view.
    const Matrix4f& modelViewMatrix();
    // The inverse of the model-view; a singular one gives the identity.
    const Matrix4f& invModelViewMatrix();
    const Matrix4f& invModelMatrix();
    // The rotation of the model matrix (its scale removed), for transforming normals.
    const Matrix3f& normalModelMatrix();
    // view x projection.
    const Matrix4f& viewProjectionMatrix();
    // The view volume in world space.
    Frustum frustum();

    std::function<void()> onPush;

private:
    TransformationRecord& current() { return m_stack[static_cast<std::size_t>(m_stackPosition)]; }
    const TransformationRecord& current() const { return m_stack[static_cast<std::size_t>(m_stackPosition)]; }
    void enterLevel();
    void load();
    void loadModelView();
    void loadProjection();

    EntryPoints& m_gl;
    std::vector<TransformationRecord> m_stack;
    int m_stackPosition { 0 };
    bool m_loadMatricesEnabled { false };
};

} // namespace engine
