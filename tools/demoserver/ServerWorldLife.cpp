// The demo world's life: NPCs and monsters wandering, fighting and coming back; items picked up and
// used; the chest; the weather.
#include "tools/demoserver/ServerWorld.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "tools/demoserver/ServerTexts.h"
#include "world/Geometry.h"

#include <algorithm>
#include <cstdlib>

namespace kesto {

namespace {

    /// Effects of the demo folder, as "effect number + 1": the hit spark "_1.eft", the healing light
    /// "_2.eft"; kind 1 follows the actor.
    constexpr uint16_t kSparkEffect = 2;
    constexpr uint16_t kHealEffect = 3;
    constexpr uint8_t kFollowingEffect = 1;
    constexpr uint8_t kFlightSpeed = 18;
    /// SM_STRUCTED's kind for a bar over an actor.
    constexpr uint8_t kActorBar = 1;
    /// Hundredths of life a monster's strike takes.
    constexpr uint16_t kStrikeDamage = 150;
    // Serves twice: as the delay before a creature's first answer to an attack, and as the
    // interval between its strikes afterwards.
    constexpr uint32_t kStrikePauseMs = 1500;
    constexpr int32_t kSayOneIn = 3;

    /// Cells between two cells along the longer axis: 1 for every neighbour, diagonals too.
    int32_t Apart(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        // From (5, 5) to (6, 6) this gives max(1, 1) = 1, so a diagonal neighbour counts as
        // adjacent; (5, 5) to (8, 12) gives 7.
        return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
    }

} // namespace

// ---- Combat -----------------------------------------------------------------------------------------

TServerWorld::TCreature* TServerWorld::FindCreature(uint32_t id)
{
    // The result points into FCreatures itself, so it must not be kept across anything that adds
    // or removes creatures.
    auto found = std::find_if(FCreatures.begin(), FCreatures.end(),
        [id](const TCreature& creature) { return creature.Actor.Id == id; });
    return found == FCreatures.end() ? nullptr : &*found;
}

void TServerWorld::Hit(uint32_t id, uint32_t targetId)
{
    TWorldPlayer* player = FindPlayer(id);
    // The Seen test limits a client to targets it currently shows, whatever id it sends.
    if (player == nullptr || player->Fainted || !player->Seen.contains(targetId))
        return;
    // Players are looked up first; a hit on one is left wholly to the duel code and never reaches
    // the creature rules below.
    if (TWorldPlayer* foe = FindPlayer(targetId))
        return DuelHit(*player, *foe);
    TCreature* creature = FindCreature(targetId);
    if (creature == nullptr || creature->Spawn.Role != TCreatureRole::Monster
        || creature->State != TCreatureState::Alive)
        return;
    const TArtDef& art = player->Status.CurrentArt();
    // CanStrike spends the magic, so it has to come after every other test: a refused target must
    // cost nothing.
    if (CanStrike(*player, creature->Actor, art))
        Strike(*player, *creature, art);
}

bool TServerWorld::CanStrike(TWorldPlayer& player, const TActor& target, const TArtDef& art)
{
    const TActor& me = player.Actor;
    // A hand art reaches the eight neighbouring cells, any other art a square of kBoltRange: a
    // target 3 cells across and 7 down is 7 away and within reach.
    if (Apart(me.X, me.Y, target.X, target.Y) > (art.Reach == TArtReach::Hand ? 1 : kBoltRange)) {
        Tell(player, Utf8ToBig5(servertext::TooFar));
        return false;
    }
    // Tested after the distance, because a successful SpendMagic has already taken the cost; the
    // other order would charge for a target out of reach.
    if (!player.Status.SpendMagic(art.MagicCost)) {
        Tell(player, Utf8ToBig5(servertext::NoMagic));
        return false;
    }
    return true;
}

void TServerWorld::ShowAttack(TWorldPlayer& player, const TActor& target, const TArtDef& art)
{
    TActor& me = player.Actor;
    // Turning comes before the motion, so that viewers see the attack played in the right
    // direction.
    Face(me, target.X, target.Y, true);
    TSmAction attack { .Id = me.Id, .Motion = kAttackMotion };
    // Goes by Seen alone, whereas ToViewers would also address the attacking player itself.
    for (auto& [id, other] : FPlayers)
        if (other.Seen.contains(me.Id))
            other.Send(attack);
    if (art.Reach == TArtReach::Hand) {
        // A hand strike lands at once, so its spark is a message of its own; a flying one carries
        // the spark as HitEffect in the record below.
        ToViewers(target.Id, TSmEffect { .Id = target.Id, .Effect = kSparkEffect, .Kind = kFollowingEffect });
        SoundAt(target.X, target.Y, "hit.wav");
        return;
    }
    ToViewers(me.Id,
        TSmMovingMagic { .SourceId = me.Id,
            .TargetId = target.Id,
            .TargetX = static_cast<uint16_t>(target.X),
            .TargetY = static_cast<uint16_t>(target.Y),
            .Image = art.FlightImage,
            .Speed = kFlightSpeed,
            .Kind = art.FlightKind,
            .HitEffect = kSparkEffect,
            .HitEffectKind = kFollowingEffect });
    SoundAt(me.X, me.Y, "magic.wav");
    // Brings the attacker's own display up to date after the magic CanStrike took.
    player.Send(player.Status.AttribBase());
}

void TServerWorld::Strike(TWorldPlayer& player, TCreature& creature, const TArtDef& art)
{
    TActor& me = player.Actor;
    TActor& target = creature.Actor;
    ShowAttack(player, target, art);
    // Stops at 0, which is the value the death test below looks for: 100 life less 150 damage
    // gives 0, not -50.
    creature.Life = std::max(0, creature.Life - art.Damage);
    // Only the first hit sets the time of the answer. If each hit did, a player striking faster
    // than kStrikePauseMs could put the answer off for good. The test must therefore precede the
    // assignment of Foe.
    if (creature.Foe == 0)
        creature.NextMs = FClock.Milliseconds() + kStrikePauseMs;
    // The latest attacker becomes the foe, even if the creature was fighting somebody else.
    creature.Foe = me.Id;
    Face(target, me.X, me.Y, true);
    // Rounds down: 50 of 120 gives 41, and 1 of 200 shows an empty bar on a living creature. The
    // lower bound of 1 keeps a spawn without life from dividing by zero.
    auto percent = static_cast<uint8_t>(creature.Life * 100 / std::max(1, creature.Spawn.Life));
    ToViewers(target.Id, TSmStructed { .Id = target.Id, .Kind = kActorBar, .Percent = percent });
    if (creature.Life == 0)
        Kill(player, creature);
}

void TServerWorld::Kill(TWorldPlayer& player, TCreature& creature)
{
    // Starts the cycle that TickCreature carries on: Dead for kCorpseMs, then Gone for kRespawnMs,
    // so a return is tried about 20 seconds after the death.
    creature.State = TCreatureState::Dead;
    creature.Foe = 0;
    creature.Actor.Feature.State = TFeature::kStateDead;
    creature.NextMs = FClock.Milliseconds() + kCorpseMs;
    ToViewers(
        creature.Actor.Id, TSmChangeFeature { .Id = creature.Actor.Id, .Feature = creature.Actor.Feature });
    SoundAt(creature.Actor.X, creature.Actor.Y, "die.wav");
    // Tell expects Big5 and the name is appended unconverted, so actor names must already be in
    // Big5.
    Tell(player, Utf8ToBig5(servertext::Defeated) + creature.Actor.Name);
    RaiseEnergy(player);
}

// ---- Creatures --------------------------------------------------------------------------------------

void TServerWorld::TickCreature(TCreature& creature, uint32_t now)
{
    // NextMs is not checked here; a call acts at once. Each state sets the next due time, Gone
    // through Respawn.
    switch (creature.State) {
    case TCreatureState::Alive:
        // If FightBack drops the foe, the creature still waits kStrikePauseMs and wanders again at
        // its following turn.
        if (creature.Foe != 0) {
            FightBack(creature);
            creature.NextMs = now + kStrikePauseMs;
            return;
        }
        Wander(creature);
        // Half the pause plus a random part: 2000 + 0..3999 ms, which also keeps creatures from
        // moving in step.
        creature.NextMs = now + kCreaturePauseMs / 2 + static_cast<uint32_t>(Random(kCreaturePauseMs));
        return;
    case TCreatureState::Dead:
        creature.State = TCreatureState::Gone;
        // Passing false for presence takes the corpse off the screens of those who see it.
        Propagate(ThingOf(creature.Actor, false), std::nullopt);
        creature.NextMs = now + kRespawnMs;
        return;
    case TCreatureState::Gone:
        Respawn(creature, now);
        return;
    }
}

void TServerWorld::Wander(TCreature& creature)
{
    TActor& actor = creature.Actor;
    const TSpawn& spawn = creature.Spawn;
    // Speaking does not replace walking: an NPC may do both in one turn, and one that never roams
    // still speaks.
    if (spawn.Role == TCreatureRole::Npc && !spawn.Lines.empty() && Random(kSayOneIn) == 0)
        ToViewers(actor.Id,
            TSmSayUser { .Code = SM_SAYBUBBLE,
                .Id = actor.Id,
                .Text = spawn.Lines[static_cast<size_t>(Random(static_cast<int32_t>(spawn.Lines.size())))] });
    if (spawn.Roam <= 0)
        return;
    auto direction = static_cast<uint8_t>(Random(8));
    int32_t x = actor.X, y = actor.Y;
    // Works on copies, so the actor keeps its cell until Step moves it.
    StepInDirection(direction, x, y);
    // Roam is measured from the spawn cell, not from the current one: with a spawn at (50, 50) and
    // Roam 3 the creature stays within 47..53 on both axes. An unsuitable step is dropped without
    // trying another direction.
    if (FGrid.IsMovable(x, y) && !Occupied(x, y) && Apart(x, y, spawn.X, spawn.Y) <= spawn.Roam)
        Step(actor, direction, true);
}

void TServerWorld::FightBack(TCreature& creature)
{
    TWorldPlayer* foe = FindPlayer(creature.Foe);
    TActor& actor = creature.Actor;
    // Creatures do not chase. One hit by a bolt from 5 cells away forgets its attacker at its
    // first answer, unless the player has come next to it by then.
    if (foe == nullptr || Apart(actor.X, actor.Y, foe->Actor.X, foe->Actor.Y) > 1) {
        creature.Foe = 0;
        return;
    }
    Face(actor, foe->Actor.X, foe->Actor.Y, true);
    ToViewers(actor.Id, TSmAction { .Id = actor.Id, .Motion = kAttackMotion });
    foe->Status.Hurt(kStrikeDamage);
    // The player's own gauge goes to that player alone; the bar over the actor is for everyone
    // around.
    foe->Send(foe->Status.AttribLife());
    auto percent = static_cast<uint8_t>(foe->Status.Life() * 100 / foe->Status.LifeMax());
    ToViewers(foe->Actor.Id, TSmStructed { .Id = foe->Actor.Id, .Kind = kActorBar, .Percent = percent });
    SoundAt(foe->Actor.X, foe->Actor.Y, "hit.wav");
    if (foe->Status.Life() == 0)
        Faint(*foe);
}

void TServerWorld::Faint(TWorldPlayer& player)
{
    // While this is set, Hit, Click, PickUp and UseItem refuse the player.
    player.Fainted = true;
    player.ReviveMs = FClock.Milliseconds() + kFaintMs;
    player.Actor.Feature.State = TFeature::kStateDead;
    // FightBack does not look at Fainted, so without this loop creatures would go on striking the
    // player on the ground. Several may have the same foe.
    for (TCreature& creature : FCreatures)
        if (creature.Foe == player.Actor.Id)
            creature.Foe = 0;
    ToViewers(player.Actor.Id, TSmChangeFeature { .Id = player.Actor.Id, .Feature = player.Actor.Feature });
    SoundAt(player.Actor.X, player.Actor.Y, "die.wav");
    Tell(player, Utf8ToBig5(servertext::Fainted));
}

void TServerWorld::Revive(TWorldPlayer& player)
{
    player.Fainted = false;
    player.Status.Revive();
    // Undoes the kStateDead set by Faint, and must precede the message that carries the feature.
    player.Actor.Feature.State = 0;
    ToViewers(player.Actor.Id, TSmChangeFeature { .Id = player.Actor.Id, .Feature = player.Actor.Feature });
    player.Send(player.Status.AttribLife());
}

void TServerWorld::Respawn(TCreature& creature, uint32_t now)
{
    const TSpawn& spawn = creature.Spawn;
    // Set before the test below, so that a creature whose spawn cell is taken stays Gone and tries
    // again after kCreaturePauseMs.
    creature.NextMs = now + kCreaturePauseMs;
    if (Occupied(spawn.X, spawn.Y))
        return;
    creature.State = TCreatureState::Alive;
    creature.Life = spawn.Life;
    // It returns to its spawn cell, not to where it died. Position and feature have to be in place
    // before Propagate, which shows the creature to players by them.
    creature.Actor.X = spawn.X;
    creature.Actor.Y = spawn.Y;
    creature.Actor.Feature.State = 0;
    Propagate(ThingOf(creature.Actor, true), std::nullopt);
}

// ---- Things -----------------------------------------------------------------------------------------

void TServerWorld::Click(uint32_t id, uint32_t targetId)
{
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr || player->Fainted || !player->Seen.contains(targetId))
        return;
    for (TGroundItem& item : FItems)
        if (item.Id == targetId && item.Present)
            return Take(*player, item);
    for (TChest& chest : FChests)
        if (chest.Id == targetId)
            return ToggleChest(*player, chest);
    TCreature* creature = FindCreature(targetId);
    // An NPC with neither lines nor a talk does not react, not even by turning.
    if (creature == nullptr || creature->Spawn.Role != TCreatureRole::Npc
        || (creature->Spawn.Lines.empty() && creature->Spawn.Talk == TNpcTalk::None))
        return;
    Face(creature->Actor, player->Actor.X, player->Actor.Y, true);
    if (!creature->Spawn.Lines.empty())
        ToViewers(targetId,
            TSmSayUser { .Code = SM_SAYBUBBLE, .Id = targetId, .Text = creature->Spawn.Lines.front() });
    // Also reached by an NPC that has lines but TNpcTalk::None, so Talk has to accept one.
    Talk(*player, *creature, "");
}

