// A player's gauges, inventory and martial arts.
#include "tools/demoserver/PlayerStatus.h"

#include "platform/Big5.h"

#include <algorithm>

namespace kesto {

namespace {

    constexpr uint16_t kAge = 1800;
    constexpr int32_t kEnergy = 500;
    constexpr uint16_t kPower = 1500;
    /// The body gauges run to 10000 (hundredths of a percent).
    constexpr uint16_t kHealthy = 10000;
    /// SM_HAVEITEM's text colour: white.
    constexpr uint32_t kItemTextColor = 0xFFFFFF;
    constexpr uint8_t kBoltImage = 1;
    constexpr uint8_t kSprayImage = 2;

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
}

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
    auto same = std::find_if(FItems.begin(), FItems.end(), [&](const std::optional<TItemStack>& stack) {
        return stack && stack->Item == item && stack->Count < kMaxStack;
    });
    if (same == FItems.end())
        same = std::find(FItems.begin(), FItems.end(), std::nullopt);
    if (same == FItems.end())
        return std::nullopt;
    if (*same)
        ++(*same)->Count;
    else
        *same = TItemStack { item, 1 };
    return static_cast<uint8_t>(same - FItems.begin());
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
    if (FMagic < cost)
        return false;
    FMagic = static_cast<uint16_t>(FMagic - cost);
    return true;
}

void TPlayerStatus::Hurt(uint16_t amount)
{
    FLife = static_cast<uint16_t>(std::max<int32_t>(0, FLife - amount));
}

} // namespace kesto
