// The duel list: layout and pictures, the server's list edits, the button sets and the answers.
#include "ui/FbatList.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Img.h"
#include "gfx/A2ListBox.h"
#include "net/ClientRecords.h"
#include "net/Connection.h"
#include "net/uWindowMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "res/EtcBrvClass.h"
#include "ui/DialogPlacement.h"
#include "ui/FBottom.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
#include "world/uPersonBat.h"

#include <array>
#include <string>
#include <utility>

namespace kesto {

namespace {

    using namespace literals;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ListBoxKind, .Name = "A2ListBox",       .Left = 50,  .Top = 64,  .Width = 300, .Height = 168 },
        { .Kind = &kA2ButtonKind,  .Name = "A2ButtonOK",      .Left = 37,  .Top = 243, .Width = 48,  .Height = 25 },
        { .Kind = &kA2ButtonKind,  .Name = "A2ButtonFight",   .Left = 127, .Top = 242, .Width = 48,  .Height = 25 },
        { .Kind = &kA2ButtonKind,  .Name = "A2ButtonRanking", .Left = 165, .Top = 245, .Width = 48,  .Height = 25 },
        { .Kind = &kA2ButtonKind,  .Name = "A2ButtonShow",    .Left = 210, .Top = 243, .Width = 48,  .Height = 25 },
        { .Kind = &kA2ButtonKind,  .Name = "A2ButtonCanCel",  .Left = 293, .Top = 243, .Width = 48,  .Height = 25 },
    };
    // clang-format on

    /// The first window kind; ListMode is the kind's distance from it.
    constexpr uint8_t kFirstKind = TSmDuelListWindow::kFirstKind;
    // With kinds 20 to 22 this is 22 - 20 + 1 = 3. It sizes the button and answer tables, so a
    // further kind needs a new entry in both.
    constexpr int32_t kModeCount = TSmDuelListWindow::kLastKind - kFirstKind + 1;

    // The list's pictures in the shared window pictures (each pair: up, then down).
    constexpr int32_t kScrollUpPicture = 52;
    constexpr int32_t kScrollDownPicture = 54;
    constexpr int32_t kScrollTrackPicture = 56;
    constexpr int32_t kScrollBackTop = 68;
    constexpr int32_t kScrollBackBottom = 69;
    constexpr int32_t kBackTopLeft = 70;
    constexpr int32_t kBackBottomLeft = 71;
    constexpr int32_t kBackEdge = 72;
    constexpr int32_t kBackLeft = 73;
    // The scroll background is this wide and the list background is narrower than the list by the
    // same amount: 284 + 16 = 300, the list's width in the layout.
    constexpr int32_t kScrollColumnWidth = 16;
    // Cancel looks the same in each mode, so it has no field in TButtonSet.
    constexpr int32_t kCancelPicture = 60;

    /// The up picture of each button per ListMode; 0 keeps the button hidden.
    struct TButtonSet {
        // These are picture numbers, and the down picture is the one after: Ok = 58 uses 58 and
        // 59.
        int32_t Ok;
        int32_t Ranking;
        int32_t Fight;
        int32_t Show;
    };

    // clang-format off
    constexpr std::array<TButtonSet, kModeCount> kButtonSets { {
        { .Ok = 58,  .Ranking = 106, .Fight = 0,  .Show = 0  },
        { .Ok = 62,  .Ranking = 0,   .Fight = 64, .Show = 66 },
        { .Ok = 108, .Ranking = 110, .Fight = 0,  .Show = 0  },
    } };
    // clang-format on

    /// What an answer carries: nothing is sent, the selected row, or an empty text.
    enum class TText : uint8_t { None, Row, Empty };

    // The defaults give a meaning to an empty entry { } in the answer table: the action has no
    // answer in that mode, so nothing is sent and the window stays as it is.
    struct TAnswer {
        TText Text = TText::None;
        uint8_t Option = 0;
        bool Hides = false;
    };

    using enum TText;

    /// The answer of each action (in TFrmbatList::TAction's order) per ListMode.
    // clang-format off
    constexpr std::array<std::array<TAnswer, kModeCount>, 7> kAnswers { {
        //                 ListMode 0             ListMode 1               ListMode 2
        /* Ok          */ { { { Row, 0, true },   { Empty, 0, true },    { Row, 0, false } } },
        /* Cancel      */ { { { Row, 2, true },   { Row, 3, true },      { Row, 2, false } } },
        /* Ranking     */ { { { Row, 1, false },  { },                   { Row, 1, false } } },
        /* Fight       */ { { { },                { Row, 1, true },      { }               } },
        /* Show        */ { { { },                { Row, 2, true },      { }               } },
        /* DoubleClick */ { { { Row, 0, true },   { Row, 1, true },      { }               } },
        /* Enter       */ { { { Row, 0, true },   { },                   { }               } },
    } };
    // clang-format on

    /// The part of a row before its first ":" (the whole row without one).
    std::string_view RowKey(std::string_view row) { return row.substr(0, row.find(':')); }

    /// The pattern with its first "%d" replaced by the number.
    std::string WithNumber(std::string pattern, int32_t number)
    {
        // A pattern without "%d" comes back unchanged, so a translation that drops it would give
        // rows that all read the same.
        if (size_t at = pattern.find("%d"); at != std::string::npos)
            pattern.replace(at, 2, std::to_string(number));
        return pattern;
    }

    /// Shows the button with its up and down pictures, or hides it for picture 0.
    void ApplyButton(TA2Button& button, const TEtcBrvClass& pictures, int32_t upPicture)
    {
        // Visibility is set before the early return, so a button that an earlier mode showed
        // disappears when the new mode has no picture for it.
        button.SetVisible(upPicture != 0);
        if (upPicture == 0)
            return;
        button.SetUpA2Image(pictures.GetImage(upPicture));
        button.SetDownA2Image(pictures.GetImage(upPicture + 1));
    }

    /// `count` copies of the picture in a row from x = `start`, `step` apart, with colour 0 transparent.
    void DrawRow(
        TA2Image& target, const TA2Image& piece, int32_t start, int32_t step, int32_t y, int32_t count)
    {
        // With start 20, step 10 and count 3 the copies land at x = 20, 30 and 40; a count of zero
        // or less draws nothing.
        for (int32_t i = 0; i < count; ++i)
            target.DrawImage(&piece, start + i * step, y, true);
    }

} // namespace

