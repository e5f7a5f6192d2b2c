// TScriptRunner: plays an input script into the client by game tick and closes it when asked.
#pragma once

#include "forms/Control.h"
#include "platform/MainLoop.h"
#include "shell/InputScript.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;
class TApplication;

/// Exit statuses of an automated run besides 0 (a normal close).
inline constexpr int kExitBadScript = 2;
inline constexpr int kExitWaitFailed = 3;

/// What the runner works with; everything outlives it.
struct TScriptHost {
    TApplication& Application;
    const IClock& Clock;
    /// Closes the main window as its own close does (the settings are written).
    std::function<void()> Close;
    /// Writes the current picture as NAME.png; null when there is no dump folder.
    std::function<bool(std::string_view name)> Shot {};
    /// Hears why the run stopped, and of shots that could not be written.
    std::function<void(std::string_view message)> Report {};
};

/// Checks the game tick every 10 ms (a window timer, so it runs under modal boxes too) and runs the
/// commands that are due, in order. Input is posted to the main loop, which delivers it as it delivers
/// the display's own; a line after an input command waits for the next tick, so it sees that input
/// handled. A wait holds the following lines until its condition holds. A line whose window or control
/// does not exist stops the run with status 2, a wait that times out or a control that is not showing
/// when it is clicked with status 3; both close the client normally. After the last line the client runs
/// on until it is closed or the exit tick comes.
class TScriptRunner {
public:
    /// `exitAfter`: the game tick at which the client closes normally.
    TScriptRunner(TScriptHost host, std::vector<TScriptCommand> commands, std::optional<int32_t> exitAfter);
    ~TScriptRunner();
    TScriptRunner(const TScriptRunner&) = delete;
    TScriptRunner& operator=(const TScriptRunner&) = delete;

    /// Starts the timer, which runs the first due lines 10 ms from now; relative times of the first
    /// line count from now.
    void Start();
    /// 0 until the run stopped on a bad line or a failed wait.
    int ExitStatus() const { return FStatus; }
    /// True once every line ran or the run stopped.
    bool Done() const { return FStopped || FNext == FCommands.size(); }

private:
    enum class TResult { Ran, InputSent, Waiting, Stopped };

    void Step();
    TResult Run(const TScriptCommand& command, int32_t now);
    TResult RunWait(const TScriptCommand& command, int32_t now);
    TResult RunPointer(const TScriptCommand& command);
    TResult RunShot(const TScriptCommand& command);
    /// The control (or the form itself) a line names; null after stopping the run when it is missing.
    TControl* Resolve(const TScriptCommand& command, const TScriptTarget& target);
    /// The centre of a target in picture pixels; nothing after stopping the run when it is not showing.
    std::optional<TPoint> CentreOf(const TScriptCommand& command, const TScriptTarget& target);
    void Post(const TInputEvent& event);
    void PostKey(const TScriptCommand& command);
    void PostMouse(const TScriptCommand& command);
    void PostClick(TPoint at, TMouseButton button, bool twice);
    void PostDrag(TPoint from, TPoint to);
    void Stop(int status, const TScriptCommand& command, std::string_view reason);
    void Finish(int status);

    TScriptHost FHost;
    std::vector<TScriptCommand> FCommands;
    std::optional<int32_t> FExitAfter;
    TTimerId FTimer = 0;
    size_t FNext = 0;
    int32_t FLastRan = 0;
    std::optional<int32_t> FWaitStart;
    /// Mouse buttons held by "mouse down" (TShiftState bits).
    uint8_t FHeldButtons = 0;
    int FStatus = 0;
    bool FStopped = false;
};

} // namespace kesto
