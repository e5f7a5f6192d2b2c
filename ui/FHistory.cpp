// The chat history window: layout, the list kept in step with the chat store, drawing and the speaker pick.
#include "ui/FHistory.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2Text.h"
#include "res/EtcBrvClass.h"
#include "ui/FBottom.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kesto {

namespace {

    // Shared by the list's item height and by RowMouseDown. The list is 320 pixels high, which
    // makes 20 rows.
    constexpr int32_t kRowHeight = 16;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,   .Name = "lblTop",                               .Width = 458, .Height = 20 },
        { .Kind = &kA2LabelKind,   .Name = "lblLeft",                  .Top = 20,  .Width = 16,  .Height = 320 },
        { .Kind = &kA2LabelKind,   .Name = "lblRight",    .Left = 452, .Top = 20,  .Width = 6,   .Height = 320 },
        { .Kind = &kA2LabelKind,   .Name = "lblBottom",                .Top = 340, .Width = 458, .Height = 21 },
        { .Kind = &kA2ListBoxKind, .Name = "listHistory", .Left = 16,  .Top = 20,  .Width = 436, .Height = 320 },
    };
    // clang-format on

    /// The frame pieces and the pictures of the view library they show.
    constexpr std::pair<std::string_view, int32_t> kFramePieces[]
        = { { "lblTop", 13 }, { "lblLeft", 14 }, { "lblRight", 15 }, { "lblBottom", 16 } };
    constexpr int32_t kListBackPicture = 17;

    /// The name of who spoke a line: inside the leading "[...]" of a shout, else before the first " :".
    std::string SpeakerOf(std::string_view text)
    {
        // "[abc] hello" and "abc : hello" both give "abc". A line that starts with '[' is never
        // searched for a colon, so without a ']' it has no speaker and the result is empty.
        if (text.starts_with('[')) {
            size_t close = text.find(']');
            return close == std::string_view::npos ? std::string() : std::string(text.substr(1, close - 1));
        }
        size_t colon = text.find(" :");
        return colon == std::string_view::npos ? std::string() : std::string(text.substr(0, colon));
    }

} // namespace

// The list holds just the texts, while colors and speakers are read from the chat store by row
// number. Row n of the list must therefore be line n of the store, and the listener methods keep
// it so.
TfrmHistory::TfrmHistory(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName("frmHistory");
    SetBounds(0, 0, 458, 361);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    BuildLayout(*this, kLayout);
    listHistory = &Bind<TA2ListBox>(*this, "listHistory");
    listHistory->SetItemHeight(kRowHeight);
    listHistory->SetItemMerginX(0);
    listHistory->SetItemMerginY(0);
    TEtcBrvClass& view = host.ViewImages();
    listHistory->SetBackImage(view.GetImage(kListBackPicture));
    listHistory->SetScrollUpImages(view.GetImage(5), view.GetImage(4));
    listHistory->SetScrollTrackImages(view.GetImage(7), view.GetImage(6));
    listHistory->SetScrollDownImages(view.GetImage(9), view.GetImage(8));
    listHistory->OnAdxDrawItem = [this](TA2Image& row, int32_t index, const std::string&, const TRect&,
                                     TDrawItemState) { DrawRow(row, index); };
    listHistory->OnMouseDown = [this](TControl&, TMouseButton, TShiftState, int, int y) { RowMouseDown(y); };
    // The keys stay with the chat edit: activating the window or pressing on its list hands the focus back.
    OnActivate = [this](TComponent&) { FocusChat(); };
    listHistory->OnEnter = [this](TComponent&) { FocusChat(); };
    FSurface->OnAdxPaintStart = [this](TA2Image& surface) { DrawFrame(surface); };
    FSurface->Loaded();
    // Copies the lines already stored, then registers as listener, so that the list starts level
    // with the store and later changes arrive one at a time.
    for (const TChatLine& line : host.Chat().Lines())
        listHistory->AddItem(line.Text);
    host.Chat().AddListener(*this);
    host.RegisterToolWindow(*this, *FSurface);
}

// The store holds this window as a listener and must forget it before it is destroyed.
TfrmHistory::~TfrmHistory() { FHost.Chat().RemoveListener(*this); }

