// The main window: start-up of the world objects, the tool-window registry, window modes, the frame.
#include "shell/FMain.h"

#include "forms/Application.h"
#include "forms/PaintLabel.h"
#include "gfx/A2Font.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "platform/Backend.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/InputEvent.h"
#include "platform/PathResolver.h"
#include "res/Animater.h"
#include "res/AnsStringClass.h"
#include "res/BrvCls.h"
#include "res/EtcBrvClass.h"
#include "sound/SoundSystem.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FHelp.h"
#include "ui/FHistory.h"
#include "ui/FIntro.h"
#include "ui/FLogOn.h"
#include "ui/FNPCTrade.h"
#include "ui/FSkill.h"
#include "ui/FcMessageBox.h"
#include "ui/GameViewInput.h"
#include "ui/WorldMessages.h"
#include "world/BackScrn.h"
#include "world/CharList.h"
#include "world/EffectDataList.h"
#include "world/EnergyGraphics.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"
#include "world/uPersonBat.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kesto {

using namespace literals;

namespace {

    /// The windows that keep clicks off the game view, in the order they are tested.
    std::array<const TForm*, 8> ModalToolWindows(const TWindows& windows)
    {
        // Built anew for each test, because it copies the window pointers and a window may have
        // been freed since the last one.
        return { windows.frmNPCTrade, windows.frmHelp, windows.frmSkill, windows.FrmExchange,
            windows.FrmcMessageBox, windows.FrmDepository, windows.FrmQuantity, windows.frmTrade };
    }
    /// Sound recycling and the music timers run this often.
    constexpr uint32_t kSoundInterval = 100;
    /// Virtual-key codes of the print-screen key and F2.
    constexpr uint16_t kVkSnapshot = 0x2C;
    constexpr uint16_t kVkF2 = 113;

    /// The place of a mouse event in the mouse-usage table (its window message minus 0x200), or -1.
    /// The second press of a double click is one window message, the double click: its press (marked
    /// Double) is not counted, the MouseDblClick the backends send right after it is.
    int MouseUsageIndex(const TInputEvent& event)
    {
        // Each button owns three places in a row: press, release, double click. Left takes 1 to 3,
        // right 4 to 6 and middle 7 to 9; place 0 is the mouse move.
        static constexpr int kButtonBase[] = { -1, 1, 4, 7 }; // none, left, right, middle
        int base = kButtonBase[static_cast<int>(event.Button)];
        switch (event.Kind) {
        case TEventKind::MouseMove:
            return 0;
        case TEventKind::MouseDown:
            return event.Shift.Has(TShiftState::Double) ? -1 : base;
        case TEventKind::MouseUp:
            return base < 0 ? -1 : base + 1;
        case TEventKind::MouseDblClick:
            return base < 0 ? -1 : base + 2;
        default:
            return -1;
        }
    }

    std::string FormatDate(const TDateTime& now)
    {
        char text[32];
        // Only the year is padded, so 7 March 2024 reads "2024/3/7".
        std::snprintf(text, sizeof text, "%04d/%d/%d", now.Year, now.Month, now.Day);
        return text;
    }

    std::string FormatTime(const TDateTime& now)
    {
        char text[32];
        // The hour is not padded: five past nine reads "9:05:00".
        std::snprintf(text, sizeof text, "%d:%02d:%02d", now.Hour, now.Minute, now.Second);
        return text;
    }

    std::filesystem::path SettingsFile(TPathResolver& files, std::string_view name)
    {
        // An existing file is preferred, then the place where it may be written. The last resort
        // is a fixed name in the game folder, whatever `name` was. The constructor reads from this
        // path and the destructor's values go back through the same object.
        if (auto found = files.Find(name))
            return *found;
        if (auto target = files.ForWrite(name))
            return *target;
        return files.Root() / "ClientIni.ini";
    }

