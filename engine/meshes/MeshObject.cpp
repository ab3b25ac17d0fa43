/*
 * Implements the data side of a mesh object: copying, triangle extraction, extents, per-corner
 * access, tangent-space building and the stream form. The mode decides how a triangle number
 * becomes list indices; triangleItems does that mapping, and the corner accessors and
 * buildTangentSpace work through it. Extents are cached under the vertex list's revision, so an
 * edit that changes the revision brings a new computation at the next request. Reading checks
 * counts, mode and list indices as they arrive, and tests the face groups' indices last, when the
 * lists they refer to are in place.
 */
#include "engine/meshes/MeshObject.h"

#include "engine/core/WalkHold.h"
#include "engine/core/gl/VboArrayBufferHandle.h"
#include "engine/core/math/VectorGeometry.h"
#include "engine/core/objects/TexPointList.h"
#include "engine/meshes/MeshIndexUtils.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/VertexIndexFaceGroup.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The most option bytes a stream may give: a stored set never takes more than 32 bytes.
constexpr int maxOptionBytes = 32;
// Extra lists are bound to texture units, of which GL has at most 32; a larger stored
// index would make the tangent and binormal accessors add lists without end.
constexpr int maxExtraListIndex = 31;

} // namespace

const tk::ClassInfo& MeshObject::staticClassInfo()
{
    // Built on the first call, which fetches the base class's info first, so the order of static
    // initialisation across files does not matter. The factory ignores its component argument and
    // makes an object without an owner.
    static const tk::ClassInfo info("TMeshObject", &BaseMeshObject::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new MeshObject; });
    return info;
}

MeshObject::MeshObject() = default;

MeshObject::MeshObject(MeshObjectList* owner)
    : m_owner(owner)
{
    // A null owner is accepted and leaves the object outside any list.
    if (m_owner)
        m_owner->add(this);
}

// A walk drawing this object ends when a handler deletes it.
MeshObject::~MeshObject()
{
    // Both steps run in the destructor's body, while this class's members still exist; the parts
    // of a derived class are already gone by then.
    WalkHold::noteRemoval(this);
    if (m_owner)
        m_owner->remove(this);
}

VectorList& MeshObject::texCoordsEx(int index)
{
    TK_ASSERT(index >= 0, "Assertion failure");
    // With one list present, index 2 adds lists 1 and 2. The vector holds pointers, so references
    // handed out earlier stay valid while it grows; buildTangentSpace relies on this when it holds
    // two lists at once.
    while (texCoordsExCount() <= index)
        m_texCoordsEx.push_back(std::make_unique<VectorList>());
    return *m_texCoordsEx[static_cast<std::size_t>(index)];
}

void MeshObject::setTangentsTexCoordIndex(int index)
{
    TK_ASSERT(index >= 0, "Assertion failure");
    // Only the number is stored; the list itself comes into being when tangents() asks texCoordsEx
    // for it.
    m_tangentsTexCoordIndex = index;
}

void MeshObject::setBinormalsTexCoordIndex(int index)
{
    TK_ASSERT(index >= 0, "Assertion failure");
    m_binormalsTexCoordIndex = index;
}

void MeshObject::assign(const tk::Persistent& source)
{
    BaseMeshObject::assign(source);
    // Self-assignment must stop here: clearing m_texCoordsEx below would destroy the very lists
    // about to be copied.
    const auto* other = dynamic_cast<const MeshObject*>(&source);
    if (!other || other == this)
        return;
    m_texCoords.assign(other->m_texCoords);
    m_lightMapTexCoords.assign(other->m_lightMapTexCoords);
    m_colors.assign(other->m_colors);
    m_faceGroups.assign(other->m_faceGroups);
    m_mode = other->m_mode;
    m_renderingOptions = other->m_renderingOptions;
    m_binormalsTexCoordIndex = other->m_binormalsTexCoordIndex;
    m_tangentsTexCoordIndex = other->m_tangentsTexCoordIndex;
    // Each extra list is copied into a new one, so the two objects share none and can be edited or
    // freed independently.
    m_texCoordsEx.clear();
    for (const auto& list : other->m_texCoordsEx) {
        m_texCoordsEx.push_back(std::make_unique<VectorList>());
        m_texCoordsEx.back()->assign(*list);
    }
}

