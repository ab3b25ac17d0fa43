#pragma once
// What objects that send their own vertices send besides positions and normals.
//
// The per-vertex "Tangent" and "Binormal" attributes that objects with their own vertices
// send when a shader program is in use: looked up once per drawn part, skipped where the
// program does not declare them.

#include "engine/core/RenderContextInfo.h"
#include "engine/core/gl/EntryPoints.h"
#include "engine/core/math/Vector.h"

namespace engine {

// A texture coordinate, through the current context's multitexture coordinator (to the
// units it maps them to); straight to the entry point without a context.
void sendTexCoord(EntryPoints& gl, float s, float t);

class TangentAttributes {
public:
    TangentAttributes(EntryPoints& gl, const RenderContextInfo& rci);

    bool any() const { return m_tangent != -1 || m_binormal != -1; }
    void set(const Vector3f& tangent, const Vector3f& binormal) const;

private:
    EntryPoints& m_gl;
    GLint m_tangent { -1 };
    GLint m_binormal { -1 };
};

// A vertex of an object that computes and keeps its own vertices.
struct MeshVertex {
    Vector3f position;
    Vector3f normal;
    Vector3f binormal;
    Vector3f tangent;
    Vector2f texCoord;
};

// Sends such vertices: texture coordinate, normal, the tangent attributes where the program
// declares them, position.
class MeshVertexSender {
public:
    MeshVertexSender(EntryPoints& gl, const RenderContextInfo& rci) : m_gl(gl), m_attributes(gl, rci) {}

    void send(const MeshVertex& v) const;

private:
    EntryPoints& m_gl;
    TangentAttributes m_attributes;
};

} // namespace engine
