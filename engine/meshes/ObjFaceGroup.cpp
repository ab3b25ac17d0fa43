/*
 * Holds a face group's corners in one of two places: a slice of lists held through a shared
 * pointer, or index lists of the group's own. corners() picks the place in use, and drawing,
 * checking and triangle building read through it, so that a shared group need not make lists.
 * Polygons are walked as fans and strips unrolled. Counts of triangles are kept with list
 * revisions and taken again once these differ. The mode has to be set before the first corner; in
 * polygon mode polygonComplete() follows the add() calls of each polygon.
 */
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
    // An empty slice leaves the list empty and pointed at no foreign memory.
    if (items.empty())
        return;
    // The size goes in as bytes, so 6 indices are passed as 24.
    list.useMemory(items.data(), static_cast<int>(items.size_bytes()));
    // Raising the count from 0 would reset the newly counted items, which here are the shared
    // indices themselves. The setting is turned back on for later growth of the list.
    list.setSetCountResetsMemory(false);
    list.setCount(static_cast<int>(items.size()));
    list.setSetCountResetsMemory(true);
}

} // namespace

const tk::ClassInfo& ObjFaceGroup::staticClassInfo()
{
    // Built on the first call, which asks for the parent's info in turn, so the order in which
    // files initialise their statics does not matter.
    static const tk::ClassInfo info("TOBJFGVertexNormalTexIndexList", &VertexNormalTexIndexFaceGroup::staticClassInfo(),
        {}, [](tk::Component*) -> tk::Persistent* { return new ObjFaceGroup; });
    return info;
}

ObjFaceGroup::~ObjFaceGroup() = default;

// Without shared corners the lists start empty. Otherwise they show memory that m_shared owns, so
// m_shared must live as long as they do.
std::unique_ptr<VertexIndexFaceGroup::IndexLists> ObjFaceGroup::makeIndexLists() const
{
    auto lists = std::make_unique<ObjIndexLists>();
    if (!m_shared)
        return lists;
    // Nothing is checked against the list's length here: the slice must lie inside the shared
    // lists.
    const auto part = [](IntegerList& items, int first, int count) {
        return std::span<std::int32_t>(items.list() + first, static_cast<std::size_t>(count));
    };
    showSharedItems(lists->vertices, part(m_shared->vertices, m_slice.firstCorner, m_slice.corners));
    showSharedItems(lists->normals, part(m_shared->normals, m_slice.firstCorner, m_slice.corners));
    // Shared lists without texture coordinates stand for "none" at every corner. The group's own
    // list spells that out, six times -1 for 6 corners, so that it is as long as the vertex list.
    if (m_shared->texCoords.count() == 0)
        lists->texCoords.addSerie(-1, 0, m_slice.corners);
    else
        showSharedItems(lists->texCoords, part(m_shared->texCoords, m_slice.firstCorner, m_slice.corners));
    showSharedItems(lists->polygonCounts, part(m_shared->polygonCounts, m_slice.firstPolygon, m_slice.polygons));
    return lists;
}

// The spans point into the lists, so they hold only until a list grows or is replaced.
ObjCornerSpans ObjFaceGroup::corners() const
{
    const auto whole = [](const IntegerList& list) {
        return std::span<const std::int32_t>(list.list(), static_cast<std::size_t>(list.count()));
    };
    // Own lists come first even when there is a shared slice, because once made they may have
    // grown or changed away from it.
    if (indexListsMade())
        return { whole(vertexIndices()), whole(normalIndices()), whole(texCoordIndices()), whole(polygonCountList()) };
    if (!m_shared)
        return {};
    const auto part = [](const IntegerList& items, int first, int count) {
        return std::span<const std::int32_t>(items.list() + first, static_cast<std::size_t>(count));
    };
    const ObjCornerSlice& slice = m_slice;
    // The flag tells readers that the empty texture coordinate span means -1 for each corner and
    // is no mismatch in length; indexError() and buildList() both rely on it.
    const bool texCoordsNone = m_shared->texCoords.count() == 0;
    return { part(m_shared->vertices, slice.firstCorner, slice.corners), part(m_shared->normals, slice.firstCorner, slice.corners),
        texCoordsNone ? std::span<const std::int32_t>() : part(m_shared->texCoords, slice.firstCorner, slice.corners),
        part(m_shared->polygonCounts, slice.firstPolygon, slice.polygons), texCoordsNone };
}

