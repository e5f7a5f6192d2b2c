// The demo world: players, what each of them sees, walking, chat and the world's timer.
//
// Sections: set-up and ids; views; players; walking; chat; the timer.
#include "tools/demoserver/ServerWorld.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StrUtils.h"
#include "tools/demoserver/ServerTexts.h"
#include "world/Geometry.h"

#include <algorithm>
#include <cstdlib>

namespace kesto {

namespace {

    constexpr uint8_t kPlayerKind = 1;
    constexpr uint8_t kMonsterKind = 3;
    constexpr uint8_t kHumanoidScript = 0;
    constexpr uint8_t kMonsterScript = 1;
    /// Layer 1 carries the hair pictures ("b1G"/"o1G"); layer 0 the body and clothes of picture 0.
    constexpr size_t kHairLayer = 1;
    constexpr uint16_t kNpcNameColor = 104;
    constexpr uint16_t kMonsterNameColor = 103;
    constexpr uint16_t kShoutColor = 32640;
    constexpr const char* kMusic = "village.wav";
    // How many cells from the start cell NearestFree looks before it gives up; at 6 it covers a
    // square of 13 by 13 cells.
    constexpr int32_t kStartSearch = 6;

    // The common base for players and NPCs; fields not set here keep the defaults of TFeature.
    TFeature HumanFeature(uint8_t sex)
    {
        TFeature feature;
        feature.Kind = kPlayerKind;
        feature.AnimationSet = kHumanoidScript;
        feature.Sex = sex;
        feature.AttackMotion = TServerWorld::kAttackMotion;
        feature.Layers[kHairLayer].Image = 1;
        return feature;
    }

