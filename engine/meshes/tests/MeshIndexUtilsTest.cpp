/*
 * Checks the index helpers for meshes: unrolling triangle strips, finding equal vertices, and
 * dropping items that no index names. Deduplication gives one index per vertex, and the compaction
 * test feeds lists of that same shape to the functions that shrink a vertex list. Most expected
 * values are written out by hand; the large mesh is compared with an ordered map instead.
 */
#include "engine/meshes/MeshIndexUtils.h"

#include "engine/core/tests/ListValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using test::values;

// Differs in every coordinate for each i, so a result shows which source item it came from.
Vector3f pointAt(int i)
{
    return { float(i), float(10 + i), float(20 + i) };
}

TEST(MeshIndexUtilsTest, StripsUnrollKeepingTheWindingOfEveryTriangle)
{
    IntegerList strip;
    strip.addSerie(0, 1, 5);
    // Five strip indices give three triangles. The middle one, 1 2 3, is written as 3 2 1, because
    // every second triangle of a strip runs the other way round.
    const std::vector<int> expected { 0, 1, 2, 3, 2, 1, 2, 3, 4 };

    IntegerList indices;
    // The 7 already in the list must survive: unrolling appends to its output.
    indices.add(7);
    unrollStripIndices(strip, indices);
    std::vector<int> withHead { 7 };
    withHead.insert(withHead.end(), expected.begin(), expected.end());
    EXPECT_EQ(values(indices), withHead);

    AffineVectorList points, direct, indexed;
    for (int i = 0; i < 5; ++i)
        points.add(pointAt(i));
    unrollStripVectors(points, direct);
    unrollIndexedStripVectors(points, strip, indexed);
    std::vector<Vector3f> expectedPoints;
    for (const int i : expected)
        expectedPoints.push_back(pointAt(i));
    EXPECT_EQ(values(direct), expectedPoints);
    EXPECT_EQ(values(indexed), expectedPoints);

    // Two indices make no triangle, so nothing is added.
    IntegerList shortStrip, none;
    shortStrip.add(0, 1);
    unrollStripIndices(shortStrip, none);
    EXPECT_EQ(none.count(), 0);
}

TEST(MeshIndexUtilsTest, DeduplicationNamesTheFirstEqualVertex)
{
    AffineVectorList vertices;
    for (const int i : { 0, 1, 0, 3, 1 })
        vertices.add(pointAt(i));
    // The numbers are positions in the input, not in a shortened list: vertex 3 keeps its 3
    // although only three distinct vertices exist.
    EXPECT_EQ(values(*buildDeduplicatedIndices(vertices)), (std::vector<int> { 0, 1, 0, 3, 1 }));

    AffineVectorList normals;
    for (const int i : { 0, 0, 5, 0, 0 })
        normals.add(pointAt(i));
    // Vertex 2 has the position of vertex 0 but another normal, so it now stands for itself;
    // vertex 4 still matches vertex 1 in both.
    EXPECT_EQ(values(*buildDeduplicatedIndices(vertices, &normals)), (std::vector<int> { 0, 1, 2, 3, 1 }));

    AffineVectorList texCoords;
    for (const int i : { 0, 0, 0, 0, 4 })
        texCoords.add(pointAt(i));
    EXPECT_EQ(values(*buildDeduplicatedIndices(vertices, nullptr, &texCoords)), (std::vector<int> { 0, 1, 0, 3, 4 }));

    // Coordinates compare by their bits, but -0 equals 0: a NaN equals a NaN of the same bits,
    // not one of other bits.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AffineVectorList special;
    special.add(0.f, 1.f, 0.f);
    special.add(-0.f, 1.f, -0.f);
    special.add(nan, 1.f, 0.f);
    special.add(nan, 1.f, 0.f);
    special.add(-nan, 1.f, 0.f);
    EXPECT_EQ(values(*buildDeduplicatedIndices(special)), (std::vector<int> { 0, 0, 2, 2, 4 }));

    EXPECT_EQ(buildDeduplicatedIndices(AffineVectorList())->count(), 0);
    // Leaves four normals for five vertices, and lists of unequal length are refused.
    normals.removeAt(0);
    EXPECT_THROW(buildDeduplicatedIndices(vertices, &normals), tk::AssertionFailed);
}

// Enough vertices to use many buckets, checked against a map of every distinct vertex.
TEST(MeshIndexUtilsTest, DeduplicationOfALargeMeshMatchesAnOrderedMap)
{
    AffineVectorList vertices;
    for (int i = 0; i < 20000; ++i) {
        // 7919 shares no factor with 6000, so k takes all 6000 values before it repeats, and each
        // vertex occurs three or four times. The largest product, about 158 million, fits an int.
        const int k = (i * 7919) % 6000;
        vertices.add(float(k % 17) * 0.5f, float(k / 17) * 0.25f, float(k % 5) - 2.f);
    }
    const auto indices = buildDeduplicatedIndices(vertices);
    ASSERT_EQ(indices->count(), vertices.count());
    std::map<std::tuple<float, float, float>, int> first;
    for (int i = 0; i < vertices.count(); ++i) {
        const Vector3f v = vertices.get(i);
        // Keeps the index already stored when the vertex was seen before, so the entry always
        // holds the first occurrence.
        const auto [entry, added] = first.try_emplace({ v.x, v.y, v.z }, i);
        ASSERT_EQ(indices->get(i), entry->second) << "vertex " << i;
    }
}

TEST(MeshIndexUtilsTest, CompactionKeepsTheNamedItemsInOrderAndRenumbers)
{
    // Each case needs a fresh list, as the functions under test change the one they are given.
    const auto make = [] {
        auto list = std::make_unique<AffineVectorList>();
        for (int i = 0; i < 5; ++i)
            list->add(pointAt(i));
        return list;
    };
    IntegerList indices;
    for (const int i : { 0, 1, 0, 3, 1 })
        indices.add(i);

    const auto kept = make();
    const auto revision = kept->revision();
    // Drops points 2 and 4, which no index names, but leaves the indices as they were, so the 3 no
    // longer matches the position of its point.
    keepReferencedItems(*kept, indices);
    EXPECT_EQ(values(*kept), (std::vector<Vector3f> { pointAt(0), pointAt(1), pointAt(3) }));
    EXPECT_NE(kept->revision(), revision);
    EXPECT_EQ(values(indices), (std::vector<int> { 0, 1, 0, 3, 1 }));

    const auto remapped = make();
    compactAndRemapIndices(*remapped, indices);
    EXPECT_EQ(values(*remapped), (std::vector<Vector3f> { pointAt(0), pointAt(1), pointAt(3) }));
    // Point 3 has moved to position 2, and its index follows.
    EXPECT_EQ(values(indices), (std::vector<int> { 0, 1, 0, 2, 1 }));

    const auto other = make();
    IntegerList outside;
    // The 5 is one past the last of the five items.
    for (const int i : { 0, 1, 2, 3, 5 })
        outside.add(i);
    EXPECT_THROW(compactAndRemapIndices(*other, outside), tk::AssertionFailed);
    outside.removeAt(4);
    // The four indices left are all in range, but there must be one for each of the five items.
    EXPECT_THROW(keepReferencedItems(*other, outside), tk::AssertionFailed);
    // Both refusals come before the list is shortened.
    EXPECT_EQ(other->count(), 5);
}

} // namespace
} // namespace engine
