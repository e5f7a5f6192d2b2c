// TFrmBottom: the bottom bar with the chat line and rows, the gauges, the used martial arts and the
// shortcut slots; its chat edit is the keyboard focus of the whole client.
#pragma once

#include "forms/Form.h"
#include "platform/InputEvent.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class IGameHost;
struct TWindows;
class TA2Edit;
class TA2Form;
class TA2Gauge;
class TA2ILabel;
class TA2Image;
class TA2Label;
class TA2ListBox;
class TDragObject;
class TEdit;
class TForm;
class TenergyGraphicsclass;
class TfrmHistory;
struct TPicture16;
struct TSmAttribBase;
struct TSmWhisper;

/// "value div 100 . value mod 100" with two digits after the point: 1234 reads "12.34".
std::string FormatHundredths(int64_t value);

/// One shortcut slot: a martial art dragged from the character window.
struct TShortcutSlot {
    /// Icon number in the martial-art icon set; 0 = empty.
    int32_t Shape = 0;
    /// At most 19 bytes.
    std::string Name {};
    bool operator==(const TShortcutSlot&) const = default;
};

/// What the bar asks of the character window; the character window hands itself over with
/// SetCharacterWindow when it is created. Until then the bar only shows that window by name.
class ICharacterWindow {
public:
    virtual ~ICharacterWindow() = default;
    /// Shows the window on page 1..7 (-1: the last martial-art page) with the caption (Big5).
    virtual void ShowPage(int32_t page, std::string_view caption) = 0;
    /// The use request of a slot number (1..175).
    virtual void UseSlot(int32_t slot) = 0;
    /// The first martial-art entry 0..149 with this name, or -1.
    virtual int32_t FindSlotByName(std::string_view name) const = 0;
    /// Martial-art entry 0..149 (Shape, Name and Hint); nothing outside the table.
    virtual std::optional<TShortcutSlot> MagicEntry(int32_t entry) const = 0;
    virtual std::string MagicEntryHint(int32_t entry) const = 0;
    /// The level text ("12.34") of the martial art with this name, or empty.
    virtual std::string GetMagicLevelText(std::string_view name) const = 0;
    /// True while the mouse rests on a filled slot of the window (F5..F12 then bind instead of use).
    virtual bool HoverActive() const = 0;
    virtual bool AssistantPageShown() const = 0;
    virtual void ShowAssistantPage() = 0;
    virtual void SaveAssistantSettings() = 0;
};

/// The status of the last SM_ATTRIBBASE: values, maxima (never 0) and truncated percentages.
struct TBarStatus {
    int32_t Age = 0;
    int32_t Energy = 0, EnergyMax = 1, EnergyPercent = 0;
    int32_t InPower = 0, InPowerMax = 1, InPowerPercent = 0;
    int32_t OutPower = 0, OutPowerMax = 1, OutPowerPercent = 0;
    int32_t Magic = 0, MagicMax = 1, MagicPercent = 0;
    int32_t Life = 0, LifeMax = 1, LifePercent = 0;
};

class TFrmBottom final : public TForm {
public:
    static constexpr int32_t kShortcutCount = 8;
    static constexpr int32_t kUsedMagicCount = 4;
    /// Lines of the sent-line recall.
    static constexpr int32_t kSentLines = 50;

    /// Builds the bar and registers it with the host; the host must outlive it.
    TFrmBottom(TApplication& application, IGameHost& host);
    ~TFrmBottom() override;

    // Called by the main window's frame and message handlers.
    /// Flashing labels change colour every frame and turn white after 150 ticks.
    void UpdateMagicFlash(int32_t tick);
    /// The backdrop picture at (bar left, bar top - 33), before the bar's surface is drawn.
    void DrawBarBackground(TA2Image& backBuffer, const TA2Image& upBottom);
    /// Every used-magic label showing this name starts flashing now.
    void FlashMagicName(std::string_view name);
    /// The back buffer as ".\capture\<date-time>.bmp" and ".\capture\<date-time>.cib" with the chat.
    void SaveScreenCapture(std::string_view text);
    /// LbPos "%d:%d".
    void SetPositionText(int32_t x, int32_t y);
    /// EdChat takes the focus.
    void FocusChat();

    /// EdChat <- "@紙條 name " (editable, focused, caret at the end).
    void StartWhisper(std::string_view name);
    /// EdChat editable and focused with the text, caret at the end (the team window's whisper line).
    void EditChatLine(std::string text) { EditWith(std::move(text)); }
    /// The chat edit's key handler (both edits share it); the character window's Tab hook calls it too.
    void EdChatKeyDown(uint16_t& key, TShiftState shift);

    // Shortcut slots 0..7.
    /// Fills a slot with a martial art (the name is cut to 19 bytes); shape 0 empties it.
    void SetShortcut(int32_t index, int32_t shape, std::string_view name);
    void ClearShortcut(int32_t index);
    /// A copy of slot `index`; an empty slot outside 0..7.
    TShortcutSlot Shortcut(int32_t index) const;
    /// Click or double click on a slot: the martial art of that name is used, or the slot empties
    /// when the character window no longer holds it.
    void UseShortcut(int32_t index);

