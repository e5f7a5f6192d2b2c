// The demo server test fixture.
#include "tests/demoserver/DemoServerFixture.h"

#include "tools/demoserver/ServerTexts.h"
#include "world/Geometry.h"

#include <algorithm>

namespace kesto::test {

// SetUp and Restart both come through here. The account store is opened first, then moved into the
// realm, and the server is built on that realm.
void DemoServerFixture::Start()
{
    TServerSettings settings;
    settings.DataDir = Dir.Path();
    // The key derivation's cost is not what these tests look at.
    settings.PasswordIterations = TPasswordHash::kMinIterations;
    // A constant seed keeps what the realm derives from it the same from run to run.
    settings.WorldSeed = 1;
    settings.Map.StartX = TTestMap::kStartX;
    settings.Map.StartY = TTestMap::kStartY;
    settings.Grid = TWalkGrid(TTestMap::kSide, TTestMap::kSide);
    settings.Grid.SetBlocked(TTestMap::kWallX, TTestMap::kStartY, true);
    // The items on the ground are picked by position, 2 for the bread and 4 for the ring, so
    // reordering DemoItems() changes what lies on the map. A Roam of 0 keeps the slime and the
    // elder on the cells that tests name.
    const std::vector<TItemDef>& items = DemoItems();
    settings.Population = TPopulation {
        .Creatures = { TSpawn { .Role = TCreatureRole::Monster,
                           .Name = "Slime",
                           .X = TTestMap::kStartX,
                           .Y = TTestMap::kMonsterY,
                           .Life = TTestMap::kMonsterLife,
                           .Roam = 0 },
            TSpawn { .Role = TCreatureRole::Npc,
                .Name = "Elder",
                .X = TTestMap::kNpcX,
                .Y = TTestMap::kStartY,
                .Roam = 0,
                .Lines = { "Welcome" },
                .Talk = NpcTalk },
            TSpawn { .Role = TCreatureRole::Monster,
                .Name = "Bat",
                .X = TTestMap::kBatX,
                .Y = TTestMap::kBatY,
                .Look = 2,
                .Roam = TTestMap::kBatRoam } },
        .Items = { TItemSpawn { items[2], TTestMap::kStartX, TTestMap::kBreadY },
            TItemSpawn { items[4], TTestMap::kStartX, TTestMap::kRingY } },
        .Chests = { TChestSpawn { "Chest", TTestMap::kChestX, TTestMap::kStartY } },
    };
    // The file lies in the fixture's folder, which outlasts the realm, so a second Start finds the
    // accounts of the first.
    auto store = TAccountStore::Open(Dir.Path() / "accounts.txt");
    ASSERT_TRUE(store) << store.Error();
    // The log callback writes into this fixture. Log is declared before Realm and therefore
    // destroyed after it, so lines written while the realm is torn down still have a place to go.
    Realm = std::make_unique<TDemoRealm>(
        settings, std::move(store.Value()), Clock, [this](std::string_view line) { Log.emplace_back(line); });
    Server = std::make_unique<TDemoServer>(*Realm);
    // Port 0 lets the system choose a free port, so test runs side by side do not collide. Connect
    // uses the number returned here.
    auto port = Server->Listen(0);
    ASSERT_TRUE(port) << port.Error();
    Port = port.Value();
}

void DemoServerFixture::Restart()
{
    // The server was built on the realm and has to go before it. Clients from Connect were given
    // the old server, so a test lets go of them before it restarts. Log is kept.
    Server.reset();
    Realm.reset();
    Start();
}

void DemoServerFixture::LogOn(TTestClient& client, const std::string& account, const std::string& password)
{
    client.Send(Logon(account, password));
    auto answers = client.Expect(3);
    ASSERT_EQ(answers.size(), 3u);
    // Only the kind of record is compared, because the list's text depends on the account's
    // characters. The notice that follows for a new account is left for the caller to take.
    EXPECT_EQ(Read(answers[0]).index(), TServerRecord(TSmText1 { .Code = SM_CHARLIST }).index());
    EXPECT_EQ(
        Read(answers[1]), TServerRecord(TSmShowWindow { .Code = SM_SHOWWINDOW, .Window = 1, .Show = 0 }));
    EXPECT_EQ(
        Read(answers[2]), TServerRecord(TSmShowWindow { .Code = SM_SHOWWINDOW, .Window = 3, .Show = 1 }));
}

void DemoServerFixture::Create(TTestClient& client, const std::string& name)
{
    client.Send(TCmCreateChar { .Name = name, .Sex = 0, .Village = "Village" });
    auto answers = client.Expect(2);
    ASSERT_EQ(answers.size(), 2u);
    // The first answer is the new character list, whose text depends on earlier characters; the
    // second confirms the creation.
    EXPECT_EQ(Read(answers[1]), Info(3, servertext::CharacterCreated)) << name;
}

bool DemoServerFixture::Logged(std::string_view part) const
{
    return std::any_of(Log.begin(), Log.end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TPlayer DemoServerFixture::Enter(const std::string& name)
{
    TPlayer player { .Client = Connect() };
    TTestClient& client = *player.Client;
    LogOn(client, name + "-account", "secret-word");
    // A new account gets one notice after the logon answers. Taking it here keeps it out of the
    // answers that Create counts, so the name must not have been entered before.
    client.Expect(1);
    Create(client, name);
    client.Send(TCmSelectChar { .Name = name });
    auto entered = client.Expect(4);
    EXPECT_EQ(entered.size(), 4u);
    // ASSERT macros cannot be used in a function that returns a value, so a short answer is
    // reported above and the player goes back with Id 0 and no Arrival.
    if (entered.size() != 4u)
        return player;
    auto show = std::get<TSmShow>(Read(entered[2]));
    player.Id = show.Id;
    player.X = show.X;
    player.Y = show.Y;
    // The fourth message is the check challenge. The reply is built as bytes and decoded again
    // because Send takes a record.
    client.Send(ReadClientMessage(*client.Rules().BuildCheckReply(entered[3])));
    player.Arrival = client.Drain();
    return player;
}

void DemoServerFixture::Step(TPlayer& player, uint16_t direction)
{
    player.Client->Send(TCmMove { .Direction = direction, .X = player.X, .Y = player.Y });
    // The position moves on without waiting for the server, so after a refused step X and Y no
    // longer match it. StepInDirection works on 32-bit values, hence the copies.
    int32_t x = player.X, y = player.Y;
    StepInDirection(direction, x, y);
    player.X = static_cast<uint16_t>(x);
    player.Y = static_cast<uint16_t>(y);
}

bool HasCode(const std::vector<TMessage>& messages, uint8_t code)
{
    return std::any_of(
        messages.begin(), messages.end(), [code](const TMessage& m) { return m.at(0) == code; });
}

std::vector<std::string> SaidTexts(const std::vector<TMessage>& messages)
{
    std::vector<std::string> texts;
    for (const TSmSay& say : RecordsOf<TSmSay>(messages, SM_SAY))
        texts.push_back(say.Text);
    return texts;
}

std::vector<uint32_t> ShownIds(const std::vector<TMessage>& messages)
{
    std::vector<uint32_t> ids;
    for (const TSmShow& show : RecordsOf<TSmShow>(messages, SM_SHOW))
        ids.push_back(show.Id);
    return ids;
}

TServerRecord Read(const TMessage& message) { return ReadServerMessage(message); }

TServerRecord Info(uint16_t window, std::string_view utf8)
{
    // Text travels in Big5 while the server's texts are written in UTF-8, so the expected record
    // is converted here.
    return TSmLogonMessage { .Code = SM_LOGONMESSAGE, .Window = window, .Text = Utf8ToBig5(utf8) };
}

TServerRecord CharList(const std::string& text) { return TSmText1 { .Code = SM_CHARLIST, .Text = text }; }

TCmLogon Logon(const std::string& account, const std::string& password)
{
    return TCmLogon { .Account = account, .Password = password, .Fingerprint = "0123456789ABCDEF" };
}

} // namespace kesto::test
