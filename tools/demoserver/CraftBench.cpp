// A player's smithing bench.
#include "tools/demoserver/CraftBench.h"

#include "platform/Big5.h"
#include "tools/demoserver/ServerTexts.h"

#include <algorithm>
#include <map>
#include <span>

namespace kesto {

namespace {

    /// The hammer "m01.brv".
    constexpr uint8_t kHammerTool = 1;
    /// Hundredths of the gathering skill shown.
    constexpr uint32_t kGatheringPoints = 1250;

} // namespace

const std::vector<TRecipe>& TCraftBench::Recipes()
{
    const std::vector<TItemDef>& items = DemoItems();
    // Built on the first call and kept until the program ends, so the recipe pointers that Match
    // returns stay valid.
    static const std::vector<TRecipe> recipes {
        { items[kHammerItem], { { items[kOreItem], 4 }, { items[kWoodItem], 2 } } },
    };
    return recipes;
}

TSmSkill1 TCraftBench::Opening()
{
    return { .ToolImage = kHammerTool,
        .JobKind = Utf8ToBig5(servertext::SmithJob),
        .JobGrade = Utf8ToBig5(servertext::SmithGrade),
        .ToolName = Utf8ToBig5(servertext::SmithTool),
        .GatheringGrade = Utf8ToBig5(servertext::SmithGrade),
        .GatheringValue = kGatheringPoints };
}

// An empty slot gives a record with only its index set. The slot number must exist, as at() throws
// otherwise.
TSmSkill3 TCraftBench::SlotRecord(size_t slot) const
{
    TSmSkill3 record { .Index = static_cast<uint8_t>(slot) };
    if (const std::optional<TItemStack>& stack = FSlots.at(slot)) {
        record.Name = stack->Item.Name;
        record.Count = stack->Count;
        record.Color = stack->Item.Color;
        record.Image = stack->Item.Image;
    }
    return record;
}

// Looks at the product slot as well, so a finished item waiting there keeps Fill from starting.
bool TCraftBench::Empty() const
{
    return std::ranges::all_of(FSlots, [](const auto& slot) { return !slot; });
}

// Moves a whole inventory stack to the bench and returns the inventory slot that changed, or
// nothing when no move was possible.
std::vector<uint8_t> TCraftBench::Put(TPlayerStatus& status, size_t inventorySlot)
{
    const TItemStack* stack = status.Item(inventorySlot);
    if (stack == nullptr)
        return {};
    // Prefers a slot that already holds the same item and has room for the full stack; otherwise
    // the first free one is used. Stacks are never split, so one item may lie in several slots.
    auto materials = std::span(FSlots).first(kMaterialSlots);
    auto same = std::ranges::find_if(materials, [&](const std::optional<TItemStack>& slot) {
        return slot && slot->Item == stack->Item && slot->Count + stack->Count <= TPlayerStatus::kMaxStack;
    });
    if (same == materials.end())
        same = std::ranges::find_if(materials, [](const std::optional<TItemStack>& slot) { return !slot; });
    if (same == materials.end())
        return {};
    // The count is read before the call and the stack pointer is not used afterwards, since taking
    // everything empties that inventory slot.
    TItemStack taken = *status.TakeFromSlot(inventorySlot, stack->Count);
    if (*same)
        (*same)->Count += taken.Count;
    else
        *same = taken;
    return { static_cast<uint8_t>(inventorySlot) };
}

// Gives a bench slot back to the inventory and returns the inventory slots that changed. An empty
// result means that nothing moved.
std::vector<uint8_t> TCraftBench::Return(TPlayerStatus& status, size_t benchSlot)
{
    if (benchSlot >= FSlots.size() || !FSlots[benchSlot])
        return {};
    std::vector<uint8_t> changed = status.AddItems(FSlots[benchSlot]->Item, FSlots[benchSlot]->Count);
    // The bench slot is cleared only when the inventory reported a change; otherwise the items
    // stay where they are.
    if (!changed.empty())
        FSlots[benchSlot].reset();
    return changed;
}

// Lays out all requested rows or none, and only on an empty bench.
std::vector<uint8_t> TCraftBench::Fill(TPlayerStatus& status, const TCmMakeItem& rows)
{
    if (!Empty())
        return {};
    // Every row must be there before anything moves; two rows may draw on the same stack.
    std::map<size_t, int32_t> wanted;
    // Sums the counts per inventory slot: two rows asking 5 and 4 from slot 3 need 9 there, so a
    // stack of 8 is refused although each row alone would fit.
    for (size_t row = 0; row < kMaterialSlots; ++row)
        if (rows.Counts[row] > 0)
            wanted[rows.Slots[row]] += rows.Counts[row];
    if (wanted.empty())
        return {};
    for (auto [slot, count] : wanted)
        if (status.Item(slot) == nullptr || status.Item(slot)->Count < count)
            return {};
    std::vector<uint8_t> changed;
    for (size_t row = 0; row < kMaterialSlots; ++row)
        if (rows.Counts[row] > 0) {
            // Each row keeps its own bench slot. An inventory slot used by two rows appears twice
            // in the result.
            FSlots[row] = status.TakeFromSlot(rows.Slots[row], rows.Counts[row]);
            changed.push_back(static_cast<uint8_t>(rows.Slots[row]));
        }
    return changed;
}

// Stores a waiting product first, then forges from the materials in the same call. Slots lists the
// inventory slots changed by the storing, whatever happens after it.
TMaking TCraftBench::Make(TPlayerStatus& status)
{
    TMaking making;
    if (FSlots[kProductSlot]) {
        making.Slots = Return(status, kProductSlot);
        // Without room for the old product nothing is forged, because the new one would need the
        // same slot.
        if (making.Slots.empty())
            return { .Line = servertext::InventoryFull };
        making.Line = servertext::ProductStored;
    }
    bool noMaterials = std::ranges::none_of(
        std::span(FSlots).first(kMaterialSlots), [](const auto& slot) { return slot.has_value(); });
    // With no materials left, the call was just for collecting the product. If there was no
    // product either, it goes on, and the empty bench matches no recipe.
    if (noMaterials && !making.Slots.empty())
        return making;
    const TRecipe* recipe = Match();
    if (recipe == nullptr) {
        making.Line = servertext::WrongMaterials;
        return making;
    }
    // Done only after the match is certain, so a wrong mixture costs no materials.
    Consume(*recipe);
    FSlots[kProductSlot] = TItemStack { recipe->Product, 1 };
    making.Line = servertext::Made;
    making.Made = true;
    return making;
}

// Adds up the materials by name first, so their order and their division into stacks do not
// matter.
const TRecipe* TCraftBench::Match() const
{
    std::map<std::string, int32_t> onBench;
    for (size_t slot = 0; slot < kMaterialSlots; ++slot)
        if (FSlots[slot])
            onBench[FSlots[slot]->Item.Name] += FSlots[slot]->Count;
    for (const TRecipe& recipe : Recipes()) {
        // The number of kinds must be equal, but amounts may exceed the recipe. For the hammer, 5
        // ore and 2 wood fit, while a third kind of item beside them does not.
        bool fits = onBench.size() == recipe.Materials.size()
            && std::ranges::all_of(recipe.Materials, [&](const TItemStack& material) {
                   auto found = onBench.find(material.Item.Name);
                   return found != onBench.end() && found->second >= material.Count;
               });
        if (fits)
            return &recipe;
    }
    return nullptr;
}

// Relies on Match having found enough of each material; it does not report a shortage.
void TCraftBench::Consume(const TRecipe& recipe)
{
    for (const TItemStack& material : recipe.Materials) {
        int32_t needed = material.Count;
        for (size_t slot = 0; slot < kMaterialSlots && needed > 0; ++slot) {
            std::optional<TItemStack>& stack = FSlots[slot];
            if (!stack || !(stack->Item == material.Item))
                continue;
            // Takes from the slots in order: for 4 ore lying as 3 and 2, the first slot gives 3
            // and is cleared, the second gives 1 and keeps 1.
            int32_t used = std::min(needed, stack->Count);
            needed -= used;
            // A used-up stack must become an empty slot, since the other methods tell occupied
            // from free by the optional and not by the count.
            if ((stack->Count -= used) == 0)
                stack.reset();
        }
    }
}

} // namespace kesto
