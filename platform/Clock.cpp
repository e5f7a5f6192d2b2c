// System and test clocks.
#include "platform/Clock.h"

#include <ctime>

namespace kesto {

namespace {

    // Supplies game ticks, a millisecond counter and local time from the system clocks, and the
    // test clock's readings from a count advanced by hand. Both clocks get ticks through one
    // conversion, so they round down and wrap alike: 29 ms gives 2 ticks. System ticks count from
    // construction but the millisecond counter from the steady clock's own epoch, so the two are
    // not comparable.
    int32_t TicksFromMilliseconds(int64_t ms)
    {
        // The counter wraps like the 32-bit counter it stands for, after about 248 days.
        return static_cast<int32_t>(static_cast<uint32_t>(ms / 10 * GameTickStep));
    }

} // namespace

TSystemClock::TSystemClock()
    : FStart(std::chrono::steady_clock::now())
{
}

int32_t TSystemClock::GameTick() const
{
    auto elapsed = std::chrono::steady_clock::now() - FStart;
    return TicksFromMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

uint32_t TSystemClock::Milliseconds() const
{
    auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

TDateTime TSystemClock::Now() const
{
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0, hence the offsets.
    return TDateTime { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec, static_cast<int>(ms) };
}

int32_t TTestClock::GameTick() const { return TicksFromMilliseconds(FElapsedMs); }

uint32_t TTestClock::Milliseconds() const { return static_cast<uint32_t>(FElapsedMs); }

} // namespace kesto