    constexpr uint32_t kWhite = 0xFFFFFF;
    constexpr size_t kHoverNameBytes = 20;
    constexpr int32_t kEventTextTicks = 150;

} // namespace

// Splits a hover text with an optional colour in front: "<255>Sword" gives the caption "Sword" and
// the colour 255. The colour is a decimal number.
THoverCaption ParseHoverText(std::string_view text)
{
    size_t close = text.find('>');
    // Without a complete "<...>" in front the text is kept whole, uncut and white; an opening "<"
    // that is never closed stays part of the caption.
    if (!text.starts_with('<') || close == std::string_view::npos)
        return { std::string(text), kWhite };
    uint32_t color = 0;
    for (char digit : text.substr(1, close - 1)) {
        // The limit is tested before the multiplication, so the sum cannot overflow: 429496728 may
        // still take a digit, 429496729 may not. A bad digit or too large a number gives colour 0,
        // but the bracket is still removed from the caption.
        if (digit < '0' || digit > '9' || color > (UINT32_MAX - 9) / 10) {
            color = 0;
            break;
        }
        color = color * 10 + static_cast<uint32_t>(digit - '0');
    }
    return { CutBig5(text.substr(close + 1), kHoverNameBytes), color };
}

// Builds the world objects in the order in which they need each other, then hooks them to the loop
// and the application. Nothing is drawn yet: the frame timer waits for the display. The destructor
// has to undo each timer, hook and handler set here, because they capture this window.
TFrmM::TFrmM(TApplication& application, TClientServices& services, TDisplayOptions display)
    : TForm(application)
    , FServices(services)
    , FDisplay(display)
{
    SetName("FrmM");
    SetBounds(0, 0, TBackScreen::kSurfaceWidth, TBackScreen::kSurfaceHeight);
    TDateTime now = services.Clock.Now();
    SetCaption(Utf8ToBig5(FormatDate(now) + " " + FormatTime(now)));
    OnClose = [this](TComponent&, TCloseAction&) { FormClose(); };

    // Kept open for the life of the window, since the destructor writes the font and volumes back
    // through it.
    FClientIni = std::make_unique<TIniFile>(SettingsFile(services.Files, ".\\ClientIni.ini"));
    FontName = FClientIni->ReadString("FONT", "FontName", "Arial");
    Font().Name = FontName;
    services.Toolkit.Fonts.SetFontName(FontName);

    FUpBottomImage = TA2Image(4, 4, 0, 0);
    FUpBottomImage.LoadFromBmp8(services.Files, "ect\\upbottom.brv");
    FAttribLeftImage = TA2Image(4, 4, 0, 0);
    FAttribLeftImage.LoadFromBmp8(services.Files, "ect\\attribleft.brv");

    FBackScreen
        = std::make_unique<TBackScreen>(services.Clock, services.Toolkit.Fonts, services.Toolkit.TextBitmap);
    FBackScreen->LoadWeatherLibraries(services.Files, services.Boxes);
    FTileLib = std::make_unique<TTileDataList>(services.Files);
    FObjectLib = std::make_unique<TObjectDataList>(services.Files);
    FRoofLib = std::make_unique<TObjectDataList>(services.Files);
    FMap = std::make_unique<TMap>(services.Files);
    FAnimater = std::make_unique<TAnimater>(services.Files, services.Boxes);
    FSpriteCache = std::make_unique<TBrvClass>(
        ".\\sprite\\", services.Files, services.Boxes, services.Clock, services.Memory);
    FEtcImages = std::make_unique<TEtcBrvClass>(".\\ect\\munetc.brv", services.Files, services.Boxes);
    FViewImages = std::make_unique<TEtcBrvClass>(".\\ect\\view.brv", services.Files, services.Boxes);
    FEffectCache = std::make_unique<TEffectDataList>(services.Files);
    // Dereferences the caches, the back screen and the map, so all of them must have been made
    // before this point; the character list below works through this bundle.
    FActorServices.emplace(TActorServices { .Clock = services.Clock,
        .SpriteCache = *FSpriteCache,
        .Animater = *FAnimater,
        .EffectCache = *FEffectCache,
        .ViewImages = *FViewImages,
        .BackScreen = *FBackScreen,
        .Map = *FMap,
        .World = FWorld });
    FCharList = std::make_unique<TCharList>(*FActorServices, *FObjectLib, services.Toolkit.Fonts);
    FPersonBat = std::make_unique<TPersonBat>(services.Files, services.Boxes, services.Toolkit.Fonts);
    FChat = std::make_unique<TChatManager>(services.Toolkit.Fonts);
    // Duel lines go to the chat list. FChat is looked up when a line arrives, so the handler must
    // not be called after the destructor has released it.
    FPersonBat->OnChatLine
        = [this](std::string_view text, uint16_t color) { FChat->AddChat(text, color, 0); };
    FSound = std::make_unique<TSoundSystem>(services.Files, services.Clock, services.Audio);
    auto& paintLabel = Add<TPaintLabel>("PaintLabel");
    paintLabel.SetParent(this);
    paintLabel.SetBounds(0, 0, TBackScreen::kSurfaceWidth, TBackScreen::kSurfaceHeight);
    FGameView = std::make_unique<TGameViewInput>(*this, paintLabel);
    // The main window and its view share the double-click handler.
    OnDblClick = paintLabel.OnDblClick;
    FWorldMessages = std::make_unique<TWorldMessages>(*this, *FGameView);

    BaseVolume = FClientIni->ReadInteger("SOUND", "BASEVOLUME", TSoundSystem::kDefaultVolume);
    EffectVolume = FClientIni->ReadInteger("SOUND", "EFFECTVOLUME", TSoundSystem::kDefaultVolume);
    // The volumes are applied before the sound starts, so it begins at the saved levels.
    FSound->SetBaseVolume(BaseVolume);
    FSound->SetEffectVolume(EffectVolume);
    FSound->Start();
    FSoundTimer = services.Loop.CreateTimer(kSoundInterval, [this] { FSound->Tick(); });
    // Both handlers use FSound, which exists by now; the destructor clears them before it releases
    // the sound.
    application.OnActivate = [this] { WMActivate(); };
    application.OnDeactivate = [this] { FSound->SetActive(false); };

    FMessageHook = application.AddMessageHook([this](const TInputEvent& event) {
        ApplicationMessageHook(event);
        return false;
    });

    FKeepAliveTimer = services.Loop.CreateTimer(kKeepAliveInterval, [this] { Time1TimerTimer(); });
    // Created switched off. DXDrawInitialize turns it on once the display is up, so no frame is
    // attempted before that.
    FFrameTimer = services.Loop.CreateTimer(
        kFrameInterval, [this] { DXTimer1Timer(); }, TTimerKind::Idle, false);
}

