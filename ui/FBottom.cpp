// The bottom bar: layout, construction, server messages, chat rows, keys, buttons and shortcut slots.
//
// Sections: layout; construction; server messages; frame and capture; chat rows; keys; buttons and
// windows; shortcut slots.
#include "ui/FBottom.h"

#include "forms/Application.h"
#include "forms/ComponentDesc.h"
#include "forms/Edit.h"
#include "gfx/A2Button.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2SpeedButton.h"
#include "gfx/A2Text.h"
#include "gfx/DragItem.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "platform/StringList.h"
#include "res/AnsStringClass.h"
#include "res/BmpFile.h"
#include "res/BrvCls.h"
#include "res/CIBFile.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FHelp.h"
#include "ui/FHistory.h"
#include "ui/FNPCTrade.h"
#include "ui/FSkill.h"
#include "ui/FSound.h"
#include "ui/FcMessageBox.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"
#include "world/CharCls.h"
#include "world/CharList.h"
#include "world/EnergyGraphics.h"
#include "world/clmap.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <system_error>

namespace kesto {

using namespace literals;

namespace {

    // ---- Layout ------------------------------------------------------------------------------------

    constexpr int32_t kBarWidth = 638;
    // EdChatX sits at 124 in the layout, so any growth of the bar past that would bring it into
    // view.
    constexpr int32_t kBarHeight = 118;
    constexpr int32_t kPictureHeight = 480;
    /// The backdrop picture reaches this far above the bar.
    constexpr int32_t kBackdropRise = 33;
    // Four rows of 14 pixels give 56, the height of LbChat in the layout. These three values have
    // to change together, and the bar adds exactly this many list items.
    constexpr int32_t kChatRows = 4;
    constexpr int32_t kChatRowHeight = 14;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        // The backdrop picture goes to the surface; the panel itself draws nothing and takes no clicks.
        { .Kind = &kA2PanelKind,       .Name = "Image1",                                 .Width = 641, .Height = 117,           .Enabled = false, .Skin = "Image1" },
        { .Kind = &kA2EditKind,        .Name = "EdChat",        .Left = 156, .Top = 93,  .Width = 285, .Height = 15 },
        // Below the visible area: it holds the focus in shortcut mode, so keys still arrive.
        { .Kind = &kEditKind,          .Name = "EdChatX",       .Left = 156, .Top = 124, .Width = 285, .Height = 15 },
        { .Kind = &kA2ListBoxKind,     .Name = "LbChat",        .Left = 154, .Top = 29,  .Width = 330, .Height = 56 },
        { .Kind = &kA2LabelKind,       .Name = "LbPos",         .Left = 50,  .Top = 96,  .Width = 40,  .Height = 15 },
        { .Kind = &kA2LabelKind,       .Name = "UseMagic1",     .Left = 15,  .Top = 35,  .Width = 120, .Height = 12 },
        { .Kind = &kA2LabelKind,       .Name = "UseMagic2",     .Left = 15,  .Top = 47,  .Width = 120, .Height = 12 },
        { .Kind = &kA2LabelKind,       .Name = "UseMagic3",     .Left = 15,  .Top = 59,  .Width = 120, .Height = 12 },
        { .Kind = &kA2LabelKind,       .Name = "UseMagic4",     .Left = 15,  .Top = 71,  .Width = 120, .Height = 12 },
        { .Kind = &kA2GaugeKind,       .Name = "PGSkillLevel1", .Left = 36,  .Top = 10,  .Width = 50,  .Height = 3 },
        { .Kind = &kA2GaugeKind,       .Name = "PGSkillLevel2", .Left = 36,  .Top = 15,  .Width = 50,  .Height = 3 },
        { .Kind = &kA2GaugeKind,       .Name = "PGEnergy",      .Left = 570, .Top = 20,  .Width = 56,  .Height = 6 },
        { .Kind = &kA2GaugeKind,       .Name = "PGInPower",     .Left = 568, .Top = 34,  .Width = 58,  .Height = 6 },
        { .Kind = &kA2GaugeKind,       .Name = "PgOutPower",    .Left = 568, .Top = 48,  .Width = 58,  .Height = 6 },
        { .Kind = &kA2GaugeKind,       .Name = "PgMagic",       .Left = 571, .Top = 61,  .Width = 55,  .Height = 6 },
        { .Kind = &kA2GaugeKind,       .Name = "PgLife",        .Left = 574, .Top = 75,  .Width = 52,  .Height = 6 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut0",  .Left = 167,             .Width = 24,  .Height = 24,  .Tag = 0 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut1",  .Left = 194,             .Width = 24,  .Height = 24,  .Tag = 1 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut2",  .Left = 221,             .Width = 24,  .Height = 24,  .Tag = 2 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut3",  .Left = 248,             .Width = 24,  .Height = 24,  .Tag = 3 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut4",  .Left = 352,             .Width = 24,  .Height = 24,  .Tag = 4 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut5",  .Left = 379,             .Width = 24,  .Height = 24,  .Tag = 5 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut6",  .Left = 406,             .Width = 24,  .Height = 24,  .Tag = 6 },
        { .Kind = &kA2ILabelKind,      .Name = "lblShortcut7",  .Left = 433,             .Width = 24,  .Height = 24,  .Tag = 7 },
        { .Kind = &kA2ButtonKind,      .Name = "BtnSelMagic",   .Left = 101, .Top = 88,  .Width = 45,  .Height = 22,                              .Skin = "BtnSelMagic" },
        { .Kind = &kA2ButtonKind,      .Name = "BtnWAttrib",    .Left = 448, .Top = 88,  .Width = 45,  .Height = 22,                              .Skin = "BtnWAttrib" },
        { .Kind = &kA2ButtonKind,      .Name = "A2Button1",     .Left = 458, .Top = -2,  .Width = 27,  .Height = 27,                              .Skin = "A2Button1" },
        { .Kind = &kA2SpeedButtonKind, .Name = "BtnItem",       .Left = 499, .Top = 93,  .Width = 23,  .Height = 21 },
        { .Kind = &kA2SpeedButtonKind, .Name = "BtnMagic",      .Left = 522, .Top = 93,  .Width = 23,  .Height = 21 },
        { .Kind = &kA2SpeedButtonKind, .Name = "BtnMystery",    .Left = 545, .Top = 93,  .Width = 23,  .Height = 21 },
        { .Kind = &kA2SpeedButtonKind, .Name = "BtnBestMagic",  .Left = 568, .Top = 93,  .Width = 23,  .Height = 21 },
        { .Kind = &kA2SpeedButtonKind, .Name = "BtnSkill",      .Left = 591, .Top = 93,  .Width = 23,  .Height = 21 },
        { .Kind = &kA2SpeedButtonKind, .Name = "BtnExit",       .Left = 614, .Top = 93,  .Width = 23,  .Height = 21 },
    };
    // clang-format on

