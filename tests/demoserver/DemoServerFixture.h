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

struct DemoServerFixture : testing::Test {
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
};

/// The decoded server message.
TServerRecord Read(const TMessage& message);
/// The SM_LOGONMESSAGE record of a server text.
TServerRecord Info(uint16_t window, std::string_view utf8);
TServerRecord CharList(const std::string& text);
TCmLogon Logon(const std::string& account, const std::string& password);

} // namespace kesto::test