    // Look means something different for each role: the clothes' colour index for an NPC, the
    // sprite library for a monster. The colour is narrowed to 8 bits, so an NPC's Look must stay
    // below 256; the sprite number is passed on as it is.
    TFeature CreatureFeature(const TSpawn& spawn)
    {
        if (spawn.Role == TCreatureRole::Npc) {
            TFeature feature = HumanFeature(0);
            feature.Layers[0].Color = static_cast<uint8_t>(spawn.Look);
            feature.NameColor = kNpcNameColor;
            return feature;
        }
        TFeature feature;
        feature.Kind = kMonsterKind;
        feature.AnimationSet = kMonsterScript;
        feature.MonsterSprite = spawn.Look;
        feature.NameColor = kMonsterNameColor;
        return feature;
    }

} // namespace

// ---- Set-up and ids ---------------------------------------------------------------------------------

TServerWorld::TServerWorld(
    const TDemoMap& map, TWalkGrid grid, const TPopulation& population, const IClock& clock, uint32_t seed)
    : FMap(map)
    , FGrid(std::move(grid))
    , FClock(clock)
    , FRandom(seed)
    , FWeatherMs(clock.Milliseconds() + kWeatherPauseMs)
{
    // The actor gets its own copy of the position, while Spawn keeps the original cell for the
    // return after death. Each creature's first action falls at a random moment within
    // kCreaturePauseMs, so that they do not all act on the same tick.
    for (const TSpawn& spawn : population.Creatures) {
        TIdClass kind = spawn.Role == TCreatureRole::Npc ? TIdClass::Npc : TIdClass::Monster;
        TActor actor { NewId(kind), spawn.Name, spawn.X, spawn.Y, kSouth, CreatureFeature(spawn) };
        FCreatures.push_back({ .Actor = actor,
            .Spawn = spawn,
            .Life = spawn.Life,
            .NextMs = clock.Milliseconds() + static_cast<uint32_t>(Random(kCreaturePauseMs)) });
    }
    for (const TItemSpawn& item : population.Items)
        FItems.push_back({ .Id = NewId(TIdClass::Item), .Item = item.Item, .X = item.X, .Y = item.Y });
    for (const TChestSpawn& chest : population.Chests)
        FChests.push_back({ .Id = NewId(TIdClass::Object), .Name = chest.Name, .X = chest.X, .Y = chest.Y });
}

// The step of 20 is a multiple of both 10 and 4, as is the base of 10000 of 4, so the serial drops
// out of both remainders and `kind` alone decides them. The first serial, 1, gives 10020 + kind,
// the next 10040 + kind. The serial only rises here, so a leaver's id does not pass to the next
// arrival.
uint32_t TServerWorld::NewId(TIdClass kind)
{
    // The client reads an id's class from (id - 10000) mod 10 (5: a drawn, blocking object; 0: never
    // the assistant's target) and mod 4 (1: a monster it lists), so each class has its own residue.
    return 10000 + 20 * ++FNextSerial + static_cast<uint32_t>(kind);
}

// A number from 0 to below - 1. For 1, 0 or a negative bound it returns 0 without drawing from the
// generator, as the distribution needs a range that is not empty.
int32_t TServerWorld::Random(int32_t below)
{
    return below <= 1 ? 0 : std::uniform_int_distribution<int32_t>(0, below - 1)(FRandom);
}

// ---- Views ------------------------------------------------------------------------------------------

TServerWorld::TThing TServerWorld::ThingOf(const TActor& actor, bool present) const
{
    // The lambda holds a reference, so the thing must be used while the actor is still in place.
    // The record is built only when Show is called, from the actor's state at that moment; the
    // position used for the view test is copied now.
    return { actor.Id, actor.X, actor.Y, present, SM_HIDE, [&actor] {
                return TSmShow { .Id = actor.Id,
                    .Direction = actor.Direction,
                    .X = static_cast<uint16_t>(actor.X),
                    .Y = static_cast<uint16_t>(actor.Y),
                    .Feature = actor.Feature,
                    .Name = actor.Name };
            } };
}

// Present comes from the item itself, so an item that was taken stays in the list and is hidden
// from viewers until Tick brings it back.
TServerWorld::TThing TServerWorld::ThingOf(const TGroundItem& item) const
{
    return { item.Id, item.X, item.Y, item.Present, SM_HIDEITEM, [&item] {
                return TSmShowItem { .Id = item.Id,
                    .Name = item.Item.Name,
                    .X = static_cast<uint16_t>(item.X),
                    .Y = static_cast<uint16_t>(item.Y),
                    .Image = item.Item.Image,
                    .Color = item.Item.Color,
                    .Kind = kOrdinaryItem };
            } };
}

// A chest is always present. First and last frame are the same, so the client gets a still picture
// of the open or the closed chest.
TServerWorld::TThing TServerWorld::ThingOf(const TChest& chest) const
{
    return { chest.Id, chest.X, chest.Y, true, SM_HIDEDYNAMICOBJECT, [&chest] {
                uint16_t frame = chest.Open ? kChestOpenFrame : 0;
                return TSmShowDynamicObject { .Id = chest.Id,
                    .Name = chest.Name,
                    .X = static_cast<uint16_t>(chest.X),
                    .Y = static_cast<uint16_t>(chest.Y),
                    .Image = kChestImage,
                    .FirstFrame = frame,
                    .LastFrame = frame };
            } };
}

// Absent things are visited too, with Present false: Sync needs them to send the hide record to a
// viewer who still has them on screen.
void TServerWorld::ForEachThing(const std::function<void(const TThing&)>& visit) const
{
    for (const auto& [id, player] : FPlayers)
        visit(ThingOf(player.Actor, player.Announced));
    for (const TCreature& creature : FCreatures)
        visit(ThingOf(creature.Actor, creature.State != TCreatureState::Gone));
    for (const TGroundItem& item : FItems)
        visit(ThingOf(item));
    for (const TChest& chest : FChests)
        visit(ThingOf(chest));
}

// The view is a square with the viewer at its centre, and cells exactly kViewRange away still
// count.
bool TServerWorld::InView(const TActor& viewer, int32_t x, int32_t y)
{
    return std::abs(viewer.X - x) <= kViewRange && std::abs(viewer.Y - y) <= kViewRange;
}

// Brings one viewer's client in line with one thing. Seen mirrors what that client has been shown:
// newly visible sends Show, no longer visible sends the hide code, and no change sends nothing.
// The result is true only if the viewer had the thing before and still has it, which is when an
// update record makes sense: a fresh Show already carries the new state.
bool TServerWorld::Sync(TWorldPlayer& viewer, const TThing& thing)
{
    bool seen = viewer.Seen.contains(thing.Id);
    bool visible = thing.Present && InView(viewer.Actor, thing.X, thing.Y);
    if (visible && !seen) {
        viewer.Seen.insert(thing.Id);
        viewer.Send(thing.Show());
    } else if (seen && !visible) {
        viewer.Seen.erase(thing.Id);
        viewer.Send(TSmHide { .Code = thing.HideCode, .Id = thing.Id });
    }
    return seen && visible;
}

// For when the viewer has moved or just arrived: checks all things against this one player.
// Propagate is the counterpart for one changed thing and all players.
void TServerWorld::RefreshView(TWorldPlayer& player)
{
    ForEachThing([&](const TThing& thing) {
        if (thing.Id != player.Actor.Id)
            Sync(player, thing);
    });
}

// Call it after the thing has changed. Whoever keeps it in view gets `update`; whoever gains or
// loses it gets Show or the hide record instead. A monster that steps into view is thus shown on
// its new cell without a move record. Sync stands before the test of `update` so that it runs even
// when there is none. The player who is the thing gets nothing.
void TServerWorld::Propagate(const TThing& thing, const std::optional<TServerRecord>& update)
{
    for (auto& [id, player] : FPlayers)
        if (id != thing.Id && player.Announced && Sync(player, thing) && update)
            player.Send(*update);
}

// Goes to the player with this id, if there is one, and to those whose client currently shows it.
// Unlike Propagate it includes the player concerned and leaves Seen alone.
void TServerWorld::ToViewers(uint32_t id, const TServerRecord& record)
{
    for (auto& [playerId, player] : FPlayers)
        if (playerId == id || player.Seen.contains(id))
            player.Send(record);
}

void TServerWorld::ToAll(const TServerRecord& record)
{
    for (auto& [id, player] : FPlayers)
        if (player.Announced)
            player.Send(record);
}

// Judged by distance alone, so a player hears a sound in range even if its source is not on their
// screen, and hears their own sounds too.
void TServerWorld::SoundAt(int32_t x, int32_t y, const std::string& file)
{
    TSmSoundEffect sound { .FileName = file, .X = static_cast<int16_t>(x), .Y = static_cast<int16_t>(y) };
    for (auto& [id, player] : FPlayers)
        if (player.Announced && InView(player.Actor, x, y))
            player.Send(sound);
}

void TServerWorld::Tell(TWorldPlayer& player, const std::string& big5)
{
    player.Send(TSmSay { .Color = kInfoColor, .Text = big5 });
}

// The pointer leads into FPlayers, so it must not be kept beyond a Leave of that player.
TServerWorld::TWorldPlayer* TServerWorld::FindPlayer(uint32_t id)
{
    auto found = FPlayers.find(id);
    return found == FPlayers.end() ? nullptr : &found->second;
}

// Both names are lowered by the Big5-aware routine, which makes the search ignore case. A player
// who is admitted but not yet announced is not found.
TServerWorld::TWorldPlayer* TServerWorld::FindPlayerByName(std::string_view name)
{
    std::string wanted = LowerCaseBig5(name);
    for (auto& [id, player] : FPlayers)
        if (player.Announced && LowerCaseBig5(player.Actor.Name) == wanted)
            return &player;
    return nullptr;
}

// Players block a cell from Admit on, even before they are announced. Creatures that are gone do
// not block, and ground items never do, so one can walk onto them.
bool TServerWorld::Occupied(int32_t x, int32_t y) const
{
    auto at = [x, y](const auto& thing) { return thing.X == x && thing.Y == y; };
    return std::any_of(FPlayers.begin(), FPlayers.end(), [&](const auto& entry) {
        return at(entry.second.Actor);
    }) || std::any_of(FCreatures.begin(), FCreatures.end(), [&](const TCreature& creature) {
        return creature.State != TCreatureState::Gone && at(creature.Actor);
    }) || std::any_of(FChests.begin(), FChests.end(), at);
}

// Tries the rings round (x, y) from the centre outwards, like the placement of the spawns, but
// against what stands there now. Nothing is reserved: the caller must put its actor on the cell
// before the next search.
std::optional<std::pair<int32_t, int32_t>> TServerWorld::NearestFree(int32_t x, int32_t y) const
{
    for (int32_t r = 0; r <= kStartSearch; ++r)
        for (int32_t dy = -r; dy <= r; ++dy)
            for (int32_t dx = -r; dx <= r; ++dx)
                if (std::max(std::abs(dx), std::abs(dy)) == r && FGrid.IsMovable(x + dx, y + dy)
                    && !Occupied(x + dx, y + dy))
                    return std::pair { x + dx, y + dy };
    return std::nullopt;
}

// ---- Players ----------------------------------------------------------------------------------------

TServerWorld::TArrival TServerWorld::Admit(const std::string& name, uint8_t sex, TSend send)
{
    // A crowd on the start cell stands on it anyway: the client shows them on top of each other.
    auto cell = NearestFree(FMap.StartX, FMap.StartY).value_or(std::pair { FMap.StartX, FMap.StartY });
    // The player starts unannounced: others are not shown the newcomer, and Propagate and ToAll
    // pass them over, until Announce is called with this id.
    uint32_t id = NewId(TIdClass::Player);
    TActor actor { id, name, cell.first, cell.second, kSouth, HumanFeature(sex) };
    FPlayers.emplace(id, TWorldPlayer { .Actor = actor, .Send = std::move(send) });
    return { id, static_cast<uint16_t>(actor.X), static_cast<uint16_t>(actor.Y), actor.Direction,
        actor.Feature };
}

void TServerWorld::SendStatus(TWorldPlayer& player)
{
    const TPlayerStatus& status = player.Status;
    player.Send(status.AttribBase());
    player.Send(status.AttribValues());
    // Empty slots are skipped, so the client is told only of those that hold something.
    for (uint8_t slot = 0; slot < TPlayerStatus::kItemSlots; ++slot)
        if (status.Item(slot) != nullptr)
            player.Send(status.ItemRecord(slot));
    for (const TSmHaveMagic& art : status.ArtRecords())
        player.Send(art);
    player.Send(status.UsedArtNames());
}

void TServerWorld::Announce(uint32_t id)
{
    // Does its work once: an unknown id or a second call changes nothing.
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr || player->Announced)
        return;
    SendStatus(*player);
    player->Send(TSmText3 { .Code = SM_SOUNDBASE, .Text = kMusic });
    // A newcomer joins weather already under way and gets only what is left of it. The division by
    // 10 turns milliseconds into hundredths of a second: 4500 ms before FWeatherMs gives a
    // Duration of 450.
    if (FWeather) {
        TSmWeather weather = *FWeather;
        weather.Duration = static_cast<int32_t>(FWeatherMs - FClock.Milliseconds()) / 10;
        player->Send(weather);
    }
    // From here on Propagate, ToAll and SoundAt reach this player.
    player->Announced = true;
    // Two directions: this call shows the surroundings to the newcomer, the next one shows the
    // newcomer to those nearby. No update record is needed, as nobody had the player in view
    // before.
    RefreshView(*player);
    Propagate(ThingOf(player->Actor, true), std::nullopt);
    player->Send(TSmText1 { .Code = SM_NOTICE, .Text = Utf8ToBig5(servertext::Welcome) });
    player->Send(EnergyRecord(*player));
    UpdateList(kChallengeList, kListAdd, PlayerRow(*player), id);
    TSmText1 notice { .Code = SM_NOTICE, .Text = player->Actor.Name + Utf8ToBig5(servertext::Arrived) };
    // The newcomer is left out, having had the welcome text instead.
    for (auto& [otherId, other] : FPlayers)
        if (otherId != id && other.Announced)
            other.Send(notice);
}

