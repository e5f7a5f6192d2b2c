// TFrmM: the main window. Owns the world objects, the registry of tool windows and the frame loop.
#pragma once

#include "forms/Form.h"
#include "gfx/A2Img.h"
#include "platform/Display.h"
#include "platform/IniFile.h"
#include "platform/MainLoop.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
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
class TConnection;
class TCharList;
class TPersonBat;
class TChatManager;
class TEffectDataList;
class TEtcBrvClass;
class TGameViewInput;
class TLog;
class TMap;
class TObjectDataList;
class TPathResolver;
class TSoundSystem;
class TTileDataList;
class TWorldMessages;
struct TA2Toolkit;
struct TInputEvent;

/// What the application context lends the main window; everything outlives it.
struct TClientServices {
    IClock& Clock;
    TLog& Log;
    TMainLoop& Loop;
    IBackend& Backend;
    IMessageBoxes& Boxes;
    TPathResolver& Files;
    TA2Toolkit& Toolkit;
    TAnsStringClass& Strings;
    const IMemoryStatus& Memory;
    /// Null when there is no audio output.
    IAudioDevice* Audio;
    TConnection& Connection;
    TWindows& Windows;
};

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

class TFrmM final : public TForm, public IGameHost {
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
    /// The registered window with this form name, or null (for input scripts and tests).
    TForm* FindToolWindow(std::string_view name) const;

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

    /// Hands a client message to the connection's send routine; true when it was sent.
    bool SendMessage(std::span<const uint8_t> message) override;
    TConnection& Connection() override { return FServices.Connection; }
    TWindows& Windows() override { return FServices.Windows; }
    const TMouseUsage& MouseUsage() const { return FMouseUsage; }
    /// CM_FUNCTIONKEY with F2.
    void SendF2Key();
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
    void ShowEventText(std::string text) override;
    /// The own character's name, as the caption shows it (its id and cell are in World()).
    std::string MyName;

    IClock& Clock() override { return FServices.Clock; }
    TLog& Log() override { return FServices.Log; }
    TMainLoop& Loop() override { return FServices.Loop; }
    TPathResolver& Files() override { return FServices.Files; }
    TA2Toolkit& Toolkit() override { return FServices.Toolkit; }
    TAnsStringClass& Strings() override { return FServices.Strings; }
    IMessageBoxes& Boxes() override { return FServices.Boxes; }
    TIniFile& ClientIni() override { return *FClientIni; }
    TChatManager& Chat() override { return *FChat; }
    TBackScreen& BackScreen() override { return *FBackScreen; }
    TCharList& CharList() override { return *FCharList; }
    TPersonBat& PersonBat() override { return *FPersonBat; }
    TActorWorld& World() override { return FWorld; }
    const std::string& CharacterName() const override { return MyName; }
    void SetCharacterName(std::string name) override { MyName = std::move(name); }
    int32_t Volume(TVolumeKind kind) const override
    {
        return kind == TVolumeKind::Base ? BaseVolume : EffectVolume;
    }
    void SetVolume(TVolumeKind kind, int32_t volume) override
    {
        (kind == TVolumeKind::Base ? BaseVolume : EffectVolume) = volume;
    }
    void SetPendingClick(const TCmClick& click, TClickStamp stamp) override;
    void ResetWalk() override;
    /// The mouse on the game view (the label `PaintLabel` over the whole client area).
    TGameViewInput& GameView() { return *FGameView; }
    bool AttackAllowed() const override { return FAttackAllowed; }
    void SetAttackAllowed(bool allowed) override { FAttackAllowed = allowed; }
    TEffectDataList& EffectCache() { return *FEffectCache; }
    TMap& Map() override { return *FMap; }
    TTileDataList& TileLib() override { return *FTileLib; }
    TObjectDataList& ObjectLib() override { return *FObjectLib; }
    TObjectDataList& RoofLib() override { return *FRoofLib; }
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
    /// windows (the energy emblem with the bar) and the character window's left edge.
    void UpdateCaption();
    void DrawWorld(int32_t tick);
    void DrawToolWindows();
    /// The duel display's scores while it is active and its announcements while any are pending.
    void DrawDuel();
    void UpdateHoverText();
    void UpdateEventText(int32_t tick);
    /// Sees every input event first: counts mouse messages and answers the print-screen key.
    void ApplicationMessageHook(const TInputEvent& event);
    std::vector<TToolWindow>::iterator FindEntry(const TForm& form);
    void MoveToFront(const TForm& form);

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
    std::unique_ptr<TPersonBat> FPersonBat;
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
    bool FAttackAllowed = true;
};

} // namespace kesto
