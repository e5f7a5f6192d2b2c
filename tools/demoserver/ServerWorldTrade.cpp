// The shared world: NPC talks, the village shop and the smithing bench.
#include "tools/demoserver/ServerWorld.h"

#include "platform/Big5.h"
#include "tools/demoserver/ServerTexts.h"

#include <set>

namespace kesto {

namespace {

    /// Window kinds of CM_DRAGDROP: the inventory, the shop list, the skill window.
    constexpr uint8_t kItemWindow = 1;
    constexpr uint8_t kShopWindow = 18;
    constexpr uint8_t kSkillWindow = 19;
    /// The skill window's sounds: hammering while making, then a bell for a product, a click for none.
    constexpr const char* kWorkSound = "hit.wav";
    constexpr const char* kMadeSound = "bell.wav";
    constexpr const char* kFailedSound = "click.wav";

} // namespace

// Gives null for an unknown player and for a fainted one, so one test in the callers covers both.
// CloseShop uses FindPlayer instead, because a fainted player may still close the window.
TServerWorld::TWorldPlayer* TServerWorld::Awake(uint32_t id)
{
    TWorldPlayer* player = FindPlayer(id);
    return player != nullptr && !player->Fainted ? player : nullptr;
}

// The NPC counts as partner only while the player sees it. TalkNpc is not cleared when it goes out
// of sight, so the talk can go on once it is seen again.
TServerWorld::TCreature* TServerWorld::Partner(TWorldPlayer& player)
{
    if (player.TalkNpc == 0 || !player.Seen.contains(player.TalkNpc))
        return nullptr;
    return FindCreature(player.TalkNpc);
}

void TServerWorld::Talk(TWorldPlayer& player, TCreature& npc, std::string_view page)
{
    const TTalkPage* shown = TalkPage(npc.Spawn.Talk, page);
    if (shown == nullptr)
        return;
    player.TalkNpc = npc.Actor.Id;
    player.TalkPage = shown->Name;
    // Showing a page ends any open shop list. NpcCommand ignores words while Shop is set, so
    // without this the new page would not react.
    player.Shop.reset();
    player.Send(TSmText20 { .Code = SM_NPCTRADE1, .Text = shown->Markup() });
}

void TServerWorld::NpcCommand(uint32_t id, const std::string& word)
{
    TWorldPlayer* player = Awake(id);
    TCreature* npc = player != nullptr ? Partner(*player) : nullptr;
    // npc is null whenever player is, so this one test covers both before player->Shop is read.
    if (npc == nullptr || player->Shop)
        return;
    // The word is looked up on the page last shown to this player, so a command from another page
    // of the same NPC has no effect.
    const TTalkPage* page = TalkPage(npc->Spawn.Talk, player->TalkPage);
    const TTalkCommand* command = page != nullptr ? page->Command(word) : nullptr;
    if (command == nullptr)
        return;
    switch (command->Action) {
    case TTalkAction::Page:
        return Talk(*player, *npc, command->Page);
    // The mode is named from the shop's side: Goods opens the list the shop sells from, Wanted the
    // one it buys for.
    case TTalkAction::Goods:
        return OpenShop(*player, *npc, TShopMode::Sell);
    case TTalkAction::Wanted:
        return OpenShop(*player, *npc, TShopMode::Buy);
    case TTalkAction::Help:
        return player->Send(TSmHelp { .Page = kHelpIndexPage });
    case TTalkAction::Close:
        player->TalkNpc = 0;
        return;
    }
}

void TServerWorld::OpenShop(TWorldPlayer& player, TCreature& npc, TShopMode mode)
{
    player.Shop = mode;
    player.Send(TShop::Window(mode, npc.Actor.Name));
    player.Send(TShop::List(mode, 0));
}

void TServerWorld::CloseShop(uint32_t id)
{
    if (TWorldPlayer* player = FindPlayer(id)) {
        player->Shop.reset();
        player->TalkNpc = 0;
    }
}

void TServerWorld::TradeDrop(uint32_t id, const TCmDragDrop& drop)
{
    TWorldPlayer* player = Awake(id);
    if (player == nullptr)
        return;
    // The pair of source and target window picks the action. Shop moves come first because they do
    // not need the bench; all others are dropped unless it is open.
    auto route = std::pair { drop.SourceWindow, drop.TargetWindow };
    if (route == std::pair { kShopWindow, kItemWindow } || route == std::pair { kItemWindow, kShopWindow })
        ShopDrop(*player, route.first == kShopWindow, drop.SourceSlot);
    else if (!player->BenchOpen)
        return;
    else if (route == std::pair { kItemWindow, kSkillWindow } && drop.TargetSlot != TCraftBench::kProductSlot)
        BenchDrop(*player, player->Bench.Put(player->Status, drop.SourceSlot));
    else if (route == std::pair { kSkillWindow, kItemWindow })
        BenchDrop(*player, player->Bench.Return(player->Status, drop.SourceSlot));
}

// The direction of the drag must fit the open list. With the selling list open, an item dragged
// from the inventory into it is ignored, and so is any drag once the NPC is out of sight.
void TServerWorld::ShopDrop(TWorldPlayer& player, bool buying, uint16_t slot)
{
    if (!player.Shop || Partner(player) == nullptr)
        return;
    if (buying && *player.Shop == TShopMode::Sell)
        Conclude(player, TShop::Buy(player.Status, slot), servertext::Bought);
    else if (!buying && *player.Shop == TShopMode::Buy)
        Conclude(player, TShop::Sell(player.Status, slot), servertext::Sold);
}

// An empty list of slots means that nothing moved, so nothing is sent. Otherwise both sides are
// refreshed, as the item left one and entered the other.
void TServerWorld::BenchDrop(TWorldPlayer& player, const std::vector<uint8_t>& changed)
{
    if (changed.empty())
        return;
    SendItems(player, changed);
    SendBench(player);
}

// Needs player.Shop to be set, which ShopDrop checks. A refusal is told and ends here; a finished
// deal sends the changed slots, then the list again with this deal's price in its price line.
void TServerWorld::Conclude(TWorldPlayer& player, const TDeal& deal, std::string_view done)
{
    if (!deal.Refusal.empty())
        return Tell(player, Utf8ToBig5(deal.Refusal));
    SendItems(player, deal.Slots);
    player.Send(TShop::List(*player.Shop, deal.Price));
    Tell(player,
        Utf8ToBig5(done) + deal.Name + " " + std::to_string(deal.Price) + Utf8ToBig5(servertext::Coins));
}

void TServerWorld::SendItems(TWorldPlayer& player, const std::vector<uint8_t>& slots)
{
    // A slot that changed twice in one deal is told once.
    for (uint8_t slot : std::set(slots.begin(), slots.end()))
        player.Send(player.Status.ItemRecord(slot));
}

void TServerWorld::SendBench(TWorldPlayer& player)
{
    // The loop includes kProductSlot, so the product is sent last, after the ingredient slots.
    for (size_t slot = 0; slot <= TCraftBench::kProductSlot; ++slot)
        player.Send(player.Bench.SlotRecord(slot));
}

void TServerWorld::OpenBench(uint32_t id)
{
    TWorldPlayer* player = Awake(id);
    if (player == nullptr)
        return;
    player->BenchOpen = true;
    player->Send(TCraftBench::Opening());
    SendBench(*player);
}

void TServerWorld::FillBench(uint32_t id, const TCmMakeItem& rows)
{
    TWorldPlayer* player = Awake(id);
    if (player == nullptr || !player->BenchOpen)
        return;
    // Fill reports the inventory slots it changed. None means that the bench was not filled, and
    // the player is told so.
    std::vector<uint8_t> slots = player->Bench.Fill(player->Status, rows);
    if (slots.empty())
        return Tell(*player, Utf8ToBig5(servertext::BenchNotReady));
    SendItems(*player, slots);
    SendBench(*player);
}

void TServerWorld::MakeAtBench(uint32_t id)
{
    TWorldPlayer* player = Awake(id);
    if (player == nullptr || !player->BenchOpen)
        return;
    // Make works on the bench and the inventory at once, so both are sent again whether or not a
    // product came out; only the second sound depends on that.
    TMaking making = player->Bench.Make(player->Status);
    player->Send(TSmSkill2 { .FirstSound = kWorkSound,
        .SecondSound = making.Made ? kMadeSound : kFailedSound,
        .Text = Utf8ToBig5(making.Line) });
    SendItems(*player, making.Slots);
    SendBench(*player);
}

} // namespace kesto
