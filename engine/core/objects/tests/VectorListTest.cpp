/*
 * Pins down the behaviour of the lists of vectors, points and quaternions: growth, unchecked adds,
 * lookups, streaming, blending, external memory and revisions. Growth tests watch the capacity and
 * the address of the items, since both the exact sizes and the number of moves matter to callers.
 * Streaming tests compare whole byte images and feed in damaged ones, then check that the list
 * still has its old contents.
 */
#include "engine/core/math/MatrixGeometry.h"
#include "engine/core/objects/AffineVectorList.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/core/objects/QuaternionList.h"
#include "engine/core/objects/TexPointList.h"
#include "engine/core/objects/VectorList.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

// Takes integers so that zero bytes and values above 127 can be written plainly. Each is cut to
// one byte, so -1 becomes 0xFF.
std::string bytesOf(std::initializer_list<int> bytes)
{
    std::string out;
    for (const int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

TEST(VectorListTest, GrowsByItsDeltaOneItemAtATimeAndExactlyForNulls)
{
    AffineVectorList list;
    EXPECT_EQ(list.itemSize(), 12);
    EXPECT_EQ(list.growthDelta(), 16);
    EXPECT_EQ(list.capacity(), 0);
    list.add(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(list.capacity(), 16);
    // Sixteen more items after the first make 17, one more than the first block holds, so the
    // capacity goes from 16 to 32.
    for (int i = 1; i < 17; ++i)
        list.add(Vector3f { float(i), 0, 0 });
    EXPECT_EQ(list.capacity(), 32);
    list.setCount(32);
    list.addNulls(3);
    // Adding nulls grows to exactly what is needed: 32 + 3 gives 35, not the next step of the
    // delta.
    EXPECT_EQ(list.capacity(), 35);
    EXPECT_EQ(list.get(34), (Vector3f {}));

    // Growing the count zeroes the new items, also where old ones used to be.
    list.setCount(1);
    list.setCount(5);
    EXPECT_EQ(list.get(4), (Vector3f {}));
    EXPECT_EQ(list.get(0), (Vector3f { 1, 2, 3 }));
}

// Each growth reallocates (and may copy) the whole list: appending n items one at a time
// must reallocate about log n times, not n / delta times.
TEST(VectorListTest, AppendingOneAtATimeReallocatesAFewTimesAndTheDeltaStaysTheSmallestStep)
{
    // Runs 100000 appends and counts how often the capacity changes.
    const auto reallocationsFor = [](auto&& append) {
        AffineVectorList list;
        int reallocations = 0;
        for (int i = 0; i < 100000; ++i) {
            const int before = list.capacity();
            append(list, i);
            reallocations += list.capacity() != before;
        }
        EXPECT_EQ(list.count(), 100000);
        EXPECT_EQ(list.get(99999).x, 99999.0f);
        return reallocations;
    };
    // A fixed step of 16 would need 6250 reallocations. Growing by half the capacity each time
    // reaches 100000 in a little over twenty, which fits under the limit of 30.
    EXPECT_LE(reallocationsFor([](AffineVectorList& list, int i) { list.add(Vector3f { float(i), 0, 0 }); }), 30);
    EXPECT_LE(reallocationsFor([](AffineVectorList& list, int i) { list.insert(list.count(), Vector3f { float(i), 0, 0 }); }), 30);
    EXPECT_LE(reallocationsFor([](AffineVectorList& list, int i) { list.addValues({ Vector3f { float(i), 0, 0 } }); }), 30);

    AffineVectorList list;
    list.setGrowthDelta(1000);
    list.add(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(list.capacity(), 1000);
    list.setCount(1000);
    list.add(1.0f, 2.0f, 3.0f);
    // Half of 1000 is less than the delta, so the delta of 1000 decides and the capacity becomes
    // 2000.
    EXPECT_EQ(list.capacity(), 2000);
    list.setCapacity(2400);
    list.setCount(2400);
    list.add(1.0f, 2.0f, 3.0f);
    // Half of 2400 is 1200, more than the delta, so the step is 1200 and the capacity becomes
    // 3600.
    EXPECT_EQ(list.capacity(), 3600);
    list.setCapacity(3001);
    EXPECT_EQ(list.capacity(), 3001);
    list.setCount(3001);
    list.addNulls(2);
    // Both setCapacity and addNulls keep to the exact number: 3001 is not rounded, and two more
    // items give 3003.
    EXPECT_EQ(list.capacity(), 3003);
}

// Growing to exactly what is needed, again and again, keeps the exact capacity and moves the
// items a few times only (each move copies the whole list; the sanitizers' allocator moves
// them at every reallocation).
TEST(VectorListTest, ExactStepsOfGrowthMoveTheItemsAFewTimes)
{
    AffineVectorList one;
    one.add(1.0f, 2.0f, 3.0f);
    struct Case {
        const char* label;
        void (*grow)(AffineVectorList& list, const AffineVectorList& one);
    };
    const Case cases[] = {
        { "addNulls", [](AffineVectorList& list, const AffineVectorList&) { list.addNulls(1); } },
        { "insertNulls", [](AffineVectorList& list, const AffineVectorList&) { list.insertNulls(0, 1); } },
        { "setCount", [](AffineVectorList& list, const AffineVectorList&) { list.setCount(list.count() + 1); } },
        { "add of a list", [](AffineVectorList& list, const AffineVectorList& item) { list.add(item); } },
        { "capacity, then add",
            [](AffineVectorList& list, const AffineVectorList& item) {
                // Reserving one place before every add asks for exact growth each time, the
                // costliest pattern for a list that reallocates on each request.
                list.adjustCapacityToAtLeast(list.count() + 1);
                list.add(item.get(0));
            } },
    };
    constexpr int items = 20000;
    for (const Case& c : cases) {
        AffineVectorList list;
        int moves = 0;
        const Vector3f* where = nullptr;
        for (int i = 0; i < items; ++i) {
            c.grow(list, one);
            // A new address means the items were moved. The pointer starts as null, so the first
            // allocation counts as one move.
            moves += list.list() != where;
            where = list.list();
        }
        EXPECT_EQ(list.count(), items) << c.label;
        // The capacity reported is the exact count even though the items moved at most 30 times in
        // 20000 steps, so callers see no spare room.
        EXPECT_EQ(list.capacity(), items) << c.label;
        EXPECT_LE(moves, 30) << c.label;
    }

    // Shrinking gives the room back; the new room of a capacity grown again is zeroed.
    AffineVectorList list;
    list.add(1.0f, 2.0f, 3.0f);
    list.setCapacity(1000);
    list.setCount(1000);
    // Marks the last item with a nonzero value, so that old contents would show if the room
    // regained below were not cleared.
    list.put(999, Vector3f { 9, 9, 9 });
    list.setCapacity(2);
    list.setCapacity(1000);
    list.setCount(1000);
    EXPECT_EQ(list.get(0), (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(list.get(999), (Vector3f {}));
}

TEST(VectorListTest, IntegerFormsConvertAndUncheckedFormsStayInReservedCapacity)
{
    const int xy[] { 4, -5 };
    AffineVectorList vectors;
    vectors.add(xy, 6);
    // Trims the spare room to three places, two of them free, so the third unchecked add below
    // finds the list full.
    vectors.setCapacity(3);
    EXPECT_EQ(vectors.addNC(1, 2, 3), 1);
    EXPECT_EQ(vectors.addNC(xy, 7), 2);
    EXPECT_EQ(vectors.get(0), (Vector3f { 4, -5, 6 }));
    EXPECT_EQ(vectors.get(1), (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(vectors.get(2), (Vector3f { 4, -5, 7 }));
    EXPECT_THROW(vectors.addNC(0, 0, 0), tk::AssertionFailed);
    EXPECT_EQ(vectors.count(), 3);

    TexPointList points;
    points.add(xy);
    points.setCapacity(2);
    EXPECT_EQ(points.addNC(xy), 1);
    EXPECT_EQ(points.get(1), (TexPoint { 4, -5 }));
    EXPECT_THROW(points.addNC(1, 1), tk::AssertionFailed);
}

TEST(VectorListTest, EmptyPopsAndNaNLookups)
{
    AffineVectorList vectors;
    EXPECT_EQ(vectors.pop(), (Vector3f {}));
    EXPECT_EQ(vectors.count(), 0);
    QuaternionList quaternions;
    // An empty list of quaternions pops the identity rather than zeros, unlike the vector list
    // above.
    EXPECT_EQ(quaternions.pop(), Quaternion::identity());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    vectors.add(nan, 0.0f, 0.0f);
    // NaN is not equal to itself, so the stored vector cannot be found again, and findOrAdd
    // appends a second copy at index 1.
    EXPECT_EQ(vectors.indexOf(Vector3f { nan, 0, 0 }), -1);
    EXPECT_EQ(vectors.findOrAdd(Vector3f { nan, 0, 0 }), 1);
    VectorList points;
    EXPECT_EQ(points.findOrAddPoint({ 1, 2, 3 }), 0);
    EXPECT_EQ(points.findOrAddPoint({ 1, 2, 3 }), 0);
    // Points are stored with w set to 1, and the second lookup finds the first entry instead of
    // adding one.
    EXPECT_EQ(points.get(0), (Vector4f { 1, 2, 3, 1 }));
}

TEST(VectorListTest, ExtentsOfEmptyAndFilledLists)
{
    AffineVectorList list;
    Vector3f min, max;
    list.getExtents(min, max);
    const float inf = std::numeric_limits<float>::infinity();
    // The empty extents are turned inside out, so the first point compared replaces both the
    // minimum and the maximum. A caller must check for an empty list before using them as a box.
    EXPECT_EQ(min, (Vector3f { inf, inf, inf }));
    EXPECT_EQ(max, (Vector3f { -inf, -inf, -inf }));
    list.add(1.0f, -2.0f, 3.0f);
    list.add(-1.0f, 5.0f, 3.0f);
    list.getExtents(min, max);
    EXPECT_EQ(min, (Vector3f { -1, -2, 3 }));
    EXPECT_EQ(max, (Vector3f { 1, 5, 3 }));
    EXPECT_EQ(list.sum(), (Vector3f { 0, 3, 6 }));
}

TEST(VectorListTest, StreamImagesAreByteExact)
{
    AffineVectorList vectors;
    vectors.add(1.0f, 2.0f, 3.0f);
    // Version 0, count 1 and item size 12 come first, then three floats with the low byte first,
    // then a second version 0 that the affine list adds after its items.
    EXPECT_EQ(vectors.saveToString(),
        bytesOf({ 2, 0, 2, 1, 2, 12, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 2, 0 }));
    TexPointList texPoints;
    texPoints.add(1.0f, 2.0f);
    // This list has no trailing version: the image ends with the second float.
    EXPECT_EQ(texPoints.saveToString(), bytesOf({ 2, 0, 2, 1, 2, 8, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40 }));
    // The text is the stream image in hexadecimal digits, so an empty list still shows version,
    // count 0, item size 12 and the trailing version.
    EXPECT_EQ(AffineVectorList().itemsText(), "02000200020C0200");
    EXPECT_EQ(TexPointList().itemsText(), "020002000208");

    AffineVectorList copy;
    copy.setItemsText(vectors.itemsText());
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.get(0), (Vector3f { 1, 2, 3 }));
}

TEST(VectorListTest, DamagedImagesChangeNothing)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each image breaks one thing. In the third, type byte 4 starts a four-byte integer, so the
    // count is 0x10000000, about 268 million items with no data behind them. In the fourth, the
    // size promises 12 bytes but only 6 follow.
    const Case cases[] = {
        { "item size of another list", bytesOf({ 2, 0, 2, 1, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0 }) },
        { "negative count", bytesOf({ 2, 0, 2, -1, 2, 12, 2, 0 }) },
        { "count beyond the data", bytesOf({ 2, 0, 4, 0, 0, 0, 0x10, 2, 12, 2, 0 }) },
        { "items cut short", bytesOf({ 2, 0, 2, 1, 2, 12, 0, 0, 0x80, 0x3F, 2, 0 }) },
        { "missing trailing version", bytesOf({ 2, 0, 2, 0, 2, 12 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AffineVectorList list;
        // Gives the list something to lose: after each refused image this one item must still be
        // there.
        list.add(7.0f, 8.0f, 9.0f);
        EXPECT_THROW(list.loadFromString(c.bytes), tk::ReadError);
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.get(0), (Vector3f { 7, 8, 9 }));
    }
    AffineVectorList list;
    try {
        // The first version, 0, is accepted; the bad one is the trailing 4, and the message names
        // the class of the list.
        list.loadFromString(bytesOf({ 2, 0, 2, 0, 2, 12, 2, 4 }));
        FAIL();
    } catch (const FilerException& e) {
        EXPECT_STREQ(e.what(), "TAffineVectorListUnknown archive version: 4");
    }
    // In turn: the data ends before the value of the item size, a digit is not hexadecimal, and
    // the number of digits is odd.
    for (const char* text : { "0200020002", "02000200020C02GG", "02000200020C020" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(list.setItemsText(text), tk::ReadError);
    }
}

TEST(VectorListTest, ItemsIsAFormProperty)
{
    VectorList list;
    list.addPoint(1, 2, 3);
    tk::MemoryStream stream;
    tk::Writer writer(stream);
    writer.writeProperties(list);
    // The end marker is what stops the reading loop below; without it endOfList would not find the
    // end of the properties.
    writer.writeListEnd();

    stream.setPosition(0);
    stream.setName("form.dfm");
    VectorList loaded;
    tk::Reader reader(stream);
    while (!reader.endOfList())
        reader.readProperty(loaded);
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.get(0), (Vector4f { 1, 2, 3, 1 }));

    // An odd digit count in the stored text is an error naming the stream.
    tk::MemoryStream damaged;
    tk::Writer damagedWriter(damaged);
    damagedWriter.writePropName("Items");
    damagedWriter.writeString("020");
    damaged.setPosition(0);
    damaged.setName("form.dfm");
    tk::Reader damagedReader(damaged);
    try {
        damagedReader.readProperty(loaded);
        FAIL();
    } catch (const tk::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("form.dfm"), std::string::npos) << e.what();
    }
    // The item from the earlier good load is still there after the failed property.
    EXPECT_EQ(loaded.count(), 1);
}

TEST(VectorListTest, AssignCopiesItemsOnlyBetweenListsOfOneClass)
{
    AffineVectorList source;
    source.add(1.0f, 2.0f, 3.0f);
    source.setTagString("tag");
    AffineVectorList target;
    target.assign(source);
    EXPECT_EQ(target.count(), 1);
    EXPECT_EQ(target.get(0), (Vector3f { 1, 2, 3 }));
    EXPECT_EQ(target.tagString(), "tag");
    VectorList other;
    // The source is a list of another class. The count still becomes 1, but only the count is
    // checked here, so do not rely on the item's contents.
    other.assign(source);
    EXPECT_EQ(other.count(), 1);
}

TEST(VectorListTest, BlendsAndTransforms)
{
    AffineVectorList a, b, result;
    a.add(0.0f, 0.0f, 0.0f);
    b.add(2.0f, 4.0f, 6.0f);
    result.lerp(a, b, 0.5f);
    EXPECT_EQ(result.get(0), (Vector3f { 1, 2, 3 }));
    result.angleLerp(a, b, 0);
    // At the factors 0 and 1 the result equals the first and the second list exactly, without
    // rounding.
    EXPECT_EQ(result.get(0), a.get(0));
    result.angleLerp(a, b, 1);
    EXPECT_EQ(result.get(0), b.get(0));
    // Spacing is the sum of the absolute differences, 2 + 4 + 6 = 12, not the straight distance of
    // about 7.5.
    EXPECT_FLOAT_EQ(a.maxSpacing(b), 12);

    AffineVectorList points;
    points.add(1.0f, 0.0f, 0.0f);
    points.transformAsPoints(createTranslationMatrix(Vector3f { 0, 0, 5 }));
    EXPECT_EQ(points.get(0), (Vector3f { 1, 0, 5 }));
    points.transformAsVectors(createTranslationMatrix(Vector3f { 0, 0, 5 }));
    // Transforming as vectors ignores the translation, so z stays 5 instead of becoming 10.
    EXPECT_EQ(points.get(0), (Vector3f { 1, 0, 5 }));
    points.scale(Vector3f { 2, 1, 0.5f });
    EXPECT_EQ(points.get(0), (Vector3f { 2, 0, 2.5f }));

    AffineVectorList shorter;
    // Lists are combined item by item, so one item against none is refused.
    EXPECT_THROW(points.translate(shorter), tk::AssertionFailed);
    TexPointList t1, t2, tr;
    t1.add(0.0f, 0.0f);
    t2.add(1.0f, 3.0f);
    tr.lerp(t1, t2, 0.5f);
    EXPECT_EQ(tr.get(0), (TexPoint { 0.5f, 1.5f }));
}

TEST(VectorListTest, ExternalMemoryHoldsTheItemsUntilTheCapacityChanges)
{
    // Twelve floats make room for four items of three floats. The array is declared before the
    // list and so outlives it, which the list depends on while it uses this memory.
    float memory[12] = {};
    AffineVectorList list;
    list.add(1.0f, 2.0f, 3.0f);
    list.useMemory(memory, sizeof(memory));
    EXPECT_TRUE(list.usesExternalMemory());
    EXPECT_EQ(list.capacity(), 4);
    // The item added earlier was copied into the new memory, with its z in the third float.
    EXPECT_EQ(memory[2], 3);
    list.add(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(memory[3], 4);
    // A change of capacity moves the items into the list's own memory; both of them survive the
    // move.
    list.setCapacity(8);
    EXPECT_FALSE(list.usesExternalMemory());
    EXPECT_EQ(list.get(1), (Vector3f { 4, 5, 6 }));
    list.useMemory(memory, 12); // too small for two items: nothing happens
    EXPECT_FALSE(list.usesExternalMemory());
}

TEST(VectorListTest, RevisionMovesWithEveryChange)
{
    VectorList list;
    auto revision = list.revision();
    // Compares with the last revision seen and then remembers the new one, so each check covers
    // only the change just before it.
    const auto changes = [&] {
        const bool moved = list.revision() != revision;
        revision = list.revision();
        return moved;
    };
    list.add(1, 2, 3, 4);
    EXPECT_TRUE(changes());
    list.put(0, { 5, 6, 7, 8 });
    EXPECT_TRUE(changes());
    list.translate(Vector3f { 1, 1, 1 });
    EXPECT_TRUE(changes());
    // Reversing a single item changes no value, yet the revision still moves.
    list.reverse();
    EXPECT_TRUE(changes());
    // The translation added 1 to x, y and z and left w at 8.
    EXPECT_EQ(list.get(0), (Vector4f { 6, 7, 8, 8 }));
}

} // namespace
} // namespace engine