    /// The speed buttons and their hints, in layout order.
    // clang-format off
    constexpr std::string_view kSpeedButtons[][2] = {
        { "BtnItem",      "物品" },
        { "BtnMagic",     "武功" },
        { "BtnMystery",   "掌法" },
        { "BtnBestMagic", "絕世武功" },
        { "BtnSkill",     "技術" },
        { "BtnExit",      "終止游戲" },
    };
    // clang-format on

    constexpr TColor kWhite = 0xFFFFFF;
    constexpr TColor kGaugeGrey = 0x444444;
    /// The energy gauge shows energy above its maximum in this colour.
    constexpr TColor kEnergyExcess = 0x444488;
    // This colour also serves the notice that the assistant settings were saved.
    constexpr uint16_t kOutgoingWhisper = 23232;
    constexpr uint16_t kIncomingWhisper = 18976;
    constexpr uint16_t kCaptureColor = 0xFFFF;
    /// Rows without a line, and lines on back colour 0, are filled with this almost-black colour.
    constexpr uint16_t kRowFill = 1;

    // Measured in the clock's game ticks: a flash started at 1000 still runs at 1150 and ends at
    // the first update after that.
    constexpr int32_t kFlashTicks = 150;
    // The wheel over the bar scrolls the history only when it holds more rows than this.
    constexpr int32_t kHistoryRows = 20;
    /// Martial-art entry e of the character window is its slot number e + 31.
    constexpr int32_t kMagicSlotBase = 31;
    // MagicTableBase has no case for this kind and answers -1, so a shortcut dragged onto another
    // shortcut slot is refused.
    constexpr int32_t kDragKindShortcut = 29;
    // The limit counts bytes, not characters.
    constexpr size_t kShortcutNameBytes = 19;

    // Serves as the form's name and as the owner key of its message routes. The destructor removes
    // the routes by this key, so RegisterCodes has to register each of them under the same one.
    constexpr std::string_view kName = "FrmBottom";

    /// The table base of each martial-art page's drag kind.
    int32_t MagicTableBase(int32_t kind)
    {
        // Adding the index within the page to the base gives the entry number: kind 15 with index
        // 4 is entry 64. A base of 0 is valid, so callers test for a negative result, which marks
        // a drag from anywhere else.
        switch (kind) {
        case 4:
            return 30;
        case 5:
            return 0;
        case 15:
            return 60;
        case 24:
            return 90;
        case 28:
            return 120;
        default:
            return -1;
        }
    }

    // The product is formed in 64 bits because value * 100 leaves the 32-bit range above about 21
    // million. The result is cut, not rounded (2 of 3 gives 66), and may exceed 100. `max` must
    // not be 0, which StoredMax guarantees for the maximums kept from the server.
    int32_t Percent(int32_t value, int32_t max)
    {
        return static_cast<int32_t>(int64_t { value } * 100 / max);
    }

    /// A stored maximum is never below 1, so percentages and gauges always have a range.
    int32_t StoredMax(int32_t max) { return std::max(max, 1); }

