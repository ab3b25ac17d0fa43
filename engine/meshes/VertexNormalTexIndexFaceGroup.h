#pragma once
// A face group with a normal index and a texture-coordinate index beside each vertex index,
// so that a corner can pair a position with any normal and texture coordinate.
//
// Stream form: the vertex-index group's, then archive version 0, the normal indices and the
// texture-coordinate indices.

#include "engine/meshes/VertexIndexFaceGroup.h"

namespace engine {

class VertexNormalTexIndexFaceGroup : public VertexIndexFaceGroup {
public:
    VertexNormalTexIndexFaceGroup() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const IntegerList& normalIndices() const { return normalTexLists().normals; }
    IntegerList& normalIndices() { return normalTexLists().normals; }
    void setNormalIndices(const IntegerList& indices) { normalIndices().assign(indices); }
    const IntegerList& texCoordIndices() const { return normalTexLists().texCoords; }
    IntegerList& texCoordIndices() { return normalTexLists().texCoords; }
    void setTexCoordIndices(const IntegerList& indices) { texCoordIndices().assign(indices); }

    using VertexIndexFaceGroup::add;
    void add(int vertexIndex, int normalIndex, int texCoordIndex);

    void addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const override;
    // Immediate mode: per corner its normal, colour and texture coordinate, each sent only
    // when the mesh object has an item at that index, then the vertex. Quads are refused.
    void buildList(RenderContextInfo& rci) override;
    std::string indexError(const MeshObject& mesh) const override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    struct NormalTexIndexLists : IndexLists {
        IntegerList normals;
        IntegerList texCoords;
    };
    std::unique_ptr<IndexLists> makeIndexLists() const override;
    NormalTexIndexLists& normalTexLists() const { return static_cast<NormalTexIndexLists&>(indexLists()); }
};

} // namespace engine
