// A demo server on a loopback port of its own, with a fresh data folder and a test clock.
#pragma once

#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "tests/demoserver/TestClient.h"
#include "tests/support/TempDir.h"
#include "tools/demoserver/DemoServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kesto::test {

/// The test map: an open square with the start cell at its centre and a wall cell east of it; a monster
/// two cells north, an NPC three cells west, bread three cells south, a ring ten cells south and the
/// chest three cells east. Only a bat far to the south-east, out of view of the start, wanders.
struct TTestMap {
    static constexpr uint16_t kSide = 60;
    static constexpr uint16_t kStartX = 30;
    static constexpr uint16_t kStartY = 30;
    static constexpr uint16_t kWallX = 31;
    static constexpr uint16_t kMonsterY = 28;
    static constexpr int32_t kMonsterLife = 30;
    static constexpr uint16_t kNpcX = 27;
    static constexpr uint16_t kBreadY = 33;
    static constexpr uint16_t kRingY = 40;
    static constexpr uint16_t kChestX = 33;
    static constexpr uint16_t kBatX = 40;
    static constexpr uint16_t kBatY = 52;
    static constexpr int32_t kBatRoam = 2;
};

/// A client playing on the map, and what it was sent on entering.
struct TPlayer {
    std::unique_ptr<TTestClient> Client {};
    uint32_t Id = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
    std::vector<TMessage> Arrival {};
};

struct DemoServerFixture : testing::Test {
    /// What the test map's NPC says when clicked: the elder's pages, unless a test sets another before
    /// SetUp.
    TNpcTalk NpcTalk = TNpcTalk::Elder;
    TTempDir Dir;
    TTestClock Clock;
    std::vector<std::string> Log;
    std::unique_ptr<TDemoRealm> Realm;
    std::unique_ptr<TDemoServer> Server;
    uint16_t Port = 0;

    void SetUp() override { Start(); }

    void Start();
    /// A new server over the same data folder.
    void Restart();
    std::unique_ptr<TTestClient> Connect() { return std::make_unique<TTestClient>(*Server, Port, Clock); }
    /// Logs on and checks the answers of a successful logon (the character list and the two windows).
    void LogOn(TTestClient& client, const std::string& account, const std::string& password);
    void Create(TTestClient& client, const std::string& name);
    bool Logged(std::string_view part) const;
    /// A new account with one character, entered and with its check challenge answered.
    TPlayer Enter(const std::string& name);
    /// Sends a step from the player's cell; on the server's agreement the player is on the next cell.
    void Step(TPlayer& player, uint16_t direction);
};

/// The decoded records of every message of one code.
template <class T> std::vector<T> RecordsOf(const std::vector<TMessage>& messages, uint8_t code)
{
    std::vector<T> records;
    for (const TMessage& message : messages)
        if (message.at(0) == code)
            records.push_back(std::get<T>(ReadServerMessage(message)));
    return records;
}

bool HasCode(const std::vector<TMessage>& messages, uint8_t code);
/// The texts of the SM_SAY lines among the messages.
std::vector<std::string> SaidTexts(const std::vector<TMessage>& messages);

/// The ids of the SM_SHOW records among the messages.
std::vector<uint32_t> ShownIds(const std::vector<TMessage>& messages);

/// The decoded server message.
TServerRecord Read(const TMessage& message);
/// The SM_LOGONMESSAGE record of a server text.
TServerRecord Info(uint16_t window, std::string_view utf8);
TServerRecord CharList(const std::string& text);
TCmLogon Logon(const std::string& account, const std::string& password);

} // namespace kesto::test
