// On the demo server: the NPCs' pages, the help page, the shop and the smithing bench.
#include "tests/demoserver/DemoServerFixture.h"

#include "gfx/A2ImageLib.h"
#include "net/uMessageReader.h"
#include "sound/BRWaveLib.h"
#include "tests/support/RowName.h"
#include "tools/DemoFolder.h"
#include "tools/demoserver/NpcTalk.h"
#include "tools/demoserver/ServerTexts.h"
#include "tools/demoserver/Shop.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kesto::test {
namespace {

    // Window numbers as the click, drag and confirm messages carry them; a drag names its source
    // and its target window with these.
    constexpr uint8_t kItemWindow = 1;
    constexpr uint8_t kMapWindow = 3;
    constexpr uint8_t kShopWindow = 18;
    constexpr uint8_t kSkillWindow = 19;

    // The server's texts travel in Big5 while the literals in this source are UTF-8, so expected
    // texts are converted before comparing.
    std::string Big5(std::string_view utf8) { return Utf8ToBig5(utf8); }

    const TItemDef& Item(TDemoItem kind) { return DemoItems()[kind]; }

    // The id is read from the show records Alice received on entering. The merchant tests find
    // their NPC by the same name. ADD_FAILURE is used because the function returns a value, and
    // the 0 lets the test run on.
    uint32_t NpcId(const TPlayer& player)
    {
        for (const TSmShow& show : RecordsOf<TSmShow>(player.Arrival, SM_SHOW))
            if (show.Name == "Elder")
                return show.Id;
        ADD_FAILURE() << "no NPC in view";
        return 0;
    }

    // Gives goods.size() for an item that isn't listed, as the search then ends at goods.end().
    size_t RowOf(TDemoItem kind)
    {
        const std::vector<TWare>& goods = TShop::Goods();
        return static_cast<size_t>(std::ranges::find(goods, Item(kind), &TWare::Item) - goods.begin());
    }

    /// The last record of each inventory slot among the messages.
    std::map<uint8_t, TSmHaveItem> Slots(const std::vector<TMessage>& messages)
    {
        // Later records overwrite earlier ones, so the map shows each slot's final state. A slot
        // without a record is absent, and indexing it with [] adds an empty one, so check size()
        // before indexing when the number of changed slots matters.
        std::map<uint8_t, TSmHaveItem> slots;
        for (const TSmHaveItem& item : RecordsOf<TSmHaveItem>(messages, SM_HAVEITEM))
            slots[item.Slot] = item;
        return slots;
    }

    /// The last record of each bench slot among the messages.
    std::map<uint8_t, TSmSkill3> BenchSlots(const std::vector<TMessage>& messages)
    {
        // Works as Slots does, keyed by the bench index; the tests find materials from index 0 on
        // and the finished product at index 4.
        std::map<uint8_t, TSmSkill3> slots;
        for (const TSmSkill3& slot : RecordsOf<TSmSkill3>(messages, SM_SKILL3))
            slots[slot.Index] = slot;
        return slots;
    }

    // Gives each test one player, Alice, already in the game. The helpers each send one record and
    // return what the server sent in answer, so a test reads as a list of player actions.
    struct Trade : DemoServerFixture {
        TPlayer Alice;

        // The base SetUp must come first, since Enter needs the running server.
        void SetUp() override
        {
            DemoServerFixture::SetUp();
            Alice = Enter("Alice");
        }