// Stops everything that could call back into the window first, then saves the settings, then
// releases the objects, with users ahead of what they use.
TFrmM::~TFrmM()
{
    // The timers go first: their callbacks reach FSound, FCharList and the other objects released
    // below.
    FServices.Loop.DestroyTimer(FFrameTimer);
    FServices.Loop.DestroyTimer(FSoundTimer);
    FServices.Loop.DestroyTimer(FKeepAliveTimer);
    if (TApplication* application = Application()) {
        application->RemoveMessageHook(FMessageHook);
        application->OnActivate = nullptr;
        application->OnDeactivate = nullptr;
    }
    FSound.reset();
    // Written while FClientIni is still alive; it is released at the very end.
    FClientIni->WriteString("FONT", "FontName", FontName);
    FClientIni->WriteInteger("SOUND", "BASEVOLUME", BaseVolume);
    FClientIni->WriteInteger("SOUND", "EFFECTVOLUME", EffectVolume);
    FChat.reset();
    // The character list goes before the sprite, animation and effect caches and the map, which it
    // reaches through FActorServices.
    FCharList.reset();
    FEffectCache.reset();
    FSpriteCache.reset();
    FAnimater.reset();
    FEtcImages.reset();
    FViewImages.reset();
    FMap.reset();
    FTileLib.reset();
    FObjectLib.reset();
    FRoofLib.reset();
    FBackScreen.reset();
    FAttribLeftImage = TA2Image();
    FUpBottomImage = TA2Image();
    FPersonBat.reset();
    // The registry holds plain pointers and owns no window, so clearing it frees none of them.
    FToolWindows.clear();
    FClientIni.reset();
}

