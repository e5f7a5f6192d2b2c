// The demo server test fixture.
#include "tests/demoserver/DemoServerFixture.h"

#include "tools/demoserver/ServerTexts.h"

#include <algorithm>

namespace kesto::test {

void DemoServerFixture::Start()
{
    TServerSettings settings;
    settings.DataDir = Dir.Path();
    // The key derivation's cost is not what these tests look at.
    settings.PasswordIterations = TPasswordHash::kMinIterations;
    auto store = TAccountStore::Open(Dir.Path() / "accounts.txt");
    ASSERT_TRUE(store) << store.Error();
    Realm = std::make_unique<TDemoRealm>(
        settings, std::move(store.Value()), Clock, [this](std::string_view line) { Log.emplace_back(line); });
    Server = std::make_unique<TDemoServer>(*Realm);
    auto port = Server->Listen(0);
    ASSERT_TRUE(port) << port.Error();
    Port = port.Value();
}

void DemoServerFixture::Restart()
{
    Server.reset();
    Realm.reset();
    Start();
}

void DemoServerFixture::LogOn(TTestClient& client, const std::string& account, const std::string& password)
{
    client.Send(Logon(account, password));
    auto answers = client.Expect(3);
    ASSERT_EQ(answers.size(), 3u);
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
    EXPECT_EQ(Read(answers[1]), Info(3, servertext::CharacterCreated)) << name;
}

bool DemoServerFixture::Logged(std::string_view part) const
{
    return std::any_of(Log.begin(), Log.end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TServerRecord Read(const TMessage& message) { return ReadServerMessage(message); }

TServerRecord Info(uint16_t window, std::string_view utf8)
{
    return TSmLogonMessage { .Code = SM_LOGONMESSAGE, .Window = window, .Text = Utf8ToBig5(utf8) };
}

TServerRecord CharList(const std::string& text) { return TSmText1 { .Code = SM_CHARLIST, .Text = text }; }

TCmLogon Logon(const std::string& account, const std::string& password)
{
    return TCmLogon { .Account = account, .Password = password, .Fingerprint = "0123456789ABCDEF" };
}

} // namespace kesto::test