void MeshObject::clear()
{
    BaseMeshObject::clear();
    m_faceGroups.clean();
    m_colors.clear();
    m_texCoords.clear();
    m_lightMapTexCoords.clear();
    // The extra lists are emptied but not removed, so their count and references to them outlast
    // the call. The mode, the rendering options and the two list indices are not reset here
    // either.
    for (auto& list : m_texCoordsEx)
        list->clear();
}

int MeshObject::triangleCount() const
{
    switch (m_mode) {
    case MeshObjectMode::Triangles:
        // Integer division drops an incomplete last triangle: 8 vertices give 2.
        return vertices().count() / 3;
    case MeshObjectMode::TriangleStrip:
        // Each vertex after the second adds a triangle, so 5 give 3; the lower bound keeps 0 or 1
        // vertices from giving a negative count.
        return std::max(vertices().count() - 2, 0);
    case MeshObjectMode::FaceGroups: {
        int count = 0;
        for (int i = 0; i < m_faceGroups.count(); ++i)
            count += m_faceGroups.faceGroup(i)->triangleCount();
        return count;
    }
    }
    TK_ASSERT(false, "Assertion failure");
    return 0;
}

std::unique_ptr<AffineVectorList> MeshObject::extractTriangles(AffineVectorList* texCoords,
    AffineVectorList* normals) const
{
    switch (m_mode) {
    case MeshObjectMode::Triangles: {
        auto result = BaseMeshObject::extractTriangles(texCoords, normals);
        // The caller's lists are overwritten with this object's whole lists; in this mode item i
        // already belongs to corner i.
        if (texCoords)
            texCoords->assign(m_texCoords);
        if (normals)
            normals->assign(this->normals());
        return result;
    }
    case MeshObjectMode::TriangleStrip: {
        auto result = std::make_unique<AffineVectorList>();
        // The vertices, texture coordinates and normals are unrolled by the same rule, so equal
        // positions in the results belong to the same corner. Four entries give (0, 1, 2) and (3,
        // 2, 1). The caller's lists are appended to, not replaced.
        unrollStripVectors(vertices(), *result);
        if (texCoords)
            unrollStripVectors(m_texCoords, *texCoords);
        if (normals)
            unrollStripVectors(this->normals(), *normals);
        return result;
    }
    case MeshObjectMode::FaceGroups: {
        auto result = std::make_unique<AffineVectorList>();
        m_faceGroups.addToTriangles(result.get(), texCoords, normals);
        return result;
    }
    }
    TK_ASSERT(false, "Assertion failure");
    return std::make_unique<AffineVectorList>();
}

void MeshObject::getExtents(Vector3f& min, Vector3f& max) const
{
    // Goes through the virtual extents(), so a derived class changes this result, the barycentre
    // and pointInObject by overriding that one method.
    const Aabb box = extents();
    min = box.min;
    max = box.max;
}

Aabb MeshObject::extents() const
{
    // An empty optional differs from every revision, so the first call computes the box. The
    // revision is stored after the box, and later calls return the cached one until the two
    // revisions differ.
    if (m_extentCacheRevision != vertices().revision()) {
        vertices().getExtents(m_extentCache.min, m_extentCache.max);
        m_extentCacheRevision = vertices().revision();
    }
    return m_extentCache;
}