// Adds a window at the back of the registry, whose order is front-most first, and makes the main
// window its parent. The index returned is the place at this moment only; showing or freeing
// windows shifts it.
int32_t TFrmM::RegisterToolWindow(TForm& form, TA2Form& surface)
{
    // The current parent is saved before the next line replaces it, so DetachToolWindows can put
    // it back.
    FToolWindows.push_back({ &form, form.ParentWindow(), &surface });
    form.SetParentWindow(this);
    // A window freed before the main window leaves the registries first, so nothing reaches it there.
    form.OnDestroy = [this, chained = std::move(form.OnDestroy)](TComponent& sender) {
        // The window's own earlier handler runs first, while the window is still registered.
        if (chained)
            chained(sender);
        auto& freed = static_cast<TForm&>(sender);
        auto entry = FindEntry(freed);
        if (entry != FToolWindows.end())
            FToolWindows.erase(entry);
        FServices.Windows.Forget(freed);
    };
    return static_cast<int32_t>(FToolWindows.size()) - 1;
}

// Compares addresses, so it can be used for a window that is being destroyed. Gives end() when the
// window is not registered.
std::vector<TFrmM::TToolWindow>::iterator TFrmM::FindEntry(const TForm& form)
{
    return std::find_if(FToolWindows.begin(), FToolWindows.end(),
        [&form](const TToolWindow& entry) { return entry.Form == &form; });
}

void TFrmM::MoveToFront(const TForm& form)
{
    auto entry = FindEntry(form);
    // Moves one entry and keeps the order of the rest: with A B C D, bringing C forward gives C A
    // B D. A window that is not registered changes nothing.
    if (entry != FToolWindows.end())
        std::rotate(FToolWindows.begin(), entry, entry + 1);
}

TForm* TFrmM::FindToolWindow(std::string_view name) const
{
    // Searches from the front, so of two windows with the same name the front-most is found.
    auto entry = std::find_if(FToolWindows.begin(), FToolWindows.end(),
        [name](const TToolWindow& window) { return window.Form->Name() == name; });
    return entry == FToolWindows.end() ? nullptr : entry->Form;
}

// Shows a window in front of the others and keeps the registry in step, since DrawToolWindows
// paints by that order. With `keepOrder` set it only moves and shows this one window; the calls at
// the end use that, so the recursion stops after one level.
void TFrmM::ShowToolWindow(TForm& form, bool keepOrder)
{
    MoveToFront(form);
    // The search begins at the second entry because the first is now the window itself. It finds
    // the front-most visible window among the rest; an empty registry starts at the end.
    auto behind = std::find_if(FToolWindows.begin() + (FToolWindows.empty() ? 0 : 1), FToolWindows.end(),
        [](const TToolWindow& entry) { return entry.Form->Visible(); });
    if (behind != FToolWindows.end() && !keepOrder)
        behind->Form->PlaceBehind(form);
    form.SetVisible(true);
    TWindows& windows = FServices.Windows;
    // Leaving here for the character window is what lets it stay in front of the bar when it is
    // the one shown.
    if (keepOrder || &form == windows.FrmAttrib)
        return;
    // The character window, then the bar, come to the front again, the bar also when it is the window
    // shown: the bar ends in front of the character window whatever else is shown. Only showing the
    // character window itself puts it in front of the bar. The main window is the parent of every tool
    // window here, so it needs no place behind them.
    for (TForm* window : std::initializer_list<TForm*> { windows.FrmAttrib, windows.FrmBottom }) {
        // The later call ends further forward. Showing the help window while both are open leaves
        // the registry as bar, character window, help window.
        if (Shown(window))
            ShowToolWindow(*window, true);
    }
}

