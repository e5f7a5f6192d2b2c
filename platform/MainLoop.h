// TMainLoop: the one thread's loop over input, socket readiness and window timers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kesto {

class IBackend;
class IClock;
struct TInputEvent;

using TTimerId = uint32_t;

enum class TTimerKind {
    /// Fires in every loop, modal ones included, as a Windows timer does.
    Window,
    /// Fires only in the outermost loop: it pauses while a modal box runs (the frame timer).
    Idle,
};

/// Something with a file descriptor the loop waits on; the client socket is one.
class ISocketWatch {
public:
    virtual ~ISocketWatch() = default;
    /// The descriptor to wait on, or -1 for none.
    virtual int Fd() const = 0;
    /// poll() events wanted now (0 for none).
    virtual short WantedEvents() const = 0;
    /// True when the watch has an event to deliver without waiting.
    virtual bool HasPending() const = 0;
    /// Delivers what `revents` reports (0 when only pending events are due). May destroy any watch.
    virtual void Dispatch(short revents) = 0;
};

/// Runs everything of the client on one thread. Each pass delivers queued input, then socket
/// events, then every timer that is due, in due order. A timer that fell behind fires once and is
/// next due one interval after that call began: there is no catch-up. Timers may be created,
/// enabled, disabled, re-timed and destroyed from inside any handler, their own included.
class TMainLoop {
public:
    using TInputHandler = std::function<void(const TInputEvent&)>;

    TMainLoop(IBackend& backend, const IClock& clock);
    ~TMainLoop();
    TMainLoop(const TMainLoop&) = delete;
    TMainLoop& operator=(const TMainLoop&) = delete;

    IBackend& Backend() const { return FBackend; }

    /// Windows timers never fire more often than every 10 ms; a shorter interval is raised to it.
    static constexpr uint32_t kMinimumInterval = 10;

    /// A timer first due one interval from now when enabled.
    TTimerId CreateTimer(uint32_t intervalMs, std::function<void()> handler,
        TTimerKind kind = TTimerKind::Window, bool enabled = true);
    /// Unknown ids are ignored, so a handler may destroy a timer that is already gone.
    void DestroyTimer(TTimerId id);
    /// Enabling (again) makes the timer due one interval from now.
    void SetTimerEnabled(TTimerId id, bool enabled);
    /// A new interval starts counting from now.
    void SetTimerInterval(TTimerId id, uint32_t intervalMs);
    bool TimerEnabled(TTimerId id) const;

    /// Receives every input event outside modal loops, and activation events always.
    void SetInputHandler(TInputHandler handler) { FInputHandler = std::move(handler); }
    /// Queues an event to be delivered on the next pass, before the backend's own.
    void PostInput(const TInputEvent& event);

    void AddWatch(ISocketWatch& watch);
    void RemoveWatch(ISocketWatch& watch);

    /// Runs passes, waiting between them, until Quit.
    void Run();
    void Quit() { FQuitting = true; }
    bool Quitting() const { return FQuitting; }

    /// One pass over what is ready now, without waiting; true when anything was delivered.
    bool RunPending();
    /// Waits at most maxWaitMs for input, a socket or the next timer, then runs one pass.
    void RunOnce(int maxWaitMs);

    /// A nested loop for a modal box: mouse, key and text events go to `sink`, window timers and
    /// sockets keep running, idle timers pause, a quit request waits for the outermost loop. Returns
    /// when `done` is true or the loop is quitting.
    void RunModal(const TInputHandler& sink, const std::function<bool()>& done);
    int ModalDepth() const { return static_cast<int>(FModalSinks.size()); }

    /// Milliseconds until the earliest enabled timer that may fire now is due (0 when overdue).
    std::optional<int64_t> MillisecondsToNextTimer();

private:
    struct TTimer {
        uint32_t Interval = kMinimumInterval;
        TTimerKind Kind = TTimerKind::Window;
        bool Enabled = false;
        int64_t Due = 0;
        uint64_t FiredInPass = 0;
        std::shared_ptr<std::function<void()>> Handler;
    };

    int64_t Now();
    bool DeliverInput();
    void Deliver(const TInputEvent& event);
    bool HasWatchedFds() const;
    bool PollWatches(int timeoutMs, bool dispatch, int inputFd = -1);
    bool RunDueTimers(uint64_t pass);
    TTimer* FindDueTimer(int64_t now, uint64_t pass);
    bool MayFire(const TTimer& timer) const;
    void Wait(int timeoutMs);

    IBackend& FBackend;
    const IClock& FClock;
    uint32_t FLastMilliseconds = 0;
    int64_t FElapsed = 0;
    TTimerId FNextId = 1;
    uint64_t FPasses = 0;
    std::map<TTimerId, TTimer> FTimers;
    TInputHandler FInputHandler;
    std::vector<const TInputHandler*> FModalSinks;
    std::vector<TInputEvent> FPosted;
    std::vector<TInputEvent> FDeferredQuits;
    std::vector<ISocketWatch*> FWatches;
    bool FQuitting = false;
};

} // namespace kesto
