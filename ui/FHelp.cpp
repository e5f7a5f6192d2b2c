// The help window: layout, the page rules of the mark-up, the list of lines and links, and SM_HELP.
#include "ui/FHelp.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2Text.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "res/AnsStringClass.h"
#include "res/BrvCls.h"
#include "res/EtcBrvClass.h"
#include "ui/GameHost.h"
#include "ui/PagePainting.h"
#include "ui/Windows.h"

#include <utility>

namespace kesto {

namespace {

    using namespace literals;

    // Names the form and keys its SM_HELP route, which the destructor removes by this name.
    constexpr std::string_view kName = "frmHelp";
    constexpr uint16_t kTextColor = 0x7FFF;
    constexpr uint16_t kLinkHoverColor = 255;
    // Used for the list's item height and again in ListMouseUp to turn a mouse position into a
    // row; the two must agree or clicks land on the wrong line.
    constexpr uint16_t kRowHeight = 16;
    // Set as the list's margin and subtracted again in ListMouseUp, for the same reason as the row
    // height.
    constexpr uint16_t kRowMargin = 4;
    constexpr int32_t kButtonGap = 8;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ILabelKind,  .Name = "lblTitle",    .Left = 74,  .Top = 6,   .Width = 240, .Height = 40 },
        { .Kind = &kA2ILabelKind,  .Name = "imgImage",    .Left = 12,  .Top = 50,  .Width = 84,  .Height = 112, .Visible = false },
        { .Kind = &kA2LabelKind,   .Name = "A2Label1",    .Left = 12,  .Top = 48,  .Width = 362, .Height = 12 },
        { .Kind = &kA2LabelKind,   .Name = "A2Label2",    .Left = 12,  .Top = 60,  .Width = 362, .Height = 12 },
        { .Kind = &kA2LabelKind,   .Name = "A2Label3",    .Left = 12,  .Top = 72,  .Width = 362, .Height = 12 },
        { .Kind = &kA2LabelKind,   .Name = "A2Label4",    .Left = 12,  .Top = 84,  .Width = 362, .Height = 12 },
        { .Kind = &kA2ListBoxKind, .Name = "listContent", .Left = 12,  .Top = 96,  .Width = 364, .Height = 140 },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand1", .Left = 340, .Top = 248, .Width = 36,  .Height = 16 },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand2", .Left = 290, .Top = 248, .Width = 36,  .Height = 16, .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand3", .Left = 240, .Top = 248, .Width = 36,  .Height = 16, .Visible = false },
        { .Kind = &kA2ButtonKind,  .Name = "btnCommand4", .Left = 190, .Top = 248, .Width = 36,  .Height = 16, .Visible = false },
    };
    // clang-format on

    /// Where the labels and the list stand, without and with a picture, and the view library's pictures
    /// behind the list and its scroll bar.
    struct TPageLayout {
        // Only the horizontal placement changes between the layouts; top and height of the labels
        // stay as kLayout gives them.
        int32_t LabelLeft, LabelWidth;
        // Holds edges, not a size. In the text layout 376 - 12 gives a width of 364 and 236 - 96 a
        // height of 140, the same as the list's entry in kLayout.
        TRect List;
        int32_t ListBack, ScrollBack;
    };
    // clang-format off
    constexpr TPageLayout kTextLayout    { .LabelLeft = 12,  .LabelWidth = 362, .List = { 12, 96, 376, 236 },   .ListBack = 0, .ScrollBack = 2 };
    // The picture covers x from 12 to 96, so labels and list start to the right of it, at 108 and
    // 104. The list also starts lower, at 128, but keeps the bottom edge of 236.
    constexpr TPageLayout kPictureLayout { .LabelLeft = 108, .LabelWidth = 270, .List = { 104, 128, 344, 236 }, .ListBack = 1, .ScrollBack = 3 };
    // clang-format on

    /// A list line as it is drawn: a leading tag left out.
    std::string_view ShownText(std::string_view line)
    {
        // For example "<a link=x>More" is drawn as "More". A line whose tag has no closing '>' is
        // drawn empty, and tags further along the line are left in the text.
        if (!line.starts_with('<'))
            return line;
        size_t close = line.find('>');
        return close == std::string_view::npos ? std::string_view() : line.substr(close + 1);
    }

} // namespace