void TServerWorld::Leave(uint32_t id)
{
    auto found = FPlayers.find(id);
    if (found == FPlayers.end())
        return;
    // Copied before the erase, because the farewell below still needs them once the entry is gone.
    bool announced = found->second.Announced;
    std::string name = found->second.Actor.Name;
    uint32_t team = found->second.Team;
    FPlayers.erase(found);
    // Taking the id out of Seen keeps each list equal to what its client shows; only those who had
    // the player on screen get the hide record.
    for (auto& [otherId, other] : FPlayers)
        if (other.Seen.erase(id) > 0)
            other.Send(TSmHide { .Code = SM_HIDE, .Id = id });
    // Creatures must not go on chasing an id that no longer exists. 0 stands for no foe, which is
    // unambiguous because NewId starts above 10000.
    for (TCreature& creature : FCreatures)
        if (creature.Foe == id)
            creature.Foe = 0;
    // Someone who drops out before Announce was never made known, so there is no farewell to send
    // and nothing for Depart to undo.
    if (!announced)
        return;
    ToAll(TSmText1 { .Code = SM_NOTICE, .Text = name + Utf8ToBig5(servertext::Departed) });
    Depart(id, name, team);
}

// ---- Walking ----------------------------------------------------------------------------------------

void TServerWorld::Step(TActor& actor, uint8_t direction, bool present)
{
    // The actor moves first, so that Propagate judges visibility from the new cell. The target
    // cell is not checked here; the caller must have done that.
    StepInDirection(direction, actor.X, actor.Y);
    actor.Direction = direction;
    Propagate(ThingOf(actor, present),
        TSmMove { .Code = SM_MOVE,
            .Id = actor.Id,
            .Direction = direction,
            .X = static_cast<uint16_t>(actor.X),
            .Y = static_cast<uint16_t>(actor.Y) });
}

