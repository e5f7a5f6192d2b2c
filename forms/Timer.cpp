// TTimer: keeps one main-loop timer in step with the component's settings.
#include "forms/Timer.h"

#include "forms/Application.h"
#include "platform/Errors.h"

namespace kesto {

TTimer::TTimer(TComponent& owner)
    : TComponent(&owner)
{
    KESTO_ASSERT(Application() != nullptr);
}

TTimer::~TTimer()
{
    if (FId != 0)
        Application()->Loop().DestroyTimer(FId);
}

void TTimer::SetInterval(uint32_t intervalMs)
{
    FInterval = intervalMs;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    Update();
}

void TTimer::SetKind(TTimerKind kind)
{
    FKind = kind;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent onTimer)
{
    FOnTimer = std::move(onTimer);
    Update();
}

void TTimer::Update()
{
    TMainLoop& loop = Application()->Loop();
    if (FId != 0)
        loop.DestroyTimer(FId);
    FId = 0;
    if (FEnabled && FInterval > 0 && FOnTimer)
        FId = loop.CreateTimer(
            FInterval, [this] { Fire(); }, FKind);
}

void TTimer::Fire()
{
    // A copy: the handler may replace OnTimer or destroy this timer.
    TNotifyEvent handler = FOnTimer;
    TApplication* application = Application();
    try {
        handler(*this);
    } catch (const std::exception& error) {
        application->HandleException(error);
    }
}

} // namespace kesto
