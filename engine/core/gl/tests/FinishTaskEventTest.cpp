/*
 * Checks an event that starts unset, releases all its waiting threads when set, and stays set
 * until reset.
 */
#include "engine/core/gl/FinishTaskEvent.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace engine;

TEST(FinishTaskEventTest, StartsUnsetAndReleasesEveryWaiterUntilReset)
{
    FinishTaskEvent event;
    EXPECT_FALSE(event.isSet());

    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&event] { event.wait(); });
    // A thread may reach wait() before or after this call, and must return in both cases.
    event.set();
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_TRUE(event.isSet());
    event.wait(); // a set event does not block

    event.reset();
    EXPECT_FALSE(event.isSet());
}
