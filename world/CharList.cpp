// TCharList: everything that stands on the current map besides the map itself (actors, ground items,
// dynamic objects, flying magic), its updates, the scene drawing, hit testing and look-ups.
#include "world/CharList.h"
#include "platform/StrUtils.h"

#include "gfx/A2Color.h"
#include "platform/Clock.h"
#include "res/BrvCls.h"
#include "world/BackScrn.h"
#include "world/Geometry.h"
#include "world/ObjectDataList.h"
#include "world/clmap.h"

#include <algorithm>
#include <iterator>

namespace kesto {

namespace {

    // Keeps the actors, items, dynamic objects and flying magic of a map and runs them through
    // each frame. Adding an actor, item or object takes an inactive one into use before a new one
    // is allocated, and removing one only clears it. UpdateAll moves everything on, UpdateEffects
    // then feeds the effects the new actor state, and DrawScene paints from the ground up and from
    // the top row down. HitTest stores the ids under the mouse that DrawLabels names. The own
    // character's id and cell and the position hold are shared with the actors through
    // FServices.World.
    constexpr int64_t kIdBase = 10000;
    constexpr int32_t kBlockingIdClass = 5;
    // The table covers the indices 103 to 120.
    constexpr int32_t kFirstNameColor = 103;
    constexpr std::array<uint16_t, 18> kNameColors = { 0x7C00, 0x0FF7, 0x73EC, 0x551D, 0xFFFF, 0xFFEE, 0x001F,
        0x3FE2, 0x667F, 0x0BFF, 0xFE9E, 0x7B21, 0xF43C, 0x12DF, 0xFE08, 0x4B98, 0x7F35, 0xD7C0 };
    constexpr uint16_t kWhite = A2RGB(31, 31, 31);

    /// The first element whose pointee is inactive, or the end.
    template <typename T> auto FirstInactive(std::vector<std::unique_ptr<T>>& list)
    {
        // The end means that every object is in use and the caller has to append one.
        return std::find_if(list.begin(), list.end(), [](const auto& object) { return !object->Active(); });
    }

    // The id is 64 bits wide so that signed and unsigned 32-bit ids both compare by value. Cleared
    // objects stay in the list, hence the test for Active. With duplicate ids the first in list
    // order is found.
    template <typename T> T* FirstActiveWithId(const std::vector<std::unique_ptr<T>>& list, int64_t id)
    {
        auto found = std::find_if(list.begin(), list.end(),
            [id](const auto& object) { return object->Active() && object->Id() == id; });
        return found == list.end() ? nullptr : found->get();
    }

