// The NPC window: layout, the dialog page's rules of the mark-up, the shop lists with their drags and
// drops, the buttons, and SM_NPCTRADE1..4.
#include "ui/FNPCTrade.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2Text.h"
#include "gfx/DragItem.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "res/AnsStringClass.h"
#include "res/BrvCls.h"
#include "res/EtcBrvClass.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/GameHost.h"
#include "ui/PagePainting.h"
#include "ui/Windows.h"
#include "world/CharCls.h"
#include "world/CharList.h"
#include "world/ColorPair.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace kesto {

namespace {

    using namespace literals;

    // Fills the NPC window from four server messages and turns the player's clicks, drags and
    // button presses into client messages. Code 1 opens a dialog page through the tag reader,
    // codes 2 and 4 open a shop through ShowShop, and code 3 delivers the rows and price of that
    // shop. FMode ties these together: it selects the layout, how rows are parsed and counted,
    // whether the list gives or takes items, and the window number sent back. A shop has to be
    // opened before its rows arrive, because the rows are read by the mode already set. Pages
    // start with ResetPage, so nothing of the previous one remains.
    constexpr std::string_view kName = "frmNPCTrade";
    constexpr TColor kWhite = 0xFFFFFF;
    constexpr uint16_t kTextColor = 0x7FFF;
    // Packed like kActorTextColor below, five bits a channel: 255 = 7 * 32 + 31, so green 7 and
    // blue 31.
    constexpr uint16_t kButtonHoverColor = 255;
    /// The chat colour of SM_NPCTRADE4's text: red 22, green 22, blue 0.
    constexpr uint16_t kActorTextColor = 23232;
    constexpr uint16_t kSelectedRowColor = 16;

    // The window number of the inventory: the one drag source the list accepts, and the target a
    // double-clicked row is sent to.
    constexpr int32_t kInventoryKind = 1;
    // Limits both the name and the price, in bytes and not in characters.
    constexpr size_t kEntryTextBytes = 20;
    constexpr int32_t kActorMotion = 60;

    // Rows of the list: the icon cell, the name, where the count ends and the room right of the price.
    constexpr uint16_t kRowHeight = 33;
    constexpr uint16_t kRowMargin = 4;
    constexpr int32_t kIconCell = 32;
    constexpr int32_t kNameLeft = 33;
    constexpr int32_t kTextTop = 10;
    // The count is right-aligned: this is where its text ends, not where it starts.
    constexpr int32_t kCountRight = 172;
    constexpr int32_t kPriceGap = 2;

    // The view library's pictures behind the list and its scroll bar.
    constexpr int32_t kListBack = 1;
    constexpr int32_t kScrollBack = 3;