        // Draining after every send keeps the answers apart: leftovers of one action can't be
        // mistaken for the reply to the next.
        std::vector<TMessage> Send(const TClientRecord& record)
        {
            Alice.Client->Send(record);
            return Alice.Client->Drain();
        }
        std::vector<TMessage> ClickNpc()
        {
            return Send(TCmClick { .Code = CM_CLICK, .Window = kMapWindow, .Id = NpcId(Alice) });
        }
        std::vector<TMessage> Command(const std::string& word)
        {
            return Send(TCmText { .Code = CM_NPCCOMMAND, .Text = word });
        }
        // For a purchase the source slot is the row in the shop's list; for a sale it is the
        // inventory slot.
        std::vector<TMessage> Drop(uint8_t from, uint8_t to, uint16_t slot, uint16_t target = 0)
        {
            return Send(TCmDragDrop {
                .SourceWindow = from, .TargetWindow = to, .SourceSlot = slot, .TargetSlot = target });
        }
        /// Buys `count` of the item from the elder's shop.
        void Buy(TDemoItem kind, int32_t count)
        {
            // The shop opens only from the NPC's page, so the click has to precede the command.
            // Each drop buys a single item, hence one drop per piece.
            ClickNpc();
            Command("shop");
            for (int32_t i = 0; i < count; ++i)
                Drop(kShopWindow, kItemWindow, static_cast<uint16_t>(RowOf(kind)));
            Send(TCmWindowConfirm { .Kind = kShopWindow, .Answer = 1 });
        }
    };

    // ---- Pages ------------------------------------------------------------------------------------

    TEST_F(Trade, ClickingTheElderOpensItsFirstPageBesideTheBubble)
    {
        auto clicked = ClickNpc();
        auto pages = RecordsOf<TSmText20>(clicked, SM_NPCTRADE1);
        ASSERT_EQ(pages.size(), 1u);
        // An empty word names the first page of a talk.
        const TTalkPage& first = *TalkPage(TNpcTalk::Elder, "");
        EXPECT_EQ(pages[0].Text, first.Markup());
        // rfind with position 0 can match only at the start, so this tests that the markup begins
        // with the title.
        EXPECT_EQ(pages[0].Text.rfind("<npc><title>" + Big5(first.Title) + "</title><text>", 0), 0u);
        // The words in the send attributes are the ones the client returns through CM_NPCCOMMAND,
        // as Command does.
        for (const char* word : { "story", "shop", "help", "close" })
            EXPECT_NE(pages[0].Text.find(std::string("<command send=\"") + word + "\">"), std::string::npos)
                << word;
        EXPECT_TRUE(pages[0].Text.ends_with("</command></npc>"));
        EXPECT_EQ(RecordsOf<TSmSayUser>(clicked, SM_SAYBUBBLE).size(), 1u);
    }

    // One word sent while the first page is open, with the code of the first message expected
    // back.
    struct TPageCommand {
        std::string Name;
        std::string Word;
        /// The code of the answer; 0 for none.
        uint8_t Answer;
        // Optional: cases that only need the code leave it empty, and the test checks for that
        // before calling it.
        std::function<void(const std::vector<TMessage>&)> Check {};
    };

    struct PageCommand : Trade, testing::WithParamInterface<TPageCommand> { };

    TEST_P(PageCommand, IsAnsweredAsThePageSays)
    {
        ClickNpc();
        auto answered = Command(GetParam().Word);
        // Code 0 means silence: a word the page doesn't offer must bring no message, not even an
        // error text.
        if (GetParam().Answer == 0) {
            EXPECT_TRUE(answered.empty()) << answered.size();
            return;
        }
        ASSERT_FALSE(answered.empty());
        // The answer must be the first message of the reply, not merely somewhere in it.
        EXPECT_EQ(answered[0].at(0), GetParam().Answer);
        if (GetParam().Check)
            GetParam().Check(answered);
    }

    // The last four cases expect no answer: "close" ends the talk, "back" belongs to the story
    // page, "sell" to the merchant's, and the empty word is no command.
    INSTANTIATE_TEST_SUITE_P(Trade, PageCommand,
        testing::Values(TPageCommand { "AnotherPage", "story", SM_NPCTRADE1,
                            [](const std::vector<TMessage>& answered) {
                                auto page = RecordsOf<TSmText20>(answered, SM_NPCTRADE1);
                                ASSERT_EQ(page.size(), 1u);
                                EXPECT_EQ(page[0].Text, TalkPage(TNpcTalk::Elder, "story")->Markup());
                            } },
            TPageCommand { "TheHelpIndex", "help", SM_HELP,
                [](const std::vector<TMessage>& answered) {
                    EXPECT_EQ(Read(answered[0]), TServerRecord(TSmHelp { .Page = "index" }));
                } },
            TPageCommand { "TheShop", "shop", SM_NPCTRADE2,
                [](const std::vector<TMessage>& answered) {
                    auto window = RecordsOf<TSmNpcTrade2>(answered, SM_NPCTRADE2);
                    ASSERT_EQ(window.size(), 1u);
                    EXPECT_EQ(window[0].Mode, 0) << "a list to take from";
                    EXPECT_EQ(window[0].Title, "Elder");
                    auto list = RecordsOf<TSmNpcTrade3>(answered, SM_NPCTRADE3);
                    ASSERT_EQ(list.size(), 1u);
                    // The price field is 0 because nothing has been bought yet; after a purchase
                    // the same record carries the price paid.
                    EXPECT_EQ(list[0], TShop::List(TShopMode::Sell, 0));
                } },
            TPageCommand { "Close", "close", 0 }, TPageCommand { "AWordOfAnotherPage", "back", 0 },
            TPageCommand { "AWordOfTheMerchant", "sell", 0 }, TPageCommand { "NoWord", "", 0 }),
        RowName {});

