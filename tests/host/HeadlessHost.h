// THeadlessHost: runs the main loop on the headless backend with a test clock, driven by a test.
#pragma once

#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/InputEvent.h"
#include "platform/MainLoop.h"
#include "platform/MessageBox.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace kesto::test {

/// A fresh loop per test: time moves only when the test advances it, input is injected, presented
/// pictures and message boxes are kept for the test to read.
class THeadlessHost {
public:
    THeadlessHost();

    TTestClock& Clock() { return FClock; }
    THeadlessBackend& Backend() { return FBackend; }
    TMainLoop& Loop() { return FLoop; }
    /// The message boxes shown through Boxes() are recorded and answered as the test queued.
    TMessageBoxRecorder& Boxes() { return FBoxes; }

    /// Moves the clock on, stopping at every moment a timer falls due so each runs at its time, in
    /// due order, with GameTick as it would read then.
    void AdvanceTicks(int32_t ticks) { AdvanceMilliseconds(int64_t { ticks } * 10); }
    void AdvanceMilliseconds(int64_t ms);

    /// Queues the event and runs one pass.
    void Inject(const TInputEvent& event);
    /// Button down and up at picture pixel (x, y).
    void Click(int x, int y, TMouseButton button = TMouseButton::Left, TShiftState shift = {});
    /// The mouse moves there and clicks, then the second press as the display sends it: down with the
    /// double flag, the double click, up.
    void DoubleClick(int x, int y);
    /// Key down, its key press when it makes one, key up.
    void PressKey(uint16_t key, TShiftState shift = {});
    /// Text as the input method delivers it (UTF-8).
    void Type(std::string_view utf8);

    const TPicture& Frame() const { return FBackend.LastPicture(); }
    /// Writes the last presented picture as PNG; false when there is none or it cannot be written.
    bool SaveFrame(const std::filesystem::path& file) const;

    /// Runs passes with real waits (sockets need real time) until `done` is true or timeoutMs of
    /// real time have passed; returns `done()`.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 3000);

private:
    TTestClock FClock;
    THeadlessBackend FBackend;
    TMainLoop FLoop;
    TMessageBoxRecorder FBoxes;
};

} // namespace kesto::test
