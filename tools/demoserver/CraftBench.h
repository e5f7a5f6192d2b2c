// TCraftBench: one player's smithing bench: the skill window's four material slots and its product.
#pragma once

#include "net/ClientRecords.h"
#include "net/uWindowMsg.h"
#include "tools/demoserver/PlayerStatus.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kesto {

/// What the smith can make: the product and the materials it takes.
struct TRecipe {
    TItemDef Product {};
    std::vector<TItemStack> Materials {};
};

/// What making did: the line the skill window shows at the end, whether it made something, and the
/// inventory slots that changed.
struct TMaking {
    std::string_view Line {};
    bool Made = false;
    std::vector<uint8_t> Slots {};
};

/// Materials move between the inventory and the bench whole, so nothing is lost or made twice: what
/// leaves one side arrives on the other, or nothing moves.
class TCraftBench {
public:
    static constexpr size_t kMaterialSlots = 4;
    static constexpr size_t kProductSlot = 4;

    static const std::vector<TRecipe>& Recipes();
    /// SM_SKILL1: the smith's hammer, job and grade.
    static TSmSkill1 Opening();

    /// SM_SKILL3 of slot 0..4.
    TSmSkill3 SlotRecord(size_t slot) const;
    bool Empty() const;

    /// Moves the inventory slot's stack onto the stack of the same material or the first free material
    /// slot; the inventory slot when it moved, else none.
    std::vector<uint8_t> Put(TPlayerStatus& status, size_t inventorySlot);
    /// Moves a bench slot's stack (material or product) into the inventory; the slots changed.
    std::vector<uint8_t> Return(TPlayerStatus& status, size_t benchSlot);
    /// Fills the empty bench from the inventory: row i takes counts[i] of slots[i] into material slot i
    /// (rows with count 0 are unused). All rows or none; the slots changed.
    std::vector<uint8_t> Fill(TPlayerStatus& status, const TCmMakeItem& rows);
    /// A product still on the bench goes to the inventory first; then the materials, when they are a
    /// recipe's, become its product (what is left over stays).
    TMaking Make(TPlayerStatus& status);

private:
    /// The recipe whose materials are all on the bench, and nothing else; nullptr when none is.
    const TRecipe* Match() const;
    void Consume(const TRecipe& recipe);

    std::array<std::optional<TItemStack>, kMaterialSlots + 1> FSlots {};
};

} // namespace kesto
