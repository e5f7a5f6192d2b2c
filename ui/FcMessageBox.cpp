// The message box: layout, server boxes, the leave question and the answers.
#include "ui/FcMessageBox.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "gfx/A2Text.h"
#include "net/ClientRecords.h"
#include "net/Connection.h"
#include "net/uWindowMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "res/EtcBrvClass.h"
#include "ui/DialogPlacement.h"
#include "ui/FLogOn.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"

#include <utility>

namespace kesto {

using namespace literals;

namespace {

    /// A dark brown: not black, which the transparent window would let the game show through.
    constexpr TColor kLabelFontColor = 1057;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "A2LabelCaption", .Left = 168, .Top = 46,  .Width = 64,  .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "A2LabelText0",   .Left = 31,  .Top = 74,  .Width = 336, .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "A2LabelText1",   .Left = 31,  .Top = 91,  .Width = 336, .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "A2LabelText2",   .Left = 31,  .Top = 108, .Width = 336, .Height = 15 },
        { .Kind = &kA2ButtonKind, .Name = "A2ButtonOK",     .Left = 276, .Top = 129, .Width = 48,  .Height = 25 },
        { .Kind = &kA2ButtonKind, .Name = "A2ButtonCanCel", .Left = 325, .Top = 129, .Width = 48,  .Height = 25 },
    };
    // clang-format on

    /// The up and down pictures of the two buttons in the shared window pictures.
    constexpr int32_t kOkUpPicture = 47;
    // The down picture follows the up picture, so OK uses 47 and 48 and Cancel 49 and 50.
    constexpr int32_t kCancelUpPicture = 49;

    void SkinButton(TA2Button& button, TEtcBrvClass& pictures, int32_t upPicture)
    {
        button.SetUpA2Image(pictures.GetImage(upPicture));
        button.SetDownA2Image(pictures.GetImage(upPicture + 1));
    }

} // namespace

TFrmcMessageBox::TFrmcMessageBox(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(10, 10, 400, 171);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName(".\\ect\\Mess.brv");
    FSurface->SetTransParent(true);
    BuildLayout(*this, kLayout);
    A2LabelCaption = &Bind<TA2Label>(*this, "A2LabelCaption");
    // This binds A2LabelText0 to A2LabelText2. It has to come before the colour loop, which
    // dereferences all three pointers.
    for (size_t i = 0; i < kLineCount; ++i)
        A2LabelText[i] = &Bind<TA2Label>(*this, "A2LabelText" + std::to_string(i));
    A2LabelCaption->Font().Color = kLabelFontColor;
    for (TA2Label* line : A2LabelText)
        line->Font().Color = kLabelFontColor;
    auto& ok = Bind<TA2Button>(*this, "A2ButtonOK");
    auto& cancel = Bind<TA2Button>(*this, "A2ButtonCanCel");
    SkinButton(ok, host.EtcImages(), kOkUpPicture);
    SkinButton(cancel, host.EtcImages(), kCancelUpPicture);
    ok.OnClick = [this](TComponent&) { A2ButtonOKClick(); };
    cancel.OnClick = [this](TComponent&) { A2ButtonCanCelClick(); };
    // The duel list listens to the same code, so ShowServerBox has to pick out its own window
    // kind.
    host.Connection().Routes().On<TSmShowSpecialWindow>(
        SM_SHOWSPECIALWINDOW, kName, [this](const TSmShowSpecialWindow& m) { ShowServerBox(m); });
    FSurface->Loaded();
    host.RegisterToolWindow(*this, *FSurface);
}

// The route's handler holds this box's pointer and must not outlive it.
TFrmcMessageBox::~TFrmcMessageBox() { FHost.Connection().Routes().Remove(kName); }

void TFrmcMessageBox::SetText(std::string text)
{
    TA2FontClass& fonts = FHost.Toolkit().Fonts;
    for (TA2Label* line : A2LabelText) {
        std::string head;
        // The call takes the part that fits off the front of text, so the next line goes on with
        // the rest. What remains after the third line is not shown.
        CutTextByWidth(fonts, text, line->Width(), head);
        line->SetCaption(head);
    }
}

void TFrmcMessageBox::ShowServerBox(const TSmShowSpecialWindow& message)
{
    // Other window kinds return before anything is stored, so the box keeps the id and kind it
    // will answer with.
    if (message.Kind != TSmShowSpecialWindow::kMessageBox)
        return;
    FBoxId = message.SubKind;
    FBoxKind = TSmShowSpecialWindow::kMessageBox;
    // The caption has to be set before the box is shown, because DoShow measures it to centre the
    // label.
    A2LabelCaption->SetCaption(message.Caption);
    SetText(message.Text);
    SetVisible(true);
}

void TFrmcMessageBox::ShowExitConfirm(int32_t flag)
{
    if (flag != 1)
        return;
    // From here on OK means leaving the game instead of answering a server box. Both buttons clear
    // the flag again.
    FExitMode = true;
    const TAnsStringClass& strings = FHost.Strings();
    A2LabelCaption->SetCaption(strings.Translate("終止Kesto游戲"_big5));
    SetText(strings.Translate("你要終止Kesto游戲嗎？"_big5));
    FHost.ShowToolWindow(*this, false);
}

void TFrmcMessageBox::DoShow()
{
    TForm::DoShow();
    CentreInGameArea(*this, FHost.Windows());
    // The caption label is as wide as its text.
    A2LabelCaption->SetWidth(A2TextWidth(FHost.Toolkit().Fonts, A2LabelCaption->Caption()));
    // This relies on the width set just above: in a window 400 wide, a caption 80 wide goes to 200
    // - 40 = 160.
    A2LabelCaption->SetLeft(Width() / 2 - A2LabelCaption->Width() / 2);
}

void TFrmcMessageBox::A2ButtonOKClick()
{
    if (FExitMode) {
        // The disconnect that follows ends the client without telling the player the connection was lost.
        if (TFrmLogOn* logon = FHost.Windows().FrmLogOn) {
            // The quit is confirmed before the connection is closed, so that the disconnect
            // already finds it confirmed.
            logon->ConfirmQuit();
            logon->CloseConnection({}, {}, true);
        }
        // The leave question is the client's own, so OK sends no window answer for it. The flag is
        // cleared even when there is no logon window.
        FExitMode = false;
        return;
    }
    SendAnswer(1);
}

void TFrmcMessageBox::A2ButtonCanCelClick()
{
    // Cancel takes the same path for both kinds of box. On the leave question it too sends answer
    // 0 with the stored kind and id, which are both 0 if no server box has come yet.
    FExitMode = false;
    SendAnswer(0);
}

void TFrmcMessageBox::SendAnswer(uint8_t answer)
{
    FHost.SendMessage(
        BuildClientMessage(TCmWindowConfirm { .Kind = FBoxKind, .SubKind = FBoxId, .Answer = answer }));
    // The box closes whatever SendMessage returns, and only then is the focus offered to the chat.
    SetVisible(false);
    FocusChatWhenShown(FHost.Windows());
}

} // namespace kesto