Vector4f MeshObject::barycenter() const
{
    const Aabb box = extents();
    // A box from (0, 0, 0) to (2, 4, 6) gives (1, 2, 3, 0). Without vertices the infinite bounds
    // of opposite sign add up to NaN.
    return { (box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2, 0 };
}

bool MeshObject::pointInObject(const Vector3f& point) const
{
    const Aabb box = extents();
    // An object without vertices contains no finite point, since its lower bounds are +inf.
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (point[axis] < box.min[axis] || point[axis] > box.max[axis])
            return false;
    return true;
}

void MeshObject::prepare()
{
    // An override of prepare() has to call this version, or mark the buffers stale itself, for
    // changed lists to be uploaded again.
    invalidateBuffers();
    for (int i = 0; i < m_faceGroups.count(); ++i)
        m_faceGroups.faceGroup(i)->prepare();
}


void MeshObject::invalidateBuffers()
{
    // Once the flag is down, repeated calls cost nothing and notify no handle twice. A list that
    // has no buffer yet has a null handle, which the loops skip.
    if (m_buffersValid) {
        m_buffersValid = false;
        for (VboArrayBufferHandle* handle : { m_verticesVbo.get(), m_normalsVbo.get(), m_colorsVbo.get(),
                 m_texCoordsVbo.get(), m_lightMapTexCoordsVbo.get() })
            if (handle)
                handle->notifyChangesOfData();
        for (const auto& handle : m_texCoordsExVbo)
            if (handle)
                handle->notifyChangesOfData();
    }
}

std::optional<std::array<int, 3>> MeshObject::triangleItems(int tri) const
{
    switch (m_mode) {
    case MeshObjectMode::Triangles:
        if (tri < 0 || tri >= triangleCount())
            return std::nullopt;
        // Triangle 2 gives items 6, 7 and 8. The bound above keeps all three inside the vertex
        // list.
        return std::array<int, 3> { 3 * tri, 3 * tri + 1, 3 * tri + 2 };
    case MeshObjectMode::TriangleStrip:
        if (tri < 0 || tri >= triangleCount())
            return std::nullopt;
        // Corners come in strip order, without the reversal that extractTriangles applies to odd
        // triangles: triangle 1 gives (1, 2, 3), not (3, 2, 1).
        return std::array<int, 3> { tri, tri + 1, tri + 2 };
    case MeshObjectMode::FaceGroups: {
        if (tri < 0)
            return std::nullopt;
        // The number of the first triangle in the current group. With groups of 4 and 3 triangles,
        // triangle 5 passes group 0 and becomes triangle 1 of group 1.
        int first = 0;
        for (int i = 0; i < m_faceGroups.count(); ++i) {
            const FaceGroup* group = m_faceGroups.faceGroup(i);
            const int count = group->triangleCount();
            if (tri < first + count) {
                // Only the group that holds the triangle must be a vertex-index group; groups
                // passed on the way need only a triangle count.
                const auto* indexed = dynamic_cast<const VertexIndexFaceGroup*>(group);
                TK_ASSERT(indexed, "Method only works for descendants of TFGVertexIndexList.");
                // These are positions in the group's index list; the loop below turns them into
                // the vertex indices they hold.
                std::array<int, 3> corners = indexed->triangleCorners(tri - first);
                for (int& corner : corners)
                    corner = indexed->vertexIndices().get(corner);
                return corners;
            }
            first += count;
        }
        return std::nullopt;
    }
    }
    TK_ASSERT(false, "Assertion failure");
    return std::nullopt;
}

namespace {

template <typename List, typename Item>
void readCorners(const std::optional<std::array<int, 3>>& items, const List& list, Item& v0, Item& v1, Item& v2)
{
    if (!items)
        return;
    Item* out[3] = { &v0, &v1, &v2 };
    // The list may be shorter than the vertex list, for example when an object has no normals, so
    // each index is tested against the list actually read.
    for (std::size_t i = 0; i < 3; ++i) {
        const int index = (*items)[i];
        *out[i] = index >= 0 && index < list.count() ? list.get(index) : Item {};
    }
}

template <typename List, typename Item>
void writeCorners(const std::optional<std::array<int, 3>>& items, List& list, const Item& v0, const Item& v1,
    const Item& v2)
{
    if (!items)
        return;
    const Item* in[3] = { &v0, &v1, &v2 };
    for (std::size_t i = 0; i < 3; ++i) {
        const int index = (*items)[i];
        // The list is never grown here, so a caller that wants every corner stored must size it
        // first. When two corners share an index, the later one wins.
        if (index >= 0 && index < list.count())
            list.put(index, *in[i]);
    }
}

// The direction in which coordinate `along` grows across a triangle, seen from its corners:
// the corners are ordered by `across` so that the middle one is second, and the direction
// runs from that corner to the point of the opposite edge with the same `across` value.
Vector3f gradient(const Vector3f (&p)[3], const Vector3f (&c)[3], std::size_t along, std::size_t across)
{
    int order[3] = { 0, 1, 2 };
    // Being stable, the sort keeps corners with equal `across` values in their given order, so the
    // result is repeatable.
    std::stable_sort(order, order + 3, [&](int a, int b) { return c[a][across] < c[b][across]; });
    const Vector3f &p0 = p[order[0]], &p1 = p[order[1]], &p2 = p[order[2]];
    const Vector3f &c0 = c[order[0]], &c1 = c[order[1]], &c2 = c[order[2]];
    const float divisor = c2[across] - c0[across];
    // The fraction of the way from the lowest to the highest corner at which `across` equals the
    // middle corner's value: values 0, 1 and 4 give 0.25. When all three are equal the divisor is
    // zero, and 1 selects the highest-ordered corner instead of dividing.
    const float r = divisor != 0 ? (c1[across] - c0[across]) / divisor : 1.0f;
    const Vector3f point = p0 + (p2 - p0) * r;
    const float s = c0[along] + r * (c2[along] - c0[along]);
    Vector3f d = point - p1;
    if (!(s <= c1[along]))
        d = -d;
    return d;
}

Vector4f onPlaneOf(const Vector3f& d, const Vector3f& normal)
{
    // Subtracts the part of `d` along the normal, which leaves a vector in the plane only if the
    // normal has unit length: (1, 0, 1) with normal (0, 0, 1) gives (1, 0, 0). A zero normal, as
    // read for a missing one, leaves `d` merely normalised.
    Vector3f v = d - normal * dotProduct(d, normal);
    normalizeInPlace(v);
    return { v.x, v.y, v.z, 0 };
}

} // namespace

void MeshObject::getTriangleData(int tri, const AffineVectorList& list, Vector3f& v0, Vector3f& v1, Vector3f& v2) const
{
    readCorners(triangleItems(tri), list, v0, v1, v2);
}

void MeshObject::getTriangleData(int tri, const VectorList& list, Vector4f& v0, Vector4f& v1, Vector4f& v2) const
{
    readCorners(triangleItems(tri), list, v0, v1, v2);
}

void MeshObject::setTriangleData(int tri, AffineVectorList& list, const Vector3f& v0, const Vector3f& v1,
    const Vector3f& v2) const
{
    // The object only supplies the indices and stays const; the list written need not be one of
    // its own.
    writeCorners(triangleItems(tri), list, v0, v1, v2);
}

void MeshObject::setTriangleData(int tri, VectorList& list, const Vector4f& v0, const Vector4f& v1,
    const Vector4f& v2) const
{
    writeCorners(triangleItems(tri), list, v0, v1, v2);
}

void MeshObject::buildTangentSpace(bool buildBinormals, bool buildTangents)
{
    // Both lists are fetched, and created if missing, then emptied whatever the flags say, so
    // building only tangents also discards the old binormals.
    VectorList& tangentList = tangents();
    VectorList& binormalList = binormals();
    tangentList.clear();
    binormalList.clear();
    // The zero items must exist before the loop, since setTriangleData skips corners beyond the
    // list's end. A vertex that no triangle uses keeps its zero.
    if (buildTangents)
        tangentList.addNulls(vertices().count());
    if (buildBinormals)
        binormalList.addNulls(vertices().count());
    const int triangles = triangleCount();
    for (int tri = 0; tri < triangles; ++tri) {
        Vector3f p[3], n[3], c[3];
        getTriangleData(tri, vertices(), p[0], p[1], p[2]);
        getTriangleData(tri, normals(), n[0], n[1], n[2]);
        getTriangleData(tri, m_texCoords, c[0], c[1], c[2]);
        if (buildTangents) {
            // Follows the first texture coordinate while the second is held equal; the binormals
            // below swap the two roles. The direction is the triangle's, but each corner projects
            // it by its own normal. A vertex shared by several triangles keeps the value of the
            // last one, with no averaging.
            const Vector3f d = gradient(p, c, 0, 1);
            setTriangleData(tri, tangentList, onPlaneOf(d, n[0]), onPlaneOf(d, n[1]), onPlaneOf(d, n[2]));
        }
        if (buildBinormals) {
            const Vector3f d = gradient(p, c, 1, 0);
            setTriangleData(tri, binormalList, onPlaneOf(d, n[0]), onPlaneOf(d, n[1]), onPlaneOf(d, n[2]));
        }
    }
}

std::string MeshObject::faceGroupIndexError() const
{
    for (int i = 0; i < m_faceGroups.count(); ++i) {
        // Stops at the first group that reports an error, and the message gives its number counted
        // from 0.
        std::string error = m_faceGroups.faceGroup(i)->indexError(*this);
        if (!error.empty())
            return "Face group " + std::to_string(i) + " of " + (name().empty() ? "a mesh object" : name()) + ": "
                + error;
    }
    return {};
}

void MeshObject::writeToFiler(VirtualWriter& writer) const
{
    BaseMeshObject::writeToFiler(writer);
    // The version number tells readFromFiler which layout follows, so a change to the order or
    // form of the items below needs a new number and a branch there.
    writer.writeInteger(3);
    m_texCoords.writeToFiler(writer);
    m_lightMapTexCoords.writeToFiler(writer);
    m_colors.writeToFiler(writer);
    m_faceGroups.writeToFiler(writer);
    writer.writeInteger(static_cast<int>(m_mode));
    writer.writeInteger(1);
    // One byte matches the size of 1 just written; options beyond its eight bits would need a
    // larger size.
    const auto options = static_cast<unsigned char>(m_renderingOptions.bits());
    writer.write(&options, 1);
    writer.writeInteger(texCoordsExCount());
    for (const auto& list : m_texCoordsEx)
        list->writeToFiler(writer);
    writer.writeInteger(m_binormalsTexCoordIndex);
    writer.writeInteger(m_tangentsTexCoordIndex);
}

void MeshObject::readFromFiler(VirtualReader& reader)
{
    BaseMeshObject::readFromFiler(reader);
    const int version = reader.readInteger();
    // Checked before the lists are read, because the version decides their layout.
    if (version < 0 || version > 3)
        raiseUnknownArchiveVersion(reader, version);
    m_texCoords.readFromFiler(reader);
    if (version == 0) {
        // The object may already hold lightmap coordinates, and this version has none to replace
        // them.
        m_lightMapTexCoords.clear();
    } else if (version < 3) {
        // Read into a temporary list in the older item type, then converted one by one into the
        // member's type.
        TexPointList points;
        points.readFromFiler(reader);
        m_lightMapTexCoords.clear();
        m_lightMapTexCoords.adjustCapacityToAtLeast(points.count());
        for (int i = 0; i < points.count(); ++i)
            m_lightMapTexCoords.add(points.get(i));
    } else {
        m_lightMapTexCoords.readFromFiler(reader);
    }
    m_colors.readFromFiler(reader);
    m_faceGroups.readFromFiler(reader);
    const int mode = reader.readInteger();
    // The number is tested before the cast, since a value outside the enumeration would fall
    // through the switches on the mode to their assertions.
    if (mode < 0 || mode > static_cast<int>(MeshObjectMode::FaceGroups))
        reader.error("Unknown mesh object mode " + std::to_string(mode));
    m_mode = static_cast<MeshObjectMode>(mode);

    // The options are a byte count and that many bytes, of which only the first holds
    // options this class knows.
    const int optionBytes = reader.readInteger();
    // The limit is also the size of the buffer below, so it must be tested before the bytes are
    // read into it.
    if (optionBytes < 0 || optionBytes > maxOptionBytes)
        reader.error("Invalid rendering option size " + std::to_string(optionBytes));
    unsigned char options[maxOptionBytes] = {};
    reader.read(options, reader.checkedCount(optionBytes, 1));
    m_renderingOptions = {};
    if (optionBytes > 0 && (options[0] & 1))
        m_renderingOptions.insert(MeshObjectRenderingOption::GroupByMaterial);

    // The extra lists and the two indices came in with version 2: a version-2 stream holds
    // them after the options (its writer put them there), and only older ones end before.
    if (version >= 2) {
        // Older streams carry no indices, so the object keeps those it has: in a new one, 2 for
        // binormals and 1 for tangents.
        const int lists = reader.readInteger();
        // Every list image takes at least four values of two bytes.
        const std::size_t count = reader.checkedCount(lists, 8);
        m_texCoordsEx.clear();
        for (std::size_t i = 0; i < count; ++i) {
            m_texCoordsEx.push_back(std::make_unique<VectorList>());
            m_texCoordsEx.back()->readFromFiler(reader);
        }
        const int binormals = reader.readInteger();
        const int tangents = reader.readInteger();
        // Tested before the setters run, so that a negative number becomes an error of the stream
        // and not a failed assertion.
        if (binormals < 0 || tangents < 0 || binormals > maxExtraListIndex || tangents > maxExtraListIndex)
            reader.error("Invalid tangent or binormal list index");
        setBinormalsTexCoordIndex(binormals);
        setTangentsTexCoordIndex(tangents);
    }

    // Needs the vertices, coordinates and groups all read, hence its place at the end. The object
    // already holds the new data when an error is reported; nothing is rolled back here.
    const std::string error = faceGroupIndexError();
    if (!error.empty())
        reader.error(error);
}

} // namespace engine
