/*
 * Checks PersistentObjectList as a container of object pointers and as a stream format that names
 * classes. The stream tests compare against hand-built byte images and feed in damaged ones; the
 * others cover growth, editing, freeing and sorting. clear() only drops the pointers while clean()
 * also frees the objects, so tests with local objects end with the first and tests with loaded
 * objects with the second. The fixture counts the living test objects after each test, which
 * exposes a leak.
 */
#include "TestObjects.h"

#include "engine/core/objects/BinaryReader.h"
#include "engine/core/objects/FilerExceptions.h"
#include "engine/core/objects/PersistentObjectList.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::NotPersistentObject;
using test::OtherTestObject;
using test::TestObject;

// "TTestObject" and "TOtherTestObject" as UTF-16 strings (tag 18).
std::string wide(const std::string& text)
{
    // Only the lowest of the four length bytes is filled, so the text must be shorter than 256
    // characters, and plain ASCII, as each character becomes one unit. "TTestObject" gives 0x12,
    // 11, 0, 0, 0 and then 22 bytes.
    std::string out { '\x12', static_cast<char>(text.size()), 0, 0, 0 };
    for (const char c : text) {
        out.push_back(c);
        out.push_back(0);
    }
    return out;
}

// TearDown() runs after the test body has returned, so local objects are gone by then and a
// nonzero count means that a list failed to free something.
class PersistentObjectListTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerTestClasses(); }
    void TearDown() override { EXPECT_EQ(TestObject::alive(), 0); }

    // X, Y, X, nil
    static std::string image()
    {
        // Archive version 0 and a list begin, then the entries. The first object of a class is
        // preceded by the class name, a later one by the integer index of that name: the third
        // entry starts with 2, 0 for TTestObject. Each object's data is the integer 0 and its
        // value. The null entry is 8, 2, 0. The explicit lengths keep the zero bytes in the
        // literals.
        return std::string("\x02\x00\x01", 3) + wide("TTestObject") + std::string("\x02\x00\x02\x01", 4)
            + wide("TOtherTestObject") + std::string("\x02\x00\x02\x02", 4) + std::string("\x02\x00\x02\x00\x02\x03", 6)
            + std::string("\x08\x02\x00", 3) + std::string(1, '\0');
    }
};

TEST_F(PersistentObjectListTest, NamesEachClassOnceThenReusesItsIndex)
{
    TestObject x1(1), x2(3);
    OtherTestObject y(2);
    PersistentObjectList list;
    list.add(&x1);
    list.add(&y);
    list.add(&x2);
    list.add(nullptr);
    EXPECT_EQ(list.saveToString(), image());
    list.clear();
}

TEST_F(PersistentObjectListTest, ReadsNewObjectsOfTheNamedClasses)
{
    PersistentObjectList list;
    // Loading replaces the old content and has to free it; otherwise this object would still be
    // counted in TearDown().
    list.add(new TestObject(99));
    list.loadFromString(image());
    ASSERT_EQ(list.count(), 4);
    const int values[] = { 1, 2, 3 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<TestObject*>(list.item(i))->value(), values[i]);
    const tk::Persistent& second = *list.item(1);
    const tk::Persistent& third = *list.item(2);
    // typeid on a reference gives the type of the object itself, which shows that the class name
    // and the class index each led to the right class.
    EXPECT_EQ(typeid(second), typeid(OtherTestObject));
    EXPECT_EQ(typeid(third), typeid(TestObject));
    EXPECT_EQ(list.item(3), nullptr);
    list.clean();
}

