// The skill window: layout, the slots and what they send, the make button and the making animation.
#include "ui/FSkill.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Color.h"
#include "gfx/A2Form.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Label.h"
#include "gfx/DragItem.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "res/AnsStringClass.h"
#include "res/BrvCls.h"
#include "sound/SoundSystem.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FSkillManufact.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"
#include "world/ColorPair.h"
#include "world/Random.h"

namespace kesto {

namespace {

    using namespace literals;

    // Serves both as the form's name and as the owner key of the message routes. RegisterCodes and
    // the destructor must use the same value, or the routes would outlive the window.
    constexpr std::string_view kName = "frmSkill";
    constexpr int32_t kWidth = 146;
    constexpr int32_t kHeight = 207;
    // The x coordinate where the character window's right side is assumed to be. The constructor
    // subtracts that window's width and this one's from it, so the two stand side by side.
    constexpr int32_t kRightEdge = 630;
    constexpr int32_t kTop = 10;
    // The one drag source the slots accept, and also the target kind when an item goes back from a
    // slot.
    constexpr int32_t kInventoryKind = TFrmAttrib::kItemKind;
    // The gauge's full value. MakingProgressAt must stay on the same scale.
    constexpr int32_t kProgressMax = 1000;
    /// Ticks between two pictures of the tool.
    constexpr int32_t kToolFrameTicks = 10;
    /// The work sound plays again at these ticks of the making.
    constexpr int32_t kSecondSoundTick = 230;
    constexpr int32_t kThirdSoundTick = 450;
    constexpr TColor kWhite = 0xFFFFFF;
    /// The flash picks a 15-bit colour below white.
    constexpr int32_t kFlashColors = 0x7FFF;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "lblJobKind",     .Left = 18,  .Top = 7,   .Width = 56,  .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "lblJobGrade",    .Left = 23,  .Top = 27,  .Width = 51,  .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "A2Label3",       .Left = 16,  .Top = 48,  .Width = 24,  .Height = 15, .Caption = "技能" },
        { .Kind = &kA2LabelKind,  .Name = "lblJobPoint",    .Left = 40,  .Top = 48,  .Width = 34,  .Height = 15 },
        { .Kind = &kA2ILabelKind, .Name = "imgTool",        .Left = 76,  .Top = 4,   .Width = 60,  .Height = 60 },
        { .Kind = &kA2GaugeKind,  .Name = "MakingProgress", .Left = 19,  .Top = 110, .Width = 112, .Height = 9 },
        { .Kind = &kA2LabelKind,  .Name = "lblExtJobGrade", .Left = 16,  .Top = 71,  .Width = 120, .Height = 15 },
        { .Kind = &kA2LabelKind,  .Name = "lblExtJobPoint", .Left = 16,  .Top = 87,  .Width = 120, .Height = 15 },
        { .Kind = &kA2ButtonKind, .Name = "btnMake",        .Left = 16,  .Top = 125, .Width = 36,  .Height = 18, .Skin = "btnMake" },
        { .Kind = &kA2ButtonKind, .Name = "btnClose",       .Left = 16,  .Top = 145, .Width = 36,  .Height = 18, .Skin = "btnClose" },
        { .Kind = &kA2ILabelKind, .Name = "material1",      .Left = 56,  .Top = 127, .Width = 33,  .Height = 33, .Tag = 0 },
        { .Kind = &kA2ILabelKind, .Name = "material2",      .Left = 96,  .Top = 127, .Width = 33,  .Height = 33, .Tag = 1 },
        { .Kind = &kA2ILabelKind, .Name = "material3",      .Left = 56,  .Top = 166, .Width = 33,  .Height = 33, .Tag = 2 },
        { .Kind = &kA2ILabelKind, .Name = "material4",      .Left = 96,  .Top = 166, .Width = 33,  .Height = 33, .Tag = 3 },
        { .Kind = &kA2ILabelKind, .Name = "MadeItem",       .Left = 17,  .Top = 168, .Width = 33,  .Height = 33, .Tag = 4 },
    };
    // clang-format on

    constexpr std::string_view kSlotNames[TfrmSkill::kSlots]
        = { "material1", "material2", "material3", "material4", "MadeItem" };

    /// The slot hidden at `elapsed` ticks of the making (the first rule that holds), or -1.
    // clang-format off
    constexpr std::pair<int32_t, int32_t> kHideRules[] = {
        { 450, 3 },
        { 350, 2 },
        { 250, 1 },
        { 150, 0 },
        { 50,  TfrmSkill::kProductSlot },
    };
    // clang-format on

    TDragItem* AsDragItem(TDragObject& source) { return dynamic_cast<TDragItem*>(&source); }

    // Mouse coordinates here are relative to the control, so the last inside point is Width() - 1,
    // Height() - 1. On a 33 by 33 slot, x = 32 is inside and x = 33 is outside.
    bool Outside(const TControl& control, int x, int y)
    {
        return x < 0 || y < 0 || x >= control.Width() || y >= control.Height();
    }

    /// The name with its extension (after the last "." of the last path part) replaced by ".wav".
    std::string WaveName(std::string_view name)
    {
        size_t dot = name.rfind('.');
        // A dot counts as the start of an extension only after the last path separator of either
        // kind. "snd\work.x" becomes "snd\work.wav", while "a.b\work" keeps its folder name whole
        // and becomes "a.b\work.wav".
        size_t slash = name.find_last_of("\\/");
        if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
            name = name.substr(0, dot);
        return std::string(name) + ".wav";
    }

    /// A 15-bit colour as the form runtime's 0x00BBGGRR.
    TColor ColorOf(uint16_t color)
    {
        uint32_t r = 0, g = 0, b = 0;
        A2SplitRGB(color, r, g, b);
        // Each 5-bit part is shifted left by 3 to fill a byte, so 31 becomes 248 and not 255. Red
        // goes into the lowest byte and blue into the third.
        return (r << 3) | (g << 3 << 8) | (b << 3 << 16);
    }

} // namespace

