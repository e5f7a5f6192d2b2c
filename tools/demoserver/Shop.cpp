// The village shop.
#include "tools/demoserver/Shop.h"

#include "platform/Big5.h"
#include "tools/demoserver/ServerTexts.h"

#include <algorithm>

namespace kesto {

namespace {

    const TItemDef& Coin() { return DemoItems()[kCoinItem]; }

    // One entry of List(). The fields are split by ":" and the entries by ",", so an item name
    // must contain neither. The count field is a fixed 0.
    std::string Entry(const TWare& ware)
    {
        return ware.Item.Name + ":" + std::to_string(ware.Item.Image) + ":" + std::to_string(ware.Item.Color)
            + ":" + std::to_string(ware.Price) + Utf8ToBig5(servertext::Coins) + ":0";
    }

    const std::vector<TWare>& WaresOf(TShopMode mode)
    {
        return mode == TShopMode::Sell ? TShop::Goods() : TShop::Wanted();
    }

} // namespace

// Built once, at the first call, from copies of the demo items. The order matters: List() shows
// the rows in this order and Buy() takes the row number as an index into it.
const std::vector<TWare>& TShop::Goods()
{
    const std::vector<TItemDef>& items = DemoItems();
    static const std::vector<TWare> goods { { items[kRedPotionItem], 10 }, { items[kBluePotionItem], 10 },
        { items[kBreadItem], 5 }, { items[kWoodItem], 4 }, { items[kOreItem], 6 } };
    return goods;
}

// Sell() searches here by item, so the order affects just the display. For wares the shop also
// sells, the price is half, rounded down: bread costs 5 and brings 2. Raising one above its price
// in Goods() would let players earn by trading back and forth.
const std::vector<TWare>& TShop::Wanted()
{
    const std::vector<TItemDef>& items = DemoItems();
    static const std::vector<TWare> wanted { { items[kRedPotionItem], 5 }, { items[kBluePotionItem], 5 },
        { items[kBreadItem], 2 }, { items[kHerbItem], 3 }, { items[kRingItem], 30 }, { items[kWoodItem], 2 },
        { items[kOreItem], 3 }, { items[kHammerItem], 45 } };
    return wanted;
}

TSmNpcTrade2 TShop::Window(TShopMode mode, const std::string& title)
{
    std::string_view text = mode == TShopMode::Sell ? servertext::ShopSells : servertext::ShopBuys;
    return { .Mode = static_cast<uint8_t>(mode), .Title = title, .Text = Utf8ToBig5(text) };
}

TSmNpcTrade3 TShop::List(TShopMode mode, int32_t price)
{
    std::string entries;
    for (const TWare& ware : WaresOf(mode))
        entries += (entries.empty() ? "" : ",") + Entry(ware);
    return { .Price = price, .Text = entries };
}

TDeal TShop::Buy(TPlayerStatus& status, size_t row)
{
    // All three refusals come before the first change, so a refused deal takes no coins. Room is
    // judged before paying, so a slot that the coins would free is not counted.
    if (row >= Goods().size())
        return { .Refusal = servertext::NotForSale };
    const TWare& ware = Goods()[row];
    if (status.CountOf(Coin()) < ware.Price)
        return { .Refusal = servertext::NotEnoughMoney };
    if (!status.HasRoomFor(ware.Item, 1))
        return { .Refusal = servertext::InventoryFull };
    // Paying only makes room, so the item still fits afterwards.
    TDeal deal { .Name = ware.Item.Name, .Price = ware.Price, .Slots = status.TakeItems(Coin(), ware.Price) };
    std::vector<uint8_t> added = status.AddItems(ware.Item, 1);
    // The coin slots and the item's slots are joined into one list, which may name a slot twice
    // when the item lands where the coins were; SendItems() sends it once.
    deal.Slots.insert(deal.Slots.end(), added.begin(), added.end());
    return deal;
}

// Sells a single piece, whatever the size of the stack. The price comes from the Wanted() entry
// whose item equals the one in the slot.
TDeal TShop::Sell(TPlayerStatus& status, size_t slot)
{
    const TItemStack* stack = status.Item(slot);
    if (stack == nullptr)
        return { .Refusal = servertext::NothingToSell };
    auto wanted = std::find_if(
        Wanted().begin(), Wanted().end(), [&](const TWare& ware) { return ware.Item == stack->Item; });
    if (wanted == Wanted().end())
        return { .Refusal = servertext::NotWanted };
    if (!status.HasRoomFor(Coin(), wanted->Price))
        return { .Refusal = servertext::InventoryFull };
    // The name is copied before the item is taken, because stack points into the inventory and may
    // no longer describe this item afterwards.
    TDeal deal { .Name = stack->Item.Name, .Price = wanted->Price, .Slots = { static_cast<uint8_t>(slot) } };
    // Taking the item only makes room, so the coins still fit afterwards.
    status.TakeFromSlot(slot, 1);
    std::vector<uint8_t> paid = status.AddItems(Coin(), wanted->Price);
    deal.Slots.insert(deal.Slots.end(), paid.begin(), paid.end());
    return deal;
}

} // namespace kesto
