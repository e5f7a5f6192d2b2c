// The program entry of a client run and the objects it owns.
#include "shell/AppContext.h"

#include "ui/FLogOn.h"
#include "ui/FSelChar.h"
#include "platform/Backend.h"
#include "shell/FrameDump.h"
#include "shell/ScriptRunner.h"
#include "res/SpriteCheck.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FHistory.h"
#include "ui/FIntro.h"
#include "ui/FSound.h"

#include <cstdio>

namespace kesto {

namespace {

    /// A tool window whose own contents are not built yet: a hidden, empty form with its name and its
    /// skinned surface, registered with the main window as every tool window is.
    class TToolWindowStub final : public TForm {
    public:
        TToolWindowStub(TApplication& application, std::string_view name, TFrmM& main, TA2Toolkit& toolkit)
            : TForm(application)
        {
            SetName(std::string(name));
            SetBounds(0, 0, 1, 1);
            TA2Form& surface = Add<TA2Form>("A2Form", toolkit);
            surface.SetTransParent(true);
            surface.Loaded();
            main.RegisterToolWindow(*this, surface);
        }
    };

    /// The window built for a form name, created and registered; null while that window is a stand-in.
    TForm* CreateBuiltWindow(
        std::string_view name, TApplication& application, TFrmM& main, TAppContext& context)
    {
        if (name == "FrmIntro")
            return &application.CreateForm<TFrmIntro>(main);
        if (name == "FrmLogOn")
            return &application.CreateForm<TFrmLogOn>(main, context.Log(), context.Trace());
        if (name == "FrmSelChar")
            return &application.CreateForm<TFrmSelChar>(main, &context.Log());
        if (name == "FrmBottom")
            return &application.CreateForm<TFrmBottom>(main);
        if (name == "FrmAttrib")
            return &application.CreateForm<TFrmAttrib>(main);
        if (name == "FrmSound")
            return &application.CreateForm<TFrmSound>(main);
        if (name == "frmHistory")
            return &application.CreateForm<TfrmHistory>(main);
        return nullptr;
    }

    /// The logon window owns the connection: every window sends through it, and it hands the messages
    /// outside the logon phase to the main window, the bottom bar and the character window, in this order.
    void ConnectLogOnWindow(TFrmM& main)
    {
        auto* logon = dynamic_cast<TFrmLogOn*>(main.FindToolWindow("FrmLogOn"));
        if (logon == nullptr)
            return;
        main.Sender = [logon](std::span<const uint8_t> message) { return logon->SendToServer(message); };
        logon->AddReceiver(main);
        for (std::string_view name : { "FrmBottom", "FrmAttrib" }) {
            if (auto* receiver = dynamic_cast<IServerMessageReceiver*>(main.FindToolWindow(name)))
                logon->AddReceiver(*receiver);
        }
    }

} // namespace

TAppContext::TAppContext(
    TClientPlatform platform, const TCommandLine& options, std::span<const std::string_view> manifest)
    : FPlatform(platform)
    , FDisplay(options.Display)
    , FOptions(options)
    , FManifest(manifest.begin(), manifest.end())
    , FFiles(options.GameDir)
    , FLog("Kesto", 0, options.GameDir / "Kesto.Log", platform.Clock)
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
    // The script goes before the forms it drives; the forms before the toolkit and the services they use.
    FScript.reset();
    FApplication.reset();
}

IMessageBoxes& TAppContext::Boxes()
{
    if (FPlatform.Boxes != nullptr)
        return *FPlatform.Boxes;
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
    if (!FInputScript.Error && shot != nullptr && FFrameDump == nullptr)
        FInputScript.Error = TScriptError { shot->Line, "shot needs --dump-frames DIR" };
    if (FInputScript.Error)
        Report(FOptions.InputScript.string() + ": " + FInputScript.Error->Text());
    if (FInputScript.Error || (FFrameDump != nullptr && !FFrameDump->MakeFolder())) {
        FExitStatus = kExitBadScript;
        return false;
    }
    return true;
}

void TAppContext::StartScript()
{
    if (FOptions.InputScript.empty() && !FOptions.ExitAfter)
        return;
    TScriptHost host { .Application = *FApplication,
        .Clock = FPlatform.Clock,
        .Close = [this] { FMain->CloseMainWindow(); },
        .Report =
            [this](std::string_view message) {
                Report(FOptions.InputScript.string() + ": " + std::string(message));
            } };
    if (TFrameDump* dump = FFrameDump.get())
        host.Shot = [dump](std::string_view name) { return dump->Shot(name); };
    FScript = std::make_unique<TScriptRunner>(
        std::move(host), std::move(FInputScript.Commands), FOptions.ExitAfter);
    FScript->Start();
}

bool TAppContext::Start()
{
    if (!PrepareAutomation())
        return false;
    if (!CheckSpriteFiles(FManifest, FFiles, Boxes())) {
        FExitStatus = 1;
        return false;
    }
    FStrings.LoadFromFile(FFiles, "nclKesto.acs");
    FApplication = std::make_unique<TApplication>(FPlatform.Loop, &Boxes());
    FServices.emplace(TClientServices { .Clock = FPlatform.Clock,
        .Loop = FPlatform.Loop,
        .Backend = FFrameDump != nullptr ? *FFrameDump : FPlatform.Backend,
        .Boxes = Boxes(),
        .Files = FFiles,
        .Toolkit = FToolkit,
        .Strings = FStrings,
        .Memory = FMemory,
        .Audio = FPlatform.Audio });
    FMain = &FApplication->CreateForm<TFrmM>(*FServices, FDisplay);
    CreateToolWindows();
    ConnectLogOnWindow(*FMain);
    FMain->Show();
    FMain->InitializeDisplay();
    StartScript();
    return true;
}

void TAppContext::CreateToolWindows()
{
    for (std::string_view name : kToolWindowNames) {
        if (CreateBuiltWindow(name, *FApplication, *FMain, *this) == nullptr)
            FApplication->CreateForm<TToolWindowStub>(name, *FMain, FToolkit);
    }
}

int TAppContext::Run()
{
    FApplication->Run();
    return ExitStatus();
}

int TAppContext::ExitStatus() const
{
    if (FExitStatus != 0)
        return FExitStatus;
    return FScript != nullptr ? FScript->ExitStatus() : 0;
}

} // namespace kesto
