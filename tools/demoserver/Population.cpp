// The demo world's NPCs, monsters, ground items and chest.
#include "tools/demoserver/Population.h"

#include "platform/Big5.h"
#include "tools/demoserver/WalkGrid.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace kesto {

namespace {

    /// The furthest a spawn may be moved from its intended cell to find a movable one.
    constexpr int32_t kSearchRadius = 8;
    /// Pictures of "item.brv".
    constexpr uint16_t kRedPotion = 1;
    constexpr uint16_t kBluePotion = 2;
    constexpr uint16_t kRing = 7;
    constexpr uint16_t kCoins = 8;
    constexpr uint16_t kBread = 9;
    constexpr uint16_t kHerb = 10;
    constexpr uint16_t kAxe = 11;
    /// The ring's picture in grey stands for iron ore, the herb's in brown for wood.
    constexpr uint8_t kGreyTint = 1;
    constexpr uint8_t kBrownTint = 3;
    /// Colour indices of the item colour table (bright red and green) for the NPCs' clothes.
    constexpr uint16_t kRedCloth = 28;
    constexpr uint16_t kGreenCloth = 29;
    /// Monster sprite libraries.
    constexpr uint16_t kSlime = 1;
    constexpr uint16_t kBat = 2;

    /// Finds movable cells near intended ones, never the same cell twice.
    class TPlacer {
    public:
        // Counts the start cell as taken from the outset, so nothing is placed where players enter
        // the map.
        TPlacer(const TWalkGrid& grid, uint16_t x, uint16_t y)
            : FGrid(grid)
        {
            FTaken.insert({ x, y });
        }

        // Searches square rings of growing size round (x, y): r = 0 is the intended cell itself, r
        // = 1 its 8 neighbours, r = 2 the 16 cells round those. The max test skips the inner
        // cells, which smaller rings have already tried. Within a ring the smallest dy wins, then
        // the smallest dx, so the same grid and the same order of calls give the same places.
        // Returns nothing when no cell up to kSearchRadius away is free.
        std::optional<std::pair<uint16_t, uint16_t>> Place(int32_t x, int32_t y)
        {
            for (int32_t r = 0; r <= kSearchRadius; ++r)
                for (int32_t dy = -r; dy <= r; ++dy)
                    for (int32_t dx = -r; dx <= r; ++dx)
                        if (std::max(std::abs(dx), std::abs(dy)) == r && Free(x + dx, y + dy)) {
                            // Claims the cell before handing it out, so a later call with an
                            // overlapping search area moves on to another one.
                            FTaken.insert({ x + dx, y + dy });
                            return std::pair { static_cast<uint16_t>(x + dx), static_cast<uint16_t>(y + dy) };
                        }
            return std::nullopt;
        }

    private:
        // The upper bounds keep the uint16_t casts in Place lossless; the coordinates stay int32_t
        // here because an offset can push them past either edge of the map.
        bool Free(int32_t x, int32_t y) const
        {
            return x <= 0xFFFF && y <= 0xFFFF && FGrid.IsMovable(x, y) && !FTaken.contains({ x, y });
        }

        // Held by reference, so the grid must outlive the placer.
        const TWalkGrid& FGrid;
        std::set<std::pair<int32_t, int32_t>> FTaken;
    };

    /// A cell offset from the start cell.
    struct TOffset {
        int32_t Dx = 0;
        int32_t Dy = 0;
    };

    // The name is converted to Big5 here, but `lines` must arrive already converted. X and Y stay
    // 0 until DemoPopulation finds a cell, and Life keeps the default of TSpawn.
    TSpawn Npc(
        const char* name, uint16_t clothes, int32_t roam, std::vector<std::string> lines, TNpcTalk talk)
    {
        return { .Role = TCreatureRole::Npc,
            .Name = Utf8ToBig5(name),
            .Look = clothes,
            .Roam = roam,
            .Lines = std::move(lines),
            .Talk = talk };
    }

    TSpawn Monster(const char* name, uint16_t sprite, int32_t life, int32_t roam)
    {
        return { .Role = TCreatureRole::Monster,
            .Name = Utf8ToBig5(name),
            .Look = sprite,
            .Life = life,
            .Roam = roam };
    }