    /// Null detaches. The window must outlive the bar or detach first.
    void SetCharacterWindow(ICharacterWindow* window) { FCharacterWindow = window; }
    /// The two level gauges from the character window's level text of the first used art.
    void UpdateSkillLevel();

    // State other windows read.
    bool ChatOverlay() const { return FChatOverlay; }
    bool ShortcutMode() const { return FShortcutMode; }
    /// The shift state of the last key seen by the chat edit (Shift, Alt, Ctrl bits).
    TShiftState KeyShiftState() const { return FKeyShiftState; }
    /// The slot numbers F5..F12 use; SM_FUNCTIONKEYS writes them.
    std::array<uint16_t, 8>& FunctionKeySlots() { return FFunctionKeySlots; }
    const TBarStatus& Status() const { return FStatus; }
    TA2Form& Surface() { return *FSurface; }
    /// The energy emblem beside the bar; the frame loop draws it right after the bar.
    TenergyGraphicsclass& EnergyGraphics() { return *FEnergyGraphics; }

private:
    void BindControls();
    void WireHandlers();
    void RegisterCodes();
    void CreateEnergyGraphics(TApplication& application);
    void WireShortcut(TA2ILabel& slot);

    // Server messages.
    void ShowAttribBase(const TSmAttribBase& message);
    void ShowAttribLife(int32_t life);
    void ShowUsedMagicNames(std::string names);
    void ShowWhisper(const TSmWhisper& message);
    void SetGauge(TA2Gauge& gauge, int32_t value, int32_t max);

    // Chat rows.
    void DrawChatRow(TA2Image& row, int32_t index);
    void ToggleChatOverlay();
    /// The capture's file stem: year, month, day, hour, minute and second with their unit words.
    std::string DateTimeCaption() const;
    void WriteCaptureBitmap(const std::string& name, const TPicture16& picture);
    /// The capture file: the picture, the chat lines, the text as its date line and who and where.
    void WriteCaptureFile(const std::string& name, const TPicture16& picture, std::string_view text);

    // Keys.
    bool RepeatGuard(uint16_t key);
    bool AltKey(uint16_t key);
    void CtrlKey(uint16_t key);
    bool ShortcutModeKey(uint16_t key, TShiftState shift);
    void CycleWhisper(uint16_t key);
    void OtherKey(uint16_t key, TShiftState shift);
    void EnterLine();
    void FunctionKey(uint16_t key);
    void EdChatKeyPress(char& key);
    void RecallSentLine(bool older);
    void SetShortcutMode(bool on);
    /// EdChat editable and focused with the text and the caret at its end.
    void EditWith(std::string text);
    /// Slot for keys 1..8 and Q, W, E, R (5..8), or -1.
    static int32_t ShortcutKeyIndex(uint16_t key);

    // Buttons and windows.
    void ShowCharacterPage(int32_t page, std::string_view caption);
    void ToggleSound();
    void ToggleHistory();
    void ToggleCharAttrib();
    /// True when it hid the mini-map (the key's handling stops there).
    bool MiniMapKey();
    void ShowExitConfirm();
    void HideSideWindows();
    void BtnSkillClick();
    void BtnWAttribClick();
    void AssistantClick();
    /// True when the wheel scrolled the history window.
    bool BarMouseWheel(int wheelDelta);
    TWindows& Windows() const;
    void HideWindow(TForm* window);
    void ShowWindow(TForm* window);

    // Shortcut slots.
    void ShortcutDragOver(TDragObject& source, bool& accept) const;
    void ShortcutDrop(int32_t index, TDragObject& source);
    void ShortcutMouseMove(TA2ILabel& slot, TShiftState shift, int x, int y);
    void ShortcutStartDrag(int32_t index, TDragObject*& dragObject);
    void ShowShortcut(int32_t index);

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    ICharacterWindow* FCharacterWindow = nullptr;

    TA2Edit* EdChat = nullptr;
    TEdit* EdChatX = nullptr;
    TA2ListBox* LbChat = nullptr;
    TA2Label* LbPos = nullptr;
    std::array<TA2Label*, kUsedMagicCount> UseMagicLabels {};
    TA2Gauge* PGSkillLevel1 = nullptr;
    TA2Gauge* PGSkillLevel2 = nullptr;
    TA2Gauge* PGEnergy = nullptr;
    TA2Gauge* PGInPower = nullptr;
    TA2Gauge* PgOutPower = nullptr;
    TA2Gauge* PgMagic = nullptr;
    TA2Gauge* PgLife = nullptr;
    std::array<TA2ILabel*, kShortcutCount> FShortcutLabels {};

    uint16_t FLastKey = 0;
    uint32_t FLastKeyTime = 0;
    /// Newest first.
    std::deque<std::string> FSentLines;
    int32_t FSentLineIndex = -1;
    std::array<TShortcutSlot, kShortcutCount> FShortcuts {};
    /// So that a function key works from the first tick on.
    int64_t FLastFunctionKeyTick = -100;
    bool FChatToggledByEnter = false;
    bool FShortcutMode = false;
    bool FChatOverlay = false;
    TShiftState FKeyShiftState {};
    std::array<uint16_t, 8> FFunctionKeySlots {};
    TBarStatus FStatus;
    std::unique_ptr<TenergyGraphicsclass> FEnergyGraphics;
};

} // namespace kesto
