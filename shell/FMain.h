// TFrmM: the main window. Owns the world objects, the registry of tool windows and the frame loop.
#pragma once

#include "forms/Form.h"
#include "platform/IniFile.h"
#include "gfx/A2Img.h"
#include "net/ServerMessageReceiver.h"
#include "platform/Display.h"
#include "platform/MainLoop.h"
#include "ui/GameHost.h"
#include "world/CharCls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IAudioDevice;
class IBackend;
class IClock;
class IMemoryStatus;
class IMessageBoxes;
class TA2Form;
class TAnimater;
class TAnsStringClass;
class TBackScreen;
class TBrvClass;
class TCharList;
class TChatManager;
class TEffectDataList;
class TEtcBrvClass;
class TFrmAttrib;
class TFrmBottom;
class TGameViewInput;
class TMap;
class TObjectDataList;
class TPathResolver;
class TSoundSystem;
class TTileDataList;
class TWorldMessages;
struct TA2Toolkit;
struct TInputEvent;
struct TSmCheckMapFile;

/// What the application context lends the main window; everything outlives it.
struct TClientServices {
    IClock& Clock;
    TMainLoop& Loop;
    IBackend& Backend;
    IMessageBoxes& Boxes;
    TPathResolver& Files;
    TA2Toolkit& Toolkit;
    TAnsStringClass& Strings;
    const IMemoryStatus& Memory;
    /// Null when there is no audio output.
    IAudioDevice* Audio;
};

/// The form names of the tool windows in the order the program creates them after the main window.
inline constexpr std::string_view kToolWindowNames[] = { "FrmIntro", "FrmLogOn", "FrmSelChar", "FrmBottom",
    "FrmAttrib", "FrmExchange", "FrmSearch", "FrmQuantity", "FrmSound", "FrmDepository", "FrmMiniMap",
    "FrmbatList", "FrmMuMagicOffer", "FrmPassEtc", "frmHelp", "frmNPCTrade", "frmItemHelp", "FrmcMessageBox",
    "frmSkill", "frmHistory", "frmSkillManufact", "frmCharAttrib", "frmSpecialMagic", "frmBestMagic",
    "frmConfirmDialog", "frmTeamMember", "frmInputDialog", "frmGuildInfo", "frmTrade", "FrmMarketCount" };

/// What the character window's name label shows for a hover text.
struct THoverCaption {
    std::string Text;
    /// A colour in TColor order (0x00BBGGRR).
    uint32_t Color = 0;
    bool operator==(const THoverCaption&) const = default;
};

/// "<colour>name" shows at most 20 bytes of the name (no half of a double-byte character) in the
/// decimal colour (0 when it is not a number); any other text is shown whole in white.
THoverCaption ParseHoverText(std::string_view text);

class TFrmM final : public TForm, public IGameHost, public IServerMessageReceiver {
public:
    /// Frame timer interval in milliseconds.
    static constexpr uint32_t kFrameInterval = 30;
    /// The keep-alive timer's interval in milliseconds.
    static constexpr uint32_t kKeepAliveInterval = 300000;
    /// Counters of the mouse messages from mouse move (0x200) to middle double click (0x209).
    using TMouseUsage = std::array<uint32_t, 10>;

    /// Runs FormCreate: settings, pictures, world objects, the sound system with the logon music.
    TFrmM(TApplication& application, TClientServices& services, TDisplayOptions display);
    /// FormDestroy: writes the settings back and frees the world objects in their fixed order.
    ~TFrmM() override;

    /// One registry entry: the window, the parent window it had when it registered, its surface.
    struct TToolWindow {
        TForm* Form = nullptr;
        TForm* SavedParent = nullptr;
        TA2Form* Surface = nullptr;
    };

    /// Makes the main window the form's parent window and appends the entry; returns its index.
    int32_t RegisterToolWindow(TForm& form, TA2Form& surface) override;
    /// Brings the form to the front of the registry and shows it; unless keepOrder, the bottom bar and
    /// the character window stay in front of it.
    void ShowToolWindow(TForm& form, bool keepOrder) override;
    /// Moves the form's entry to the front and gives every window the main window as parent again.
    void ReattachToolWindows(TForm& form) override;
    void DetachToolWindows();
    void AttachToolWindows();
    /// True while a window that takes the game view's clicks away is visible.
    bool IsModalToolOpen() const override;
    /// The registry, front-most first.
    const std::vector<TToolWindow>& ToolWindows() const { return FToolWindows; }
    /// The registered window with this form name, or null.
    TForm* FindToolWindow(std::string_view name) const override;
    /// The bottom bar and the character window; null while they are stand-ins.
    TFrmBottom* BottomBar() const;
    TFrmAttrib* CharacterWindow() const;
    /// The character window's control of that name, or null.
    TControl* CharacterWindowControl(std::string_view name) const;

    /// Makes the display with the current options and runs DXDrawInitialize; false when it cannot.
    bool InitializeDisplay();
    /// The display's initialisation event; only the first call starts the frame loop and the intro.
    void DXDrawInitialize();
    /// Alt+Enter: between full screen and a window, re-making the display.
    void SwitchWindowMode() override;
    bool FullScreen() const { return FDisplay.FullScreen; }
    /// One frame (the frame timer's handler).
    void DXTimer1Timer();
    /// Every 300 s: CM_KEEPALIVE with the mouse-usage counters, which then start again from 0.
    void Time1TimerTimer();

    /// The world, sound and status codes; window codes go on to their windows.
    void ProcessServerMessage(std::span<const uint8_t> message) override;

