// The character selection window: layout, the list from the server, and the create, delete, select and
// password-change actions.
#include "ui/FSelChar.h"

#include "forms/Application.h"
#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2ComboBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2Text.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "res/AnsStringClass.h"
#include "ui/FAttrib.h"
#include "ui/FLogOn.h"
#include "ui/WindowHost.h"
#include "ui/Windows.h"

#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

namespace kesto {

namespace {

    using namespace literals;

    // Shows the account's characters and sends the player's choice to select, create or delete
    // one, or opens the page for changing the password. The server drives it: one message shows or
    // hides the window, others bring the character list and the information line. A character
    // remembered from a server change is selected by itself the next time the window is shown. A
    // hide that did not come from the server is checked by a short timer, and if the window stays
    // hidden the main window is closed.
    constexpr std::string_view kName = "FrmSelChar";
    // The number by which the server means this window; messages for other numbers are ignored.
    constexpr uint8_t kSelectWindow = 3;
    // One byte less than the 19-byte message fields.
    constexpr int32_t kTextFieldBytes = 18;
    constexpr int32_t kNameMinChars = 2;
    /// The show events of a re-attach hide a window and show it again at once; a hide is judged once
    /// this has passed.
    constexpr uint32_t kHideCheckDelay = 10;
    /// Text on the parchment of the backdrop.
    constexpr TColor kInkColor = 0x000C1828;
    constexpr uint16_t kFaceColor = A2RGB(20, 14, 8);
    constexpr uint16_t kFaceDownColor = A2RGB(11, 7, 4);
    constexpr uint16_t kFaceRimColor = A2RGB(4, 3, 2);
    constexpr uint16_t kCaptionColor = A2RGB(31, 30, 26);
    constexpr uint16_t kCaptionDownColor = A2RGB(31, 28, 8);

    // One row per component.
    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,    .Name = "Pninfo",        .Left = 150, .Top = 124, .Width = 340, .Height = 14 },
        { .Kind = &kA2ListBoxKind,  .Name = "ListBox1",      .Left = 166, .Top = 152, .Width = 84,  .Height = 102 },
        { .Kind = &kA2EditKind,     .Name = "EditChar",      .Left = 166, .Top = 270, .Width = 110, .Height = 16 },
        { .Kind = &kA2ComboBoxKind, .Name = "CBVillage",     .Left = 166, .Top = 296, .Width = 110, .Height = 16 },
        { .Kind = &kA2LabelKind,    .Name = "LbSex",         .Left = 168, .Top = 324, .Width = 24,  .Height = 14 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnMan",        .Left = 198, .Top = 321, .Width = 36,  .Height = 20 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnWaMan",      .Left = 240, .Top = 321, .Width = 36,  .Height = 20 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnSelect",     .Left = 166, .Top = 356, .Width = 60,  .Height = 23 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnDelete",     .Left = 232, .Top = 356, .Width = 60,  .Height = 23 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnChangePass", .Left = 298, .Top = 356, .Width = 60,  .Height = 23 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnCreateChar", .Left = 364, .Top = 356, .Width = 60,  .Height = 23 },
    };
    // clang-format on

    /// A button face: the caption centred, on a filled face when `fill` is not 0 (else over whatever the
    /// backdrop shows there), pressed faces one pixel lower and to the right.
    TA2Image CaptionFace(TA2FontClass& fonts, const TControl& button, std::string_view caption, uint16_t fill,
        uint16_t color, int32_t shift)
    {
        TA2Image face(button.Width(), button.Height(), 0, 0);
        // Clearing with the rim colour and filling a box one pixel smaller on each side leaves a
        // one-pixel border.
        if (fill != 0) {
            face.Clear(kFaceRimColor);
            face.FillBox(1, 1, face.Width() - 2, face.Height() - 2, fill);
        }
        // A caption 48 wide on a button 60 wide starts at (60 - 48) / 2 = 6, and at 7 when
        // pressed.
        int32_t x = (face.Width() - A2TextWidth(fonts, caption)) / 2 + shift;
        int32_t y = (face.Height() - A2TextHeight(fonts, caption)) / 2 + shift;
        A2TextOut(fonts, face, x, y, caption, color);
        return face;
    }

    /// The part of a "name:server" entry after its first colon; empty without one.
    std::string_view ServerPart(std::string_view entry)
    {
        size_t colon = entry.find(':');
        // "Bob:East" gives "East". Only the first colon splits, so "a:b:c" gives "b:c".
        return colon == std::string_view::npos ? std::string_view {} : entry.substr(colon + 1);
    }

} // namespace

