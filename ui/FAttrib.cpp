// The character window: construction, server messages, pages, slot drawing and the slot look-ups.
// The mouse, drag and function-key handlers are in FAttribInput.cpp.
//
// Sections: tables; construction; server messages; pages; slots; look-ups; equipment picture and
// guild banner.
#include "ui/FAttrib.h"

#include "gfx/A2Button.h"
#include "gfx/A2Form.h"
#include "gfx/A2Gauge.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2ImageExA.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Label.h"
#include "net/Connection.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "res/AnsStringClass.h"
#include "res/BrvCls.h"
#include "res/EtcBrvClass.h"
#include "ui/FAttribLayout.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
#include "world/CharCls.h"
#include "world/CharList.h"

#include <algorithm>

namespace kesto {

// ---- Tables ----------------------------------------------------------------------------------------

namespace {

    // Shows the player's items, martial arts and attribute values, and turns the use of a slot
    // into a pending click. The constructor builds the controls, binds them by name, sets them up,
    // wires them and only then registers for server messages. Those messages fill FItems and
    // FMagicEntries, and RepaintSlot refreshes the label concerned. Art labels are shared between
    // groups, so LabelEntry finds the entry a label stands for from the page in view. Items and
    // arts share one slot numbering, used by repaints, UseSlot and the function-key badges.
    constexpr std::string_view kName = "FrmAttrib";
    /// The drag kinds (window numbers) of the five martial-art groups, and their message codes.
    constexpr std::array<int32_t, 5> kGroupKinds = { 5, 4, 15, 24, 28 };
    // Both tables are indexed by group number and must stay in step: SM_HAVEMAGIC and kind 5 are
    // group 0, SM_HAVEMAGIC2 and kind 4 are group 1.
    constexpr std::array<uint8_t, 5> kGroupCodes
        = { SM_HAVEMAGIC, SM_HAVEMAGIC2, SM_HAVEMAGIC3, SM_HAVEMAGIC4, SM_HAVEMAGIC5 };
    // The last group has labels of its own on PanelBest, while the other groups take turns on the
    // labels of PanelMagics.
    constexpr int32_t kBestGroup = 4;
    constexpr size_t kHintBytes = 19;
    // The offset counts from the start of the item message, since SetItem stores the message bytes
    // unchanged.
    constexpr size_t kLockByte = 32;

    // Pictures of ".\ect\funcimg.brv" and of the martial-art icon set.
    constexpr int32_t kFirstBadge = 10;
    constexpr int32_t kFirstLock = 24;
    constexpr int32_t kMagicFrame = 0;
    constexpr int32_t kGuildPictures = 10;

    // The equipment picture: the pose its layers show and where the hot spot sits in it.
    constexpr int32_t kPosePicture = 57;
    // Drawing and hit testing both add these offsets to a picture's own position, so a click lands
    // on the layer that was drawn there.
    constexpr int32_t kPoseX = 28;
    constexpr int32_t kPoseY = 36;
    constexpr int32_t kLayers = 10;

    // Body values are hundredths of a percent, so a full gauge of 10000 stands for 100 percent.
    constexpr int32_t kGaugeMax = 10000;
    constexpr TColor kGaugeBack = 0x202020;
    constexpr TColor kWhite = 0xFFFFFF;

    /// The attribute labels and the field of SM_ATTRIBVALUES each shows.
    struct TValueLabel {
        std::string_view Name;
        uint16_t TSmAttribValues::*Field;
    };
    // Row i belongs to FAttribLabels[i], both for binding by name and for showing the value, so
    // the table needs a row for every element of that array.
    constexpr TValueLabel kValueLabels[] = { { "LbLight", &TSmAttribValues::Light },
        { "LbDark", &TSmAttribValues::Dark }, { "Lbtalent", &TSmAttribValues::Talent },
        { "LbGoodChar", &TSmAttribValues::GoodChar }, { "LbBadChar", &TSmAttribValues::BadChar },
        { "LbAdaptive", &TSmAttribValues::Adaptive }, { "LbRevival", &TSmAttribValues::Revival },
        { "LbImmunity", &TSmAttribValues::Immunity }, { "LbVirtue", &TSmAttribValues::Virtue } };

