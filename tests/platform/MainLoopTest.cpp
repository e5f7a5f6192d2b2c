// Window timers: due order, re-entrant changes from handlers, frame pacing without catch-up, modal loops.
#include "platform/MainLoop.h"

#include "tests/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using test::THeadlessHost;

    // Each timer appends "<name>@<tick>" when it fires.
    class MainLoopTimers : public testing::Test {
    protected:
        // The entry is recorded before extra runs, so it holds the tick at which the handler began
        // even if extra moves the clock. The lambda copies name and extra because it outlives this
        // call.
        TTimerId Add(const std::string& name, uint32_t interval, std::function<void()> extra = {},
            TTimerKind kind = TTimerKind::Window)
        {
            return Host.Loop().CreateTimer(
                interval,
                [this, name, extra] {
                    Fired.push_back(name + "@" + std::to_string(Host.Clock().GameTick()));
                    if (extra)
                        extra();
                },
                kind);
        }

        THeadlessHost Host;
        std::vector<std::string> Fired;
    };

    TEST_F(MainLoopTimers, FireAtTheirTimesInDueOrder)
    {
        Add("frame", 30);
        Add("process", 10);
        Add("slow", 50);
        // At tick 3 both frame and process are due, and frame goes first because it was created
        // first. At tick 5 process goes before slow for the same reason.
        Host.AdvanceTicks(6);
        EXPECT_EQ(Fired,
            (std::vector<std::string> { "process@1", "process@2", "frame@3", "process@3", "process@4",
                "process@5", "slow@5", "frame@6", "process@6" }))
            << "ties go to the timer created first";
    }

    TEST_F(MainLoopTimers, HandlerMayDisableItselfAndAnother)
    {
        TTimerId other = Add("other", 20);
        // Declared ahead of Add because the handler refers to it. The handler reads it only when
        // it fires, and by then Add has returned the id.
        TTimerId self = 0;
        self = Add("self", 10, [&] {
            Host.Loop().SetTimerEnabled(self, false);
            // This happens at tick 1, before other is due at tick 2, so other must not fire at
            // all.
            Host.Loop().SetTimerEnabled(other, false);
        });
        Host.AdvanceTicks(5);
        EXPECT_EQ(Fired, (std::vector<std::string> { "self@1" }));
        EXPECT_FALSE(Host.Loop().TimerEnabled(other));
        // Enabled at tick 5, a 20 ms timer is next due at 5 + 2 = 7. The due time it missed while
        // disabled does not count.
        Host.Loop().SetTimerEnabled(other, true);
        Host.AdvanceTicks(2);
        EXPECT_EQ(Fired.back(), "other@7") << "enabling again counts a whole interval from then";
    }

    TEST_F(MainLoopTimers, HandlerMayDestroyItselfCreateAndRetime)
    {
        TTimerId created = 0;
        TTimerId retimed = Add("retimed", 10);
        TTimerId self = 0;
        self = Add("self", 20, [&] {
            // The timer is destroyed while its own handler is running. The loop has to keep the
            // handler alive until it returns, since the lines below still use its captures.
            Host.Loop().DestroyTimer(self);
            Host.Loop().DestroyTimer(self); // already gone: ignored
            created = Add("created", 10);
            // The new interval counts from this moment, tick 2, so retimed is next due at 2 + 5 =
            // 7. There it still goes before created, being the older timer.
            Host.Loop().SetTimerInterval(retimed, 50);
        });
        Host.AdvanceTicks(8);
        EXPECT_EQ(Fired,
            (std::vector<std::string> { "retimed@1", "retimed@2", "self@2", "created@3", "created@4",
                "created@5", "created@6", "retimed@7", "created@7", "created@8" }));
        EXPECT_NE(created, 0u);
    }

    TEST_F(MainLoopTimers, SlowFrameIsNotCaughtUp)
    {
        int frames = 0;
        Host.Loop().CreateTimer(
            30,
            [&] {
                ++frames;
                Fired.push_back("frame@" + std::to_string(Host.Clock().GameTick()));
                if (frames == 1)
                    Host.Clock().AdvanceMilliseconds(100); // this frame takes 100 ms
            },
            TTimerKind::Idle);
        // The 100 ms spent inside the handler come on top of these 200, so the clock ends at 300
        // ms. The due times at 60, 90 and 120 collapse into the one frame at 130; the last frame
        // is at 280, and the next would be due at 310.
        Host.AdvanceMilliseconds(200);
        // 30: slow frame ends at 130 -> the next starts at once, then every 30 ms; never two at 130.
        EXPECT_EQ(Fired,
            (std::vector<std::string> {
                "frame@3", "frame@13", "frame@16", "frame@19", "frame@22", "frame@25", "frame@28" }));
    }

    TEST_F(MainLoopTimers, ShortIntervalsAreRaisedToTenMilliseconds)
    {
        // An interval of 0 would leave the timer due again at the same clock time after each
        // firing. Raised to 10 ms, it fires at 10, 20 and 30 within the 35 ms.
        Add("zero", 0);
        Host.AdvanceMilliseconds(35);
        EXPECT_EQ(Fired, (std::vector<std::string> { "zero@1", "zero@2", "zero@3" }));
    }

    TEST_F(MainLoopTimers, ModalLoopKeepsWindowTimersPausesIdleOnesAndTakesTheInput)
    {
        std::vector<TEventKind> mainInput;
        Host.Loop().SetInputHandler([&](const TInputEvent& event) { mainInput.push_back(event.Kind); });
        Add("frame", 30, {}, TTimerKind::Idle);
        Add("process", 10);
        std::vector<TEventKind> modalInput;
        int idleCalls = 0;
        // This handler is what makes time pass inside RunModal: each call adds 10 ms, so process
        // comes due at ticks 1, 2 and 3. On the third call the input that ends the modal loop is
        // injected.
        Host.Backend().SetIdleHandler([&] {
            ++idleCalls;
            Host.Clock().AdvanceMilliseconds(10);
            if (idleCalls == 3) {
                // The three events take different ways. Quit is held back until the modal loop is
                // over, Deactivate goes to the main handler at once, and KeyDown goes to the sink.
                Host.Backend().Inject({ .Kind = TEventKind::Quit });
                Host.Backend().Inject({ .Kind = TEventKind::Deactivate });
                Host.Backend().Inject({ .Kind = TEventKind::KeyDown, .Key = vk::Return });
            }
        });
        TMainLoop::TInputHandler sink = [&](const TInputEvent& event) { modalInput.push_back(event.Kind); };
        // The condition becomes true once the sink has received an event, so only the KeyDown can
        // end this loop.
        Host.Loop().RunModal(sink, [&] { return !modalInput.empty(); });

        EXPECT_EQ(Fired, (std::vector<std::string> { "process@1", "process@2", "process@3" }))
            << "the frame timer waits while the box is up";
        EXPECT_EQ(modalInput, (std::vector<TEventKind> { TEventKind::KeyDown }));
        EXPECT_EQ(mainInput, (std::vector<TEventKind> { TEventKind::Deactivate }))
            << "quit waits for the box";
        // Quit was injected before Deactivate but arrives after it, because it was held back. The
        // clock still stands at tick 3, so the idle timer, due since then, fires with that tick.
        Host.Loop().RunPending();
        EXPECT_EQ(mainInput, (std::vector<TEventKind> { TEventKind::Deactivate, TEventKind::Quit }));
        EXPECT_EQ(Fired.back(), "frame@3") << "the overdue frame runs once the box is gone";
    }

    TEST_F(MainLoopTimers, QuitEndsRun)
    {
        Add("quit", 10, [&] { Host.Loop().Quit(); });
        // Run takes no time of its own on the test clock. Without this handler the timer would
        // never come due and Run would not return.
        Host.Backend().SetIdleHandler([&] { Host.Clock().AdvanceMilliseconds(10); });
        Host.Loop().Run();
        // A single entry shows that Run returned before the timer's second due time at tick 2.
        EXPECT_EQ(Fired, (std::vector<std::string> { "quit@1" }));
    }

} // namespace
} // namespace kesto
