#pragma once
// A mesh for geometry built in code: one primitive (strip, fan, triangles, quad strip, quads or
// polygon) drawn from a vertex list as an interleaved array. A new one holds one triangle.

#include "engine/core/gl/StateEnums.h"
#include "engine/meshes/VertexList.h"
#include "engine/scene/CustomSceneObject.h"

#include <memory>

namespace engine {

enum class VertexListMeshMode { TriangleStrip, TriangleFan, Triangles, QuadStrip, Quads, Polygon };
// Which fields of the records are sent: position, normal, colour, texture point.
enum class VertexMode { V, VN, VNC, VNCT, VNT, VT };

class VertexListMesh : public SceneObject {
public:
    explicit VertexListMesh(tk::Component* owner = nullptr);
    ~VertexListMesh() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Every change of the list is a change of the mesh's structure.
    VertexList& vertices() const { return *m_vertices; }
    void setVertices(const VertexList& vertices);
    VertexListMeshMode mode() const { return m_mode; }
    void setMode(VertexListMeshMode mode);
    VertexMode vertexMode() const { return m_vertexMode; }
    void setVertexMode(VertexMode mode);

    // Gives the faces their unit normals for the winding that faces front: every record of a
    // triangle, quad or polygon; in a strip, record k the normal of triangle k (the last two
    // keep theirs). Fans and quad strips are refused (assertion failure).
    void calcNormals(FaceWinding frontFace);

    void assign(const tk::Persistent& source) override;
    // Per axis the largest distance of a position from the origin.
    Vector4f axisAlignedDimensionsUnscaled() const override;
    void structureChanged() override;
    void buildList(RenderContextInfo& rci) override;

private:
    std::unique_ptr<VertexList> m_vertices;
    VertexListMeshMode m_mode { VertexListMeshMode::TriangleStrip };
    VertexMode m_vertexMode { VertexMode::VNCT };
    // x below 0 while invalid.
    mutable Vector4f m_axisAlignedDimensionsCache { -1, 0, 0, 0 };
};

} // namespace engine