void TServerWorld::Look(TActor& actor, uint8_t direction, bool present)
{
    actor.Direction = direction;
    Propagate(ThingOf(actor, present),
        TSmMove { .Code = SM_TURN,
            .Id = actor.Id,
            .Direction = direction,
            .X = static_cast<uint16_t>(actor.X),
            .Y = static_cast<uint16_t>(actor.Y) });
}

// Sends nothing when the actor already looks that way, which spares viewers a turn record that
// changes nothing.
void TServerWorld::Face(TActor& actor, int32_t x, int32_t y, bool present)
{
    auto direction = static_cast<uint8_t>(DirectionTo(actor.X, actor.Y, x, y));
    if (direction != actor.Direction)
        Look(actor, direction, present);
}

bool TServerWorld::Move(uint32_t id, uint8_t direction, uint16_t x, uint16_t y)
{
    // x and y are the cell the client believes it is leaving. If they differ from the server's,
    // the step is refused: with the player at (20, 20), a step from (21, 20) returns false. A
    // fainted player cannot walk either.
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr || player->Fainted || player->Actor.X != x || player->Actor.Y != y)
        return false;
    // The step is tried on copies, so a refused one leaves the actor where it was.
    int32_t nextX = x, nextY = y;
    StepInDirection(direction, nextX, nextY);
    if (!FGrid.IsMovable(nextX, nextY) || Occupied(nextX, nextY))
        return false;
    // Step tells the others but not the walker, who learns the outcome from the return value
    // through the caller. The walker's own view has shifted as well, hence the refresh, which must
    // follow the step to use the new position.
    Step(player->Actor, direction, player->Announced);
    RefreshView(*player);
    return true;
}

