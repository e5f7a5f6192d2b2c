// TFrmAttrib: the character window with the equipment picture, the body gauges, the 30 item slots,
// the five martial-art groups, the attribute panel and the function-key bindings of its slots.
#pragma once

#include "forms/Application.h"
#include "forms/Form.h"
#include "gfx/A2Img.h"
#include "net/uFeature.h"
#include "ui/FBottom.h"
#include "world/ColorPair.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2Gauge;
class TA2ILabel;
class TA2ImageExA;
class TA2Label;
class TA2Panel;
class TDragItem;
class TDragObject;
class TEtcBrvClass;
struct TCmClick;
struct TRect;
struct TSmAttribValues;
struct TSmHaveItem;
struct TSmHaveMagic;

/// CM_DRAGDROP of `source` dropped on slot `targetIndex` of window `targetKind`; every window that takes
/// drops builds it so.
std::vector<uint8_t> BuildDropMessage(const TDragItem& source, int32_t targetKind, int32_t targetIndex);

/// Slot numbers name every slot of the window: 1..30 the items, 31..150 the martial-art entries 0..119
/// and 151..175 the first 25 entries of the last group. Every action on a slot becomes a client
/// message (clicks wait as the pending click); the window changes a slot only when the server says so.
class TFrmAttrib final : public TForm, public ICharacterWindow {
public:
    static constexpr int32_t kItemSlots = 30;
    static constexpr int32_t kGroupSize = 30;
    static constexpr int32_t kMagicEntries = 150;
    static constexpr int32_t kBestLabels = 25;
    static constexpr int32_t kLastSlot = 175;
    /// The bytes of SM_HAVEITEM kept for each item slot; byte 32 is its lock state.
    static constexpr size_t kItemRecordSize = 35;
    static constexpr int32_t kFunctionKeys = 8;
    /// The window number of the item slots, and the slot numbers of the first martial-art entry and
    /// of the best arts.
    static constexpr int32_t kItemKind = 1;
    static constexpr int32_t kFirstMagicSlot = 31;
    static constexpr int32_t kFirstBestSlot = 151;

    struct TMagicEntry {
        /// Icon in the martial-art icon set; 0 = empty.
        int32_t Shape = 0;
        std::string Name {};
        /// The name, or name ":" level when the level is not 0; at most 19 bytes.
        std::string Hint {};
    };

    /// Builds the window at (460, 0) and registers it with the host; the host must outlive it.
    TFrmAttrib(TApplication& application, IGameHost& host);
    ~TFrmAttrib() override;

    // Called by the main window's frame and message handlers.
    /// Redraws the equipment picture when the own actor's appearance changed since the last one.
    void UpdateCharacterImage();
    /// Guild banner 0..9; other values are ignored.
    void SetGuildEnergyImage(int32_t value);
    /// SM_FUNCTIONKEYS: the slot numbers of F5..F12; each named slot is repainted.
    void SetFunctionKeySlots(std::span<const uint8_t, kFunctionKeys> slots);
    /// The character whose assistant settings the assistant page will use.
    void LoadAssistantSettings(std::string_view ownName);

    /// The age from SM_ATTRIBBASE; the main window's event text and hover caption.
    TA2Label* LbAge = nullptr;
    TA2Label* LbEvent = nullptr;
    TA2Label* LbWindowName = nullptr;
    /// The talent value of SM_ATTRIBVALUES, which the skill window shows as its job points.
    TA2Label* Lbtalent = nullptr;

    // ICharacterWindow and the other windows.
    /// Page 1 items, 2..5 a martial-art group, 6 the best arts, 7 the assistant; -1 the last of the
    /// pages 2..4. Shows the window with the caption (Big5) in the caption line and the page title.
    void ShowPage(int32_t page, std::string_view caption) override;
    /// The use request of slot number 1..175 as a pending double click; other numbers do nothing.
    void UseSlot(int32_t slot) override;
    /// Brings the slot's label up to date with its contents; other numbers do nothing.
    void RepaintSlot(int32_t slot);
    int32_t FindSlotByName(std::string_view name) const override;
    std::optional<TShortcutSlot> MagicEntry(int32_t entry) const override;
    std::string MagicEntryHint(int32_t entry) const override;
    /// The level after the first ":" of the last entry of that name; empty when none.
    std::string GetMagicLevelText(std::string_view name) const override;
    /// The first item slot whose name (before ":") is `name` with a count (after ":", else 1) of at
    /// least `minimumCount`; -1 when none.
    int32_t FindItemSlot(std::string_view name, int32_t minimumCount) const;
    bool HoverActive() const override { return FHoverActive; }
    bool AssistantPageShown() const override;
    void ShowAssistantPage() override;
    void SaveAssistantSettings() override;

    // State.
    int32_t PageKind() const { return FPageKind; }
    int32_t LastMagicPage() const { return FLastMagicPage; }
    /// The slot number under the mouse (valid while HoverActive).
    int32_t HoverSlot() const { return FHoverSlot; }
    /// The item slot last right-clicked; -1 before any.
    int32_t RightClickedItemSlot() const { return FRightClickedItemSlot; }
    /// The kept SM_HAVEITEM bytes of item slot 0..29 (zero before the server sent one, and for other slots).
    std::span<const uint8_t, kItemRecordSize> ItemRecord(int32_t slot) const;
    /// Lock state 1 or 2 of the item slot.
    bool ItemLocked(int32_t slot) const;
    const std::string& SlotText(uint8_t index) const { return FSlotTexts[index]; }
    std::span<const TMagicEntry, kMagicEntries> MagicEntries() const { return FMagicEntries; }
    /// The slot numbers bound to F5..F12 (0 = none).
    std::array<uint16_t, kFunctionKeys> FunctionKeySlots() const { return KeySlots(); }
    const std::string& AssistantName() const { return FAssistantName; }
    /// The equipment layer under the last mouse position on the picture (0 none).
    int32_t HitLayer() const { return FHitLayer; }

private:
    struct TItemSlot {
        std::array<uint8_t, kItemRecordSize> Record {};
        TColorPair Tint {};
        /// Owned by the sprite cache's item library.
        const TA2Image* Icon = nullptr;
    };