    /// The part of a name before its first comma: the name without its title.
    std::string_view BareName(std::string_view name) { return name.substr(0, name.find(',')); }

} // namespace

// Id 10005 is class 5 and 10012 class 2. The remainder keeps the sign, so an id below 10000 gives
// zero or a negative class: 9995 gives -5, not 5.
int32_t IdClass(int64_t id) { return static_cast<int32_t>((id - kIdBase) % 10); }

// True for 10005, 10015, 10025 and so on. These objects block their cells and are drawn with the
// rows.
bool IsBlockingObjectId(int64_t id) { return IdClass(id) == kBlockingIdClass; }

// True for 10001, 10005, 10009 and so on; an id below 10000 leaves a remainder of zero or less and
// fails.
bool IsListedMonsterId(int64_t id) { return (id - kIdBase) % 4 == 1; }

// Index 103 gives the first entry and 120 the last; 102 and 121 already give white.
uint16_t NameColor(int32_t index)
{
    int32_t slot = index - kFirstNameColor;
    if (slot < 0 || slot >= static_cast<int32_t>(kNameColors.size()))
        return kWhite;
    return kNameColors[static_cast<size_t>(slot)];
}

// Rounds up to the next row: pixel 0 is row 0 and pixel 1 is row 1. An actor's reference point
// lies 12 pixels above its cell's top edge, so rounding up leads back to the actor's own row. The
// sum is made in 64 bits so that it cannot overflow.
int32_t SceneRow(int32_t pixelY)
{
    // The division truncates toward zero, so a point up to a cell above the map's top row still counts
    // as row 0.
    return static_cast<int32_t>((int64_t { pixelY } + kCellHeight - 1) / kCellHeight);
}

TCharList::TCharList(const TActorServices& services, TObjectDataList& objects, TA2FontClass& fonts)
    : FServices(services)
    , FObjects(objects)
    , FFonts(fonts)
{
}

TCharList::~TCharList() = default;

// Actors, items and objects stay allocated for reuse, while flying magic is destroyed. It must
// therefore not run from within a magic's own update.
void TCharList::Clear()
{
    for (auto& item : FItems)
        item->Clear();
    for (auto& actor : FActors)
        actor->Clear();
    for (auto& object : FDynamicObjects)
        object->Clear();
    FFlyingMagic.clear();
    // Id 0 stands for nothing under the mouse.
    FMouseActorId = 0;
    FMouseItemId = 0;
    FMouseObjectId = 0;
}

// ----- Actors -----

TCharClass& TCharList::AddActor(
    std::string_view name, int32_t id, const TFeature& feature, int32_t x, int32_t y, int32_t dir)
{
    auto slot = FirstInactive(FActors);
    if (slot == FActors.end()) {
        FActors.push_back(std::make_unique<TCharClass>(FServices));
        // The append may have moved the vector's storage, so the iterator is taken anew. The
        // actors themselves are held by pointer and stay where they are.
        slot = std::prev(FActors.end());
    }
    (*slot)->Initialize(name, id, feature, x, y, dir);
    return **slot;
}

// The object may be reused for another arrival after RemoveActor, so keep the id rather than the
// pointer.
TCharClass* TCharList::FindActor(int32_t id) { return FirstActiveWithId(FActors, id); }

const TCharClass* TCharList::FindActiveActor(int64_t id) const { return FirstActiveWithId(FActors, id); }

// An unknown id is ignored.
void TCharList::RemoveActor(int32_t id)
{
    if (TCharClass* actor = FindActor(id))
        actor->Clear();
}

// ----- Items -----

TItemClass& TCharList::AddItem(
    std::string_view name, uint8_t kind, uint8_t color, int32_t image, int32_t x, int32_t y, int32_t id)
{
    // Same reuse as in AddActor: a cleared item is taken before the list grows.
    auto slot = FirstInactive(FItems);
    if (slot == FItems.end()) {
        FItems.push_back(std::make_unique<TItemClass>());
        slot = std::prev(FItems.end());
    }
    (*slot)->Initialize(name, kind, color, image, x, y, id, FServices.SpriteCache);
    return **slot;
}

TItemClass* TCharList::FindItem(int32_t id) { return FirstActiveWithId(FItems, id); }

void TCharList::RemoveItem(int32_t id)
{
    if (TItemClass* item = FindItem(id))
        item->Clear();
}

void TCharList::ChangeItemImage(TItemClass& item, int32_t image, uint8_t color)
{
    item.ChangeImage(image, color, FServices.SpriteCache);
}

// ----- Dynamic objects -----

TDynamicObject& TCharList::AddDynamicObject(std::string_view name, int32_t id,
    const TDynamicObjectShape& shape, uint8_t mode, uint16_t first, uint16_t last, int32_t image, int32_t x,
    int32_t y)
{
    // A cleared object already has its effect cache and clock from construction; Initialize sets
    // the rest again.
    auto slot = FirstInactive(FDynamicObjects);
    if (slot == FDynamicObjects.end()) {
        FDynamicObjects.push_back(std::make_unique<TDynamicObject>(FServices.EffectCache, FServices.Clock));
        slot = std::prev(FDynamicObjects.end());
    }
    (*slot)->Initialize(name, id, shape, mode, first, last, image, x, y, Random());
    return **slot;
}

void TCharList::SetDynamicObjectFrames(int32_t id, uint8_t mode, uint16_t first, uint16_t last)
{
    auto found = std::find_if(FDynamicObjects.begin(), FDynamicObjects.end(),
        [id](const auto& object) { return object->Id() == id; });
    if (found != FDynamicObjects.end())
        (*found)->SetFrames(mode, first, last);
}

TDynamicObject* TCharList::FindDynamicObject(int32_t id) { return FirstActiveWithId(FDynamicObjects, id); }

void TCharList::RemoveDynamicObject(int32_t id)
{
    if (TDynamicObject* object = FindDynamicObject(id))
        object->Clear();
}

// ----- Flying magic -----

TMovingMagicClass& TCharList::StartMovingMagic(const TMovingMagicLaunch& launch)
{
    // The magic gets this list to work with. It may be appended while UpdateAll runs another
    // magic; that one stays at its address because the vector holds pointers.
    FFlyingMagic.push_back(std::make_unique<TMovingMagicClass>(*this));
    TMovingMagicClass& magic = *FFlyingMagic.back();
    magic.Start(launch);
    return magic;
}

// Gives the actor's world-pixel reference point. On id 0 or an actor that is gone it returns false
// and leaves x and y as they were.
bool TCharList::GetActorScreenPosition(uint32_t id, int32_t& x, int32_t& y) const
{
    if (id == 0)
        return false;
    const TCharClass* actor = FindActiveActor(id);
    if (actor == nullptr)
        return false;
    x = actor->PixelX();
    y = actor->PixelY();
    return true;
}

// Only stores the effect; DrawActor starts it when the actor is next drawn. Nothing happens when
// the actor has left meanwhile.
void TCharList::SetPendingEffect(uint32_t id, uint16_t effect, uint8_t kind)
{
    if (auto* actor = FirstActiveWithId(FActors, id))
        actor->SetPendingEffect(effect, kind);
}

void TCharList::AddMovingMagic(const TMovingMagicLaunch& launch) { StartMovingMagic(launch); }

TA2ImageLib* TCharList::GetImageLib(std::string_view name, int32_t tick)
{
    return FServices.SpriteCache.GetImageLib(name, tick);
}

TRandom& TCharList::Random() { return FServices.BackScreen.Random(); }

// ----- Every frame -----

void TCharList::HoldPositions(const std::array<uint8_t, kCheckBytes>& check)
{
    FCheck = check;
    // From now on actors keep new positions pending, until UpdateAll finds a non-zero byte in
    // FCheck.
    FServices.World.HoldPositions = true;
}

void TCharList::UpdateAll(int32_t tick)
{
    // Releases the hold before the actors are updated below, so their pending positions are
    // applied in this same pass. Zeroing the bytes makes one check release one hold; while they
    // are all zero, the hold stays.
    if (std::any_of(FCheck.begin(), FCheck.end(), [](uint8_t byte) { return byte != 0; })) {
        FServices.World.HoldPositions = false;
        FCheck.fill(0);
    }
    // By index from the back: a spray appends its shots while it is updated.
    for (size_t i = FFlyingMagic.size(); i-- > 0;) {
        // The reference survives an append because the object is on the heap. Shots appended now
        // lie beyond the starting index and get their first update in the next call.
        TMovingMagicClass& magic = *FFlyingMagic[i];
        if (!magic.Active())
            continue;
        // A magic whose update ends in phase 3 stays active, and so is still drawn, until the next
        // call stops it.
        if (magic.Phase() == 3)
            magic.Stop();
        else
            magic.Update(tick);
    }
    for (auto& actor : FActors) {
        if (actor->Active())
            actor->Update(tick);
    }
    for (auto& object : FDynamicObjects) {
        if (object->Active())
            object->Update(tick, FServices.SpriteCache);
    }
}

void TCharList::UpdateEffects(int32_t tick)
{
    for (auto& actor : FActors) {
        // EffectActor describes the actor as it is now, so this belongs after UpdateAll if the
        // effects are to follow the new position.
        if (actor->Active())
            actor->Effects().Update(actor->EffectActor());
    }
    for (auto& object : FDynamicObjects)
        object->UpdateEffect(tick);
}

// DrawRow draws actors in list order, so with the dead in front the living of the same row cover
// them. Swapping keeps the order of the dead but not of the living: A, dead1, B, dead2 becomes
// dead1, dead2, B, A. Only pointers move, so references to actors stay valid.
void TCharList::MoveDeadToFront()
{
    size_t front = 0;
    for (size_t i = 0; i < FActors.size(); ++i) {
        const TCharClass& actor = *FActors[i];
        if (actor.Active() && actor.Feature().State == TFeature::kStateDead)
            std::swap(FActors[front++], FActors[i]);
    }
}

void TCharList::DrawScene(int32_t tick)
{
    TBackScreen& screen = FServices.BackScreen;
    // Items that do not stand lie flat and go first, below everything else; standing ones wait for
    // their row.
    for (const auto& item : FItems) {
        if (item->Active() && item->ItemKind() != TItemClass::kKindStanding)
            item->Draw(screen);
    }
    MoveDeadToFront();
    // Drawn before the rows, so map objects and actors cover flying magic.
    for (const auto& magic : FFlyingMagic) {
        if (magic->Active())
            magic->Draw(screen, tick);
    }
    const TMap& map = FServices.Map;
    // Rows go from top to bottom, so what stands nearer the lower edge covers what is behind it.
    for (int32_t row = map.CenterY() + kFirstRow; row <= map.CenterY() + kLastRow; ++row)
        DrawRow(row, tick);
    // A second pass over the same cells, so that no later row paints over a label.
    for (int32_t row = map.CenterY() + kFirstRow; row <= map.CenterY() + kLastRow; ++row) {
        for (int32_t column = map.CenterX() + kFirstColumn; column <= map.CenterX() + kLastColumn; ++column)
            FMapLabels.DrawCell(screen, FFonts, map, column, row);
    }
}

void TCharList::DrawRow(int32_t row, int32_t tick)
{
    TBackScreen& screen = FServices.BackScreen;
    const TMap& map = FServices.Map;
    int32_t centreX = map.CenterX();
    for (int32_t column = centreX + kFirstColumn; column <= centreX + kLastColumn; ++column) {
        // ObjectId 0 marks a cell without an object.
        if (map.GetCell(column, row).ObjectId != 0)
            map.DrawObject(screen, FObjects, column, row, tick);
    }
    for (const auto& object : FDynamicObjects) {
        if (object->Active() && IsBlockingObjectId(object->Id()) && object->CellY() == row)
            object->Draw(screen);
    }
    for (auto& actor : FActors) {
        // The row comes from the pixel position and not from CellY: a walking actor takes its new
        // cell at once while its picture is still on the way, and it must be sorted where it is
        // seen.
        if (actor->Active() && SceneRow(actor->PixelY()) == row)
            DrawActor(*actor, tick);
    }
    for (const auto& item : FItems) {
        if (item->Active() && item->ItemKind() == TItemClass::kKindStanding && item->CellY() == row)
            item->Draw(screen);
    }
}

void TCharList::DrawActor(TCharClass& actor, int32_t tick)
{
    TBackScreen& screen = FServices.BackScreen;
    // Must precede the effect drawing below, or the pending effect would show a frame late.
    actor.StartPendingEffect();
    // An actor drawn for its own player only keeps its effects to that player too.
    bool effectsShown = actor.Feature().DrawMode != 1 || actor.Id() == FServices.World.MyId;
    // Both effect passes use this one snapshot, so the layers behind and in front of the actor
    // agree on its position.
    TEffectActor effectActor = actor.EffectActor();
    if (effectsShown)
        actor.Effects().Draw(screen, effectActor, kEffectBackLayers);
    actor.Draw(tick);
    if (effectsShown)
        actor.Effects().Draw(screen, effectActor, kEffectFrontLayers);
}

void TCharList::DrawLabels()
{
    TBackScreen& screen = FServices.BackScreen;
    for (const auto& object : FDynamicObjects) {
        if (object->Active() && object->Id() == FMouseObjectId && !object->Name().empty()) {
            screen.DrawName(object->PixelX(), kWhite, object->Name(), object->PixelY());
            // One object name is enough, even if ids repeat.
            break;
        }
    }
    if (const TItemClass* item = FirstActiveWithId(FItems, FMouseItemId))
        screen.DrawName(item->PixelX(), kWhite, item->Name(), item->PixelY());
    for (const auto& actor : FActors) {
        // Only normally drawn actors show a name; hidden and shimmering ones do not give theirs
        // away under the mouse.
        if (actor->Active() && actor->Feature().DrawMode == 0 && actor->Id() == FMouseActorId)
            screen.DrawName(
                actor->PixelX(), NameColor(actor->Feature().NameColor), actor->Name(), actor->PixelY());
    }
    // Speech needs no mouse and comes last, so bubbles lie over the names.
    for (const auto& actor : FActors) {
        if (actor->Active() && actor->SpeechLines().Count() > 0)
            screen.DrawSpeech(actor->PixelX(), actor->SpeechColor(), actor->SpeechLines(), actor->PixelY());
    }
}

// Takes world pixels, as the actors' own test does. No loop stops at a hit, so the last one in
// list order wins; with the dead moved to the front, a living actor wins over a dead one beneath
// it. The three ids are found independently, so an item and an actor can both be set.
void TCharList::HitTest(int32_t x, int32_t y)
{
    FMouseItemId = 0;
    for (const auto& item : FItems) {
        if (item->HitTest(x, y))
            FMouseItemId = item->Id();
    }
    FMouseObjectId = 0;
    for (const auto& object : FDynamicObjects) {
        if (object->HitTest(x, y))
            FMouseObjectId = object->Id();
    }
    FMouseActorId = 0;
    for (auto& actor : FActors) {
        if (actor->Active() && actor->HitTest(x, y))
            FMouseActorId = actor->Id();
    }
}

// Dead actors block as well, and a position still pending does not count. Of the items only
// standing ones block, and a blocking object may cover several cells. The map's own cells are not
// consulted, so the caller has to check those.
bool TCharList::IsCellFree(int32_t x, int32_t y) const
{
    for (const auto& actor : FActors) {
        if (actor->Active() && actor->CellX() == x && actor->CellY() == y)
            return false;
    }
    for (const auto& item : FItems) {
        if (item->Active() && item->ItemKind() == TItemClass::kKindStanding && item->CellX() == x
            && item->CellY() == y)
            return false;
    }
    for (const auto& object : FDynamicObjects) {
        if (object->Active() && IsBlockingObjectId(object->Id()) && object->Covers(x, y))
            return false;
    }
    return true;
}

// ----- Look-ups of the assistant -----

bool TCharList::IsTarget(const TCharClass& actor, int32_t range) const
{
    const TActorWorld& world = FServices.World;
    // The distance counts from the own character's reported cell, and a target exactly at the
    // range still qualifies.
    return actor.Active() && IdClass(actor.Id()) != kIgnoredIdClass && actor.Id() != world.MyId
        && actor.Feature().State != TFeature::kStateDead
        && CellDistance(world.MyX, world.MyY, actor.CellX(), actor.CellY()) <= range;
}

// Returns the first match in list order, which need not be the nearest and can change when
// MoveDeadToFront reorders the list.
TCharClass* TCharList::FindActorInRange(int32_t range)
{
    for (auto& actor : FActors) {
        if (IsTarget(*actor, range))
            return actor.get();
    }
    return nullptr;
}

// The name must match exactly, including case, and be given without its comma part: "Wolf" finds
// "Wolf,Elder".
TCharClass* TCharList::FindActorByNameInRange(std::string_view name, int32_t range)
{
    for (auto& actor : FActors) {
        if (IsTarget(*actor, range) && BareName(actor->Name()) == name)
            return actor.get();
    }
    return nullptr;
}

// One name per line, with a line break after the last one too. Names repeat when several actors
// share one, and dead monsters are listed as well.
std::string TCharList::ListMonsterNames() const
{
    constexpr uint8_t kMonsterKind = 3;
    std::string names;
    for (const auto& actor : FActors) {
        if (!actor->Active() || IdClass(actor->Id()) == kIgnoredIdClass || actor->Id() == FServices.World.MyId
            || actor->Feature().Kind != kMonsterKind || !IsListedMonsterId(actor->Id()))
            continue;
        std::string_view name = BareName(actor->Name());
        // A name that starts with a comma has an empty bare part and would leave a blank line.
        if (!name.empty()) {
            names += name;
            names += "\r\n";
        }
    }
    return names;
}

std::optional<int32_t> TCharList::AutoPickUp(std::span<const std::string> pickLines, bool reverse)
{
    constexpr uint32_t kPickInterval = 500;
    constexpr uint32_t kPickDelay = 300;
    constexpr int32_t kPickRange = 3;
    // Images of this number are never picked up.
    constexpr int32_t kUnpickableImage = 69;
    uint32_t now = FServices.Clock.Milliseconds();
    // Compared as a difference, so the millisecond counter may wrap.
    if (FPicked && static_cast<int32_t>(now - FNextPickTime) < 0)
        return std::nullopt;
    FPicked = true;
    // Set before the checks below, so a call that finds nothing, or a dead character, also waits
    // 500 ms before the list is searched again.
    FNextPickTime = now + kPickInterval;
    const TActorWorld& world = FServices.World;
    const TCharClass* own = FindActiveActor(world.MyId);
    if (own == nullptr || own->Feature().State == TFeature::kStateDead)
        return std::nullopt;
    for (const auto& item : FItems) {
        if (!item->Active() || item->ItemKind() != TItemClass::kKindOrdinary
            || item->ImageNumber() == kUnpickableImage
            || CellDistance(world.MyX, world.MyY, item->CellX(), item->CellY()) > kPickRange)
            continue;
        // Compares only what stands before the colon: "Gold : 25" gives "Gold". Without a colon
        // the whole name is used.
        std::string_view name = Trim(std::string_view(item->Name()).substr(0, item->Name().find(':')));
        bool listed = std::any_of(pickLines.begin(), pickLines.end(),
            [name](const std::string& line) { return Trim(line) == name; });
        // Without reverse the listed names are picked, with it all others; an empty list with
        // reverse set accepts every ordinary item that passed the checks above.
        if (listed != reverse) {
            // After a pick the next search waits 500 + 300 = 800 ms.
            FNextPickTime += kPickDelay;
            // Only the id is handed out. The item stays in the list, so a later call can return it
            // again until it is removed.
            return item->Id();
        }
    }
    return std::nullopt;
}

} // namespace kesto
