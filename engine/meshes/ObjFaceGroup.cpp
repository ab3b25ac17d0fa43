#include "engine/meshes/ObjFaceGroup.h"

#include "engine/meshes/MeshObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>

namespace engine {

namespace {

// Makes the empty list hold `items` where they are, without copying or zeroing them.
void showSharedItems(IntegerList& list, std::span<std::int32_t> items)
{
    if (items.empty())
        return;
    list.useMemory(items.data(), static_cast<int>(items.size_bytes()));
    list.setSetCountResetsMemory(false);
    list.setCount(static_cast<int>(items.size()));
    list.setSetCountResetsMemory(true);
}

} // namespace

const tk::ClassInfo& ObjFaceGroup::staticClassInfo()
{
    static const tk::ClassInfo info("TOBJFGVertexNormalTexIndexList", &VertexNormalTexIndexFaceGroup::staticClassInfo(),
        {}, [](tk::Component*) -> tk::Persistent* { return new ObjFaceGroup; });
    return info;
}

ObjFaceGroup::~ObjFaceGroup() = default;

void ObjFaceGroup::setObjMode(ObjFaceGroupMode mode)
{
    if (mode == m_objMode)
        return;
    TK_ASSERT(vertexIndices().count() == 0, "Decide on the mode before adding vertices.");
    m_objMode = mode;
    forgetTriangles();
    m_polygonCounts.clear();
}

void ObjFaceGroup::add(int vertexIndex, int normalIndex, int texCoordIndex)
{
    VertexNormalTexIndexFaceGroup::add(vertexIndex, normalIndex, texCoordIndex);
    ++m_currentVertexCount;
}

void ObjFaceGroup::shareCorners(std::shared_ptr<const void> storage, std::span<std::int32_t> vertices,
    std::span<std::int32_t> normals, std::span<std::int32_t> texCoords, std::span<std::int32_t> polygonCounts)
{
    TK_ASSERT(vertexIndices().count() == 0 && normals.size() == vertices.size() && texCoords.size() == vertices.size()
            && (m_objMode == ObjFaceGroupMode::Polygons || polygonCounts.empty()),
        "Shared corners go to a group without corners, a list of each kind alike.");
    m_sharedStorage = std::move(storage);
    showSharedItems(vertexIndices(), vertices);
    showSharedItems(normalIndices(), normals);
    showSharedItems(texCoordIndices(), texCoords);
    showSharedItems(m_polygonCounts, polygonCounts);
    std::int64_t closed = 0;
    for (const std::int32_t n : polygonCounts)
        closed += n;
    m_currentVertexCount = static_cast<int>(static_cast<std::int64_t>(vertices.size()) - closed);
}

void ObjFaceGroup::polygonComplete()
{
    TK_ASSERT(m_objMode == ObjFaceGroupMode::Polygons,
        "PolygonComplete may only be called for Facegroups with Mode=objfgmmPolygons.");
    m_polygonCounts.add(m_currentVertexCount);
    m_currentVertexCount = 0;
}

template <class Visit>
void ObjFaceGroup::forEachTriangle(Visit&& visit) const
{
    const int corners = vertexIndices().count();
    if (m_objMode == ObjFaceGroupMode::TriangleStrip) {
        // Every second triangle is reversed, so that all keep the strip's winding.
        for (int k = 0; k + 2 < corners; ++k) {
            if (k % 2 == 0)
                visit(k, k + 1, k + 2);
            else
                visit(k + 2, k + 1, k);
        }
        return;
    }
    forEachPolygon([&](int first, int n) {
        for (int j = 2; j < n; ++j)
            visit(first, first + j - 1, first + j);
    });
}

template <class Visit>
void ObjFaceGroup::forEachPolygon(Visit&& visit) const
{
    const int polygons = polygonCount();
    const int corners = vertexIndices().count();
    int first = 0;
    for (int p = 0; p < polygons; ++p) {
        int n = m_polygonCounts.get(p);
        if (n < 0 || n > corners - first)
            n = 0;
        visit(first, n);
        first += n;
    }
}

const ObjFaceGroup::PolygonStarts& ObjFaceGroup::polygonStarts() const
{
    const int polygons = polygonCount();
    if (m_starts && static_cast<int>(m_starts->triangles.size()) == polygons + 1
        && m_starts->countsRevision == m_polygonCounts.revision()
        && m_starts->cornersRevision == vertexIndices().revision())
        return *m_starts;
    if (!m_starts)
        m_starts = std::make_unique<PolygonStarts>();
    PolygonStarts& starts = *m_starts;
    starts.triangles.assign(1, 0);
    starts.corners.assign(1, 0);
    forEachPolygon([&](int, int n) {
        starts.triangles.push_back(starts.triangles.back() + std::max(n - 2, 0));
        starts.corners.push_back(starts.corners.back() + n);
    });
    starts.countsRevision = m_polygonCounts.revision();
    starts.cornersRevision = vertexIndices().revision();
    return starts;
}

void ObjFaceGroup::forgetTriangles()
{
    m_starts.reset();
    m_triangleTotal = {};
}

int ObjFaceGroup::triangleCount() const
{
    if (m_objMode == ObjFaceGroupMode::TriangleStrip)
        return std::max(vertexIndices().count() - 2, 0);
    TriangleTotal& total = m_triangleTotal;
    if (total.triangles >= 0 && total.countsRevision == m_polygonCounts.revision()
        && total.cornersRevision == vertexIndices().revision())
        return total.triangles;
    total.triangles = 0;
    forEachPolygon([&](int, int n) { total.triangles += std::max(n - 2, 0); });
    total.countsRevision = m_polygonCounts.revision();
    total.cornersRevision = vertexIndices().revision();
    return total.triangles;
}

std::array<int, 3> ObjFaceGroup::triangleCorners(int f) const
{
    if (m_objMode == ObjFaceGroupMode::TriangleStrip)
        return f % 2 == 0 ? std::array<int, 3> { f, f + 1, f + 2 } : std::array<int, 3> { f + 2, f + 1, f };
    const PolygonStarts& starts = polygonStarts();
    // The polygon holding triangle f: the last one whose first triangle is not after it.
    const auto after = std::upper_bound(starts.triangles.begin(), starts.triangles.end() - 1, f);
    const auto p = static_cast<std::size_t>(after - starts.triangles.begin() - 1);
    const int first = starts.corners[p];
    const int j = f - starts.triangles[p] + 2;
    return { first, first + j - 1, first + j };
}

void ObjFaceGroup::addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const
{
    const MeshObject* mesh = meshObject();
    TK_ASSERT(mesh, "Assertion failure");
    const auto append = [&](AffineVectorList* dest, const AffineVectorList& source, const IntegerList& indices) {
        if (!dest)
            return;
        const auto item = [&](int corner) {
            const int index = indices.get(corner);
            return index >= 0 && index < source.count() ? source.get(index) : Vector3f::null();
        };
        forEachTriangle([&](int a, int b, int c) { dest->add(item(a), item(b), item(c)); });
    };
    append(list, mesh->vertices(), vertexIndices());
    append(texCoords, mesh->texCoords(), texCoordIndices());
    append(normals, mesh->normals(), normalIndices());
}

std::string ObjFaceGroup::indexError(const MeshObject& mesh) const
{
    std::string error = rangeError("Vertex", vertexIndices(), mesh.vertices().count());
    const auto optionalRangeError = [](const char* what, const IntegerList& indices, int count) {
        for (int i = 0; i < indices.count(); ++i) {
            const int index = indices.get(i);
            if (index < -1 || index >= count)
                return std::string(what) + " index " + std::to_string(index) + " outside 0.." + std::to_string(count - 1);
        }
        return std::string();
    };
    if (error.empty())
        error = optionalRangeError("Normal", normalIndices(), mesh.normals().count());
    if (error.empty())
        error = optionalRangeError("Texture coordinate", texCoordIndices(), mesh.texCoords().count());
    const int corners = vertexIndices().count();
    if (error.empty() && (normalIndices().count() != corners || texCoordIndices().count() != corners))
        error = "The index lists of a face group differ in length";
    if (error.empty() && m_objMode == ObjFaceGroupMode::Polygons) {
        std::int64_t total = 0;
        for (int p = 0; p < m_polygonCounts.count(); ++p) {
            const int n = m_polygonCounts.get(p);
            if (n < 0)
                return "Polygon " + std::to_string(p) + " has a negative corner count";
            total += n;
        }
        if (total + m_currentVertexCount != corners)
            error = "The polygons' corner counts do not add up to the group's corners";
    }
    return error;
}

void ObjFaceGroup::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const ObjFaceGroup*>(&source);
    if (!other) {
        VertexNormalTexIndexFaceGroup::assign(source);
        return;
    }
    // Clearing the polygon counts would lose the very list that was to be copied.
    if (other == this)
        return;
    m_objMode = other->m_objMode;
    forgetTriangles();
    m_name = other->m_name;
    m_currentVertexCount = other->m_currentVertexCount;
    m_showNormals = other->m_showNormals;
    m_polygonCounts.clear();
    if (other->m_objMode == ObjFaceGroupMode::Polygons)
        m_polygonCounts.assign(other->m_polygonCounts);
}

