#include "engine/meshes/MeshIndexUtils.h"

#include "toolkit/base/Exception.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Appends the triangles of a strip of `n` entries, each appended through `append(k)`.
template <typename List, typename Append>
void unrollStrip(int n, List& dest, Append append)
{
    if (n < 3)
        return;
    dest.adjustCapacityToAtLeast(dest.count() + 3 * n - 6);
    for (int k = 0; k + 2 < n; ++k) {
        if (k % 2 == 0) {
            append(k);
            append(k + 1);
            append(k + 2);
        } else {
            append(k + 2);
            append(k + 1);
            append(k);
        }
    }
}

// The bits of a coordinate, with -0 read as +0, by which coordinates are hashed and compared.
std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value + 0.0f);
}

bool sameBits(const Vector3f& a, const Vector3f& b)
{
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z);
}

// The hash of a vector folded into `h`. The finaliser carries every bit of the coordinates
// into the low bits that pick a table slot: vectors that differ only in a few bits (the
// normals of a finely cut fan) must not share runs of slots.
std::uint64_t hashOf(const Vector3f& v, std::uint64_t h = 0)
{
    h ^= (std::uint64_t(bitsOf(v.x)) | std::uint64_t(bitsOf(v.y)) << 32) * 0x9E3779B97F4A7C15u;
    h ^= std::uint64_t(bitsOf(v.z)) * 0xC2B2AE3D27D4EB4Fu;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53u;
    h ^= h >> 33;
    return h;
}

// Flags the items that some index names; an index outside the list is an assertion failure.
std::vector<int> newPositions(const AffineVectorList& list, const IntegerList& indices)
{
    TK_ASSERT(list.count() == indices.count(), "Assertion failure");
    std::vector<int> position(static_cast<std::size_t>(list.count()), -1);
    for (int i = 0; i < indices.count(); ++i) {
        const std::int32_t index = indices.get(i);
        TK_ASSERT(index >= 0 && index < list.count(), "Assertion failure");
        position[static_cast<std::size_t>(index)] = 0;
    }
    int kept = 0;
    for (int& p : position)
        if (p == 0)
            p = kept++;
    return position;
}

void compact(AffineVectorList& list, const std::vector<int>& position)
{
    Vector3f* items = list.list();
    int kept = 0;
    for (int i = 0; i < list.count(); ++i)
        if (position[static_cast<std::size_t>(i)] >= 0)
            items[kept++] = items[i];
    list.setCount(kept);
}

} // namespace

void unrollStripVectors(const AffineVectorList& strip, AffineVectorList& dest)
{
    unrollStrip(strip.count(), dest, [&](int k) { dest.add(strip.get(k)); });
}

void unrollStripIndices(const IntegerList& strip, IntegerList& dest)
{
    unrollStrip(strip.count(), dest, [&](int k) { dest.add(strip.get(k)); });
}

void unrollIndexedStripVectors(const AffineVectorList& vectors, const IntegerList& strip, AffineVectorList& dest)
{
    unrollStrip(strip.count(), dest, [&](int k) { dest.add(vectors.get(strip.get(k))); });
}

std::unique_ptr<IntegerList> buildDeduplicatedIndices(const AffineVectorList& vertices, const AffineVectorList* normals,
    const AffineVectorList* texCoords)
{
    const int count = vertices.count();
    TK_ASSERT(!normals || normals->count() >= count, "Assertion failure");
    TK_ASSERT(!texCoords || texCoords->count() >= count, "Assertion failure");
    auto result = std::make_unique<IntegerList>();
    result->setCapacity(count);
    if (count == 0)
        return result;

    // An open-addressing table of the first vertex of each distinct key, at most half full.
    // A vertex equal to an earlier one always finds it, since that one was the first of its
    // key and nothing equal to it was entered after it.
    std::size_t size = 16;
    while (size < 2 * static_cast<std::size_t>(count))
        size *= 2;
    const std::size_t mask = size - 1;
    std::vector<std::int32_t> table(size, -1);
    const Vector3f* v = vertices.list();
    const Vector3f* n = normals ? normals->list() : nullptr;
    const Vector3f* t = texCoords ? texCoords->list() : nullptr;
    // Compared as numbers, a NaN would equal nothing, and every corner of a key with one would
    // walk the whole run of slots its equally hashed predecessors took.
    const auto equal = [&](int j, int i) {
        return sameBits(v[j], v[i]) && (!n || sameBits(n[j], n[i])) && (!t || sameBits(t[j], t[i]));
    };
    result->setCount(count);
    std::int32_t* indices = result->list();
    // The key's every part goes into the hash: many corners of one position that differ in
    // their normals (the tip of a cone) would otherwise all probe one run of the table.
    const auto hashOfKey = [&](int i) {
        std::uint64_t h = hashOf(v[i]);
        if (n)
            h = hashOf(n[i], h);
        if (t)
            h = hashOf(t[i], h);
        return h;
    };
    for (int i = 0; i < count; ++i) {
        std::size_t slot = hashOfKey(i) & mask;
        while (table[slot] >= 0 && !equal(table[slot], i))
            slot = (slot + 1) & mask;
        if (table[slot] < 0)
            table[slot] = i;
        indices[i] = table[slot];
    }
    return result;
}

void keepReferencedItems(AffineVectorList& list, const IntegerList& indices)
{
    compact(list, newPositions(list, indices));
}

void compactAndRemapIndices(AffineVectorList& list, IntegerList& indices)
{
    const std::vector<int> position = newPositions(list, indices);
    compact(list, position);
    for (int i = 0; i < indices.count(); ++i)
        indices.put(i, position[static_cast<std::size_t>(indices.get(i))]);
}

} // namespace engine
