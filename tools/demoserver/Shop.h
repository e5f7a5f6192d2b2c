// TShop: the village shop: what it sells and buys, at what price, and the deals with one player.
#pragma once

#include "net/uWindowMsg.h"
#include "tools/demoserver/PlayerStatus.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// An item of a shop list and its price in coins.
struct TWare {
    TItemDef Item {};
    int32_t Price = 0;
};

/// What a deal did: the refusal (empty when done), the item's name, the price paid or received, the
/// inventory slots that changed.
struct TDeal {
    std::string_view Refusal {};
    std::string Name {};
    int32_t Price = 0;
    std::vector<uint8_t> Slots {};
};

/// The shop list modes of the NPC window: the player takes from the list (buys), or drops into it
/// (sells).
enum class TShopMode : uint8_t { Sell = 0, Buy = 1 };

/// Prices are whole coins ("錢幣" stacks in the inventory). A deal changes the inventory only when
/// both sides of it fit: the money and the item.
class TShop {
public:
    /// What the shop sells, one row each.
    static const std::vector<TWare>& Goods();
    /// What the shop buys, and for how much.
    static const std::vector<TWare>& Wanted();

    /// SM_NPCTRADE2 opening the list of the mode.
    static TSmNpcTrade2 Window(TShopMode mode, const std::string& title);
    /// SM_NPCTRADE3: the price line (the last deal's price, 0 before one) and the list's entries
    /// "name:picture:colour:price:count".
    static TSmNpcTrade3 List(TShopMode mode, int32_t price);

    /// The player buys one item of row `row` of Goods().
    static TDeal Buy(TPlayerStatus& status, size_t row);
    /// The player sells one item of inventory slot `slot`.
    static TDeal Sell(TPlayerStatus& status, size_t slot);
};

} // namespace kesto
