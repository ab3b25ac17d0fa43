/*
 * Checks the clock's arithmetic against a source the test sets by hand, then the engine's clock
 * and its counter against real time, where only order and whole values can be asserted.
 */
#include "engine/core/system/MillisecondClock.h"

#include <gtest/gtest.h>

TEST(MillisecondClock, StartsAtZeroAndSplitsARepeatedMillisecond)
{
    double time = 5000;
    engine::MillisecondClock clock([&] { return time; });
    EXPECT_DOUBLE_EQ(clock.now(), 0.0);
    EXPECT_DOUBLE_EQ(clock.now(), 0.1);
    EXPECT_DOUBLE_EQ(clock.now(), 0.2);
    // A new millisecond restarts the tenths: 5003 - 5000 gives 3.0, not 3.2.
    time = 5003;
    EXPECT_DOUBLE_EQ(clock.now(), 3.0);
    EXPECT_DOUBLE_EQ(clock.now(), 3.1);
    time = 4000;
    EXPECT_DOUBLE_EQ(clock.now(), -1000.0);
}

TEST(MillisecondClock, EngineClockIsStrictlyIncreasingOverABurstOfCalls)
{
    double previous = engine::millisecondClock();
    for (int i = 0; i < 5; ++i) {
        const double next = engine::millisecondClock();
        EXPECT_GT(next, previous);
        previous = next;
    }
}

TEST(MillisecondClock, MonotonicSourceCountsWholeMillisecondsForward)
{
    double previous = engine::monotonicMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        const double next = engine::monotonicMilliseconds();
        // Many readings fall within one millisecond, so equal neighbours are allowed here.
        EXPECT_GE(next, previous);
        EXPECT_EQ(next, static_cast<double>(static_cast<long long>(next)));
        previous = next;
    }
}