// While only the slice exists the shared list is written in place, which spares making own lists.
// The corner counts from the group's start: with firstCorner 12, corner 2 writes item 14. Whoever
// else reads that item sees the new normal.
void ObjFaceGroup::setNormalIndex(int corner, int normal)
{
    if (indexListsMade() || !m_shared)
        normalIndices().put(corner, normal);
    else
        m_shared->normals.list()[m_slice.firstCorner + corner] = normal;
}

// Asking for the counts makes the group's own lists if there are none yet; corners().polygonCounts
// reads them without that.
const IntegerList* ObjFaceGroup::polygonVertices() const
{
    if (m_objMode != ObjFaceGroupMode::Polygons)
        return nullptr;
    return &polygonCountList();
}

std::pair<std::uint32_t, std::uint32_t> ObjFaceGroup::revisions() const
{
    // Tested first, since reaching for either list below would make them. Shared corners therefore
    // keep the revisions 0 and 0 until then.
    if (!indexListsMade())
        return { 0, 0 };
    return { polygonCountList().revision(), vertexIndices().revision() };
}

void ObjFaceGroup::setObjMode(ObjFaceGroupMode mode)
{
    if (mode == m_objMode)
        return;
    // Asked through corners(), so that shared corners count as well as added ones.
    TK_ASSERT(corners().vertices.empty(), "Decide on the mode before adding vertices.");
    m_objMode = mode;
    forgetTriangles();
    // Lists that were never made have no counts to clear, and clearing would make them.
    if (indexListsMade())
        polygonCountList().clear();
}

void ObjFaceGroup::add(int vertexIndex, int normalIndex, int texCoordIndex)
{
    VertexNormalTexIndexFaceGroup::add(vertexIndex, normalIndex, texCoordIndex);
    // Counted in strip mode too, where no polygon closes and the number simply follows the corners
    // added.
    ++m_currentVertexCount;
}

void ObjFaceGroup::shareCorners(std::shared_ptr<ObjCornerLists> lists, const ObjCornerSlice& slice)
{
    TK_ASSERT(corners().vertices.empty() && (m_objMode == ObjFaceGroupMode::Polygons || slice.polygons == 0),
        "Shared corners go to a group without corners.");
    m_shared = std::move(lists);
    m_slice = slice;
    // Lists made earlier know nothing of the slice, and corners() would go on reading them instead
    // of it.
    if (indexListsMade())
        resetIndexLists();
    // Corners after the last closed polygon belong to the one still being built: 10 corners with
    // counts 4 and 3 leave 3. A strip has no counts, so all its corners stay, just as add() would
    // have counted them. The sum is 64 bits wide so that large counts cannot overflow it.
    std::int64_t closed = 0;
    for (const std::int32_t n : corners().polygonCounts)
        closed += n;
    m_currentVertexCount = static_cast<int>(static_cast<std::int64_t>(slice.corners) - closed);
}

void ObjFaceGroup::polygonComplete()
{
    TK_ASSERT(m_objMode == ObjFaceGroupMode::Polygons,
        "PolygonComplete may only be called for Facegroups with Mode=objfgmmPolygons.");
    // A call with no corners since the last one records a polygon of 0 corners, which yields no
    // triangles.
    polygonCountList().add(m_currentVertexCount);
    m_currentVertexCount = 0;
}

template <class Visit>
void ObjFaceGroup::forEachTriangle(Visit&& visit) const
{
    // The numbers visited are positions within the group, not vertex indices; callers look up each
    // corner's indices by them.
    const int corners = static_cast<int>(this->corners().vertices.size());
    if (m_objMode == ObjFaceGroupMode::TriangleStrip) {
        // Every second triangle is reversed, so that all keep the strip's winding.
        for (int k = 0; k + 2 < corners; ++k) {
            // Four corners give (0, 1, 2) and then (3, 2, 1).
            if (k % 2 == 0)
                visit(k, k + 1, k + 2);
            else
                visit(k + 2, k + 1, k);
        }
        return;
    }
    // A polygon of 4 corners starting at corner 4 gives (4, 5, 6) and (4, 6, 7); fewer than 3
    // corners give nothing.
    forEachPolygon([&](int first, int n) {
        for (int j = 2; j < n; ++j)
            visit(first, first + j - 1, first + j);
    });
}

