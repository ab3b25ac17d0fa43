/*
 * Checks the life cycle of rendering contexts: registration, creation, nested activation, sharing
 * and destruction. Fake contexts log the platform calls they receive in their events, so a test
 * can tell a real switch from mere counting. The current context, the current GL set and the
 * context manager are shared by the whole process, so tests undo their activations and compare
 * counts with a starting value or with the fixture's three contexts. A context must be created
 * before it can be activated.
 */
#include "engine/core/tests/FakeContext.h"

#include "engine/core/gl/ContextError.h"
#include "engine/core/gl/ContextManager.h"
#include "engine/core/gl/CurrentGl.h"
#include "engine/core/gl/MultitextureCoordinator.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::FakeContext;
using engine::test::RecordingGl;
using Strings = std::vector<std::string>;

namespace {

// Holds three created contexts that share nothing with each other.
class ContextTest : public ::testing::Test {
protected:
    ContextTest()
    {
        for (FakeContext* context : {&m_first, &m_second, &m_third})
            context->createContext(nullptr);
    }

    RecordingGl m_driver;
    FakeContext m_first;
    FakeContext m_second;
    FakeContext m_third;
};

} // namespace

TEST(Context, NewContextHasItsDefaultsAndIsRegistered)
{
    // The manager is shared by the process, so the test compares with the count found at its
    // start.
    const int before = contextManager().contextCount();
    {
        FakeContext context;
        EXPECT_EQ(contextManager().contextCount(), before + 1);
        EXPECT_EQ(context.colorBits(), 32);
        EXPECT_EQ(context.depthBits(), 0);
        EXPECT_EQ(context.layer(), ContextLayer::MainPlane);
        EXPECT_EQ(context.acceleration(), ContextAcceleration::Unknown);
        EXPECT_EQ(context.antiAliasing(), AntiAliasing::Default);
        EXPECT_FALSE(context.isValid());
        EXPECT_FALSE(context.active());
        EXPECT_TRUE(context.isPreparationNeeded());
        // A context is a member of its own sharing group, and comes first in its list.
        EXPECT_EQ(context.sharedContexts(), std::vector<Context*> {&context});
        EXPECT_EQ(context.findCompatibleContext(), nullptr);
        EXPECT_EQ(context.multitextureCoordinator().mapTexCoordMode(), MapTexCoordMode::Null);
        EXPECT_THROW(context.activate(), ContextError);
        // The constructor has already registered the context, so a second registration raises.
        EXPECT_THROW(contextManager().registerContext(context), ContextError);
    }
    EXPECT_EQ(contextManager().contextCount(), before);
}

TEST_F(ContextTest, LifeCycleErrorsAreReported)
{
    EXPECT_THROW(m_first.createContext(nullptr), ContextError);
    m_first.activate();
    // The pixel settings are locked while the context is active; the refused call leaves 32 in
    // place, and the same call succeeds after deactivation.
    EXPECT_THROW(m_first.setColorBits(16), ContextError);
    EXPECT_EQ(m_first.colorBits(), 32);
    EXPECT_THROW(m_second.deactivate(), tk::AssertionFailed);
    m_first.deactivate();
    m_first.setColorBits(16);
    EXPECT_EQ(m_first.colorBits(), 16);
}

TEST_F(ContextTest, NestedActivationTouchesThePlatformOnce)
{
    m_first.activate();
    m_first.activate();
    EXPECT_EQ(currentContext(), &m_first);
    EXPECT_EQ(&currentGl(), &m_first.gl());
    EXPECT_EQ(currentMultitextureCoordinator(), &m_first.multitextureCoordinator());
    // The depth goes from 2 to 1, so the context stays current; the platform is told only when it
    // reaches 0.
    m_first.deactivate();
    EXPECT_EQ(currentContext(), &m_first);
    m_first.deactivate();
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(&currentGl(), &inactiveGl());
    EXPECT_EQ(currentMultitextureCoordinator(), nullptr);
    EXPECT_EQ(m_first.events, (Strings {"activate", "deactivate"}));

    m_first.events.clear();
    for (int level = 0; level < 3; ++level)
        m_first.activate();
    // Drops all three levels at once, with a single platform deactivation.
    m_first.setActive(false);
    EXPECT_EQ(m_first.activationCount(), 0);
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(m_first.events, (Strings {"activate", "deactivate"}));
}

