#pragma once
// The per-vertex "Tangent" and "Binormal" attributes that objects with their own vertices
// send when a shader program is in use: looked up once per drawn part, skipped where the
// program does not declare them.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/math/Vector.h"

namespace engine {

class TangentAttributes {
public:
    TangentAttributes(EntryPoints& gl, const RenderContextInfo& rci);

    bool any() const { return m_tangent != -1 || m_binormal != -1; }
    void set(const Vector3f& tangent, const Vector3f& binormal);

private:
    EntryPoints& m_gl;
    GLint m_tangent { -1 };
    GLint m_binormal { -1 };
};

} // namespace engine
