#pragma once
// A face group that keeps its own texture coordinate for each index, in the group itself.
//
// Stream form: the vertex-index group's, then archive version 0 and the texture coordinates.

#include "engine/meshes/VertexIndexFaceGroup.h"

namespace engine {

class IndexTexCoordFaceGroup : public VertexIndexFaceGroup {
public:
    IndexTexCoordFaceGroup() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const AffineVectorList& texCoords() const { return m_texCoords; }
    AffineVectorList& texCoords() { return m_texCoords; }
    void setTexCoords(const AffineVectorList& texCoords) { m_texCoords.assign(texCoords); }

    using VertexIndexFaceGroup::add;
    void add(int index, const Vector3f& texCoord);
    void add(int index, float s, float t) { add(index, Vector3f { s, t, 0 }); }

    // The group's own texture coordinates are unrolled as its vertices are, quads included.
    void addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const override;
    // Besides the vertex indices: exactly one texture coordinate per index.
    // Immediate mode: per corner its own texture coordinate, the colour and normal at the vertex
    // index when the mesh object has one per vertex, then the vertex.
    void buildList(RenderContextInfo& rci) override;
    std::string indexError(const MeshObject& mesh) const override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

private:
    AffineVectorList m_texCoords;
};

} // namespace engine