    // Buttons: the gap between the two bottom buttons and the dialog's column of buttons 2..5.
    constexpr int32_t kButtonGap = 8;
    constexpr int32_t kBottomTop = 248;
    constexpr int32_t kColumnLeft = 144;
    // Entry i belongs to FButtons[i + 1]. The first button is not in the column and keeps its
    // place from the layout.
    constexpr int32_t kColumnTops[] = { 140, 164, 188, 212 };

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ILabelKind,  .Name = "lblTitle",    .Left = 142, .Top = 14,  .Width = 104, .Height = 17 },
        { .Kind = &kA2ILabelKind,  .Name = "imgImage",    .Left = 12,  .Top = 50,  .Width = 84,  .Height = 112 },
        { .Kind = &kA2LabelKind,   .Name = "A2Label1",    .Left = 108, .Top = 48,  .Width = 270, .Height = 12,  .Visible = false },
        { .Kind = &kA2LabelKind,   .Name = "A2Label2",    .Left = 108, .Top = 60,  .Width = 270, .Height = 12,  .Visible = false },
        { .Kind = &kA2LabelKind,   .Name = "A2Label3",    .Left = 108, .Top = 72,  .Width = 270, .Height = 12,  .Visible = false },
        { .Kind = &kA2LabelKind,   .Name = "A2Label4",    .Left = 108, .Top = 84,  .Width = 270, .Height = 12,  .Visible = false },
        { .Kind = &kA2ListBoxKind, .Name = "listContent", .Left = 104, .Top = 128, .Width = 240, .Height = 108 },
        { .Kind = &kA2LabelKind,   .Name = "lblPrice",    .Left = 108, .Top = 250, .Width = 180, .Height = 12,  .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand1", .Left = 340, .Top = 248, .Width = 36,  .Height = 16,  .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand2", .Left = 290, .Top = 248, .Width = 36,  .Height = 16,  .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand3", .Left = 144, .Top = 164, .Width = 36,  .Height = 16,  .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand4", .Left = 144, .Top = 188, .Width = 36,  .Height = 16,  .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand5", .Left = 144, .Top = 212, .Width = 36,  .Height = 16,  .Visible = false },
    };
    // clang-format on

    TDragItem* AsDragItem(TDragObject& source) { return dynamic_cast<TDragItem*>(&source); }

    // Coordinates are relative to the control, and the far edges already count as outside: in a
    // list 240 wide, x = 239 is inside and x = 240 is not.
    bool Outside(const TControl& control, int x, int y)
    {
        return x < 0 || y < 0 || x >= control.Width() || y >= control.Height();
    }

    /// The pieces of `text` between `separator`s (one piece for a text without any).
    std::vector<std::string_view> Split(std::string_view text, char separator)
    {
        // The pieces are views into `text`, so they are valid only as long as the caller's
        // characters are.
        std::vector<std::string_view> pieces;
        for (size_t start = 0;;) {
            size_t end = text.find(separator, start);
            // Without a further separator the npos length takes the whole rest. "a,,b" gives "a",
            // "" and "b", and an empty text still gives one empty piece.
            pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos)
                return pieces;
            start = end + 1;
        }
    }

    // "Sword:12:3:500:7" becomes name "Sword", shape 12, colour 3, price "500" and count 7. A
    // sixth field is read only with `withExtra`, otherwise Extra is 0.
    TNpcEntry ParseEntry(std::string_view text, bool withExtra)
    {
        std::vector<std::string_view> fields = Split(text, ':');
        // Short entries are allowed: a field past the end reads as empty text instead of indexing
        // outside the vector.
        auto field
            = [&fields](size_t index) { return index < fields.size() ? fields[index] : std::string_view(); };
        // The initialisers follow the member order of TNpcEntry, as C++ requires, so the field
        // numbers do not run in sequence. The price stays text and is never calculated with here.
        return TNpcEntry { .Shape = StrToIntSafe(field(1)),
            .Color = static_cast<uint8_t>(StrToIntSafe(field(2))),
            .Price = CutBig5(field(3), kEntryTextBytes),
            .Count = StrToIntSafe(field(4)),
            .Name = CutBig5(field(0), kEntryTextBytes),
            .Extra = withExtra ? StrToIntSafe(field(5)) : 0 };
    }

} // namespace

std::vector<TNpcEntry> ParseNpcEntries(std::string_view text, bool withExtra)
{
    std::vector<TNpcEntry> entries;
    // An empty text still yields one empty piece from Split; the check below turns it into no rows
    // at all.
    for (std::string_view piece : Split(text, ','))
        if (!piece.empty())
            entries.push_back(ParseEntry(piece, withExtra));
    return entries;
}

