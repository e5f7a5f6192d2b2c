// The smithing bench: materials between the inventory and the bench, and what making does with them.
#include "tools/demoserver/CraftBench.h"

#include "tests/support/RowName.h"
#include "tools/demoserver/ServerTexts.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // The enumerator is the position in DemoItems(), so the enumeration and the table must keep
    // the same order.
    const TItemDef& Item(TDemoItem kind) { return DemoItems()[kind]; }

    /// How many of the item the inventory and the bench hold together.
    int32_t Total(const TPlayerStatus& status, const TCraftBench& bench, TDemoItem kind)
    {
        int32_t count = status.CountOf(Item(kind));
        // The bound is inclusive so that a product still lying on the bench is counted too. That
        // is how a hammer present both on the bench and in the inventory would show up as 2.
        for (size_t slot = 0; slot <= TCraftBench::kProductSlot; ++slot)
            if (bench.SlotRecord(slot).Name == Item(kind).Name)
                count += bench.SlotRecord(slot).Count;
        return count;
    }

    /// An inventory of the start items and the given stacks, in slots 3 and on.
    TPlayerStatus With(std::vector<TItemStack> stacks)
    {
        // A new status already holds the start items, so the first stack given lands in slot 3 and
        // the second in slot 4. The tests name these slots directly, so a change to the number of
        // start items shifts their numbers.
        TPlayerStatus status;
        for (const TItemStack& stack : stacks)
            status.AddItems(stack.Item, stack.Count);
        return status;
    }

    TEST(CraftBench, MaterialsMoveWholeOntoTheBenchAndBack)
    {
        TPlayerStatus status = With({ { Item(kOreItem), 5 } });
        TCraftBench bench;
        // Put reports the inventory slots it changed; an empty list means that nothing moved.
        EXPECT_EQ(bench.Put(status, 3), (std::vector<uint8_t> { 3 }));
        EXPECT_EQ(status.Item(3), nullptr);
        EXPECT_EQ(bench.SlotRecord(0).Name, Item(kOreItem).Name);
        EXPECT_EQ(bench.SlotRecord(0).Count, 5);
        EXPECT_EQ(bench.SlotRecord(0).Image, Item(kOreItem).Image);
        EXPECT_TRUE(bench.Put(status, 3).empty()) << "the slot is empty now";
        EXPECT_TRUE(bench.Put(status, 0xFFFF).empty());

        // Slot 3 is free again after the Put, so the ore goes back to where it came from.
        EXPECT_EQ(bench.Return(status, 0), (std::vector<uint8_t> { 3 }));
        EXPECT_TRUE(bench.Empty());
        EXPECT_EQ(status.CountOf(Item(kOreItem)), 5);
        EXPECT_TRUE(bench.Return(status, 0).empty()) << "returned once only";
        EXPECT_TRUE(bench.Return(status, 9).empty());
    }

    TEST(CraftBench, AFifthMaterialFindsNoSlot)
    {
        // Five different kinds take five slots, 3 to 7, and no two of them can share a stack.
        TPlayerStatus status = With({ { Item(kOreItem), 1 }, { Item(kWoodItem), 1 }, { Item(kHerbItem), 1 },
            { Item(kRingItem), 1 }, { Item(kBreadItem), 1 } });
        TCraftBench bench;
        for (size_t slot = 3; slot < 7; ++slot)
            EXPECT_FALSE(bench.Put(status, slot).empty()) << slot;
        EXPECT_TRUE(bench.Put(status, 7).empty());
        EXPECT_EQ(status.CountOf(Item(kBreadItem)), 1) << "the bread stays in the inventory";
    }

    TEST(CraftBench, TheRecipeMakesItsProductFromItsMaterialsAndLeavesTheRest)
    {
        // The recipe uses 4 ore and 2 wood, so 5 ore leave 5 - 4 = 1 on the bench and 2 wood leave
        // none.
        TPlayerStatus status = With({ { Item(kOreItem), 5 }, { Item(kWoodItem), 2 } });
        TCraftBench bench;
        bench.Put(status, 3);
        bench.Put(status, 4);
        TMaking making = bench.Make(status);
        EXPECT_TRUE(making.Made);
        EXPECT_EQ(making.Line, servertext::Made);
        TSmSkill3 product = bench.SlotRecord(TCraftBench::kProductSlot);
        EXPECT_EQ(product.Name, Item(kHammerItem).Name);
        EXPECT_EQ(product.Count, 1);
        EXPECT_EQ(bench.SlotRecord(0).Count, 1) << "one ore is left over";
        EXPECT_EQ(bench.SlotRecord(1).Name, "") << "the wood is used up";
        EXPECT_EQ(Total(status, bench, kOreItem), 1);
        EXPECT_EQ(Total(status, bench, kWoodItem), 0);

        // Making again stores the hammer first; the ore alone makes nothing.
        making = bench.Make(status);
        EXPECT_FALSE(making.Made);
        EXPECT_EQ(making.Line, servertext::WrongMaterials);
        EXPECT_EQ(status.CountOf(Item(kHammerItem)), 1);
        // Slot 3 became free when the ore went to the bench, so the stored hammer lands there. The
        // slot is reported as changed even though this making failed.
        EXPECT_EQ(making.Slots, (std::vector<uint8_t> { 3 }));
        EXPECT_EQ(Total(status, bench, kHammerItem), 1) << "one hammer, never two";
        EXPECT_EQ(Total(status, bench, kOreItem), 1) << "a failure keeps the materials";
    }

    struct TFailedMaking {
        std::string Name;
        std::vector<TItemStack> Materials;
    };

    struct FailedMaking : testing::TestWithParam<TFailedMaking> { };

    TEST_P(FailedMaking, SaysSoAndKeepsTheMaterials)
    {
        TPlayerStatus status = With(GetParam().Materials);
        TCraftBench bench;
        // With adds the stacks in order, so stack i sits in slot 3 + i; the herb of the third row
        // comes from slot 5.
        for (size_t i = 0; i < GetParam().Materials.size(); ++i)
            bench.Put(status, 3 + i);
        TMaking making = bench.Make(status);
        EXPECT_FALSE(making.Made);
        EXPECT_EQ(making.Line, servertext::WrongMaterials);
        EXPECT_EQ(bench.SlotRecord(TCraftBench::kProductSlot).Name, "");
        // This counts the bench alone, unlike Total, so materials handed back to the inventory
        // would fail the check as well.
        for (const TItemStack& material : GetParam().Materials) {
            int32_t onBench = 0;
            for (size_t slot = 0; slot < TCraftBench::kMaterialSlots; ++slot)
                if (bench.SlotRecord(slot).Name == material.Item.Name)
                    onBench += bench.SlotRecord(slot).Count;
            EXPECT_EQ(onBench, material.Count) << material.Item.Name;
        }
    }

    // Four ore and two wood are enough in the third row, yet the herb beside them spoils the
    // making. A surplus of a recipe item is accepted, as the test above shows with its fifth ore,
    // but a foreign item is not.
    INSTANTIATE_TEST_SUITE_P(CraftBench, FailedMaking,
        testing::Values(TFailedMaking { "TooLittleOre", { { Item(kOreItem), 3 }, { Item(kWoodItem), 2 } } },
            TFailedMaking { "NoWood", { { Item(kOreItem), 4 } } },
            TFailedMaking { "SomethingElseBeside",
                { { Item(kOreItem), 4 }, { Item(kWoodItem), 2 }, { Item(kHerbItem), 1 } } },
            TFailedMaking { "WrongThings", { { Item(kBreadItem), 4 }, { Item(kRingItem), 2 } } },
            TFailedMaking { "Nothing", {} }),
        test::RowName {});

    TEST(CraftBench, AProductWithoutRoomStaysOnTheBench)
    {
        TPlayerStatus status = With({ { Item(kOreItem), 4 }, { Item(kWoodItem), 2 } });
        TCraftBench bench;
        bench.Put(status, 3);
        bench.Put(status, 4);
        ASSERT_TRUE(bench.Make(status).Made);
        // A full stack of rings fills one free slot and so reports one changed slot. The loop ends
        // at the first call that reports anything else, when no slot is left for the hammer.
        while (status.AddItems(Item(kRingItem), TPlayerStatus::kMaxStack).size() == 1) { }
        // Making first tries to store the finished hammer. That fails here, so the hammer has to
        // stay on the bench and must not appear in the inventory as well.
        TMaking making = bench.Make(status);
        EXPECT_EQ(making.Line, servertext::InventoryFull);
        EXPECT_EQ(bench.SlotRecord(TCraftBench::kProductSlot).Name, Item(kHammerItem).Name);
        EXPECT_EQ(status.CountOf(Item(kHammerItem)), 0);
    }

    struct TFill {
        std::string Name;
        // Entry i of Slots names an inventory slot and entry i of Counts the amount to take from
        // it. Entries a row leaves out are zero, and a zero count asks for nothing.
        TCmMakeItem Rows;
        /// Whether the rows are taken.
        bool Taken;
    };

    struct Fill : testing::TestWithParam<TFill> { };

    TEST_P(Fill, TakesAllRowsOrNone)
    {
        // Slot 3: 5 ore, slot 4: 3 wood.
        TPlayerStatus status = With({ { Item(kOreItem), 5 }, { Item(kWoodItem), 3 } });
        TCraftBench bench;
        std::vector<uint8_t> changed = bench.Fill(status, GetParam().Rows);
        EXPECT_EQ(!changed.empty(), GetParam().Taken);
        EXPECT_EQ(Total(status, bench, kOreItem), 5) << "nothing lost or made";
        EXPECT_EQ(Total(status, bench, kWoodItem), 3);
        // A refusal must undo or avoid the good rows too: in AnEmptySlot the 4 ore of the first
        // row are available, but must not stay on the bench.
        if (!GetParam().Taken) {
            EXPECT_TRUE(bench.Empty());
            return;
        }
        // Row i fills bench slot i, even when two rows draw on the same stack: counts 3 and 2 from
        // slot 3 give two separate ore slots.
        for (size_t row = 0; row < TCraftBench::kMaterialSlots; ++row)
            EXPECT_EQ(bench.SlotRecord(row).Count, GetParam().Rows.Counts[row]) << row;
    }

    // Rows that name the same slot are added up before they are judged: 3 + 3 = 6 exceeds the 5
    // ore although each row alone would fit, while 3 + 2 = 5 just empties the stack.
    INSTANTIATE_TEST_SUITE_P(CraftBench, Fill,
        testing::Values(TFill { "TheHammersMaterials", { .Slots = { 3, 4 }, .Counts = { 4, 2 } }, true },
            TFill { "AWholeStack", { .Slots = { 3 }, .Counts = { 5 } }, true },
            TFill { "MoreThanTheStack", { .Slots = { 3, 4 }, .Counts = { 6, 2 } }, false },
            TFill { "TwoRowsOverdrawingOneStack", { .Slots = { 3, 3 }, .Counts = { 3, 3 } }, false },
            TFill { "TwoRowsSharingOneStack", { .Slots = { 3, 3 }, .Counts = { 3, 2 } }, true },
            TFill { "AnEmptySlot", { .Slots = { 3, 9 }, .Counts = { 4, 1 } }, false },
            TFill { "ASlotBeyondTheInventory", { .Slots = { 0xFFFF }, .Counts = { 1 } }, false },
            TFill { "NoRows", {}, false }),
        test::RowName {});

    TEST(CraftBench, FillsOnlyAnEmptyBench)
    {
        TPlayerStatus status = With({ { Item(kOreItem), 5 }, { Item(kWoodItem), 3 } });
        TCraftBench bench;
        bench.Put(status, 4);
        // Four of the five ore would be a valid request on an empty bench, so the wood already
        // lying there is the reason for the refusal.
        EXPECT_TRUE(bench.Fill(status, { .Slots = { 3 }, .Counts = { 4 } }).empty());
        EXPECT_EQ(status.CountOf(Item(kOreItem)), 5);
    }

} // namespace
} // namespace kesto
