// The game clock (10 ms ticks since start), the system millisecond counter and the wall clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace kesto {

/// Ticks added to GameTick every 10 ms.
inline constexpr int32_t GameTickStep = 1;

/// The tick `duration` ticks after `tick`, held inside the 32-bit range, so a huge duration (from the
/// server, say) means "for a very long time" instead of wrapping into the past.
constexpr int32_t TickAfter(int32_t tick, int64_t duration)
{
    int64_t end = static_cast<int64_t>(tick) + duration;
    return end > INT32_MAX ? INT32_MAX : end < INT32_MIN ? INT32_MIN : static_cast<int32_t>(end);
}

/// A local calendar date and time, as the log and capture files print it.
struct TDateTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

/// Every reader of time goes through this interface, so a test can drive time by hand.
class IClock {
public:
    virtual ~IClock() = default;
    /// 10 ms ticks since the clock started; wraps like a signed 32-bit counter.
    virtual int32_t GameTick() const = 0;
    /// The system millisecond counter; wraps at 2^32.
    virtual uint32_t Milliseconds() const = 0;
    /// The local date and time.
    virtual TDateTime Now() const = 0;
};

/// The real clock: ticks from the monotonic clock, counted from construction.
class TSystemClock final : public IClock {
public:
    TSystemClock();
    int32_t GameTick() const override;
    uint32_t Milliseconds() const override;
    TDateTime Now() const override;

private:
    std::chrono::steady_clock::time_point FStart;
};

/// A clock that moves only when a test advances it.
class TTestClock final : public IClock {
public:
    int32_t GameTick() const override;
    uint32_t Milliseconds() const override;
    TDateTime Now() const override { return FNow; }

    /// Moves the clock on by whole ticks (10 ms each).
    void AdvanceTicks(int32_t ticks) { FElapsedMs += static_cast<int64_t>(ticks) * 10; }
    void AdvanceMilliseconds(int64_t ms) { FElapsedMs += ms; }
    void SetNow(const TDateTime& now) { FNow = now; }

private:
    int64_t FElapsedMs = 0;
    TDateTime FNow { 2026, 1, 2, 3, 4, 5, 0 };
};

} // namespace kesto
