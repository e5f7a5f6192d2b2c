// The recipe window: layout, the grade and craft tables, the recipes of a category, their materials, and
// the fill and run of the skill window.
#include "ui/FSkillManufact.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Color.h"
#include "gfx/A2Form.h"
#include "gfx/A2ImageExA.h"
#include "gfx/A2Label.h"
#include "net/uClientMsg.h"
#include "platform/Big5.h"
#include "platform/StrUtils.h"
#include "res/AnsStringClass.h"
#include "res/StringDb.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FSkill.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"

#include <algorithm>

namespace kesto {

namespace {

    using namespace literals;

    // Lets a maker browse a craft's recipes and ask the server to put one recipe's materials into
    // the skill window. Open sets the craft and rank, and control then runs downwards:
    // SelectCategory fills the goods buttons from the recipe table, SelectGoods notes the choice,
    // and ShowMaterials lists what it needs. RecordName joins the chosen goods and the gender into
    // the table key that both the material lines and btnSelectClick use, so the request matches
    // what is displayed. Texts used for matching stay in Big5, while the tables in the source are
    // UTF-8 and are converted for the comparison.
    constexpr std::string_view kName = "frmSkillManufact";
    constexpr std::string_view kRecipeFile = "ect\\manufacture.atd";

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,    .Name = "lblJob",          .Left = 24,  .Top = 14,  .Width = 90, .Height = 15 },
        { .Kind = &kA2LabelKind,    .Name = "lblGrade",        .Left = 128, .Top = 14,  .Width = 90, .Height = 15 },
        { .Kind = &kA2ButtonKind,   .Name = "btnOrder0",       .Left = 14,  .Top = 40,  .Width = 52, .Height = 25, .Tag = 0, .Skin = "btnOrder" },
        { .Kind = &kA2ButtonKind,   .Name = "btnOrder1",       .Left = 66,  .Top = 40,  .Width = 52, .Height = 25, .Tag = 1, .Skin = "btnOrder" },
        { .Kind = &kA2ButtonKind,   .Name = "btnOrder2",       .Left = 118, .Top = 40,  .Width = 52, .Height = 25, .Tag = 2, .Skin = "btnOrder" },
        { .Kind = &kA2ButtonKind,   .Name = "btnOrder3",       .Left = 170, .Top = 40,  .Width = 52, .Height = 25, .Tag = 3, .Skin = "btnOrder" },
        { .Kind = &kA2ButtonKind,   .Name = "btnMan",          .Left = 40,  .Top = 74,  .Width = 70, .Height = 22, .Tag = 0, .Skin = "btnMan" },
        { .Kind = &kA2ButtonKind,   .Name = "btnWoman",        .Left = 126, .Top = 74,  .Width = 70, .Height = 22, .Tag = 1, .Skin = "btnWoman" },
        { .Kind = &kA2LabelKind,    .Name = "lblMaterial0",    .Left = 26,  .Top = 106, .Width = 98, .Height = 15 },
        { .Kind = &kA2LabelKind,    .Name = "lblMaterial1",    .Left = 128, .Top = 106, .Width = 98, .Height = 15 },
        { .Kind = &kA2LabelKind,    .Name = "lblMaterial2",    .Left = 26,  .Top = 126, .Width = 98, .Height = 15 },
        { .Kind = &kA2LabelKind,    .Name = "lblMaterial3",    .Left = 128, .Top = 126, .Width = 98, .Height = 15 },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods0",       .Left = 26,  .Top = 152, .Width = 80, .Height = 25, .Tag = 0, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods1",       .Left = 128, .Top = 152, .Width = 80, .Height = 25, .Tag = 1, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods2",       .Left = 26,  .Top = 179, .Width = 80, .Height = 25, .Tag = 2, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods3",       .Left = 128, .Top = 179, .Width = 80, .Height = 25, .Tag = 3, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods4",       .Left = 26,  .Top = 206, .Width = 80, .Height = 25, .Tag = 4, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods5",       .Left = 128, .Top = 206, .Width = 80, .Height = 25, .Tag = 5, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods6",       .Left = 26,  .Top = 233, .Width = 80, .Height = 25, .Tag = 6, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods7",       .Left = 128, .Top = 233, .Width = 80, .Height = 25, .Tag = 7, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods8",       .Left = 26,  .Top = 260, .Width = 80, .Height = 25, .Tag = 8, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnGoods9",       .Left = 128, .Top = 260, .Width = 80, .Height = 25, .Tag = 9, .Skin = "btnGoods" },
        { .Kind = &kA2ButtonKind,   .Name = "btnSelect",       .Left = 26,  .Top = 298, .Width = 56, .Height = 22, .Skin = "btnSelect" },
        { .Kind = &kA2ButtonKind,   .Name = "btnRun",          .Left = 90,  .Top = 298, .Width = 56, .Height = 22, .Visible = false, .Skin = "btnRun" },
        { .Kind = &kA2ButtonKind,   .Name = "btnClose",        .Left = 154, .Top = 298, .Width = 56, .Height = 22, .Skin = "btnClose" },
        { .Kind = &kA2ImageExAKind, .Name = "imgManUp",                                 .Width = 70, .Height = 22, .Visible = false, .Skin = "imgManUp" },
        { .Kind = &kA2ImageExAKind, .Name = "imgWomanUp",                               .Width = 70, .Height = 22, .Visible = false, .Skin = "imgWomanUp" },
        { .Kind = &kA2ImageExAKind, .Name = "imgGoodsUp",                               .Width = 80, .Height = 25, .Visible = false, .Skin = "imgGoodsUp" },
        { .Kind = &kA2ImageExAKind, .Name = "imgGoodsDisable",                          .Width = 80, .Height = 25, .Visible = false, .Skin = "imgGoodsDisable" },
    };
    // clang-format on

    // clang-format off
    /// The rank number of each grade; a smaller number is a better maker.
    constexpr std::pair<std::string_view, int32_t> kGradeRanks[] = {
        { "神工",   1 },
        { "名人",   2 },
        { "達人",   3 },
        { "熟練工", 5 },
        { "技能工", 7 },
        { "初級工", 9 },
    };
    // clang-format on

    /// A craft's categories (the buttons 0..3, empty for a button it hides) and the last category whose
    /// recipes come in a man's and a woman's record (-1 for none).
    struct TCraft {
        std::string_view Job;
        std::array<std::string_view, TfrmSkillManufact::kCategories> Categories;
        // GenderApplies compares this inclusively: 2 for 工匠 gives categories 0 to 2 a pair of
        // records and leaves category 3 with a single one, while -1 lies below every category
        // index.
        int32_t LastGenderCategory;
    };

    // clang-format off
    constexpr TCraft kCrafts[] = {
        { "鑄造師", { "劍",     "刀",     "槍",     "槌"   }, -1 },
        { "裁縫",   { "弓服",   "鎧甲",   "",       ""     }, 3  },
        { "工匠",   { "頭盔",   "護腕",   "靴子",   "手套" }, 2  },
        { "煉丹師", { "技術藥", "加工藥", "新增藥", ""     }, -1 },
    };
    // clang-format on

    const TCraft* FindCraft(std::string_view job)
    {
        // The job arrives in Big5 and the table is UTF-8, so the name has to be converted first;
        // comparing the raw bytes would miss all four crafts.
        auto craft
            = std::ranges::find_if(kCrafts, [job](const TCraft& c) { return Utf8ToBig5(c.Job) == job; });
        // The pointer leads into the constant table, so it stays valid for the whole run and must
        // not be freed. An unknown job, or the empty FJob before the first successful Open, gives
        // null.
        return craft != std::end(kCrafts) ? &*craft : nullptr;
    }

    // Yellow marks the chosen category and goods; PaintCaptions leaves the others white.
    const uint16_t kCurrentCaption = A2RGB(31, 31, 0);
    const uint16_t kOtherCaption = A2RGB(31, 31, 31);
    const uint16_t kNoticeColor = A2RGB(24, 24, 0);

    /// A material field "name:count" as its name and count.
    struct TMaterial {
        std::string Name;
        std::string CountText;
    };

    TMaterial SplitMaterial(std::string_view field)
    {
        TMaterial material;
        // Splitting Big5 text at a colon cannot cut a character in half: second bytes start at
        // 0x40 and the colon is 0x3A. A field "X:3" gives the name "X" and the count text "3".
        SplitAtChar(field, material.Name, ':', material.CountText);
        return material;
    }

    // The table's columns count from 1 and the code from 0, so index 0 reads "Material1" and index
    // 3 "Material4".
    std::string MaterialField(int32_t index) { return "Material" + std::to_string(index + 1); }

} // namespace