template <class Visit>
void ObjFaceGroup::forEachPolygon(Visit&& visit) const
{
    const ObjCornerSpans spans = corners();
    const int corners = static_cast<int>(spans.vertices.size());
    int first = 0;
    for (int n : spans.polygonCounts) {
        // Compared with what is left rather than by adding n to first, which could overflow. A
        // count that does not fit is still visited, as 0, so that there is one visit per count and
        // polygonStarts() stays in step with the polygon numbers.
        if (n < 0 || n > corners - first)
            n = 0;
        visit(first, n);
        first += n;
    }
}

const ObjFaceGroup::PolygonStarts& ObjFaceGroup::polygonStarts() const
{
    const int polygons = polygonCount();
    const auto [countsRevision, cornersRevision] = revisions();
    // The size test also turns away a record that triangleCount() made for its total alone, whose
    // vectors are still empty.
    if (m_starts && static_cast<int>(m_starts->triangles.size()) == polygons + 1
        && m_starts->countsRevision == countsRevision && m_starts->cornersRevision == cornersRevision)
        return *m_starts;
    if (!m_starts)
        m_starts = std::make_unique<PolygonStarts>();
    PolygonStarts& starts = *m_starts;
    starts.triangles.assign(1, 0);
    starts.corners.assign(1, 0);
    // Counts 4, 3 and 5 give triangles 0, 2, 3, 6 and corners 0, 4, 7, 12. A polygon of fewer than
    // 3 corners repeats the triangle start before it.
    forEachPolygon([&](int, int n) {
        starts.triangles.push_back(starts.triangles.back() + std::max(n - 2, 0));
        starts.corners.push_back(starts.corners.back() + n);
    });
    starts.countsRevision = countsRevision;
    starts.cornersRevision = cornersRevision;
    return starts;
}

void ObjFaceGroup::forgetTriangles()
{
    m_starts.reset();
}

int ObjFaceGroup::triangleCount() const
{
    if (m_objMode == ObjFaceGroupMode::TriangleStrip)
        return std::max(static_cast<int>(corners().vertices.size()) - 2, 0);
    const auto countTriangles = [this] {
        int triangles = 0;
        forEachPolygon([&](int, int n) { triangles += std::max(n - 2, 0); });
        return triangles;
    };
    if (polygonCount() <= FewPolygons)
        return countTriangles();
    // The total has revisions of its own beside those of the starts, so asking for it does not
    // build the two vectors.
    if (!m_starts)
        m_starts = std::make_unique<PolygonStarts>();
    PolygonStarts& counted = *m_starts;
    const auto [countsRevision, cornersRevision] = revisions();
    if (counted.triangleTotal < 0 || counted.totalCountsRevision != countsRevision
        || counted.totalCornersRevision != cornersRevision) {
        counted.triangleTotal = countTriangles();
        counted.totalCountsRevision = countsRevision;
        counted.totalCornersRevision = cornersRevision;
    }
    return counted.triangleTotal;
}

// f must be at least 0 and below triangleCount(); it is not checked.
std::array<int, 3> ObjFaceGroup::triangleCorners(int f) const
{
    if (m_objMode == ObjFaceGroupMode::TriangleStrip)
        return f % 2 == 0 ? std::array<int, 3> { f, f + 1, f + 2 } : std::array<int, 3> { f + 2, f + 1, f };
    const PolygonStarts& starts = polygonStarts();
    // The polygon holding triangle f: the last one whose first triangle is not after it.
    const auto after = std::upper_bound(starts.triangles.begin(), starts.triangles.end() - 1, f);
    // The search leaves out the last entry, the total, so p is a polygon's number. With starts 0,
    // 2, 3, 6 and f = 3 it gives p = 2; that polygon begins at corner 7, j is 2 and the result is
    // (7, 8, 9). Among equal starts the last wins, which passes over polygons without triangles.
    const auto p = static_cast<std::size_t>(after - starts.triangles.begin() - 1);
    const int first = starts.corners[p];
    const int j = f - starts.triangles[p] + 2;
    return { first, first + j - 1, first + j };
}