// Maps ticks since the start to a gauge value in two straight parts that meet at tick 300. The
// first rises by 3 a tick: 100 gives 300. The second rises ten times slower: 300 gives 900, 400
// gives 930, and 634 is the first tick to give 1000. A change to one part has to keep the meeting
// point, or the gauge jumps.
int32_t TfrmSkill::MakingProgressAt(int32_t ticks)
{
    constexpr int32_t kFastTicks = 300;
    return ticks < kFastTicks ? 3 * ticks : (3 * ticks - 900) / 10 + 900;
}

// The order matters: the layout creates the controls, BindControls looks them up by name and wires
// them, and only then are the server codes registered, because their handlers use the bound
// pointers at once.
TfrmSkill::TfrmSkill(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
{
    SetName(std::string(kName));
    TForm* character = host.Windows().FrmAttrib;
    // Without a character window its width counts as 0, which puts the left side at 630 - 0 - 146
    // = 484.
    int32_t characterWidth = character != nullptr ? character->Width() : 0;
    SetBounds(kRightEdge - characterWidth - kWidth, kTop, kWidth, kHeight);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\skill.brv");
    BuildLayout(*this, kLayout);
    BindControls();
    // The making animation has no timer of its own. It moves on at the start of each paint of the
    // surface, so every step is computed from the game tick and not from the number of frames.
    FSurface->OnAdxPaintStart = [this](TA2Image&) { Frame(); };
    FSurface->Loaded();
    RegisterCodes();
    host.RegisterToolWindow(*this, *FSurface);
}

// The route handlers capture this, so they have to go before the window does.
TfrmSkill::~TfrmSkill() { FHost.Connection().Routes().Remove(kName); }

void TfrmSkill::BindControls()
{
    lblJobKind = &Bind<TA2Label>(*this, "lblJobKind");
    lblJobGrade = &Bind<TA2Label>(*this, "lblJobGrade");
    lblJobPoint = &Bind<TA2Label>(*this, "lblJobPoint");
    lblJobPoint->SetAlignment(TAlignment::RightJustify);
    TA2Label& skill = Bind<TA2Label>(*this, "A2Label3");
    // The layout holds the untranslated caption, which is used here as the key for the string
    // table.
    skill.SetCaption(FHost.Strings().Translate(skill.Caption()));
    imgTool = &Bind<TA2ILabel>(*this, "imgTool");
    imgTool->OnAdxDraw = [this](TControl&, TA2Image& surface, const TRect& rect) { DrawTool(surface, rect); };
    imgTool->OnDblClick = [this](TComponent&) { OpenRecipes(); };
    imgTool->OnMouseDown = [this](TControl&, TMouseButton button, TShiftState, int, int) {
        if (button == TMouseButton::Right)
            OpenRecipes();
    };
    MakingProgress = &Bind<TA2Gauge>(*this, "MakingProgress");
    MakingProgress->SetMaxValue(kProgressMax);
    MakingProgress->SetBackColor(0x202020);
    MakingProgress->SetForeColor(0x30A0E0);
    lblExtJobGrade = &Bind<TA2Label>(*this, "lblExtJobGrade");
    lblExtJobPoint = &Bind<TA2Label>(*this, "lblExtJobPoint");
    btnMake = &Bind<TA2Button>(*this, "btnMake");
    btnClose = &Bind<TA2Button>(*this, "btnClose");
    btnMake->OnClick = [this](TComponent&) { btnMakeClick(); };
    btnClose->OnClick = [this](TComponent&) { btnCloseClick(); };
    // FSlotLabels follows the order of kSlotNames, and the rest of the code relies on a label's
    // Tag being the same index. A change to the names, the tags or the order must be made in the
    // layout and in kSlotNames together.
    for (size_t i = 0; i < FSlotLabels.size(); ++i) {
        FSlotLabels[i] = &Bind<TA2ILabel>(*this, kSlotNames[i]);
        WireSlot(*FSlotLabels[i]);
    }
}

void TfrmSkill::WireSlot(TA2ILabel& label)
{
    label.SetGameHint(true);
    // A drag starts when the pointer leaves the label with the left button held, not on the press,
    // so clicks and double clicks still work. An empty hint means an empty slot, which cannot be
    // dragged, and the Dragging test keeps a running drag from being started again.
    label.OnMouseMove = [&label](TControl&, TShiftState shift, int x, int y) {
        if (!label.Hint().empty() && shift.Has(TShiftState::Left) && Outside(label, x, y)
            && !label.Dragging())
            label.BeginDrag(true);
    };
    // Fills the toolkit's shared drag item instead of creating one. The receiver learns only the
    // window kind and the slot index from it, so both must be set on each start.
    label.OnStartDrag = [this, &label](TControl&, TDragObject*& dragObject) {
        TDragItem& drag = FHost.Toolkit().DragItem;
        drag.SourceKind = kSkillKind;
        drag.SourceIndex = label.Tag();
        drag.SourceExtra = 0;
        drag.X = 0;
        drag.Y = 0;
        dragObject = &drag;
    };
    // Items from other sources are refused, and so are items from this window's own slots: a drag
    // cannot move something from one slot to another.
    label.OnDragOver = [](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
        TDragItem* item = AsDragItem(source);
        accept = item != nullptr && item->SourceKind == kInventoryKind;
    };
    label.OnDragDrop = [this, &label](TControl&, TDragObject& source, int, int) {
        if (TDragItem* item = AsDragItem(source))
            DropFromInventory(*item, label.Tag());
    };
    label.OnDblClick = [this, &label](TComponent&) { DropToInventory(label.Tag()); };
    label.OnMouseDown = [this, &label](TControl&, TMouseButton button, TShiftState, int, int) {
        if (button == TMouseButton::Right)
            SlotRightButton(label);
    };
}

void TfrmSkill::RegisterCodes()
{
    TMessageRoutes& routes = FHost.Connection().Routes();
    routes.On<TSmSkill1>(SM_SKILL1, kName, [this](const TSmSkill1& message) { Fill(message); });
    routes.On<TSmSkill2>(SM_SKILL2, kName, [this](const TSmSkill2& message) { StartMaking(message); });
    routes.On<TSmSkill3>(SM_SKILL3, kName, [this](const TSmSkill3& message) { SetSlot(message); });
}

// The recipe window is opened from this one and must not stay on screen without it.
void TfrmSkill::DoHide()
{
    TForm::DoHide();
    if (TfrmSkillManufact* recipes = FHost.Windows().frmSkillManufact)
        recipes->SetVisible(false);
}

// ---- Server messages -------------------------------------------------------------------------------

void TfrmSkill::Fill(const TSmSkill1& message)
{
    lblJobKind->SetCaption(message.JobKind);
    lblJobGrade->SetCaption(message.JobGrade);
    // The text is kept as well as shown, so that EndMaking can compare it with the value after the
    // making and flash only on a change.
    FJobPointText = TalentText();
    lblJobPoint->SetCaption(FJobPointText);
    lblExtJobGrade->SetCaption(FHost.Strings().Translate("采集技能:"_big5) + message.GatheringGrade);
    lblExtJobPoint->SetCaption(
        FHost.Strings().Translate("技能值: "_big5) + FormatHundredths(message.GatheringValue));
    // The number is written with at least two digits: 7 gives "m07.brv" and 12 gives "m12.brv".
    FToolSprite
        = "m" + std::to_string(message.ToolImage / 10) + std::to_string(message.ToolImage % 10) + ".brv";
    imgTool->SetHint(message.ToolName);
    // The new tool's library may hold fewer pictures than the last one, so the animation starts
    // again from the first.
    FToolFrame = 0;
    FJobPointFlashTick = 0;
    FHost.ShowToolWindow(*this, false);
}

// Starts the animation that Frame then carries on. The result text and the second sound arrive
// here but are held back until EndMaking. Both buttons stay disabled until then, so no second
// request can be sent from them in the meantime.
void TfrmSkill::StartMaking(const TSmSkill2& message)
{
    FMakeStartTick = FHost.Clock().GameTick();
    FMaking = true;
    btnMake->SetEnabled(false);
    btnClose->SetEnabled(false);
    FResultText = message.Text;
    FWorkSound = WaveName(message.FirstSound);
    FDoneSound = WaveName(message.SecondSound);
    PlaySound(FWorkSound);
    // The number of repeats of the work sound still to come. StepMaking counts it down from 2 to
    // 0.
    FSoundStage = 2;
    FToolFrame = 0;
}

void TfrmSkill::SetSlot(const TSmSkill3& message)
{
    // The index comes from the message and is used on a fixed array, so a value past the last slot
    // is dropped.
    if (message.Index >= kSlots)
        return;
    FSlots[message.Index] = TSlotRecord {
        .Icon = message.Image, .Color = message.Color, .Count = message.Count, .Name = message.Name
    };
    // Once the make button has sent its request, new contents are only stored. The labels go on
    // showing the old materials so that the animation can hide them one after another, and
    // EndMaking draws the stored records.
    if (!FMakeRequested)
        ShowSlot(message.Index);
    // FIXME: while the assistant repeats manufacture, a product in slot 4 is double-clicked into the
    // inventory at once; the assistant's repeat is not built yet.
}

// ---- Slots -----------------------------------------------------------------------------------------

bool TfrmSkill::SlotsEmpty() const
{
    for (const TSlotRecord& slot : FSlots)
        if (!slot.Name.empty())
            return false;
    return true;
}

// Draws the stored record on its label. Icon 0 clears the picture. The count is added to the hint
// only above 1: "Ore" with 5 shows "Ore:5", with 1 just "Ore". The hint is more than a tooltip:
// dragging and the right button read an empty one as an empty slot.
void TfrmSkill::ShowSlot(int32_t index)
{
    const TSlotRecord& slot = FSlots[static_cast<size_t>(index)];
    TA2ILabel& label = *FSlotLabels[static_cast<size_t>(index)];
    TColorPair tint = GetColorPair(slot.Color);
    label.SetItemTint(tint.Color, static_cast<int32_t>(tint.Brightness));
    label.SetImage(slot.Icon != 0 ? FHost.SpriteCache().GetItemImage(slot.Icon) : nullptr);
    label.SetHint(slot.Count > 1 ? slot.Name + ":" + std::to_string(slot.Count) : slot.Name);
}

void TfrmSkill::DropFromInventory(const TDragItem& source, int32_t slot)
{
    // Any material slot takes the material; the server puts it where it belongs.
    FHost.SendMessage(BuildDropMessage(source, kSkillKind, slot == kProductSlot ? kProductSlot : 0));
}

// Sends the same drop message as a drag to the inventory would, built from a local item so that
// the shared drag item is left alone. The slot itself is not changed here; SetSlot does that when
// the server reports it.
void TfrmSkill::DropToInventory(int32_t slot)
{
    TDragItem item;
    item.SourceKind = kSkillKind;
    item.SourceIndex = slot;
    FHost.SendMessage(BuildDropMessage(item, kInventoryKind, 0));
}

void TfrmSkill::SlotRightButton(TA2ILabel& label)
{
    if (label.Hint().empty())
        return;
    TFrmBottom* bar = FHost.Windows().FrmBottom;
    // The click is handed to the host as pending and not sent from here. Value carries the slot
    // index, and the shift keys count as none when there is no bottom bar.
    FHost.SetPendingClick(TCmClick { .Code = CM_MOUSEDOWN,
                              .Window = static_cast<uint8_t>(kSkillKind),
                              .Shift = bar != nullptr ? bar->KeyShiftState().Keys() : uint8_t { 0 },
                              .Value = static_cast<uint16_t>(label.Tag()) },
        TClickStamp::Renew);
}

// The product slot decides first: if it holds something, CM_SKILLMAKE2 is sent whatever the
// materials are. Otherwise at least one material is needed for CM_SKILLMAKE, and with all slots
// empty nothing is sent or changed.
void TfrmSkill::btnMakeClick()
{
    uint8_t code = CM_SKILLMAKE;
    if (!FSlots[kProductSlot].Name.empty())
        code = CM_SKILLMAKE2;
    else if (SlotsEmpty())
        return;
    FHost.SendMessage(BuildClientMessage(TCmWord { .Code = code, .Value = 0 }));
    MakingProgress->SetProgress(0);
    // From here until EndMaking, SetSlot stores without drawing. The flag is separate from FMaking
    // because slot messages can come before the one that starts the making.
    FMakeRequested = true;
}

// ---- Frames ----------------------------------------------------------------------------------------

void TfrmSkill::Frame()
{
    int32_t tick = FHost.Clock().GameTick();
    FlashJobPoint(tick);
    if (FMaking) {
        StepMaking(tick);
        AdvanceToolFrame(tick);
    } else {
        FToolFrame = 0;
    }
}

void TfrmSkill::FlashJobPoint(int32_t tick)
{
    // Tick 0 stands for no flash. The colour is drawn anew on each frame while the flash lasts,
    // and goes back to white once more than kFlashTicks have passed.
    if (FJobPointFlashTick != 0 && tick - FJobPointFlashTick > kFlashTicks)
        FJobPointFlashTick = 0;
    lblJobPoint->Font().Color = FJobPointFlashTick == 0
        ? kWhite
        : ColorOf(static_cast<uint16_t>(FHost.BackScreen().Random().Next(kFlashColors)));
}

void TfrmSkill::StepMaking(int32_t tick)
{
    int32_t elapsed = tick - FMakeStartTick;
    MakingProgress->SetProgress(MakingProgressAt(elapsed));
    // The stage makes each repeat sound once although the condition stays true on later frames. At
    // tick 230 the stage drops from 2 to 1, at 450 from 1 to 0, and after that neither half can
    // match.
    if ((elapsed >= kSecondSoundTick && FSoundStage == 2)
        || (elapsed >= kThirdSoundTick && FSoundStage == 1)) {
        PlaySound(FWorkSound);
        --FSoundStage;
    }
    // Hiding has to come before the end test. EndMaking makes all slots visible again, and a hide
    // after it would leave one of them invisible.
    HideSlotAt(elapsed);
    if (elapsed > kMakingTicks)
        EndMaking(tick);
}

// Hides one slot per call; those hidden on earlier frames stay so until EndMaking. The rules run
// from the latest tick to the earliest, since the first match wins: at 60 only the product rule
// holds, at 160 the rule for slot 0 is met first. In ascending order the product rule would win
// each time.
void TfrmSkill::HideSlotAt(int32_t elapsed)
{
    for (auto [after, slot] : kHideRules) {
        if (elapsed > after) {
            FSlotLabels[static_cast<size_t>(slot)]->SetVisible(false);
            return;
        }
    }
}

void TfrmSkill::EndMaking(int32_t tick)
{
    // Catches up with the slot messages that were stored but not drawn during the making, and
    // brings back the labels that HideSlotAt hid.
    for (int32_t i = 0; i < kSlots; ++i) {
        ShowSlot(i);
        FSlotLabels[static_cast<size_t>(i)]->SetVisible(true);
    }
    FMakeRequested = false;
    FMaking = false;
    FHost.Chat().AddChat(FResultText, A2RGB(22, 22, 0), 0);
    btnMake->SetEnabled(true);
    btnClose->SetEnabled(true);
    // The talent value is read again from the character window. If it differs from the text shown,
    // the label is updated and the flash starts at this tick.
    std::string talent = TalentText();
    if (talent != FJobPointText) {
        FJobPointText = talent;
        lblJobPoint->SetCaption(talent);
        FJobPointFlashTick = tick;
    }
    PlaySound(FDoneSound);
    MakingProgress->SetProgress(0);
}

void TfrmSkill::AdvanceToolFrame(int32_t tick)
{
    // More than 10 ticks must have passed, so a picture stays for at least 11.
    if (tick - FLastFrameTick <= kToolFrameTicks)
        return;
    FLastFrameTick = tick;
    TA2ImageLib* tool = FHost.SpriteCache().GetImageLib(FToolSprite, tick);
    int32_t count = tool != nullptr ? tool->Count() : 0;
    // Wraps after the last picture: with 4 pictures, 3 is followed by 0. The test on count also
    // avoids a division by zero when the library is absent or empty.
    FToolFrame = count > 0 ? (FToolFrame + 1) % count : 0;
}

void TfrmSkill::DrawTool(TA2Image& surface, const TRect& rect)
{
    TA2ImageLib* tool = FHost.SpriteCache().GetImageLib(FToolSprite, FHost.Clock().GameTick());
    const TA2Image* picture = tool != nullptr ? tool->Items(FToolFrame) : nullptr;
    if (picture == nullptr)
        return;
    // Centres the picture in the label. In the 60 pixel wide label a 40 pixel picture starts 10
    // pixels in, and an 80 pixel one starts 10 pixels to the left of it.
    int32_t x = rect.Left + (rect.Right - rect.Left - picture->Width()) / 2;
    int32_t y = rect.Top + (rect.Bottom - rect.Top - picture->Height()) / 2;
    surface.DrawImage(picture, x, y, true);
}

void TfrmSkill::OpenRecipes()
{
    // The recipe window gets the job and grade as the captions now shown, so it depends on Fill
    // having set them.
    if (TfrmSkillManufact* recipes = FHost.Windows().frmSkillManufact)
        recipes->Open(lblJobKind->Caption(), lblJobGrade->Caption());
}

// The value is taken from the character window's label, not from a message to this window. Without
// that window the text is empty.
std::string TfrmSkill::TalentText() const
{
    TFrmAttrib* character = FHost.Windows().FrmAttrib;
    return character != nullptr ? character->Lbtalent->Caption() : std::string();
}

void TfrmSkill::PlaySound(const std::string& name) { FHost.Sound().PlayEffect(name, 0); }

} // namespace kesto