TFrmbatList::TFrmbatList(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(0, 0, 400, 329);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\mubase.brv");
    FSurface->SetTransParent(true);
    BuildLayout(*this, kLayout);
    // The controls exist only once BuildLayout has run, and SetupList uses A2ListBox, so these
    // bindings have to stay between the two.
    A2ListBox = &Bind<TA2ListBox>(*this, "A2ListBox");
    A2ButtonOK = &Bind<TA2Button>(*this, "A2ButtonOK");
    A2ButtonFight = &Bind<TA2Button>(*this, "A2ButtonFight");
    A2ButtonRanking = &Bind<TA2Button>(*this, "A2ButtonRanking");
    A2ButtonShow = &Bind<TA2Button>(*this, "A2ButtonShow");
    A2ButtonCanCel = &Bind<TA2Button>(*this, "A2ButtonCanCel");
    // The buttons stay hidden until a list message arrives, because their pictures depend on the
    // mode that message sets.
    for (TA2Button* button : { A2ButtonOK, A2ButtonFight, A2ButtonRanking, A2ButtonShow, A2ButtonCanCel })
        button->SetVisible(false);
    A2ButtonOK->OnClick = [this](TComponent&) { A2ButtonOKClick(); };
    A2ButtonCanCel->OnClick = [this](TComponent&) { A2ButtonCanCelClick(); };
    A2ButtonRanking->OnClick = [this](TComponent&) { A2ButtonRankingClick(); };
    A2ButtonFight->OnClick = [this](TComponent&) { A2ButtonFightClick(); };
    A2ButtonShow->OnClick = [this](TComponent&) { A2ButtonShowClick(); };
    SetupList();
    FSurface->Loaded();
    // The message box registers for the same code with its own record type. The name given here is
    // what the destructor passes to Remove, so that the handler, which holds this window's
    // pointer, goes with the window.
    host.Connection().Routes().On<TSmDuelListWindow>(
        SM_SHOWSPECIALWINDOW, kName, [this](const TSmDuelListWindow& message) { ProcessList(message); });
    host.RegisterToolWindow(*this, *FSurface);
}

TFrmbatList::~TFrmbatList() { FHost.Connection().Routes().Remove(kName); }

// ---- The list and its pictures ---------------------------------------------------------------------

