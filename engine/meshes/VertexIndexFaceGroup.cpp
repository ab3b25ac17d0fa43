/*
 * Turns a list of vertex indices into triangles according to the group's primitive mode, and
 * measures, checks and stores that list. The index lists are reached through vertexIndices(),
 * which makes them by way of makeIndexLists() when they do not exist yet, even from a const
 * method. The rule that splits indices into triangles is spelled out separately in
 * faceGroupTriangleCount(), triangleCorners() and addToList(), so a new mode needs a case in all
 * three.
 */
#include "engine/meshes/VertexIndexFaceGroup.h"

#include "engine/core/math/VectorGeometry.h"
#include "engine/meshes/MeshIndexUtils.h"
#include "engine/meshes/MeshObject.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <limits>

namespace engine {

const tk::ClassInfo& VertexIndexFaceGroup::staticClassInfo()
{
    static const tk::ClassInfo info("TFGVertexIndexList", &FaceGroup::staticClassInfo(), {},
        [](tk::Component*) -> tk::Persistent* { return new VertexIndexFaceGroup; });
    return info;
}

// Leftover indices that complete no primitive are ignored: 8 indices in Triangles mode make 2
// triangles, and a strip or fan of 1 index is raised from -1 to 0.
int faceGroupTriangleCount(FaceGroupMode mode, int n)
{
    switch (mode) {
    case FaceGroupMode::Triangles:
    case FaceGroupMode::FlatTriangles:
        return n / 3;
    case FaceGroupMode::TriangleStrip:
    case FaceGroupMode::TriangleFan:
        return std::max(n - 2, 0);
    // Dividing first matters: 11 indices give 11 / 4 = 2 quads and so 4 triangles, where 11 * 2 /
    // 4 would give 5.
    case FaceGroupMode::Quads:
        // Whole quads only: indices after the last complete quad make no face.
        return n / 4 * 2;
    }
    TK_ASSERT(false, "Assertion failure");
    return 0;
}

std::unique_ptr<VertexIndexFaceGroup::IndexLists> VertexIndexFaceGroup::makeIndexLists() const
{
    return std::make_unique<IndexLists>();
}

int VertexIndexFaceGroup::triangleCount() const
{
    return faceGroupTriangleCount(m_mode, vertexIndices().count());
}

// f is taken as given: a value outside the range stated in the header can yield positions past the
// end of the index list.
std::array<int, 3> VertexIndexFaceGroup::triangleCorners(int f) const
{
    switch (m_mode) {
    case FaceGroupMode::Triangles:
    case FaceGroupMode::FlatTriangles:
        return { 3 * f, 3 * f + 1, 3 * f + 2 };
    case FaceGroupMode::TriangleStrip:
        return { f, f + 1, f + 2 };
    case FaceGroupMode::TriangleFan:
        return { 0, f + 1, f + 2 };
    case FaceGroupMode::Quads: {
        // Two triangles share each quad: f = 5 gives q = 4 * (5 / 2) = 8 and, being odd, the
        // second half 8, 10, 11.
        const int q = 4 * (f / 2);
        return f % 2 == 0 ? std::array<int, 3> { q, q + 1, q + 2 } : std::array<int, 3> { q, q + 2, q + 3 };
    }
    }
    TK_ASSERT(false, "Assertion failure");
    return {};
}

void VertexIndexFaceGroup::getExtents(Vector3f& min, Vector3f& max) const
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting inverted lets the first vertex replace both ends; a group without a mesh object or
    // a valid index leaves the box in this state.
    min = { inf, inf, inf };
    max = { -inf, -inf, -inf };
    const MeshObject* mesh = meshObject();
    if (!mesh)
        return;
    const AffineVectorList& vertices = mesh->vertices();
    for (int i = 0; i < vertexIndices().count(); ++i) {
        const int index = vertexIndices().get(i);
        if (index < 0 || index >= vertices.count())
            continue;
        const Vector3f v = vertices.get(index);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], v[axis]);
            max[axis] = std::max(max[axis], v[axis]);
        }
    }
}

Vector3f VertexIndexFaceGroup::normal() const
{
    const MeshObject* mesh = meshObject();
    if (!mesh || vertexIndices().count() < 3)
        return Vector3f::null();
    const AffineVectorList& vertices = mesh->vertices();
    Vector3f corner[3];
    for (int i = 0; i < 3; ++i) {
        const int index = vertexIndices().get(i);
        if (index < 0 || index >= vertices.count())
            return Vector3f::null();
        corner[i] = vertices.get(index);
    }
    return triangleNormal(corner[0], corner[1], corner[2]);
}

// Replaces the index list and the mode together, so that they keep describing the same primitives.
// With fewer than three indices both stay, so a short strip keeps its mode.
void VertexIndexFaceGroup::convertToList()
{
    const int n = vertexIndices().count();
    if (n < 3)
        return;
    if (m_mode == FaceGroupMode::TriangleStrip) {
        IntegerList triangles;
        unrollStripIndices(vertexIndices(), triangles);
        vertexIndices().assign(triangles);
        m_mode = FaceGroupMode::Triangles;
    } else if (m_mode == FaceGroupMode::TriangleFan) {
        // The new list is built apart because the loop still reads the old one. A fan of 5 indices
        // becomes (0, 1, 2), (0, 2, 3), (0, 3, 4), which is 3 * (5 - 2) = 9 indices.
        IntegerList triangles;
        triangles.setCapacity(3 * (n - 2));
        for (int i = 1; i + 1 < n; ++i)
            triangles.add(vertexIndices().get(0), vertexIndices().get(i), vertexIndices().get(i + 1));
        vertexIndices().assign(triangles);
        m_mode = FaceGroupMode::Triangles;
    }
}

