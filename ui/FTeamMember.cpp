// The team member window: layout, the member names and the whisper a click starts.
#include "ui/FTeamMember.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uWindowMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "ui/FBottom.h"
#include "ui/WindowHost.h"
#include "ui/Windows.h"

#include <string>
#include <string_view>

namespace kesto {

namespace {

    using namespace literals;

    // Shows a team's member names in eight labels and turns a click on one into the start of a
    // whisper in the bottom bar. The constructor builds the controls from the layout table, hooks
    // up the clicks and registers a handler for the member message. That handler fills the labels
    // and brings the window up, and the cancel button only hides it again. This name is both the
    // form's name and the key of its message route, which lets the destructor remove exactly what
    // the constructor added.
    constexpr std::string_view kName = "frmTeamMember";
    constexpr TColor kWhite = 0xFFFFFF;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "lblMember0", .Left = 10, .Top = 16,  .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember1", .Left = 10, .Top = 32,  .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember2", .Left = 10, .Top = 48,  .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember3", .Left = 10, .Top = 64,  .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember4", .Left = 10, .Top = 80,  .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember5", .Left = 10, .Top = 96,  .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember6", .Left = 10, .Top = 112, .Width = 60, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMember7", .Left = 10, .Top = 128, .Width = 60, .Height = 12 },
        { .Kind = &kA2ButtonKind, .Name = "BtnCancel",  .Left = 33, .Top = 161, .Width = 40, .Height = 22 },
    };
    // clang-format on

} // namespace

TfrmTeamMember::TfrmTeamMember(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(0, 175, 106, 190);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\MemberList.brv");
    FSurface->SetShowMethod(TShowMethod::FSM_DARKEN);
    BuildLayout(*this, kLayout);
    for (size_t i = 0; i < kMemberCount; ++i) {
        // Binding goes by name, so the layout table must hold a label lblMember0 to lblMember7 for
        // each index below kMemberCount.
        TA2Label& label = Bind<TA2Label>(*this, "lblMember" + std::to_string(i));
        label.Font().Color = kWhite;
        // The captured reference stands for the label component, not for a loop variable, so each
        // handler passes on its own label after the loop has ended.
        label.OnClick = [this, &label](TComponent&) { lblMemberClick(label); };
        lblMember[i] = &label;
    }
    TA2Button& cancel = Bind<TA2Button>(*this, "BtnCancel");
    cancel.SetCaption(host.Strings().Translate("取消"_big5));
    cancel.OnClick = [this](TComponent&) { BtnCancelClick(); };
    FSurface->Loaded();
    host.Connection().Routes().On<TSmTeamMember>(
        SM_TEAMMEMBER, kName, [this](const TSmTeamMember& message) { ShowMembers(message); });
    host.RegisterToolWindow(*this, *FSurface);
}

// The route's handler holds this window's pointer, so the route has to go with the window.
TfrmTeamMember::~TfrmTeamMember() { FHost.Connection().Routes().Remove(kName); }

void TfrmTeamMember::ShowMembers(const TSmTeamMember& message)
{
    // All eight captions are replaced by each message, with no merging into the names shown
    // before.
    for (size_t i = 0; i < kMemberCount; ++i)
        lblMember[i]->SetCaption(message.Members[i]);
    SetVisible(true);
}

void TfrmTeamMember::lblMemberClick(const TA2Label& label)
{
    // The bar is looked up at each click and may be null, in which case the click does nothing.
    if (TFrmBottom* bar = FHost.Windows().FrmBottom)
        bar->EditChatLine("@紙條 "_big5 + label.Caption() + " ");
}

void TfrmTeamMember::BtnCancelClick() { SetVisible(false); }

} // namespace kesto
