#pragma once
// The geometry every mesh object has: a name, vertex positions and normals, and whether it
// is drawn at all.
//
// Stream form: archive version 1, the name, the vertex list, the normal list and the visible
// flag (version 0 has no flag and reads as visible).

#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/IntegerList.h"
#include "engine/core/objects/PersistentObject.h"

#include <memory>
#include <string>

namespace engine {

// How a mesh object's vertex data forms triangles: every three vertices, one strip over all
// vertices, or through its face groups.
enum class MeshObjectMode { Triangles, TriangleStrip, FaceGroups };

class BaseMeshObject : public PersistentObject {
public:
    BaseMeshObject() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const AffineVectorList& vertices() const { return m_vertices; }
    AffineVectorList& vertices() { return m_vertices; }
    void setVertices(const AffineVectorList& vertices) { m_vertices.assign(vertices); }
    const AffineVectorList& normals() const { return m_normals; }
    AffineVectorList& normals() { return m_normals; }
    void setNormals(const AffineVectorList& normals) { m_normals.assign(normals); }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // From another base mesh object: name, vertices and normals (not the visible flag).
    void assign(const tk::Persistent& source) override;

    virtual void addToVertexSum(Vector3f& sum, int& count) const;
    virtual void clear();
    virtual void translate(const Vector3f& delta);
    // A new list of three vertices per triangle; texCoords and normals, when given, are set
    // to the matching data. Here: a copy of the vertices when their count is a multiple of
    // three (and of the normals), else an empty list.
    virtual std::unique_ptr<AffineVectorList> extractTriangles(AffineVectorList* texCoords = nullptr,
        AffineVectorList* normals = nullptr) const;

    // Face normals summed into vertex normals over the triangles that `vertexIndices` forms
    // in `mode` (Triangles or TriangleStrip). Without normalIndices every vertex gets one
    // normal; with them the existing normals stay, each vertex gets a new one and the
    // corners' normal indices are appended to normalIndices.
    void buildNormals(const IntegerList& vertexIndices, MeshObjectMode mode, IntegerList* normalIndices = nullptr);

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

private:
    std::string m_name;
    AffineVectorList m_vertices;
    AffineVectorList m_normals;
    bool m_visible { true };
};

} // namespace engine
