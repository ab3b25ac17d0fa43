/*
 * Checks how an item collection writes, reads, limits, moves and copies its items. Byte strings
 * built by hand serve as the reference: written() turns a collection into bytes to compare with
 * them, and read() feeds them, or damaged variants, to a collection whose content names() then
 * flattens into text. The test classes are registered before the first test runs, because the
 * streams refer to item classes by name. Apart from that registration the tests share just
 * constant byte strings, so each one builds its own collections.
 */
#include "engine/core/objects/XCollection.h"

#include "TestItems.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::ItemA;
using test::ItemB;
using test::UniqueChild;
using test::UniqueItem;
using ::testing::HasSubstr;

// Takes ints so that values above 0x7F, such as 0xFF, can be listed without a narrowing error.
// Bytes are appended one at a time, so zeros stay in the string.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

// Items A "first", A "second" and B "third" with the value 7: the second A names its class
// by index 0.
const std::string xcolFixture = bytes({0x04, 'X', 'C', 'O', 'L', 0x02, 0x01, 0x02, 0x03,
                                    0x06, 0x06, 'T', 'I', 't', 'e', 'm', 'A', 0x02, 0x00, 0x06, 0x05, 'f', 'i', 'r', 's', 't',
                                    0x02, 0x00, 0x02, 0x00, 0x06, 0x06, 's', 'e', 'c', 'o', 'n', 'd',
                                    0x06, 0x06, 'T', 'I', 't', 'e', 'm', 'B', 0x02, 0x00, 0x06, 0x05, 't', 'h', 'i', 'r', 'd',
                                    0x02, 0x07});

// The older layout: the count first, no signature or version.
const std::string olderFixture = bytes({0x02, 0x02, 0x06, 0x06, 'T', 'I', 't', 'e', 'm', 'A', 0x02, 0x00, 0x06, 0x01, 'x',
    0x02, 0x00, 0x02, 0x00, 0x06, 0x01, 'y'});

std::string written(const XCollection& collection)
{
    tk::MemoryStream stream;
    tk::Writer writer(stream);
    collection.writeToFiler(writer);
    return stream.dataString();
}

// The stream gets a name because read errors end with it in parentheses. An exception passes
// through to the caller, who can then look at what the collection still holds.
void read(XCollection& collection, const std::string& data)
{
    tk::MemoryStream stream(data);
    stream.setName("effects.bin");
    tk::Reader reader(stream);
    collection.readFromFiler(reader);
}

// An item without a name still contributes the space, so an unnamed B gives "TItemB " with a
// trailing blank.
std::vector<std::string> names(const XCollection& collection)
{
    std::vector<std::string> result;
    for (int i = 0; i < collection.count(); ++i)
        result.push_back(collection.item(i)->className() + " " + collection.item(i)->name());
    return result;
}

class XCollectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerTestItemClasses(); }
};

TEST_F(XCollectionTest, StreamNamesEachClassOnceAndRoundTripsByteExactly)
{
    XCollection collection;
    collection.create(ItemA::staticItemClass()).setName("first");
    collection.create(ItemA::staticItemClass()).setName("second");
    auto& b = static_cast<ItemB&>(collection.create(ItemB::staticItemClass()));
    b.setName("third");
    b.setValue(7);
    EXPECT_EQ(written(collection), xcolFixture);
    // The same number follows the XCOL signature in the bytes.
    EXPECT_EQ(collection.archiveVersion(), 1);

    XCollection copy;
    read(copy, xcolFixture);
    EXPECT_EQ(names(copy), (std::vector<std::string> {"TItemA first", "TItemA second", "TItemB third"}));
    EXPECT_EQ(static_cast<ItemB*>(copy.item(2))->value(), 7);
    EXPECT_EQ(copy.item(1)->collection(), &copy);
    EXPECT_EQ(copy.archiveVersion(), 1);
    // Writing the copy again catches a loss in reading that the checks above do not look at.
    EXPECT_EQ(written(copy), xcolFixture);
}

TEST_F(XCollectionTest, ReadsTheOlderLayoutAndReplacesWhatWasThere)
{
    XCollection collection;
    // This B must be gone after the read, which replaces the content instead of appending to it.
    collection.create(ItemB::staticItemClass());
    read(collection, olderFixture);
    EXPECT_EQ(names(collection), (std::vector<std::string> {"TItemA x", "TItemA y"}));
    // The older bytes carry no version number of their own, so 0 is reported.
    EXPECT_EQ(collection.archiveVersion(), 0);

    // A stream whose first value cannot be read holds no items.
    read(collection, "");
    EXPECT_EQ(collection.count(), 0);
}