void TFrmM::ReattachToolWindows(TForm& form)
{
    MoveToFront(form);
    // The loop runs over the live registry, so Reattach must not lead to a window being
    // registered, freed or moved forward.
    for (const TToolWindow& entry : FToolWindows)
        entry.Form->Reattach(this);
}

void TFrmM::DetachToolWindows()
{
    // SavedParent is left as it is, so detaching and attaching can be repeated with each mode
    // switch.
    for (const TToolWindow& entry : FToolWindows)
        entry.Form->SetParentWindow(entry.SavedParent);
}

void TFrmM::AttachToolWindows()
{
    for (const TToolWindow& entry : FToolWindows)
        entry.Form->SetParentWindow(this);
}

bool TFrmM::IsModalToolOpen() const
{
    return std::ranges::any_of(ModalToolWindows(FServices.Windows), Shown);
}

// Used at start-up and again by each mode switch. When the backend refuses the display, the
// first-time steps are not taken and a later call can still take them.
bool TFrmM::InitializeDisplay()
{
    if (!FServices.Backend.InitializeDisplay(FDisplay))
        return false;
    DXDrawInitialize();
    return true;
}

void TFrmM::DXDrawInitialize()
{
    if (FDisplayInitialized)
        return;
    // Set before the windows below are activated, so a call that comes back here from one of their
    // handlers returns at once. Later mode switches also stop at this flag and do not open the
    // logon and intro windows again.
    FDisplayInitialized = true;
    FServices.Loop.SetTimerEnabled(FFrameTimer, true);
    // The logon window's activation checks the data version and connects to the last server.
    if (TForm* logon = FServices.Windows.FrmLogOn) {
        // The window is visible only while its handler runs and is hidden again before the intro
        // window appears.
        logon->SetVisible(true);
        if (logon->OnActivate)
            logon->OnActivate(*logon);
        logon->SetVisible(false);
    }
    if (TForm* intro = FServices.Windows.FrmIntro)
        intro->SetVisible(true);
}

void TFrmM::SwitchWindowMode()
{
    // The tool windows are taken off the main window before its display is torn down and put back
    // after the new one is made.
    DetachToolWindows();
    FServices.Backend.FinalizeDisplay();
    // InitializeDisplay reads FDisplay, so the flag has to be flipped before that call.
    FDisplay.FullScreen = !FDisplay.FullScreen;
    InitializeDisplay();
    AttachToolWindows();
}

bool TFrmM::SendMessage(std::span<const uint8_t> message) { return FServices.Connection.Send(message); }

void TFrmM::ApplicationMessageHook(const TInputEvent& event)
{
    // The key is reported only while the application is active, so a press meant for another
    // program is not sent.
    if (event.Kind == TEventKind::KeyDown && event.Key == kVkSnapshot && Application()->Active()) {
        SendMessage(BuildClientMessage(TCmWord { .Code = CM_PRINTSCREEN, .Value = 0 }));
    }
    // Events without a place in the table give -1 and are not counted.
    if (int index = MouseUsageIndex(event); index >= 0)
        ++FMouseUsage[static_cast<size_t>(index)];
}

void TFrmM::Time1TimerTimer()
{
    SendMessage(BuildClientMessage(TCmKeepAlive { .Counters = FMouseUsage }));
    // Cleared after each message, so the counters cover only the time since the previous one.
    FMouseUsage.fill(0);
}

void TFrmM::SendF2Key()
{
    SendMessage(BuildClientMessage(TCmWord { .Code = CM_FUNCTIONKEY, .Value = kVkF2 }));
}

