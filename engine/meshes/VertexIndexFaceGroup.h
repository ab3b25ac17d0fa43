#pragma once
// A face group of vertex indices: each index names one vertex of the mesh object (position,
// normal, texture coordinate and colour alike), read by the group's primitive mode.
//
// Stream form: the face group's, then archive version 0, the index list and the mode.

#include "engine/core/gl/VboElementArrayHandle.h"
#include "engine/core/objects/IntegerList.h"
#include "engine/meshes/FaceGroup.h"

#include <array>
#include <memory>
#include <span>

namespace engine {

enum class FaceGroupMode { Triangles, TriangleStrip, FlatTriangles, TriangleFan, Quads };

class VertexIndexFaceGroup : public FaceGroup {
public:
    VertexIndexFaceGroup() = default;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    const IntegerList& vertexIndices() const { return indexLists().vertices; }
    IntegerList& vertexIndices() { return indexLists().vertices; }
    void setVertexIndices(const IntegerList& indices) { vertexIndices().assign(indices); }
    void add(int index) { vertexIndices().add(index); }
    FaceGroupMode mode() const { return m_mode; }
    void setMode(FaceGroupMode mode) { m_mode = mode; }

    int triangleCount() const override;
    // The positions in vertexIndices() of the corners of triangle `f` of the group
    // (0 <= f < triangleCount()).
    virtual std::array<int, 3> triangleCorners(int f) const;
    // Over the vertices the indices name; +inf and -inf without any.
    void getExtents(Vector3f& min, Vector3f& max) const;
    // The unit normal of the first three indices' triangle; zero with fewer indices.
    Vector3f normal() const;
    // Strips and fans become triangle lists; other modes stay.
    void convertToList();
    void addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const override;
    void reverse() override;
    // Draws the indexed vertices from the mesh object's arrays (its buffers when it uses
    // them, with the indices in a buffer of their own).
    void buildList(RenderContextInfo& rci) override;
    // Makes the index buffer upload again at the next drawing.
    void invalidateIndexBuffer();
    std::string indexError(const MeshObject& mesh) const override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    // The group's index lists, made together when they are first asked for, so that a group
    // whose indices are kept elsewhere until then (an OBJ load's, in lists all its groups
    // share) carries no lists of its own before. A kind of group with more lists extends them.
    struct IndexLists {
        virtual ~IndexLists() = default;
        IntegerList vertices;
    };
    // New lists of the group's kind: empty here; filled from where the indices are kept by a
    // group that keeps them elsewhere.
    virtual std::unique_ptr<IndexLists> makeIndexLists() const;
    bool indexListsMade() const { return m_indexLists != nullptr; }
    // Makes the lists afresh, from where the indices are kept.
    void resetIndexLists() { m_indexLists = makeIndexLists(); }
    IndexLists& indexLists() const
    {
        if (!m_indexLists)
            m_indexLists = makeIndexLists();
        return *m_indexLists;
    }

    // Appends source's items named by `indices`, unrolled to triangles by the mode; zero
    // items instead when source is empty, so that dest keeps in step with the vertices.
    void addToList(const AffineVectorList& source, AffineVectorList* dest, const IntegerList& indices) const;
    // Why an index of `indices` falls outside a list of `count` items; empty when none does.
    static std::string rangeError(const char* what, const IntegerList& indices, int count);
    // The same of indices that may also be from `lowest` (such as -1 for none) up.
    static std::string rangeError(const char* what, std::span<const std::int32_t> indices, int lowest, int count);

private:
    mutable std::unique_ptr<IndexLists> m_indexLists;
    std::unique_ptr<VboElementArrayHandle> m_indexVbo;
    FaceGroupMode m_mode { FaceGroupMode::Triangles };
    // The index list's revision when it was last uploaded.
    std::uint32_t m_uploadedRevision { 0 };
};

// Triangles of a group of `n` indices in `mode`.
int faceGroupTriangleCount(FaceGroupMode mode, int n);
// The GL primitive that draws a group in `mode`.
GLenum faceGroupPrimitive(FaceGroupMode mode);

} // namespace engine
