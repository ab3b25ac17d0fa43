/*
 * Exercises the lists of plain numbers: searching, sorting, arithmetic, growth, unchecked adds and
 * stream images. Sort results are compared with the standard library's sort or checked pair by
 * pair, on random data with fixed seeds so that a failure can be repeated. Other expected values
 * are small enough to work out by hand.
 */
#include "TestObjects.h"

#include "engine/core/objects/DoubleList.h"
#include "engine/core/objects/FourByteList.h"
#include "engine/core/objects/IntegerList.h"
#include "engine/core/objects/ListSorting.h"
#include "engine/core/objects/LongWordList.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "engine/core/objects/SingleList.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace engine {
namespace {

std::vector<std::int32_t> itemsOf(const IntegerList& list)
{
    // Two pointers cannot become integers, so the braces pick the range constructor and copy the
    // items from the first up to the count.
    return { list.list(), list.list() + list.count() };
}

TEST(ScalarListTest, BinarySearchWithBestFit)
{
    IntegerList list;
    list.addValues({ 1, 3, 7 });
    struct Case {
        std::int32_t value;
        int index;
        bool found;
    };
    // With best fit a miss returns the last item not greater than the value: 5 falls between 3 and
    // 7 and gives 1, 9 gives the last index 2, and 0 lies before everything and gives -1.
    const Case cases[] = { { 5, 1, false }, { 9, 2, false }, { 0, -1, false }, { 3, 1, true }, { 7, 2, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starts as true so that a miss passes only if the search itself writes false.
        bool found = true;
        EXPECT_EQ(list.binarySearch(c.value, true, found), c.index);
        EXPECT_EQ(found, c.found);
    }
    EXPECT_EQ(list.binarySearch(5), -1);
    EXPECT_EQ(IntegerList().binarySearch(5), -1);
}

TEST(ScalarListTest, SortedInsertionAndRemoval)
{
    IntegerList list;
    list.addValues({ 1, 3, 7 });
    // The flag true refuses a value that is already there and returns -1. With false the new 3
    // goes after the equal one, at index 2.
    EXPECT_EQ(list.addSorted(3, true), -1);
    EXPECT_EQ(list.addSorted(3, false), 2);
    EXPECT_EQ(itemsOf(list), (std::vector<std::int32_t> { 1, 3, 3, 7 }));
    EXPECT_EQ(list.addSorted(0), 0);
    list.removeSorted(7);
    EXPECT_EQ(itemsOf(list), (std::vector<std::int32_t> { 0, 1, 3, 3 }));

    IntegerList duplicates;
    duplicates.addValues({ 5, 1, 5, 3, 1 });
    duplicates.sortAndRemoveDuplicates();
    EXPECT_EQ(itemsOf(duplicates), (std::vector<std::int32_t> { 1, 3, 5 }));
    EXPECT_EQ(IntegerList().minInteger(), 0);
    EXPECT_EQ(duplicates.maxInteger(), 5);
}

TEST(ScalarListTest, IntegerSortMatchesTheStandardSort)
{
    std::mt19937 random(7);
    IntegerList list;
    std::vector<std::int32_t> expected;
    for (int i = 0; i < 1000; ++i) {
        // The cast comes before the subtraction because the generator's type is unsigned and would
        // wrap below zero. Values run from -100 to 99, so 1000 items hold many duplicates.
        const auto value = static_cast<std::int32_t>(random() % 200) - 100;
        list.add(value);
        expected.push_back(value);
    }
    list.sort();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(itemsOf(list), expected);
}

TEST(ScalarListTest, KeysSortWithTheirObjects)
{
    for (const int size : { 3, 4, 17, 200 }) {
        SCOPED_TRACE(size);
        std::mt19937 random(size);
        SingleList keys;
        PersistentObjectList objects;
        std::vector<std::unique_ptr<test::TestObject>> owners;
        for (int i = 0; i < size; ++i) {
            // Keys are whole numbers from -25 to 24, which a float holds exactly, so each object
            // can carry its key as an integer and be matched with it after the sort.
            const float key = static_cast<float>(static_cast<int>(random() % 50) - 25);
            owners.push_back(std::make_unique<test::TestObject>(static_cast<int>(key)));
            keys.add(key);
            objects.add(owners.back().get());
        }
        sortSingleListWithObjects(0, size - 1, keys, objects);
        for (int i = 0; i < size; ++i) {
            if (i > 0) {
                EXPECT_LE(keys.get(i - 1), keys.get(i));
            }
            EXPECT_EQ(static_cast<float>(static_cast<test::TestObject*>(objects.item(i))->value()), keys.get(i));
        }
        // The owners vector is declared after the list and so is destroyed first. Clearing here
        // keeps the list from holding pointers to deleted objects.
        objects.clear();
    }
    SingleList keys;
    keys.addValues({ -1, -3, 2, -2 });
    PersistentObjectList objects;
    // Null entries are accepted as companions: the keys get sorted while the objects are all nil.
    objects.addNils(4);
    sortSingleListWithObjects(0, 3, keys, objects);
    EXPECT_EQ((std::vector<float>(keys.list(), keys.list() + 4)), (std::vector<float> { -3, -2, -1, 2 }));
}

TEST(ScalarListTest, RealListArithmetic)
{
    SingleList singles;
    EXPECT_EQ(singles.pop(), 0);
    EXPECT_EQ(singles.sum(), 0);
    EXPECT_EQ(singles.min(), 0);
    singles.addSerie(1, 0.5f, 4);
    // The series is 1, 1.5, 2, 2.5 with the sum 7. Squaring makes it 1, 2.25, 4, 6.25.
    EXPECT_EQ(singles.sum(), 7);
    singles.sqr();
    EXPECT_EQ(singles.max(), 6.25f);
    EXPECT_EQ(singles.min(), 1);

    SingleList other;
    other.add(1.0f);
    try {
        singles.offset(other);
        FAIL();
    } catch (const tk::Exception& e) {
        EXPECT_EQ(e.message(), "SingleList count do not match");
    }
    // The count check comes before the arithmetic, so a refused offset of four items by one leaves
    // the first item at 1.
    EXPECT_EQ(singles.get(0), 1);

    DoubleList doubles;
    doubles.add(1e-300);
    doubles.add(3.0);
    // This value is far below the range of a float, so it survives only if the list works in
    // double throughout.
    EXPECT_EQ(doubles.min(), 1e-300);
    DoubleList shorter;
    try {
        doubles.offset(shorter);
        FAIL();
    } catch (const tk::Exception& e) {
        EXPECT_EQ(e.message(), "DoubleList count do not match");
    }
}

TEST(ScalarListTest, FourByteListAddsSeveralCellsInOrder)
{
    FourByteList cells;
    cells.add(1.5f, -2.0f);
    cells.add(std::int32_t { -3 }, std::int32_t { 4 }, std::int32_t { 5 });
    cells.add(6u, 7u, 8u, 0xFFFFFFFFu);
    cells.add(0.25f, std::int32_t { -1 }, 9u);
    // Cells keep the raw 32 bits of whatever was added: 1.5f is 0x3FC00000, -2.0f is 0xC0000000
    // and the integer -3 is 0xFFFFFFFD.
    const std::vector<std::uint32_t> expected { 0x3FC00000u, 0xC0000000u, 0xFFFFFFFDu, 4, 5, 6, 7, 8, 0xFFFFFFFFu,
        0x3E800000u, 0xFFFFFFFFu, 9 };
    ASSERT_EQ(cells.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < cells.count(); ++i)
        EXPECT_EQ(cells.get(i).asUInt(), expected[static_cast<std::size_t>(i)]) << i;

    // Every add moves the revision.
    const auto before = cells.revision();
    cells.add(1u, 2u);
    EXPECT_NE(cells.revision(), before);

    // A single float grows the list when the add fills it, one item before the other forms.
    FourByteList floats;
    // Fifteen items leave one free slot of sixteen, so the next add is the one that fills the
    // list.
    for (int i = 0; i < 15; ++i)
        floats.add(std::int32_t { i });
    EXPECT_EQ(floats.capacity(), 16);
    floats.add(1.0f);
    EXPECT_EQ(floats.capacity(), 32);
    EXPECT_EQ(floats.count(), 16);
    EXPECT_EQ(floats.get(15).asFloat(), 1.0f);
}

TEST(ScalarListTest, UncheckedAddsFillReservedCapacityAndRefuseAFullList)
{
    IntegerList integers;
    integers.adjustCapacityToAtLeast(2);
    integers.addNC(7);
    integers.addNC(8);
    EXPECT_EQ(itemsOf(integers), (std::vector<std::int32_t> { 7, 8 }));
    EXPECT_EQ(integers.capacity(), 2);
    // Past the reserved capacity the add raises instead of writing beyond the buffer.
    EXPECT_THROW(integers.addNC(9), tk::AssertionFailed);
    EXPECT_EQ(integers.count(), 2);
    // The checked forms grow as they need to.
    const std::int32_t more[] { 1, 2, 3 };
    integers.addIntegers(more);
    integers.addIntegers(std::span<const std::int32_t> {});
    // Here the source is the list being grown, so its items must survive a move of the buffer
    // during the add. The five items become ten.
    integers.addIntegers(integers);
    EXPECT_EQ(itemsOf(integers), (std::vector<std::int32_t> { 7, 8, 1, 2, 3, 7, 8, 1, 2, 3 }));

    LongWordList words;
    // A new list has no capacity at all, so even the first unchecked add is refused until room is
    // reserved.
    EXPECT_THROW(words.addNC(1u), tk::AssertionFailed);
    words.adjustCapacityToAtLeast(1);
    EXPECT_EQ(words.addNC(5u), 0);
    EXPECT_EQ(words.get(0), 5u);
}

TEST(ScalarListTest, StreamImagesOfEveryScalarList)
{
    FourByteList cells;
    cells.add(1.0f);
    cells.add(std::int32_t { -1 });
    EXPECT_EQ(cells.get(0).asFloat(), 1.0f);
    EXPECT_EQ(cells.get(1).asUInt(), 0xFFFFFFFFu);
    // The image is version 0, count 2 and item size 4, each as a type byte and a value byte, then
    // the raw cells with the low byte first: 00 00 80 3F is 1.0f and four FF bytes are -1.
    EXPECT_EQ(cells.saveToString(), std::string("\x02\x00\x02\x02\x02\x04\x00\x00\x80\x3F\xFF\xFF\xFF\xFF", 14));

    LongWordList words;
    words.add(1u, 2u);
    LongWordList copy;
    copy.loadFromString(words.saveToString());
    EXPECT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.get(1), 2u);
    EXPECT_EQ(copy.indexOf(2u), 1);

    // A list image of another item size is refused.
    DoubleList doubles;
    EXPECT_THROW(doubles.loadFromString(words.saveToString()), tk::ReadError);
}

} // namespace
} // namespace engine
