// Client guards.
#include "shell/ClientGuard.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/MainLoop.h"
#include "platform/ProcessWatch.h"

#include <cstdlib>

namespace kesto {

using namespace literals;

// Watches the process for a tracer and for a game clock that runs at a different speed from an
// independent one. The inputs are plain functions, so the checks themselves never touch the system
// directly. CheckAtStart takes the first clock pair as FAnchor; each later Watch looks for a
// tracer first and then compares clock movement since that anchor. StartWatch repeats this on a
// loop timer until the first alarm, so the loop must outlive the guard.
TGuardInputs ProcessGuardInputs(const IClock& clock)
{
    return TGuardInputs { .Status = ReadOwnProcessStatus, .Clocks = [&clock]() -> std::optional<TClockPair> {
                             uint32_t game = clock.Milliseconds();
                             std::optional<int64_t> independent = IndependentClockMilliseconds();
                             if (!independent)
                                 return std::nullopt;
                             return TClockPair { .Game = game, .Independent = *independent };
                         } };
}

std::string GuardAlarmText(TGuardAlarm alarm)
{
    switch (alarm) {
    case TGuardAlarm::None:
        break;
    case TGuardAlarm::Debugger:
        return "偵測到除錯程式，用戶端即將關閉。"_big5;
    case TGuardAlarm::SpeedChanger:
        return "偵測到變速程式，用戶端即將關閉。"_big5;
    }
    return {};
}

TClientGuard::TClientGuard(TGuardInputs inputs)
    : FInputs(std::move(inputs))
{
}

TClientGuard::~TClientGuard()
{
    // FLoop is null until StartWatch, so a guard that made only the start check has no timer to
    // destroy.
    if (FLoop != nullptr)
        FLoop->DestroyTimer(FTimer);
}

TGuardAlarm TClientGuard::CheckAtStart()
{
    FAnchor = FInputs.Clocks();
    return TracerPidOf(FInputs.Status()) != 0 ? TGuardAlarm::Debugger : TGuardAlarm::None;
}

TGuardAlarm TClientGuard::Watch()
{
    if (TracerPidOf(FInputs.Status()) != 0)
        return TGuardAlarm::Debugger;
    return CheckClocks();
}

TGuardAlarm TClientGuard::CheckClocks()
{
    std::optional<TClockPair> now = FInputs.Clocks();
    if (!now)
        return TGuardAlarm::None;
    // No pair could be read at the start; the first readable one becomes the anchor and there is
    // nothing to compare yet.
    if (!FAnchor) {
        FAnchor = now;
        return TGuardAlarm::None;
    }
    // The counter wraps at 2^32 ms; an unsigned difference is right across the wrap.
    int64_t game = static_cast<uint32_t>(now->Game - FAnchor->Game);
    // Across a wrap, a game counter going from 4294967000 to 704 counts as 1000 ms moved.
    int64_t independent = now->Independent - FAnchor->Independent;
    // Game 36000 against independent 30000 is 6000 apart and trips; exactly 5000 apart does not.
    if (std::llabs(game - independent) > kDriftMargin)
        return TGuardAlarm::SpeedChanger;
    // Reached only after the drift test passed, so a pair that trips never becomes the anchor.
    if (independent >= kAnchorSpan)
        FAnchor = now;
    return TGuardAlarm::None;
}

void TClientGuard::StartWatch(TMainLoop& loop, std::function<void(TGuardAlarm)> alarm)
{
    FLoop = &loop;
    FTimer = loop.CreateTimer(kWatchInterval, [this, alarm = std::move(alarm)] {
        TGuardAlarm found = Watch();
        if (found == TGuardAlarm::None)
            return;
        // The box that follows runs a loop of its own, where this timer would fire again; the handler
        // goes with the timer, so the callback is kept first.
        std::function<void(TGuardAlarm)> tell = alarm;
        // This ends the life of the running handler's captures; after it only the locals `found`
        // and `tell` may be used.
        FLoop->DestroyTimer(FTimer);
        tell(found);
    });
}

} // namespace kesto