    // The server keeps track of the page each command refers to. The story page offers "back" but
    // not "story", and "back" is answered with a page again. After "close" no word counts until
    // the next click.
    TEST_F(Trade, CommandsCountOnlyWhileAPageIsShown)
    {
        EXPECT_TRUE(Command("story").empty()) << "before any click";
        ClickNpc();
        Command("story");
        EXPECT_TRUE(Command("story").empty()) << "the story page has no story command";
        EXPECT_EQ(RecordsOf<TSmText20>(Command("back"), SM_NPCTRADE1).size(), 1u);
        Command("close");
        EXPECT_TRUE(Command("story").empty()) << "after close";
        // The shop must not open here either; the "help" that follows is sent to show that the
        // talk is still closed.
        Command("shop");
        EXPECT_TRUE(Command("help").empty()) << "after close";
    }

    // CM_COMMAND needs no click first, unlike CM_NPCCOMMAND. "shop" is a valid word on the elder's
    // page, yet under this code it brings nothing, so the two sets of commands stay separate.
    TEST_F(Trade, F1AsksForTheHelpIndexAndTheHelpWindowsCloseNeedsNoAnswer)
    {
        auto opened = Send(TCmText { .Code = CM_COMMAND, .Text = "open" });
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(Read(opened[0]), TServerRecord(TSmHelp { .Page = "index" }));
        EXPECT_TRUE(Send(TCmText { .Code = CM_COMMAND, .Text = "close" }).empty());
        EXPECT_TRUE(Send(TCmText { .Code = CM_COMMAND, .Text = "shop" }).empty());
    }

    // Ties the page name the server sends to the generated data: if kHelpIndexPage or the demo
    // help library changed alone, this test would fail.
    TEST_F(Trade, TheHelpPageTheServerNamesIsInTheDemoHelpLibrary)
    {
        TTempDir folder;
        ASSERT_TRUE(WriteDemoFolder(folder.Path()).empty());
        std::ifstream in(folder.Path() / "ect" / "help.idx", std::ios::binary);
        std::vector<char> index { std::istreambuf_iterator<char>(in), {} };
        // Records start at 0, 28, 56 and so on; the bound skips an incomplete one at the end. The
        // comparison stops after 20 bytes, so it stays within the record even if a name had no
        // terminator.
        bool found = false;
        // 28-byte records, each beginning with the page's zero-terminated name.
        for (size_t at = 0; at + 28 <= index.size(); at += 28)
            found = found || std::strncmp(&index[at], kHelpIndexPage, 20) == 0;
        EXPECT_TRUE(found);
    }

    // ---- The shop ---------------------------------------------------------------------------------

