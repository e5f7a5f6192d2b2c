// Players together: teams, the demo guild, the duel lists, duels, and the energy display.
//
// Sections: commands and leaving; teams; the guild; the duel lists; duels; energy.
#include "tools/demoserver/ServerWorld.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "tools/demoserver/ServerTexts.h"

#include <algorithm>

namespace kesto {

namespace {

    /// The names SM_GUILDINFO carries: at most this many bytes.
    constexpr size_t kGuildNameBytes = 10;
    constexpr size_t kLeaderNameBytes = 12;
    // Deputy rows follow the leader, who is member 0, so this count is also the index of the last
    // deputy in GuildInfo().
    constexpr size_t kDeputies = 3;
    constexpr int32_t kHighestRealm = 10;
    /// Rows of the ranking, at most.
    constexpr size_t kRankingRows = 20;

    /// The part of a list row before its first ":".
    std::string RowKey(const std::string& row) { return row.substr(0, row.find(':')); }

} // namespace

// ---- Commands and leaving ---------------------------------------------------------------------------

void TServerWorld::Social(TWorldPlayer& player, const TPlayerLine& line)
{
    // Lines of a kind not handled here fall to the default and do nothing. ShowTeam, AddToTeam and
    // the others send their own replies, so no common answer follows the switch.
    switch (line.Kind) {
    case TChatKind::Team:
        return line.Target.empty() ? ShowTeam(player) : AddToTeam(player, line.Target);
    case TChatKind::LeaveTeam:
        if (player.Team == 0)
            return Tell(player, Utf8ToBig5(servertext::NoTeam));
        // The team number goes in by value, because LeaveTeam sets this same player's Team to 0
        // while it still needs the number to find the member list.
        LeaveTeam(player.Actor.Id, player.Team);
        return Tell(player, Utf8ToBig5(servertext::LeftTeam));
    case TChatKind::Guild:
        return JoinGuild(player);
    case TChatKind::Duel:
        return Challenge(player, line.Target);
    case TChatKind::Duels:
        return OpenList(player, kChallengeList);
    case TChatKind::Ranking:
        return OpenList(player, kRankingList);
    case TChatKind::Fights:
        return OpenList(player, kFightList);
    default:
        return;
    }
}

// Takes the id, name and team as values, so that it does not depend on finding the player's
// record. Each list or duel that may still hold the id is cleaned in turn, and the helpers skip an
// id that FindPlayer does not find.
void TServerWorld::Depart(uint32_t id, const std::string& name, uint32_t team)
{
    if (team != 0)
        LeaveTeam(id, team);
    std::erase(FGuild, id);
    // A finished duel stays in FDuels until TickDuels clears it. Without the Over() test, someone
    // leaving in that pause would forfeit a decided duel and hand out a second win.
    if (TDuelMatch* match = DuelOf(id); match != nullptr && !match->Duel.Over()) {
        // The forfeit comes before FinishDuel, since TickDuels clears a match only once Over()
        // holds. The one who stays is credited with the win.
        match->Duel.Forfeit(id);
        FinishDuel(*match, match->Duel.Opponent(id), name + Utf8ToBig5(servertext::DuelLeaver));
    }
    UpdateList(kChallengeList, kListRemove, name, id);
}

// ---- Teams ------------------------------------------------------------------------------------------

void TServerWorld::AddToTeam(TWorldPlayer& player, const std::string& name)
{
    // All refusals come before the first change, so a refused call leaves both players and FTeams
    // as they were.
    TWorldPlayer* other = FindPlayerByName(name);
    if (other == nullptr)
        return Tell(player, name + Utf8ToBig5(servertext::NotOnline));
    if (other == &player)
        return Tell(player, Utf8ToBig5(servertext::NotWithYourself));
    // Someone in another team is not pulled out of it. With player.Team at 0 this refuses anyone
    // who has a team, so a team founded below gets two members at once.
    if (other->Team != 0 && other->Team != player.Team)
        return Tell(player, other->Actor.Name + Utf8ToBig5(servertext::InOtherTeam));
    // The size counts only when a new member would join. Naming someone already in the same full
    // team passes and just sends the member list again.
    if (other->Team == 0 && player.Team != 0 && FTeams[player.Team].size() == kTeamSize)
        return Tell(player, Utf8ToBig5(servertext::TeamFull));
    if (player.Team == 0) {
        // Team number 0 means no team, so the counter is raised before its value is used. The
        // founder becomes the first entry and the order of joining sets the order of the rows.
        player.Team = ++FLastTeam;
        FTeams[player.Team] = { player.Actor.Id };
    }
    if (other->Team == 0) {
        other->Team = player.Team;
        FTeams[player.Team].push_back(other->Actor.Id);
        Tell(*other, player.Actor.Name + Utf8ToBig5(servertext::AddedToTeam));
    }
    SendTeam(player.Team);
}

void TServerWorld::ShowTeam(TWorldPlayer& player)
{
    if (player.Team == 0)
        return Tell(player, Utf8ToBig5(servertext::NoTeam));
    SendTeam(player.Team);
}

// Builds one record and sends the same one to each member found. Call it after FTeams has been
// changed, as AddToTeam and LeaveTeam do, or the clients get the old list.
void TServerWorld::SendTeam(uint32_t team)
{
    TSmTeamMember list;
    const std::vector<uint32_t>& members = FTeams[team];
    // Bounded by both the team and the record's fixed rows. A member who is not found leaves its
    // own row unfilled, and the later ones keep their places.
    for (size_t i = 0; i < members.size() && i < list.Members.size(); ++i)
        if (const TWorldPlayer* member = FindPlayer(members[i]))
            list.Members[i] = member->Actor.Name;
    for (uint32_t id : members)
        if (TWorldPlayer* member = FindPlayer(id))
            member->Send(list);
}

// Takes one member out and breaks the team up if fewer than two remain. From three members, two
// are left and get a new list; from two, one is left and the team ends. The leaver gets no message
// here; Social() sends that itself.
void TServerWorld::LeaveTeam(uint32_t id, uint32_t team)
{
    if (TWorldPlayer* leaver = FindPlayer(id))
        leaver->Team = 0;
    // The reference stays good until the erase at the end, so the last member must be told and
    // reset before that.
    std::vector<uint32_t>& members = FTeams[team];
    std::erase(members, id);
    if (members.size() >= 2)
        return SendTeam(team);
    // A team of one is no team: the last member sees only itself and is told.
    if (TWorldPlayer* last = members.empty() ? nullptr : FindPlayer(members.front())) {
        last->Send(TSmTeamMember { .Members = { last->Actor.Name } });
        last->Team = 0;
        Tell(*last, Utf8ToBig5(servertext::TeamBrokeUp));
    }
    FTeams.erase(team);
}

// ---- The guild --------------------------------------------------------------------------------------

void TServerWorld::JoinGuild(TWorldPlayer& player)
{
    // The search keeps each id in the guild once. Joining again announces nothing and just shows
    // the guild window. The new member is added before the loop, so it gets the announcement too.
    uint32_t id = player.Actor.Id;
    if (std::find(FGuild.begin(), FGuild.end(), id) == FGuild.end()) {
        FGuild.push_back(id);
        for (uint32_t member : FGuild)
            if (TWorldPlayer* other = FindPlayer(member))
                Tell(*other, player.Actor.Name + Utf8ToBig5(servertext::JoinedGuild));
    }
    player.Send(GuildInfo());
}

TSmGuildInfo TServerWorld::GuildInfo() const
{
    // FGuild is in order of joining, so index 0 is the longest-standing member and is shown as
    // master. When that one departs, the next moves up. An index past the end, or a member not
    // found, gives an empty name.
    auto name = [this](size_t index) {
        if (index >= FGuild.size())
            return std::string();
        auto found = FPlayers.find(FGuild[index]);
        return found == FPlayers.end() ? std::string() : CutBig5(found->second.Actor.Name, kLeaderNameBytes);
    };
    TSmGuildInfo info { .GuildName = CutBig5(Utf8ToBig5(servertext::GuildName), kGuildNameBytes),
        .Master = name(0),
        .SubMasters = { name(1), name(2), name(kDeputies) },
        .MemberCount = static_cast<int32_t>(FGuild.size()) };
    // The realm grows with the guild, from the first to the tenth.
    info.Realm = static_cast<uint32_t>(std::clamp(info.MemberCount, 1, kHighestRealm));
    return info;
}

// ---- The duel lists ---------------------------------------------------------------------------------

std::string TServerWorld::PlayerRow(const TWorldPlayer& player)
{
    // The name must come first, because RowKey() cuts a clicked row at its first ":" to find the
    // player again: "Ann:7" gives "Ann".
    return player.Actor.Name + ":" + std::to_string(player.Energy);
}

// Builds the rows of one list, joins them with commas and remembers the kind as the player's open
// list. Any kind other than the challenge and fight lists gets the ranking. It also serves to
// refill a list that is already open.
void TServerWorld::OpenList(TWorldPlayer& player, uint8_t kind)
{
    std::vector<std::string> rows;
    if (kind == kChallengeList) {
        // The player's own row is left out, as Challenge() refuses a duel with oneself. Players
        // not yet announced are left out as well.
        for (const auto& [id, other] : FPlayers)
            if (&other != &player && other.Announced)
                rows.push_back(PlayerRow(other));
    } else if (kind == kFightList) {
        for (const TDuelMatch& match : FDuels)
            if (!match.Duel.Over())
                rows.push_back(match.Duel.Row());
    } else {
        // Who is on the map and has not won yet stands below the winners, so the list is never empty.
        std::map<std::string, int32_t> wins = FWins;
        // try_emplace adds a zero only where the name has no entry, so a winner's count is kept.
        // This works on a copy, and FWins itself gains no zero rows.
        for (const auto& [id, other] : FPlayers)
            if (other.Announced)
                wins.try_emplace(other.Actor.Name, 0);
        std::vector<std::pair<std::string, int32_t>> ranking(wins.begin(), wins.end());
        // The map hands the names over sorted, and the stable sort keeps that order among equal
        // counts: Ann 1, Bob 3, Cid 1 becomes Bob 3, Ann 1, Cid 1.
        std::stable_sort(
            ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (size_t i = 0; i < ranking.size() && i < kRankingRows; ++i)
            rows.push_back(ranking[i].first + ":" + std::to_string(ranking[i].second));
    }
    std::string text;
    for (const std::string& row : rows)
        text += (text.empty() ? "" : ",") + row;
    // UpdateList sends later changes to players whose OpenList matches, and ListAnswer drops
    // answers for any other kind, so this must be set whenever a list is shown.
    player.OpenList = kind;
    player.Send(TSmDuelListWindow { .Kind = kind, .Action = kListFill, .Text = text });
    // The client switches its score display off with this fill; a duel going on shows it again.
    if (const TDuelMatch* match = DuelOf(player.Actor.Id); match != nullptr && !match->Duel.Over())
        player.Send(match->Duel.Display());
}

// Sends one changed row to everyone who has that list open. The id in about is skipped: it is the
// player the row describes, whose own challenge list does not hold it. Duel changes pass 0 instead
// of a player's id.
void TServerWorld::UpdateList(uint8_t kind, uint8_t action, const std::string& row, uint32_t about)
{
    for (auto& [id, player] : FPlayers)
        if (id != about && player.Announced && player.OpenList == kind)
            player.Send(TSmDuelListWindow { .Kind = kind, .Action = action, .Text = row });
}

// Handles a button or row of a list window. An answer for a list other than the one noted as open
// is dropped, for example one that arrives after another list has replaced it.
void TServerWorld::ListAnswer(uint32_t id, const TCmWindowConfirm& answer)
{
    TWorldPlayer* player = FindPlayer(id);
    if (player == nullptr || answer.Kind != player->OpenList)
        return;
    std::string key = RowKey(answer.Text);
    // The client hides the list on every answer but the ranking's and the fights' OK, Cancel and
    // ranking buttons; the fights' Cancel is hidden here.
    bool stays = answer.Kind == kFightList || (answer.Kind == kRankingList && answer.Option == 1);
    // Cleared before the branches below, because OpenList may set it again and a later reset would
    // undo that.
    if (!stays)
        player->OpenList = 0;
    if (answer.Kind == kChallengeList && answer.Option == 1)
        return Challenge(*player, key);
    // The row may be old by now, so the player is looked up afresh and the current energy is told,
    // not the number in the clicked row.
    if (answer.Kind == kChallengeList && answer.Option == 2) {
        const TWorldPlayer* other = FindPlayerByName(key);
        return Tell(*player,
            other == nullptr
                ? key + Utf8ToBig5(servertext::NotOnline)
                : other->Actor.Name + Utf8ToBig5(servertext::LevelOf) + std::to_string(other->Energy));
    }
    if (answer.Kind == kRankingList && answer.Option == 1)
        return OpenList(*player, kRankingList);
    if (answer.Kind != kFightList)
        return;
    if (answer.Option == 1)
        return OpenList(*player, kRankingList);
    if (answer.Option == 2) {
        player->OpenList = 0;
        return player->Send(TSmHideSpecialWindow { .Kind = kFightList });
    }
    // Any other option on the fights list asks about the chosen row. The score told is the present
    // one, and a duel that ended meanwhile gets no answer.
    for (const TDuelMatch& match : FDuels)
        if (!match.Duel.Over() && match.Duel.RowKey() == key)
            return Tell(*player, match.Duel.Row());
}

// ---- Duels ------------------------------------------------------------------------------------------

TServerWorld::TDuelMatch* TServerWorld::DuelOf(uint32_t id)
{
    // Finds finished duels too, until TickDuels removes them, so callers that need a running one
    // must test Over() as well. The pointer leads into FDuels and must not be kept once the entry
    // may have been removed.
    auto found = std::find_if(
        FDuels.begin(), FDuels.end(), [id](const TDuelMatch& match) { return match.Duel.Has(id); });
    return found == FDuels.end() ? nullptr : &*found;
}

void TServerWorld::ToDuellists(const TDuel& duel, const TServerRecord& record)
{
    for (uint32_t id : duel.Ids())
        if (TWorldPlayer* player = FindPlayer(id))
            player->Send(record);
}

void TServerWorld::Challenge(TWorldPlayer& player, const std::string& name)
{
    TWorldPlayer* other = FindPlayerByName(name);
    if (other == nullptr)
        return Tell(player, name + Utf8ToBig5(servertext::NotOnline));
    if (other == &player)
        return Tell(player, Utf8ToBig5(servertext::NotWithYourself));
    // A finished duel that is not yet cleared still counts as busy. This keeps a player in one
    // match at a time, which DuelOf relies on when it returns the first it finds.
    for (const TWorldPlayer* busy : { &player, other })
        if (DuelOf(busy->Actor.Id) != nullptr)
            return Tell(player, busy->Actor.Name + Utf8ToBig5(servertext::Busy));
    // The challenge is noted with the one challenged, by the challenger's id. AnswerChallenge
    // accepts an answer only against such a note.
    other->Challengers.insert(player.Actor.Id);
    other->Send(TSmConfirm1 { .Text1 = player.Actor.Name,
        .Text2 = kDuelMark,
        .Caption = Utf8ToBig5(servertext::DuelCaption),
        .Text = player.Actor.Name + Utf8ToBig5(servertext::DuelQuestion) });
    Tell(player, Utf8ToBig5(servertext::Challenged) + other->Actor.Name);
}

void TServerWorld::AnswerChallenge(uint32_t id, const std::string& challenger, bool accepted)
{
    TWorldPlayer* player = FindPlayer(id);
    TWorldPlayer* other = FindPlayerByName(challenger);
    // Erasing the note both proves that the challenge was made and uses it up, so a second answer
    // to it does nothing.
    if (player == nullptr || other == nullptr || player->Challengers.erase(other->Actor.Id) == 0)
        return;
    if (!accepted)
        return Tell(*other, player->Actor.Name + Utf8ToBig5(servertext::DuelRefused));
    // Checked again, since time has passed since the challenge. If Ann challenges Bob and Cid and
    // Bob accepts first, Cid's acceptance ends here with the message that Ann is busy.
    for (const TWorldPlayer* busy : { player, other })
        if (DuelOf(busy->Actor.Id) != nullptr)
            return Tell(*player, busy->Actor.Name + Utf8ToBig5(servertext::Busy));
    // The challenger is the first duellist and the one who accepts the second. The records below
    // are built from the stored entry, not from a separate copy.
    FDuels.push_back({ .Duel = TDuel(other->Actor.Id, other->Actor.Name, id, player->Actor.Name) });
    const TDuel& duel = FDuels.back().Duel;
    ToDuellists(duel, duel.Display());
    ToDuellists(duel,
        TSmText3 { .Code = SM_BATTLE2, .Text = Utf8ToBig5(servertext::DuelStart) + "," + duel.RowKey() });
    UpdateList(kFightList, kListAdd, duel.Row(), 0);
}

void TServerWorld::DuelHit(TWorldPlayer& player, TWorldPlayer& foe)
{
    uint32_t id = player.Actor.Id;
    TDuelMatch* match = DuelOf(id);
    // Other players can be struck only as the opponent in a running duel. The Over() test also
    // stops blows that land between the end of a duel and its clearing.
    if (match == nullptr || match->Duel.Over() || match->Duel.Opponent(id) != foe.Actor.Id)
        return Tell(player, Utf8ToBig5(servertext::OnlyDuelFoe));
    const TArtDef& art = player.Status.CurrentArt();
    if (!CanStrike(player, foe.Actor, art))
        return;
    ShowAttack(player, foe.Actor, art);
    TDuel& duel = match->Duel;
    // Each blow counts the fixed kDuelStrike; the art serves for CanStrike and the shown attack.
    // The display goes out after every blow, and the outcome then decides whether a round or the
    // whole duel is announced.
    TDuel::TOutcome outcome = duel.Strike(id, kDuelStrike);
    ToDuellists(duel, duel.Display());
    if (outcome == TDuel::TOutcome::RoundWon) {
        ToDuellists(duel,
            TSmText3 { .Code = SM_BATTLE3, .Text = player.Actor.Name + Utf8ToBig5(servertext::RoundWon) });
        UpdateList(kFightList, kListReplace, duel.Row(), 0);
    } else if (outcome == TDuel::TOutcome::DuelWon)
        FinishDuel(*match, id, player.Actor.Name + Utf8ToBig5(servertext::DuelWinner));
}

// Expects a duel that is already over, through a last strike or a forfeit. It books the win, tells
// both sides and takes the row off the fight lists, but leaves the match in FDuels until ClearMs
// for TickDuels to remove.
void TServerWorld::FinishDuel(TDuelMatch& match, uint32_t winner, const std::string& second)
{
    const TDuel& duel = match.Duel;
    // Wins are counted by name, taken from the duel itself, so the winner's player record is not
    // needed. A first win starts from 0.
    ++FWins[duel.Name(winner)];
    ToDuellists(
        duel, TSmText3 { .Code = SM_BATTLE2, .Text = Utf8ToBig5(servertext::DuelOver) + "," + second });
    UpdateList(kFightList, kListRemove, duel.RowKey(), 0);
    match.ClearMs = FClock.Milliseconds() + kDuelEndMs;
}

void TServerWorld::TickDuels(uint32_t now)
{
    // A fill of the ranking switches the client's score display off and shows who won how often.
    std::erase_if(FDuels, [&](const TDuelMatch& match) {
        // The signed difference keeps working when the millisecond counter wraps. With ClearMs at
        // 500, 499 gives -1 and waits; with ClearMs at 0x10 and now at 0xFFFFFFF0 it gives -32 and
        // also waits.
        if (!match.Duel.Over() || static_cast<int32_t>(now - match.ClearMs) < 0)
            return false;
        // The duel is already over, so OpenList does not send its score display again after the
        // ranking. A duellist who has left is skipped.
        for (uint32_t id : match.Duel.Ids())
            if (TWorldPlayer* player = FindPlayer(id))
                OpenList(*player, kRankingList);
        return true;
    });
}

// ---- Energy -----------------------------------------------------------------------------------------

TSmEnergy TServerWorld::EnergyRecord(const TWorldPlayer& player) const
{
    return { .Text = Utf8ToBig5(servertext::Energy) + std::to_string(player.Energy), .Level = player.Energy };
}

void TServerWorld::RaiseEnergy(TWorldPlayer& player)
{
    // At the top nothing is sent. Below it, the player gets the new value and the others with the
    // challenge list open get the changed row.
    if (player.Energy == kMaxEnergy)
        return;
    ++player.Energy;
    player.Send(EnergyRecord(player));
    UpdateList(kChallengeList, kListReplace, PlayerRow(player), player.Actor.Id);
}

} // namespace kesto
