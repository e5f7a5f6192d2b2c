// TCharList: everything that stands on the current map besides the map itself (actors, ground items,
// dynamic objects, flying magic), its updates, the scene drawing, hit testing and look-ups.
#pragma once

#include "world/CharCls.h"
#include "world/DynamicObject.h"
#include "world/ItemClass.h"
#include "world/MapLabels.h"
#include "world/MovingMagicClass.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TA2FontClass;
class TObjectDataList;

/// The class in the decimal tail of a server id: (id - 10000) mod 10, with the sign of id - 10000.
int32_t IdClass(int64_t id);
/// Actors of class 0 are never targeted or listed by the assistant.
inline constexpr int32_t kIgnoredIdClass = 0;
/// Dynamic objects of this class are drawn and block their cells; others are only updated and hit.
bool IsBlockingObjectId(int64_t id);
/// The actors whose names the assistant lists: (id - 10000) mod 4 = 1.
bool IsListedMonsterId(int64_t id);
/// The colour of an actor's name under the mouse, by the NameColor of its appearance.
uint16_t NameColor(int32_t index);
/// The row of objects an actor is drawn with: (pixelY + 23) / 24, truncated toward zero.
int32_t SceneRow(int32_t pixelY);

/// Objects are never removed while a map is shown: a removed actor, item or dynamic object is cleared and
/// the next arrival reuses the first inactive one. Look-ups return the first active object with an id.
class TCharList final : public IMovingMagicHost {
public:
    /// Rows and columns of map objects around the centre cell the scene draws.
    static constexpr int32_t kFirstRow = -12;
    static constexpr int32_t kLastRow = 21;
    static constexpr int32_t kFirstColumn = -19;
    static constexpr int32_t kLastColumn = 11;
    static constexpr size_t kCheckBytes = 16;

    /// The services, the object library and the fonts of the map labels must outlive the list.
    TCharList(const TActorServices& services, TObjectDataList& objects, TA2FontClass& fonts);
    ~TCharList() override;
    TCharList(const TCharList&) = delete;
    TCharList& operator=(const TCharList&) = delete;

    /// A new map: clears every actor, item and dynamic object and frees the flying magic.
    void Clear();

    // Actors.
    TCharClass& AddActor(
        std::string_view name, int32_t id, const TFeature& feature, int32_t x, int32_t y, int32_t dir);
    TCharClass* FindActor(int32_t id);
    void RemoveActor(int32_t id);
    /// In list order; the scene moves the dead to the front.
    const std::vector<std::unique_ptr<TCharClass>>& Actors() const { return FActors; }

    // Items.
    TItemClass& AddItem(
        std::string_view name, uint8_t kind, uint8_t color, int32_t image, int32_t x, int32_t y, int32_t id);
    TItemClass* FindItem(int32_t id);
    void RemoveItem(int32_t id);
    void ChangeItemImage(TItemClass& item, int32_t image, uint8_t color);
    const std::vector<std::unique_ptr<TItemClass>>& Items() const { return FItems; }

    // Dynamic objects.
    TDynamicObject& AddDynamicObject(std::string_view name, int32_t id, const TDynamicObjectShape& shape,
        uint8_t mode, uint16_t first, uint16_t last, int32_t image, int32_t x, int32_t y);
    /// The first object with that id, active or not, takes the mode and frame range.
    void SetDynamicObjectFrames(int32_t id, uint8_t mode, uint16_t first, uint16_t last);
    TDynamicObject* FindDynamicObject(int32_t id);
    void RemoveDynamicObject(int32_t id);
    const std::vector<std::unique_ptr<TDynamicObject>>& DynamicObjects() const { return FDynamicObjects; }

    /// The place names of the last labels message.
    void SetMapLabels(const TSmMapLabels& message) { FMapLabels.SetLabels(message); }
    const TMapLabels& MapLabels() const { return FMapLabels; }

    // Flying magic.
    TMovingMagicClass& StartMovingMagic(const TMovingMagicLaunch& launch);
    const std::vector<std::unique_ptr<TMovingMagicClass>>& FlyingMagic() const { return FFlyingMagic; }

    /// Holds new actor positions as pending until an update after a check with non-zero bytes arrives.
    void HoldPositions(const std::array<uint8_t, kCheckBytes>& check);

    // Every frame.
    /// Releases the position hold, advances flying magic (dropping the finished), actors and dynamic
    /// objects.
    void UpdateAll(int32_t tick);
    void UpdateEffects(int32_t tick);
    /// Items on the ground, flying magic, then row by row: map objects, blocking dynamic objects, actors and
    /// standing items, so that what stands lower covers what stands higher; the map labels last.
    void DrawScene(int32_t tick);
    /// Names of what is under the mouse and every speech bubble.
    void DrawLabels();
    /// Finds the item, dynamic object and actor under world pixel (x, y); the last in list order wins.
    void HitTest(int32_t x, int32_t y);
    /// No actor, standing item or blocking dynamic object on cell (x, y).
    bool IsCellFree(int32_t x, int32_t y) const;

    /// 0 when nothing is under the mouse.
    int32_t MouseActorId() const { return FMouseActorId; }
    int32_t MouseItemId() const { return FMouseItemId; }
    int32_t MouseObjectId() const { return FMouseObjectId; }

    // Look-ups of the assistant.
    /// The first living actor other than the own one, not of the ignored class, within `range` cells.
    TCharClass* FindActorInRange(int32_t range);
    /// The same, with the name up to its first comma equal to `name`.
    TCharClass* FindActorByNameInRange(std::string_view name, int32_t range);
    /// The names (up to the first comma) of the listed monsters, each followed by CR LF.
    std::string ListMonsterNames() const;
    /// The assistant's pick step, at most every 500 ms: the id of the first ordinary item within 3 cells
    /// of the living own actor whose name (before ":", trimmed) is in the pick list, or with `reverse`
    /// is not, for the caller to click; the next step then waits 300 ms longer.
    std::optional<int32_t> AutoPickUp(std::span<const std::string> pickLines, bool reverse);

    // IMovingMagicHost.
    bool GetActorScreenPosition(uint32_t id, int32_t& x, int32_t& y) const override;
    void SetPendingEffect(uint32_t id, uint16_t effect, uint8_t kind) override;
    void AddMovingMagic(const TMovingMagicLaunch& launch) override;
    TA2ImageLib* GetImageLib(std::string_view name, int32_t tick) override;
    TRandom& Random() override;

private:
    const TCharClass* FindActiveActor(int64_t id) const;
    /// A candidate of the assistant: active, not ignored, not the own actor, alive and within range.
    bool IsTarget(const TCharClass& actor, int32_t range) const;
    void MoveDeadToFront();
    void DrawRow(int32_t row, int32_t tick);
    void DrawActor(TCharClass& actor, int32_t tick);

    TActorServices FServices;
    TObjectDataList& FObjects;
    TA2FontClass& FFonts;
    TMapLabels FMapLabels;
    std::vector<std::unique_ptr<TCharClass>> FActors;
    std::vector<std::unique_ptr<TItemClass>> FItems;
    std::vector<std::unique_ptr<TDynamicObject>> FDynamicObjects;
    std::vector<std::unique_ptr<TMovingMagicClass>> FFlyingMagic;
    std::array<uint8_t, kCheckBytes> FCheck {};
    int32_t FMouseActorId = 0;
    int32_t FMouseItemId = 0;
    int32_t FMouseObjectId = 0;
    /// The system millisecond count before which no pick step runs.
    uint32_t FNextPickTime = 0;
    bool FPicked = false;
};

} // namespace kesto