// Sends the server's own idea of cell and direction, which can bring a client back in line after a
// refused step.
void TServerWorld::SendPosition(uint32_t id)
{
    if (TWorldPlayer* player = FindPlayer(id))
        player->Send(TSmMove { .Code = SM_SETPOSITION,
            .Id = id,
            .Direction = player->Actor.Direction,
            .X = static_cast<uint16_t>(player->Actor.X),
            .Y = static_cast<uint16_t>(player->Actor.Y) });
}

void TServerWorld::Turn(uint32_t id, uint8_t direction)
{
    if (TWorldPlayer* player = FindPlayer(id); player != nullptr && !player->Fainted)
        Look(player->Actor, direction, player->Announced);
}

// ---- Chat -------------------------------------------------------------------------------------------

void TServerWorld::Chat(uint32_t id, const TPlayerLine& line)
{
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr)
        return;
    const std::string& name = player->Actor.Name;
    switch (line.Kind) {
    case TChatKind::Normal:
        // Heard by the speaker and by those who have the speaker on screen, whereas a shout goes
        // to all announced players wherever they are.
        ToViewers(id, TSmSayUser { .Code = SM_SAYUSER, .Id = id, .Text = name + ":" + line.Text });
        break;
    case TChatKind::Shout:
        ToAll(TSmSay { .Color = kShoutColor, .Text = "[" + name + "] " + line.Text });
        break;
    case TChatKind::Whisper:
        Whisper(*player, line);
        break;
    case TChatKind::Capture:
        player->Send(TSmText1 { .Code = SM_SCREENCAPTURE, .Text = name + " " + FMap.MapFile });
        break;
    case TChatKind::Box:
    case TChatKind::Confirm:
    case TChatKind::Input:
    case TChatKind::Password:
        // The player's own session opens these dialogs and reads their answers.
        break;
    case TChatKind::Team:
    case TChatKind::LeaveTeam:
    case TChatKind::Guild:
    case TChatKind::Duel:
    case TChatKind::Duels:
    case TChatKind::Ranking:
    case TChatKind::Fights:
        Social(*player, line);
        break;
    case TChatKind::Craft:
        OpenBench(id);
        break;
    case TChatKind::Unknown:
        Tell(*player, Utf8ToBig5(servertext::UnknownCommand));
        break;
    case TChatKind::Empty:
        break;
    }
}