void TServerWorld::PickUp(uint32_t id, uint32_t itemId)
{
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr || player->Fainted || !player->Seen.contains(itemId))
        return;
    // Shares Take with Click, so distance and a full inventory are handled alike on both ways.
    for (TGroundItem& item : FItems)
        if (item.Id == itemId && item.Present)
            return Take(*player, item);
}

void TServerWorld::Take(TWorldPlayer& player, TGroundItem& item)
{
    if (CellDistance(player.Actor.X, player.Actor.Y, item.X, item.Y) > kReachRange) {
        Tell(player, Utf8ToBig5(servertext::TooFar));
        return;
    }
    // The item leaves the ground only once a slot was found; with a full inventory it stays for
    // others.
    auto slot = player.Status.AddItem(item.Item);
    if (!slot) {
        Tell(player, Utf8ToBig5(servertext::InventoryFull));
        return;
    }
    // The entry stays in FItems and is merely absent until ReturnMs. Presence must change before
    // ThingOf reads it, or nobody would be told to hide the item.
    item.Present = false;
    item.ReturnMs = FClock.Milliseconds() + kItemReturnMs;
    Propagate(ThingOf(item), std::nullopt);
    player.Send(player.Status.ItemRecord(*slot));
    SoundAt(player.Actor.X, player.Actor.Y, "pickup.wav");
    Tell(player, Utf8ToBig5(servertext::PickedUp) + item.Item.Name);
}