void ObjFaceGroup::writeToFiler(VirtualWriter& writer) const
{
    VertexNormalTexIndexFaceGroup::writeToFiler(writer);
    writer.writeInteger(0);
    writer.writeInteger(static_cast<int>(m_objMode));
    writer.writeString(m_name);
    writer.writeInteger(m_currentVertexCount);
    writer.writeBoolean(m_showNormals);
    if (m_objMode == ObjFaceGroupMode::Polygons)
        m_polygonCounts.writeToFiler(writer);
}

void ObjFaceGroup::readFromFiler(VirtualReader& reader)
{
    VertexNormalTexIndexFaceGroup::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    const int mode = reader.readInteger();
    if (mode != static_cast<int>(ObjFaceGroupMode::Polygons) && mode != static_cast<int>(ObjFaceGroupMode::TriangleStrip))
        reader.error("Unknown OBJ face group mode " + std::to_string(mode));
    m_objMode = static_cast<ObjFaceGroupMode>(mode);
    forgetTriangles();
    m_name = reader.readString();
    m_currentVertexCount = reader.readInteger();
    m_showNormals = reader.readBoolean();
    m_polygonCounts.clear();
    if (m_objMode == ObjFaceGroupMode::Polygons)
        m_polygonCounts.readFromFiler(reader);
}

} // namespace engine
