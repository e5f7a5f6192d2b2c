// TServerWorld: the demo map's shared state: players, NPCs, monsters, ground items and the chest, who
// sees what, and the timer that keeps the world moving.
#pragma once

#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "tools/demoserver/CraftBench.h"
#include "tools/demoserver/Duel.h"
#include "tools/demoserver/NpcTalk.h"
#include "tools/demoserver/PlayerLine.h"
#include "tools/demoserver/PlayerStatus.h"
#include "tools/demoserver/Population.h"
#include "tools/demoserver/ServerSettings.h"
#include "tools/demoserver/Shop.h"
#include "tools/demoserver/WalkGrid.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kesto {

class IClock;

/// One instance per server. A player sees every actor, item and object within kViewRange cells on both
/// axes: SM_SHOW and its kin when a thing comes into that square, SM_HIDE when it leaves. Every message
/// goes out through the players' send functions at once, so everything stays bounded by the sessions'
/// output queues.
class TServerWorld {
public:
    using TSend = std::function<void(const TServerRecord&)>;

    static constexpr int32_t kViewRange = 16;
    static constexpr uint8_t kSouth = 4;
    /// The attack of the demo's animation scripts, humanoid and monster alike.
    static constexpr uint8_t kAttackMotion = 30;
    /// How far a player may be from an item to pick it up, or from the chest to open it.
    static constexpr int32_t kReachRange = 3;
    static constexpr int32_t kBoltRange = 8;
    /// Corpses lie this long, then monsters come back this much later.
    static constexpr uint32_t kCorpseMs = 5000;
    static constexpr uint32_t kRespawnMs = 15000;
    static constexpr uint32_t kItemReturnMs = 60000;
    /// A player whose life runs out lies this long, then stands up with half of it.
    static constexpr uint32_t kFaintMs = 5000;
    /// A creature acts again after a pause of up to 1.5 times this.
    static constexpr int32_t kCreaturePauseMs = 4000;
    /// Dry spells between showers, and how long a shower lasts.
    static constexpr uint32_t kWeatherPauseMs = 120000;
    static constexpr uint32_t kWeatherMs = 40000;
    /// System lines in the chat: (22, 22, 0).
    static constexpr uint16_t kInfoColor = 23232;
    /// Members of a team, at most.
    static constexpr size_t kTeamSize = 8;
    /// The energy display's highest level; each monster defeated raises it by one.
    static constexpr uint8_t kMaxEnergy = 16;
    /// The share of the gauge a strike in a duel takes, in percent.
    static constexpr uint8_t kDuelStrike = 25;
    /// A finished duel's score stays on the screen this long; then the ranking replaces it.
    static constexpr uint32_t kDuelEndMs = 5000;
    /// Marks the SM_CONFIRM1 of a duel challenge; its answer echoes the challenger's name beside it.
    static constexpr const char* kDuelMark = "duel";
    /// The duel list's window kinds: the ranking, the players one can challenge, the fights going on.
    static constexpr uint8_t kRankingList = 20;
    static constexpr uint8_t kChallengeList = 21;
    static constexpr uint8_t kFightList = 22;

    TServerWorld(const TDemoMap& map, TWalkGrid grid, const TPopulation& population, const IClock& clock,
        uint32_t seed);

    /// What SM_NEWMAP and the own SM_SHOW tell an entering player.
    struct TArrival {
        uint32_t Id = 0;
        uint16_t X = 0;
        uint16_t Y = 0;
        uint8_t Direction = 0;
        TFeature Feature;
    };

    /// Puts a character on the map (on the start cell, or the free cell nearest to it) without telling
    /// anyone yet; `send` must stay valid until Leave.
    TArrival Admit(const std::string& name, uint8_t sex, TSend send);
    /// Sends the newcomer its status and surroundings and shows it to the others.
    void Announce(uint32_t id);
    void Leave(uint32_t id);

    /// One step from (x, y) in `direction` (0..7); false when the player is not there or the cell ahead
    /// is blocked or taken.
    bool Move(uint32_t id, uint8_t direction, uint16_t x, uint16_t y);
    /// SM_SETPOSITION with where the player really is.
    void SendPosition(uint32_t id);
    void Turn(uint32_t id, uint8_t direction);
    void Chat(uint32_t id, const TPlayerLine& line);

