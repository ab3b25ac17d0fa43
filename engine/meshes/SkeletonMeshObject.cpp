/*
 * Keeps a table of bone weights beside a mesh object's vertices and normals, and deforms both from
 * the skeleton's current pose. The table is one flat array with a fixed number of entries per row,
 * so changing that width moves the rows. Skinning takes two steps:
 * prepareBoneMatrixInvertedMeshes() stores one copy of the geometry per entry slot, carried into
 * bone space, and applyCurrentSkeletonFrame() carries those copies out through the bones' present
 * matrices and overwrites the object's own lists. The first step must come before the second, and
 * again after the copies are dropped, as by a read or clear().
 */
#include "engine/meshes/SkeletonMeshObject.h"

#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/ClassFactories.h"
#include "engine/meshes/BaseMesh.h"
#include "engine/meshes/MeshObjectList.h"
#include "engine/meshes/Skeleton.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Exception.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace engine {

namespace {

// The table is written and read as one raw block, so a big-endian build would swap the bytes of
// each entry.
static_assert(std::endian::native == std::endian::little, "weight rows are stored little-endian, as they lie in memory");

// The widest weight row a stream may hold: every slot has a bind copy of the vertices, so a
// width that no skeleton gives a vertex would only make a small file take all memory.
constexpr int maxBonesPerVertex = 256;

// The direction (n, 0) carried by m.
Vector3f transformDirection(const Vector3f& n, const Matrix4f& m)
{
    // With a fourth component of 0 the matrix's translation row adds nothing, so a normal is
    // turned but not shifted.
    return transformVector({ n.x, n.y, n.z, 0 }, m).xyz();
}

// A copy of the object's vertices and normals.
std::unique_ptr<BaseMeshObject> copyGeometry(const BaseMeshObject& source)
{
    // Takes the two lists that skinning reads from a bind copy, and nothing else of the source.
    auto copy = std::make_unique<BaseMeshObject>();
    copy->setVertices(source.vertices());
    copy->setNormals(source.normals());
    return copy;
}

} // namespace

const tk::ClassInfo& SkeletonMeshObject::staticClassInfo()
{
    static const tk::ClassInfo info("TGLSkeletonMeshObject", &MorphableMeshObject::staticClassInfo(), {},
        factoryOf<SkeletonMeshObject>());
    return info;
}

SkeletonMeshObject::SkeletonMeshObject() = default;

SkeletonMeshObject::SkeletonMeshObject(MeshObjectList* owner)
    : MorphableMeshObject(owner)
{
}

SkeletonMeshObject::~SkeletonMeshObject() = default;

Skeleton* SkeletonMeshObject::skeleton() const
{
    // Goes from the object to its list, to the list's owner, to the skeleton. A missing link gives
    // null, and boneMatrix() then uses the identity.
    auto* mesh = ownerList() ? dynamic_cast<BaseMesh*>(ownerList()->owner()) : nullptr;
    return mesh ? &mesh->skeleton() : nullptr;
}

// --- The weight table ---

void SkeletonMeshObject::setVertexBoneWeightCount(int count)
{
    TK_ASSERT(count >= 0, "Assertion failure");
    if (count == m_weightCount)
        return;
    // Capacity is a number kept beside the table; it reserves no memory. Starting from 0, the
    // first row makes it 17, and it stays so until the 18th row makes it 34.
    if (m_weightCapacity < count)
        m_weightCapacity = count + 16;
    m_weightCount = count;
    // Rows added here are filled with (0, 0) entries; lowering the count drops the last rows.
    m_weights.resize(rowStart(count));
}

void SkeletonMeshObject::setVertexBoneWeightCapacity(int capacity)
{
    TK_ASSERT(capacity >= 0, "Assertion failure");
    m_weightCapacity = capacity;
    // Rows past the capacity do not survive it.
    if (m_weightCount > capacity) {
        m_weightCount = capacity;
        m_weights.resize(rowStart(capacity));
    }
}

void SkeletonMeshObject::setBonesPerVertex(int bonesPerVertex)
{
    TK_ASSERT(bonesPerVertex >= 0, "Assertion failure");
    if (bonesPerVertex == m_bonesPerVertex)
        return;
    // The old width is saved because rowStart() uses the new one from the next line on, while the
    // entries still lie in the old layout.
    const int old = m_bonesPerVertex;
    m_bonesPerVertex = bonesPerVertex;
    reshapeTable(old);
}