void TFrmbatList::SetupList()
{
    A2ListBox->SetItemHeight(12);
    A2ListBox->SetItemMerginX(10);
    A2ListBox->SetItemMerginY(3);
    A2ListBox->SetFontColor(3171);
    A2ListBox->SetFontSelColor(54272);
    A2ListBox->SetScrollBarView(true);
    const TEtcBrvClass& pictures = FHost.EtcImages();
    // The list's setters get the down picture first and the up picture second, here 53 and then
    // 52. The track and the down arrow below follow the same order.
    A2ListBox->SetScrollUpImages(
        pictures.GetImage(kScrollUpPicture + 1), pictures.GetImage(kScrollUpPicture));
    A2ListBox->SetScrollTrackImages(
        pictures.GetImage(kScrollTrackPicture + 1), pictures.GetImage(kScrollTrackPicture));
    A2ListBox->SetScrollDownImages(
        pictures.GetImage(kScrollDownPicture + 1), pictures.GetImage(kScrollDownPicture));
    // Both backgrounds take their size from the list box, so its bounds must already be set by the
    // layout.
    ComposeScrollBackground();
    ComposeListBackground();
    A2ListBox->OnDblClick = [this](TComponent&) { A2ListBoxDblClick(); };
    A2ListBox->OnKeyDown
        = [this](TWinControl&, uint16_t& key, TShiftState shift) { A2ListBoxKeyDown(key, shift); };
    // The pattern is translated once and reused for rows 0 to 999. The first message with action 0
    // clears these rows; an added row that came before it would join them.
    std::string pattern = FHost.Strings().Translate("物品 %d"_big5);
    for (int32_t i = 0; i < kPlaceholderRows; ++i)
        A2ListBox->AddItem(WithNumber(pattern, i));
}

void TFrmbatList::ComposeScrollBackground()
{
    // The member owns the picture and the list box is handed a plain pointer to it below.
    FScrollBack = std::make_unique<TA2Image>(kScrollColumnWidth, A2ListBox->Height(), 0, 0);
    const TEtcBrvClass& pictures = FHost.EtcImages();
    const TA2Image* top = pictures.GetImage(kScrollBackTop);
    if (top != nullptr)
        FScrollBack->DrawImage(top, 0, 0, true);
    // The bottom piece starts right under the top one, at y = the top's height, or at y = 0 when
    // there is no top picture.
    if (const TA2Image* bottom = pictures.GetImage(kScrollBackBottom))
        FScrollBack->DrawImage(bottom, 0, top != nullptr ? top->Height() : 0, true);
    A2ListBox->SetScrollBackImage(FScrollBack.get());
}

void TFrmbatList::ComposeListBackground()
{
    int32_t width = A2ListBox->Width() - kScrollColumnWidth;
    int32_t height = A2ListBox->Height();
    FListBack = std::make_unique<TA2Image>(width, height, 0, 0);
    const TEtcBrvClass& pictures = FHost.EtcImages();
    const TA2Image* topLeft = pictures.GetImage(kBackTopLeft);
    const TA2Image* bottomLeft = pictures.GetImage(kBackBottomLeft);
    const TA2Image* edge = pictures.GetImage(kBackEdge);
    const TA2Image* left = pictures.GetImage(kBackLeft);
    // The background is handed over before the pieces are checked, so the list has one even if a
    // piece is missing. What follows draws into the same image.
    A2ListBox->SetBackImage(FListBack.get());
    // The border needs all four pieces, and the width test keeps the division below from dividing
    // by zero.
    if (topLeft == nullptr || bottomLeft == nullptr || edge == nullptr || left == nullptr
        || edge->Width() <= 0)
        return;
    int32_t pieces = height / edge->Width() + 2;
    // Neighbouring copies overlap by two pixels: an edge 24 wide is repeated every 22.
    int32_t step = edge->Width() - 2;
    FListBack->DrawImage(topLeft, 0, -1, true);
    // The row starts four pixels inside the corner picture, so the join between the two overlaps,
    // and it shares the corner's y of -1.
    DrawRow(*FListBack, *edge, topLeft->Width() - 4, step, -1, pieces);
    // The bottom pieces are placed by their own heights, so corner and edge both end at the
    // image's lower border even when they differ in height.
    FListBack->DrawImage(bottomLeft, 0, height - bottomLeft->Height(), true);
    DrawRow(*FListBack, *edge, bottomLeft->Width() - 4, step, height - edge->Height(), pieces);
    // Two copies of the side piece are stacked, the first overlapping the corner by two pixels.
    // With a corner 30 high and a piece 50 high they start at y = 28 and y = 78.
    for (int32_t i = 0; i < 2; ++i)
        FListBack->DrawImage(left, 0, topLeft->Height() - 2 + i * left->Height(), true);
}

// ---- Server messages -------------------------------------------------------------------------------

