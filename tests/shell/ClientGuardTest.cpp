// The client guards: their decisions on injected status texts and clocks, and what the client does when
// one trips at start or while it runs.
#include "shell/ClientGuard.h"

#include "platform/Big5.h"
#include "shell/AppContext.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    constexpr const char* kUntraced = "Name:\tkesto\nTracerPid:\t0\n";
    constexpr const char* kTraced = "Name:\tkesto\nTracerPid:\t812\n";

    /// Status texts and clock pairs handed to the guard one call after the other.
    struct TScriptedProcess {
        std::string Status = kUntraced;
        std::vector<TClockPair> Pairs;
        size_t Next = 0;

        TGuardInputs Inputs()
        {
            return { .Status = [this] { return Status; },
                .Clocks = [this]() -> std::optional<TClockPair> {
                    if (Next >= Pairs.size())
                        return std::nullopt;
                    return Pairs[Next++];
                } };
        }
    };

    struct TDriftCase {
        const char* Name;
        std::vector<TClockPair> Pairs; ///< the first is taken at start, each later one by a watch
        TGuardAlarm Last; ///< what the last watch finds; every watch before it finds nothing
    };

    class ClientGuardClocks : public testing::TestWithParam<TDriftCase> { };

    TEST_P(ClientGuardClocks, TripOnlyBeyondTheMargin)
    {
        TScriptedProcess process { .Pairs = GetParam().Pairs };
        TClientGuard guard(process.Inputs());
        ASSERT_EQ(guard.CheckAtStart(), TGuardAlarm::None);
        for (size_t i = 1; i + 1 < GetParam().Pairs.size(); ++i)
            ASSERT_EQ(guard.Watch(), TGuardAlarm::None) << "watch " << i;
        EXPECT_EQ(guard.Watch(), GetParam().Last);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Rows, ClientGuardClocks, testing::Values(
        TDriftCase { "InStep",              { { 1000, 50000 }, { 6000, 55000 }, { 11000, 60000 } },           TGuardAlarm::None },
        TDriftCase { "LateWatchesInStep",   { { 1000, 50000 }, { 61000, 110000 }, { 181000, 230000 } },       TGuardAlarm::None },
        TDriftCase { "AtTheMargin",         { { 1000, 50000 }, { 11000, 55000 } },                             TGuardAlarm::None },
        TDriftCase { "TwiceAsFast",         { { 1000, 50000 }, { 11000, 55000 }, { 21000, 60000 } },           TGuardAlarm::SpeedChanger },
        TDriftCase { "HalfAsFast",          { { 1000, 50000 }, { 3500, 55000 }, { 6000, 60000 }, { 8500, 65000 } }, TGuardAlarm::SpeedChanger },
        TDriftCase { "CounterWrapsInStep",  { { 4294965296u, 50000 }, { 3000, 55000 } },                       TGuardAlarm::None },
        TDriftCase { "AnchorMovesAfterAMinute",
            // 4 s ahead after a minute, then 2 s more: 6 s from the first anchor, 2 s from the new one.
            { { 0, 0 }, { 64000, 60000 }, { 71000, 65000 } },                                                  TGuardAlarm::None },
        TDriftCase { "NoIndependentClock",  { { 1000, 50000 } },                                               TGuardAlarm::None }),
        test::RowName {});
    // clang-format on

    TEST(ClientGuard, FindsATracerAtStartAndOneAttachedLater)
    {
        TScriptedProcess process { .Status = kTraced, .Pairs = {} };
        TClientGuard traced(process.Inputs());
        EXPECT_EQ(traced.CheckAtStart(), TGuardAlarm::Debugger);

        process.Status = kUntraced;
        TClientGuard guard(process.Inputs());
        EXPECT_EQ(guard.CheckAtStart(), TGuardAlarm::None);
        EXPECT_EQ(guard.Watch(), TGuardAlarm::None);
        process.Status = kTraced;
        EXPECT_EQ(guard.Watch(), TGuardAlarm::Debugger);
        EXPECT_EQ(GuardAlarmText(TGuardAlarm::Debugger), "偵測到除錯程式，用戶端即將關閉。"_big5);
        EXPECT_EQ(GuardAlarmText(TGuardAlarm::SpeedChanger), "偵測到變速程式，用戶端即將關閉。"_big5);
    }

    /// The client of the rig's folder, made with the guard reading `process` (the rig leaves it off).
    std::unique_ptr<TAppContext> GuardedClient(test::TClientRig& rig, TGuardInputs inputs)
    {
        std::vector<std::string_view> views(rig.Manifest().begin(), rig.Manifest().end());
        return std::make_unique<TAppContext>(TClientPlatform { .Clock = rig.Host().Clock(),
                                                 .Backend = rig.Host().Backend(),
                                                 .Loop = rig.Host().Loop(),
                                                 .Boxes = &rig.Host().Boxes(),
                                                 .Guard = std::move(inputs) },
            rig.Options(), views);
    }

    TEST(ClientGuard, ATracerAtStartShowsItsBoxThroughTheStringTableAndMakesNoWindow)
    {
        test::TClientRig rig;
        std::vector<TAnsString> table { { GuardAlarmText(TGuardAlarm::Debugger), "Debugger found." } };
        auto bytes = EncodeStringTable(table);
        ASSERT_TRUE(bytes);
        rig.WriteFile("nclKesto.acs", std::string(bytes->begin(), bytes->end()));
        TScriptedProcess process { .Status = kTraced, .Pairs = {} };
        auto client = GuardedClient(rig, process.Inputs());
        EXPECT_FALSE(client->Start());
        ASSERT_EQ(rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(rig.Host().Boxes().Shown()[0].Text, "Debugger found.");
        EXPECT_EQ(client->Main(), nullptr);
        EXPECT_EQ(client->ExitStatus(), 1);
    }

    TEST(ClientGuard, ASpeedChangerWhileRunningShowsItsBoxAndClosesTheClient)
    {
        test::TClientRig rig;
        int64_t independent = 0;
        TGuardInputs inputs { .Status = [] { return std::string(kUntraced); },
            .Clocks = [&]() -> std::optional<TClockPair> {
                return TClockPair { rig.Host().Clock().Milliseconds(), independent };
            } };
        auto client = GuardedClient(rig, inputs);
        ASSERT_TRUE(client->Start());
        // In step for a while: the game clock and the independent one move alike.
        for (int i = 0; i < 4; ++i) {
            independent += TClientGuard::kWatchInterval;
            rig.Host().AdvanceMilliseconds(TClientGuard::kWatchInterval);
        }
        EXPECT_TRUE(rig.Host().Boxes().Shown().empty());
        EXPECT_FALSE(rig.Host().Loop().Quitting());
        // Then the game clock runs at three times the speed.
        for (int i = 0; i < 4 && rig.Host().Boxes().Shown().empty(); ++i) {
            independent += TClientGuard::kWatchInterval / 3;
            rig.Host().AdvanceMilliseconds(TClientGuard::kWatchInterval);
        }
        ASSERT_EQ(rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(rig.Host().Boxes().Shown()[0].Text, GuardAlarmText(TGuardAlarm::SpeedChanger));
        EXPECT_TRUE(rig.Host().Loop().Quitting());
        EXPECT_EQ(client->ExitStatus(), 1);
        rig.Host().AdvanceMilliseconds(3 * TClientGuard::kWatchInterval);
        EXPECT_EQ(rig.Host().Boxes().Shown().size(), 1u) << "one box, then the watch stops";
    }

} // namespace
} // namespace kesto
