// TPlayerStatus: one player's gauges, inventory and martial arts, and the records that show them.
#pragma once

#include "net/StatusRecords.h"
#include "tools/demoserver/Population.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kesto {

/// How a martial art reaches its target.
enum class TArtReach {
    /// Next to the target.
    Hand,
    /// A flying magic from afar.
    Bolt,
};

struct TArtDef {
    std::string Name {};
    /// Icon in "newmagic.brv"; 0 is the slot frame, so arts use 1 and up.
    uint16_t Icon = 0;
    TArtReach Reach = TArtReach::Hand;
    int32_t Damage = 10;
    /// Hundredths of magic a use costs.
    uint16_t MagicCost = 0;
    /// The flight library "y<n>.brv" of a bolt, and its kind (0 single, 1 spray).
    uint8_t FlightImage = 0;
    uint8_t FlightKind = 0;
};

struct TItemStack {
    TItemDef Item {};
    int32_t Count = 0;
};

/// Values are in hundredths, as the client shows them. Starts with a few potions, kStartCoins coins and
/// three arts.
class TPlayerStatus {
public:
    static constexpr size_t kItemSlots = 30;
    static constexpr int32_t kMaxStack = 99;
    static constexpr int32_t kStartCoins = 80;

    TPlayerStatus();

    TSmAttribBase AttribBase() const;
    TSmAttribLife AttribLife() const { return { .Code = SM_ATTRIBLIFE, .Life = FLife }; }
    TSmAttribValues AttribValues() const;
    /// The slot's record; an empty slot has no name and picture 0.
    TSmHaveItem ItemRecord(uint8_t slot) const;
    /// One record per art, in page 0 ("武功").
    std::vector<TSmHaveMagic> ArtRecords() const;
    /// SM_USEDMAGICNAMES: the art in use first.
    TSmText1 UsedArtNames() const;

    /// Puts one item into the stack of the same name or the first empty slot; the slot, or nothing
    /// when the inventory is full.
    std::optional<uint8_t> AddItem(const TItemDef& item);
    /// Puts `count` items into stacks of the same name and then empty slots, all or none; the slots
    /// changed (none when they do not all fit).
    std::vector<uint8_t> AddItems(const TItemDef& item, int32_t count);
    /// Takes `count` items from the stacks of that name, all or none; the slots changed (none when the
    /// inventory holds fewer).
    std::vector<uint8_t> TakeItems(const TItemDef& item, int32_t count);
    /// Takes `count` (1 up to the stack's size) from one slot; nothing for a smaller stack or an empty
    /// slot.
    std::optional<TItemStack> TakeFromSlot(size_t slot, int32_t count);
    /// How many of the item the inventory holds.
    int32_t CountOf(const TItemDef& item) const;
    /// Whether `count` more of the item fit.
    bool HasRoomFor(const TItemDef& item, int32_t count) const;
    /// The stack in a slot, or nullptr for an empty or invalid slot.
    const TItemStack* Item(size_t slot) const;
    /// Uses one item of the slot; false when it has no use now (nothing is taken then).
    bool UseItem(size_t slot);

    /// The art of page-0 slot `slot`, or nullptr.
    const TArtDef* Art(size_t slot) const;
    /// The art used by attacks: the chosen one, else the first.
    const TArtDef& CurrentArt() const;
    bool ChooseArt(size_t slot);
    /// Takes the magic an art costs; false (and nothing taken) when there is too little.
    bool SpendMagic(uint16_t cost);
    /// Loses life, never below 0 (the player faints).
    void Hurt(uint16_t amount);
    /// Back on one's feet with half the life.
    void Revive() { FLife = kLifeMax / 2; }

    uint16_t Life() const { return FLife; }
    uint16_t Magic() const { return FMagic; }
    uint16_t LifeMax() const { return kLifeMax; }
    uint16_t MagicMax() const { return kMagicMax; }

private:
    static constexpr uint16_t kLifeMax = 3000;
    static constexpr uint16_t kMagicMax = 2000;

    uint16_t FLife = kLifeMax;
    uint16_t FMagic = kMagicMax;
    std::array<std::optional<TItemStack>, kItemSlots> FItems;
    std::vector<TArtDef> FArts {};
    size_t FCurrentArt = 0;
};

} // namespace kesto
