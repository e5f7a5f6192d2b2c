// TAppContext: the one object of a client run. It owns the game folder, the log, the glyph cache and
// the skinned controls' toolkit, the string table, the application with its forms and the world
// objects (through the main window), and runs the program entry in its fixed order.
#pragma once

#include "forms/Application.h"
#include "gfx/A2Font.h"
#include "gfx/A2Form.h"
#include "gfx/A2TextBitmap.h"
#include "net/MessageTrace.h"
#include "platform/FontService.h"
#include "platform/Log.h"
#include "platform/MemoryStatus.h"
#include "platform/MessageBoxWindow.h"
#include "platform/PathResolver.h"
#include "res/AnsStringClass.h"
#include "shell/ClientGuard.h"
#include "shell/CommandLine.h"
#include "shell/FMain.h"
#include "shell/InputScript.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TConnection;
class TFrameDump;
class TScriptRunner;

/// The clock, display and loop a run uses, made by the program (or a test host) and outliving the
/// context. Without `Boxes` the context draws its boxes in the game window; without `Audio` there is
/// no sound output.
struct TClientPlatform {
    IClock& Clock;
    IBackend& Backend;
    TMainLoop& Loop;
    IMessageBoxes* Boxes = nullptr;
    IAudioDevice* Audio = nullptr;
    /// Hears why an automated run (input script, frame dump) failed; without it, standard error does.
    std::function<void(std::string_view message)> Report {};
    /// The log's level. The program keeps it at 0, where the log writes nothing; a test host raises it
    /// to read the lines.
    int32_t LogLevel = 0;
    /// What the client guards read; without it (tests, development builds) the guards are off.
    std::optional<TGuardInputs> Guard {};
};

class TAppContext {
public:
    /// `manifest` is the sprite check's list of "name=size,md5" entries.
    TAppContext(
        TClientPlatform platform, const TCommandLine& options, std::span<const std::string_view> manifest);
    ~TAppContext();
    TAppContext(const TAppContext&) = delete;
    TAppContext& operator=(const TAppContext&) = delete;

    /// The program entry up to the message loop: the string table, the client guard's debugger check
    /// and the sprite file check (when one fails its box is shown, or in --headless mode its text goes to
    /// standard error, and nothing else is made), the connection, the main window, the tool windows in
    /// their fixed order, the display, then the guard's watch. False when a check failed.
    bool Start();
    /// The message loop until the main window closes; the status the process exits with.
    int Run();
    /// 1 after a failed sprite check or a guard that closed the client, 2 for an input script that cannot run
    /// or a frame folder that cannot be made; else what the input script ended with (0 for a normal close).
    int ExitStatus() const;
    /// The runner of --input-script and --exit-after; null without both or before Start.
    TScriptRunner* Script() const { return FScript.get(); }
    /// The display that writes the frames of --dump-frames; null without it.
    TFrameDump* FrameDump() const { return FFrameDump.get(); }

    TApplication* Application() const { return FApplication.get(); }
    /// Null before Start succeeded.
    TFrmM* Main() const { return FMain; }
    /// The connection to the server; null before Start succeeded.
    TConnection* Connection() const { return FConnection.get(); }
    TWindows& Windows() { return FWindows; }
    TPathResolver& Files() { return FFiles; }
    TA2Toolkit& Toolkit() { return FToolkit; }
    TAnsStringClass& Strings() { return FStrings; }
    TLog& Log() { return FLog; }
    /// The message trace of --trace-messages; null without it.
    TMessageTrace* Trace() const { return FTrace.get(); }

private:
    IMessageBoxes& Boxes();
    /// Reads the input script and makes the frame folder; false (status 2, reported) when either fails.
    bool PrepareAutomation();
    void StartScript();
    /// The debugger check; false (status 1, told) when it trips.
    bool StartGuard();
    /// Tells the player why the client stops (a box; in --headless mode, where no one sees boxes,
    /// standard error) and makes the exit status 1.
    void Refuse(std::string_view text);
    void Report(std::string_view message) const;

    TClientPlatform FPlatform;
    TDisplayOptions FDisplay;
    TCommandLine FOptions;
    TInputScript FInputScript;
    std::unique_ptr<TFrameDump> FFrameDump;
    std::unique_ptr<TScriptRunner> FScript;
    int FExitStatus = 0;
    std::vector<std::string> FManifest;
    TPathResolver FFiles;
    TLog FLog;
    TFontService FFontService;
    TFontServiceGlyphs FGlyphs;
    TA2FontClass FFonts;
    TA2TextBitmap FTextBitmap;
    TA2Toolkit FToolkit;
    TAnsStringClass FStrings;
    TSystemMemoryStatus FMemory;
    std::unique_ptr<TMessageTrace> FTrace;
    std::optional<TMessageBoxWindow> FBoxWindow;
    std::unique_ptr<TConnection> FConnection;
    TWindows FWindows;
    std::optional<TClientServices> FServices;
    std::unique_ptr<TApplication> FApplication;
    TFrmM* FMain = nullptr;
    std::optional<TClientGuard> FGuard;
};

} // namespace kesto