void TFrmM::UpdateHoverText()
{
    const std::string& hover = FServices.Toolkit.HoverText;
    // Called every frame; the caption is parsed and set only when the text has changed.
    if (hover == FLastHoverText)
        return;
    FLastHoverText = hover;
    if (TFrmAttrib* character = FServices.Windows.FrmAttrib) {
        THoverCaption caption = ParseHoverText(hover);
        character->LbWindowName->SetCaption(std::move(caption.Text));
        character->LbWindowName->Font().Color = caption.Color;
    }
}

void TFrmM::UpdateEventText(int32_t tick)
{
    // Zero means that no event text is showing.
    if (EventTextTime == 0)
        return;
    TFrmAttrib* character = FServices.Windows.FrmAttrib;
    TA2Label* label = character != nullptr ? character->LbEvent : nullptr;
    // A text set at tick 1000 is still there at 1150 and is removed by the first frame after that.
    if (tick - EventTextTime > kEventTextTicks) {
        EventTextTime = 0;
        if (label != nullptr)
            label->SetCaption("");
    }
    // A new random colour every frame makes the text flicker while it is shown.
    if (label != nullptr)
        label->Font().Color = static_cast<TColor>(FBackScreen->Random().Next(static_cast<int32_t>(kWhite)));
}

void TFrmM::ShowEventText(std::string text)
{
    if (TFrmAttrib* character = FServices.Windows.FrmAttrib) {
        character->LbEvent->SetCaption(std::move(text));
        // A new text replaces the old one and starts the 150 ticks afresh. Without the character
        // window there is no label, so no time is started.
        EventTextTime = FServices.Clock.GameTick();
    }
}

void TFrmM::WMActivate()
{
    FSound->SetActive(true);
    FocusChatWhenShown(FServices.Windows);
}

void TFrmM::CloseMainWindow()
{
    // Stopped before closing, so no frame begins while the window goes down; FormClose does the
    // same for closes that come by another way.
    FServices.Loop.SetTimerEnabled(FFrameTimer, false);
    Close();
}

void TFrmM::PlayClick() { FSound->PlayClick(); }

void TFrmM::SetPendingClick(const TCmClick& click, TClickStamp stamp)
{
    FGameView->SetPendingClick(click, stamp);
}

void TFrmM::ResetWalk() { FGameView->ResetWalk(); }

void TFrmM::FormClose() { FServices.Loop.SetTimerEnabled(FFrameTimer, false); }

// One frame: state first, then the picture from back to front, then the caches, then the input
// that was held back. Everything is drawn into the back screen's surface, and later calls cover
// earlier ones, so the order of the calls is the order of the layers.
void TFrmM::DXTimer1Timer()
{
    UpdateCaption();
    // A requested quit ends the frame before the world is updated or drawn.
    if (QuitRequested) {
        Close();
        return;
    }
    int32_t tick = FServices.Clock.GameTick();
    // Done before the drawing test, so actors keep moving with the game tick even while the
    // backend cannot draw.
    FCharList->UpdateAll(tick);
    if (!FServices.Backend.CanDraw())
        return;
    UpdateHoverText();
    UpdateEventText(tick);
    TFrmBottom* bar = FServices.Windows.FrmBottom;
    if (bar != nullptr)
        bar->UpdateMagicFlash(tick);
    DrawWorld(tick);
    TA2Image& backBuffer = FBackScreen->Surface();
    // The history window shows the same lines, so the overlay gives way to it.
    if (bar != nullptr && bar->ChatOverlay() && !Shown(FServices.Windows.frmHistory))
        FChat->DrawChatOverlay(backBuffer);
    // Notices are drawn whether or not the chat overlay is, and lie over it.
    FChat->DrawNotices(backBuffer, tick);
    // The picture is refreshed before DrawToolWindows paints the window that shows it.
    if (TFrmAttrib* character = FServices.Windows.FrmAttrib; Shown(character))
        character->UpdateCharacterImage();
    // Weather falls over the world and the chat lines but under the tool windows.
    FBackScreen->DrawWeather(*FMap);
    DrawToolWindows();
    // Idle graphics are released only after the world and the windows have been drawn, so this
    // frame's use is already over.
    FObjectLib->ReleaseIdle(tick);
    FTileLib->ReleaseIdle(tick);
    FSpriteCache->Sweep(tick);
    // Duel scores and messages come last and so lie over the tool windows too.
    DrawDuel();
    FServices.Backend.Present(TPictureView(backBuffer.Bits(), backBuffer.Width(), backBuffer.Height()));
    // Held input is handled after the picture is out: first the held mouse move, then the waiting
    // click. A frame that cannot draw returns earlier and leaves both for a later one.
    FGameView->ProcessHeldMouseMove();
    FGameView->FlushPendingClick();
}

