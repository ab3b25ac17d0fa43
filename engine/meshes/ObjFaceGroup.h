#pragma once
// The face group of OBJ files: each corner pairs a vertex index with its own normal index and
// texture-coordinate index (-1: none), and the corners form either polygons, whose corner
// counts the group keeps, or one triangle strip.
//
// Stream form: the normal-and-texture-index group's, then archive version 0, the mode, the
// group name, the corners of the polygon being built, the show-normals flag and, in polygon
// mode, the list of corner counts.

#include "engine/meshes/ObjCornerLists.h"
#include "engine/meshes/VertexNormalTexIndexFaceGroup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ObjFaceGroupMode : std::uint8_t { Polygons, TriangleStrip };

class ObjFaceGroup : public VertexNormalTexIndexFaceGroup {
public:
    // A strip group, without polygon counts.
    ObjFaceGroup() = default;
    ~ObjFaceGroup() override;

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    ObjFaceGroupMode objMode() const { return m_objMode; }
    // Asserts that no corner was added yet; either mode starts with no polygon counts.
    void setObjMode(ObjFaceGroupMode mode);
    const std::string& name() const { return m_name.text(); }
    void setName(const std::string& name) { m_name = SharedName(name); }
    void setName(SharedName name) { m_name = std::move(name); }
    // The corner count of each polygon, in order; null in strip mode.
    const IntegerList* polygonVertices() const;
    int polygonCount() const { return static_cast<int>(corners().polygonCounts.size()); }
    // The corners and polygon counts, read where they are kept, without making the group's
    // own lists of them.
    ObjCornerSpans corners() const;
    // Makes corner `corner` take the normal of index `normal`.
    void setNormalIndex(int corner, int normal);
    bool showNormals() const { return m_showNormals; }
    void setShowNormals(bool show) { m_showNormals = show; }

    // Appends a corner to the polygon being built.
    void add(int vertexIndex, int normalIndex, int texCoordIndex);
    // Closes the polygon being built (asserts polygon mode).
    void polygonComplete();
    // Makes the group's corners and (in polygon mode) polygon counts the slice `slice` of the
    // shared lists, which the group keeps alive; the group holds no corners before. The items
    // stay where they are: the group makes no lists of its own until its index lists are
    // asked for, and then lists that show the slice. A list that grows later moves into
    // memory of its own.
    void shareCorners(std::shared_ptr<ObjCornerLists> lists, const ObjCornerSlice& slice);

    // Polygons: max(0, corners - 2) each; strip: corners - 2, at least 0.
    int triangleCount() const override;
    std::array<int, 3> triangleCorners(int f) const override;
    // Polygons as fans, the strip unrolled keeping its winding; texture coordinates and
    // normals are taken at each corner's own indices (zero items for none).
    void addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const override;
    // Immediate mode: each polygon one GL_POLYGON (or the whole strip one GL_TRIANGLE_STRIP),
    // per corner its normal, colour and texture coordinate when it has one, then the vertex.
    void buildList(RenderContextInfo& rci) override;
    // Vertex indices must name vertices; normal and texture-coordinate indices may be -1 and
    // otherwise must name items; the polygon counts must add up to the corners.
    std::string indexError(const MeshObject& mesh) const override;

    // From another OBJ group: the mode, name, polygon counts and flags (not the indices nor
    // the material name).
    void assign(const tk::Persistent& source) override;

    void writeToFiler(VirtualWriter& writer) const override;
    void readFromFiler(VirtualReader& reader) override;

protected:
    struct ObjIndexLists : NormalTexIndexLists {
        // Empty in strip mode.
        IntegerList polygonCounts;
    };
    std::unique_ptr<IndexLists> makeIndexLists() const override;

private:
    // Calls visit(a, b, c) with the corner positions of every triangle, in order.
    template <class Visit>
    void forEachTriangle(Visit&& visit) const;

    // What is counted of the polygons, each part with the revisions of the counts and corners
    // it was counted at, and counted again when they change.
    struct PolygonStarts {
        // Triangles and corners before each polygon, one entry more than there are polygons.
        std::vector<int> triangles;
        std::vector<int> corners;
        std::uint32_t countsRevision { 0 };
        std::uint32_t cornersRevision { 0 };
        // The triangles of all the polygons; -1 before they are counted.
        int triangleTotal { -1 };
        std::uint32_t totalCountsRevision { 0 };
        std::uint32_t totalCornersRevision { 0 };
    };
    // A group of no more polygons than this counts its triangles again each time, so that a
    // file of many small groups makes no record of them.
    static constexpr int FewPolygons = 8;
    const PolygonStarts& polygonStarts() const;
    // Calls visit(firstCorner, corners) for every polygon; counts that run past the corners (a
    // damaged stream) end the faces, as polygons of no corners.
    template <class Visit>
    void forEachPolygon(Visit&& visit) const;
    // Drops what was counted of the polygons, for new polygon counts.
    void forgetTriangles();
    // The revisions of the polygon counts and of the corners; zero before the lists are made.
    std::pair<std::uint32_t, std::uint32_t> revisions() const;
    IntegerList& polygonCountList() const { return static_cast<ObjIndexLists&>(indexLists()).polygonCounts; }

    // The members are ordered so that they leave no gaps: a file may make a group per face.
    SharedName m_name;
    // Made when first needed, and its lists only when a triangle is looked up by number.
    mutable std::unique_ptr<PolygonStarts> m_starts;
    // The corners kept in shared lists, and the group's slice of them; null for none.
    std::shared_ptr<ObjCornerLists> m_shared;
    ObjCornerSlice m_slice;
    int m_currentVertexCount { 0 };
    ObjFaceGroupMode m_objMode { ObjFaceGroupMode::TriangleStrip };
    bool m_showNormals { false };
};

} // namespace engine