    /// An attack with the art in use on the actor `targetId`.
    void Hit(uint32_t id, uint32_t targetId);
    /// A click on the map: picks up an item, opens or shuts the chest, greets an NPC.
    void Click(uint32_t id, uint32_t targetId);
    /// Takes a ground item within kReachRange into the inventory.
    void PickUp(uint32_t id, uint32_t itemId);
    void UseItem(uint32_t id, uint16_t slot);
    void ChooseArt(uint32_t id, uint16_t slot);

    /// An answer of the duel list (window kinds 20..22); answers to a list the player does not have
    /// open are ignored.
    void ListAnswer(uint32_t id, const TCmWindowConfirm& answer);
    /// The answer to a duel challenge by the player named `challenger`; counts only when that player
    /// challenged this one.
    void AnswerChallenge(uint32_t id, const std::string& challenger, bool accepted);

    /// A command of the NPC page the player's client shows; words of no page shown are ignored.
    void NpcCommand(uint32_t id, const std::string& word);
    /// The shop window's Cancel or OK: its list takes no more drops.
    void CloseShop(uint32_t id);
    /// A drop between the inventory and the shop list or the bench: a purchase (from the list of
    /// goods), a sale (onto the list of what the shop buys), materials onto the bench and back.
    void TradeDrop(uint32_t id, const TCmDragDrop& drop);
    /// SM_SKILL1 and the bench's slots; until then the bench takes nothing.
    void OpenBench(uint32_t id);
    /// The recipe window's choice: its rows of inventory slots and counts fill the empty bench.
    void FillBench(uint32_t id, const TCmMakeItem& rows);
    /// The skill window's make button: SM_SKILL2 with the outcome's line, then the slots.
    void MakeAtBench(uint32_t id);

    /// Moves NPCs and monsters, brings back the dead and the picked-up items, changes the weather.
    void Tick();

    size_t PlayerCount() const { return FPlayers.size(); }

private:
    struct TActor {
        uint32_t Id = 0;
        std::string Name {};
        int32_t X = 0;
        int32_t Y = 0;
        uint8_t Direction = kSouth;
        TFeature Feature {};
    };
    struct TWorldPlayer {
        TActor Actor {};
        TSend Send {};
        /// Ids of the things this player's client shows.
        std::set<uint32_t> Seen {};
        TPlayerStatus Status {};
        bool Announced = false;
        /// Lying on the ground with no life left, until ReviveMs.
        bool Fainted = false;
        uint32_t ReviveMs = 0;
        /// The energy display's level, 0..kMaxEnergy.
        uint8_t Energy = 0;
        /// The duel list kind the client shows, whose rows follow the world; 0 = none.
        uint8_t OpenList = 0;
        /// The team's number; 0 = none.
        uint32_t Team = 0;
        /// Who challenged this player to a duel and still waits for the answer.
        std::set<uint32_t> Challengers {};
        /// The NPC whose page or shop list the client shows (0 = none), and the page's name.
        uint32_t TalkNpc = 0;
        std::string TalkPage {};
        /// The shop list shown, if any.
        std::optional<TShopMode> Shop {};
        /// Whether the skill window was opened; the bench takes nothing before.
        bool BenchOpen = false;
        TCraftBench Bench {};
    };
    struct TDuelMatch {
        TDuel Duel;
        /// When a finished duel's display is cleared.
        uint32_t ClearMs = 0;
    };
    enum class TCreatureState { Alive, Dead, Gone };
    struct TCreature {
        TActor Actor {};
        TSpawn Spawn {};
        int32_t Life = 0;
        TCreatureState State = TCreatureState::Alive;
        uint32_t NextMs = 0;
        /// The player it fights back against; 0 = none.
        uint32_t Foe = 0;
    };
    struct TGroundItem {
        uint32_t Id = 0;
        TItemDef Item {};
        int32_t X = 0;
        int32_t Y = 0;
        bool Present = true;
        uint32_t ReturnMs = 0;
    };
    struct TChest {
        uint32_t Id = 0;
        std::string Name {};
        int32_t X = 0;
        int32_t Y = 0;
        bool Open = false;
    };
    /// Anything a client shows, as the view rules need it.
    struct TThing {
        uint32_t Id = 0;
        int32_t X = 0;
        int32_t Y = 0;
        bool Present = true;
        uint8_t HideCode = SM_HIDE;
        std::function<TServerRecord()> Show {};
    };
    enum class TIdClass : uint32_t { Player = 0, Monster = 1, Item = 2, Object = 5, Npc = 10 };