// The form is its own set of tag rules: FReader gets *this and calls OpenTag, CloseTag and
// BodyLines while ShowPage reads a source. The two images have the sizes of the labels that show
// them, 240 by 40 and 84 by 112, so a change in kLayout must be made here as well.
TfrmHelp::TfrmHelp(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
    , FLibrary(".\\ect\\help.idx", host.Files(), host.Boxes(), host.Connection().Alphabet())
    , FReader(*this)
    , FTitleImage(240, 40, 0, 0)
    , FPictureImage(84, 112, 0, 0)
{
    SetName(std::string(kName));
    SetBounds(30, 26, 388, 276);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName(".\\ect\\base.brv");
    BuildLayout(*this, kLayout);
    lblTitle = &Bind<TA2ILabel>(*this, "lblTitle");
    imgImage = &Bind<TA2ILabel>(*this, "imgImage");
    listContent = &Bind<TA2ListBox>(*this, "listContent");
    // Fills FLabels and FButtons, which ResetPage uses through their pointers; it therefore has to
    // come before the first reset.
    BindPageControls(*this, FLabels, FButtons, kLinkHoverColor, [this](int32_t index) { CommandClick(index); });
    ShowImageIn(*lblTitle, FTitleImage);
    ShowImageIn(*imgImage, FPictureImage);
    listContent->SetItemHeight(kRowHeight);
    listContent->SetItemMerginX(kRowMargin);
    listContent->SetItemMerginY(kRowMargin);
    listContent->OnAdxDrawItem = [this](TA2Image& row, int32_t index, const std::string&, const TRect&,
                                     TDrawItemState) { DrawRow(row, index); };
    listContent->OnMouseUp = [this](TControl&, TMouseButton, TShiftState, int, int y) { ListMouseUp(y); };
    listContent->OnMouseEnter = [this](TComponent&) { FListHovered = true; };
    listContent->OnMouseLeave = [this](TComponent&) { FListHovered = false; };
    OnHide = [this](TComponent&) { FocusChatWhenShown(FHost.Windows()); };
    FSurface->Loaded();
    // Needs the labels, buttons and list bound above. It gives the window a valid empty page with
    // a close button before any page has been read.
    ResetPage();

    // A page name takes precedence over text sent along with it. When the library does not know
    // the name, the page stays as it was, but the walk is still reset and the list still asked to
    // take the focus.
    host.Connection().Routes().On<TSmHelp>(SM_HELP, kName, [this](const TSmHelp& message) {
        if (!message.Page.empty())
            ShowHelpPage(message.Page);
        else
            ShowPage(message.Text);
        FHost.ResetWalk();
        listContent->SetFocus();
    });
    host.RegisterToolWindow(*this, *FSurface);
}

TfrmHelp::~TfrmHelp() { FHost.Connection().Routes().Remove(kName); }

// ---- Pages ---------------------------------------------------------------------------------------------

void TfrmHelp::ShowHelpPage(std::string_view name)
{
    if (const THelpRecord* record = FLibrary.Find(name))
        ShowPage(FLibrary.PageSource(*record));
}

// The reset must come before reading, because the rules add to the page: BodyLines appends to the
// list and AddCommand counts on from FCommandCount.
void TfrmHelp::ShowPage(std::string_view source)
{
    ResetPage();
    FReader.Read(source);
    FHost.ShowToolWindow(*this, false);
}

void TfrmHelp::ResetPage()
{
    for (TA2Label* label : FLabels)
        label->SetCaption({});
    FCommands = {};
    FCommandCount = 0;
    for (TA2Button* button : FButtons)
        button->SetVisible(false);
    // The default close button takes slot 0 while FCommandCount stays 0. The first command of a
    // page therefore gets index 0 and replaces it; a page without commands keeps it.
    FCommands[0] = { TCommandKind::Send, "close" };
    SetCommandButton(0, FHost.Strings().Translate("關閉"_big5));
    FPictureImage.Clear(0);
    imgImage->SetVisible(false);
    FTitleImage.Clear(0);
    listContent->Clear();
    // Undoes the narrow layout that a picture on the previous page may have left.
    LayOut(false);
}

void TfrmHelp::LayOut(bool withPicture)
{
    const TPageLayout& layout = withPicture ? kPictureLayout : kTextLayout;
    for (TA2Label* label : FLabels)
        label->SetBounds(layout.LabelLeft, label->Top(), layout.LabelWidth, label->Height());
    const TRect& list = layout.List;
    listContent->SetBounds(list.Left, list.Top, list.Right - list.Left, list.Bottom - list.Top);
    listContent->SetBackImage(FHost.ViewImages().GetImage(layout.ListBack));
    listContent->SetScrollBackImage(FHost.ViewImages().GetImage(layout.ScrollBack));
}

// ---- The page rules ------------------------------------------------------------------------------------

ITagRules::TOpen TfrmHelp::OpenTag(const TPageTag& tag)
{
    // An image is complete in its opening tag, as its name and value are attributes, so it is
    // drawn at once. Other tags except body are pushed, since their work needs the text that
    // CloseTag receives.
    if (tag.Is("image")) {
        ShowPicture(tag);
        return TOpen::Skip;
    }
    return tag.Is("body") ? TOpen::Body : TOpen::Push;
}

void TfrmHelp::CloseTag(std::string_view name, const TPageTag& opening, const std::string& text)
{
    // The bare name is wrapped in a tag without attributes so that Begins can test it. The
    // attributes come from the opening tag instead. The tests run in order and the first match
    // wins.
    TPageTag closing { std::string(name), {} };
    if (closing.Begins("title"))
        // 8 pixels above the middle.
        DrawPageTitle(FTitleImage, FHost.Toolkit().Fonts, text, kTextColor, 8);
    else if (closing.Begins("text"))
        SpreadOverLabels(FLabels, FHost.Toolkit().Fonts, text);
    else if (closing.Begins("command")) {
        // A link wins when both attributes are present. With neither, the button still appears,
        // but its command is of kind None and a click just hides the window.
        std::string link = opening.Attribute("link");
        std::string send = opening.Attribute("send");
        if (!link.empty())
            AddCommand(text, { TCommandKind::Link, link });
        else if (!send.empty())
            AddCommand(text, { TCommandKind::Send, send });
        else
            AddCommand(text, {});
    }
}

void TfrmHelp::BodyLines(std::vector<std::string> lines)
{
    for (std::string& line : lines)
        listContent->AddItem(std::move(line));
}

void TfrmHelp::AddCommand(const std::string& caption, TCommand command)
{
    // The window has four buttons; a fifth command on a page is dropped silently.
    if (FCommandCount >= kCommands)
        return;
    int32_t index = FCommandCount++;
    FCommands[static_cast<size_t>(index)] = std::move(command);
    SetCommandButton(index, caption);
    // Buttons 0 and 1 keep their left edges of 340 and 290. Later ones are set against their left
    // neighbor: with button 1 at 290 and a button 2 that is 30 wide, the left edge becomes 290 - 8
    // - 30 = 252. The width comes from the caption, so SetCommandButton has to run first.
    if (index >= 2) {
        const TA2Button& previous = *FButtons[static_cast<size_t>(index - 1)];
        TA2Button& button = *FButtons[static_cast<size_t>(index)];
        button.SetLeft(previous.Left() - kButtonGap - button.Width());
    }
}

void TfrmHelp::SetCommandButton(int32_t index, const std::string& caption)
{
    TA2FontClass& fonts = FHost.Toolkit().Fonts;
    TA2Button& button = *FButtons[static_cast<size_t>(index)];
    button.SetCaption(caption);
    // The button shrinks or grows to its caption with the left and top edges fixed, so a long
    // caption extends to the right.
    button.SetBounds(button.Left(), button.Top(), A2TextWidth(fonts, caption), A2TextHeight(fonts, caption));
    button.SetVisible(true);
}

void TfrmHelp::ShowPicture(const TPageTag& tag)
{
    // Both the library and the picture can be null. A null picture is passed on to
    // DrawPagePicture, and the page takes the picture layout all the same.
    TA2ImageLib* library
        = FHost.SpriteCache().GetImageLib(tag.Attribute("name") + ".brv", FHost.Clock().GameTick());
    const TA2Image* picture
        = library != nullptr ? library->Items(StrToIntSafe(tag.Attribute("value"))) : nullptr;
    DrawPagePicture(FPictureImage, picture);
    imgImage->SetVisible(true);
    LayOut(true);
}

// ---- The list and the buttons --------------------------------------------------------------------------

void TfrmHelp::DrawRow(TA2Image& row, int32_t index)
{
    row.Clear(0);
    std::string line = listContent->GetItem(index);
    bool link = line.starts_with('<');
    // The hover index alone does not decide: FListHovered, kept by the enter and leave handlers,
    // ends the highlight once the mouse is off the list.
    bool underMouse = FListHovered && index == listContent->HoverIndex();
    uint16_t color = link && underMouse ? kLinkHoverColor : kTextColor;
    A2TextOut(FHost.Toolkit().Fonts, row, 0, 0, ShownText(line), color);
}

void TfrmHelp::ListMouseUp(int y)
{
    // With y = 40 and the top row at 3, (40 - 4) / 16 is 2 and the row is 5. The check on y below
    // the margin is needed because integer division rounds toward zero: y = 0 would give -4 / 16 =
    // 0 and count as the top row. The row must also be the selected one.
    int32_t row = (y - kRowMargin) / kRowHeight + listContent->TopIndex();
    if (y < kRowMargin || row != listContent->ItemIndex() || row >= listContent->ItemCount())
        return;
    std::optional<TPageTag> tag = LeadingOpenTag(listContent->GetItem(row));
    // Requires a space right after the "a", meaning that attributes follow; the size is tested
    // first so that index 1 exists.
    if (!tag || !tag->Is("a") || tag->Text.size() <= 1 || tag->Text[1] != ' ')
        return;
    // These are copies, which matters because ShowHelpPage clears the list the line came from. A
    // link keeps the window open with the new page, while a sent word closes it.
    std::string link = tag->Attribute("link");
    std::string send = tag->Attribute("send");
    if (!link.empty()) {
        ShowHelpPage(link);
    } else if (!send.empty()) {
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_COMMAND, .Text = send }));
        SetVisible(false);
    }
}

void TfrmHelp::CommandClick(int32_t index)
{
    // Copied, not referenced: ShowHelpPage resets FCommands while its argument, the command's
    // Value, is still in use.
    TCommand command = FCommands.at(static_cast<size_t>(index));
    // Hiding comes before the link is opened, as ShowPage shows the window again; the other way
    // round the new page would vanish at once. If the library lacks the page, the window stays
    // hidden.
    SetVisible(false);
    if (command.Kind == TCommandKind::Link)
        ShowHelpPage(command.Value);
    else if (command.Kind == TCommandKind::Send)
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_COMMAND, .Text = command.Value }));
}

} // namespace kesto