TEST_F(ContextTest, FailedPlatformActivationCountsAsActive)
{
    // A failed activation still raises the depth and makes the context current, so callers can
    // keep their activate and deactivate calls paired.
    m_first.failActivation = true;
    m_first.activate();
    EXPECT_TRUE(contextActivationFailed());
    EXPECT_TRUE(m_first.active());
    EXPECT_EQ(currentContext(), &m_first);
    m_first.deactivate();
    // No "deactivate" is logged, because the platform never had the context active.
    EXPECT_EQ(m_first.events, Strings {"activate"});
    EXPECT_EQ(currentContext(), nullptr);
    m_first.failActivation = false;
    m_first.activate();
    EXPECT_FALSE(contextActivationFailed());
    m_first.deactivate();
}

TEST_F(ContextTest, DestroyingRestoresThePreviousContextAndItsDepth)
{
    m_first.activate();
    m_first.activate();
    // Destroying m_second must hand back m_first at depth 2, or the two deactivations below would
    // not balance.
    m_second.destroyContext();
    EXPECT_FALSE(m_second.isValid());
    EXPECT_EQ(currentContext(), &m_first);
    EXPECT_EQ(m_first.activationCount(), 2);
    m_first.deactivate();
    m_first.deactivate();

    // Destroying the current context brings nothing back.
    m_third.activate();
    m_third.destroyContext();
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(m_third.activationCount(), 0);
    EXPECT_THROW(m_third.activate(), ContextError);
}

TEST_F(ContextTest, LastDestroyNotificationsRunOnceNewestFirst)
{
    std::vector<int> order;
    // The element addresses serve as three distinct owner keys; their contents are not used.
    const int owners[3] {};
    contextManager().lastContextDestroyNotification(&owners[0], [&] { order.push_back(0); });
    contextManager().lastContextDestroyNotification(&owners[1], [&] { order.push_back(1); });
    contextManager().lastContextDestroyNotification(&owners[2], [&] { order.push_back(2); });
    // Owners 0, 1 and 2 registered in that order; with 1 removed, newest first gives 2, then 0.
    contextManager().removeNotification(&owners[1]);
    EXPECT_THROW(contextManager().removeNotification(&owners[1]), ContextError);

    // The notifications depend on the number of created contexts reaching zero, so no other
    // created context may exist here.
    ASSERT_EQ(contextManager().createdContextCount(), 3);
    m_first.destroyContext();
    m_second.destroyContext();
    EXPECT_TRUE(order.empty());
    m_third.destroyContext();
    EXPECT_EQ(order, (std::vector<int> {2, 0}));
    // The count rises to 1 and falls to 0 again, but the notifications were used up by the first
    // run, so the size stays 2.
    m_third.createContext(nullptr);
    m_third.destroyContext();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(ContextTest, SharingMergesGroupsAndAsksThePlatformOnce)
{
    m_first.shareLists(m_second);
    // The two are already in one group, so the platform is not asked again.
    m_first.shareLists(m_second);
    EXPECT_EQ(m_first.events, Strings {"share"});
    // Joining through m_first brings in m_second as well, though m_third never named it.
    m_third.shareLists(m_first);
    EXPECT_EQ(m_third.sharedContexts(), (std::vector<Context*> {&m_third, &m_first, &m_second}));
    EXPECT_EQ(m_first.sharedContexts(), (std::vector<Context*> {&m_first, &m_second, &m_third}));
    // Members learn the newcomer, not each other.
    EXPECT_EQ(m_second.sharedContexts(), (std::vector<Context*> {&m_second, &m_first, &m_third}));
    EXPECT_EQ(m_second.findCompatibleContext(), &m_first);

    // Destruction takes the context out of the other members' lists and leaves it alone in its
    // own.
    m_second.destroyContext();
    EXPECT_EQ(m_first.sharedContexts(), (std::vector<Context*> {&m_first, &m_third}));
    EXPECT_EQ(m_second.sharedContexts(), std::vector<Context*> {&m_second});

    FakeContext refusing;
    refusing.createContext(nullptr);
    // When the platform refuses, the groups must stay apart, or handles would reuse names that do
    // not exist in the other context.
    refusing.refuseSharing = true;
    refusing.shareLists(m_first);
    EXPECT_EQ(refusing.sharedContexts(), std::vector<Context*> {&refusing});
}

TEST(ContextManager, CreatesContextsOfTheLastRegisteredClass)
{
    ContextManager manager;
    // With no class registered, the result is null rather than an exception.
    EXPECT_EQ(manager.createContext(), nullptr);
    int made = 0;
    manager.addContextClass([&] {
        ++made;
        return std::make_unique<FakeContext>();
    });
    auto context = manager.createContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(made, 1);
    // The factory builds the context with its default constructor, so it belongs to the
    // process-wide manager and not to the local one that ran the factory.
    EXPECT_EQ(&context->manager(), &contextManager());
}