TEST_F(PersistentObjectListTest, HostileImagesAreRejected)
{
    const std::string head("\x02\x00\x01", 3);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With one class named so far, only index 0 is valid, so 1 is refused, and so is the byte
    // 0xFF, which reads as -1. Tag 5 starts a float, which cannot begin an entry, and the last row
    // announces version 1.
    const Case cases[] = {
        { "class index before any class", head + std::string("\x02\x00\x02\x00\x02\x01\x00", 7) },
        { "class index beyond the classes", head + wide("TTestObject") + std::string("\x02\x00\x02\x01\x02\x01\x02\x00\x02\x01\x00", 11) },
        { "negative class index", head + wide("TTestObject") + std::string("\x02\x00\x02\x01\x02\xFF\x02\x00\x02\x01\x00", 11) },
        { "class that is no persistent object", head + wide("TNotPersistentObject") + std::string(1, '\0') },
        { "unknown entry tag", head + std::string("\x05", 1) },
        { "missing list end", head + wide("TTestObject") + std::string("\x02\x00\x02\x01", 4) },
        { "wrong archive version", std::string("\x02\x01\x01\x00", 4) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PersistentObjectList list;
        // The rows fail with different exception types, so only the common base is checked.
        // clean() then frees the objects read before the failure.
        EXPECT_THROW(list.loadFromString(c.bytes), tk::Exception);
        list.clean();
    }
    PersistentObjectList list;
    EXPECT_THROW(list.loadFromString(head + wide("TNoSuchClass") + std::string(1, '\0')), tk::ClassNotFound);
}

TEST_F(PersistentObjectListTest, AFailedReadKeepsTheObjectsReadSoFar)
{
    PersistentObjectList list;
    // The second entry refers to class 0 but stops after the tag of its object's first integer.
    // That unfinished object must neither appear in the list nor stay alive.
    const std::string bytes = std::string("\x02\x00\x01", 3) + wide("TTestObject") + std::string("\x02\x00\x02\x04", 4)
        + std::string("\x02\x00\x02", 3);
    EXPECT_THROW(list.loadFromString(bytes), tk::ReadError);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(static_cast<TestObject*>(list.item(0))->value(), 4);
    list.clean();
}

// A list that frees its items in its destructor. That makes it fit to be an item itself: whoever
// deletes it also releases what it has read.
class NestedList : public PersistentObjectList {
public:
    ~NestedList() override { clean(); }
    static const tk::ClassInfo& staticClassInfo()
    {
        // Built on the first call and then reused, so the registry and the objects refer to one
        // ClassInfo. The lambda is how a reader creates the object from its stored name.
        static const tk::ClassInfo info("TNestedList", &PersistentObjectList::staticClassInfo(), {},
            [](tk::Component*) -> tk::Persistent* { return new NestedList; });
        return info;
    }
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }
};

TEST_F(PersistentObjectListTest, NestedListsMustOwnTheirItemsAndStayShallow)
{
    tk::registerClass(NestedList::staticClassInfo());
    // The outer header and the name TNestedList are followed by a complete inner image: its own
    // version and list begin, one TTestObject with value 5, and a list end. The last zero closes
    // the outer list.
    const std::string nested = std::string("\x02\x00\x01", 3) + wide("TNestedList") + std::string("\x02\x00\x01", 3)
        + wide("TTestObject") + std::string("\x02\x00\x02\x05\x00\x00", 6);
    PersistentObjectList list;
    list.loadFromString(nested);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(static_cast<PersistentObjectList*>(list.item(0))->count(), 1);
    list.clean();

    // A plain object list as an item would leak what it reads.
    EXPECT_THROW(list.loadFromString(std::string("\x02\x00\x01", 3) + wide("TPersistentObjectList")), tk::ReadError);

    std::string deep;
    // Each round opens one more list inside the last and none is closed. The reader has to stop
    // with an error of its own before 2000 nested calls use up the stack.
    for (int i = 0; i < 2000; ++i)
        deep += std::string("\x02\x00\x01", 3) + wide("TNestedList");
    try {
        list.loadFromString(deep);
        // FAIL() would return at once and skip the clean-up and the unregistering below, leaving
        // the class known to later tests.
        ADD_FAILURE() << "read";
    } catch (const tk::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("nested too deep"), std::string::npos) << e.what();
    }
    list.clean();
    tk::unregisterClass(NestedList::staticClassInfo());
}