void VertexIndexFaceGroup::addToList(const AffineVectorList& source, AffineVectorList* dest,
    const IntegerList& indices) const
{
    const int n = indices.count();
    // A null dest skips this attribute, so addToTriangles() can pass its lists straight through.
    if (!dest || n < 3)
        return;
    // Has to equal what the loops below append, since it also sets the number of zero items for an
    // empty source: 9 indices as quads give 6 * (9 / 4) = 12.
    int added = 0;
    switch (m_mode) {
    case FaceGroupMode::Triangles:
    case FaceGroupMode::FlatTriangles:
        added = (n / 3) * 3;
        break;
    case FaceGroupMode::TriangleStrip:
    case FaceGroupMode::TriangleFan:
        added = 3 * (n - 2);
        break;
    case FaceGroupMode::Quads:
        added = 6 * (n / 4);
        break;
    default:
        TK_ASSERT(false, "Assertion failure");
    }
    dest->adjustCapacityToAtLeast(dest->count() + added);
    if (source.count() == 0) {
        dest->addNulls(added);
        return;
    }
    // An index beyond a shorter attribute list (normals or texture coordinates that do not
    // run parallel to the vertices) gives a zero item rather than a read out of bounds.
    const auto item = [&](int k) {
        const int index = indices.get(k);
        return index >= 0 && index < source.count() ? source.get(index) : Vector3f::null();
    };
    switch (m_mode) {
    case FaceGroupMode::Triangles:
    case FaceGroupMode::FlatTriangles:
        for (int k = 0; k < added; ++k)
            dest->add(item(k));
        break;
    case FaceGroupMode::TriangleStrip:
        // Neighbouring strip triangles run in opposite directions, so odd ones are added back to
        // front: 4 indices give items 0, 1, 2 and then 3, 2, 1.
        for (int k = 0; k + 2 < n; ++k) {
            if (k % 2 == 0)
                dest->add(item(k), item(k + 1), item(k + 2));
            else
                dest->add(item(k + 2), item(k + 1), item(k));
        }
        break;
    case FaceGroupMode::TriangleFan:
        for (int i = 2; i < n; ++i)
            dest->add(item(0), item(i - 1), item(i));
        break;
    case FaceGroupMode::Quads:
        for (int k = 0; k + 3 < n; k += 4) {
            dest->add(item(k), item(k + 1), item(k + 2));
            dest->add(item(k), item(k + 2), item(k + 3));
        }
        break;
    }
}

void VertexIndexFaceGroup::addToTriangles(AffineVectorList* list, AffineVectorList* texCoords,
    AffineVectorList* normals) const
{
    const MeshObject* mesh = meshObject();
    TK_ASSERT(mesh, "Assertion failure");
    addToList(mesh->vertices(), list, vertexIndices());
    addToList(mesh->texCoords(), texCoords, vertexIndices());
    addToList(mesh->normals(), normals, vertexIndices());
}

std::string VertexIndexFaceGroup::rangeError(const char* what, const IntegerList& indices, int count)
{
    return rangeError(what, std::span<const std::int32_t>(indices.list(), static_cast<std::size_t>(indices.count())), 0, count);
}

std::string VertexIndexFaceGroup::rangeError(const char* what, std::span<const std::int32_t> indices, int lowest, int count)
{
    for (const int index : indices)
        if (index < lowest || index >= count)
            return std::string(what) + " index " + std::to_string(index) + " outside 0.." + std::to_string(count - 1);
    return {};
}

std::string VertexIndexFaceGroup::indexError(const MeshObject& mesh) const
{
    // The same indices address the normals and texture coordinates, which need not run
    // parallel to the vertices: those reads give zero items beyond their lists.
    return rangeError("Vertex", vertexIndices(), mesh.vertices().count());
}

void VertexIndexFaceGroup::writeToFiler(VirtualWriter& writer) const
{
    FaceGroup::writeToFiler(writer);
    // readFromFiler() expects exactly this order. The mode is stored as its enumerator's number,
    // so reordering FaceGroupMode would change what existing data means.
    writer.writeInteger(0);
    vertexIndices().writeToFiler(writer);
    writer.writeInteger(static_cast<int>(m_mode));
}

void VertexIndexFaceGroup::readFromFiler(VirtualReader& reader)
{
    FaceGroup::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    vertexIndices().readFromFiler(reader);
    const int mode = reader.readInteger();
    // Checked before the cast because the mode switches assert on unknown values. The test takes
    // Quads as the last enumerator, so a mode added after it must move this bound.
    if (mode < 0 || mode > static_cast<int>(FaceGroupMode::Quads))
        reader.error("Unknown face group mode " + std::to_string(mode));
    m_mode = static_cast<FaceGroupMode>(mode);
}

} // namespace engine