TfrmNPCTrade::TfrmNPCTrade(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
    , FReader(*this)
    , FTitleImage(104, 17, 0, 0)
    , FPictureImage(84, 112, 0, 0)
{
    SetName(std::string(kName));
    SetBounds(30, 26, 388, 276);
    // The surface comes before the layout and the layout before BindControls, which looks the
    // controls up by the names that the layout gave them.
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName(".\\ect\\base.brv");
    BuildLayout(*this, kLayout);
    BindControls();
    WireList();
    // However the window is hidden, the keyboard focus returns to the chat when that is shown.
    OnHide = [this](TComponent&) { FocusChatWhenShown(FHost.Windows()); };
    FSurface->Loaded();
    // Needs the labels, buttons and list bound above. FMode still has its initial dialog value, so
    // the LayOut that follows hides the list.
    ResetPage();
    LayOut();
    // The handlers use the bound controls, so they are registered once those exist.
    RegisterCodes();
    host.RegisterToolWindow(*this, *FSurface);
}

// The handlers captured `this` and are filed under kName; removing them keeps a later message from
// reaching a destroyed window.
TfrmNPCTrade::~TfrmNPCTrade() { FHost.Connection().Routes().Remove(kName); }

void TfrmNPCTrade::BindControls()
{
    lblTitle = &Bind<TA2ILabel>(*this, "lblTitle");
    imgImage = &Bind<TA2ILabel>(*this, "imgImage");
    lblPrice = &Bind<TA2Label>(*this, "lblPrice");
    lblPrice->Font().Color = kWhite;
    listContent = &Bind<TA2ListBox>(*this, "listContent");
    // Fills FLabels and FButtons and passes a click on as the button's index, which is also the
    // index of its command in FCommands.
    BindPageControls(*this, FLabels, FButtons, kButtonHoverColor, [this](int32_t index) { CommandClick(index); });
    // SetTitle and ShowPicture later draw into these two member images, whose sizes match the two
    // controls in kLayout.
    ShowImageIn(*lblTitle, FTitleImage);
    ShowImageIn(*imgImage, FPictureImage);
}

void TfrmNPCTrade::WireList()
{
    listContent->SetItemHeight(kRowHeight);
    listContent->SetItemMerginX(kRowMargin);
    listContent->SetItemMerginY(kRowMargin);
    listContent->SetBackImage(FHost.ViewImages().GetImage(kListBack));
    listContent->SetScrollBackImage(FHost.ViewImages().GetImage(kScrollBack));
    // Rows are painted from FEntries by index; the strings held by the list itself are not used
    // for drawing.
    listContent->OnAdxDrawItem = [this](TA2Image& row, int32_t index, const std::string&, const TRect&,
                                     TDrawItemState) { DrawRow(row, index); };
    listContent->OnMouseDown
        = [this](TControl&, TMouseButton button, TShiftState, int, int) { ListMouseDown(button); };
    listContent->OnMouseMove
        = [this](TControl&, TShiftState shift, int x, int y) { ListMouseMove(shift, x, y); };
    listContent->OnDblClick = [this](TComponent&) { ListDblClick(); };
    // A drag uses the toolkit's one shared drag item, so each field is set anew and nothing of an
    // earlier drag remains.
    listContent->OnStartDrag = [this](TControl&, TDragObject*& dragObject) {
        TDragItem& drag = FHost.Toolkit().DragItem;
        drag.SourceKind = ListKind();
        drag.SourceIndex = listContent->ItemIndex();
        drag.SourceExtra = 0;
        drag.X = 0;
        drag.Y = 0;
        dragObject = &drag;
    };
    // Only modes that take drops accept anything, and then only a drag that began in the
    // inventory. Any other kind of drag object fails the cast and is refused.
    listContent->OnDragOver = [this](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
        TDragItem* item = AsDragItem(source);
        accept = TakesDrops() && item != nullptr && item->SourceKind == kInventoryKind;
    };
    listContent->OnDragDrop = [this](TControl&, TDragObject& source, int, int) {
        if (TDragItem* item = AsDragItem(source))
            listContentDragDrop(*item);
    };
}

void TfrmNPCTrade::RegisterCodes()
{
    TMessageRoutes& routes = FHost.Connection().Routes();
    routes.On<TSmText20>(SM_NPCTRADE1, kName, [this](const TSmText20& m) { ShowDialog(m.Text); });
    // The shop goes first because ShowShop resets the page; a picture drawn before it would be
    // wiped.
    routes.On<TSmNpcTrade2>(SM_NPCTRADE2, kName, [this](const TSmNpcTrade2& m) {
        ShowShop(m.Mode, m.Title, m.Text);
        ShowLibraryPicture(m.Library, static_cast<int32_t>(m.Picture));
    });
    routes.On<TSmNpcTrade3>(
        SM_NPCTRADE3, kName, [this](const TSmNpcTrade3& m) { ShowPrice(m.Price, m.Text); });
    routes.On<TSmNpcTrade4>(
        SM_NPCTRADE4, kName, [this](const TSmNpcTrade4& m) { ShowActorShop(m.ActorId, m.Text); });
}

// Marks the list in all outgoing messages: as source of a taken row, as target of a drop, and as
// the kind of a confirmation.
int32_t TfrmNPCTrade::ListKind() const
{
    if (FMode == 3 || FMode == 4)
        return 23;
    return FMode == 5 ? 26 : 18;
}

// ---- Pages ---------------------------------------------------------------------------------------------

void TfrmNPCTrade::ShowDialog(std::string_view source)
{
    // A page need not set every part, so whatever it leaves out has to be blank already.
    ResetPage();
    FMode = kDialogMode;
    // The reader calls back into OpenTag and CloseTag, which fill the title, texts, picture and
    // buttons.
    FReader.Read(source);
    LayOut();
    FHost.ShowToolWindow(*this, false);
}

// Opens the shop with an empty list and no price; ShowPrice adds both when SM_NPCTRADE3 arrives.
void TfrmNPCTrade::ShowShop(uint8_t mode, const std::string& title, const std::string& text)
{
    ResetPage();
    FMode = mode;
    SetTitle(title);
    SetText(text);
    // Comes before LayOut, which places the second button by the width its caption gives it here.
    SetConfirmButtons();
    LayOut();
    FHost.ShowToolWindow(*this, false);
}

void TfrmNPCTrade::ShowPrice(int32_t price, std::string_view entries)
{
    const TAnsStringClass& strings = FHost.Strings();
    // A price of 500 reads "售價 : 500錢幣" before translation.
    lblPrice->SetCaption(
        strings.Translate("售價"_big5) + " : " + std::to_string(price) + strings.Translate("錢幣"_big5));
    lblPrice->SetVisible(true);
    // Taken before SetEntries clears the list, so that a refresh after a purchase or drop leaves
    // the player at the same scroll position.
    int32_t top = listContent->TopIndex();
    SetEntries(entries);
    if (top > 0)
        listContent->ScrollDown(top);
}

void TfrmNPCTrade::ShowActorShop(uint32_t actorId, const std::string& text)
{
    // The text appears twice, as a chat line and on the page, and the chat line is added even when
    // the actor is unknown.
    FHost.Chat().AddChat(text, kActorTextColor, 0);
    TCharClass* actor = FHost.CharList().FindActor(static_cast<int32_t>(actorId));
    // An actor missing from the character list still gets its shop, only without a title, motion
    // or picture.
    ShowShop(5, actor != nullptr ? actor->Name() : std::string(), text);
    if (actor == nullptr)
        return;
    actor->PlayMotion(kActorMotion);
    // Drawn after ShowShop, whose reset clears the picture.
    ShowPicture(actor->CurrentFrameImage());
}

// Leaves FMode alone; the callers set it right afterwards.
void TfrmNPCTrade::ResetPage()
{
    for (TA2Label* label : FLabels) {
        label->SetCaption({});
        label->SetVisible(false);
    }
    listContent->Clear();
    FEntries.clear();
    FTitleImage.Clear(0);
    lblPrice->SetCaption({});
    lblPrice->SetVisible(false);
    FPictureImage.Clear(0);
    // Back to kind None, for which CommandClick does nothing. The count restarts with it, so the
    // next page's first command goes to button 0.
    FCommands = {};
    FCommandCount = 0;
    for (TA2Button* button : FButtons) {
        button->SetCaption({});
        button->SetVisible(false);
    }
}

void TfrmNPCTrade::LayOut()
{
    bool dialog = FMode == kDialogMode;
    listContent->SetVisible(!dialog);
    if (dialog) {
        // Moves buttons 1 to 4 to x = 144 at y = 140, 164, 188 and 212. Their widths and heights
        // stay as SetCommand fitted them.
        for (size_t i = 0; i < std::size(kColumnTops); ++i) {
            TA2Button& button = *FButtons[i + 1];
            button.SetBounds(kColumnLeft, kColumnTops[i], button.Width(), button.Height());
        }
        return;
    }
    const TA2Button& first = *FButtons[0];
    TA2Button& second = *FButtons[1];
    // Undoes a dialog's column position and sets the button left of the first one. With the first
    // at 340 and a caption 24 wide, it starts at 340 - 8 - 24 = 308.
    second.SetBounds(first.Left() - kButtonGap - second.Width(), kBottomTop, second.Width(), second.Height());
}

void TfrmNPCTrade::SetTitle(const std::string& text)
{
    DrawPageTitle(FTitleImage, FHost.Toolkit().Fonts, text, kTextColor, 0);
}

void TfrmNPCTrade::SetText(const std::string& text)
{
    SpreadOverLabels(FLabels, FHost.Toolkit().Fonts, text);
    // A label is shown only when it received text.
    for (TA2Label* label : FLabels)
        label->SetVisible(!label->Caption().empty());
}

// The index is not checked, so it must be 0 to 4. The button is resized to its caption but not
// moved; placing it is left to LayOut.
void TfrmNPCTrade::SetCommand(int32_t index, const std::string& caption, TCommand command)
{
    FCommands[static_cast<size_t>(index)] = std::move(command);
    TA2FontClass& fonts = FHost.Toolkit().Fonts;
    TA2Button& button = *FButtons[static_cast<size_t>(index)];
    button.SetCaption(caption);
    button.SetBounds(button.Left(), button.Top(), A2TextWidth(fonts, caption), A2TextHeight(fonts, caption));
    button.SetVisible(true);
}

void TfrmNPCTrade::SetConfirmButtons()
{
    const TAnsStringClass& strings = FHost.Strings();
    // Index 0 is the rightmost button, so cancel stands in the corner and confirm to its left.
    // CommandClick compares the values with "TRUE".
    SetCommand(0, strings.Translate("取消"_big5), { TCommandKind::Confirm, "FALSE" });
    SetCommand(1, strings.Translate("確認"_big5), { TCommandKind::Confirm, "TRUE" });
    FCommandCount = 2;
}

void TfrmNPCTrade::ShowLibraryPicture(const std::string& library, int32_t index)
{
    std::optional<std::filesystem::path> path = FHost.Files().Find(".\\sprite\\" + library + ".brv");
    // Without a library name or file the picture area stays as it is, which after ResetPage is
    // blank.
    if (library.empty() || !path || !std::filesystem::is_regular_file(*path))
        return;
    std::ifstream stream(*path, std::ios::binary);
    // The library lives only for this call, so the picture has to be drawn into FPictureImage
    // before returning.
    TA2ImageLib pictures;
    pictures.LoadFromStream(stream);
    ShowPicture(pictures.Items(index));
}

void TfrmNPCTrade::ShowPicture(const TA2Image* picture) { DrawPagePicture(FPictureImage, picture); }

void TfrmNPCTrade::SetEntries(std::string_view text)
{
    // The mode decides whether the extra field is read. FEntries and the list are rebuilt
    // together, so that row i always shows entry i.
    FEntries = ParseNpcEntries(text, FMode >= 3 && FMode <= 5);
    listContent->Clear();
    for (const TNpcEntry& entry : FEntries)
        listContent->AddItem(entry.Name);
}

// ---- The page rules ------------------------------------------------------------------------------------

ITagRules::TOpen TfrmNPCTrade::OpenTag(const TPageTag& tag)
{
    // Other tags are pushed, so that CloseTag later gets them with their text. An image has
    // everything in its attributes and is handled at once.
    if (!tag.Is("image"))
        return TOpen::Push;
    ShowLibraryPicture(tag.Attribute("name"), StrToIntSafe(tag.Attribute("value")));
    return TOpen::Skip;
}

void TfrmNPCTrade::CloseTag(std::string_view name, const TPageTag& opening, const std::string& text)
{
    // Wrapping the bare name in a tag allows the same Is and Begins tests as for opening tags.
    TPageTag closing { std::string(name), {} };
    if (closing.Is("title")) {
        SetTitle(text);
    } else if (closing.Begins("text")) {
        SetText(text);
    } else if (closing.Is("command") && FCommandCount < kCommands) {
        // The button's caption is the text between the tags, while the answer it sends comes from
        // the opening tag. With five buttons used, the count is 5 and further commands are
        // ignored.
        SetCommand(FCommandCount, text, { TCommandKind::Dialog, opening.Attribute("send") });
        ++FCommandCount;
    }
}

// ---- The list and the buttons --------------------------------------------------------------------------

std::string TfrmNPCTrade::CountText(const TNpcEntry& entry) const
{
    std::string unit = FHost.Strings().Translate("個"_big5);
    // Shows the count against count plus extra: 7 with an extra of 3 reads "7/10" and the unit.
    // The sum is made in 64 bits, so two large values cannot overflow.
    if (FMode == 3 || FMode == 5)
        return std::to_string(entry.Count) + "/" + std::to_string(int64_t { entry.Count } + entry.Extra)
            + unit;
    // Mode 4 parses an extra too but shows the plain count. A count of 0 or less leaves the column
    // blank.
    return entry.Count > 0 ? std::to_string(entry.Count) + unit : std::string();
}

void TfrmNPCTrade::DrawRow(TA2Image& row, int32_t index)
{
    // Done before the range check, so that a row without an entry is still painted over.
    row.Clear(index == listContent->ItemIndex() ? kSelectedRowColor : 0);
    if (index < 0 || static_cast<size_t>(index) >= FEntries.size())
        return;
    const TNpcEntry& entry = FEntries[static_cast<size_t>(index)];
    // Shape 0 means no icon. A shape the cache has no picture for is skipped as well, and the
    // texts are still drawn.
    if (const TA2Image* icon = entry.Shape != 0 ? FHost.SpriteCache().GetItemImage(entry.Shape) : nullptr) {
        TColorPair tint = GetColorPair(entry.Color);
        // Centres the icon in its cell: one 20 wide starts at (32 - 20) / 2 = 6.
        row.DrawImageTint(icon, (kIconCell - icon->Width()) / 2, (kIconCell - icon->Height()) / 2, tint.Color,
            tint.Brightness);
    }
    TA2FontClass& fonts = FHost.Toolkit().Fonts;
    A2TextOut(fonts, row, kNameLeft, kTextTop, entry.Name, kTextColor);
    std::string count = CountText(entry);
    // A count 30 wide starts at 172 - 30 = 142, so the digits of all rows line up at the right.
    A2TextOut(fonts, row, kCountRight - A2TextWidth(fonts, count), kTextTop, count, kTextColor);
    A2TextOut(fonts, row, row.Width() - kPriceGap - A2TextWidth(fonts, entry.Price), kTextTop, entry.Price,
        kTextColor);
}

bool TfrmNPCTrade::TakeRowSelected() const
{
    int32_t row = listContent->ItemIndex();
    // True only for the taking modes. The upper bound matters because the index may point past the
    // last row.
    return !TakesDrops() && FMode != kDialogMode && row >= 0 && row < listContent->ItemCount();
}

void TfrmNPCTrade::ListMouseDown(TMouseButton button)
{
    // The left button is left to selecting, dragging and double clicks; only a right click on a
    // taking list is reported.
    if (button != TMouseButton::Right || !TakeRowSelected())
        return;
    TFrmBottom* bar = FHost.Windows().FrmBottom;
    // Handed to the host as a pending click instead of being sent here. Without the bottom bar no
    // shift keys are known, so 0 is passed.
    FHost.SetPendingClick(TCmClick { .Code = CM_MOUSEDOWN,
                              .Window = static_cast<uint8_t>(ListKind()),
                              .Shift = bar != nullptr ? bar->KeyShiftState().Keys() : uint8_t { 0 },
                              .Value = static_cast<uint16_t>(listContent->ItemIndex()) },
        TClickStamp::Renew);
}

void TfrmNPCTrade::ListMouseMove(TShiftState shift, int x, int y)
{
    // A drag starts only once the pointer leaves the list with the left button held. The Dragging
    // test keeps further moves from starting it again.
    if (TakeRowSelected() && shift.Has(TShiftState::Left) && Outside(*listContent, x, y)
        && !listContent->Dragging())
        listContent->BeginDrag(true);
}

void TfrmNPCTrade::ListDblClick()
{
    if (!TakeRowSelected())
        return;
    // A local item stands in for a drag of this row to the inventory, so the shared drag item is
    // not touched.
    TDragItem row;
    row.SourceKind = ListKind();
    row.SourceIndex = listContent->ItemIndex();
    FHost.SendMessage(BuildDropMessage(row, kInventoryKind, 0));
}

void TfrmNPCTrade::listContentDragDrop(const TDragItem& source)
{
    // Tested again although OnDragOver filters drags, because this method is public and can be
    // called without a drag.
    if (TakesDrops() && source.SourceKind == kInventoryKind)
        FHost.SendMessage(BuildDropMessage(source, ListKind(), 0));
}

void TfrmNPCTrade::CommandClick(int32_t index)
{
    if (Shown(FHost.Windows().FrmQuantity))
        return;
    // An index outside the five commands throws here instead of reading past the array.
    TCommand command = FCommands.at(static_cast<size_t>(index));
    if (command.Kind == TCommandKind::Dialog) {
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_NPCCOMMAND, .Text = command.Value }));
    } else if (command.Kind == TCommandKind::Confirm) {
        // Both shop buttons send a message: cancel answers 0 and confirm answers 1, together with
        // the list's window number.
        FHost.SendMessage(BuildClientMessage(TCmWindowConfirm { .Kind = static_cast<uint8_t>(ListKind()),
            .Answer = static_cast<uint8_t>(command.Value == "TRUE" ? 1 : 0) }));
    } else {
        // A button without a command sends nothing and leaves the window open.
        return;
    }
    SetVisible(false);
}

} // namespace kesto