    void BindControls();
    /// Colours, alignments, gauge ranges and the tabs' faces.
    void SetUpControls();
    void WireHandlers();
    void RegisterCodes();
    void WireItemSlot(TA2ILabel& label);
    void WireMagicSlot(TA2ILabel& label);
    void WireCharacterPicture();
    void WireBackground(TControl& control);

    // Server messages.
    void SetItem(const TSmHaveItem& item, std::span<const uint8_t> message);
    void SetMagic(const TSmHaveMagic& magic);
    void SetAttribValues(const TSmAttribValues& values);

    // Pages.
    void ShowTabs(int32_t page);
    void SyncMagicLabel(int32_t label);
    /// Martial-art group 0..4 of the current page kind (0 when it shows none).
    int32_t PageGroup() const;
    /// The entry a martial-art or best-art label shows.
    int32_t LabelEntry(const TA2ILabel& label) const;
    void PaintAssistantLabels();

    // Slots.
    void DrawItemSlot(TA2ILabel& label, TA2Image& surface, const TRect& rect);
    void DrawMagicSlot(TA2ILabel& label, TA2Image& surface, const TRect& rect);
    void DrawBadge(int32_t slot);
    /// Replaces the pending click with a click on a slot of window `kind`.
    void Pending(uint8_t code, int32_t kind, int32_t index);
    /// The right button on a filled slot asks for its description.
    void SlotMouseDown(int32_t kind, TA2ILabel& label, TMouseButton button);
    /// The caption line shows `text`; a filled slot becomes the one a function key binds.
    void Hover(std::string text, int32_t slot, bool filled);
    /// Leaving the slot with the left button held drags it.
    void DragWhenLeft(TA2ILabel& label, bool draggable, TShiftState shift, int x, int y);
    void StartSlotDrag(int32_t kind, int32_t index, TDragObject*& dragObject);
    void SendDrop(const TDragItem& source, int32_t targetKind, int32_t targetIndex);

    // Equipment picture.
    /// The highest layer 1..9 with a picture pixel at (x, y) of the picture; 0 for none.
    int32_t FindHitLayer(int32_t x, int32_t y);
    const TA2Image* LayerPicture(int32_t layer);
    void CharMouseMove(int x, int y);
    void CharMouseDown(TMouseButton button, int x, int y);

    // Function keys.
    bool MessageHook(const TInputEvent& event);
    void BindFunctionKey(int32_t key);
    std::array<uint16_t, kFunctionKeys>& KeySlots();
    const std::array<uint16_t, kFunctionKeys>& KeySlots() const;

    IGameHost& FHost;
    /// The bottom bar, when it is built.
    TFrmBottom* FBottom = nullptr;
    TA2Form* FSurface = nullptr;
    std::unique_ptr<TEtcBrvClass> FFuncImages;
    std::unique_ptr<TEtcBrvClass> FGuildImages;
    THookId FHook = 0;

    TA2ImageExA* Image1 = nullptr;
    TA2Label* LbVirtue = nullptr;
    TA2ILabel* LbChar = nullptr;
    /// PgHead, PGArm, PGLeg.
    std::array<TA2Gauge*, 3> FGauges {};
    TA2ILabel* lblGuildEnergy = nullptr;
    TA2Label* LbMoney = nullptr;
    std::array<TA2Button*, 3> FTabs {};
    TA2Panel* PanelAttrib = nullptr;
    TA2Panel* PanelItem = nullptr;
    TA2Panel* PanelMagics = nullptr;
    TA2Panel* PanelBest = nullptr;
    TA2Label* MagicPoint = nullptr;
    TA2Panel* A2Panel1 = nullptr;
    /// The labels of SM_ATTRIBVALUES in the order of its fields.
    std::array<TA2Label*, 9> FAttribLabels {};
    std::array<TA2ILabel*, kItemSlots> FItemLabels {};
    std::array<TA2ILabel*, kGroupSize> FMagicLabels {};
    std::array<TA2ILabel*, kBestLabels> FBestLabels {};

    std::array<TItemSlot, kItemSlots> FItems {};
    std::array<TMagicEntry, kMagicEntries> FMagicEntries {};
    std::array<std::string, 256> FSlotTexts {};
    std::array<uint16_t, kFunctionKeys> FOwnKeySlots {};
    int32_t FPageKind = 1;
    int32_t FLastMagicPage = 2;
    int32_t FHoverSlot = 0;
    bool FHoverActive = false;
    int32_t FRightClickedItemSlot = -1;
    std::string FAssistantName;

    TA2Image FWorkImage { 32, 32, 0, 0 };
    TA2Image FCharImage;
    TA2Image FGuildImage;
    TA2Image FDefaultBackdrop;
    /// The tabs' plain faces, up and down, used when the skin has none.
    std::array<std::array<TA2Image, 2>, 3> FTabFaces;
    /// The pages the tabs show take these captions (Big5).
    std::array<std::string, 3> FTabCaptions;
    std::optional<TFeature> FDrawnFeature;
    int32_t FHitLayer = 0;
    int32_t FPressedLayer = 0;
};

} // namespace kesto
