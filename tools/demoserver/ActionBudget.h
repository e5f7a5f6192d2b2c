// TActionBudget: how many world actions one client may take in a burst and per second.
#pragma once

#include <cstdint>

namespace kesto {

/// A token bucket. The client's own sending rules let one message of each code through every 250 ms,
/// so a player's moves, turns, speech, attacks and clicks together stay well below the refill rate;
/// only a client that floods the server, whose every action may fan out to all other players' output
/// queues, runs dry. Its surplus actions are ignored so the others' queues stay short.
class TActionBudget {
public:
    static constexpr int32_t kBurst = 40;
    static constexpr uint32_t kRefillMs = 25;

    explicit TActionBudget(uint32_t nowMs);

    /// Takes one action; false when the budget is spent.
    bool Take(uint32_t nowMs);

private:
    int32_t FTokens = kBurst;
    uint32_t FLastRefillMs;
};

} // namespace kesto
