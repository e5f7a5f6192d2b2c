// The password window: its layout, the double entry and the answer.
#include "ui/FPassEtc.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/InputEvent.h"
#include "res/AnsStringClass.h"
#include "res/EtcBrvClass.h"
#include "ui/DialogPlacement.h"
#include "ui/WindowHost.h"
#include "ui/Windows.h"

#include <string>

namespace kesto {

namespace {

    using namespace literals;

    // Asks for a password twice and sends it back with the kind the server named. The server's
    // message stores the kind and shows the window, DoShow prepares empty entries, and OK either
    // sends or starts the entry over. Both ways out go through HideAndFocusChat, which empties the
    // edits, so the message has to be built before it is called.
    constexpr std::string_view kName = "FrmPassEtc";
    constexpr uint8_t kFirstShownKind = 1;
    constexpr uint8_t kLastShownKind = 4;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2EditKind,   .Name = "EdPass",         .Left = 161, .Top = 83,  .Width = 121, .Height = 13 },
        { .Kind = &kA2EditKind,   .Name = "EdConfirm",      .Left = 161, .Top = 111, .Width = 121, .Height = 13 },
        { .Kind = &kA2LabelKind,  .Name = "A2Label1",       .Left = 32,  .Top = 136, .Width = 241, .Height = 15 },
        { .Kind = &kA2ButtonKind, .Name = "A2ButtonOK",     .Left = 276, .Top = 130, .Width = 48,  .Height = 25 },
        { .Kind = &kA2ButtonKind, .Name = "A2ButtonCancel", .Left = 325, .Top = 130, .Width = 48,  .Height = 25 },
    };
    // clang-format on

    /// The up and down pictures of a button in the shared window pictures.
    void SetFaces(TA2Button& button, const TEtcBrvClass& images, int32_t up)
    {
        // The pressed picture follows directly after the normal one: OK uses 47 and 48, cancel 49
        // and 50.
        button.SetUpA2Image(images.GetImage(up));
        button.SetDownA2Image(images.GetImage(up + 1));
    }

} // namespace

TFrmPassEtc::TFrmPassEtc(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(0, 0, 400, 195);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\mess.brv");
    FSurface->SetTransParent(true);
    BuildLayout(*this, kLayout);
    EdPass = &Bind<TA2Edit>(*this, "EdPass");
    EdConfirm = &Bind<TA2Edit>(*this, "EdConfirm");
    A2Label1 = &Bind<TA2Label>(*this, "A2Label1");
    for (TA2Edit* edit : { EdPass, EdConfirm })
        edit->SetPasswordChar('*');
    TA2Button& ok = Bind<TA2Button>(*this, "A2ButtonOK");
    TA2Button& cancel = Bind<TA2Button>(*this, "A2ButtonCancel");
    SetFaces(ok, host.EtcImages(), 47);
    SetFaces(cancel, host.EtcImages(), 49);
    ok.OnClick = [this](TComponent&) { A2ButtonOKClick(); };
    cancel.OnClick = [this](TComponent&) { A2ButtonCancelClick(); };
    // Return moves on to the second entry, and there it acts as the OK button, so the window can
    // be used without the mouse.
    EdPass->OnKeyDown = [this](TWinControl&, uint16_t& key, TShiftState) {
        if (key == vk::Return)
            EdConfirm->SetFocus();
    };
    EdConfirm->OnKeyDown = [this](TWinControl&, uint16_t& key, TShiftState) {
        if (key == vk::Return)
            A2ButtonOKClick();
    };
    FSurface->Loaded();

    host.Connection().Routes().On<TSmPasswordWindow>(
        SM_PASSWORDWINDOW, kName, [this](const TSmPasswordWindow& message) {
            // The kind is stored for any message, but only 1 to 4 open the window; 0 or 5 shows
            // nothing.
            FPasswordKind = message.Kind;
            if (message.Kind >= kFirstShownKind && message.Kind <= kLastShownKind)
                FHost.ShowToolWindow(*this, false);
        });
    host.RegisterToolWindow(*this, *FSurface);
}

// The route's handler captured `this`, so it must go before the window does.
TFrmPassEtc::~TFrmPassEtc() { FHost.Connection().Routes().Remove(kName); }

void TFrmPassEtc::DoShow()
{
    TForm::DoShow();
    A2Label1->SetCaption({});
    ClearEntries();
    CentreInGameArea(*this, FHost.Windows());
    EdPass->SetFocus();
}

void TFrmPassEtc::ClearEntries()
{
    EdPass->SetText({});
    EdConfirm->SetText({});
}

void TFrmPassEtc::A2ButtonOKClick()
{
    // Compares the full texts, before any cut. On a difference both entries are emptied, since the
    // hidden characters do not show which one was mistyped, and the window stays open.
    if (EdPass->Text() != EdConfirm->Text()) {
        A2Label1->SetCaption(FHost.Strings().Translate("密碼不一致"_big5));
        ClearEntries();
        EdPass->SetFocus();
        return;
    }
    // Cuts to eight: "abcdefghij" is sent as "abcdefgh". The text is read here because hiding the
    // window clears it.
    FHost.SendMessage(BuildClientMessage(
        TCmPassword { .Password = EdPass->Text().substr(0, kMaxPasswordChars), .Kind = FPasswordKind }));
    HideAndFocusChat();
}

void TFrmPassEtc::A2ButtonCancelClick() { HideAndFocusChat(); }

void TFrmPassEtc::HideAndFocusChat()
{
    // The entries do not keep the password once the window is gone.
    ClearEntries();
    // Hidden first, then the focus passes to the chat if that is shown.
    SetVisible(false);
    FocusChatWhenShown(FHost.Windows());
}

} // namespace kesto
