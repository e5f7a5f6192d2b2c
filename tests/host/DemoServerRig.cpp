// The in-process demo server of end-to-end client tests.
#include "tests/host/DemoServerRig.h"

#include "gfx/A2Edit.h"
#include "gfx/A2ListBox.h"
#include "net/SendRules.h"
#include "platform/Big5.h"
#include "platform/InputEvent.h"
#include "platform/PathResolver.h"
#include "tests/host/FormHost.h"
#include "tools/demoserver/AccountStore.h"
#include "tools/demoserver/DemoServer.h"
#include "tools/demoserver/PasswordHash.h"
#include "tools/demoserver/ServerSettings.h"
#include "ui/FIntro.h"
#include "ui/FLogOn.h"
#include "ui/FSelChar.h"

#include "world/CharList.h"

#include <gtest/gtest.h>

namespace kesto::test {

using namespace literals;

TDemoServerRig::TDemoServerRig(const IClock& clock)
{
    TServerSettings settings;
    settings.DataDir = FDataDir.Path();
    // The smallest permitted iteration count keeps the password work at log-on short.
    settings.PasswordIterations = TPasswordHash::kMinIterations;
    TPathResolver game(DemoFolderFixture());
    ReadGameFolder(game, settings, {});
    FServerName = settings.ServerName;
    // The accounts live in this rig's own data folder, apart from those of other rigs. If the
    // store cannot be opened, the constructor returns early and FPort stays 0, so Listening() is
    // false.
    auto store = TAccountStore::Open(FDataDir.Path() / "accounts.txt");
    EXPECT_TRUE(store) << store.Error();
    if (!store)
        return;
    FRealm = std::make_unique<TDemoRealm>(settings, std::move(store.Value()), clock, nullptr);
    FServer = std::make_unique<TDemoServer>(*FRealm);
    // Port 0 lets the system pick a free port, so several rigs can run at once. The port actually
    // chosen comes back as the result and is what PointAt writes.
    auto port = FServer->Listen(0);
    EXPECT_TRUE(port) << port.Error();
    if (port)
        FPort = port.Value();
}

// Defined here because the header only declares the realm and server types, and unique_ptr needs
// them complete to delete them. FServer goes before FRealm, which it refers to.
TDemoServerRig::~TDemoServerRig() = default;

void TDemoServerRig::PointAt(TClientRig& client) const
{
    // Replaces the whole list with one line of address, port, a Big5 name and the server name.
    // EnterTheWorld does this before it starts the client.
    client.WriteFile(
        "line.brv", "127.0.0.1," + std::to_string(FPort) + "," + "示範區"_big5 + "," + FServerName + "\r\n");
}

bool TDemoServerRig::RunUntil(TClientRig& client, const std::function<bool()>& done, int timeoutMs)
{
    TClientRig* clients[] = { &client };
    return RunUntil(clients, done, timeoutMs);
}

bool TDemoServerRig::RunUntil(
    std::span<TClientRig* const> clients, const std::function<bool()>& done, int timeoutMs)
{
    // The first client's host runs the loop, so the span must not be empty. The lambda does the
    // work of a pass, and the host calls it once more for its return value. The server and clocks
    // therefore move one step after `done` first holds, and `done` must still hold then.
    return clients.front()->Host().RunUntil(
        [&] {
            // There is no server when the constructor gave up early; the clients still tick, and
            // the wait usually ends by timeout.
            if (FServer)
                FServer->RunOnce(0);
            for (TClientRig* client : clients)
                client->Host().AdvanceTicks(1);
            return done();
        },
        timeoutMs);
}

namespace {

    void ClickOn(TClientRig& client, const TControl& control)
    {
        TPoint at = TFormHost::CenterOf(control);
        client.Host().Click(at.X, at.Y);
    }

} // namespace

bool TDemoServerRig::EnterTheWorld(TClientRig& client, std::string_view account, std::string_view character)
{
    PointAt(client);
    if (!client.Start())
        return false;
    TFrmLogOn* logon = client.Windows().FrmLogOn;
    TFrmSelChar* selection = client.Windows().FrmSelChar;
    TConnection& connection = client.Connection();
    // The null tests come first, so a missing form ends the attempt without waiting for the
    // connection.
    if (logon == nullptr || selection == nullptr
        || !RunUntil(client, [&] { return connection.State() == TConnectionState::LoggingOn; }))
        return false;
    // The send routine takes no message in the first ticks of a run; the intro hands over at once.
    client.Host().AdvanceTicks(TSendRules::kMinInterval);
    client.Windows().FrmIntro->SetVisible(false);
    logon->Show();
    // The click puts the focus into the edit, which then receives the typed text. The same is done
    // for the password and the character name.
    ClickOn(client, *logon->EdID);
    client.Host().Type(account);
    ClickOn(client, *logon->EdPass);
    client.Host().Type("secret1");
    client.Host().PressKey(vk::Return);
    if (!RunUntil(client, [&] { return selection->Visible(); }))
        return false;
    ClickOn(client, Bind<TA2Edit>(*selection, "EditChar"));
    client.Host().Type(character);
    ClickOn(client, Bind<TControl>(*selection, "BtnCreateChar"));
    auto& list = Bind<TA2ListBox>(*selection, "ListBox1");
    // Expects the new character to be the account's only one. An account that already had
    // characters would not stop at a count of 1 and the wait would run out.
    if (!RunUntil(client, [&] { return list.ItemCount() == 1; }))
        return false;
    // Creating the character has just sent a message; the pause lets the send routine take the
    // next one.
    client.Host().AdvanceTicks(TSendRules::kMinInterval);
    ClickOn(client, Bind<TControl>(*selection, "BtnSelect"));
    TFrmM& main = client.Main();
    return RunUntil(client, [&] { return main.CharList().FindActor(main.World().MyId) != nullptr; });
}

} // namespace kesto::test