TEST_F(XCollectionTest, DamagedStreamsNameTheProblemAndTheStream)
{
    const std::string header = bytes({0x04, 'X', 'C', 'O', 'L', 0x02, 0x01});
    // One nameless A in full: its class name, the item version 0 and a string of length 0.
    const std::string itemA = bytes({0x06, 0x06, 'T', 'I', 't', 'e', 'm', 'A', 0x02, 0x00, 0x06, 0x00});
    const std::string unique = bytes({0x06, 0x0B, 'T', 'U', 'n', 'i', 'q', 'u', 'e', 'I', 't', 'e', 'm', 0x02, 0x00, 0x06, 0x00});
    struct Case {
        std::string data;
        std::string message;
        // Items read completely before the failure stay in the collection; the one that failed
        // does not.
        int itemsKept;
    };
    // The first case announces two items, but the second refers to class index 1 when only TItemA,
    // index 0, has been named. One-byte integers are signed, so 0xFF reads as -1. The count
    // 0x7FFFFFFF is refused although a whole item follows it, and nothing is kept. Cutting four
    // bytes off the fixture ends the data inside the name "third", which leaves the two A items.
    const std::vector<Case> cases {
        {header + bytes({0x02, 0x02}) + itemA + bytes({0x02, 0x01, 0x02, 0x00, 0x06, 0x00}), "Invalid classlistIndex: 1", 1},
        {header + bytes({0x02, 0x01, 0x02, 0xFF}), "Invalid classlistIndex: -1", 0},
        {header + bytes({0x02, 0x01, 0x06, 0x04, 'T', 'N', 'o', 'p'}), "Class TNop unknown. Add the relevant unit to your \"uses\".", 0},
        {header + bytes({0x02, 0xFF}), "Invalid item count: -1", 0},
        {header + bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F}) + itemA, "Invalid item count: 2147483647", 0},
        {xcolFixture.substr(0, xcolFixture.size() - 4), "Stream read error", 2},
        {header + bytes({0x02, 0x01, 0x06, 0x06, 'T', 'I', 't', 'e', 'm', 'A', 0x02, 0x01}), "TItemA: unknown archive version 1", 0},
        {header + bytes({0x02, 0x02}) + unique + unique, "Addition of TUniqueItem to TXCollection rejected.", 1},
    };
    for (const Case& c : cases) {
        XCollection collection;
        try {
            read(collection, c.data);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const tk::ReadError& error) {
            EXPECT_EQ(error.message(), c.message + " (effects.bin)");
        }
        EXPECT_EQ(collection.count(), c.itemsKept) << c.message;
    }
}

// The limit works in both directions between UniqueItem and UniqueChild: whichever is present
// first blocks the other. An unrelated class, or a second item of an ordinary class, is still
// accepted.
TEST_F(XCollectionTest, UniqueClassesAdmitOneItemOfTheirKind)
{
    struct Case {
        const ItemClass& present;
        const ItemClass& added;
        bool accepted;
    };
    const std::vector<Case> cases {
        {UniqueItem::staticItemClass(), UniqueItem::staticItemClass(), false},
        {UniqueItem::staticItemClass(), UniqueChild::staticItemClass(), false},
        {UniqueChild::staticItemClass(), UniqueItem::staticItemClass(), false},
        {UniqueItem::staticItemClass(), ItemA::staticItemClass(), true},
        {ItemA::staticItemClass(), ItemA::staticItemClass(), true},
    };
    for (const Case& c : cases) {
        XCollection collection;
        collection.create(c.present);
        EXPECT_EQ(collection.canAdd(c.added), c.accepted) << c.present.name() << " then " << c.added.name();
    }

    XCollection collection;
    collection.create(UniqueItem::staticItemClass());
    try {
        collection.create(UniqueChild::staticItemClass());
        ADD_FAILURE() << "a second unique item was accepted";
    } catch (const tk::AssertionFailed& error) {
        EXPECT_THAT(error.message(), HasSubstr("Addition of TUniqueChild to TXCollection rejected."));
    }
    // A refused item stays with its caller: collection() is still null afterwards, so the
    // unique_ptr remains the one owner and frees it.
    auto free = std::make_unique<UniqueItem>();
    EXPECT_THROW(collection.add(free.get()), tk::AssertionFailed);
    EXPECT_EQ(free->collection(), nullptr);
    EXPECT_EQ(collection.count(), 1);
}

