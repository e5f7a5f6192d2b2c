// The in-process demo server of end-to-end client tests.
#include "tests/host/DemoServerRig.h"

#include "platform/Big5.h"
#include "platform/PathResolver.h"
#include "tools/demoserver/AccountStore.h"
#include "tools/demoserver/DemoServer.h"
#include "tools/demoserver/PasswordHash.h"
#include "tools/demoserver/ServerSettings.h"

#include <gtest/gtest.h>

namespace kesto::test {

using namespace literals;

TDemoServerRig::TDemoServerRig(const IClock& clock)
{
    TServerSettings settings;
    settings.DataDir = FDataDir.Path();
    settings.PasswordIterations = TPasswordHash::kMinIterations;
    TPathResolver game(DemoFolderFixture());
    ReadGameFolder(game, settings, {});
    FServerName = settings.ServerName;
    auto store = TAccountStore::Open(FDataDir.Path() / "accounts.txt");
    EXPECT_TRUE(store) << store.Error();
    if (!store)
        return;
    FRealm = std::make_unique<TDemoRealm>(settings, std::move(store.Value()), clock, nullptr);
    FServer = std::make_unique<TDemoServer>(*FRealm);
    auto port = FServer->Listen(0);
    EXPECT_TRUE(port) << port.Error();
    if (port)
        FPort = port.Value();
}

TDemoServerRig::~TDemoServerRig() = default;

void TDemoServerRig::PointAt(TClientRig& client) const
{
    client.WriteFile(
        "line.brv", "127.0.0.1," + std::to_string(FPort) + "," + "示範區"_big5 + "," + FServerName + "\r\n");
}

bool TDemoServerRig::RunUntil(TClientRig& client, const std::function<bool()>& done, int timeoutMs)
{
    return client.Host().RunUntil(
        [&] {
            if (FServer)
                FServer->RunOnce(0);
            client.Host().AdvanceTicks(1);
            return done();
        },
        timeoutMs);
}

} // namespace kesto::test
