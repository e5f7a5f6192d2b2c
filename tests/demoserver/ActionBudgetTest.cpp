// The token bucket of a client's world actions.
#include "tools/demoserver/ActionBudget.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    int32_t TakeAll(TActionBudget& budget, uint32_t nowMs)
    {
        int32_t taken = 0;
        while (budget.Take(nowMs))
            ++taken;
        return taken;
    }

    TEST(ActionBudget, ABurstThenOneActionPerRefillAndNeverMoreThanABurst)
    {
        // Near the wrap of the millisecond counter, so the arithmetic must hold across it.
        uint32_t start = 0xFFFFFFFFu - 30;
        TActionBudget budget(start);
        EXPECT_EQ(TakeAll(budget, start), TActionBudget::kBurst);
        EXPECT_EQ(TakeAll(budget, start + TActionBudget::kRefillMs - 1), 0);
        EXPECT_EQ(TakeAll(budget, start + TActionBudget::kRefillMs), 1);
        EXPECT_EQ(TakeAll(budget, start + 3 * TActionBudget::kRefillMs + 10), 2)
            << "time left over counts on";
        EXPECT_EQ(TakeAll(budget, start + 4 * TActionBudget::kRefillMs), 1);
        EXPECT_EQ(TakeAll(budget, start + 1000000), TActionBudget::kBurst);
    }

} // namespace
} // namespace kesto