// The order matters: BuildLayout makes the controls, BindControls finds them by name and fills the
// pointers, and the lines after that use those pointers. The window is registered with the host
// last, when it is complete.
TfrmSkillManufact::TfrmSkillManufact(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
    , FRecipes(std::make_unique<TStringDb>(host.Boxes()))
{
    SetName(std::string(kName));
    SetBounds(10, 10, 236, 336);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetImageFileName("ect\\manufacture.brv");
    BuildLayout(*this, kLayout);
    BindControls();
    FSurface->Loaded();
    btnMan->SetUpImage(imgManUp->Picture());
    btnWoman->SetUpImage(imgWomanUp->Picture());
    FRecipes->LoadFromFile(host.Files(), kRecipeFile);
    // This puts the man button down to agree with FGender. No goods are chosen yet, so the
    // ShowMaterials call inside it merely blanks the four lines, which must already be bound.
    SelectGender(0);
    host.RegisterToolWindow(*this, *FSurface);
}

TfrmSkillManufact::~TfrmSkillManufact() = default;

void TfrmSkillManufact::BindControls()
{
    lblJob = &Bind<TA2Label>(*this, "lblJob");
    lblGrade = &Bind<TA2Label>(*this, "lblGrade");
    for (int32_t i = 0; i < kCategories; ++i) {
        TA2Button& button = Bind<TA2Button>(*this, "btnOrder" + std::to_string(i));
        // The index is captured by value, because the handler runs long after the loop variable is
        // gone.
        button.OnClick = [this, i](TComponent&) { SelectCategory(i); };
        FOrderButtons[static_cast<size_t>(i)] = &button;
    }
    for (int32_t i = 0; i < kGoods; ++i) {
        TA2Button& button = Bind<TA2Button>(*this, "btnGoods" + std::to_string(i));
        button.OnClick = [this, i](TComponent&) { SelectGoods(i); };
        FGoodsButtons[static_cast<size_t>(i)] = &button;
    }
    btnMan = &Bind<TA2Button>(*this, "btnMan");
    btnWoman = &Bind<TA2Button>(*this, "btnWoman");
    for (TA2Button* button : { btnMan, btnWoman }) {
        // SelectGender sets which of the two buttons is down, so they always show FGender and not
        // the last mouse press.
        button->SetbsRadio(true);
        // The layout's tags carry the gender, 0 for btnMan and 1 for btnWoman; changing them there
        // would swap the records that are looked up.
        button->OnClick = [this, button](TComponent&) { SelectGender(button->Tag()); };
    }
    for (int32_t i = 0; i < kMaterials; ++i)
        FMaterialLabels[static_cast<size_t>(i)] = &Bind<TA2Label>(*this, "lblMaterial" + std::to_string(i));
    Bind<TA2Button>(*this, "btnSelect").OnClick = [this](TComponent&) { btnSelectClick(); };
    btnRun = &Bind<TA2Button>(*this, "btnRun");
    btnRun->OnClick = [this](TComponent&) { btnRunClick(); };
    Bind<TA2Button>(*this, "btnClose").OnClick = [this](TComponent&) { btnCloseClick(); };
    imgManUp = &Bind<TA2ImageExA>(*this, "imgManUp");
    imgWomanUp = &Bind<TA2ImageExA>(*this, "imgWomanUp");
    imgGoodsUp = &Bind<TA2ImageExA>(*this, "imgGoodsUp");
    imgGoodsDisable = &Bind<TA2ImageExA>(*this, "imgGoodsDisable");
}

int32_t TfrmSkillManufact::GradeRankOf(std::string_view grade)
{
    // Grades are compared as whole Big5 strings, so 熟練工 gives 5, and a spelling that differs in
    // one byte falls through to kOtherGrade, the weakest rank.
    for (auto [name, rank] : kGradeRanks)
        if (Utf8ToBig5(name) == grade)
            return rank;
    return kOtherGrade;
}

// The rank and FJob must be set before SelectCategory, which filters the rows by job and compares
// their grades with the rank. For a craft not in the table, just the rank and the two captions
// change; the job, the categories and the window's visibility stay as they were.
void TfrmSkillManufact::Open(std::string_view job, std::string_view grade)
{
    const TCraft* craft = FindCraft(job);
    FGradeRank = GradeRankOf(grade);
    lblJob->SetCaption(std::string(job));
    lblGrade->SetCaption(std::string(grade));
    if (craft == nullptr)
        return;
    FJob = std::string(job);
    TAnsStringClass& strings = FHost.Strings();
    for (size_t i = 0; i < FOrderButtons.size(); ++i) {
        std::string_view category = craft->Categories[i];
        // The untranslated Big5 name is kept because SelectCategory compares it with the table's
        // "Order" field. The translated text goes to the caption alone; storing it here would
        // break the match in any language that changes it.
        FCategoryNames[i] = category.empty() ? std::string() : Utf8ToBig5(category);
        FOrderButtons[i]->SetCaption(category.empty() ? std::string() : strings.Translate(FCategoryNames[i]));
        FOrderButtons[i]->SetVisible(!category.empty());
    }
    // A run button left over from an earlier fill must not carry over to the newly opened craft.
    btnRun->SetVisible(false);
    // Each craft in the table names its first category, so this call gets past the empty-name
    // check. A new craft needs one too, or the previous craft's goods would stay on the buttons.
    SelectCategory(0);
    FHost.ShowToolWindow(*this, false);
}

// Depends on FJob and FCategory, so it must be asked again after either changes; SelectCategory
// does this through ShowGenderButtons.
bool TfrmSkillManufact::GenderApplies() const
{
    const TCraft* craft = FindCraft(FJob);
    return craft != nullptr && FCategory <= craft->LastGenderCategory;
}

void TfrmSkillManufact::SelectCategory(int32_t index)
{
    // An empty name means the craft has no such category. Returning before anything is changed
    // keeps the current category, goods and materials together.
    if (index < 0 || index >= kCategories || FCategoryNames[static_cast<size_t>(index)].empty())
        return;
    FCategory = index;
    // The old names must go first: SelectGoods takes a non-empty name as proof that a button holds
    // a recipe, and a shorter list would otherwise leave stale ones behind.
    FGoodsNames.fill({});
    size_t count = 0;
    const std::string& category = FCategoryNames[static_cast<size_t>(index)];
    // Recipes appear in table order, and the scan stops once the ten buttons are full, so further
    // matches are not shown.
    for (int32_t row = 0; row < FRecipes->RowCount() && count < FGoodsNames.size(); ++row) {
        std::string key = FRecipes->GetRowKey(row);
        // Where a recipe has a man's and a woman's record, skipping the woman's row gives the pair
        // one button. The gender buttons decide later, in RecordName, which of the two is read.
        if (FRecipes->GetFieldValue(key, "Job") != FJob || FRecipes->GetFieldValue(key, "Order") != category
            || FRecipes->GetFieldValue(key, "Sex") == "女"_big5)
            continue;
        TA2Button& button = *FGoodsButtons[count];
        FGoodsNames[count] = FRecipes->GetFieldValue(key, "ViewName");
        // A smaller rank is a better maker, so the recipe's grade must be at least the maker's
        // rank. Rank 5 enables recipes of grade 5, 7 or 9 and disables those of grade 3.
        bool allowed = FRecipes->GetFieldInt(key, "Grade") >= FGradeRank;
        button.SetCaption(FGoodsNames[count]);
        button.SetEnabled(allowed);
        button.SetUpImage((allowed ? imgGoodsUp : imgGoodsDisable)->Picture());
        ++count;
    }
    // Buttons past the last match lose caption, picture and use, so nothing of the previous
    // category remains visible on them.
    for (size_t i = count; i < FGoodsButtons.size(); ++i) {
        FGoodsButtons[i]->SetCaption({});
        FGoodsButtons[i]->SetEnabled(false);
        FGoodsButtons[i]->SetUpImage(nullptr);
    }
    ShowGenderButtons();
    // Dropping the selection also blanks the material lines and, through PaintCaptions, moves the
    // highlight to the new category button; this function has no other repaint.
    SelectGoods(-1);
}

void TfrmSkillManufact::ShowGenderButtons()
{
    bool shown = GenderApplies();
    btnMan->SetVisible(shown);
    btnWoman->SetVisible(shown);
}

void TfrmSkillManufact::SelectGoods(int32_t index)
{
    // Anything that is not a filled button, including -1, ends up as -1, so RecordName can index
    // FGoodsNames after testing for a negative value alone.
    FGoods = index >= 0 && index < kGoods && !FGoodsNames[static_cast<size_t>(index)].empty() ? index : -1;
    ShowMaterials();
    PaintCaptions();
}

// The chosen goods stay selected, so switching gender shows the other record of the same recipe at
// once.
void TfrmSkillManufact::SelectGender(int32_t gender)
{
    FGender = gender;
    btnMan->SetDown(gender == 0);
    btnWoman->SetDown(gender == 1);
    ShowMaterials();
}

// For goods "X" and gender 1 the key is "女子X" in a gender category and plain "X" elsewhere.
// Without chosen goods it is empty, which callers must test before a lookup.
std::string TfrmSkillManufact::RecordName() const
{
    if (FGoods < 0)
        return {};
    const std::string& view = FGoodsNames[static_cast<size_t>(FGoods)];
    if (!GenderApplies())
        return view;
    return (FGender == 0 ? "男子"_big5 : "女子"_big5) + view;
}

void TfrmSkillManufact::ShowMaterials()
{
    std::string record = RecordName();
    for (int32_t i = 0; i < kMaterials; ++i) {
        TA2Label& line = *FMaterialLabels[static_cast<size_t>(i)];
        // The empty key is never looked up; it blanks the line in the same way as a recipe with
        // fewer than four materials.
        std::string field
            = record.empty() ? std::string() : FRecipes->GetFieldValue(record, MaterialField(i));
        if (field.empty()) {
            line.SetCaption({});
            continue;
        }
        TMaterial material = SplitMaterial(field);
        line.SetCaption(material.Name + " " + material.CountText + FHost.Strings().Translate("個"_big5));
    }
}

void TfrmSkillManufact::PaintCaptions()
{
    for (size_t i = 0; i < FOrderButtons.size(); ++i)
        FOrderButtons[i]->SetFontColor(
            static_cast<int32_t>(i) == FCategory ? kCurrentCaption : kOtherCaption);
    for (size_t i = 0; i < FGoodsButtons.size(); ++i)
        FGoodsButtons[i]->SetFontColor(static_cast<int32_t>(i) == FGoods ? kCurrentCaption : kOtherCaption);
}

// Everything is checked before anything is sent: one missing material ends the call with a notice,
// and the partly filled message is dropped.
void TfrmSkillManufact::btnSelectClick()
{
    if (FGoods < 0) {
        Say("請選擇制造物品"_big5);
        return;
    }
    const TWindows& windows = FHost.Windows();
    // SlotsEmpty goes by the stored records, so updates held back during a making animation count
    // as well.
    if (windows.frmSkill != nullptr && !windows.frmSkill->SlotsEmpty()) {
        Say("請空出技術窗欄位"_big5);
        return;
    }
    TCmMakeItem make;
    std::string record = RecordName();
    for (size_t i = 0; i < make.Slots.size(); ++i) {
        TMaterial material
            = SplitMaterial(FRecipes->GetFieldValue(record, MaterialField(static_cast<int32_t>(i))));
        int32_t count = StrToIntSafe(material.CountText);
        // The first field without a name or a positive count ends the list, so a recipe's
        // materials must stand in Material1 onwards without gaps.
        if (count <= 0 || material.Name.empty())
            break;
        // The message carries slot numbers, not names, so each material is looked up in the
        // character window. Without that window the result is -1 and the notice is the same as for
        // a missing item.
        int32_t slot
            = windows.FrmAttrib != nullptr ? windows.FrmAttrib->FindItemSlot(material.Name, count) : -1;
        if (slot < 0) {
            Say("材料不足"_big5);
            return;
        }
        make.Slots[i] = static_cast<uint16_t>(slot);
        make.Counts[i] = static_cast<uint16_t>(count);
    }
    FHost.SendMessage(BuildClientMessage(make));
    // The button appears as soon as the request is sent, without waiting for the server to fill
    // the slots.
    btnRun->SetVisible(true);
}

// Making is left to the skill window's own btnMakeClick. The run button hides even when there is
// no skill window, so another press needs another fill first.
void TfrmSkillManufact::btnRunClick()
{
    if (TfrmSkill* skill = FHost.Windows().frmSkill)
        skill->btnMakeClick();
    btnRun->SetVisible(false);
}

void TfrmSkillManufact::Say(std::string_view text)
{
    FHost.Chat().AddChat(FHost.Strings().Translate(text), kNoticeColor, 0);
}

} // namespace kesto