void SkeletonMeshObject::reshapeTable(int oldBonesPerVertex)
{
    std::vector<VertexBoneWeight> reshaped(rowStart(m_weightCount));
    const int kept = std::min(oldBonesPerVertex, m_bonesPerVertex);
    // The source offset uses the old width and the target offset the new one. Going from 2 entries
    // per row to 3, row 1 moves from index 2 to index 3 and its third entry stays (0, 0). Going
    // from 3 to 1, each row keeps its first entry.
    for (int i = 0; i < m_weightCount; ++i)
        std::copy_n(m_weights.begin() + static_cast<std::ptrdiff_t>(i) * oldBonesPerVertex, kept,
            reshaped.begin() + static_cast<std::ptrdiff_t>(rowStart(i)));
    m_weights = std::move(reshaped);
}

void SkeletonMeshObject::addWeightedBone(int boneID, float weight)
{
    // A row of width 0 would have no first entry to write below, so the width is raised before the
    // row is added.
    if (m_bonesPerVertex <= 0)
        setBonesPerVertex(1);
    setVertexBoneWeightCount(m_weightCount + 1);
    boneWeights(m_weightCount - 1)[0] = { boneID, weight };
}

void SkeletonMeshObject::addWeightedBones(std::span<const VertexBoneWeight> weights)
{
    // Widening reshapes the rows already there, and the next line may move the table again, so
    // `weights` must not point into this object's own table. A shorter span leaves the rest of the
    // new row at (0, 0).
    if (m_bonesPerVertex < static_cast<int>(weights.size()))
        setBonesPerVertex(static_cast<int>(weights.size()));
    setVertexBoneWeightCount(m_weightCount + 1);
    std::copy(weights.begin(), weights.end(), boneWeights(m_weightCount - 1));
}

int SkeletonMeshObject::findOrAdd(int boneID, const Vector3f& vertex, const Vector3f& normal)
{
    if (m_bonesPerVertex >= 2) {
        // On wider rows the bone is looked up as a one-entry list, so the entries after the first
        // are not compared.
        const VertexBoneWeight single[] = { { boneID, 1.0f } };
        return findOrAdd(single, vertex, normal);
    }
    // Rows of no entries (a table read with zero bones per vertex) name no bone.
    const int candidates =
        m_bonesPerVertex == 1 ? std::min({ vertices().count(), normals().count(), m_weightCount }) : 0;
    // The scan is linear, so building a mesh of n distinct vertices this way takes about n * n / 2
    // comparisons.
    for (int i = 0; i < candidates; ++i)
        if (boneWeights(i)[0].boneID == boneID && vertices().get(i) == vertex && normals().get(i) == normal)
            return i;
    addWeightedBone(boneID, 1.0f);
    vertices().add(vertex);
    // The index comes from the normal list, so it also names the vertex and its row as long as the
    // three lists are equally long.
    return normals().add(normal);
}

int SkeletonMeshObject::findOrAdd(std::span<const VertexBoneWeight> weights, const Vector3f& vertex,
    const Vector3f& normal)
{
    // A list longer than a row cannot match, and comparing it would run past the row's end. It
    // goes straight to the append, which widens the table.
    if (static_cast<int>(weights.size()) <= m_bonesPerVertex) {
        const int candidates = std::min({ vertices().count(), normals().count(), m_weightCount });
        // Only the given entries are compared: the list (2, 1.0) also matches a row of (2, 1.0),
        // (5, 0.5).
        for (int i = 0; i < candidates; ++i)
            if (std::equal(weights.begin(), weights.end(), boneWeights(i)) && vertices().get(i) == vertex
                && normals().get(i) == normal)
                return i;
    }
    addWeightedBones(weights);
    vertices().add(vertex);
    return normals().add(normal);
}

// --- Skinning ---

Matrix4f SkeletonMeshObject::boneMatrix(Skeleton* skeleton, int boneID) const
{
    // The identity serves both for a missing skeleton and for an unknown ID. Used when capturing
    // and when deforming, it cancels out, and the vertex stays at its bind position.
    const SkeletonBone* bone = skeleton ? skeleton->boneByID(boneID) : nullptr;
    return bone ? bone->globalMatrix() : Matrix4f::identity();
}

