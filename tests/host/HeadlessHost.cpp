// The headless test host: clock stepping from timer to timer, input injection, frames as PNG.
#include "tests/host/HeadlessHost.h"

#include "gfx/A2Png.h"

#include <algorithm>
#include <chrono>

namespace kesto::test {

// FLoop is built from FBackend and FClock, so both must stay declared before it.
THeadlessHost::THeadlessHost()
    : FLoop(FBackend, FClock)
{
    FBackend.InitializeDisplay({ .FullScreen = false });
}

void THeadlessHost::AdvanceMilliseconds(int64_t ms)
{
    // Work already due runs at the present time, before the clock moves. With ms at 0 this is the
    // only pass.
    FLoop.RunPending();
    while (ms > 0) {
        auto next = FLoop.MillisecondsToNextTimer();
        // Steps to the next timer but not past the end: 25 ms with a timer every 10 ms goes 10,
        // 10, 5. The lower bound of 1 keeps the loop moving when a timer reports 0; without timers
        // the rest is one step.
        int64_t step = next ? std::clamp<int64_t>(*next, 1, ms) : ms;
        FClock.AdvanceMilliseconds(step);
        ms -= step;
        FLoop.RunPending();
    }
}

void THeadlessHost::Inject(const TInputEvent& event)
{
    FBackend.Inject(event);
    FLoop.RunPending();
}

void THeadlessHost::Click(int x, int y, TMouseButton button, TShiftState shift)
{
    // The press is queued without a pass; Inject then runs one for both press and release.
    FBackend.Inject({ .Kind = TEventKind::MouseDown, .X = x, .Y = y, .Button = button, .Shift = shift });
    Inject({ .Kind = TEventKind::MouseUp, .X = x, .Y = y, .Button = button, .Shift = shift });
}

void THeadlessHost::DoubleClick(int x, int y)
{
    FBackend.Inject({ .Kind = TEventKind::MouseMove, .X = x, .Y = y });
    // The first click is handled in a pass of its own before the second press is queued.
    Click(x, y);
    TShiftState second { TShiftState::Double };
    FBackend.Inject(
        { .Kind = TEventKind::MouseDown, .X = x, .Y = y, .Button = TMouseButton::Left, .Shift = second });
    FBackend.Inject(
        { .Kind = TEventKind::MouseDblClick, .X = x, .Y = y, .Button = TMouseButton::Left, .Shift = second });
    Inject({ .Kind = TEventKind::MouseUp, .X = x, .Y = y, .Button = TMouseButton::Left });
}

void THeadlessHost::PressKey(uint16_t key, TShiftState shift)
{
    FBackend.Inject({ .Kind = TEventKind::KeyDown, .Key = key, .Shift = shift });
    // Keys that make no character give 0 here, and then no key press event is sent between down
    // and up.
    if (char pressed = KeyPressCharFor(key, shift); pressed != 0)
        FBackend.Inject({ .Kind = TEventKind::KeyPress, .Char = pressed, .Shift = shift });
    Inject({ .Kind = TEventKind::KeyUp, .Key = key, .Shift = shift });
}

void THeadlessHost::Type(std::string_view utf8)
{
    // The whole text is queued first and handled in one pass.
    for (const auto& event : TypedTextEvents(utf8, {}))
        FBackend.Inject(event);
    FLoop.RunPending();
}

bool THeadlessHost::SaveFrame(const std::filesystem::path& file) const
{
    const TPicture& frame = Frame();
    // Without a presented picture the test stops here and no file is written.
    return !frame.Pixels.empty() && SavePng(frame.Width, frame.Height, frame.Pixels, file);
}

bool THeadlessHost::RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    // The deadline uses real time. The test clock stands still in this loop unless `done` moves
    // it, as the demo server rig does. A `done` with side effects runs once more for the return
    // value.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        FLoop.RunOnce(10);
    return done();
}

} // namespace kesto::test