    /// What a duel list message does with its text: fills the list, adds, removes or replaces a row.
    static constexpr uint8_t kListFill = 0;
    static constexpr uint8_t kListAdd = 1;
    static constexpr uint8_t kListRemove = 2;
    static constexpr uint8_t kListReplace = 3;
    /// SM_SHOWITEM's kind of an item the assistant may pick up.
    static constexpr uint8_t kOrdinaryItem = 2;
    /// The chest "x1.brv": frame 0 shut, frames 1..3 opening.
    static constexpr uint16_t kChestImage = 1;
    static constexpr uint16_t kChestOpenFrame = 3;

    // ---- Things and views (ServerWorld.cpp) ----
    uint32_t NewId(TIdClass kind);
    TThing ThingOf(const TActor& actor, bool present) const;
    TThing ThingOf(const TGroundItem& item) const;
    TThing ThingOf(const TChest& chest) const;
    void ForEachThing(const std::function<void(const TThing&)>& visit) const;
    static bool InView(const TActor& viewer, int32_t x, int32_t y);
    /// Shows or hides the thing for the viewer as the view rules now say; true when the viewer saw it
    /// before and still does.
    bool Sync(TWorldPlayer& viewer, const TThing& thing);
    /// Shows and hides what came into or left the player's view.
    void RefreshView(TWorldPlayer& player);
    /// Tells every other player about a thing that appeared, changed or went: `update` goes to those
    /// who keep seeing it.
    void Propagate(const TThing& thing, const std::optional<TServerRecord>& update);
    /// To every player who sees the actor, and to the actor itself when it is a player.
    void ToViewers(uint32_t id, const TServerRecord& record);
    void ToAll(const TServerRecord& record);
    void SoundAt(int32_t x, int32_t y, const std::string& file);
    /// A chat line in the system colour; `big5` is already converted.
    void Tell(TWorldPlayer& player, const std::string& big5);
    TWorldPlayer* FindPlayer(uint32_t id);
    TWorldPlayer* FindPlayerByName(std::string_view name);
    bool Occupied(int32_t x, int32_t y) const;
    std::optional<std::pair<int32_t, int32_t>> NearestFree(int32_t x, int32_t y) const;
    void Step(TActor& actor, uint8_t direction, bool present);
    /// Turns the actor, telling those who see it.
    void Look(TActor& actor, uint8_t direction, bool present);
    /// Turns the actor towards a cell, if it does not face it already.
    void Face(TActor& actor, int32_t x, int32_t y, bool present);
    void SendStatus(TWorldPlayer& player);

    // ---- Chat ----
    void Whisper(TWorldPlayer& player, const TPlayerLine& line);

    // ---- Creatures, combat and things (ServerWorldLife.cpp) ----
    TCreature* FindCreature(uint32_t id);
    /// Whether the target is within the art's reach and the player has the magic it costs (spent
    /// then); tells the player why not.
    bool CanStrike(TWorldPlayer& player, const TActor& target, const TArtDef& art);
    /// The attack as those around see it: the motion, the spark or the flying magic, the sound.
    void ShowAttack(TWorldPlayer& player, const TActor& target, const TArtDef& art);
    void Strike(TWorldPlayer& player, TCreature& creature, const TArtDef& art);
    void Kill(TWorldPlayer& player, TCreature& creature);
    void TickCreature(TCreature& creature, uint32_t now);
    void Wander(TCreature& creature);
    void FightBack(TCreature& creature);
    void Faint(TWorldPlayer& player);
    void Revive(TWorldPlayer& player);
    void Respawn(TCreature& creature, uint32_t now);
    void Take(TWorldPlayer& player, TGroundItem& item);
    void ToggleChest(TWorldPlayer& player, TChest& chest);
    void TickWeather(uint32_t now);
    int32_t Random(int32_t below);

