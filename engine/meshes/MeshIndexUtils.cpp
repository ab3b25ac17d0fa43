#include "engine/meshes/MeshIndexUtils.h"

#include "toolkit/base/Exception.h"

#include <algorithm>
#include <bit>
#include <cmath>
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

std::uint32_t bitsOf(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// About one bucket per 48 vertices, at least 8 and at most 65 536.
std::uint32_t bucketMask(int count)
{
    const double buckets = count / 48.0;
    const int exponent = buckets >= 1 ? static_cast<int>(std::trunc(std::log2(buckets))) : 0;
    std::uint32_t mask = exponent >= 31 ? 0xFFFFFFFFu : (1u << exponent) - 1;
    return std::clamp(mask, 7u, 0xFFFFu);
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

    const std::uint32_t mask = bucketMask(count);
    std::vector<std::vector<std::int32_t>> buckets(mask + 1);
    const Vector3f* v = vertices.list();
    const Vector3f* n = normals ? normals->list() : nullptr;
    const Vector3f* t = texCoords ? texCoords->list() : nullptr;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t hash = ((bitsOf(v[i].x) ^ bitsOf(v[i].y) ^ bitsOf(v[i].z)) >> 16) & mask;
        auto& bucket = buckets[hash];
        std::int32_t match = -1;
        for (const std::int32_t j : bucket) {
            if (v[j] == v[i] && (!n || n[j] == n[i]) && (!t || t[j] == t[i])) {
                match = j;
                break;
            }
        }
        if (match < 0) {
            if (bucket.empty())
                bucket.reserve(24);
            bucket.push_back(i);
            match = i;
        }
        result->add(match);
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