void TServerWorld::Whisper(TWorldPlayer& player, const TPlayerLine& line)
{
    // An unknown name is echoed as typed. On success both sides see the name as the character
    // spells it, whatever case the sender used. Whispering to oneself works and yields both lines.
    TWorldPlayer* target = FindPlayerByName(line.Target);
    if (target == nullptr) {
        Tell(player, line.Target + Utf8ToBig5(servertext::NotOnline));
        return;
    }
    // The client tells the two apart by the first word's last character: '"' comes in, '>' went out.
    target->Send(TSmWhisper { .Text = player.Actor.Name + "\" " + line.Text });
    player.Send(TSmWhisper { .Text = target->Actor.Name + "> " + line.Text });
}

// ---- The timer --------------------------------------------------------------------------------------

void TServerWorld::Tick()
{
    // One reading of the clock serves the whole tick. Times are compared through the signed
    // difference, which survives the wrap of the 32-bit counter: with NextMs at 0xFFFFFFF6 and now
    // at 5, the difference is 15, so the creature is due, though a plain comparison would say no.
    // This holds while the two lie less than 2^31 ms apart, about 24 days.
    uint32_t now = FClock.Milliseconds();
    for (TCreature& creature : FCreatures)
        if (static_cast<int32_t>(now - creature.NextMs) >= 0)
            TickCreature(creature, now);
    for (auto& [id, player] : FPlayers)
        if (player.Fainted && static_cast<int32_t>(now - player.ReviveMs) >= 0)
            Revive(player);
    for (TGroundItem& item : FItems)
        if (!item.Present && static_cast<int32_t>(now - item.ReturnMs) >= 0) {
            // Must be set before ThingOf reads it, or Propagate would treat the item as still
            // absent and show it to nobody.
            item.Present = true;
            Propagate(ThingOf(item), std::nullopt);
        }
    TickWeather(now);
    TickDuels(now);
}

} // namespace kesto