    // Pads short numbers but never shortens long ones: 5 becomes 05, while a four-digit year keeps
    // its four digits.
    std::string TwoDigits(int value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", value);
        return text;
    }

} // namespace

// Turns a count of hundredths into decimal text: 12345 gives 123.45 and 5 gives 0.05.
std::string FormatHundredths(int64_t value)
{
    // The sign is taken off first because C++ division keeps it in the remainder: -5 would
    // otherwise come out as 0.-5. The recursion goes one level deep.
    if (value < 0)
        return "-" + FormatHundredths(-value);
    return std::to_string(value / 100) + "." + TwoDigits(static_cast<int>(value % 100));
}

// ---- Construction ------------------------------------------------------------------------------------

TFrmBottom::TFrmBottom(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    // The bar fills the bottom of the 480 line picture, which puts its top at 480 - 118 = 362.
    SetBounds(0, kPictureHeight - kBarHeight, kBarWidth, kBarHeight);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetTransParent(true);
    // The next steps depend on this order: the controls must exist before BindControls can find
    // them by name, WireHandlers uses the bound pointers, and the message handlers registered last
    // write to those same controls.
    BuildLayout(*this, kLayout);
    BindControls();
    WireHandlers();
    RegisterCodes();
    FSurface->Loaded();
    // The backdrop comes from the Image1 panel's picture, so without one the surface simply gets
    // no back image.
    if (const TBitmap* backdrop = Bind<TA2Panel>(*this, "Image1").Picture())
        FSurface->SetBackImage(backdrop);
    host.RegisterToolWindow(*this, *FSurface);
    CreateEnergyGraphics(application);
}

// The route handlers capture this form, so they must go before it does, or a later message would
// call into a destroyed object. The host and its connection therefore have to outlive the form.
TFrmBottom::~TFrmBottom() { FHost.Connection().Routes().Remove(kName); }

void TFrmBottom::CreateEnergyGraphics(TApplication& application)
{
    // The main window is the application's first form; one of the emblem's labels sits on it.
    TForm* mainWindow = application.MainForm();
    // The bar cannot be the application's first form: the main window has to be there already,
    // since it is passed on by reference.
    KESTO_ASSERT(mainWindow != nullptr);
    FEnergyGraphics = std::make_unique<TenergyGraphicsclass>(
        *mainWindow, *this, FHost.Toolkit(), FHost.Strings(), FHost.Boxes());
    // A click on the emblem is not sent from here; it is left with the host as the pending click.
    FEnergyGraphics->OnClick
        = [this](const TCmClick& click) { FHost.SetPendingClick(click, TClickStamp::Keep); };
}

// Fills the plain pointers that the other methods use without a null check. Each name and control
// type has to agree with its row in kLayout.
void TFrmBottom::BindControls()
{
    EdChat = &Bind<TA2Edit>(*this, "EdChat");
    EdChatX = &Bind<TEdit>(*this, "EdChatX");
    LbChat = &Bind<TA2ListBox>(*this, "LbChat");
    LbPos = &Bind<TA2Label>(*this, "LbPos");
    // The label names count from 1 and the array from 0, so UseMagic1 is element 0. The shortcut
    // labels below count from 0 in both.
    for (int32_t i = 0; i < kUsedMagicCount; ++i)
        UseMagicLabels[static_cast<size_t>(i)] = &Bind<TA2Label>(*this, "UseMagic" + std::to_string(i + 1));
    PGSkillLevel1 = &Bind<TA2Gauge>(*this, "PGSkillLevel1");
    PGSkillLevel2 = &Bind<TA2Gauge>(*this, "PGSkillLevel2");
    PGEnergy = &Bind<TA2Gauge>(*this, "PGEnergy");
    PGInPower = &Bind<TA2Gauge>(*this, "PGInPower");
    PgOutPower = &Bind<TA2Gauge>(*this, "PgOutPower");
    PgMagic = &Bind<TA2Gauge>(*this, "PgMagic");
    PgLife = &Bind<TA2Gauge>(*this, "PgLife");
    for (int32_t i = 0; i < kShortcutCount; ++i)
        FShortcutLabels[static_cast<size_t>(i)] = &Bind<TA2ILabel>(*this, "lblShortcut" + std::to_string(i));
}

void TFrmBottom::WireHandlers()
{
    EdChat->SetMaxLength(90);
    EdChat->SetJDType(true);
    EdChat->SetTransParent(true);
    // EdChatX exists to receive keys, not text, so it takes no input of its own.
    EdChatX->SetReadOnly(true);
    // Tab reaches the key handler through the character window's hook; it must not move the focus too.
    for (TWinControl* control : std::initializer_list<TWinControl*> { EdChat, EdChatX, LbChat })
        control->SetTabStop(false);
    // Both edits get the same key handlers, so keys act alike whichever of them has the focus. The
    // cast is needed because a braced list in a range loop must have a single element type.
    for (TEdit* edit : { static_cast<TEdit*>(EdChat), EdChatX }) {
        edit->OnKeyDown
            = [this](TWinControl&, uint16_t& key, TShiftState shift) { EdChatKeyDown(key, shift); };
        edit->OnKeyPress = [this](TWinControl&, char& key) { EdChatKeyPress(key); };
        // The shift state is refreshed on release as well, so FKeyShiftState does not keep a
        // modifier that has been let go.
        edit->OnKeyUp = [this](TWinControl&, uint16_t&, TShiftState shift) { FKeyShiftState = shift; };
    }
    // EdChat's read-only flag decides which edit holds the focus: when set, EdChat passes it to
    // EdChatX, and when clear, EdChatX passes it back. The two conditions exclude each other, so
    // the focus moves once at most and cannot bounce between them.
    EdChat->OnEnter = [this](TComponent&) {
        if (EdChat->ReadOnly())
            EdChatX->SetFocus();
    };
    EdChatX->OnEnter = [this](TComponent&) {
        if (!EdChat->ReadOnly())
            EdChat->SetFocus();
    };

    LbChat->SetItemHeight(kChatRowHeight);
    LbChat->SetItemMerginX(0);
    LbChat->SetItemMerginY(0);
    LbChat->SetScrollBarView(false);
    // The items are empty placeholders that make the list call the draw handler once per row.
    // Their text is ignored; DrawChatRow fetches the real line by row index.
    for (int32_t i = 0; i < kChatRows; ++i)
        LbChat->AddItem("");
    LbChat->OnAdxDrawItem = [this](TA2Image& row, int32_t index, const std::string&, const TRect&,
                                TDrawItemState) { DrawChatRow(row, index); };
    // A press gives the list the focus, which toggles the overlay and hands the focus back; the click
    // that follows the same press must not toggle it back again.
    LbChat->OnEnter = [this](TComponent&) {
        ToggleChatOverlay();
        FChatToggledByEnter = true;
        FocusChat();
    };
    LbChat->OnMouseDown = [this](TControl&, TMouseButton, TShiftState, int, int) { FocusChat(); };
    LbChat->OnClick = [this](TComponent&) {
        // Reads and clears the flag in one step, so it swallows a single click and the next one
        // toggles again.
        if (!std::exchange(FChatToggledByEnter, false))
            ToggleChatOverlay();
    };
    // Covers a press that ends without a click, for example when released elsewhere; a flag left
    // set would swallow some later click. This relies on the click event arriving before the
    // release.
    LbChat->OnMouseUp
        = [this](TControl&, TMouseButton, TShiftState, int, int) { FChatToggledByEnter = false; };

    for (TA2Label* label :
        { LbPos, UseMagicLabels[0], UseMagicLabels[1], UseMagicLabels[2], UseMagicLabels[3] })
        label->Font().Color = kWhite;
    // The first gauge takes the part of the level after the point and the second the last digit
    // before it, hence the ranges 100 and 9. UpdateSkillLevel supplies both.
    PGSkillLevel1->SetMaxValue(100);
    PGSkillLevel2->SetMaxValue(9);
    for (TA2Gauge* gauge :
        { PGSkillLevel1, PGSkillLevel2, PGEnergy, PGInPower, PgOutPower, PgMagic, PgLife }) {
        gauge->SetBackColor(0);
        gauge->SetForeColor(kGaugeGrey);
    }
    // These four colours come after the loop because it sets the common grey on all gauges.
    // PGEnergy keeps the grey until ShowAttribBase picks its colours.
    PGInPower->SetForeColor(0x884444);
    PgOutPower->SetForeColor(0x448844);
    PgMagic->SetForeColor(0x886644);
    PgLife->SetForeColor(0x4444AA);
    for (TA2ILabel* slot : FShortcutLabels)
        WireShortcut(*slot);

    const TAnsStringClass& strings = FHost.Strings();
    for (const auto& [name, hint] : kSpeedButtons) {
        auto& button = Bind<TA2SpeedButton>(*this, name);
        // The hints are written in UTF-8 in this source but Translate is given Big5, so the
        // conversion comes first.
        button.SetHint(strings.Translate(Utf8ToBig5(hint)));
        button.SetFlat(true);
        button.SetTransparent(true);
        // The handler refers to the button itself, not to the loop's local name for it, so it
        // stays valid after the loop as long as the button exists. Moving over the button hands
        // its hint to the toolkit as hover text.
        button.OnMouseMove = [this, &button](TControl&, TShiftState, int, int) {
            FHost.Toolkit().HoverText = button.Hint();
        };
    }
    auto& assistant = Bind<TA2Button>(*this, "A2Button1");
    assistant.SetHint(strings.Translate("輔助設置"_big5));
    assistant.OnClick = [this](TComponent&) { AssistantClick(); };
    // Despite the control's name, this button opens and closes the sound window.
    Bind<TA2Button>(*this, "BtnSelMagic").OnClick = [this](TComponent&) { ToggleSound(); };
    Bind<TA2Button>(*this, "BtnWAttrib").OnClick = [this](TComponent&) { BtnWAttribClick(); };
    Bind<TA2SpeedButton>(*this, "BtnItem").OnClick = [this](TComponent&) { ShowCharacterPage(1, "物品"); };
    Bind<TA2SpeedButton>(*this, "BtnMagic").OnClick = [this](TComponent&) { ShowCharacterPage(-1, "武功"); };
    Bind<TA2SpeedButton>(*this, "BtnMystery").OnClick = [this](TComponent&) { ShowCharacterPage(5, "掌法"); };
    Bind<TA2SpeedButton>(*this, "BtnBestMagic").OnClick
        = [this](TComponent&) { ShowCharacterPage(6, "絕世武功"); };
    Bind<TA2SpeedButton>(*this, "BtnSkill").OnClick = [this](TComponent&) { BtnSkillClick(); };
    Bind<TA2SpeedButton>(*this, "BtnExit").OnClick = [this](TComponent&) { ShowExitConfirm(); };
    OnMouseWheel = [this](TControl&, TShiftState, int wheelDelta, int, int, bool& handled) {
        handled = BarMouseWheel(wheelDelta);
    };
}

// ---- Server messages ---------------------------------------------------------------------------------

void TFrmBottom::RegisterCodes()
{
    TMessageRoutes& routes = FHost.Connection().Routes();
    routes.On<TSmAttribBase>(SM_ATTRIBBASE, kName, [this](const TSmAttribBase& m) { ShowAttribBase(m); });
    routes.On<TSmAttribLife>(
        SM_ATTRIBLIFE, kName, [this](const TSmAttribLife& m) { ShowAttribLife(m.Life); });
    routes.On<TSmText1>(SM_USEDMAGICNAMES, kName, [this](const TSmText1& m) { ShowUsedMagicNames(m.Text); });
    routes.On<TSmWhisper>(SM_WHISPER, kName, [this](const TSmWhisper& m) { ShowWhisper(m); });
}

void TFrmBottom::SetGauge(TA2Gauge& gauge, int32_t value, int32_t max)
{
    // The range goes in before the progress so that a new value is set against its own maximum,
    // not the previous one.
    gauge.SetMaxValue(max);
    gauge.SetProgress(value);
    // Both figures are shown as hundredths: 12345 of 20000 reads 123.45/200.00.
    gauge.SetHint(FormatHundredths(value) + "/" + FormatHundredths(max));
}

// Stores the whole status first, with each maximum raised to at least 1, then derives the
// percentages from the stored values, and only then updates the gauges. The stored maximums are
// reused by ShowAttribLife.
void TFrmBottom::ShowAttribBase(const TSmAttribBase& message)
{
    TBarStatus& s = FStatus;
    s.Age = message.Age;
    s.Energy = message.Energy;
    s.EnergyMax = StoredMax(message.EnergyMax);
    s.InPower = message.InPower;
    s.InPowerMax = StoredMax(message.InPowerMax);
    s.OutPower = message.OutPower;
    s.OutPowerMax = StoredMax(message.OutPowerMax);
    s.Magic = message.Magic;
    s.MagicMax = StoredMax(message.MagicMax);
    s.Life = message.Life;
    s.LifeMax = StoredMax(message.LifeMax);
    s.EnergyPercent = Percent(s.Energy, s.EnergyMax);
    s.InPowerPercent = Percent(s.InPower, s.InPowerMax);
    s.OutPowerPercent = Percent(s.OutPower, s.OutPowerMax);
    s.MagicPercent = Percent(s.Magic, s.MagicMax);
    s.LifePercent = Percent(s.Life, s.LifeMax);

    // Energy above its maximum is shown as a second layer. With 15000 of 10000 the back turns
    // grey, standing for the full bar, and the remaining 5000 is drawn over it in kEnergyExcess.
    // Energy equal to the maximum is not an excess.
    bool excess = s.Energy > s.EnergyMax;
    PGEnergy->SetBackColor(excess ? kGaugeGrey : 0);
    PGEnergy->SetForeColor(excess ? kEnergyExcess : kGaugeGrey);
    SetGauge(*PGEnergy, excess ? s.Energy - s.EnergyMax : s.Energy, s.EnergyMax);
    // SetGauge has just written a hint from the gauge value, which in the excess case is only the
    // surplus. It is replaced here so that the text gives the whole energy, 150.00/100.00 in that
    // example.
    PGEnergy->SetHint(FormatHundredths(s.Energy) + "/" + FormatHundredths(s.EnergyMax));
    SetGauge(*PGInPower, s.InPower, s.InPowerMax);
    SetGauge(*PgOutPower, s.OutPower, s.OutPowerMax);
    SetGauge(*PgMagic, s.Magic, s.MagicMax);
    SetGauge(*PgLife, s.Life, s.LifeMax);
}

// This message carries life alone, so the percentage is worked out against the maximum already in
// FStatus.
void TFrmBottom::ShowAttribLife(int32_t life)
{
    FStatus.Life = life;
    FStatus.LifePercent = Percent(life, FStatus.LifeMax);
    PgLife->SetProgress(life);
    PgLife->SetHint(std::to_string(life) + "/" + std::to_string(FStatus.LifeMax));
}

// The list is taken by value because splitting uses it up, one name for each label from first to
// last.
void TFrmBottom::ShowUsedMagicNames(std::string names)
{
    for (TA2Label* label : UseMagicLabels) {
        // A fresh string for each round keeps one label from inheriting the name of the one
        // before.
        std::string name;
        SplitAtText(names, ',', name);
        label->SetCaption(std::move(name));
        // Clearing the tag ends a flash that belonged to the previous name, and the colour is
        // reset at once instead of at the next flash update.
        label->SetTag(0);
        label->Font().Color = kWhite;
    }
    // Has to follow the loop, since it reads the first label's new caption.
    UpdateSkillLevel();
}

void TFrmBottom::UpdateSkillLevel()
{
    const std::string& first = UseMagicLabels[0]->Caption();
    // With no first name or no character window the two level gauges keep what they last showed.
    if (first.empty() || FCharacterWindow == nullptr)
        return;
    std::string whole;
    std::string fraction;
    // A level text of 23.45 splits into 23 and 45: PGSkillLevel2 shows 23 % 10 = 3 and
    // PGSkillLevel1 shows 45.
    SplitAtChar(FCharacterWindow->GetMagicLevelText(first), whole, '.', fraction);
    PGSkillLevel2->SetProgress(StrToIntSafe(whole) % 10);
    PGSkillLevel1->SetProgress(StrToIntSafe(fraction));
}

// The first word is a name with a mark stuck to its end, and the rest is the message. The mark
// tells which direction the whisper went; a text with any other mark is dropped without a trace.
void TFrmBottom::ShowWhisper(const TSmWhisper& message)
{
    std::string word;
    std::string rest;
    SplitAtChar(message.Text, word, ' ', rest);
    // Besides skipping incomplete messages, this keeps back() and pop_back() below from being
    // called on an empty word.
    if (rest.empty() || word.empty())
        return;
    // The line is put together before the mark is cut off, so the chat shows the name with its
    // mark while the name list gets it without.
    std::string line = word + " " + rest;
    char mark = word.back();
    word.pop_back();
    TChatManager& chat = FHost.Chat();
    // A received whisper makes its sender the reply target. One of the player's own, marked with
    // >, adds the name but leaves the target alone.
    if (mark == '"') {
        chat.AddWhisperName(word, TReplyTarget::Set);
        chat.AddChat(line, kIncomingWhisper, 0);
    } else if (mark == '>') {
        chat.AddWhisperName(word, TReplyTarget::Keep);
        chat.AddChat(line, kOutgoingWhisper, 0);
    }
}

// ---- Frame and capture -------------------------------------------------------------------------------

void TFrmBottom::UpdateMagicFlash(int32_t tick)
{
    // A label's tag holds the tick at which FlashMagicName started its flash, and 0 means none.
    // While it runs, each call picks a new random colour, so how fast it flickers depends on how
    // often this is called.
    for (TA2Label* label : UseMagicLabels) {
        if (label->Tag() > 0 && tick - label->Tag() > kFlashTicks)
            label->SetTag(0);
        label->Font().Color = label->Tag() > 0
            ? static_cast<TColor>(FHost.BackScreen().Random().Next(static_cast<int32_t>(kWhite)))
            : kWhite;
    }
}

void TFrmBottom::DrawBarBackground(TA2Image& backBuffer, const TA2Image& upBottom)
{
    // With the bar at 362 the picture starts at 362 - 33 = 329, so it covers part of the scene
    // above the bar.
    backBuffer.DrawImage(&upBottom, Left(), Top() - kBackdropRise, true);
}

void TFrmBottom::FlashMagicName(std::string_view name)
{
    int32_t tick = FHost.Clock().GameTick();
    // Every label with this caption flashes, and a repeated call restarts the time. A name not on
    // display changes nothing.
    for (TA2Label* label : UseMagicLabels) {
        if (label->Caption() == name)
            label->SetTag(tick);
    }
}

void TFrmBottom::SetPositionText(int32_t x, int32_t y)
{
    LbPos->SetCaption(std::to_string(x) + ":" + std::to_string(y));
}

std::string TFrmBottom::DateTimeCaption() const
{
    // The clock is read once, so all parts belong to the same moment even when a second or a day
    // turns over meanwhile. SaveScreenCapture uses the same text as its file name.
    TDateTime now = FHost.Clock().Now();
    const TAnsStringClass& strings = FHost.Strings();
    return TwoDigits(now.Year) + strings.Translate("年"_big5) + TwoDigits(now.Month)
        + strings.Translate("月"_big5) + TwoDigits(now.Day) + strings.Translate("日"_big5)
        + TwoDigits(now.Hour) + strings.Translate("時"_big5) + TwoDigits(now.Minute)
        + strings.Translate("分"_big5) + TwoDigits(now.Second) + strings.Translate("秒"_big5);
}

// Writes the current screen twice, as a bitmap and as a capture file that also holds the chat and
// `text`, then confirms it in the chat.
void TFrmBottom::SaveScreenCapture(std::string_view text)
{
    TPathResolver& files = FHost.Files();
    std::optional<std::filesystem::path> folder = files.ForWrite("capture");
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is not an error. A missing write path and a failed creation both end in the message
    // box below, the latter with the system's own text.
    std::error_code error;
    if (folder)
        std::filesystem::create_directories(*folder, error);
    if (!folder || error) {
        FHost.Boxes().Show(
            error ? error.message() : "capture", FHost.Strings().Translate("Error"), TMsgButtons::Ok);
        return;
    }
    // Taken once and used for both files and the confirmation, so the pair keeps one name even if
    // the second changes between the writes.
    std::string stem = DateTimeCaption();
    const TA2Image& screen = FHost.BackScreen().Surface();
    TPicture16 picture { screen.Bits(), screen.Width(), screen.Height() };
    WriteCaptureBitmap("capture\\" + stem + ".bmp", picture);
    WriteCaptureFile("capture\\" + stem + ".cib", picture, text);
    // Added after the files are written, so the confirmation is not among the chat lines stored in
    // its own capture.
    FHost.Chat().AddChat("截圖（"_big5 + stem + ")", kCaptureColor, 0);
}

void TFrmBottom::WriteCaptureBitmap(const std::string& name, const TPicture16& picture)
{
    // Without a write path the bitmap is skipped. The stream is a temporary, so the file is closed
    // at the end of the statement.
    if (auto bmp = FHost.Files().ForWrite(name)) {
        std::vector<uint8_t> bytes = EncodeBmp16(picture);
        std::ofstream(*bmp, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

void TFrmBottom::WriteCaptureFile(const std::string& name, const TPicture16& picture, std::string_view text)
{
    // Holds copies of the chat texts for the capture, which receives the list and the picture by
    // pointer. Declared before the capture, the list is also destroyed after it.
    TStringList lines;
    for (const TChatLine& line : FHost.Chat().Lines())
        lines.Add(line.Text);
    TCIBFile capture(&picture, &lines, FHost.CharacterName(), FHost.Map().GetMapName(),
        FHost.Connection().SwitchAddress(), text, FHost.Clock());
    if (auto cib = FHost.Files().ForWrite(name)) {
        try {
            capture.SaveToFile(*cib);
        } catch (const EKesto&) {
            // The partly written file stays; the confirmation is still given, as for a full one.
        }
    }
}

// Callers need not know the current mode: if EdChat is read-only, its enter handler passes the
// focus on to EdChatX.
void TFrmBottom::FocusChat() { EdChat->SetFocus(); }

// ---- Chat rows ---------------------------------------------------------------------------------------

void TFrmBottom::DrawChatRow(TA2Image& row, int32_t index)
{
    const auto& lines = FHost.Chat().Lines();
    auto count = static_cast<int32_t>(lines.size());
    int32_t line = count > kChatRows - 1 ? index + count - kChatRows : index;
    if (line < 0 || line >= count) {
        row.Clear(kRowFill);
        return;
    }
    const TChatLine& chatLine = lines[static_cast<size_t>(line)];
    row.Clear(chatLine.Back == 0 ? kRowFill : chatLine.Back);
    A2TextOut(FHost.Toolkit().Fonts, row, 0, 0, chatLine.Text, chatLine.Fore);
}

void TFrmBottom::ToggleChatOverlay() { FChatOverlay = !FChatOverlay; }

// ---- Buttons and windows -----------------------------------------------------------------------------

TWindows& TFrmBottom::Windows() const { return FHost.Windows(); }

// Accepts null, so callers can pass a window from the table that does not exist yet. ShowWindow
// does the same.
void TFrmBottom::HideWindow(TForm* window)
{
    if (window != nullptr)
        window->SetVisible(false);
}

void TFrmBottom::ShowWindow(TForm* window)
{
    if (window != nullptr)
        FHost.ShowToolWindow(*window, false);
}

void TFrmBottom::ShowCharacterPage(int32_t page, std::string_view caption)
{
    // When the character window is known, it switches to the page under the translated caption.
    // Otherwise FrmAttrib is merely shown and page and caption are ignored.
    if (FCharacterWindow != nullptr)
        FCharacterWindow->ShowPage(page, FHost.Strings().Translate(Utf8ToBig5(caption)));
    else
        ShowWindow(Windows().FrmAttrib);
}

void TFrmBottom::ToggleSound()
{
    if (Shown(Windows().FrmSound))
        HideWindow(Windows().FrmSound);
    else
        ShowWindow(Windows().FrmSound);
}

void TFrmBottom::ToggleHistory()
{
    auto* history = Windows().frmHistory;
    if (history == nullptr)
        return;
    // The history has its own show and hide methods, which are used here in place of the general
    // ones.
    if (history->Visible())
        history->HideHistory();
    else
        history->ShowHistory();
}

void TFrmBottom::ToggleCharAttrib()
{
    if (Shown(Windows().frmCharAttrib))
        HideWindow(Windows().frmCharAttrib);
    else
        ShowWindow(Windows().frmCharAttrib);
}

bool TFrmBottom::MiniMapKey()
{
    if (Shown(Windows().FrmMiniMap)) {
        // FIXME: the mini-map's marks are cleared with it once that window is built.
        HideWindow(Windows().FrmMiniMap);
        // True means that an open map was closed. In the other case only a request goes to the
        // server and nothing is shown from here.
        return true;
    }
    FHost.SendMessage(BuildClientMessage(TCmWord { .Code = CM_MINIMAP, .Value = 0 }));
    return false;
}

void TFrmBottom::ShowExitConfirm()
{
    if (TFrmcMessageBox* box = Windows().FrmcMessageBox)
        box->ShowExitConfirm(1);
}

void TFrmBottom::HideSideWindows()
{
    HideWindow(Windows().FrmAttrib);
    HideWindow(Windows().frmSkill);
}

void TFrmBottom::BtnSkillClick()
{
    // Closing is done at once on this side; opening is only asked of the server.
    if (Shown(Windows().frmSkill)) {
        HideWindow(Windows().frmSkill);
        return;
    }
    // While any of these is visible the skill button asks the server for nothing.
    const TWindows& windows = Windows();
    if (!Shown(windows.frmHelp) && !Shown(windows.frmNPCTrade) && !Shown(windows.FrmDepository)
        && !Shown(windows.FrmExchange))
        FHost.SendMessage(BuildClientMessage(TCmWord { .Code = CM_SKILLWINDOW, .Value = 1 }));
}

void TFrmBottom::BtnWAttribClick()
{
    // The mini-map goes away on either path, whether the character window is about to open or
    // close.
    HideWindow(Windows().FrmMiniMap);
    if (Shown(Windows().FrmAttrib)) {
        HideWindow(Windows().FrmAttrib);
        return;
    }
    ShowWindow(Windows().FrmAttrib);
    FocusChat();
}

void TFrmBottom::AssistantClick()
{
    if (FCharacterWindow != nullptr) {
        // Both conditions matter: a hidden window that was left on the assistant page must open on
        // the click, not save and switch pages. Saving therefore happens on the click that leaves
        // the visible page.
        if (Shown(Windows().FrmAttrib) && FCharacterWindow->AssistantPageShown()) {
            ShowCharacterPage(1, "物品");
            FCharacterWindow->SaveAssistantSettings();
            FHost.Chat().AddChat(FHost.Strings().Translate("已保存設置"_big5), kOutgoingWhisper, 0);
        } else {
            FCharacterWindow->ShowAssistantPage();
            ShowCharacterPage(7, "輔助設置");
        }
    }
    // The focus returns to the chat in all cases, even when there is no character window.
    FocusChat();
}

bool TFrmBottom::BarMouseWheel(int wheelDelta)
{
    // The position is compared with the form's own bounds, right and bottom edges excluded.
    // Anywhere else, or without a long enough visible history, the result is false and the wheel
    // counts as unused.
    TPoint mouse = Application()->MousePos();
    bool overBar
        = mouse.X >= Left() && mouse.X < Left() + Width() && mouse.Y >= Top() && mouse.Y < Top() + Height();
    auto* history = Windows().frmHistory;
    if (!overBar || history == nullptr || !history->Visible() || history->RowCount() <= kHistoryRows)
        return false;
    // Each event moves the history by one row whatever the size of the delta; a positive delta
    // goes towards the first row.
    history->SetTopRow(history->TopRow() + (wheelDelta > 0 ? -1 : 1));
    return true;
}

// ---- Shortcut slots ----------------------------------------------------------------------------------

void TFrmBottom::WireShortcut(TA2ILabel& slot)
{
    // The index is the tag given in the layout and is copied into the handlers, so tags have to
    // run from 0 in step with FShortcuts.
    int32_t index = slot.Tag();
    slot.SetGameHint(true);
    slot.OnClick = [this, index](TComponent&) { UseShortcut(index); };
    // A double click uses the slot just as a single one does.
    slot.OnDblClick = [this, index](TComponent&) { UseShortcut(index); };
    slot.OnDragOver = [this](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
        ShortcutDragOver(source, accept);
    };
    slot.OnDragDrop
        = [this, index](TControl&, TDragObject& source, int, int) { ShortcutDrop(index, source); };
    slot.OnMouseMove
        = [this, &slot](TControl&, TShiftState shift, int x, int y) { ShortcutMouseMove(slot, shift, x, y); };
    slot.OnStartDrag
        = [this, index](TControl&, TDragObject*& dragObject) { ShortcutStartDrag(index, dragObject); };
}

void TFrmBottom::ShortcutDragOver(TDragObject& source, bool& accept) const
{
    // Other kinds of drag objects give null here. `accept` is assigned in both cases, so a refusal
    // overrides whatever value came in.
    auto* item = dynamic_cast<TDragItem*>(&source);
    accept = item != nullptr && MagicTableBase(item->SourceKind) >= 0;
}

void TFrmBottom::ShortcutDrop(int32_t index, TDragObject& source)
{
    auto* item = dynamic_cast<TDragItem*>(&source);
    // Checks the source again instead of relying on the drag-over answer, because the base is
    // about to be used for a lookup.
    if (item == nullptr || FCharacterWindow == nullptr || MagicTableBase(item->SourceKind) < 0)
        return;
    // Kind 24 with index 3 asks for entry 90 + 3 = 93. If the window has no such entry, the slot
    // keeps its old content.
    if (auto entry = FCharacterWindow->MagicEntry(MagicTableBase(item->SourceKind) + item->SourceIndex))
        SetShortcut(index, entry->Shape, entry->Name);
}

void TFrmBottom::ShortcutMouseMove(TA2ILabel& slot, TShiftState shift, int x, int y)
{
    const TShortcutSlot& shortcut = FShortcuts[static_cast<size_t>(slot.Tag())];
    // The entry is looked up by name on each move, so the hint follows the character window even
    // when the art has changed its place there. An empty slot counts as not found, which clears
    // the hint and rules out a drag.
    int32_t entry = shortcut.Shape == 0 || FCharacterWindow == nullptr
        ? -1
        : FCharacterWindow->FindSlotByName(shortcut.Name);
    if (entry < 0) {
        slot.SetHint("");
        return;
    }
    slot.SetHint(FCharacterWindow->MagicEntryHint(entry));
    // The coordinates are relative to the label, so a drag begins once the pointer has left it
    // with the left button held; pressing and releasing inside remains a click. The Dragging test
    // stops further moves from starting it again.
    bool outside = x < 0 || y < 0 || x >= slot.Width() || y >= slot.Height();
    if (outside && shift.Has(TShiftState::Left) && !slot.Dragging())
        slot.BeginDrag(true);
}

void TFrmBottom::ShortcutStartDrag(int32_t index, TDragObject*& dragObject)
{
    // This is the toolkit's one shared drag item, not a new object, so nobody here has to free it.
    // All its fields are set because an earlier drag may have left its values behind.
    TDragItem& item = FHost.Toolkit().DragItem;
    item.SourceKind = kDragKindShortcut;
    item.SourceIndex = index;
    item.SourceExtra = 0;
    item.X = 0;
    item.Y = 0;
    dragObject = &item;
}

void TFrmBottom::SetShortcut(int32_t index, int32_t shape, std::string_view name)
{
    // An index out of range is ignored, which also protects ShowShortcut, as that does no check of
    // its own.
    if (index < 0 || index >= kShortcutCount)
        return;
    TShortcutSlot& slot = FShortcuts[static_cast<size_t>(index)];
    slot.Shape = shape;
    // Shape 0 stands for an empty slot and drops any name passed with it. Otherwise the name is
    // cut to its first 19 bytes; a shorter one is kept whole.
    slot.Name = shape == 0 ? std::string() : std::string(name.substr(0, kShortcutNameBytes));
    ShowShortcut(index);
}

void TFrmBottom::ClearShortcut(int32_t index) { SetShortcut(index, 0, ""); }

TShortcutSlot TFrmBottom::Shortcut(int32_t index) const
{
    // Returns a copy, and a default slot for an index out of range, so callers need no check of
    // their own.
    return index >= 0 && index < kShortcutCount ? FShortcuts[static_cast<size_t>(index)] : TShortcutSlot {};
}

void TFrmBottom::ShowShortcut(int32_t index)
{
    const TShortcutSlot& slot = FShortcuts[static_cast<size_t>(index)];
    TA2ILabel& label = *FShortcutLabels[static_cast<size_t>(index)];
    // An empty slot loses both picture and hint. A filled one gets only its picture here; its hint
    // is made when the mouse moves over it.
    label.SetImage(slot.Shape == 0 ? nullptr : FHost.SpriteCache().GetMagicImage(slot.Shape));
    if (slot.Shape == 0)
        label.SetHint("");
}

void TFrmBottom::UseShortcut(int32_t index)
{
    if (index < 0 || index >= kShortcutCount || FCharacterWindow == nullptr)
        return;
    // The slot stores a name, not a position, so the entry is searched for at each use. If the art
    // is no longer found, the shortcut is cleared; without a character window the method has
    // already returned and the slot is kept.
    int32_t entry = FCharacterWindow->FindSlotByName(FShortcuts[static_cast<size_t>(index)].Name);
    if (entry < 0)
        ClearShortcut(index);
    else
        FCharacterWindow->UseSlot(entry + kMagicSlotBase);
}

} // namespace kesto
