// TfrmNPCTrade: the NPC window, what a non-player character says with its answer buttons (a page in the
// page mark-up), and its shop lists that the player takes items from or drops items into.
#pragma once

#include "forms/Form.h"
#include "gfx/A2Img.h"
#include "ui/TagReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2ILabel;
class TA2Label;
class TA2ListBox;
class TDragItem;

/// One row of a shop list.
struct TNpcEntry {
    int32_t Shape = 0;
    uint8_t Color = 0;
    /// At most 20 bytes, as the name.
    std::string Price {};
    int32_t Count = 0;
    std::string Name {};
    /// Only in modes 3, 4 and 5.
    int32_t Extra = 0;

    bool operator==(const TNpcEntry&) const = default;
};

/// The rows of a shop list: entries separated by ",", each "name:shape:colour:price:count" and, when
/// `withExtra`, ":extra". Empty entries are no rows; missing fields stay empty or 0, so every row keeps
/// the place the server counts it at.
std::vector<TNpcEntry> ParseNpcEntries(std::string_view text, bool withExtra);

class TfrmNPCTrade final : public TForm, private ITagRules {
public:
    static constexpr int32_t kCommands = 5;
    /// Mode 2 is a dialog page; 0, 3 and 5 lists to take from, 1 and 4 lists to drop into.
    static constexpr uint8_t kDialogMode = 2;

    /// What a command button does: nothing, send a dialog command, or answer the shop's confirmation.
    enum class TCommandKind : uint8_t { None = 0, Dialog = 2, Confirm = 3 };
    struct TCommand {
        TCommandKind Kind = TCommandKind::None;
        std::string Value;
    };

    /// Builds the window hidden at (30, 26) and registers SM_NPCTRADE1..4.
    TfrmNPCTrade(TApplication& application, IGameHost& host);
    ~TfrmNPCTrade() override;

    uint8_t Mode() const { return FMode; }
    /// The window number of the list in this mode: 23 in modes 3 and 4, 26 in mode 5, else 18.
    int32_t ListKind() const;
    /// Modes 1 and 4, where the inventory's items are dropped into the list.
    bool TakesDrops() const { return FMode == 1 || FMode == 4; }
    const TCommand& Command(int32_t index) const { return FCommands.at(static_cast<size_t>(index)); }
    const std::vector<TNpcEntry>& Entries() const { return FEntries; }
    /// A command button's click; nothing while the quantity window is open.
    void CommandClick(int32_t index);
    /// An item dropped on the list (also the character window's double click while the list takes drops).
    void listContentDragDrop(const TDragItem& source);
    /// The count column of a row as it is drawn.
    std::string CountText(const TNpcEntry& entry) const;
    const TA2Image& TitleImage() const { return FTitleImage; }
    const TA2Image& PictureImage() const { return FPictureImage; }

private:
    TOpen OpenTag(const TPageTag& tag) override;
    void CloseTag(std::string_view name, const TPageTag& opening, const std::string& text) override;
    void BodyLines(std::vector<std::string>) override { }

    void BindControls();
    void WireList();
    void RegisterCodes();

    // Pages.
    void ShowDialog(std::string_view source);
    void ShowShop(uint8_t mode, const std::string& title, const std::string& text);
    void ShowPrice(int32_t price, std::string_view entries);
    void ShowActorShop(uint32_t actorId, const std::string& text);
    /// Empties labels, list, title, price, picture and every button.
    void ResetPage();
    /// The dialog's button column, or the list with the two buttons at the bottom.
    void LayOut();
    void SetTitle(const std::string& text);
    void SetText(const std::string& text);
    void SetCommand(int32_t index, const std::string& caption, TCommand command);
    void SetConfirmButtons();
    void ShowLibraryPicture(const std::string& library, int32_t index);
    void ShowPicture(const TA2Image* picture);
    void SetEntries(std::string_view text);

    // The list.
    void DrawRow(TA2Image& row, int32_t index);
    /// A list to take from with a row selected.
    bool TakeRowSelected() const;
    void ListMouseDown(TMouseButton button);
    void ListMouseMove(TShiftState shift, int x, int y);
    void ListDblClick();

    IGameHost& FHost;
    TTagReader FReader;
    TA2Form* FSurface = nullptr;
    TA2ILabel* lblTitle = nullptr;
    TA2ILabel* imgImage = nullptr;
    TA2Label* lblPrice = nullptr;
    std::array<TA2Label*, 4> FLabels {};
    std::array<TA2Button*, kCommands> FButtons {};
    TA2ListBox* listContent = nullptr;
    std::array<TCommand, kCommands> FCommands {};
    int32_t FCommandCount = 0;
    uint8_t FMode = kDialogMode;
    std::vector<TNpcEntry> FEntries;
    TA2Image FTitleImage;
    TA2Image FPictureImage;
};

} // namespace kesto