    /// The send routine of the logon window (which owns the connection) once it is there; until then
    /// nothing is sent.
    std::function<bool(std::span<const uint8_t> message)> Sender;
    /// Hands a client message to the send routine; true when it was sent.
    bool SendMessage(std::span<const uint8_t> message) override;
    const TMouseUsage& MouseUsage() const { return FMouseUsage; }
    /// CM_FUNCTIONKEY with F2.
    void SendF2Key();
    /// CM_MAPFILEREPORT: kind 1 with whether the four map files of the south map exist, kind 2 with
    /// the millisecond clock; other kinds get no answer.
    void AnswerMapFileCheck(const TSmCheckMapFile& message);
    TTimerId FrameTimer() const { return FFrameTimer; }

    /// Set by the logon window; the next frame closes the main window.
    bool QuitRequested = false;
    void RequestQuit() override { QuitRequested = true; }
    void CloseMainWindow() override;
    void PlayClick() override;
    const std::string& InterfaceFont() const override { return FontName; }
    /// Interface font face (FONT/FontName).
    std::string FontName;
    /// Music and effect volumes in hundredths of a decibel (SOUND/BASEVOLUME, SOUND/EFFECTVOLUME).
    int32_t BaseVolume = 0;
    int32_t EffectVolume = 0;
    /// GameTick when the character window's event text was set; 0 while none is shown.
    int32_t EventTextTime = 0;
    /// The own character's name, as the caption shows it (its id and cell are in World()).
    std::string MyName;

    IClock& Clock() override { return FServices.Clock; }
    TMainLoop& Loop() override { return FServices.Loop; }
    TPathResolver& Files() override { return FServices.Files; }
    TA2Toolkit& Toolkit() override { return FServices.Toolkit; }
    TAnsStringClass& Strings() override { return FServices.Strings; }
    IMessageBoxes& Boxes() override { return FServices.Boxes; }
    TIniFile& ClientIni() override { return *FClientIni; }
    TChatManager& Chat() override { return *FChat; }
    TBackScreen& BackScreen() override { return *FBackScreen; }
    TCharList& CharList() override { return *FCharList; }
    TActorWorld& World() override { return FWorld; }
    const std::string& CharacterName() const override { return MyName; }
    int32_t Volume(TVolumeKind kind) const override
    {
        return kind == TVolumeKind::Base ? BaseVolume : EffectVolume;
    }
    void SetVolume(TVolumeKind kind, int32_t volume) override
    {
        (kind == TVolumeKind::Base ? BaseVolume : EffectVolume) = volume;
    }
    void SetPendingClick(const TCmClick& click, TClickStamp stamp) override;
    /// The mouse on the game view (the label `PaintLabel` over the whole client area).
    TGameViewInput& GameView() { return *FGameView; }
    /// Attack clicks are allowed (SM_ATTACKLOCK).
    bool AttackAllowed = true;
    TEffectDataList& EffectCache() { return *FEffectCache; }
    TMap& Map() override { return *FMap; }
    TTileDataList& TileLib() { return *FTileLib; }
    TObjectDataList& ObjectLib() { return *FObjectLib; }
    TObjectDataList& RoofLib() { return *FRoofLib; }
    TAnimater& Animater() override { return *FAnimater; }
    TBrvClass& SpriteCache() override { return *FSpriteCache; }
    TEtcBrvClass& EtcImages() override { return *FEtcImages; }
    TEtcBrvClass& ViewImages() override { return *FViewImages; }
    TSoundSystem& Sound() override { return *FSound; }
    TA2Image& UpBottomImage() { return FUpBottomImage; }
    TA2Image& AttribLeftImage() { return FAttribLeftImage; }

private:
    void FormClose();
    /// The application became active: the music goes on and the bar's chat line takes the focus.
    void WMActivate();
    /// Frame steps: the caption and the position label; the map, scene, roofs and labels; the tool
    /// windows and the character window's left edge.
    void UpdateCaption();
    void DrawWorld(int32_t tick);
    void DrawToolWindows();
    void UpdateHoverText();
    void UpdateEventText(int32_t tick);
    /// Sees every input event first: counts mouse messages and answers the print-screen key.
    void ApplicationMessageHook(const TInputEvent& event);
    std::vector<TToolWindow>::iterator FindEntry(const TForm& form);
    void MoveToFront(const TForm& form);
    bool Visible(std::string_view name) const;

    TClientServices& FServices;
    TDisplayOptions FDisplay;
    std::unique_ptr<TIniFile> FClientIni;
    std::vector<TToolWindow> FToolWindows;
    TA2Image FUpBottomImage;
    TA2Image FAttribLeftImage;
    std::unique_ptr<TBackScreen> FBackScreen;
    std::unique_ptr<TTileDataList> FTileLib;
    std::unique_ptr<TObjectDataList> FObjectLib;
    std::unique_ptr<TObjectDataList> FRoofLib;
    std::unique_ptr<TMap> FMap;
    std::unique_ptr<TAnimater> FAnimater;
    std::unique_ptr<TBrvClass> FSpriteCache;
    std::unique_ptr<TEtcBrvClass> FEtcImages;
    std::unique_ptr<TEtcBrvClass> FViewImages;
    std::unique_ptr<TEffectDataList> FEffectCache;
    TActorWorld FWorld;
    std::optional<TActorServices> FActorServices;
    std::unique_ptr<TCharList> FCharList;
    std::unique_ptr<TChatManager> FChat;
    std::unique_ptr<TSoundSystem> FSound;
    std::unique_ptr<TGameViewInput> FGameView;
    std::unique_ptr<TWorldMessages> FWorldMessages;
    TTimerId FFrameTimer = 0;
    TTimerId FSoundTimer = 0;
    TTimerId FKeepAliveTimer = 0;
    uint32_t FMessageHook = 0;
    TMouseUsage FMouseUsage {};
    std::string FLastHoverText;
    bool FDisplayInitialized = false;
};

} // namespace kesto