void SkeletonMeshObject::prepareBoneMatrixInvertedMeshes()
{
    // The vertices and the bones must both be in the bind pose at this point, because
    // applyCurrentSkeletonFrame() overwrites the vertices this reads.
    m_boneMatrixInvertedMeshes.clear();
    Skeleton* bones = skeleton();
    // Only the rows with weights are skinned, so only they are copied: the copies take no
    // more memory than the weight table calls for, however many vertices have no row.
    const int rows = std::min(vertices().count(), m_weightCount);
    const int normalRows = std::min(normals().count(), m_weightCount);
    for (int k = 0; k < m_bonesPerVertex; ++k) {
        auto copy = std::make_unique<BaseMeshObject>();
        copy->vertices().adjustCapacityToAtLeast(rows);
        copy->normals().adjustCapacityToAtLeast(normalRows);
        for (int i = 0; i < std::max(rows, normalRows); ++i) {
            // Slot k of each row picks the bone, so one copy can mix the spaces of many bones.
            // Entries of weight 0 are carried over too, which keeps index i the same in the copy
            // and in the object.
            const Matrix4f m = boneMatrix(bones, boneWeights(i)[k].boneID);
            // With an unrotated bone at (0, 2, 0), the vertex (1, 3, 0) is stored as (1, 1, 0). If
            // the bone later stands at (0, 5, 0), the deformed vertex is (1, 6, 0).
            if (i < rows)
                copy->vertices().add(transformPoint(vertices().get(i), inverseMatrix(m)));
            if (i < normalRows) {
                Matrix4f rotation = m;
                // The translation is taken out before the matrix is inverted, so normals depend on
                // the bone's turning part alone.
                rotation.w = { 0, 0, 0, 1 };
                copy->normals().add(transformDirection(normals().get(i), inverseMatrix(rotation)));
            }
        }
        m_boneMatrixInvertedMeshes.push_back(std::move(copy));
    }
}

void SkeletonMeshObject::applyCurrentSkeletonFrame(bool normalize)
{
    if (m_bonesPerVertex <= 0)
        return;
    // Each slot needs its bind copy. They are lacking before the first capture, while they are
    // stashed, and after the width has grown past the captured one.
    if (m_boneMatrixInvertedMeshes.size() < static_cast<std::size_t>(m_bonesPerVertex))
        throw tk::listIndexError(static_cast<std::int64_t>(m_boneMatrixInvertedMeshes.size()));
    Skeleton* bones = skeleton();
    const BaseMeshObject& bind0 = *m_boneMatrixInvertedMeshes[0];
    // Rows that every list involved has: a bind copy made before the lists changed cannot
    // send a vertex out of them.
    int rows = std::min({ bind0.vertices().count(), vertices().count(), m_weightCount });
    int normalRows = std::min({ bind0.normals().count(), normals().count(), m_weightCount });
    for (const auto& copy : m_boneMatrixInvertedMeshes) {
        rows = std::min(rows, copy->vertices().count());
        normalRows = std::min(normalRows, copy->normals().count());
    }
    AffineVectorList& outVertices = vertices();
    AffineVectorList& outNormals = normals();
    // With one bone per vertex the weight is not read: a row of (3, 0.5) follows bone 3 fully.
    if (m_bonesPerVertex == 1) {
        for (int i = 0; i < std::max(rows, normalRows); ++i) {
            const Matrix4f m = boneMatrix(bones, boneWeights(i)[0].boneID);
            if (i < rows)
                outVertices.put(i, transformPoint(bind0.vertices().get(i), m));
            if (i < normalRows)
                outNormals.put(i, transformDirection(bind0.normals().get(i), m));
        }
    } else {
        for (int i = 0; i < std::max(rows, normalRows); ++i) {
            Vector3f vertex = Vector3f::null();
            Vector3f normal = Vector3f::null();
            const VertexBoneWeight* row = boneWeights(i);
            for (int k = 0; k < m_bonesPerVertex; ++k) {
                // Weights are used as they stand and not rescaled, so a row's weights should add
                // up to 1 for the vertex to keep its place among its bones.
                const float w = row[k].weight;
                if (w == 0)
                    continue;
                const Matrix4f m = boneMatrix(bones, row[k].boneID);
                // The copy is chosen by slot and not by bone ID, matching the way it was captured:
                // copy k holds vertex i in the space of the bone in row[k].
                const BaseMeshObject& bind = *m_boneMatrixInvertedMeshes[static_cast<std::size_t>(k)];
                // If two bones of weight 0.5 carry the vertex to (2, 0, 0) and (4, 0, 0), the sum
                // is (3, 0, 0).
                if (i < rows)
                    vertex = vertex + transformPoint(bind.vertices().get(i), m) * w;
                if (i < normalRows)
                    normal = normal + transformDirection(bind.normals().get(i), m) * w;
            }
            if (i < rows)
                outVertices.put(i, vertex);
            if (i < normalRows)
                outNormals.put(i, normal);
        }
    }
    // Blending shortens normals: two unit normals at right angles, each with weight 0.5, add up to
    // a length of about 0.71. This runs over the whole list, including normals that have no row.
    if (normalize)
        normals().normalize();
    // The lists were changed in place, so buffers filled from the earlier values no longer match
    // them.
    invalidateBuffers();
}