TFrmSelChar::TFrmSelChar(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName("FrmSelChar");
    SetBounds(0, 0, 640, 480);
    FA2Form = &Add<TA2Form>("A2Form", host.Toolkit());
    FA2Form->SetImageFileName("1.brv");
    BuildLayout(*this, kLayout);
    FA2Form->Loaded();
    // The steps that follow use the pointers bound here, so binding comes first.
    BindControls();
    SetTexts();
    SetFaces();
    WireHandlers();
    RegisterCodes();
    // Kept as a replaceable function; BtnChangePassClick calls it instead of the opener itself.
    OpenWebPage = [this](std::string_view address) { return FWebOpener.Open(address); };
    // Created switched off; DoHide starts it when a hide was not expected.
    FHideCheckTimer = host.Loop().CreateTimer(
        kHideCheckDelay, [this] { CheckUnexpectedHide(); }, TTimerKind::Window, false);
    host.RegisterToolWindow(*this, *FA2Form);
}

TFrmSelChar::~TFrmSelChar()
{
    // Both the routes and the timer call back into this window, so both are removed before it is
    // gone.
    FHost.Connection().Routes().Remove(kName);
    FHost.Loop().DestroyTimer(FHideCheckTimer);
}

void TFrmSelChar::BindControls()
{
    ListBox1 = &Bind<TA2ListBox>(*this, "ListBox1");
    BtnSelect = &Bind<TA2Button>(*this, "BtnSelect");
    BtnDelete = &Bind<TA2Button>(*this, "BtnDelete");
    BtnChangePass = &Bind<TA2Button>(*this, "BtnChangePass");
    BtnCreateChar = &Bind<TA2Button>(*this, "BtnCreateChar");
    EditChar = &Bind<TA2Edit>(*this, "EditChar");
    CBVillage = &Bind<TA2ComboBox>(*this, "CBVillage");
    LbSex = &Bind<TA2Label>(*this, "LbSex");
    BtnMan = &Bind<TA2Button>(*this, "BtnMan");
    BtnWaMan = &Bind<TA2Button>(*this, "BtnWaMan");
    Pninfo = &Bind<TA2Label>(*this, "Pninfo");

    // Both texts travel in 19-byte fields.
    EditChar->SetMaxLength(kTextFieldBytes);
    CBVillage->SetMaxLength(kTextFieldBytes);
    // SetCharList caps the number of entries at kMaxEntries, and the list shows no scroll bar.
    ListBox1->SetScrollBarView(false);
    ListBox1->SetDrawSelBG(true);
    ListBox1->SetFontSelColor(A2RGB(31, 31, 12));
    Pninfo->SetAlignment(TAlignment::Center);
    for (TA2Label* label : { Pninfo, LbSex })
        label->Font().Color = kInkColor;
    // As radio buttons the two show a lasting state, which SetSex sets on both at once.
    for (TA2Button* radio : { BtnMan, BtnWaMan })
        radio->SetbsRadio(true);
}

void TFrmSelChar::SetTexts()
{
    SetCaption(Translate("Kesto[選擇角色]   "_big5));
    Pninfo->SetCaption(Translate("沒有人物的玩家，請按【制造人物】建立"_big5));
    // Sets a starting choice, so that the label and the two buttons agree from the beginning.
    SetSex(TSex::Male);
    Font().Name = FHost.InterfaceFont();
    // Gives every control among the components the interface font; components that are not
    // controls have none and are skipped.
    for (TComponent* component : Components()) {
        if (auto* control = dynamic_cast<TControl*>(component))
            control->Font().Name = FHost.InterfaceFont();
    }
}

