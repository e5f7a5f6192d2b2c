// The program entry of a client run and the objects it owns.
#include "shell/AppContext.h"

#include "net/Connection.h"
#include "net/ProtocolSettings.h"
#include "platform/Backend.h"
#include "platform/Big5.h"
#include "res/SpriteCheck.h"
#include "shell/FrameDump.h"
#include "shell/ScriptRunner.h"

#include <cstdio>

namespace kesto {

using namespace literals;

// Builds what one client run needs in stages and turns a refused start into an exit status.
// Construction makes the files, log, fonts and, when asked for, the message trace and frame dump.
// Start then checks the automation options, the guard and the sprite files before it makes the
// connection, the main window and the tool windows, and Run hands control to the message loop.
// Refuse and PrepareAutomation record failures in FExitStatus, which ExitStatus reads. Run needs a
// Start that returned true, because FApplication is null until then.
TAppContext::TAppContext(
    TClientPlatform platform, const TCommandLine& options, std::span<const std::string_view> manifest)
    : FPlatform(platform)
    , FDisplay(options.Display)
    , FOptions(options)
    , FManifest(manifest.begin(), manifest.end())
    , FFiles(options.GameDir)
    , FLog("Kesto客戶端"_big5, platform.LogLevel, options.GameDir / "Kesto.Log", platform.Clock)
    , FGlyphs(FFontService)
    , FFonts(FGlyphs)
    , FTextBitmap(FFonts)
    , FToolkit { .Fonts = FFonts, .TextBitmap = FTextBitmap, .Files = FFiles }
{
    if (!options.TraceFile.empty())
        FTrace = std::make_unique<TMessageTrace>(options.TraceFile, platform.Clock);
    if (!options.DumpFolder.empty()) {
        FFrameDump = std::make_unique<TFrameDump>(platform.Backend, platform.Clock, options.DumpFolder,
            options.DumpEvery, [this](std::string_view message) { Report(message); });
    }
}

TAppContext::~TAppContext()
{
    // The guard's timer and the script go before the forms they reach; the forms before the toolkit and
    // the services they use.
    FGuard.reset();
    FScript.reset();
    FApplication.reset();
}

IMessageBoxes& TAppContext::Boxes()
{
    if (FPlatform.Boxes != nullptr)
        return *FPlatform.Boxes;
    // Made on first need and then kept, so the reference handed to the application and to
    // FServices stays valid for the whole run.
    if (!FBoxWindow)
        FBoxWindow.emplace(FPlatform.Loop, FFontService);
    return *FBoxWindow;
}

void TAppContext::Report(std::string_view message) const
{
    if (FPlatform.Report)
        FPlatform.Report(message);
    else
        std::fprintf(stderr, "kesto: %.*s\n", static_cast<int>(message.size()), message.data());
}

bool TAppContext::PrepareAutomation()
{
    if (!FOptions.InputScript.empty())
        FInputScript = LoadInputScript(FOptions.InputScript);
    const TScriptCommand* shot = FirstShot(FInputScript);
    // A shot has nowhere to go without a frame dump, so the script is refused before the run
    // begins, naming the line of its first shot. An error from loading the script is kept instead
    // of this one.
    if (!FInputScript.Error && shot != nullptr && FFrameDump == nullptr)
        FInputScript.Error = TScriptError { shot->Line, "shot needs --dump-frames DIR" };
    if (FInputScript.Error)
        Report(FOptions.InputScript.string() + ": " + FInputScript.Error->Text());
    // The folder is made only when the script has no error, so a refused script leaves no new
    // folder behind.
    if (FInputScript.Error || (FFrameDump != nullptr && !FFrameDump->MakeFolder())) {
        FExitStatus = kExitBadScript;
        return false;
    }
    return true;
}

void TAppContext::StartScript()
{
    // --exit-after alone also needs the runner; it then gets an empty command list. FApplication
    // and FMain must exist by now, since the host refers to both.
    if (FOptions.InputScript.empty() && !FOptions.ExitAfter)
        return;
    TScriptHost host { .Application = *FApplication,
        .Clock = FPlatform.Clock,
        .Close = [this] { FMain->CloseMainWindow(); },
        .Report =
            [this](std::string_view message) {
                Report(FOptions.InputScript.string() + ": " + std::string(message));
            } };
    // Shot stays unset without a frame dump; PrepareAutomation has already refused scripts that
    // would call it.
    if (TFrameDump* dump = FFrameDump.get())
        host.Shot = [dump](std::string_view name) { return dump->Shot(name); };
    FScript = std::make_unique<TScriptRunner>(
        std::move(host), std::move(FInputScript.Commands), FOptions.ExitAfter);
    FScript->Start();
}

void TAppContext::Refuse(std::string_view text)
{
    // Set before the box is shown, so the status already stands while the box waits for the
    // player.
    FExitStatus = 1;
    if (FOptions.Headless)
        Report(Big5ToUtf8(text));
    else
        Boxes().Show(text, "", TMsgButtons::Ok);
}

bool TAppContext::StartGuard()
{
    if (!FPlatform.Guard)
        return true;
    // The guard stays in FGuard after the check because Start later runs its watch from the same
    // object, with the anchor taken here.
    FGuard.emplace(*FPlatform.Guard);
    TGuardAlarm alarm = FGuard->CheckAtStart();
    if (alarm == TGuardAlarm::None)
        return true;
    Refuse(FStrings.Translate(GuardAlarmText(alarm)));
    return false;
}

bool TAppContext::Start()
{
    if (!PrepareAutomation())
        return false;
    // The string table first: the guard's texts go through it.
    FStrings.LoadFromFile(FFiles, "nclKesto.acs");
    if (!StartGuard())
        return false;
    // Checked before the application and connection are made, so a mismatch ends the run without
    // contacting the server.
    if (!SpriteFilesMatch(FManifest, FFiles)) {
        Refuse(SpriteCheckFailedText());
        return false;
    }
    FApplication = std::make_unique<TApplication>(FPlatform.Loop, &Boxes());
    FConnection = std::make_unique<TConnection>(
        TConnectionServices { .Loop = FPlatform.Loop,
            .Clock = FPlatform.Clock,
            .Files = FFiles,
            .Trace = FTrace.get(),
            .HandleException
            = [this](const std::exception& error) { FApplication->HandleException(error); } },
        LoadProtocolSettings(FFiles, [this](std::string_view line) { FLog.Write(1, line); }));
    // The services hold the objects made above. With a frame dump the dump takes the place of the
    // platform's display, so pictures pass through it.
    FServices.emplace(TClientServices { .Clock = FPlatform.Clock,
        .Log = FLog,
        .Loop = FPlatform.Loop,
        .Backend = FFrameDump != nullptr ? *FFrameDump : FPlatform.Backend,
        .Boxes = Boxes(),
        .Files = FFiles,
        .Toolkit = FToolkit,
        .Strings = FStrings,
        .Memory = FMemory,
        .Audio = FPlatform.Audio,
        .Connection = *FConnection,
        .Windows = FWindows });
    FMain = &FApplication->CreateForm<TFrmM>(*FServices, FDisplay);
    // The tool windows must exist before InitializeDisplay, which activates the logon window and
    // shows the intro window.
    FWindows.Create(*FApplication, *FMain);
    FMain->Show();
    FMain->InitializeDisplay();
    StartScript();
    // Started last because the alarm handler closes FMain.
    if (FGuard) {
        FGuard->StartWatch(FPlatform.Loop, [this](TGuardAlarm alarm) {
            Refuse(FStrings.Translate(GuardAlarmText(alarm)));
            FMain->CloseMainWindow();
        });
    }
    return true;
}

int TAppContext::Run()
{
    FApplication->Run();
    return ExitStatus();
}

int TAppContext::ExitStatus() const
{
    // The context's own failure wins over the script's result, so a guard alarm during a script
    // that ends well still gives 1.
    if (FExitStatus != 0)
        return FExitStatus;
    return FScript != nullptr ? FScript->ExitStatus() : 0;
}

} // namespace kesto
