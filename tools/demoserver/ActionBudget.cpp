// The token bucket of a client's world actions.
#include "tools/demoserver/ActionBudget.h"

#include <algorithm>

namespace kesto {

// Hands out tokens that are refilled on demand inside Take, from the time passed since the last
// refill, so no timer is needed.
TActionBudget::TActionBudget(uint32_t nowMs)
    : FLastRefillMs(nowMs)
{
}

bool TActionBudget::Take(uint32_t nowMs)
{
    uint32_t elapsed = nowMs - FLastRefillMs;
    uint32_t refills = elapsed / kRefillMs;
    if (refills > 0) {
        FTokens = static_cast<int32_t>(std::min<uint32_t>(kBurst, static_cast<uint32_t>(FTokens) + refills));
        // Advances by whole refills only, so the remainder counts later: 60 ms give 2 tokens and
        // carry 10 ms over.
        FLastRefillMs += refills * kRefillMs;
    }
    if (FTokens == 0)
        return false;
    --FTokens;
    return true;
}

} // namespace kesto
