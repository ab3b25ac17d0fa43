/*
 * Tests the object model beneath streaming: ownership and unique names, references cleared on
 * deletion, class lookup, events and collections. The widgets are created with new and handed to a
 * form, so the tests also rely on the rule that an owner deletes what it owns and that a deleted
 * component leaves its owner. Error texts are compared in full where they must name a class.
 */
#include "TestComponents.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/base/StringUtils.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace tk;
using namespace tk::test;

TEST(Component, OwnerFreesChildrenAndNamesAreUnique)
{
    auto* form = new TestForm;
    auto* a = new TestWidget(form);
    a->setName("Alpha");
    auto* b = new TestWidget(form);
    // Names clash regardless of case, and a name may not begin with a digit. A refused name leaves
    // b free to take another one.
    EXPECT_THROW(b->setName("ALPHA"), Exception);
    EXPECT_THROW(b->setName("1st"), Exception);
    b->setName("Beta");
    EXPECT_EQ(form->findComponent("alpha"), a);
    EXPECT_EQ(b->componentIndex(), 1);
    delete a;
    EXPECT_EQ(form->componentCount(), 1);
    EXPECT_EQ(form->findComponent("Alpha"), nullptr);
    // Deleting the form deletes Beta; ASan reports a leak or double free otherwise.
    delete form;
}

TEST(Component, FreeNotificationClearsReferences)
{
    TestForm form;
    auto* target = new TestWidget(&form);
    auto* holder = new TestWidget(&form);
    TestForm otherForm;
    auto* remote = new TestWidget(&otherForm);
    // The buddy belongs to another form, so the holder must hear of its deletion without sharing
    // an owner with it.
    holder->setBuddy(remote);
    delete remote;
    EXPECT_EQ(holder->buddy(), nullptr);
    holder->setBuddy(target);
    delete target;
    EXPECT_EQ(holder->buddy(), nullptr);
}

TEST(Component, AssignErrorNamesBothClasses)
{
    TestFont font;
    StringList list;
    try {
        font.assign(list);
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TTestFont");
    }
}

TEST(Component, ClassRegistryFindsByNameAndNamesTheUnknown)
{
    registerTestClasses();
    EXPECT_EQ(&findClass("ttestwidget"), &TestWidget::staticClassInfo());
    EXPECT_TRUE(TestWidget::staticClassInfo().inheritsFrom(Component::staticClassInfo()));
    EXPECT_NE(TestWidget::staticClassInfo().findProperty("tag"), nullptr);
    try {
        findClass("TNoSuchClass");
        FAIL();
    } catch (const ClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
    }
    // Component is registered as a class but cannot be created by itself.
    EXPECT_THROW(Component::staticClassInfo().create(nullptr), FilerError);
    const std::vector<const ClassInfo*> classes = registeredClasses();
    EXPECT_NE(std::find(classes.begin(), classes.end(), &TestWidget::staticClassInfo()), classes.end());
    // The list is ordered by compareText, the toolkit's own comparison, not by plain byte order.
    EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(),
        [](const ClassInfo* a, const ClassInfo* b) { return compareText(a->name(), b->name()) < 0; }));
}

TEST(Component, AnEventTakesACallThatIgnoresItsArgumentsAndOtherPropertiesRefuseOne)
{
    TestForm form;
    auto* widget = new TestWidget(&form);
    int calls = 0;
    const ClassInfo& info = TestWidget::staticClassInfo();
    info.findProperty("OnClick")->assignCall(*widget, [&calls] { ++calls; });
    widget->onClick(widget);
    EXPECT_EQ(calls, 1);
    // A call assigned directly has no handler name.
    EXPECT_EQ(widget->onClick.handlerName(), "");
    EXPECT_THROW(info.findProperty("Width")->assignCall(*widget, [] {}), Exception);
}

TEST(Collection, ItemIdsAreNeverReused)
{
    Collection items(Collection::factoryOf<TestItem>());
    int updates = 0;
    auto* first = items.add();
    auto* second = items.add();
    EXPECT_EQ(first->id(), 0);
    EXPECT_EQ(second->id(), 1);
    items.remove(0);
    // The new item takes position 0, but its id is 2: the freed id 0 stays unused, so an old id
    // cannot lead to a different item.
    auto* third = items.insert(0);
    EXPECT_EQ(third->id(), 2);
    EXPECT_EQ(third->index(), 0);
    EXPECT_EQ(items.findItemId(1), second);
    EXPECT_EQ(items.findItemId(0), nullptr);
    // The order is now second, third.
    second->setIndex(0);
    EXPECT_EQ(items.item(0), second);
    EXPECT_THROW(items.item(5), ListError);
    (void)updates;

    Collection copy(Collection::factoryOf<TestItem>());
    static_cast<TestItem*>(items.item(0))->setCaption("x");
    EXPECT_FALSE(copy.equals(items));
    // Deleting an item directly also takes it out of its collection.
    delete items.item(1);
    EXPECT_EQ(items.count(), 1);
}

TEST(Collection, AssignedToItselfKeepsItsItems)
{
    Collection items(Collection::factoryOf<TestItem>());
    auto* first = items.add();
    auto* second = items.add();
    // Clearing the target before copying would lose the items here, so the same two objects must
    // remain.
    items.assign(items);
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items.item(0), first);
    EXPECT_EQ(items.item(1), second);
}