    // ---- Teams, the guild, duels and energy (ServerWorldSocial.cpp) ----
    void Social(TWorldPlayer& player, const TPlayerLine& line);
    /// What is left of a player who left: its team, guild place, duel and row in the lists.
    void Depart(uint32_t id, const std::string& name, uint32_t team);
    void AddToTeam(TWorldPlayer& player, const std::string& name);
    void ShowTeam(TWorldPlayer& player);
    void LeaveTeam(uint32_t id, uint32_t team);
    void SendTeam(uint32_t team);
    void JoinGuild(TWorldPlayer& player);
    TSmGuildInfo GuildInfo() const;
    /// "name:energy level", the player's row in the list of players one can challenge.
    static std::string PlayerRow(const TWorldPlayer& player);
    void OpenList(TWorldPlayer& player, uint8_t kind);
    /// A row added, removed or replaced in everybody's open list of `kind`, but for the player `about`.
    void UpdateList(uint8_t kind, uint8_t action, const std::string& row, uint32_t about);
    void Challenge(TWorldPlayer& player, const std::string& name);
    TDuelMatch* DuelOf(uint32_t id);
    void ToDuellists(const TDuel& duel, const TServerRecord& record);
    void DuelHit(TWorldPlayer& player, TWorldPlayer& foe);
    /// Announces the end (`second` is the announcement's second line), counts the win, and leaves
    /// the score up until kDuelEndMs.
    void FinishDuel(TDuelMatch& match, uint32_t winner, const std::string& second);
    void TickDuels(uint32_t now);
    TSmEnergy EnergyRecord(const TWorldPlayer& player) const;
    void RaiseEnergy(TWorldPlayer& player);

    // ---- Talks, the shop and the bench (ServerWorldTrade.cpp) ----
    /// The player if on the map and awake.
    TWorldPlayer* Awake(uint32_t id);
    /// The NPC the player talks to, while it is in view; nullptr when none.
    TCreature* Partner(TWorldPlayer& player);
    /// Shows the NPC's page; an empty name is its first page.
    void Talk(TWorldPlayer& player, TCreature& npc, std::string_view page);
    void OpenShop(TWorldPlayer& player, TCreature& npc, TShopMode mode);
    /// A purchase (`buying`, from goods row `slot`) or a sale (of inventory slot `slot`), when the shop
    /// list of that kind is open.
    void ShopDrop(TWorldPlayer& player, bool buying, uint16_t slot);
    /// Tells the inventory slots and the bench after a move between them; nothing when none moved.
    void BenchDrop(TWorldPlayer& player, const std::vector<uint8_t>& changed);
    /// Tells the deal's outcome; a done deal updates the inventory and the list's price line.
    void Conclude(TWorldPlayer& player, const TDeal& deal, std::string_view done);
    /// SM_HAVEITEM of each slot named, once.
    void SendItems(TWorldPlayer& player, const std::vector<uint8_t>& slots);
    void SendBench(TWorldPlayer& player);

    TDemoMap FMap;
    TWalkGrid FGrid;
    const IClock& FClock;
    std::mt19937 FRandom;
    uint32_t FNextSerial = 0;
    std::map<uint32_t, TWorldPlayer> FPlayers;
    std::vector<TCreature> FCreatures {};
    std::vector<TGroundItem> FItems {};
    std::vector<TChest> FChests {};
    std::optional<TSmWeather> FWeather;
    uint32_t FWeatherMs = 0;
    bool FNextSnow = false;
    std::map<uint32_t, std::vector<uint32_t>> FTeams;
    uint32_t FLastTeam = 0;
    /// The demo guild's members in the order they joined: the first is its master, the next three its
    /// deputies.
    std::vector<uint32_t> FGuild;
    std::vector<TDuelMatch> FDuels;
    /// Duels won, by name.
    std::map<std::string, int32_t> FWins;
};

} // namespace kesto
