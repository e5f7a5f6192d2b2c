// The guild information window: layout, the realm names and the facts of SM_GUILDINFO.
#include "ui/FGuildInfo.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uWindowMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "ui/DialogPlacement.h"
#include "ui/WindowHost.h"

#include <string_view>
#include <utility>

namespace kesto {

namespace {

    using namespace literals;

    // Also the key for the route of SM_GUILDINFO, which the destructor uses to remove it again.
    constexpr std::string_view kName = "frmGuildInfo";
    /// A dark brown: not black, which the darkened window would let the game show through.
    constexpr TColor kLabelFontColor = 1057;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "lblGuildName",   .Left = 86,  .Top = 19, .Width = 80, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblGuildSysop",  .Left = 86,  .Top = 40, .Width = 80, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblMemberCount", .Left = 87,  .Top = 61, .Width = 80, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblEnergy",      .Left = 223, .Top = 19, .Width = 76, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblsubsysop",    .Left = 222, .Top = 39, .Width = 77, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblSubSysop1",   .Left = 222, .Top = 51, .Width = 77, .Height = 12 },
        { .Kind = &kA2LabelKind,  .Name = "lblsubsysop2",   .Left = 222, .Top = 63, .Width = 77, .Height = 12 },
        { .Kind = &kA2ButtonKind, .Name = "BtnOk",          .Left = 198, .Top = 84, .Width = 40, .Height = 22 },
        { .Kind = &kA2ButtonKind, .Name = "BtnCancel",      .Left = 252, .Top = 84, .Width = 40, .Height = 22 },
    };
    // clang-format on

    /// The deputies' labels, in the order of the record's deputies.
    constexpr std::string_view kDeputyLabels[] = { "lblsubsysop", "lblSubSysop1", "lblsubsysop2" };

    /// The realm's name (Big5, through the string table); "未知" for a number without one.
    std::string RealmName(const TAnsStringClass& strings, uint32_t realm)
    {
        // clang-format off
        static const std::pair<uint32_t, std::string> kRealms[] = {
            { 1,  "兄弟境"_big5 },
            { 2,  "時代境"_big5 },
            { 3,  "泰斗境"_big5 },
            { 4,  "奇跡境"_big5 },
            { 5,  "創造境"_big5 },
            { 6,  "點蒼境"_big5 },
            { 7,  "青星境"_big5 },
            { 8,  "宇宙境"_big5 },
            { 9,  "空洞境"_big5 },
            { 10, "征服境"_big5 },
        };
        // clang-format on
        for (const auto& [number, name] : kRealms)
            if (number == realm)
                return strings.Translate(name);
        // Reached when no number in the table matches: realm 0 or 11, for example, runs through
        // the whole loop and ends here. Rows are matched by their number and not by position, so a
        // new realm can be added anywhere in the table.
        return strings.Translate("未知"_big5);
    }

} // namespace

// The window is built once and stays hidden. Each SM_GUILDINFO then refills the same labels
// through ShowGuild, which also makes it visible.
TfrmGuildInfo::TfrmGuildInfo(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    SetBounds(0, 0, 307, 122);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\GuildInfo.brv");
    FSurface->SetShowMethod(TShowMethod::FSM_DARKEN);
    BuildLayout(*this, kLayout);
    // Runs after BuildLayout because the labels have to exist by then. The cast picks out the
    // seven labels and passes over the surface and the two buttons, which keep their own font
    // color.
    for (TComponent* component : Components())
        if (auto* label = dynamic_cast<TA2Label*>(component))
            label->Font().Color = kLabelFontColor;
    TA2Button& ok = Bind<TA2Button>(*this, "BtnOk");
    TA2Button& cancel = Bind<TA2Button>(*this, "BtnCancel");
    ok.SetCaption(host.Strings().Translate("確定"_big5));
    cancel.SetCaption(host.Strings().Translate("取消"_big5));
    ok.OnClick = [this](TComponent&) { BtnOkClick(); };
    cancel.OnClick = [this](TComponent&) { BtnCancelClick(); };
    FSurface->Loaded();
    PlaceInGameArea(*this, host.Windows());
    // The handler captures this and forwards the whole record, so the window keeps no copy of the
    // guild's data; what it shows lives in the label captions.
    host.Connection().Routes().On<TSmGuildInfo>(
        SM_GUILDINFO, kName, [this](const TSmGuildInfo& message) { ShowGuild(message); });
    host.RegisterToolWindow(*this, *FSurface);
}

// Takes the route away before the object it captured is gone.
TfrmGuildInfo::~TfrmGuildInfo() { FHost.Connection().Routes().Remove(kName); }

// Labels are looked up by name on each call, which is why the class has no label pointers. The
// name must be one from kLayout, with the same spelling and case: the deputies' labels mix
// "lblsubsysop" and "lblSubSysop1".
void TfrmGuildInfo::SetLabel(std::string_view name, const std::string& text)
{
    Bind<TA2Label>(*this, name).SetCaption(text);
}

// Writes each label again on every message, so a second guild replaces the first while the window
// is open. The window is made visible last, when the new captions are in place.
void TfrmGuildInfo::ShowGuild(const TSmGuildInfo& message)
{
    SetLabel("lblGuildName", message.GuildName);
    SetLabel("lblGuildSysop", message.Master);
    // The index is shared by both sequences, so the record may hold at most as many deputies as
    // kDeputyLabels has names, which is three. An empty deputy name still gets written and so
    // clears the name shown before.
    for (size_t i = 0; i < message.SubMasters.size(); ++i)
        SetLabel(kDeputyLabels[i], message.SubMasters[i]);
    SetLabel("lblMemberCount", std::to_string(message.MemberCount));
    // Despite its name, lblEnergy carries the realm: the number from the message is turned into a
    // translated name first.
    SetLabel("lblEnergy", RealmName(FHost.Strings(), message.Realm));
    SetVisible(true);
}

// Nothing is sent to the server, so OK and Cancel have the same effect here.
void TfrmGuildInfo::BtnOkClick() { SetVisible(false); }

void TfrmGuildInfo::BtnCancelClick() { SetVisible(false); }

} // namespace kesto