void TFrmSelChar::SetFaces()
{
    struct TFaceDesc {
        TA2Button* Button;
        std::string Caption;
        uint16_t Fill;
    };
    // A fill of 0 leaves the face transparent over the backdrop. Only the two sex buttons get a
    // painted face.
    const TFaceDesc faces[] = {
        { BtnSelect, Utf8ToBig5("選擇人物"), 0 },
        { BtnDelete, Utf8ToBig5("刪除人物"), 0 },
        { BtnChangePass, Utf8ToBig5("修改密碼"), 0 },
        { BtnCreateChar, Utf8ToBig5("制造人物"), 0 },
        { BtnMan, Utf8ToBig5("男"), kFaceColor },
        { BtnWaMan, Utf8ToBig5("女"), kFaceColor },
    };
    TA2FontClass& fonts = FHost.Toolkit().Fonts;
    for (size_t i = 0; i < std::size(faces); ++i) {
        const TFaceDesc& desc = faces[i];
        std::string caption = Translate(desc.Caption);
        // A transparent button must stay so when pressed, so the dark fill is used only where
        // there is a fill at all.
        uint16_t downFill = desc.Fill != 0 ? kFaceDownColor : 0;
        FFaces[i].Up = CaptionFace(fonts, *desc.Button, caption, desc.Fill, kCaptionColor, 0);
        FFaces[i].Down = CaptionFace(fonts, *desc.Button, caption, downFill, kCaptionDownColor, 1);
        desc.Button->SetTransparent(true);
        // The buttons get pointers to images held in FFaces, so those must live as long as the
        // buttons use them.
        desc.Button->SetUpA2Image(&FFaces[i].Up);
        desc.Button->SetDownA2Image(&FFaces[i].Down);
    }
}

void TFrmSelChar::WireHandlers()
{
    // Builds a handler that plays the click sound and then runs the given method. The list's
    // double click and Return select without that sound.
    auto clicked = [this](void (TFrmSelChar::*action)()) {
        return [this, action](TComponent&) {
            FHost.PlayClick();
            (this->*action)();
        };
    };
    BtnSelect->OnClick = clicked(&TFrmSelChar::SelectEntry);
    BtnDelete->OnClick = clicked(&TFrmSelChar::BtnDeleteClick);
    BtnChangePass->OnClick = clicked(&TFrmSelChar::BtnChangePassClick);
    BtnCreateChar->OnClick = clicked(&TFrmSelChar::BtnCreateCharClick);
    BtnMan->OnClick = clicked(&TFrmSelChar::BtnManClick);
    BtnWaMan->OnClick = clicked(&TFrmSelChar::BtnWaManClick);
    ListBox1->OnDblClick = [this](TComponent&) { SelectEntry(); };
    ListBox1->OnKeyDown = [this](TWinControl&, uint16_t& key, TShiftState) {
        if (key == vk::Return)
            SelectEntry();
    };
}

// ---- Server messages ------------------------------------------------------------------------------

void TFrmSelChar::RegisterCodes()
{
    TMessageRoutes& routes = FHost.Connection().Routes();
    routes.On<TSmShowWindow>(SM_SHOWWINDOW, kName, [this](const TSmShowWindow& message) {
        if (message.Window != kSelectWindow)
            return;
        if (message.Show != 0)
            ShowSelection();
        else
            HideSelection();
    });
    routes.On<TSmLogonMessage>(SM_LOGONMESSAGE, kName, [this](const TSmLogonMessage& message) {
        if (message.Window == kSelectWindow)
            SetInformation(message.Text);
    });
    routes.On<TSmText1>(SM_CHARLIST, kName, [this](const TSmText1& message) {
        // The name of the server chosen at logon decides which entry is preselected. Without a
        // logon window it is empty and the first entry stays chosen.
        const TFrmLogOn* logon = FHost.Windows().FrmLogOn;
        SetCharList(message.Text, logon != nullptr ? logon->ServerName() : std::string());
    });
    // Only stores the name; ShowSelection uses it when the window is shown again.
    routes.On<TSmChangeServer>(SM_CHANGESERVER, kName,
        [this](const TSmChangeServer& message) { RememberCharacter(message.CharName); });
}