// Runs at the start of every frame, also when nothing can be drawn, so the clock in the caption
// keeps going.
void TFrmM::UpdateCaption()
{
    TDateTime now = FServices.Clock.Now();
    FServices.Backend.SetCaption(
        FServices.Strings.Translate("Kesto肆"_big5) + ":" + MyName + ":" + Utf8ToBig5(FormatTime(now)));
    if (TFrmBottom* bar = FServices.Windows.FrmBottom)
        bar->SetPositionText(FWorld.MyX, FWorld.MyY);
}

// Ground, actors, effects, roofs and then labels, so names stay readable above the roofs.
void TFrmM::DrawWorld(int32_t tick)
{
    FMap->DrawTiles(*FBackScreen, *FTileLib, tick);
    FCharList->DrawScene(tick);
    FCharList->UpdateEffects(tick);
    // Standing under a roof hides every roof.
    const TCharClass* own = FCharList->FindActor(FWorld.MyId);
    // The roofs depend on the player's own cell; until the own actor is in the list none are
    // drawn.
    if (own != nullptr && !FMap->IsUnderRoof(own->CellX(), own->CellY()))
        FMap->DrawRoofs(*FBackScreen, *FRoofLib, tick);
    FCharList->DrawLabels();
}

void TFrmM::DrawToolWindows()
{
    TA2Image& backBuffer = FBackScreen->Surface();
    // From the back of the registry to the front, so the front-most window is drawn last.
    TFrmBottom* bar = FServices.Windows.FrmBottom;
    for (auto entry = FToolWindows.rbegin(); entry != FToolWindows.rend(); ++entry) {
        if (!entry->Form->Visible())
            continue;
        // The bar is painted in three layers: its background, its own controls, then the energy
        // graphics over them.
        bool isBar = bar != nullptr && entry->Form == bar;
        if (isBar)
            bar->DrawBarBackground(backBuffer, FUpBottomImage);
        entry->Surface->AdxPaint(backBuffer);
        if (isBar)
            bar->EnergyGraphics().Draw(backBuffer, FServices.Clock.GameTick());
    }
    // Comes after the loop, so it lies over all tool windows. The image ends where a character
    // window at the right edge begins: on a 640 wide surface, a 20 wide image and a 180 wide
    // window put it at x 440.
    if (TForm* character = FServices.Windows.FrmAttrib; Shown(character))
        backBuffer.DrawImage(&FAttribLeftImage,
            TBackScreen::kSurfaceWidth - FAttribLeftImage.Width() - character->Width(), 0, true);
}

void TFrmM::DrawDuel()
{
    TA2Image& backBuffer = FBackScreen->Surface();
    // Scores and messages are tested apart, so messages still waiting are shown after the duel is
    // no longer active.
    if (FPersonBat->Active())
        FPersonBat->DrawScores(backBuffer);
    if (FPersonBat->MessagesPending())
        FPersonBat->DrawMessages(backBuffer, FServices.Clock.GameTick());
}

} // namespace kesto
