// TTimer over the main loop's window timers: interval, enabling, ownership by forms, exceptions.
#include "forms/Timer.h"
#include "tests/forms/FormsFixture.h"

namespace kesto::test {
namespace {

    class TimerTest : public testing::Test {
    protected:
        TFormHost Host;
        // The members build on each other in this order: Host, then Form, then Timer. The empty
        // span is spelled out with its type because a bare {} cannot be deduced through a template
        // argument. The form is never shown, so the timers here run without a visible window.
        TForm& Form
            = Host.App().CreateForm<TLayoutForm>("FrmTimer", TRect {}, std::span<const TComponentDesc> {});
        TTimer& Timer = Form.Add<TTimer>("Timer1");
        int Fired = 0;
    };

    TEST_F(TimerTest, FiresEveryIntervalOnlyWhileEnabledWithAHandler)
    {
        Timer.SetInterval(100);
        Host.AdvanceMilliseconds(250);
        EXPECT_EQ(Fired, 0) << "no handler, no timer";
        Timer.SetOnTimer([this](TComponent& sender) {
            EXPECT_EQ(&sender, &Timer);
            ++Fired;
        });
        // The interval counts from the moment the handler is set, so 350 ms give ticks at 100, 200
        // and 300. The remaining 50 ms are dropped when the timer is disabled.
        Host.AdvanceMilliseconds(350);
        EXPECT_EQ(Fired, 3);
        Timer.SetEnabled(false);
        Host.AdvanceMilliseconds(500);
        EXPECT_EQ(Fired, 3);
        // Enabling again counts a whole interval from now.
        Host.AdvanceMilliseconds(50);
        Timer.SetEnabled(true);
        Host.AdvanceMilliseconds(99);
        EXPECT_EQ(Fired, 3);
        Host.AdvanceMilliseconds(1);
        EXPECT_EQ(Fired, 4);
        // An interval of zero stops the timer instead of making it fire without pause.
        Timer.SetInterval(0);
        Host.AdvanceMilliseconds(500);
        EXPECT_EQ(Fired, 4);
    }

    TEST_F(TimerTest, HandlerMayDisableItsOwnTimer)
    {
        Timer.SetInterval(10);
        Timer.SetOnTimer([this](TComponent&) {
            if (++Fired == 2)
                Timer.SetEnabled(false);
        });
        // Ten intervals fit into this one advance, so ticks still to come must be dropped once the
        // handler disables the timer.
        Host.AdvanceMilliseconds(100);
        EXPECT_EQ(Fired, 2);
    }

    TEST_F(TimerTest, ExceptionGoesToTheApplication)
    {
        std::string caught;
        // The text is copied, since the exception object does not outlive its handling.
        Host.App().OnException = [&caught](const std::exception& error) { caught = error.what(); };
        Timer.SetInterval(10);
        Timer.SetOnTimer([](TComponent&) { throw std::runtime_error("tick failed"); });
        Host.AdvanceMilliseconds(10);
        EXPECT_EQ(caught, "tick failed");
    }

    // The fixture is not used because the application has to end before its host. The inner scope
    // destroys the application with its form and timer, while the loop and the counter live on.
    TEST(TimerOwnership, TimersGoWithTheirForms)
    {
        TTestClock* clock = nullptr;
        THeadlessHost host;
        clock = &host.Clock();
        int fired = 0;
        {
            TApplication application(host.Loop());
            TForm& form = application.CreateForm<TLayoutForm>(
                "FrmTimer", TRect {}, std::span<const TComponentDesc> {});
            auto& timer = form.Add<TTimer>("Timer1");
            timer.SetInterval(10);
            timer.SetOnTimer([&fired](TComponent&) { ++fired; });
            host.AdvanceMilliseconds(10);
            EXPECT_EQ(fired, 1);
        }
        host.AdvanceMilliseconds(100);
        EXPECT_EQ(fired, 1);
        // An empty result proves that the loop holds no timer any more, which the unchanged
        // counter alone would not show.
        EXPECT_EQ(host.Loop().MillisecondsToNextTimer(), std::nullopt);
        EXPECT_NE(clock, nullptr);
    }

} // namespace
} // namespace kesto::test
