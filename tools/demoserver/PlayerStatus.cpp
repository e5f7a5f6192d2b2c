// A player's gauges, inventory and martial arts.
#include "tools/demoserver/PlayerStatus.h"

#include "platform/Big5.h"

#include <algorithm>

namespace kesto {

namespace {

    // Keeps one player's life, magic, item slots and arts, and builds the records that show them
    // to the client. Items live in FItems; the methods that lower a count empty the slot when it
    // reaches 0, so no stack of zero is left behind. AddItems and TakeItems check the whole amount
    // first, so a refused request changes nothing, and return the slots they touched, for which
    // ItemRecord can build fresh records. UseItem caps life and magic at their maximum, and Hurt
    // and SpendMagic do not take them below 0.
    constexpr uint16_t kAge = 1800;
    constexpr int32_t kEnergy = 500;
    constexpr uint16_t kPower = 1500;
    /// The body gauges run to 10000 (hundredths of a percent).
    constexpr uint16_t kHealthy = 10000;
    /// SM_HAVEITEM's text colour: white.
    constexpr uint32_t kItemTextColor = 0xFFFFFF;
    constexpr uint8_t kBoltImage = 1;
    constexpr uint8_t kSprayImage = 2;

    // The position in this list is the art's slot, which ArtRecords sends and Art and ChooseArt
    // take, so reordering the entries renumbers them.
    std::vector<TArtDef> StartArts()
    {
        return {
            { .Name = Utf8ToBig5("長拳"), .Icon = 5, .Reach = TArtReach::Hand, .Damage = 10 },
            { .Name = Utf8ToBig5("火球術"),
                .Icon = 1,
                .Reach = TArtReach::Bolt,
                .Damage = 15,
                .MagicCost = 300,
                .FlightImage = kBoltImage },
            { .Name = Utf8ToBig5("星雨"),
                .Icon = 2,
                .Reach = TArtReach::Bolt,
                .Damage = 25,
                .MagicCost = 600,
                .FlightImage = kSprayImage,
                .FlightKind = 1 },
        };
    }

} // namespace

TPlayerStatus::TPlayerStatus()
    : FArts(StartArts())
{
    const std::vector<TItemDef>& items = DemoItems();
    FItems[0] = TItemStack { items[0], 3 };
    FItems[1] = TItemStack { items[1], 2 };
    FItems[2] = TItemStack { items[kCoinItem], kStartCoins };
}

// Only life and magic follow the player's state; the other values are constants.
TSmAttribBase TPlayerStatus::AttribBase() const
{
    return { .Code = SM_ATTRIBBASE,
        .Age = kAge,
        .Energy = kEnergy,
        .EnergyMax = kEnergy,
        .InPower = kPower,
        .InPowerMax = kPower,
        .OutPower = kPower,
        .OutPowerMax = kPower,
        .Magic = FMagic,
        .MagicMax = kMagicMax,
        .Life = FLife,
        .LifeMax = kLifeMax };
}

TSmAttribValues TPlayerStatus::AttribValues() const
{
    return { .Code = SM_ATTRIBVALUES,
        .Light = 1200,
        .Dark = 300,
        .Talent = 500,
        .GoodChar = 800,
        .BadChar = 100,
        .Adaptive = 400,
        .Revival = 600,
        .Immunity = 700,
        .Virtue = 900,
        .Head = kHealthy,
        .Arm = kHealthy,
        .Leg = kHealthy };
}

// An empty slot gives a record with just the code and slot filled in, so the method also serves
// for a slot that was just emptied.
TSmHaveItem TPlayerStatus::ItemRecord(uint8_t slot) const
{
    TSmHaveItem record { .Code = SM_HAVEITEM, .Slot = slot };
    if (const TItemStack* stack = Item(slot)) {
        record.Name = stack->Item.Name;
        record.Count = stack->Count;
        record.Color = stack->Item.Color;
        record.Image = static_cast<int16_t>(stack->Item.Image);
        record.TextColor = kItemTextColor;
    }
    return record;
}

std::vector<TSmHaveMagic> TPlayerStatus::ArtRecords() const
{
    std::vector<TSmHaveMagic> records;
    for (size_t i = 0; i < FArts.size(); ++i)
        records.push_back({ .Code = SM_HAVEMAGIC,
            .Slot = static_cast<uint8_t>(i),
            .Icon = FArts[i].Icon,
            .Name = FArts[i].Name,
            .Level = 100 });
    return records;
}

// The current art comes first and the others follow in slot order: with slot 1 current, the order
// is 1, 0, 2.
TSmText1 TPlayerStatus::UsedArtNames() const
{
    std::string names = CurrentArt().Name;
    for (size_t i = 0; i < FArts.size(); ++i)
        if (i != FCurrentArt)
            names += "," + FArts[i].Name;
    return { .Code = SM_USEDMAGICNAMES, .Text = names };
}

std::optional<uint8_t> TPlayerStatus::AddItem(const TItemDef& item)
{
    std::vector<uint8_t> slots = AddItems(item, 1);
    return slots.empty() ? std::nullopt : std::optional<uint8_t>(slots.front());
}

std::vector<uint8_t> TPlayerStatus::AddItems(const TItemDef& item, int32_t count)
{
    std::vector<uint8_t> changed;
    if (count <= 0 || !HasRoomFor(item, count))
        return changed;
    // Stacks of the same item fill up first, then empty slots take the rest.
    for (bool emptySlots : { false, true })
        for (size_t slot = 0; slot < FItems.size() && count > 0; ++slot) {
            std::optional<TItemStack>& stack = FItems[slot];
            if (emptySlots ? stack.has_value() : !(stack && stack->Item == item && stack->Count < kMaxStack))
                continue;
            if (!stack)
                stack = TItemStack { item, 0 };
            // For 5 items and a stack 2 short of kMaxStack, that stack takes 2 and the first empty
            // slot the other 3. A slot is listed once, because one filled in the first pass is not
            // empty in the second.
            int32_t added = std::min(count, kMaxStack - stack->Count);
            stack->Count += added;
            count -= added;
            changed.push_back(static_cast<uint8_t>(slot));
        }
    return changed;
}

std::vector<uint8_t> TPlayerStatus::TakeItems(const TItemDef& item, int32_t count)
{
    std::vector<uint8_t> changed;
    if (count <= 0 || CountOf(item) < count)
        return changed;
    // The last stacks go first, so the first one stays where the player keeps it.
    for (size_t slot = FItems.size(); slot-- > 0 && count > 0;) {
        std::optional<TItemStack>& stack = FItems[slot];
        if (!stack || !(stack->Item == item))
            continue;
        // Taking 6 from stacks of 5 in slot 0 and 4 in slot 2 empties slot 2, leaves 3 in slot 0
        // and returns 2, 0.
        int32_t taken = std::min(count, stack->Count);
        count -= taken;
        if ((stack->Count -= taken) == 0)
            stack.reset();
        changed.push_back(static_cast<uint8_t>(slot));
    }
    return changed;
}

std::optional<TItemStack> TPlayerStatus::TakeFromSlot(size_t slot, int32_t count)
{
    const TItemStack* stack = Item(slot);
    if (stack == nullptr || count <= 0 || count > stack->Count)
        return std::nullopt;
    // Copied before the slot can be emptied, because stack points into it.
    TItemStack taken { stack->Item, count };
    if ((FItems[slot]->Count -= count) == 0)
        FItems[slot].reset();
    return taken;
}

int32_t TPlayerStatus::CountOf(const TItemDef& item) const
{
    int32_t count = 0;
    for (const std::optional<TItemStack>& stack : FItems)
        if (stack && stack->Item == item)
            count += stack->Count;
    return count;
}

// Counts kMaxStack for an empty slot and the missing part for a stack of the same item; stacks of
// other items offer nothing.
bool TPlayerStatus::HasRoomFor(const TItemDef& item, int32_t count) const
{
    int32_t room = 0;
    for (const std::optional<TItemStack>& stack : FItems)
        if (!stack)
            room += kMaxStack;
        else if (stack->Item == item)
            room += kMaxStack - stack->Count;
    return room >= count;
}

const TItemStack* TPlayerStatus::Item(size_t slot) const
{
    return slot < FItems.size() && FItems[slot] ? &*FItems[slot] : nullptr;
}

bool TPlayerStatus::UseItem(size_t slot)
{
    const TItemStack* stack = Item(slot);
    if (stack == nullptr)
        return false;
    const TItemDef& item = stack->Item;
    // A full gauge refuses the item, so it is not used up for nothing. Otherwise the sum is
    // capped: with 30 points missing, an item worth 50 adds 30.
    if (item.Use == TItemUse::Life && FLife < kLifeMax)
        FLife = static_cast<uint16_t>(std::min<int32_t>(kLifeMax, FLife + item.Amount));
    else if (item.Use == TItemUse::Magic && FMagic < kMagicMax)
        FMagic = static_cast<uint16_t>(std::min<int32_t>(kMagicMax, FMagic + item.Amount));
    else
        return false;
    if (--FItems[slot]->Count == 0)
        FItems[slot].reset();
    return true;
}

const TArtDef* TPlayerStatus::Art(size_t slot) const { return slot < FArts.size() ? &FArts[slot] : nullptr; }

// ChooseArt stores only slots inside the list, which keeps this index valid.
const TArtDef& TPlayerStatus::CurrentArt() const { return FArts[FCurrentArt]; }

bool TPlayerStatus::ChooseArt(size_t slot)
{
    if (slot >= FArts.size())
        return false;
    FCurrentArt = slot;
    return true;
}

bool TPlayerStatus::SpendMagic(uint16_t cost)
{
    // Also keeps the difference below from wrapping when narrowed: 500 magic against a cost of 600
    // returns false and stays 500.
    if (FMagic < cost)
        return false;
    FMagic = static_cast<uint16_t>(FMagic - cost);
    return true;
}

void TPlayerStatus::Hurt(uint16_t amount)
{
    // The subtraction is done in int, so 20 life minus 25 gives -5 and then 0, instead of wrapping
    // to a large uint16_t value. Reaching 0 triggers nothing here.
    FLife = static_cast<uint16_t>(std::max<int32_t>(0, FLife - amount));
}

} // namespace kesto