void TFrmbatList::ProcessList(const TSmDuelListWindow& message)
{
    // Kind 21 gives mode 1. The mode indexes the button and answer tables, so the record's kind
    // has to lie within 20 to 22. Each message sets it, while the buttons change only with action
    // 0.
    FListMode = message.Kind - kFirstKind;
    switch (message.Action) {
    case 0:
        // The lists of kinds 20 and 21 end the duel display.
        if (message.Kind < TSmDuelListWindow::kLastKind)
            FHost.PersonBat().SetActive(false);
        // The rows are filled in before the window is shown, because DoShow selects the first row
        // and should find the new list.
        FillList(message.Text);
        ApplyButtonSet();
        SetVisible(true);
        break;
    case 1:
        SetVisible(true);
        A2ListBox->AddItem(message.Text);
        break;
    case 2:
        SetVisible(true);
        // When no row has the text's key nothing is deleted, but the window has been shown all the
        // same.
        if (int32_t row = FindRow(message.Text); row >= 0)
            A2ListBox->DeleteItem(row);
        break;
    case 3:
        SetVisible(true);
        // The whole row is replaced, not just the part after the colon: the text "Ann:5" turns a
        // row "Ann:3" into "Ann:5". An unknown key adds no row.
        if (int32_t row = FindRow(message.Text); row >= 0)
            A2ListBox->SetItem(row, message.Text);
        break;
    default:
        break;
    }
}

// The text holds the rows separated by commas. Reading stops at the first empty piece, so "a,b,"
// gives a and b, while "a,,b" gives only a. An empty text leaves the list empty.
void TFrmbatList::FillList(std::string_view text)
{
    A2ListBox->Clear();
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        if (piece.empty())
            break;
        A2ListBox->AddItem(std::string(piece));
        // After the last piece there is no comma, and the empty view ends the loop.
        text = comma == std::string_view::npos ? std::string_view {} : text.substr(comma + 1);
    }
}

int32_t TFrmbatList::FindRow(std::string_view text) const
{
    // Whole keys are compared, so "Ann:3" finds "Ann:7" but not "Anna:7".
    std::string_view key = RowKey(text);
    for (int32_t i = 0; i < A2ListBox->ItemCount(); ++i)
        if (RowKey(A2ListBox->GetItem(i)) == key)
            return i;
    return -1;
}

void TFrmbatList::ApplyButtonSet()
{
    const TEtcBrvClass& pictures = FHost.EtcImages();
    // In mode 1, for example, OK gets picture 62, Fight 64 and Show 66, and Ranking is hidden.
    const TButtonSet& set = kButtonSets[static_cast<size_t>(FListMode)];
    ApplyButton(*A2ButtonOK, pictures, set.Ok);
    ApplyButton(*A2ButtonRanking, pictures, set.Ranking);
    ApplyButton(*A2ButtonFight, pictures, set.Fight);
    ApplyButton(*A2ButtonShow, pictures, set.Show);
    ApplyButton(*A2ButtonCanCel, pictures, kCancelPicture);
}

void TFrmbatList::DoShow()
{
    TForm::DoShow();
    // Answer reads the selected row, so this lets a button work before the player has picked one.
    A2ListBox->SetItemIndex(0);
    CentreInGameArea(*this, FHost.Windows());
}

// ---- Answers ---------------------------------------------------------------------------------------

void TFrmbatList::ButtonClick(TAction action)
{
    Answer(action);
    // The focus moves even if the action has no answer in this mode or leaves the window open, as
    // a double click in mode 2 does.
    FocusChatWhenShown(FHost.Windows());
}

void TFrmbatList::A2ListBoxKeyDown(uint16_t& key, TShiftState shift)
{
    // The key is a reference, so if the bar changes it, the test for Return below sees the new
    // value.
    if (TFrmBottom* bar = FHost.Windows().FrmBottom)
        bar->EdChatKeyDown(key, shift);
    // Enter goes to Answer directly, not through ButtonClick, so this path does not move the
    // focus. Only mode 0 has an answer for it.
    if (key == vk::Return)
        Answer(TAction::Enter);
}

void TFrmbatList::Answer(TAction action)
{
    // The first index follows the order of TAction and the second is the mode, so both have to
    // match the table. Cancel in mode 1 finds option 3 with the selected row and hides the window.
    const TAnswer& answer = kAnswers[static_cast<size_t>(action)][static_cast<size_t>(FListMode)];
    if (answer.Text == TText::None)
        return;
    // A row is cut to at most 30 bytes. OK in mode 1 sends an empty text even though a row is
    // selected.
    std::string text = answer.Text == TText::Row
        ? CutBig5(A2ListBox->GetItem(A2ListBox->ItemIndex()), kAnswerTextBytes)
        : "";
    // The window kind is rebuilt from the mode, so mode 1 sends 21. Answer is 1 for Cancel too,
    // which leaves Option to tell the buttons apart.
    FHost.SendMessage(
        BuildClientMessage(TCmWindowConfirm { .Kind = static_cast<uint8_t>(kFirstKind + FListMode),
            .SubKind = 0,
            .Answer = 1,
            .Option = answer.Option,
            .Text = std::move(text) }));
    // Whether the message went out makes no difference here. In mode 2 no action hides the window,
    // not even Cancel.
    if (answer.Hides)
        SetVisible(false);
}

} // namespace kesto
