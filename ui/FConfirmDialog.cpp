// The confirm dialog: its layout, the questions it shows and the answers it sends.
#include "ui/FConfirmDialog.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "ui/DialogPlacement.h"
#include "ui/WindowHost.h"

#include <span>

namespace kesto {

namespace {

    using namespace literals;

    // One string does two jobs: it is the component's name and the key under which the routes are
    // registered. The destructor removes the routes by the same key, so both places must keep
    // using this constant.
    constexpr std::string_view kName = "frmConfirmDialog";

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "lblCaption", .Left = 24,  .Top = 16, .Width = 200, .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "lblText",    .Left = 16,  .Top = 48, .Width = 218, .Height = 15 },
        { .Kind = &kA2ButtonKind, .Name = "BtnOk",      .Left = 143, .Top = 71, .Width = 40,  .Height = 22 },
        { .Kind = &kA2ButtonKind, .Name = "BtnCancel",  .Left = 192, .Top = 71, .Width = 40,  .Height = 22 },
    };
    // clang-format on

    /// The questions with a word-string answer: every confirmation but the first.
    constexpr auto kTextAnswers = std::span(kConfirmCodes).subspan<1>();

} // namespace

// Steps depend on each other: BuildLayout creates the controls from kLayout, and Bind then finds
// them by name, so a name changed in the table must change here too.
TfrmConfirmDialog::TfrmConfirmDialog(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(0, 0, 250, 105);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\Confirm.brv");
    BuildLayout(*this, kLayout);
    lblCaption = &Bind<TA2Label>(*this, "lblCaption");
    lblText = &Bind<TA2Label>(*this, "lblText");
    TA2Button& ok = Bind<TA2Button>(*this, "BtnOk");
    TA2Button& cancel = Bind<TA2Button>(*this, "BtnCancel");
    ok.SetCaption(host.Strings().Translate("確定"_big5));
    cancel.SetCaption(host.Strings().Translate("取消"_big5));
    ok.OnClick = [this](TComponent&) { BtnOkClick(); };
    cancel.OnClick = [this](TComponent&) { BtnCancelClick(); };
    FSurface->Loaded();
    PlaceInGameArea(*this, host.Windows());

    TMessageRoutes& routes = host.Connection().Routes();
    // The two texts are stored before the dialog opens because the answer has to send them back
    // unchanged. This question also brings its own caption, while the ones below pass an empty
    // one.
    routes.On<TSmConfirm1>(SM_CONFIRM1, kName, [this](const TSmConfirm1& message) {
        FConfirmText1 = message.Text1;
        FConfirmText2 = message.Text2;
        Open(SM_CONFIRM1, message.Caption, message.Text);
    });
    // One handler body serves all these questions: message.Code goes into Open, and Answer later
    // uses it to find the matching reply code.
    for (const TQuestionCodes& entry : kTextAnswers)
        routes.On<TSmText20>(entry.Question, kName,
            [this](const TSmText20& message) { Open(message.Code, {}, message.Text); });
    host.RegisterToolWindow(*this, *FSurface);
}

// The handlers capture this, so they must be gone before the object is.
TfrmConfirmDialog::~TfrmConfirmDialog() { FHost.Connection().Routes().Remove(kName); }

// There is one slot for the pending question. A second question arriving before a click replaces
// code, caption and text, and the click then answers the newer one.
void TfrmConfirmDialog::Open(uint8_t code, const std::string& caption, const std::string& text)
{
    FConfirmCode = code;
    lblCaption->SetCaption(caption);
    lblText->SetCaption(text);
    SetVisible(true);
}

void TfrmConfirmDialog::BtnOkClick() { Answer(true); }

void TfrmConfirmDialog::BtnCancelClick() { Answer(false); }

void TfrmConfirmDialog::Answer(bool yes)
{
    // The flag is inverted: yes sends Refused 0, no sends 1. SM_CONFIRM1 is answered here with its
    // texts and the others below with a word.
    if (FConfirmCode == SM_CONFIRM1)
        FHost.SendMessage(BuildClientMessage(TCmConfirmAnswer1 {
            .Refused = static_cast<uint8_t>(yes ? 0 : 1), .Text1 = FConfirmText1, .Text2 = FConfirmText2 }));
    // Each pair holds a question code and its reply code. A stored code that matches no pair sends
    // nothing.
    for (auto [question, answer] : kTextAnswers)
        if (FConfirmCode == question)
            FHost.SendMessage(BuildClientMessage(TCmText { .Code = answer, .Text = yes ? "yes" : "no" }));
    SetVisible(false);
}

} // namespace kesto