// ---- Showing and hiding ---------------------------------------------------------------------------

void TFrmSelChar::ShowSelection()
{
    WriteLog("Form SelChar Show");
    FHost.ShowToolWindow(*this, false);
    // The exchange empties the remembered name while passing it on, so it is sent once and a later
    // show waits for the player.
    if (!FRememberedName.empty())
        SendSelect(std::exchange(FRememberedName, {}));
    ListBox1->SetFocus();
}

void TFrmSelChar::HideSelection()
{
    WriteLog("Form SelChar Hide");
    // The flag tells DoHide that this hide is wanted; without it the timer would start and could
    // close the main window. It is set only around the call.
    FHiding = true;
    Hide();
    FHiding = false;
    // The attribute window opens once the selection is gone, if it exists.
    if (TFrmAttrib* character = FHost.Windows().FrmAttrib)
        FHost.ShowToolWindow(*character, false);
}

void TFrmSelChar::WriteLog(std::string_view text) { FHost.Log().Write(1, text); }

void TFrmSelChar::DoShow()
{
    TForm::DoShow();
    // Read again on each show, which also puts the first village back into the box.
    LoadVillages();
}

void TFrmSelChar::DoHide()
{
    TForm::DoHide();
    // Visibility is not judged here, because the window may be shown again at once; the timer
    // looks after the delay.
    if (!FHiding)
        FHost.Loop().SetTimerEnabled(FHideCheckTimer, true);
}

void TFrmSelChar::CheckUnexpectedHide()
{
    // Switched off first, so that each unexpected hide is checked once and not repeatedly.
    FHost.Loop().SetTimerEnabled(FHideCheckTimer, false);
    // Nothing happens if the window is back or the application is already ending. Otherwise the
    // player has closed the selection, and the main window closes too.
    if (!Visible() && !Application()->Terminated())
        FHost.CloseMainWindow();
}

void TFrmSelChar::LoadVillages()
{
    std::optional<std::filesystem::path> file = FHost.Files().Find("ect\\Village.txt");
    // A missing, unreadable or empty file leaves the box's text as it was; the first entry is read
    // only when there is one.
    if (!file || !CBVillage->Items().LoadFromFile(*file) || CBVillage->Items().Count() == 0)
        return;
    CBVillage->SetText(CBVillage->Items()[0]);
}

// ---- The list from the server ---------------------------------------------------------------------

void TFrmSelChar::SetCharList(std::string_view text, std::string_view serverName)
{
    ListBox1->Clear();
    // Takes one entry off the front in each round. "Ann:East,,Bob:West" gives two rows, since the
    // empty piece between the commas is skipped.
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view {} : text.substr(comma + 1);
        // Entries beyond the limit are read over and dropped.
        if (!entry.empty() && ListBox1->ItemCount() < kMaxEntries)
            ListBox1->AddItem(std::string(entry));
    }
    // Set even when the list is empty, which is why selecting and deleting test the index against
    // the count.
    ListBox1->SetItemIndex(0);
    if (serverName.empty())
        return;
    for (int32_t i = 0; i < ListBox1->ItemCount(); ++i) {
        // The server part only has to contain the name, and the first match wins: for "West", both
        // "Bob:West" and "Bob:West2" would match.
        if (ServerPart(ListBox1->GetItem(i)).find(serverName) != std::string_view::npos) {
            ListBox1->SetItemIndex(i);
            return;
        }
    }
}

void TFrmSelChar::SetInformation(std::string text) { Pninfo->SetCaption(std::move(text)); }

void TFrmSelChar::RememberCharacter(std::string name) { FRememberedName = std::move(name); }

// ---- Actions --------------------------------------------------------------------------------------

std::string TFrmSelChar::Translate(std::string_view text) const { return FHost.Strings().Translate(text); }