void TServerWorld::ToggleChest(TWorldPlayer& player, TChest& chest)
{
    if (CellDistance(player.Actor.X, player.Actor.Y, chest.X, chest.Y) > kReachRange) {
        Tell(player, Utf8ToBig5(servertext::TooFar));
        return;
    }
    // The state belongs to the chest, not to the player: anyone in reach shuts what another
    // opened.
    chest.Open = !chest.Open;
    // Kind 0 plays the range once and stays on its last frame: opening animates, shutting snaps.
    ToViewers(chest.Id,
        TSmChangeState { .Id = chest.Id,
            .Kind = 0,
            .FirstFrame = 0,
            .LastFrame = chest.Open ? kChestOpenFrame : uint16_t { 0 } });
    SoundAt(chest.X, chest.Y, chest.Open ? "bell.wav" : "click.wav");
}

void TServerWorld::UseItem(uint32_t id, uint16_t slot)
{
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr || player->Fainted || player->Status.Item(slot) == nullptr)
        return;
    // Copied beforehand, since the slot may no longer hold the item after UseItem, and the choice
    // of record below depends on it.
    TItemUse use = player->Status.Item(slot)->Item.Use;
    if (use == TItemUse::None) {
        Tell(*player, Utf8ToBig5(servertext::CannotUse));
        return;
    }
    // On failure only the line is sent, with no effect or sound.
    if (!player->Status.UseItem(slot)) {
        Tell(*player, Utf8ToBig5(servertext::NoNeed));
        return;
    }
    player->Send(player->Status.ItemRecord(static_cast<uint8_t>(slot)));
    if (use == TItemUse::Life)
        player->Send(player->Status.AttribLife());
    else
        player->Send(player->Status.AttribBase());
    ToViewers(id, TSmEffect { .Id = id, .Effect = kHealEffect, .Kind = kFollowingEffect });
    SoundAt(player->Actor.X, player->Actor.Y, "magic.wav");
}