// A collection that takes items of class A only.
class OnlyA : public XCollection {
public:
    const ItemClass& itemsClass() const override { return ItemA::staticItemClass(); }
};

// The same limit shows up as two exception types: AssertionFailed from direct calls and ReadError
// from a stream. The fixture's two A items are kept, and the B in third place ends the read.
TEST_F(XCollectionTest, ItemsClassLimitsWhatMayJoinAlsoFromStreams)
{
    OnlyA collection;
    EXPECT_THROW(collection.create(ItemB::staticItemClass()), tk::AssertionFailed);
    // With no B to find, getOrCreate() has to create one and meets the same refusal.
    EXPECT_THROW(collection.getOrCreate(ItemB::staticItemClass()), tk::AssertionFailed);
    EXPECT_THROW(read(collection, xcolFixture), tk::ReadError);
    EXPECT_EQ(names(collection), (std::vector<std::string> {"TItemA first", "TItemA second"}));
}

TEST_F(XCollectionTest, ItemsMoveBetweenCollectionsAndLeaveWhenDeleted)
{
    XCollection first;
    XCollection second;
    XCollectionItem& a = first.create(ItemA::staticItemClass());
    XCollectionItem& b = first.create(ItemB::staticItemClass());
    // Adding an item that belongs to another collection moves it: add() returns its new index 0,
    // and b slides from index 1 to 0 in the first collection.
    EXPECT_EQ(second.add(&a), 0);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(a.collection(), &second);
    EXPECT_EQ(b.index(), 0);

    second.add(new ItemB);
    // Moving the last item down or the first item up changes nothing, so a is still at 0 until the
    // item after it moves up.
    second.item(1)->moveDown();
    a.moveUp();
    EXPECT_EQ(second.indexOf(&a), 0);
    second.item(1)->moveUp();
    EXPECT_EQ(second.indexOf(&a), 1);

    // Deleting an item takes it out of its collection, which leaves B alone at index 0. The first
    // getOrCreate() therefore finds that B, while the second appends a new A at index 1. The
    // reference a must not be used from here on.
    delete &a;
    EXPECT_EQ(second.count(), 1);
    EXPECT_EQ(&second.getOrCreate(ItemB::staticItemClass()), second.item(0));
    EXPECT_EQ(second.getOrCreate(ItemA::staticItemClass()).index(), 1);
    // With two items the valid indexes are 0 and 1; for 2 the two calls throw different exception
    // types.
    EXPECT_THROW(second.deleteItem(2), tk::AssertionFailed);
    EXPECT_THROW(second.item(2), tk::ListError);
}

TEST_F(XCollectionTest, AssignCopiesItemsAndNamePathsFollowTheOwner)
{
    XCollection source;
    source.create(ItemA::staticItemClass()).setName("Alpha");
    auto& b = static_cast<ItemB&>(source.create(ItemB::staticItemClass()));
    b.setValue(3);
    XCollection copy;
    // This item must disappear, as assign() replaces the content.
    copy.create(UniqueItem::staticItemClass());
    copy.assign(source);
    EXPECT_EQ(names(copy), (std::vector<std::string> {"TItemA Alpha", "TItemB "}));
    EXPECT_EQ(static_cast<ItemB*>(copy.item(1))->value(), 3);
    EXPECT_EQ(copy.indexOfName("Alpha"), 0);
    // Name lookup is case-sensitive and gives -1 when nothing matches.
    EXPECT_EQ(copy.indexOfName("alpha"), -1);

    // Declared before the collection it owns, so that it is destroyed after it.
    tk::Component owner;
    owner.setName("Cube1");
    XCollection owned(&owner);
    owned.create(ItemA::staticItemClass());
    owned.create(ItemA::staticItemClass());
    // The path joins the owner's name and the item's index. Without an owner it starts at the
    // collection's class name, and even an item named Alpha is given by index.
    EXPECT_EQ(owned.item(1)->namePath(), "Cube1.XCollection[1]");
    EXPECT_EQ(copy.item(0)->namePath(), "TXCollection[0]");
}

} // namespace
} // namespace engine
