// The village shop's deals with a player's inventory.
#include "tools/demoserver/Shop.h"

#include "platform/Big5.h"
#include "tests/support/RowName.h"
#include "tools/demoserver/ServerTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace kesto {
namespace {

    // The enumerator is itself the index into DemoItems(), so the order of TDemoItem and of that
    // table must agree.
    const TItemDef& Item(TDemoItem kind) { return DemoItems()[kind]; }

    // The sum over the whole inventory, so it stays right when the coins spill into a second
    // stack.
    int32_t Coins(const TPlayerStatus& status) { return status.CountOf(Item(kCoinItem)); }

    /// Fills every empty slot with rings, one stack each.
    void FillUp(TPlayerStatus& status)
    {
        // A full stack fits exactly one empty slot, so AddItems reports one changed slot per
        // round; with no slot left the count is no longer 1 and the loop ends. A half-filled ring
        // stack already present would spread an add over two slots and stop the loop early, so
        // call this before any rings are held.
        while (status.AddItems(Item(kRingItem), TPlayerStatus::kMaxStack).size() == 1) { }
    }

    // Finds the row by comparing items, so the tests don't depend on the order of the goods. An
    // item that isn't listed gives goods.size(), the same row that the "RowBeyondTheList" case
    // uses.
    size_t RowOf(TDemoItem kind)
    {
        const std::vector<TWare>& goods = TShop::Goods();
        for (size_t row = 0; row < goods.size(); ++row)
            if (goods[row].Item == Item(kind))
                return row;
        return goods.size();
    }

    // A new status has its first three slots taken, with the coins in slot 2, so the bought ore
    // starts a stack in slot 3. The expected slot list is ordered: the coins' slot comes first.
    TEST(Shop, APurchaseTakesThePriceAndGivesOneItem)
    {
        TPlayerStatus status;
        size_t row = RowOf(kOreItem);
        int32_t price = TShop::Goods()[row].Price;
        TDeal deal = TShop::Buy(status, row);
        EXPECT_TRUE(deal.Refusal.empty());
        EXPECT_EQ(deal.Price, price);
        EXPECT_EQ(Coins(status), TPlayerStatus::kStartCoins - price);
        EXPECT_EQ(status.CountOf(Item(kOreItem)), 1);
        EXPECT_EQ(deal.Slots, (std::vector<uint8_t> { 2, 3 })) << "the coins' slot and the new stack's";
    }

    // One purchase the shop must turn down. Prepare brings a fresh status into the state that
    // causes the refusal, and Refusal is the exact server text expected for it.
    struct TRefusedPurchase {
        std::string Name;
        std::function<void(TPlayerStatus&)> Prepare;
        size_t Row;
        std::string_view Refusal;
    };

    struct RefusedPurchase : testing::TestWithParam<TRefusedPurchase> { };

    // Compares every slot, not just the ore and the coins, so a purchase that takes the money
    // first and then finds no room would fail here.
    TEST_P(RefusedPurchase, ChangesNothing)
    {
        TPlayerStatus status;
        GetParam().Prepare(status);
        // The snapshot is taken after Prepare; otherwise the coins or rings that Prepare moved
        // would count as changes made by the purchase.
        std::vector<TSmHaveItem> before;
        for (uint8_t slot = 0; slot < TPlayerStatus::kItemSlots; ++slot)
            before.push_back(status.ItemRecord(slot));
        TDeal deal = TShop::Buy(status, GetParam().Row);
        EXPECT_EQ(deal.Refusal, GetParam().Refusal);
        EXPECT_TRUE(deal.Slots.empty());
        // The slot is printed as an int because a uint8_t would be streamed as a character.
        for (uint8_t slot = 0; slot < TPlayerStatus::kItemSlots; ++slot)
            EXPECT_EQ(status.ItemRecord(slot), before[slot]) << int(slot);
    }

    // The cases cover each of the three refusal texts: too little money, no room, and a row
    // outside the list. The last valid row is size() - 1, so size() tests the edge and 0xFFFF a
    // row far past it.
    INSTANTIATE_TEST_SUITE_P(Shop, RefusedPurchase,
        testing::Values(TRefusedPurchase { "NotEnoughMoney",
                            [](TPlayerStatus& status) {
                                // Taking kStartCoins - 3 leaves 3 coins, so the coin stack still
                                // exists but is worth less than one ore.
                                status.TakeItems(Item(kCoinItem), TPlayerStatus::kStartCoins - 3);
                            },
                            RowOf(kOreItem), servertext::NotEnoughMoney },
            TRefusedPurchase { "NoMoneyAtAll",
                [](TPlayerStatus& status) { status.TakeItems(Item(kCoinItem), TPlayerStatus::kStartCoins); },
                RowOf(kBreadItem), servertext::NotEnoughMoney },
            TRefusedPurchase { "InventoryFull", FillUp, RowOf(kOreItem), servertext::InventoryFull },
            TRefusedPurchase {
                "RowBeyondTheList", [](TPlayerStatus&) {}, TShop::Goods().size(), servertext::NotForSale },
            TRefusedPurchase {
                "RowFarBeyondTheList", [](TPlayerStatus&) {}, 0xFFFF, servertext::NotForSale }),
        test::RowName {});

