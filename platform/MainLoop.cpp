// The main loop: input delivery, socket polling, window timers and modal loops.
#include "platform/MainLoop.h"

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/InputEvent.h"

#include <algorithm>
#include <chrono>
#include <poll.h>

namespace kesto {

namespace {

    // Where the backend has no descriptor for its input, SDL cannot wait on window events and
    // sockets together: while sockets are open the wait alternates between them in slices this long.
    constexpr int kSocketSliceMs = 5;
    // The longest single wait of Run when nothing is due, so Quit from outside is seen.
    constexpr int kLongestWaitMs = 1000;

    bool IsKeyboardOrMouse(TEventKind kind)
    {
        return kind != TEventKind::Activate && kind != TEventKind::Deactivate && kind != TEventKind::Quit;
    }

} // namespace

TMainLoop::TMainLoop(IBackend& backend, const IClock& clock)
    : FBackend(backend)
    , FClock(clock)
    , FLastMilliseconds(clock.Milliseconds())
{
}

TMainLoop::~TMainLoop() = default;

int64_t TMainLoop::Now()
{
    // The millisecond counter wraps at 2^32; adding up the differences keeps timer times monotonic.
    uint32_t ms = FClock.Milliseconds();
    FElapsed += static_cast<uint32_t>(ms - FLastMilliseconds);
    FLastMilliseconds = ms;
    return FElapsed;
}

TTimerId TMainLoop::CreateTimer(
    uint32_t intervalMs, std::function<void()> handler, TTimerKind kind, bool enabled)
{
    TTimerId id = FNextId++;
    TTimer& timer = FTimers[id];
    timer.Interval = std::max(intervalMs, kMinimumInterval);
    timer.Kind = kind;
    timer.Handler = std::make_shared<std::function<void()>>(std::move(handler));
    SetTimerEnabled(id, enabled);
    return id;
}

void TMainLoop::DestroyTimer(TTimerId id) { FTimers.erase(id); }

void TMainLoop::SetTimerEnabled(TTimerId id, bool enabled)
{
    auto found = FTimers.find(id);
    if (found == FTimers.end())
        return;
    TTimer& timer = found->second;
    if (enabled && !timer.Enabled)
        timer.Due = Now() + timer.Interval;
    timer.Enabled = enabled;
}

void TMainLoop::SetTimerInterval(TTimerId id, uint32_t intervalMs)
{
    auto found = FTimers.find(id);
    if (found == FTimers.end())
        return;
    found->second.Interval = std::max(intervalMs, kMinimumInterval);
    found->second.Due = Now() + found->second.Interval;
}

bool TMainLoop::TimerEnabled(TTimerId id) const
{
    auto found = FTimers.find(id);
    return found != FTimers.end() && found->second.Enabled;
}

void TMainLoop::PostInput(const TInputEvent& event) { FPosted.push_back(event); }

void TMainLoop::AddWatch(ISocketWatch& watch)
{
    if (std::find(FWatches.begin(), FWatches.end(), &watch) == FWatches.end())
        FWatches.push_back(&watch);
}

void TMainLoop::RemoveWatch(ISocketWatch& watch) { std::erase(FWatches, &watch); }

void TMainLoop::Run()
{
    while (!FQuitting)
        RunOnce(kLongestWaitMs);
}

bool TMainLoop::RunPending()
{
    uint64_t pass = ++FPasses;
    bool delivered = DeliverInput();
    delivered |= PollWatches(0, true);
    delivered |= RunDueTimers(pass);
    return delivered;
}

void TMainLoop::RunOnce(int maxWaitMs)
{
    if (RunPending())
        return;
    int64_t timeout = std::max(maxWaitMs, 0);
    if (auto next = MillisecondsToNextTimer())
        timeout = std::min(timeout, *next);
    if (!FPosted.empty() || (ModalDepth() == 0 && !FDeferredQuits.empty()))
        timeout = 0;
    Wait(static_cast<int>(timeout));
    RunPending();
}

void TMainLoop::RunModal(const TInputHandler& sink, const std::function<bool()>& done)
{
    FModalSinks.push_back(&sink);
    struct TPop {
        std::vector<const TInputHandler*>& Sinks;
        ~TPop() { Sinks.pop_back(); }
    } pop { FModalSinks };
    while (!done() && !FQuitting)
        RunOnce(kLongestWaitMs);
}

std::optional<int64_t> TMainLoop::MillisecondsToNextTimer()
{
    int64_t now = Now();
    std::optional<int64_t> next;
    for (const auto& [id, timer] : FTimers) {
        if (MayFire(timer))
            next = std::min(next.value_or(INT64_MAX), std::max<int64_t>(timer.Due - now, 0));
    }
    return next;
}

bool TMainLoop::DeliverInput()
{
    bool delivered = false;
    if (ModalDepth() == 0 && !FDeferredQuits.empty()) {
        auto quits = std::move(FDeferredQuits);
        FDeferredQuits.clear();
        for (const auto& quit : quits)
            Deliver(quit);
        delivered = true;
    }
    auto posted = std::move(FPosted);
    FPosted.clear();
    for (const auto& event : posted)
        Deliver(event);
    delivered |= !posted.empty();
    TInputEvent event;
    while (FBackend.PollEvent(event)) {
        Deliver(event);
        delivered = true;
    }
    return delivered;
}

void TMainLoop::Deliver(const TInputEvent& event)
{
    if (!FModalSinks.empty() && IsKeyboardOrMouse(event.Kind)) {
        (*FModalSinks.back())(event);
        return;
    }
    if (!FModalSinks.empty() && event.Kind == TEventKind::Quit) {
        // The main window cannot close under a modal box; the request waits until the box is gone.
        FDeferredQuits.push_back(event);
        return;
    }
    if (FInputHandler)
        FInputHandler(event);
}

bool TMainLoop::HasWatchedFds() const
{
    return std::any_of(FWatches.begin(), FWatches.end(), [](const ISocketWatch* watch) {
        return watch->HasPending() || (watch->Fd() >= 0 && watch->WantedEvents());
    });
}

bool TMainLoop::PollWatches(int timeoutMs, bool dispatch, int inputFd)
{
    if (FWatches.empty())
        return false;
    std::vector<ISocketWatch*> watches = FWatches;
    std::vector<pollfd> fds;
    bool pending = false;
    for (const ISocketWatch* watch : watches) {
        short wanted = watch->Fd() >= 0 ? watch->WantedEvents() : 0;
        fds.push_back({ wanted != 0 ? watch->Fd() : -1, wanted, 0 });
        pending |= watch->HasPending();
    }
    // The window system's descriptor goes last, after the entries that match `watches`.
    fds.push_back({ inputFd, POLLIN, 0 });
    int ready = poll(fds.data(), fds.size(), pending ? 0 : timeoutMs);
    if (!dispatch)
        return pending || ready > 0;
    bool delivered = false;
    for (size_t i = 0; i < watches.size(); ++i) {
        ISocketWatch* watch = watches[i];
        // A handler may have removed this watch, or another one, during this pass.
        if (std::find(FWatches.begin(), FWatches.end(), watch) == FWatches.end())
            continue;
        short revents = ready > 0 && fds[i].fd >= 0 && fds[i].fd == watch->Fd() ? fds[i].revents : 0;
        if (revents == 0 && !watch->HasPending())
            continue;
        watch->Dispatch(revents);
        delivered = true;
    }
    return delivered;
}

bool TMainLoop::MayFire(const TTimer& timer) const
{
    return timer.Enabled && (timer.Kind == TTimerKind::Window || FModalSinks.empty());
}

TMainLoop::TTimer* TMainLoop::FindDueTimer(int64_t now, uint64_t pass)
{
    TTimer* earliest = nullptr;
    for (auto& [id, timer] : FTimers) {
        if (MayFire(timer) && timer.Due <= now && timer.FiredInPass != pass
            && (earliest == nullptr || timer.Due < earliest->Due))
            earliest = &timer;
    }
    return earliest;
}

bool TMainLoop::RunDueTimers(uint64_t pass)
{
    // Timers that become due while this pass runs wait for the next one, so a slow handler cannot
    // make the loop fire timers forever without looking at input.
    int64_t now = Now();
    bool fired = false;
    while (TTimer* timer = FindDueTimer(now, pass)) {
        timer->FiredInPass = pass;
        timer->Due = Now() + timer->Interval;
        // The handler may destroy its own timer; the copy keeps the function alive while it runs.
        std::shared_ptr<std::function<void()>> handler = timer->Handler;
        (*handler)();
        fired = true;
    }
    return fired;
}

void TMainLoop::Wait(int timeoutMs)
{
    if (!HasWatchedFds()) {
        FBackend.WaitForEvent(timeoutMs);
        return;
    }
    if (FBackend.WaitForEvent(0))
        return;
    if (int inputFd = FBackend.InputFd(); inputFd >= 0) {
        PollWatches(timeoutMs, false, inputFd);
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (FBackend.WaitForEvent(0))
            return;
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now())
                             .count();
        int slice = static_cast<int>(std::clamp<int64_t>(remaining, 0, kSocketSliceMs));
        if (PollWatches(slice, false) || remaining <= 0)
            return;
    }
}

} // namespace kesto
