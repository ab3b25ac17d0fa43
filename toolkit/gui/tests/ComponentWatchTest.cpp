#include "FreedPageHeap.h"

#include "toolkit/base/ComponentWatch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tk::Component;
using tk::ComponentWatch;

// Deleted watches and components fault at any touch: the freed-page heap guards their blocks.
class ComponentWatchTest : public ::testing::Test {
    testsupport::GuardEveryBlock guard;
};

TEST_F(ComponentWatchTest, EveryWatchOfADeletedComponentTurnsNull)
{
    auto* target = new Component(nullptr);
    ComponentWatch<Component> first(target);
    ComponentWatch<Component> second(target);
    delete target;
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
}

// A watch links one way, from its target: one that went first must leave nothing of itself in
// the target's list for the target's deletion to tell.
TEST_F(ComponentWatchTest, AWatchThatGoesFirstIsNotToldOfItsTargetsDeletion)
{
    auto* target = new Component(nullptr);
    auto watch = std::make_unique<ComponentWatch<Component>>(target);
    watch.reset();
    delete target;
}

TEST_F(ComponentWatchTest, AWatchMovedToAnotherTargetHearsOnlyOfTheNewOne)
{
    auto* old = new Component(nullptr);
    auto* now = new Component(nullptr);
    auto watch = std::make_unique<ComponentWatch<Component>>(old);
    watch->reset(now);
    delete old;
    EXPECT_EQ(watch->get(), now);
    watch.reset();
    delete now;
}

} // namespace
