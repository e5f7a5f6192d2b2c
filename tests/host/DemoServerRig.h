// TDemoServerRig: the demo server in the test's process on a free loopback port, with a data folder of
// its own, for client runs (TClientRig) that log on, choose characters and play against it.
#pragma once

#include "tests/host/ClientRig.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kesto {
class IClock;
class TDemoRealm;
class TDemoServer;
} // namespace kesto

namespace kesto::test {

class TDemoServerRig {
public:
    /// Serves the demo folder's world by `clock` (a client's test clock keeps both in step).
    explicit TDemoServerRig(const IClock& clock);
    ~TDemoServerRig();
    TDemoServerRig(const TDemoServerRig&) = delete;
    TDemoServerRig& operator=(const TDemoServerRig&) = delete;

    /// False when the server could not listen.
    bool Listening() const { return FPort != 0; }
    /// The display name of the server in the character list entries.
    const std::string& ServerName() const { return FServerName; }

    /// Writes the client's server list so that it names this server only.
    void PointAt(TClientRig& client) const;
    /// Runs client and server in turn, the client's clock one tick a pass, until `done` holds or
    /// timeoutMs of real time have passed; returns `done()`. The game advances by passes, not by real
    /// time, so the timeout only bounds a run that fails: it is generous for a loaded machine.
    bool RunUntil(TClientRig& client, const std::function<bool()>& done, int timeoutMs = 30000);
    /// The same for several clients, each clock one tick a pass.
    bool RunUntil(
        std::span<TClientRig* const> clients, const std::function<bool()>& done, int timeoutMs = 30000);
    /// Points the client at this server, starts it and plays a new player through it: waits for the
    /// connection, logs on with a new account, creates the character and chooses it; true once its own
    /// actor stands on the map.
    bool EnterTheWorld(TClientRig& client, std::string_view account, std::string_view character);

private:
    TTempDir FDataDir;
    std::unique_ptr<TDemoRealm> FRealm;
    std::unique_ptr<TDemoServer> FServer;
    std::string FServerName;
    uint16_t FPort = 0;
};

} // namespace kesto::test
