// The recipe window on the demo's recipes: grade ranks, the categories of each craft, the goods a grade
// may make, the gender records, and the one-step fill and run of the skill window.
#include "ui/FSkillManufact.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Color.h"
#include "gfx/A2Label.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "shell/FMain.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/ChatManager.h"
#include "ui/FSkill.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // Starts a client on the rig and keeps two pointers into it: the recipe window and the list of
    // sent messages. Tests push server records in with Deliver, press the window's methods
    // directly, then read the result back through Control, Materials, LastChat and Sent.
    class RecipeWindow : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // A fatal failure here ends SetUp and gtest skips the test body, so the tests may use
            // window and sent without a null check.
            ASSERT_TRUE(rig.Start());
            rig.ShowGameWindows();
            window = rig.Windows().frmSkillManufact;
            ASSERT_NE(window, nullptr);
            // Points at the rig's own list, so a test can clear it between two steps and see just
            // what the second one sent.
            sent = &rig.RecordSent();
        }

        // The record is built into a message first, so each test also runs the client's reading of
        // that message.
        void Deliver(const TServerRecord& record) { rig.Receive(BuildServerMessage(record)); }
        template <class T> T& Control(std::string_view name) { return Bind<T>(*window, name); }
        std::vector<TClientRecord> Sent() const { return test::DecodeAll(*sent); }
        // The empty check comes first because back() on an empty list is undefined.
        std::string LastChat()
        {
            return rig.Main().Chat().Lines().empty() ? "" : rig.Main().Chat().Lines().back().Text;
        }
        // Reads lblMaterial0 to lblMaterial3 in order; four empty strings mean that no recipe is
        // shown.
        std::array<std::string, 4> Materials()
        {
            std::array<std::string, 4> lines;
            for (size_t i = 0; i < lines.size(); ++i)
                lines[i] = Control<TA2Label>("lblMaterial" + std::to_string(i)).Caption();
            return lines;
        }
        // Puts a stack into one inventory slot as the server would. The image is fixed because no
        // test here looks at it.
        void Item(uint8_t slot, std::string_view name, int32_t count)
        {
            Deliver(TSmHaveItem { .Slot = slot, .Name = std::string(name), .Count = count, .Image = 10 });
        }

        test::TClientRig rig;
        TfrmSkillManufact* window = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    // ---- Grades and crafts -------------------------------------------------------------------------

    struct TGradeCase {
        std::string Name;
        std::string Grade;
        int32_t Rank;
    };

    // GradeRankOf is called without a window, so these rows need no client and skip the
    // RecipeWindow fixture.
    class GradeRanks : public ::testing::TestWithParam<TGradeCase> { };

    TEST_P(GradeRanks, NameTheRankNumber)
    {
        EXPECT_EQ(TfrmSkillManufact::GradeRankOf(Utf8ToBig5(GetParam().Grade)), GetParam().Rank);
    }

    // A smaller number is a better grade. Unknown names and the empty one both give 11, which is
    // worse than the lowest named grade at 9, so a bad grade text never ranks a maker up.
    INSTANTIATE_TEST_SUITE_P(Table, GradeRanks,
        ::testing::Values(TGradeCase { "Master", "神工", 1 }, TGradeCase { "Famous", "名人", 2 },
            TGradeCase { "Expert", "達人", 3 }, TGradeCase { "Skilled", "熟練工", 5 },
            TGradeCase { "Craftsman", "技能工", 7 }, TGradeCase { "Beginner", "初級工", 9 },
            TGradeCase { "Other", "學徒", 11 }, TGradeCase { "Empty", "", 11 }),
        test::RowName {});

    struct TCraftCase {
        std::string Name;
        std::string Job;
        // Captions of btnOrder0 to btnOrder3; an empty string means the button must be hidden.
        std::array<std::string, 4> Categories;
        // Whether the gender buttons show for category 0, the one Open selects; other categories
        // of the same craft may differ.
        bool GenderAtFirst;
    };

    // Takes WithParamInterface and not TestWithParam, because RecipeWindow already brings in
    // ::testing::Test and a second copy of that base would be ambiguous.
    class Crafts : public RecipeWindow, public ::testing::WithParamInterface<TCraftCase> { };

    TEST_P(Crafts, ShowTheirCategoriesAndTheGenderButtonsWhereTheyApply)
    {
        window->Open(Utf8ToBig5(GetParam().Job), "初級工"_big5);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->Category(), 0);
        // Opening selects the first category but no goods; -1 stands for none.
        EXPECT_EQ(window->Goods(), -1);
        for (size_t i = 0; i < 4; ++i) {
            TA2Button& button = Control<TA2Button>("btnOrder" + std::to_string(i));
            EXPECT_EQ(button.Caption(), Utf8ToBig5(GetParam().Categories[i])) << i;
            // One table entry drives both checks: for the tailor, buttons 0 and 1 show and buttons
            // 2 and 3 are hidden with empty captions.
            EXPECT_EQ(button.Visible(), !GetParam().Categories[i].empty()) << i;
        }
        EXPECT_EQ(Control<TControl>("btnMan").Visible(), GetParam().GenderAtFirst);
        EXPECT_EQ(Control<TControl>("btnWoman").Visible(), GetParam().GenderAtFirst);
        EXPECT_FALSE(Control<TControl>("btnRun").Visible());
    }

    INSTANTIATE_TEST_SUITE_P(Table, Crafts,
        ::testing::Values(TCraftCase { "Smith", "鑄造師", { "劍", "刀", "槍", "槌" }, false },
            TCraftCase { "Tailor", "裁縫", { "弓服", "鎧甲", "", "" }, true },
            TCraftCase { "Artisan", "工匠", { "頭盔", "護腕", "靴子", "手套" }, true },
            TCraftCase { "Alchemist", "煉丹師", { "技術藥", "加工藥", "新增藥", "" }, false }),
        test::RowName {});

    TEST_F(RecipeWindow, AnUnknownCraftLeavesItClosedAndTheArtisansLastCategoryHasNoGenders)
    {
        // An unknown craft is refused without harm to the window: the next Open with a known one
        // works.
        window->Open("漁夫"_big5, "初級工"_big5);
        EXPECT_FALSE(window->Visible());
        window->Open("工匠"_big5, "初級工"_big5);
        window->SelectCategory(2);
        EXPECT_TRUE(Control<TControl>("btnMan").Visible());
        window->SelectCategory(3);
        EXPECT_FALSE(Control<TControl>("btnMan").Visible());
    }

    // ---- Goods -------------------------------------------------------------------------------------

    struct TGoodsCase {
        std::string Name;
        std::string Grade;
        // Expected state of btnGoods0 to btnGoods3, in the order of the names in the test.
        std::array<bool, 4> Enabled;
    };

    class SmithGoods : public RecipeWindow, public ::testing::WithParamInterface<TGoodsCase> { };

    TEST_P(SmithGoods, AreDisabledWhenTheirGradeIsBelowTheMakersRank)
    {
        window->Open("鑄造師"_big5, Utf8ToBig5(GetParam().Grade));
        // The category has three goods; the fourth button keeps an empty caption and is disabled
        // in each row.
        const char* names[] = { "木劍", "鐵劍", "寶劍", "" };
        for (size_t i = 0; i < 4; ++i) {
            TA2Button& button = Control<TA2Button>("btnGoods" + std::to_string(i));
            EXPECT_EQ(button.Caption(), Utf8ToBig5(names[i])) << i;
            EXPECT_EQ(button.Enabled(), GetParam().Enabled[i]) << i;
        }
    }

    // The rows bracket each grade: 鐵劍 is refused at rank 9 and allowed at 7, 寶劍 is refused at 7
    // and allowed at 3.
    INSTANTIATE_TEST_SUITE_P(Grades, SmithGoods,
        ::testing::Values(TGoodsCase { "Beginner", "初級工", { true, false, false, false } },
            TGoodsCase { "Craftsman", "技能工", { true, true, false, false } },
            TGoodsCase { "Expert", "達人", { true, true, true, false } }),
        test::RowName {});

    TEST_F(RecipeWindow, TheWomanTailorReadsTheWomansRecordAndWomensRecordsAreNotListed)
    {
        window->Open("裁縫"_big5, "初級工"_big5);
        EXPECT_EQ(Control<TA2Button>("btnGoods0").Caption(), "布衣"_big5);
        EXPECT_EQ(Control<TA2Button>("btnGoods1").Caption(), "獵裝"_big5);
        // Two goods are listed although a woman's record exists too; it is reached through the
        // gender button, not through an entry of its own.
        EXPECT_EQ(Control<TA2Button>("btnGoods2").Caption(), "");
        window->SelectGoods(0);
        // The button shows the bare name, while the record read carries the gender in front of it.
        EXPECT_EQ(window->RecordName(), "男子布衣"_big5);
        EXPECT_EQ(Materials(), (std::array<std::string, 4> { "布 4個"_big5, "線 2個"_big5, "", "" }));
        // Changing the gender keeps the selected goods and reads the other record, so the amounts
        // change from 4 and 2 to 3 and 3.
        window->SelectGender(1);
        EXPECT_EQ(window->RecordName(), "女子布衣"_big5);
        EXPECT_EQ(Materials(), (std::array<std::string, 4> { "布 3個"_big5, "線 3個"_big5, "", "" }));
        EXPECT_TRUE(Control<TA2Button>("btnWoman").Down());
        EXPECT_FALSE(Control<TA2Button>("btnMan").Down());
        window->SelectGoods(-1);
        EXPECT_EQ(Materials(), (std::array<std::string, 4> {}));
    }

    // ---- Select and run ----------------------------------------------------------------------------

    TEST_F(RecipeWindow, SelectNeedsGoodsAnEmptySkillWindowAndEveryMaterial)
    {
        window->Open("裁縫"_big5, "初級工"_big5);
        // The three refusals are met one after another, each click getting one condition further.
        window->btnSelectClick();
        EXPECT_EQ(LastChat(), "請選擇制造物品"_big5);
        EXPECT_EQ(rig.Main().Chat().Lines().back().Fore, A2RGB(24, 24, 0));

        window->SelectGoods(0);
        // One filled slot is enough to refuse. No materials have been delivered yet, so this
        // message also shows that the slots are checked before the materials.
        Deliver(TSmSkill3 { .Index = 2, .Name = "a", .Count = 1, .Image = 10 });
        window->btnSelectClick();
        EXPECT_EQ(LastChat(), "請空出技術窗欄位"_big5);
        // A record with nothing but an index empties that slot again.
        Deliver(TSmSkill3 { .Index = 2 });

        // The recipe wants 4 布 and 2 線: the first is covered by 5, the second is one short, and
        // that alone must refuse.
        Item(3, "布"_big5, 5);
        Item(7, "線"_big5, 1);
        window->btnSelectClick();
        EXPECT_EQ(LastChat(), "材料不足"_big5);
        // Covers all three clicks: a refused select sends nothing to the server.
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(Control<TControl>("btnRun").Visible());
    }

    TEST_F(RecipeWindow, SelectMovesTheMaterialsFromTheInventoryAndRunMakesThem)
    {
        // Stored in the opposite order to the recipe, so the expected message can tell recipe
        // order from inventory order.
        Item(1, "線"_big5, 9);
        Item(3, "布"_big5, 5);
        window->Open("裁縫"_big5, "初級工"_big5);
        window->SelectGoods(0);
        window->btnSelectClick();
        // Entries follow the recipe: 布 from slot 3, then 線 from slot 1. The counts are the
        // recipe's 4 and 2, not the stock of 5 and 9, and unused entries stay 0.
        EXPECT_EQ(Sent(),
            (std::vector<TClientRecord> {
                TCmMakeItem { .Slots = { 3, 1, 0, 0 }, .Counts = { 4, 2, 0, 0 } } }));
        // Must be fatal, since front() below needs an element.
        ASSERT_EQ(sent->size(), 1U);
        EXPECT_EQ(sent->front().size(), 17U);
        EXPECT_TRUE(Control<TControl>("btnRun").Visible());

        // The server moves them into the skill window; run presses its make button.
        Deliver(TSmSkill3 { .Index = 0, .Name = "布"_big5, .Count = 4, .Image = 10 });
        Deliver(TSmSkill3 { .Index = 1, .Name = "線"_big5, .Count = 2, .Image = 10 });
        // Drops the TCmMakeItem, so the next check sees just what run sends.
        sent->clear();
        window->btnRunClick();
        EXPECT_EQ(Sent(), (std::vector<TClientRecord> { TCmWord { .Code = CM_SKILLMAKE, .Value = 0 } }));
        EXPECT_FALSE(Control<TControl>("btnRun").Visible());
        // The request is recorded in the skill window itself, as after a click on its own make
        // button.
        EXPECT_TRUE(rig.Windows().frmSkill->MakeRequested());
    }

} // namespace
} // namespace kesto
