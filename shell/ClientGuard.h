// TClientGuard: the client guards, a debugger check at start and a watch every few seconds for a
// tracer attached later and for a speed changer; the caller closes the client when one trips.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kesto {

class IClock;
class TMainLoop;

/// The game clock's millisecond counter and the independent clock, read one right after the other.
struct TClockPair {
    uint32_t Game = 0; ///< wraps at 2^32, as the counter does
    int64_t Independent = 0;
};

/// What the guard reads; the program reads the process, tests hand in texts and clocks of their own.
struct TGuardInputs {
    /// The process status text (as /proc/self/status).
    std::function<std::string()> Status;
    /// Both clocks; nothing when there is no independent clock, and the speed watch then stays quiet.
    std::function<std::optional<TClockPair>()> Clocks;
};

/// The inputs of this process: its /proc status, and `clock`'s counter against the raw monotonic clock.
TGuardInputs ProcessGuardInputs(const IClock& clock);

enum class TGuardAlarm { None, Debugger, SpeedChanger };

/// The box text of an alarm (Big5, before the string table replaces it); empty for None.
std::string GuardAlarmText(TGuardAlarm alarm);

/// The speed watch compares how far the two clocks moved since an anchor pair. Both are read at the same
/// moment and both stand still while the machine sleeps, so neither a loaded machine nor a suspend moves
/// them apart; only the time adjustment of the game clock does, at most 0.05 % (30 ms a minute). A speed
/// changer that runs the game clock 10 % fast or slow is 6 s off within a minute.
class TClientGuard {
public:
    /// How often the watch runs, in milliseconds.
    static constexpr uint32_t kWatchInterval = 5000;
    /// The drift between the clocks that trips the watch, in milliseconds.
    static constexpr int64_t kDriftMargin = 5000;
    /// After this much independent time the anchor moves to the latest pair, so the adjustment of the
    /// game clock never adds up over a long session.
    static constexpr int64_t kAnchorSpan = 60000;

    explicit TClientGuard(TGuardInputs inputs);
    ~TClientGuard();
    TClientGuard(const TClientGuard&) = delete;
    TClientGuard& operator=(const TClientGuard&) = delete;

    /// The start check: Debugger while a tracer is attached. Takes the first anchor pair.
    TGuardAlarm CheckAtStart();
    /// One watch: Debugger when a tracer is attached now, SpeedChanger when the game clock moved more
    /// than kDriftMargin further or less far than the independent one since the anchor.
    TGuardAlarm Watch();

    /// Runs Watch every kWatchInterval on the loop's window thread; the first alarm stops the timer and
    /// is handed to `alarm`.
    void StartWatch(TMainLoop& loop, std::function<void(TGuardAlarm)> alarm);

private:
    TGuardAlarm CheckClocks();

    TGuardInputs FInputs;
    std::optional<TClockPair> FAnchor;
    TMainLoop* FLoop = nullptr;
    uint32_t FTimer = 0;
};

} // namespace kesto
