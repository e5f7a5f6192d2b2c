// The demo server's shared state.
#include "tools/demoserver/DemoRealm.h"

#include "platform/StrUtils.h"

namespace kesto {

// Builds the state all sessions share and keeps the set of accounts in use. Members initialise in
// declaration order, so FSettings and FRandom must stay declared before FWorld, which is built
// from both.
TDemoRealm::TDemoRealm(TServerSettings settings, TAccountStore accounts, const IClock& clock, TReport report)
    : FSettings(std::move(settings))
    , FAccounts(std::move(accounts))
    , FClock(clock)
    , FReport(std::move(report))
    , FDataFolder(FSettings.DataDir)
    , FWorld(
          FSettings.Map, FSettings.Grid, FSettings.Population, clock, FSettings.WorldSeed.value_or(FRandom()))
{
}

bool TDemoRealm::ClaimAccount(std::string_view account)
{
    // Folded to lower case, so a name claims the same entry in either case.
    return FOnline.insert(LowerCaseBig5(account)).second;
}

void TDemoRealm::ReleaseAccount(std::string_view account) { FOnline.erase(LowerCaseBig5(account)); }

void TDemoRealm::Report(std::string_view line) const
{
    if (FReport)
        FReport(line);
}

} // namespace kesto