void TServerWorld::ChooseArt(uint32_t id, uint16_t slot)
{
    TWorldPlayer* player = FindPlayer(id);
    // Fainted is not tested: a player on the ground may still change arts.
    if (player == nullptr || !player->Status.ChooseArt(slot))
        return;
    player->Send(player->Status.UsedArtNames());
    player->Send(TSmText1 { .Code = SM_USEDMAGIC, .Text = player->Status.CurrentArt().Name });
}

// ---- Weather ----------------------------------------------------------------------------------------

void TServerWorld::TickWeather(uint32_t now)
{
    // The signed difference survives the wrap of the 32-bit clock: with FWeatherMs = 4294967290
    // and now = 5 it is 11, so the change is due, while a plain comparison would wait. It holds
    // for times less than 2^31 ms apart.
    if (static_cast<int32_t>(now - FWeatherMs) < 0)
        return;
    if (FWeather) {
        // Nothing is sent at the end of a shower; the clients were given its Duration at the
        // start.
        FWeather.reset();
        FWeatherMs = now + kWeatherPauseMs;
        return;
    }
    // Rain falls fast and thick; snow drifts down slowly.
    FWeather = FNextSnow ? TSmWeather { .FallStep = 3, .MaxParticles = 120, .DrawValue = 30, .Kind = 1 }
                         : TSmWeather { .FallStep = 15, .MaxParticles = 200, .DrawValue = 50, .Kind = 0 };
    // Counted in steps of 10 ms: 40000 ms become 4000.
    FWeather->Duration = static_cast<int32_t>(kWeatherMs / 10);
    // Rain and snow alternate, beginning with rain, as the flag starts out false.
    FNextSnow = !FNextSnow;
    FWeatherMs = now + kWeatherMs;
    ToAll(*FWeather);
}

} // namespace kesto
