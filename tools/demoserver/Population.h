// TPopulation: what lives on the demo map besides the players: NPCs, monsters, ground items, a chest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

class TWalkGrid;

/// What using an item from the inventory does.
enum class TItemUse { None, Life, Magic };

/// An item kind: its name (Big5), picture in "item.brv", colour index and use.
struct TItemDef {
    std::string Name {};
    uint16_t Image = 0;
    uint8_t Color = 0;
    TItemUse Use = TItemUse::None;
    /// Hundredths restored by a use.
    uint16_t Amount = 0;

    bool operator==(const TItemDef&) const = default;
};

enum class TCreatureRole { Npc, Monster };

/// What an NPC says when clicked besides its bubble line: nothing, the elder's pages, the merchant's.
enum class TNpcTalk { None, Elder, Merchant };

/// One creature and the place it returns to after death.
struct TSpawn {
    TCreatureRole Role = TCreatureRole::Monster;
    std::string Name {};
    uint16_t X = 0;
    uint16_t Y = 0;
    /// Monsters: the sprite library number ("z<n>.brv"); NPCs: the colour index of their clothes.
    uint16_t Look = 1;
    int32_t Life = 30;
    /// How far it wanders from its spawn cell; 0 keeps it in place.
    int32_t Roam = 3;
    /// NPCs: the bubble lines they say now and then (Big5).
    std::vector<std::string> Lines {};
    TNpcTalk Talk = TNpcTalk::None;
};

struct TItemSpawn {
    TItemDef Item {};
    uint16_t X = 0;
    uint16_t Y = 0;
};

/// A dynamic object that opens and closes when clicked.
struct TChestSpawn {
    std::string Name {};
    uint16_t X = 0;
    uint16_t Y = 0;
};

struct TPopulation {
    std::vector<TSpawn> Creatures {};
    std::vector<TItemSpawn> Items {};
    std::vector<TChestSpawn> Chests {};
};

/// Positions in DemoItems().
enum TDemoItem : size_t {
    kRedPotionItem,
    kBluePotionItem,
    kBreadItem,
    kHerbItem,
    kRingItem,
    kCoinItem,
    kWoodItem,
    kOreItem,
    kHammerItem
};

/// The item kinds the demo hands out, in TDemoItem order: red potion (life), blue potion (magic),
/// bread, herb, ring, coins (the money of the shop), wood and iron ore (the smith's materials) and the
/// iron hammer the smith makes of them.
const std::vector<TItemDef>& DemoItems();

/// The demo world's inhabitants around the start cell (x, y), each on the movable cell nearest to its
/// intended place; places without a free cell nearby are left out.
TPopulation DemoPopulation(const TWalkGrid& grid, uint16_t x, uint16_t y);

} // namespace kesto
