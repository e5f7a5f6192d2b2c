// Game clock.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace kesto {
namespace {

    TEST(TTestClock, MovesOnlyWhenAdvanced)
    {
        TTestClock clock;
        EXPECT_EQ(clock.GameTick(), 0);
        // One tick is 10 ms, so 25 ticks read as 250 ms.
        clock.AdvanceTicks(25);
        EXPECT_EQ(clock.GameTick(), 25);
        EXPECT_EQ(clock.Milliseconds(), 250u);
        // Time below a whole tick is kept: 259 ms still reads as tick 25, and one more millisecond
        // makes 260 and tick 26.
        clock.AdvanceMilliseconds(9);
        EXPECT_EQ(clock.GameTick(), 25) << "a tick is a whole 10 ms";
        clock.AdvanceMilliseconds(1);
        EXPECT_EQ(clock.GameTick(), 26);
    }

    TEST(TTestClock, WrapsLikeASigned32BitCounter)
    {
        TTestClock clock;
        clock.AdvanceTicks(INT32_MAX);
        // The tick count has to wrap here, not stop at the maximum.
        clock.AdvanceTicks(1);
        EXPECT_EQ(clock.GameTick(), INT32_MIN);
    }

    TEST(TSystemClock, StartsAtZeroAndNeverGoesBack)
    {
        TSystemClock clock;
        int32_t first = clock.GameTick();
        EXPECT_GE(first, 0);
        // One tick of slack covers a tick boundary passing between construction and the first
        // read.
        EXPECT_LE(first, 1);
        // Sleeping for at least 30 ms crosses more than one tick boundary, so the strict
        // comparison below holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_GT(clock.GameTick(), first);
        EXPECT_GT(clock.Now().Year, 2000);
    }

} // namespace
} // namespace kesto