    TEST_F(Trade, APurchaseTakesTheMoneyAndGivesTheItem)
    {
        // The same purchase as in the shop's own tests, seen through the protocol: the changed
        // slots, the price record and the message to the player must agree.
        ClickNpc();
        Command("shop");
        const TWare& ore = TShop::Goods()[RowOf(kOreItem)];
        auto bought = Drop(kShopWindow, kItemWindow, static_cast<uint16_t>(RowOf(kOreItem)));
        auto slots = Slots(bought);
        // Just the coins' slot 2 and the new stack's slot 3 may be sent. Checking the size first
        // also makes the indexing below reliable.
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[2].Name, Item(kCoinItem).Name);
        EXPECT_EQ(slots[2].Count, TPlayerStatus::kStartCoins - ore.Price);
        EXPECT_EQ(slots[3].Name, ore.Item.Name);
        EXPECT_EQ(slots[3].Count, 1);
        // The slot record carries the image as a 16-bit number, so the expected value is narrowed
        // the same way.
        EXPECT_EQ(slots[3].Image, static_cast<int16_t>(ore.Item.Image));
        auto price = RecordsOf<TSmNpcTrade3>(bought, SM_NPCTRADE3);
        ASSERT_EQ(price.size(), 1u);
        EXPECT_EQ(price[0].Price, ore.Price);
        EXPECT_EQ(SaidTexts(bought),
            std::vector {
                Big5(servertext::Bought) + ore.Item.Name + " " + std::to_string(ore.Price) + Big5("錢幣") });
    }

    // The division rounds down: with 100 coins and a price of 30, three purchases would leave 10
    // coins, and the fourth would be refused.
    TEST_F(Trade, PurchasesStopWhenTheMoneyRunsOut)
    {
        ClickNpc();
        Command("shop");
        int32_t price = TShop::Goods()[RowOf(kOreItem)].Price;
        int32_t affordable = TPlayerStatus::kStartCoins / price;
        // Collects the replies of all purchases, so that Slots yields the state after the last
        // successful one.
        std::vector<TMessage> seen;
        for (int32_t i = 0; i < affordable; ++i) {
            auto got = Drop(kShopWindow, kItemWindow, static_cast<uint16_t>(RowOf(kOreItem)));
            seen.insert(seen.end(), got.begin(), got.end());
        }
        auto refused = Drop(kShopWindow, kItemWindow, static_cast<uint16_t>(RowOf(kOreItem)));
        // A refusal sends the text alone; an inventory record here would mean that something had
        // changed.
        EXPECT_FALSE(HasCode(refused, SM_HAVEITEM));
        EXPECT_EQ(SaidTexts(refused), std::vector { Big5(servertext::NotEnoughMoney) });
        auto slots = Slots(seen);
        EXPECT_EQ(slots[3].Count, affordable);
        EXPECT_EQ(slots[2].Count, TPlayerStatus::kStartCoins - affordable * price);
    }

    // A drag the server must ignore in the state that Prepare leaves. Prepare receives the fixture
    // itself, so a case can click, send commands and open windows through its helpers.
    struct TIgnoredDrop {
        std::string Name;
        /// Opens what the drop needs, or not.
        std::function<void(Trade&)> Prepare;
        uint8_t From;
        uint8_t To;
        uint16_t Slot;
    };

    struct IgnoredDrop : Trade, testing::WithParamInterface<TIgnoredDrop> { };

    // Neither an inventory nor a bench record may be sent, which is how a change would show to the
    // client.
    TEST_P(IgnoredDrop, ChangesNothing)
    {
        GetParam().Prepare(*this);
        auto got = Drop(GetParam().From, GetParam().To, GetParam().Slot);
        EXPECT_FALSE(HasCode(got, SM_HAVEITEM));
        EXPECT_FALSE(HasCode(got, SM_SKILL3));
    }

    // The cases differ in the state they leave: no shop open, only a page, a shop closed again, a
    // shop that sells but doesn't buy, a bench not yet opened, and an open bench with nothing on
    // it.
    INSTANTIATE_TEST_SUITE_P(Trade, IgnoredDrop,
        testing::Values(TIgnoredDrop { "PurchaseWithoutTheShop", [](Trade&) {}, kShopWindow, kItemWindow, 0 },
            TIgnoredDrop {
                "PurchaseFromAPage", [](Trade& trade) { trade.ClickNpc(); }, kShopWindow, kItemWindow, 0 },
            TIgnoredDrop { "PurchaseAfterTheShopClosed",
                [](Trade& trade) {
                    trade.ClickNpc();
                    trade.Command("shop");
                    trade.Send(TCmWindowConfirm { .Kind = kShopWindow, .Answer = 0 });
                },
                kShopWindow, kItemWindow, 0 },
            TIgnoredDrop { "SaleToTheListOfGoods",
                [](Trade& trade) {
                    // The elder's list is one to take from, so dropping an inventory item on it is
                    // no sale.
                    trade.ClickNpc();
                    trade.Command("shop");
                },
                kItemWindow, kShopWindow, 0 },
            TIgnoredDrop { "OntoTheBenchBeforeItOpened", [](Trade&) {}, kItemWindow, kSkillWindow, 0 },
            TIgnoredDrop { "OffTheEmptyBench",
                [](Trade& trade) { trade.Send(TCmText { .Code = CM_SAY, .Text = "@craft" }); }, kSkillWindow,
                kItemWindow, 0 }),
        RowName {});

    // The talk is chosen in the constructor because gtest runs it before SetUp, where the server
    // is used and Alice enters.
    struct Merchant : Trade {
        Merchant() { NpcTalk = TNpcTalk::Merchant; }
    };

    // Walks the merchant's side of the trade: first page, the "sell" command, one accepted sale,
    // one refused, and a drag in the wrong direction.
    TEST_F(Merchant, BuysWhatItWantsAndPaysForIt)
    {
        auto page = RecordsOf<TSmText20>(ClickNpc(), SM_NPCTRADE1);
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].Text, TalkPage(TNpcTalk::Merchant, "")->Markup());
        auto opened = Command("sell");
        auto window = RecordsOf<TSmNpcTrade2>(opened, SM_NPCTRADE2);
        ASSERT_EQ(window.size(), 1u);
        EXPECT_EQ(window[0].Mode, 1) << "a list to drop into";
        EXPECT_EQ(
            RecordsOf<TSmNpcTrade3>(opened, SM_NPCTRADE3), std::vector { TShop::List(TShopMode::Buy, 0) });

        // The result is dereferenced unchecked, so the red potion must stay among the wanted
        // wares.
        int32_t price = std::ranges::find(TShop::Wanted(), Item(kRedPotionItem), &TWare::Item)->Price;
        // A drop sells one piece, not the stack: slot 0 goes from three potions to two.
        auto sold = Drop(kItemWindow, kShopWindow, 0);
        auto slots = Slots(sold);
        EXPECT_EQ(slots[0].Count, 2) << "one of the three red potions";
        // The pay still fits on the coin stack, so unlike the hammer's sale in the shop's own
        // tests it needs no second slot.
        EXPECT_EQ(slots[2].Count, TPlayerStatus::kStartCoins + price);
        EXPECT_EQ(SaidTexts(sold),
            std::vector { Big5(servertext::Sold) + Item(kRedPotionItem).Name + " " + std::to_string(price)
                + Big5("錢幣") });

        // Slot 2 holds the coins, which the shop doesn't buy: the answer is a text without any
        // slot record.
        auto coins = Drop(kItemWindow, kShopWindow, 2);
        EXPECT_FALSE(HasCode(coins, SM_HAVEITEM));
        EXPECT_EQ(SaidTexts(coins), std::vector { Big5(servertext::NotWanted) });
        EXPECT_FALSE(HasCode(Drop(kShopWindow, kItemWindow, 0), SM_HAVEITEM)) << "this list sells nothing";
    }

    // ---- The bench --------------------------------------------------------------------------------

    struct TBenchOpener {
        // Two different client messages must open the same bench, so each case holds a whole
        // record rather than a word.
        std::string Name;
        TClientRecord Message;
    };

    struct BenchOpener : Trade, testing::WithParamInterface<TBenchOpener> { };

    // Opening sends the skill window and all five bench slots, although they are empty, so the
    // client starts from a known state.
    TEST_P(BenchOpener, ShowsTheSmithsSkillWindowAndItsSlots)
    {
        auto opened = Send(GetParam().Message);
        auto skill = RecordsOf<TSmSkill1>(opened, SM_SKILL1);
        ASSERT_EQ(skill.size(), 1u);
        EXPECT_EQ(skill[0].ToolImage, 1) << "the hammer m01.brv";
        EXPECT_EQ(skill[0].JobKind, Big5("鑄造師"));
        EXPECT_EQ(skill[0].JobGrade, Big5("初級工"));
        auto slots = BenchSlots(opened);
        ASSERT_EQ(slots.size(), 5u);
        for (const auto& [index, slot] : slots)
            EXPECT_EQ(slot.Name, "") << int(index);
    }

    // The skill button and the chat command are two ways to the same window; both have to pass the
    // same checks.
    INSTANTIATE_TEST_SUITE_P(Trade, BenchOpener,
        testing::Values(TBenchOpener { "TheSkillButton", TCmWord { .Code = CM_SKILLWINDOW, .Value = 1 } },
            TBenchOpener { "TheChatCommand", TCmText { .Code = CM_SAY, .Text = "@craft" } }),
        RowName {});

    // Follows one hammer from purchase to inventory: buy the materials, put them on the bench,
    // make, store. The steps share the server's state, so their order can't be changed.
    TEST_F(Trade, TheRecipeWindowFillsTheBenchAndMakingGivesTheHammer)
    {
        // The ore is bought first so that it gets slot 3 and the wood slot 4; the recipe message
        // below names these slots.
        Buy(kOreItem, 4);
        Buy(kWoodItem, 2);
        Send(TCmWord { .Code = CM_SKILLWINDOW, .Value = 1 });
        // Slot 3 holds the ore, slot 4 the wood.
        auto filled = Send(TCmMakeItem { .Slots = { 3, 4 }, .Counts = { 4, 2 } });
        // Entries of Slots and Counts belong together by position: 4 pieces from inventory slot 3
        // go to bench slot 0, and 2 from slot 4 to bench slot 1. Both stacks are used whole, so
        // their inventory slots end up empty.
        auto bench = BenchSlots(filled);
        EXPECT_EQ(bench[0].Name, Item(kOreItem).Name);
        EXPECT_EQ(bench[0].Count, 4);
        EXPECT_EQ(bench[1].Name, Item(kWoodItem).Name);
        auto inventory = Slots(filled);
        EXPECT_EQ(inventory[3].Name, "") << "the ore left the inventory";
        EXPECT_EQ(inventory[4].Name, "");

        // Making turns the materials into a product that stays on the bench at index 4; it reaches
        // the inventory only with the next message, CM_SKILLMAKE2.
        auto made = Send(TCmWord { .Code = CM_SKILLMAKE });
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(Read(made[0]),
            TServerRecord(TSmSkill2 {
                .FirstSound = "hit.wav", .SecondSound = "bell.wav", .Text = Big5(servertext::Made) }))
            << "the animation starts before the slots change";
        bench = BenchSlots(made);
        EXPECT_EQ(bench[4].Name, Item(kHammerItem).Name);
        EXPECT_EQ(bench[4].Image, Item(kHammerItem).Image);
        EXPECT_EQ(bench[0].Name, "") << "the materials are used up";
        EXPECT_EQ(bench[1].Name, "");

        auto stored = Send(TCmWord { .Code = CM_SKILLMAKE2 });
        // at(0) throws when no message came, which fails the test instead of reading past the end.
        EXPECT_EQ(std::get<TSmSkill2>(Read(stored.at(0))).Text, Big5(servertext::ProductStored));
        EXPECT_EQ(BenchSlots(stored)[4].Name, "");
        inventory = Slots(stored);
        // One changed slot is expected, whichever it is, so the test takes the map's first entry
        // instead of a fixed index.
        ASSERT_EQ(inventory.size(), 1u);
        EXPECT_EQ(inventory.begin()->second.Name, Item(kHammerItem).Name);
        EXPECT_EQ(inventory.begin()->second.Count, 1);
        // The product left the bench with the first request, so repeating it gets the text for
        // wrong materials and no inventory record.
        auto again = Send(TCmWord { .Code = CM_SKILLMAKE2 });
        EXPECT_EQ(std::get<TSmSkill2>(Read(again.at(0))).Text, Big5(servertext::WrongMaterials));
        EXPECT_TRUE(Slots(again).empty()) << "one hammer, never two";
    }

    // A failed attempt must cost nothing: the materials are still on the bench afterwards and can
    // be dragged back to the inventory.
    TEST_F(Trade, WrongMaterialsFailAndStayOnTheBenchUntilTakenBack)
    {
        Send(TCmText { .Code = CM_SAY, .Text = "@craft" });
        // Unlike a sale, a drop onto the bench moves the whole stack: both blue potions go from
        // inventory slot 1 to bench slot 0.
        auto put = Drop(kItemWindow, kSkillWindow, 1);
        EXPECT_EQ(Slots(put)[1].Name, "") << "the blue potions left the inventory";
        EXPECT_EQ(BenchSlots(put)[0].Count, 2);

        auto failed = Send(TCmWord { .Code = CM_SKILLMAKE });
        ASSERT_FALSE(failed.empty());
        // Failure starts with the same first sound as success and differs in the second,
        // "click.wav" instead of "bell.wav", and in the text.
        EXPECT_EQ(Read(failed[0]),
            TServerRecord(TSmSkill2 { .FirstSound = "hit.wav",
                .SecondSound = "click.wav",
                .Text = Big5(servertext::WrongMaterials) }));
        EXPECT_EQ(BenchSlots(failed)[4].Name, "");
        EXPECT_EQ(BenchSlots(failed)[0].Count, 2);

        // The potions return to slot 1, the first empty one, since slot 0 still holds the red
        // potions.
        auto back = Drop(kSkillWindow, kItemWindow, 0);
        EXPECT_EQ(Slots(back)[1].Name, Item(kBluePotionItem).Name);
        EXPECT_EQ(Slots(back)[1].Count, 2);
        EXPECT_EQ(BenchSlots(back)[0].Name, "");
        // The bench slot is empty now, so repeating the drag must not give the potions a second
        // time.
        EXPECT_FALSE(HasCode(Drop(kSkillWindow, kItemWindow, 0), SM_HAVEITEM)) << "taken back once";
    }

    // Asks for 4 from a slot that holds 3. The request is refused as a whole; the server doesn't
    // put the available three on the bench.
    TEST_F(Trade, TheRecipeWindowCannotDrawMoreThanTheInventoryHolds)
    {
        // The bench is opened first, so that the count is what gets the request refused and not a
        // closed bench.
        Send(TCmText { .Code = CM_SAY, .Text = "@craft" });
        auto refused = Send(TCmMakeItem { .Slots = { 0 }, .Counts = { 4 } });
        EXPECT_FALSE(HasCode(refused, SM_HAVEITEM)) << "three red potions only";
        EXPECT_EQ(SaidTexts(refused), std::vector { Big5(servertext::BenchNotReady) });
    }

    // The server sends only image numbers and sound names, and the client looks them up in its own
    // files. This test checks that the generated demo folder has an entry for each of them.
    TEST_F(Trade, WhatTheShopAndTheBenchShowLiesInTheDemoFolder)
    {
        TTempDir folder;
        ASSERT_TRUE(WriteDemoFolder(folder.Path()).empty());
        TA2ImageLib images;
        std::ifstream in(folder.Path() / "item.brv", std::ios::binary);
        images.LoadFromStream(in);
        // Image numbers count from zero, so the highest allowed is Count() - 1; 0 itself isn't
        // accepted for an item.
        for (const TItemDef& item : DemoItems()) {
            EXPECT_GT(item.Image, 0) << item.Name;
            EXPECT_LT(item.Image, images.Count()) << item.Name;
        }
        // The picture behind ToolImage 1, which the bench's skill window names.
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "sprite" / "m01.brv"));
        std::ifstream waves(folder.Path() / "wav" / "effect.brw", std::ios::binary);
        std::vector<TWaveLibEntry> sounds = ReadWaveLibIndex(waves);
        // These are the sound names the bench sends: "hit.wav" first in either case, then
        // "bell.wav" on success or "click.wav" on failure.
        for (const char* sound : { "hit.wav", "bell.wav", "click.wav" })
            EXPECT_TRUE(std::ranges::any_of(sounds, [&](const TWaveLibEntry& entry) {
                return entry.Name == sound;
            })) << sound;
    }

} // namespace
} // namespace kesto::test