    // The counterpart of the "InventoryFull" case: with no slot empty, the purchase still succeeds
    // because an ore stack with room is already there.
    TEST(Shop, AFullInventoryStillBuysWhatStacksOnto)
    {
        TPlayerStatus status;
        status.AddItems(Item(kOreItem), 1);
        // The order matters: the ore must have its slot before the rings take the others. Filling
        // first would leave no place for it.
        FillUp(status);
        EXPECT_TRUE(TShop::Buy(status, RowOf(kOreItem)).Refusal.empty());
        EXPECT_EQ(status.CountOf(Item(kOreItem)), 2);
    }

    // The hammer lands in slot 3, the first free one. Its price lifts the coins above kMaxStack,
    // so slot 2 fills up and the remaining kStartCoins + price - kMaxStack coins need another
    // slot. They can land in slot 3 only if the hammer is removed before the payment is added.
    TEST(Shop, ASaleTakesOneItemAndPaysItsPrice)
    {
        TPlayerStatus status;
        status.AddItems(Item(kHammerItem), 1);
        // Stays 0 when the shop doesn't want hammers; the assertion after the loop then stops the
        // test before a sale is tried.
        int32_t price = 0;
        for (const TWare& ware : TShop::Wanted())
            if (ware.Item == Item(kHammerItem))
                price = ware.Price;
        ASSERT_GT(price, 0);
        TDeal deal = TShop::Sell(status, 3);
        EXPECT_TRUE(deal.Refusal.empty());
        EXPECT_EQ(deal.Price, price);
        EXPECT_EQ(status.CountOf(Item(kHammerItem)), 0) << "the only hammer is sold";
        EXPECT_EQ(Coins(status), TPlayerStatus::kStartCoins + price);
        EXPECT_EQ(status.Item(2)->Count, TPlayerStatus::kMaxStack);
        EXPECT_EQ(status.Item(3)->Item, Item(kCoinItem)) << "the rest in the slot the hammer left";
        // Compared as sets because slot 3 changes twice, once emptied and once refilled, so
        // neither the order nor a repeated entry matters here.
        EXPECT_EQ(std::set(deal.Slots.begin(), deal.Slots.end()), (std::set<uint8_t> { 2, 3 }));
    }

    // Three kinds of slot are tried on one status: one holding something unwanted, an empty one,
    // and one far outside the inventory. The coins are counted once at the end, which covers all
    // three refusals.
    TEST(Shop, SalesOfWhatItDoesNotBuyOrOfNothingAreRefused)
    {
        TPlayerStatus status;
        EXPECT_EQ(TShop::Sell(status, 2).Refusal, servertext::NotWanted) << "coins are not for sale";
        EXPECT_EQ(TShop::Sell(status, 5).Refusal, servertext::NothingToSell);
        EXPECT_EQ(TShop::Sell(status, 0xFFFF).Refusal, servertext::NothingToSell);
        EXPECT_EQ(Coins(status), TPlayerStatus::kStartCoins);
    }

    // The 7 is an arbitrary price that must come back unchanged in the record; it has no part in
    // the list's text.
    TEST(Shop, ListsNameEachWareWithItsPictureColourAndPrice)
    {
        TSmNpcTrade3 list = TShop::List(TShopMode::Sell, 7);
        EXPECT_EQ(list.Price, 7);
        const TWare& ore = TShop::Goods()[RowOf(kOreItem)];
        // An entry reads name:image:colour:price with the currency word, then ":0". The item name
        // is joined as it is, while the currency literal is UTF-8 in the source and must be
        // converted to Big5 to match.
        std::string entry = ore.Item.Name + ":" + std::to_string(ore.Item.Image) + ":"
            + std::to_string(ore.Item.Color) + ":" + std::to_string(ore.Price) + Utf8ToBig5("錢幣") + ":0";
        EXPECT_NE(list.Text.find(entry), std::string::npos) << list.Text;
        // Commas stand between entries, so three wares would give two commas. Counting bytes works
        // on Big5 text because the second byte of a Big5 character is never a comma.
        size_t commas = static_cast<size_t>(std::ranges::count(list.Text, ','));
        EXPECT_EQ(commas + 1, TShop::Goods().size());
        // The modes are named from the shop's side: Buy (1) shows a list the player drops items
        // into, Sell (0) one the player takes from.
        EXPECT_EQ(TShop::Window(TShopMode::Buy, "m").Mode, 1);
        EXPECT_EQ(TShop::Window(TShopMode::Sell, "m").Mode, 0);
    }

} // namespace
} // namespace kesto