TEST_F(PersistentObjectListTest, GrowthFollowsTheDeltaOrTheExactNeed)
{
    PersistentObjectList list;
    TestObject a(1);
    list.add(&a);
    // The first item already makes room for 64. The 100 nulls added next need 101 places, more
    // than that, and the capacity becomes exactly 101.
    EXPECT_EQ(list.capacity(), 64);
    list.addNils(100);
    EXPECT_EQ(list.capacity(), 101);
    EXPECT_EQ(list.item(100), nullptr);
    // A capacity below the count cuts the list: the items beyond the tenth are dropped.
    list.setCapacity(10);
    EXPECT_EQ(list.count(), 10);
    // A request smaller than the present capacity never shrinks the list.
    list.requiredCapacity(5);
    EXPECT_EQ(list.capacity(), 10);
    list.clear();
    EXPECT_EQ(list.capacity(), 0);
    // Popping an empty list gives null instead of failing.
    EXPECT_EQ(list.pop(), nullptr);
}

TEST_F(PersistentObjectListTest, EditingKeepsTheOrder)
{
    TestObject a(0), b(1), c(2), d(3);
    PersistentObjectList list;
    for (TestObject* o : { &a, &b, &c, &d })
        list.add(o);
    list.move(0, 2); // b c a d
    list.insertNils(1, 2); // b nil nil c a d
    list.exchange(0, 5); // d nil nil c a b
    // The result is the index the object had, and the null entries before it count: c stands at 3.
    EXPECT_EQ(list.remove(&c), 3); // d nil nil a b
    list.pack(); // d a b
    std::vector<tk::Persistent*> order;
    for (int i = 0; i < list.count(); ++i)
        order.push_back(list.item(i));
    EXPECT_EQ(order, (std::vector<tk::Persistent*> { &d, &a, &b }));
    EXPECT_EQ(list.indexOf(&c), -1);
    EXPECT_EQ(list.pop(), &b);
    list.clear();
}

TEST_F(PersistentObjectListTest, FreeingOperationsFreeExactlyTheirObjects)
{
    PersistentObjectList list;
    for (int i = 0; i < 5; ++i)
        list.add(new TestObject(i));
    // The range is cut at the end of the list: of the ten items asked for, only 3 and 4 exist, so
    // three objects stay alive.
    list.deleteAndFreeItems(3, 10);
    EXPECT_EQ(TestObject::alive(), 3);
    list.deleteAndFree(0);
    list.popAndFree();
    EXPECT_EQ(TestObject::alive(), 1);
    // The object is already freed when the call returns; the result is its former index.
    EXPECT_EQ(list.removeAndFree(list.item(0)), 0);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(PersistentObjectListTest, SortOrdersByTheCompareFunction)
{
    std::vector<std::unique_ptr<TestObject>> objects;
    PersistentObjectList list;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 have no common factor, so the values are 0 to 39, each exactly once, in mixed
        // order. After sorting, each value therefore equals its position.
        objects.push_back(std::make_unique<TestObject>((i * 17) % 40));
        list.add(objects.back().get());
    }
    int calls = 0;
    const auto byValue = [&calls](tk::Persistent* a, tk::Persistent* b) {
        ++calls;
        return static_cast<TestObject*>(a)->value() - static_cast<TestObject*>(b)->value();
    };
    list.sort(byValue);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(static_cast<TestObject*>(list.item(i))->value(), i);

    PersistentObjectList single;
    single.add(objects[0].get());
    calls = 0;
    single.sort(byValue);
    // A single item needs no comparison, so the function must not be called at all.
    EXPECT_EQ(calls, 0);
    // The objects belong to the vector of unique_ptr, so both lists must only drop their pointers;
    // freeing them here would delete them twice.
    single.clear();
    list.clear();
}

} // namespace
} // namespace engine