// Label and buttons change together here. The label matters beyond display, because
// BtnCreateCharClick reads the sex from its caption.
void TFrmSelChar::SetSex(TSex sex)
{
    LbSex->SetCaption(Translate(sex == TSex::Male ? "男"_big5 : "女"_big5));
    BtnMan->SetDown(sex == TSex::Male);
    BtnWaMan->SetDown(sex == TSex::Female);
}

void TFrmSelChar::BtnManClick() { SetSex(TSex::Male); }

void TFrmSelChar::BtnWaManClick() { SetSex(TSex::Female); }

void TFrmSelChar::SendSelect(std::string name)
{
    FHost.SendMessage(BuildClientMessage(TCmSelectChar { .Name = std::move(name) }));
}

void TFrmSelChar::SelectEntry()
{
    // The list's index may point past its entries (a click below the last one); nothing is chosen then.
    int32_t index = ListBox1->ItemIndex();
    // The whole list entry is sent, including any part after a colon.
    if (index >= 0 && index < ListBox1->ItemCount())
        SendSelect(ListBox1->GetItem(index));
}

// Returns true when nothing may be sent. The first rule broken decides the message shown and which
// field gets the focus, so the player can correct it directly.
bool TFrmSelChar::RejectCreation()
{
    const std::string& name = EditChar->Text();
    TWinControl* wrong = nullptr;
    if (CharCount(name) < kNameMinChars) {
        Pninfo->SetCaption(Translate("人物名稱 輸入2個字以上"_big5));
        // Remembers the field at fault; it stays null when all checks pass.
        wrong = EditChar;
    } else if (name.find(',') != std::string::npos) {
        // Commas separate the entries of the character list, so a name containing one would be
        // split in two by SetCharList.
        Pninfo->SetCaption(Translate("不可使用特殊符號"_big5));
        wrong = EditChar;
    } else if (CBVillage->Text().find(',') != std::string::npos) {
        // The village is typed or picked in a combo box, so its text is tested for commas as well.
        Pninfo->SetCaption(Translate("不可使用特殊符號"_big5));
        wrong = CBVillage;
    }
    if (wrong == nullptr)
        return false;
    wrong->SetFocus();
    return true;
}

void TFrmSelChar::BtnCreateCharClick()
{
    if (RejectCreation())
        return;
    // The comparison must use the same translated text that SetSex put into the label. Male is
    // sent as 0 and anything else as 1.
    uint8_t sex = LbSex->Caption() == Translate("男"_big5) ? 0 : 1;
    FHost.SendMessage(BuildClientMessage(
        TCmCreateChar { .Name = EditChar->Text(), .Sex = sex, .Village = CBVillage->Text() }));
}

void TFrmSelChar::BtnDeleteClick()
{
    int32_t index = ListBox1->ItemIndex();
    // An index of -1 or one past the last entry has nothing to delete, so no question is asked.
    if (index < 0 || index >= ListBox1->ItemCount())
        return;
    // A copy, so the name sent is the one the player was asked about, even if the list is refilled
    // while the box is open.
    std::string entry = ListBox1->GetItem(index);
    TMsgResult answer = FHost.Boxes().Show(
        entry + " " + Translate("刪除角色名"_big5), Translate("刪除"_big5), TMsgButtons::OkCancel);
    // Any answer other than OK leaves the character alone. The row is not removed here; the list
    // changes when the server sends a new one.
    if (answer == TMsgResult::Ok)
        FHost.SendMessage(BuildClientMessage(TCmDeleteChar { .Name = std::move(entry) }));
}

void TFrmSelChar::BtnChangePassClick()
{
    // The address is looked up in two steps: the client's settings, or the built-in page if they
    // have none, give the fallback.
    std::string fallback
        = FHost.ClientIni().ReadString("HOMEPAGE", "CHANGEPASSWORD", kDefaultChangePasswordPage);
    std::string address = fallback;
    // If page.ini exists its entry wins, and if it lacks the key the fallback is used after all.
    if (std::optional<std::filesystem::path> file = FHost.Files().Find(".\\page.ini"))
        address = TIniFile(*file).ReadString("HOMEPAGE", "CHANGEPASSWORD", fallback);
    OpenWebPage(address);
}

} // namespace kesto
