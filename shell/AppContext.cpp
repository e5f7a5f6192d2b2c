// The program entry of a client run and the objects it owns.
#include "shell/AppContext.h"

#include "net/FSelChar.h"
#include "platform/Backend.h"
#include "shell/SpriteCheck.h"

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
    TForm* CreateBuiltWindow(std::string_view name, TApplication& application, TFrmM& main)
    {
        if (name == "FrmSelChar")
            return &application.CreateForm<TFrmSelChar>(main);
        return nullptr;
    }

} // namespace

TAppContext::TAppContext(
    TClientPlatform platform, const TCommandLine& options, std::span<const std::string_view> manifest)
    : FPlatform(platform)
    , FDisplay(options.Display)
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
}

TAppContext::~TAppContext()
{
    // The forms go before the toolkit and the services they use.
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

bool TAppContext::Start()
{
    if (!CheckSpriteFiles(FManifest, FFiles, Boxes()))
        return false;
    FStrings.LoadFromFile(FFiles, "nclKesto.acs");
    FApplication = std::make_unique<TApplication>(FPlatform.Loop, &Boxes());
    FServices.emplace(TClientServices { .Clock = FPlatform.Clock,
        .Loop = FPlatform.Loop,
        .Backend = FPlatform.Backend,
        .Boxes = Boxes(),
        .Files = FFiles,
        .Toolkit = FToolkit,
        .Strings = FStrings,
        .Memory = FMemory,
        .Audio = FPlatform.Audio });
    FMain = &FApplication->CreateForm<TFrmM>(*FServices, FDisplay);
    CreateToolWindows();
    FMain->Show();
    FMain->InitializeDisplay();
    return true;
}

void TAppContext::CreateToolWindows()
{
    for (std::string_view name : kToolWindowNames) {
        if (CreateBuiltWindow(name, *FApplication, *FMain) == nullptr)
            FApplication->CreateForm<TToolWindowStub>(name, *FMain, FToolkit);
    }
}

int TAppContext::Run()
{
    FApplication->Run();
    return 0;
}

} // namespace kesto
