// TDemoRealm: what the demo server's connections share: settings, accounts, who is on, the world.
#pragma once

#include "platform/PathResolver.h"
#include "tools/demoserver/AccountStore.h"
#include "tools/demoserver/ServerSettings.h"
#include "tools/demoserver/ServerWorld.h"

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace kesto {

class IClock;

/// Lives as long as the server; every session holds a reference.
class TDemoRealm {
public:
    using TReport = std::function<void(std::string_view)>;

    /// `report` receives the server's log lines (never a password); it may be empty.
    TDemoRealm(TServerSettings settings, TAccountStore accounts, const IClock& clock, TReport report);

    const TServerSettings& Settings() const { return FSettings; }
    TAccountStore& Accounts() { return FAccounts; }
    const IClock& Clock() const { return FClock; }
    /// The server's data folder; the packet queues write their overflow logs to its "Log" folder.
    TPathResolver& DataFolder() { return FDataFolder; }

    /// Marks the account as logged on; false when another connection already holds it.
    bool ClaimAccount(std::string_view account);
    void ReleaseAccount(std::string_view account);

    /// The demo map and everything on it.
    TServerWorld& World() { return FWorld; }
    /// Values for check challenges; not secret, only unpredictable enough that replies cannot be canned.
    uint32_t RandomWord() { return FRandom(); }

    void Report(std::string_view line) const;

private:
    TServerSettings FSettings;
    TAccountStore FAccounts;
    const IClock& FClock;
    TReport FReport;
    TPathResolver FDataFolder;
    std::set<std::string> FOnline;
    std::mt19937 FRandom { std::random_device {}() };
    TServerWorld FWorld;
};

} // namespace kesto