    /// The body-part gauges: their hint names, the field of SM_ATTRIBVALUES and the colour bands.
    struct TBodyPart {
        std::string_view Name;
        uint16_t TSmAttribValues::*Field;
        int32_t Low;
        int32_t Middle;
    };
    // The order must match the gauges bound in BindControls. The bands differ by part: a value of
    // 1500 is in the middle band for the head but in the lowest for an arm or a leg.
    constexpr TBodyPart kBodyParts[] = { { "頭", &TSmAttribValues::Head, 1000, 2000 },
        { "手臂", &TSmAttribValues::Arm, 5000, 6000 }, { "腿", &TSmAttribValues::Leg, 5000, 6000 } };
    constexpr std::string_view kTabCaptions[] = { "武功", "基本武功", "上層武功" };

    /// The gauge colour of a body part: dark red up to `low`, red up to `middle`, pale above.
    TColor GaugeColor(int32_t value, int32_t low, int32_t middle)
    {
        // Both limits belong to the lower band: with 1000 and 2000, a value of 1000 is dark red,
        // 1001 is red and 2001 is pale. TColor holds red in its low byte.
        if (value <= low)
            return 0x000044;
        return value <= middle ? 0x000077 : 0x404077;
    }

} // namespace

// ---- Construction ----------------------------------------------------------------------------------

TFrmAttrib::TFrmAttrib(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
    , FCharImage(56, 72, 0, 0)
    , FGuildImage(60, 74, 0, 0)
    , FDefaultBackdrop(attrib::DefaultBackdrop())
{
    SetName(std::string(kName));
    SetBounds(attrib::kWindowLeft, 0, attrib::kWindowWidth, attrib::kWindowHeight);
    Font().Name = "Arial";
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    // The layout and the slot grids come first because BindControls looks the controls up by the
    // names given here.
    BuildLayout(*this, attrib::FixedRows());
    for (const attrib::TSlotGrid* grid : { &attrib::kItemGrid, &attrib::kMagicGrid, &attrib::kBestGrid })
        attrib::BuildSlotGrid(*this, *grid);
    BindControls();
    SetUpControls();
    WireHandlers();
    RegisterCodes();
    FSurface->Loaded();
    FFuncImages = std::make_unique<TEtcBrvClass>(".\\ect\\funcimg.brv", host.Files(), host.Boxes());
    FGuildImages = std::make_unique<TEtcBrvClass>(".\\ect\\guildimg.brv", host.Files(), host.Boxes());
    // This needs both the guild pictures loaded just above and the label bound earlier, so it
    // cannot move further up.
    SetGuildEnergyImage(0);
    host.RegisterToolWindow(*this, *FSurface);
    FHook = application.AddMessageHook([this](const TInputEvent& event) { return MessageHook(event); });
    // The bar is made before this window and goes after it.
    FBottom = host.Windows().FrmBottom;
    // The bar is given a pointer to this window only at the end, when the controls and routes are
    // in place. The destructor takes it back.
    if (FBottom != nullptr)
        FBottom->SetCharacterWindow(this);
}

TFrmAttrib::~TFrmAttrib()
{
    // The routes and the message hook hold lambdas that captured this window. If they stayed, a
    // later message or input event would call into a destroyed object.
    FHost.Connection().Routes().Remove(kName);
    if (TApplication* application = Application())
        application->RemoveMessageHook(FHook);
    if (FBottom != nullptr)
        FBottom->SetCharacterWindow(nullptr);
}

void TFrmAttrib::BindControls()
{
    Image1 = &Bind<TA2ImageExA>(*this, "Image1");
    LbAge = &Bind<TA2Label>(*this, "LbAge");
    LbVirtue = &Bind<TA2Label>(*this, "LbVirtue");
    LbChar = &Bind<TA2ILabel>(*this, "LbChar");
    // The order head, arm, leg is the order of kBodyParts, which supplies the field and the colour
    // bands by the same index.
    FGauges = { &Bind<TA2Gauge>(*this, "PgHead"), &Bind<TA2Gauge>(*this, "PGArm"),
        &Bind<TA2Gauge>(*this, "PGLeg") };
    lblGuildEnergy = &Bind<TA2ILabel>(*this, "lblGuildEnergy");
    LbMoney = &Bind<TA2Label>(*this, "LbMoney");
    // The position in this array decides both the caption and the page: tab i takes caption i and
    // opens page i + 2.
    FTabs = { &Bind<TA2Button>(*this, "btnMagicTab"), &Bind<TA2Button>(*this, "btnBasicMagicTab"),
        &Bind<TA2Button>(*this, "btnRiseMagicTab") };
    LbEvent = &Bind<TA2Label>(*this, "LbEvent");
    LbWindowName = &Bind<TA2Label>(*this, "LbWindowName");
    PanelAttrib = &Bind<TA2Panel>(*this, "PanelAttrib");
    PanelItem = &Bind<TA2Panel>(*this, "PanelItem");
    PanelMagics = &Bind<TA2Panel>(*this, "PanelMagics");
    PanelBest = &Bind<TA2Panel>(*this, "PanelBest");
    MagicPoint = &Bind<TA2Label>(*this, "MagicPoint");
    A2Panel1 = &Bind<TA2Panel>(*this, "A2Panel1");
    // LbVirtue and Lbtalent are among these names too, so those two labels are reached through a
    // second pointer as well.
    for (size_t i = 0; i < FAttribLabels.size(); ++i)
        FAttribLabels[i] = &Bind<TA2Label>(*this, kValueLabels[i].Name);
    Lbtalent = &Bind<TA2Label>(*this, "Lbtalent");
    // A slot label's name is the grid's prefix and its index from 0, so the names made by
    // BuildSlotGrid must follow the same pattern.
    auto bindGrid = [this](const attrib::TSlotGrid& grid, std::span<TA2ILabel*> labels) {
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i] = &Bind<TA2ILabel>(*this, std::string(grid.Prefix) + std::to_string(i));
    };
    bindGrid(attrib::kItemGrid, FItemLabels);
    bindGrid(attrib::kMagicGrid, FMagicLabels);
    bindGrid(attrib::kBestGrid, FBestLabels);
}

void TFrmAttrib::SetUpControls()
{
    for (TA2Label* label : { LbAge, LbVirtue, LbMoney, LbWindowName, MagicPoint })
        label->Font().Color = kWhite;
    for (TA2Label* label : FAttribLabels)
        label->Font().Color = kWhite;
    LbMoney->SetAlignment(TAlignment::Center);
    MagicPoint->SetAlignment(TAlignment::Center);
    for (size_t i = 0; i < FGauges.size(); ++i) {
        FGauges[i]->SetMaxValue(kGaugeMax);
        FGauges[i]->SetBackColor(kGaugeBack);
        // The literals are UTF-8, while the string table is asked in Big5, so the conversion has
        // to come before the translation.
        FGauges[i]->SetHint(FHost.Strings().Translate(Utf8ToBig5(kBodyParts[i].Name)));
    }
    for (size_t i = 0; i < FTabs.size(); ++i) {
        std::string caption = FHost.Strings().Translate(Utf8ToBig5(kTabCaptions[i]));
        // The bool serves as the index, with 0 for the raised face and 1 for the pressed one. The
        // faces are kept in a member array because the buttons are given their addresses.
        for (bool down : { false, true })
            FTabFaces[i][down] = attrib::DefaultTabFace(FHost.Toolkit().Fonts, caption, down);
        FTabs[i]->SetbsRadio(true);
        FTabs[i]->SetUpA2Image(&FTabFaces[i][0]);
        FTabs[i]->SetDownA2Image(&FTabFaces[i][1]);
        FTabCaptions[i] = std::move(caption);
    }
}

void TFrmAttrib::WireHandlers()
{
    for (TA2ILabel* label : FItemLabels)
        WireItemSlot(*label);
    for (TA2ILabel* label : FMagicLabels)
        WireMagicSlot(*label);
    // Both kinds of art label share the same handlers, since LabelEntry tells them apart by their
    // parent panel.
    for (TA2ILabel* label : FBestLabels)
        WireMagicSlot(*label);
    WireCharacterPicture();
    for (TControl* control :
        std::initializer_list<TControl*> { Image1, PanelAttrib, PanelItem, PanelMagics, PanelBest, A2Panel1 })
        WireBackground(*control);
    for (size_t i = 0; i < FTabs.size(); ++i) {
        int32_t page = static_cast<int32_t>(i) + 2;
        // The page and the index are captured by value because the loop variables are gone when
        // the click comes. The caption is read from the member at that time.
        FTabs[i]->OnClick = [this, page, i](TComponent&) { ShowPage(page, FTabCaptions[i]); };
    }
    FSurface->OnAdxPaintStart = [this](TA2Image& surface) {
        // Without a skin picture the window draws its plain face and the wells of the shown slots.
        if (Image1->Picture() != nullptr)
            return;
        surface.DrawImage(&FDefaultBackdrop, 0, 0, false);
        if (PanelItem->Visible() || PanelMagics->Visible())
            attrib::DrawSlotWells(surface, kGroupSize);
        else if (PanelBest->Visible())
            attrib::DrawSlotWells(surface, kBestLabels);
    };
    FSurface->OnAdxPaint = [this](TA2Image&) { PaintAssistantLabels(); };
}

// ---- Server messages -------------------------------------------------------------------------------

void TFrmAttrib::RegisterCodes()
{
    // Every route is registered under kName, which lets the destructor remove them with a single
    // call.
    TMessageRoutes& routes = FHost.Connection().Routes();
    routes.On<TSmAttribBase>(
        SM_ATTRIBBASE, kName, [this](const TSmAttribBase& m) { LbAge->SetCaption(FormatHundredths(m.Age)); });
    routes.On<TSmHaveItem>(SM_HAVEITEM, kName,
        [this](const TSmHaveItem& item, std::span<const uint8_t> message) { SetItem(item, message); });
    // The art codes share one handler, and SetMagic works out the group from the code in the
    // record.
    for (uint8_t code : kGroupCodes)
        routes.On<TSmHaveMagic>(code, kName, [this](const TSmHaveMagic& m) { SetMagic(m); });
    routes.On<TSmSlotText>(SM_SLOTTEXT, kName, [this](const TSmSlotText& m) { FSlotTexts[m.Slot] = m.Text; });
    routes.On<TSmAttribValues>(
        SM_ATTRIBVALUES, kName, [this](const TSmAttribValues& m) { SetAttribValues(m); });
    routes.On<TSmMagicPoint>(SM_MAGICPOINT, kName,
        [this](const TSmMagicPoint& m) { MagicPoint->SetCaption(std::to_string(m.Points)); });
    routes.On<TSmCheck>(
        SM_CHECK, kName, [this](const TSmCheck& m) { FHost.CharList().HoldPositions(m.Bytes); });
}

void TFrmAttrib::SetItem(const TSmHaveItem& item, std::span<const uint8_t> message)
{
    // The slot number comes from the server and indexes both FItems and FItemLabels, so a number
    // beyond the last slot is ignored.
    if (item.Slot >= kItemSlots)
        return;
    TItemSlot& slot = FItems[item.Slot];
    // A message shorter than the record would otherwise leave the tail of the previous item
    // behind, where the lock byte may lie.
    slot.Record.fill(0);
    std::copy_n(message.begin(), std::min(message.size(), kItemRecordSize), slot.Record.begin());
    slot.Tint = GetColorPair(item.Color);
    // Image 0 stands for no picture, and the null icon makes DrawItemSlot leave the slot empty.
    slot.Icon = item.Image != 0 ? FHost.SpriteCache().GetItemImage(item.Image) : nullptr;
    TA2ILabel& label = *FItemLabels[item.Slot];
    label.SetCaption("");
    // A stack of 12 gets the hint "name:12", a single item only its name. FindItemSlot reads the
    // count back from this text, so the format must not change in one place alone.
    label.SetHint(item.Count > 1 ? item.Name + ":" + std::to_string(item.Count) : item.Name);
    label.Font().Color = item.TextColor;
    // The message counts item slots from 0, the shared numbering from 1.
    RepaintSlot(item.Slot + 1);
}

void TFrmAttrib::SetMagic(const TSmHaveMagic& magic)
{
    auto group = std::find(kGroupCodes.begin(), kGroupCodes.end(), magic.Code) - kGroupCodes.begin();
    // The groups lie one after another in a single array: slot 3 of group 1 is entry kGroupSize +
    // 3.
    int32_t entry = static_cast<int32_t>(group) * kGroupSize + magic.Slot;
    if (entry >= kMagicEntries)
        return;
    TMagicEntry& target = FMagicEntries[static_cast<size_t>(entry)];
    target.Shape = magic.Icon;
    target.Name = magic.Name;
    // Only the hint is cut to its byte limit. Name stays whole because the look-ups compare it in
    // full. A level of 0 adds no colon, which GetMagicLevelText takes as no level.
    target.Hint = CutBig5(
        magic.Level != 0 ? magic.Name + ":" + FormatHundredths(magic.Level) : magic.Name, kHintBytes);
    RepaintSlot(kFirstMagicSlot + entry);
    // The bar follows the level of its first used art, looked up by name.
    if (FBottom != nullptr)
        FBottom->UpdateSkillLevel();
}

void TFrmAttrib::SetAttribValues(const TSmAttribValues& values)
{
    // The table holds member pointers, so each row picks its own field out of the same record.
    for (size_t i = 0; i < FAttribLabels.size(); ++i)
        FAttribLabels[i]->SetCaption(FormatHundredths(values.*kValueLabels[i].Field));
    for (size_t i = 0; i < FGauges.size(); ++i) {
        const TBodyPart& part = kBodyParts[i];
        int32_t value = values.*part.Field;
        FGauges[i]->SetProgress(value);
        FGauges[i]->SetForeColor(GaugeColor(value, part.Low, part.Middle));
        // The hint is built anew from the plain name each time, so an earlier value does not
        // remain in it.
        FGauges[i]->SetHint(
            FHost.Strings().Translate(Utf8ToBig5(part.Name)) + ":" + FormatHundredths(value) + "%");
    }
}

// ---- Pages -----------------------------------------------------------------------------------------

void TFrmAttrib::ShowPage(int32_t page, std::string_view caption)
{
    if (TForm* miniMap = FHost.Windows().FrmMiniMap)
        miniMap->Hide();
    // A page of -1 asks for the tabbed page shown last. It is replaced before the tests below,
    // which know only real page numbers.
    if (page == -1)
        page = FLastMagicPage;
    FHost.ShowToolWindow(*this, false);
    LbWindowName->SetCaption(std::string(caption));
    LbMoney->SetCaption(std::string(caption));
    PanelAttrib->SetVisible(false);
    PanelItem->SetVisible(page == 1);
    // Pages 2 to 5 use the same panel and labels and differ only in the group FPageKind selects.
    PanelMagics->SetVisible(page >= 2 && page <= 5);
    PanelBest->SetVisible(page == 6);
    A2Panel1->SetVisible(page == 7);
    // Page 3 gives index 1 and so kind 4. Page 7 matches neither branch and leaves the kind of the
    // earlier page in place.
    if (page == 1)
        FPageKind = kItemKind;
    else if (page >= 2 && page <= 6)
        FPageKind = kGroupKinds[static_cast<size_t>(page - 2)];
    // Only the pages that have a tab are remembered, so -1 never leads back to page 5 or 6.
    if (page >= 2 && page <= 4)
        FLastMagicPage = page;
    ShowTabs(page);
    // The shared labels still carry the hints and pictures of the previous group. They are
    // refreshed after FPageKind is set, because LabelEntry reads it.
    for (int32_t label = 0; label < kGroupSize; ++label)
        SyncMagicLabel(label);
}

void TFrmAttrib::ShowTabs(int32_t page)
{
    bool shown = page >= 2 && page <= 4;
    for (size_t i = 0; i < FTabs.size(); ++i) {
        FTabs[i]->SetVisible(shown);
        // At most one tab is pressed: page 3 presses tab 1, and a page without a tab releases all
        // of them.
        FTabs[i]->SetDown(static_cast<int32_t>(i) + 2 == page);
    }
}

bool TFrmAttrib::AssistantPageShown() const { return Visible() && A2Panel1->Visible(); }

// FIXME: the assistant page (its tabs and settings) is not built yet; the window only keeps the name.
void TFrmAttrib::ShowAssistantPage() { }

void TFrmAttrib::SaveAssistantSettings() { }

void TFrmAttrib::LoadAssistantSettings(std::string_view ownName) { FAssistantName = ownName; }

void TFrmAttrib::PaintAssistantLabels()
{
    // The assistant panel lies over the event and caption labels; they stay readable above it.
    if (!A2Panel1->Visible())
        return;
    LbEvent->DrawToForm();
    LbWindowName->DrawToForm();
}

int32_t TFrmAttrib::PageGroup() const
{
    auto group = std::find(kGroupKinds.begin(), kGroupKinds.end(), FPageKind);
    // A kind that belongs to no art group counts as group 0, so LabelEntry still gets a valid
    // group number.
    return group == kGroupKinds.end() ? 0 : static_cast<int32_t>(group - kGroupKinds.begin());
}

int32_t TFrmAttrib::LabelEntry(const TA2ILabel& label) const
{
    // Labels on PanelBest belong to the last group whatever page is open, while the others follow
    // the page. The tag is the position within the group.
    int32_t group = label.Parent() == PanelBest ? kBestGroup : PageGroup();
    return group * kGroupSize + label.Tag();
}

// ---- Slots -----------------------------------------------------------------------------------------

void TFrmAttrib::RepaintSlot(int32_t slot)
{
    // The ranges follow one another: items from 1, then arts, then the best arts. A number outside
    // them, such as 0, repaints nothing.
    if (slot >= 1 && slot <= kItemSlots) {
        FItemLabels[static_cast<size_t>(slot - 1)]->RepaintImage();
    } else if (slot >= kFirstMagicSlot && slot < kFirstBestSlot) {
        // The remainder gives the label's position within its group, which holds as long as the
        // slots before kFirstMagicSlot make up whole groups. The label then shows the entry of the
        // page in view, so a change in another group does not put the wrong art on it.
        SyncMagicLabel((slot - 1) % kGroupSize);
    } else if (slot >= kFirstBestSlot && slot <= kLastSlot) {
        TA2ILabel& label = *FBestLabels[static_cast<size_t>(slot - kFirstBestSlot)];
        label.SetHint(FMagicEntries[static_cast<size_t>(LabelEntry(label))].Hint);
        label.RepaintImage();
    }
}

void TFrmAttrib::SyncMagicLabel(int32_t index)
{
    TA2ILabel& label = *FMagicLabels[static_cast<size_t>(index)];
    // Only the hint is copied to the label. The picture is looked up again in DrawMagicSlot when
    // the label repaints.
    label.SetHint(FMagicEntries[static_cast<size_t>(LabelEntry(label))].Hint);
    label.RepaintImage();
}

void TFrmAttrib::UseSlot(int32_t slot)
{
    if (slot >= 1 && slot <= kItemSlots) {
        // The server counts item slots from 0, so the shared number goes down by one.
        Pending(CM_DBLCLICK, kItemKind, slot - 1);
    } else if (slot >= kFirstMagicSlot && slot < kFirstBestSlot) {
        int32_t entry = slot - kFirstMagicSlot;
        // The quotient is the group and the remainder the place in it: entry kGroupSize + 2 is
        // sent as kind 4, index 2.
        Pending(CM_DBLCLICK, kGroupKinds[static_cast<size_t>(entry / kGroupSize)], entry % kGroupSize);
    } else if (slot >= kFirstBestSlot && slot <= kLastSlot) {
        Pending(CM_DBLCLICK, kGroupKinds[kBestGroup], slot - kFirstBestSlot);
    }
}

void TFrmAttrib::Pending(uint8_t code, int32_t kind, int32_t index)
{
    // The click is handed to the host as pending, not written to the connection here. The shift
    // keys come from the bar, and without a bar none count as held.
    FHost.SetPendingClick(TCmClick { .Code = code,
                              .Window = static_cast<uint8_t>(kind),
                              .Shift = FBottom != nullptr ? FBottom->KeyShiftState().Keys() : uint8_t { 0 },
                              .Value = static_cast<uint16_t>(index) },
        TClickStamp::Renew);
}

void TFrmAttrib::DrawItemSlot(TA2ILabel& label, TA2Image& surface, const TRect& rect)
{
    const TItemSlot& item = FItems[static_cast<size_t>(label.Tag())];
    // All slots are composed on the same work image, so without the clearing the previous slot
    // would show through.
    FWorkImage.Clear(0);
    if (item.Icon != nullptr)
        FWorkImage.DrawImageTint(item.Icon, (attrib::kSlotSize - item.Icon->Width()) / 2,
            (attrib::kSlotSize - item.Icon->Height()) / 2, item.Tint.Color, item.Tint.Brightness);
    // States 1 and 2 select pictures 24 and 25, and any other value draws no lock. ItemLocked
    // applies the same test, so the two must change together.
    uint8_t lock = item.Record[kLockByte];
    if (lock == 1 || lock == 2)
        FWorkImage.DrawImage(FFuncImages->GetImage(kFirstLock + lock - 1), attrib::kSlotSize - 14,
            attrib::kSlotSize - 12, true);
    // The badge is drawn last so that it lies over the icon and the lock. The tag counts from 0,
    // the badge's slot number from 1.
    DrawBadge(label.Tag() + 1);
    surface.DrawImage(&FWorkImage, rect.Left, rect.Top, true);
}

void TFrmAttrib::DrawMagicSlot(TA2ILabel& label, TA2Image& surface, const TRect& rect)
{
    int32_t entry = LabelEntry(label);
    const TMagicEntry& magic = FMagicEntries[static_cast<size_t>(entry)];
    TBrvClass& icons = FHost.SpriteCache();
    FWorkImage.Clear(0);
    FWorkImage.DrawImage(icons.GetMagicImage(kMagicFrame), 0, 0, true);
    // Shape 0 marks an entry without an art. Drawing it would put picture 0, the frame, into the
    // slot a second time.
    if (magic.Shape != 0)
        FWorkImage.DrawImage(icons.GetMagicImage(magic.Shape), 4, 3, true);
    // The badge is looked up by entry and not by label, so it changes with the group in view.
    DrawBadge(kFirstMagicSlot + entry);
    surface.DrawImage(&FWorkImage, rect.Left, rect.Top, true);
}

void TFrmAttrib::DrawBadge(int32_t slot)
{
    const auto& keys = KeySlots();
    // The place in the key table selects the picture: the first key gives picture 10, the third
    // picture 12. A slot bound to two keys shows only the first.
    auto key = std::find(keys.begin(), keys.end(), slot);
    if (key != keys.end())
        FWorkImage.DrawImage(
            FFuncImages->GetImage(kFirstBadge + static_cast<int32_t>(key - keys.begin())), 1, 1, true);
}

void TFrmAttrib::SetFunctionKeySlots(std::span<const uint8_t, kFunctionKeys> slots)
{
    // The whole table is stored before the first repaint, because DrawBadge searches all of it for
    // each slot.
    std::copy(slots.begin(), slots.end(), KeySlots().begin());
    for (uint8_t slot : slots)
        RepaintSlot(slot);
}

std::array<uint16_t, TFrmAttrib::kFunctionKeys>& TFrmAttrib::KeySlots()
{
    // The bar owns the bindings it uses for F5..F12; without it the window keeps its own.
    return FBottom != nullptr ? FBottom->FunctionKeySlots() : FOwnKeySlots;
}

const std::array<uint16_t, TFrmAttrib::kFunctionKeys>& TFrmAttrib::KeySlots() const
{
    return FBottom != nullptr ? FBottom->FunctionKeySlots() : FOwnKeySlots;
}

// ---- Look-ups --------------------------------------------------------------------------------------

std::span<const uint8_t, TFrmAttrib::kItemRecordSize> TFrmAttrib::ItemRecord(int32_t slot) const
{
    // The empty record is static because the returned span points at it and must stay valid after
    // the call.
    static constexpr std::array<uint8_t, kItemRecordSize> kNoRecord {};
    // Slots count from 0 here and in ItemLocked, unlike the numbers RepaintSlot and UseSlot take.
    if (slot < 0 || slot >= kItemSlots)
        return kNoRecord;
    return FItems[static_cast<size_t>(slot)].Record;
}

bool TFrmAttrib::ItemLocked(int32_t slot) const
{
    if (slot < 0 || slot >= kItemSlots)
        return false;
    uint8_t lock = FItems[static_cast<size_t>(slot)].Record[kLockByte];
    return lock == 1 || lock == 2;
}

int32_t TFrmAttrib::FindSlotByName(std::string_view name) const
{
    // The result is an index into the entries, not a shared slot number. The comparison is exact,
    // and the first entry with that name wins.
    auto found = std::find_if(FMagicEntries.begin(), FMagicEntries.end(),
        [name](const TMagicEntry& entry) { return entry.Name == name; });
    return found == FMagicEntries.end() ? -1 : static_cast<int32_t>(found - FMagicEntries.begin());
}

std::optional<TShortcutSlot> TFrmAttrib::MagicEntry(int32_t entry) const
{
    // The -1 that FindSlotByName gives for an unknown name ends here with no value.
    if (entry < 0 || entry >= kMagicEntries)
        return std::nullopt;
    const TMagicEntry& magic = FMagicEntries[static_cast<size_t>(entry)];
    return TShortcutSlot { .Shape = magic.Shape, .Name = magic.Name };
}

std::string TFrmAttrib::MagicEntryHint(int32_t entry) const
{
    if (entry < 0 || entry >= kMagicEntries)
        return {};
    return FMagicEntries[static_cast<size_t>(entry)].Hint;
}

std::string TFrmAttrib::GetMagicLevelText(std::string_view name) const
{
    // The search runs from the back, so a name present in two groups gives the level from the
    // later one, the reverse of FindSlotByName.
    auto found = std::find_if(FMagicEntries.rbegin(), FMagicEntries.rend(),
        [name](const TMagicEntry& entry) { return entry.Name == name; });
    if (found == FMagicEntries.rend())
        return {};
    // The level is whatever follows the first colon of the hint SetMagic built. A hint without a
    // colon gives an empty text.
    size_t colon = found->Hint.find(':');
    return colon == std::string::npos ? std::string() : found->Hint.substr(colon + 1);
}

int32_t TFrmAttrib::FindItemSlot(std::string_view name, int32_t minimumCount) const
{
    for (int32_t slot = 0; slot < kItemSlots; ++slot) {
        std::string itemName;
        std::string count;
        SplitAtChar(FItemLabels[static_cast<size_t>(slot)]->Hint(), itemName, ':', count);
        // A hint without a count stands for one piece, so it satisfies a minimum of 1 but not of
        // 2, while "name:12" satisfies any minimum up to 12.
        if (itemName == name && (count.empty() ? 1 : StrToIntSafe(count)) >= minimumCount)
            return slot;
    }
    return -1;
}

// ---- Equipment picture and guild banner ------------------------------------------------------------

void TFrmAttrib::UpdateCharacterImage()
{
    TCharClass* own = FHost.CharList().FindActor(FHost.World().MyId);
    // The picture is composed again only when the appearance differs from the one drawn last.
    // Nothing has been drawn at first, so the first call with a known character always draws.
    if (own == nullptr || (FDrawnFeature && *FDrawnFeature == own->Feature()))
        return;
    FCharImage.Clear(0);
    // Layers are drawn from 0 upwards, so a higher one covers those beneath it.
    for (int32_t layer = 0; layer < kLayers; ++layer) {
        const TA2Image* picture = LayerPicture(layer);
        if (picture == nullptr)
            continue;
        int32_t x = picture->Px() + kPoseX;
        int32_t y = picture->Py() + kPoseY;
        uint8_t color = own->Feature().Layers[static_cast<size_t>(layer)].Color;
        // Colour 0 means the picture keeps its own colours, and any other value is turned into a
        // tint.
        if (color == 0) {
            FCharImage.DrawImage(picture, x, y, true);
        } else {
            TColorPair tint = GetColorPair(color);
            FCharImage.DrawImageTint(picture, x, y, tint.Color, tint.Brightness);
        }
    }
    FDrawnFeature = own->Feature();
    LbChar->SetImage(&FCharImage);
}

const TA2Image* TFrmAttrib::LayerPicture(int32_t layer)
{
    TCharClass* own = FHost.CharList().FindActor(FHost.World().MyId);
    if (own == nullptr)
        return nullptr;
    TA2ImageLib* library = own->GetLayerImageLib(layer, FHost.Clock().GameTick());
    return library != nullptr ? library->Items(kPosePicture) : nullptr;
}

int32_t TFrmAttrib::FindHitLayer(int32_t x, int32_t y)
{
    // The search goes from the top layer down, against the drawing order, so the layer visible at
    // the point wins. Layer 0 is not tested: it is the answer when no other layer is hit.
    for (int32_t layer = kLayers - 1; layer >= 1; --layer) {
        const TA2Image* picture = LayerPicture(layer);
        if (picture == nullptr)
            continue;
        int32_t dx = x - (picture->Px() + kPoseX);
        int32_t dy = y - (picture->Py() + kPoseY);
        // The bounds are tested before Pixel is read. A pixel of 0 is see-through, so the search
        // goes on to the layer below.
        if (dx > 0 && dy > 0 && dx < picture->Width() && dy < picture->Height()
            && picture->Pixel(dx, dy) != 0)
            return layer;
    }
    return 0;
}

void TFrmAttrib::SetGuildEnergyImage(int32_t value)
{
    // Only values 0 to 9 have a picture, and any other value leaves the current banner in place.
    if (value < 0 || value >= kGuildPictures)
        return;
    FGuildImage.Clear(0);
    FGuildImage.DrawImage(FGuildImages->GetImage(value), 0, 0, true);
    lblGuildEnergy->SetImage(&FGuildImage);
}

} // namespace kesto