// Opens at the newest lines. With fewer rows than fit, the difference is negative and SetTopRow
// stays at the first row.
void TfrmHistory::ShowHistory()
{
    SetTopRow(RowCount() - kVisibleRows);
    FHost.ShowToolWindow(*this, false);
}

int32_t TfrmHistory::RowCount() const { return listHistory->ItemCount(); }

int32_t TfrmHistory::TopRow() const { return listHistory->TopIndex(); }

// The list is scrolled by steps relative to its position, so this first goes up by the current top
// row to reach 0 and then down to the target. From row 30 to row 12 it scrolls up 30 and down 12;
// a target of 0 or less ends at the top.
void TfrmHistory::SetTopRow(int32_t row)
{
    listHistory->ScrollUp(listHistory->TopIndex());
    if (row > 0)
        listHistory->ScrollDown(row);
}

// Removes the row of the line the store has dropped, which moves all later rows up by one and
// keeps the row numbers equal.
void TfrmHistory::OldestLineDropped()
{
    if (RowCount() > 0)
        listHistory->DeleteItem(0);
}

// The test runs after the row was added, hence the + 1: a view that showed the end had exactly
// kVisibleRows rows from its top, and now has one more. A reader who has scrolled back is left in
// place, and a hidden window needs no scrolling because ShowHistory goes to the end itself.
void TfrmHistory::LineAdded(const TChatLine& line)
{
    listHistory->AddItem(line.Text);
    // A view that showed the end keeps following it.
    if (Visible() && RowCount() - TopRow() == kVisibleRows + 1)
        SetTopRow(RowCount() - kVisibleRows);
}

// The four labels serve as positions for the frame pieces, so moving one in kLayout moves its
// picture. A piece whose picture is not available is left out.
void TfrmHistory::DrawFrame(TA2Image& surface)
{
    for (const auto& [name, picture] : kFramePieces) {
        const TControl& piece = Bind<TA2Label>(*this, name);
        if (const TA2Image* image = FHost.ViewImages().GetImage(picture))
            surface.DrawImage(image, piece.Left(), piece.Top(), false);
    }
}

void TfrmHistory::DrawRow(TA2Image& row, int32_t index)
{
    const auto& lines = FHost.Chat().Lines();
    // The index comes from the list but is used on the store, so it is checked against the store's
    // size before the access.
    if (index < 0 || static_cast<size_t>(index) >= lines.size())
        return;
    const TChatLine& line = lines[static_cast<size_t>(index)];
    row.Clear(line.Back);
    TA2FontClass& fonts = FHost.Toolkit().Fonts;
    A2TextOut(fonts, row, 2, 2, line.Text, line.Fore);
    // Drawing the same text again one pixel to the right thickens it, which marks the row under
    // the mouse without changing its colors.
    if (index == listHistory->HoverIndex())
        A2TextOut(fonts, row, 3, 2, line.Text, line.Fore);
}

// Can be null, so callers test the result before using it.
TFrmBottom* TfrmHistory::Bar() const { return FHost.Windows().FrmBottom; }

void TfrmHistory::FocusChat()
{
    if (TFrmBottom* bar = Bar())
        bar->FocusChat();
}

void TfrmHistory::RowMouseDown(int y)
{
    // The list has no margin, so y is divided directly: y = 35 with the top row at 10 gives 10 + 2
    // = 12. A negative y needs its own test, since -5 / 16 rounds to 0 and would pick the top row.
    int32_t index = TopRow() + y / kRowHeight;
    const auto& lines = FHost.Chat().Lines();
    if (y < 0 || index < 0 || static_cast<size_t>(index) >= lines.size())
        return;
    const TChatLine& line = lines[static_cast<size_t>(index)];
    // Lines with the notice color as text or background start no whisper, even when their text has
    // a form SpeakerOf would accept.
    if (line.Fore == kNoticeBackColor || line.Back == kNoticeBackColor)
        return;
    std::string speaker = SpeakerOf(line.Text);
    if (TFrmBottom* bar = Bar(); bar != nullptr && !speaker.empty())
        bar->StartWhisper(speaker);
}

} // namespace kesto