void ObjFaceGroup::addToTriangles(AffineVectorList* list, AffineVectorList* texCoords, AffineVectorList* normals) const
{
    const MeshObject* mesh = meshObject();
    TK_ASSERT(mesh, "Assertion failure");
    const ObjCornerSpans spans = corners();
    // indexOf(corner) gives the index into source of a corner.
    const auto append = [&](AffineVectorList* dest, const AffineVectorList& source, const auto& indexOf) {
        if (!dest)
            return;
        // An index out of range still adds an item, a zero one, so that the lists filled here stay
        // in step corner by corner.
        const auto item = [&](int corner) {
            const int index = indexOf(static_cast<std::size_t>(corner));
            return index >= 0 && index < source.count() ? source.get(index) : Vector3f::null();
        };
        forEachTriangle([&](int a, int b, int c) { dest->add(item(a), item(b), item(c)); });
    };
    append(list, mesh->vertices(), [&](std::size_t k) { return spans.vertices[k]; });
    append(texCoords, mesh->texCoords(), [&](std::size_t k) { return spans.texCoord(k); });
    append(normals, mesh->normals(), [&](std::size_t k) { return spans.normals[k]; });
}

std::string ObjFaceGroup::indexError(const MeshObject& mesh) const
{
    const ObjCornerSpans spans = corners();
    // Normals and texture coordinates may be -1, none.
    std::string error = rangeError("Vertex", spans.vertices, 0, mesh.vertices().count());
    if (error.empty())
        error = rangeError("Normal", spans.normals, -1, mesh.normals().count());
    if (error.empty())
        error = rangeError("Texture coordinate", spans.texCoords, -1, mesh.texCoords().count());
    const std::size_t corners = spans.vertices.size();
    // Equal lengths let other methods index all the spans with one corner number.
    if (error.empty() && (spans.normals.size() != corners || (spans.texCoords.size() != corners && !spans.texCoordsNone)))
        error = "The index lists of a face group differ in length";
    if (error.empty() && m_objMode == ObjFaceGroupMode::Polygons) {
        std::int64_t total = 0;
        for (std::size_t p = 0; p < spans.polygonCounts.size(); ++p) {
            const int n = spans.polygonCounts[p];
            // Refused by itself because the sum could hide it: -2 and 8 would add up to 6 corners.
            if (n < 0)
                return "Polygon " + std::to_string(p) + " has a negative corner count";
            total += n;
        }
        // The open polygon counts too: 10 corners with counts 4 and 3 need 3 in
        // m_currentVertexCount.
        if (total + m_currentVertexCount != static_cast<std::int64_t>(corners))
            error = "The polygons' corner counts do not add up to the group's corners";
    }
    return error;
}

void ObjFaceGroup::assign(const tk::Persistent& source)
{
    const auto* other = dynamic_cast<const ObjFaceGroup*>(&source);
    // A source of another class has no mode or polygon counts, so the parent decides what to copy.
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
    // A strip source returns null below, and the list then stays empty.
    polygonCountList().clear();
    if (const IntegerList* counts = other->polygonVertices())
        polygonCountList().assign(*counts);
}

void ObjFaceGroup::writeToFiler(VirtualWriter& writer) const
{
    VertexNormalTexIndexFaceGroup::writeToFiler(writer);
    writer.writeInteger(0);
    // Written ahead of the counts, because the reader learns from the mode whether a list of them
    // follows.
    writer.writeInteger(static_cast<int>(m_objMode));
    writer.writeString(name());
    writer.writeInteger(m_currentVertexCount);
    writer.writeBoolean(m_showNormals);
    if (const IntegerList* counts = polygonVertices())
        counts->writeToFiler(writer);
}

void ObjFaceGroup::readFromFiler(VirtualReader& reader)
{
    VertexNormalTexIndexFaceGroup::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    const int mode = reader.readInteger();
    // Checked while still an int: the enum has 8 bits, so a cast of 256 would pass for 0,
    // Polygons.
    if (mode != static_cast<int>(ObjFaceGroupMode::Polygons) && mode != static_cast<int>(ObjFaceGroupMode::TriangleStrip))
        reader.error("Unknown OBJ face group mode " + std::to_string(mode));
    m_objMode = static_cast<ObjFaceGroupMode>(mode);
    forgetTriangles();
    setName(reader.readString());
    m_currentVertexCount = reader.readInteger();
    m_showNormals = reader.readBoolean();
    // A strip's stream has no counts, so those of an earlier load would otherwise remain.
    polygonCountList().clear();
    if (m_objMode == ObjFaceGroupMode::Polygons)
        polygonCountList().readFromFiler(reader);
}

} // namespace engine