    // Order matters: entries are placed from first to last, so an earlier one gets the cell when
    // two searches compete for it. The list is built anew for each call, which lets the caller
    // move the spawns out of it.
    std::vector<std::pair<TSpawn, TOffset>> Creatures()
    {
        return {
            { Npc("村長", kRedCloth, 2,
                  { Utf8ToBig5("歡迎來到南村！"), Utf8ToBig5("村外有史萊姆出沒，小心。"),
                      Utf8ToBig5("地上的藥水可以撿起來用。") },
                  TNpcTalk::Elder),
                { 3, 2 } },
            { Npc("商人", kGreenCloth, 1, { Utf8ToBig5("今天天氣真好。"), Utf8ToBig5("那個寶箱是誰的？") },
                  TNpcTalk::Merchant),
                { -4, 3 } },
            { Monster("史萊姆", kSlime, 30, 3), { 7, -5 } },
            { Monster("史萊姆", kSlime, 30, 3), { 9, -2 } },
            { Monster("史萊姆", kSlime, 30, 3), { -8, -6 } },
            { Monster("蝙蝠", kBat, 20, 4), { 6, 7 } },
        };
    }

} // namespace

const std::vector<TItemDef>& DemoItems()
{
    // Built once, on the first call, and shared by later ones. The rows must stay in TDemoItem
    // order, since items are picked by position. The last column is in hundredths: 1000 restores
    // 10.00, the 300 of bread 3.00.
    static const std::vector<TItemDef> items {
        { Utf8ToBig5("紅藥水"), kRedPotion, 0, TItemUse::Life, 1000 },
        { Utf8ToBig5("藍藥水"), kBluePotion, 0, TItemUse::Magic, 1000 },
        { Utf8ToBig5("麵包"), kBread, 0, TItemUse::Life, 300 },
        { Utf8ToBig5("草藥"), kHerb, 0, TItemUse::None, 0 },
        { Utf8ToBig5("戒指"), kRing, 0, TItemUse::None, 0 },
        { Utf8ToBig5("錢幣"), kCoins, 0, TItemUse::None, 0 },
        { Utf8ToBig5("木材"), kHerb, kBrownTint, TItemUse::None, 0 },
        { Utf8ToBig5("鐵礦"), kRing, kGreyTint, TItemUse::None, 0 },
        { Utf8ToBig5("鐵槌"), kAxe, 0, TItemUse::None, 0 },
    };
    return items;
}

TPopulation DemoPopulation(const TWalkGrid& grid, uint16_t x, uint16_t y)
{
    TPlacer placer(grid, x, y);
    // Offsets are added as int32_t, so a start cell near the left or top edge gives a negative
    // coordinate and does not wrap round. With the start at (20, 20), the offset { 3, 2 } aims at
    // (23, 22).
    auto at = [&](TOffset offset) { return placer.Place(x + offset.Dx, y + offset.Dy); };
    TPopulation population;
    for (auto& [spawn, offset] : Creatures())
        if (auto cell = at(offset)) {
            std::tie(spawn.X, spawn.Y) = *cell;
            population.Creatures.push_back(std::move(spawn));
        }
    const std::vector<TItemDef>& items = DemoItems();
    // The first number is a position in DemoItems(), so index 0 appears twice to lay out two red
    // potions. These come after the creatures and share their placer, so an item never lies on a
    // creature's spawn cell.
    const std::pair<size_t, TOffset> lying[] = { { 0, { 1, 2 } }, { 0, { -2, 1 } }, { 1, { 2, -2 } },
        { 2, { -1, -3 } }, { 3, { 5, 1 } }, { 4, { -5, -2 } } };
    for (const auto& [kind, offset] : lying)
        if (auto cell = at(offset))
            population.Items.push_back({ items[kind], cell->first, cell->second });
    if (auto cell = at({ -3, -1 }))
        population.Chests.push_back({ Utf8ToBig5("寶箱"), cell->first, cell->second });
    return population;
}

} // namespace kesto