void SkeletonMeshObject::stashInvertedMeshes()
{
    // Until the copies are recovered or captured anew, applyCurrentSkeletonFrame() raises its
    // index error if rows have entries. The two calls go in pairs, as each move replaces what its
    // target held.
    m_backupInvertedMeshes = std::move(m_boneMatrixInvertedMeshes);
    m_boneMatrixInvertedMeshes.clear();
}

void SkeletonMeshObject::recoverInvertedMeshes()
{
    m_boneMatrixInvertedMeshes = std::move(m_backupInvertedMeshes);
    m_backupInvertedMeshes.clear();
}

void SkeletonMeshObject::assign(const tk::Persistent& source)
{
    MorphableMeshObject::assign(source);
    const auto* other = dynamic_cast<const SkeletonMeshObject*>(&source);
    // A source of another class has no weight table to give. For the object itself, the clearing
    // below would empty the lists about to be copied.
    if (!other || other == this)
        return;
    m_weightCount = other->m_weightCount;
    m_weightCapacity = other->m_weightCapacity;
    m_bonesPerVertex = other->m_bonesPerVertex;
    m_weights = other->m_weights;
    m_boneMatrixInvertedMeshes.clear();
    // The copies are held by unique pointers, so each object needs geometry of its own.
    for (const auto& copy : other->m_boneMatrixInvertedMeshes)
        m_boneMatrixInvertedMeshes.push_back(copyGeometry(*copy));
    m_backupInvertedMeshes.clear();
    for (const auto& copy : other->m_backupInvertedMeshes)
        m_backupInvertedMeshes.push_back(copyGeometry(*copy));
}

void SkeletonMeshObject::clear()
{
    MorphableMeshObject::clear();
    m_weightCount = 0;
    // The width returns to 0 as well, so the next bone added chooses it afresh; the capacity
    // number is left as it was.
    m_bonesPerVertex = 0;
    m_weights.clear();
    m_boneMatrixInvertedMeshes.clear();
    m_backupInvertedMeshes.clear();
}

void SkeletonMeshObject::writeToFiler(VirtualWriter& writer) const
{
    MorphableMeshObject::writeToFiler(writer);
    writer.writeInteger(0);
    writer.writeInteger(m_weightCount);
    writer.writeInteger(m_bonesPerVertex);
    // The capacity goes out as a number, but the block below holds just the rows in use. The bind
    // copies are not written, so a loaded object needs a new capture before it can be deformed.
    writer.writeInteger(m_weightCapacity);
    if (!m_weights.empty())
        writer.write(m_weights.data(), m_weights.size() * sizeof(VertexBoneWeight));
}

void SkeletonMeshObject::readFromFiler(VirtualReader& reader)
{
    MorphableMeshObject::readFromFiler(reader);
    const int version = reader.readInteger();
    if (version != 0)
        raiseUnknownArchiveVersion(reader, version);
    const int count = reader.readInteger();
    const int bonesPerVertex = reader.readInteger();
    const int capacity = reader.readInteger();
    // A count of 10 in a capacity of 8 is refused, while a count of 0 in a capacity of 16 is a
    // valid empty table.
    if (count < 0 || bonesPerVertex < 0 || capacity < count)
        reader.error("Bad bone weight table: " + std::to_string(count) + " rows of " + std::to_string(bonesPerVertex)
            + " in a capacity of " + std::to_string(capacity));
    if (bonesPerVertex > maxBonesPerVertex)
        reader.error("Bone weight table too wide: " + std::to_string(bonesPerVertex) + " bones per vertex, at most "
            + std::to_string(maxBonesPerVertex));
    // The product is taken in 64 bits because it may not fit an int: 10,000,000 rows of 256 make
    // 2,560,000,000 entries, above the limit of 2,147,483,647.
    if (static_cast<std::int64_t>(capacity) * bonesPerVertex > INT_MAX)
        reader.error("Bone weight table too large: " + std::to_string(capacity) + " rows of "
            + std::to_string(bonesPerVertex));
    // The entry count goes through the reader's check before memory is taken for it.
    const std::size_t entries = reader.checkedCount(static_cast<std::int64_t>(count) * bonesPerVertex,
        sizeof(VertexBoneWeight));
    // Read into a local table first, so that an exception during the read leaves the present
    // weights and their counts in step.
    std::vector<VertexBoneWeight> weights(entries);
    if (entries > 0)
        reader.read(weights.data(), entries * sizeof(VertexBoneWeight));
    m_weightCount = count;
    m_bonesPerVertex = bonesPerVertex;
    m_weightCapacity = capacity;
    m_weights = std::move(weights);
    // Both sets of copies were captured from the geometry and weights just replaced.
    m_boneMatrixInvertedMeshes.clear();
    m_backupInvertedMeshes.clear();
}

} // namespace engine
