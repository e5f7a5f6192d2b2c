// The input dialog: its layout, the questions it shows and the answers it sends.
#include "ui/FInputDialog.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Color.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "ui/DialogPlacement.h"
#include "ui/WindowHost.h"
#include "ui/Windows.h"

#include <string>

namespace kesto {

namespace {

    using namespace literals;

    // Asks the player for one line of text on the server's behalf and sends it back. Three message
    // codes end in Open, which remembers the asking code and shows the window; Button1Click then
    // picks the reply type from that remembered code. Cancelling takes the same path with an
    // emptied line. The routes are registered under kName at construction and removed by it at
    // destruction.
    constexpr std::string_view kName = "frmInputDialog";
    constexpr int32_t kMaxAnswerChars = 12;
    const uint16_t kBackColor = A2RGB(6, 5, 4);

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "lblTitle",  .Left = 16,  .Top = 0,  .Width = 216, .Height = 40 },
        { .Kind = &kA2EditKind,   .Name = "edtName",   .Left = 16,  .Top = 46, .Width = 212, .Height = 14 },
        { .Kind = &kA2ButtonKind, .Name = "BtnOk",     .Left = 127, .Top = 68, .Width = 48,  .Height = 22 },
        { .Kind = &kA2ButtonKind, .Name = "BtnCancel", .Left = 184, .Top = 68, .Width = 48,  .Height = 22 },
    };
    // clang-format on

} // namespace

TfrmInputDialog::TfrmInputDialog(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(0, 0, 248, 104);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetColor(kBackColor);
    BuildLayout(*this, kLayout);
    lblTitle = &Bind<TA2Label>(*this, "lblTitle");
    edtName = &Bind<TA2Edit>(*this, "edtName");
    edtName->SetMaxLength(kMaxAnswerChars);
    TA2Button& ok = Bind<TA2Button>(*this, "BtnOk");
    TA2Button& cancel = Bind<TA2Button>(*this, "BtnCancel");
    ok.SetCaption(host.Strings().Translate("確定"_big5));
    cancel.SetCaption(host.Strings().Translate("取消"_big5));
    ok.OnClick = [this](TComponent&) { Button1Click(); };
    cancel.OnClick = [this](TComponent&) { BtnCancelClick(); };
    FSurface->Loaded();
    PlaceInGameArea(*this, host.Windows());

    TMessageRoutes& routes = host.Connection().Routes();
    // Both codes carry the same text message, so one handler serves them; message.Code tells Open
    // which of the two asked.
    for (uint8_t code : { SM_INPUT1, SM_INPUT3 })
        routes.On<TSmText20>(
            code, kName, [this](const TSmText20& message) { Open(message.Code, message.Text); });
    routes.On<TSmInput2>(SM_INPUT2, kName, [this](const TSmInput2& message) {
        // Stored before the window shows, because Button1Click sends this value back with the
        // answer.
        FInputValue = message.Value;
        Open(SM_INPUT2, message.Title);
    });
    host.RegisterToolWindow(*this, *FSurface);
}

// The route handlers capture this, so they must leave the connection before the window is gone.
TfrmInputDialog::~TfrmInputDialog() { FHost.Connection().Routes().Remove(kName); }

void TfrmInputDialog::Open(uint8_t code, const std::string& title)
{
    // A later question replaces this code, so a click answers the question shown last.
    FInputCode = code;
    lblTitle->SetCaption(title);
    SetVisible(true);
}

void TfrmInputDialog::Button1Click()
{
    // FInputCode is 0 until the first question; a click then reaches the last branch, which sends
    // nothing and leaves the window as it is. After SM_INPUT2 with value 7, the reply carries 7
    // and the typed text.
    const std::string& answer = edtName->Text();
    if (FInputCode == SM_INPUT1)
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_INPUTANSWER1, .Text = answer }));
    else if (FInputCode == SM_INPUT2)
        FHost.SendMessage(BuildClientMessage(TCmInputAnswer2 { .Value = FInputValue, .Text = answer }));
    else if (FInputCode == SM_INPUT3)
        FHost.SendMessage(BuildClientMessage(TCmText { .Code = CM_INPUTANSWER3, .Text = answer }));
    else
        return;
    SetVisible(false);
    // The answer line may have held the focus; typing goes on in the chat line.
    FocusChatWhenShown(FHost.Windows());
}

void TfrmInputDialog::BtnCancelClick()
{
    // The server still gets a reply, with empty text, and the window closes as it does after OK.
    edtName->SetText({});
    Button1Click();
}

} // namespace kesto
