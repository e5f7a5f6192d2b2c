// TTimer: a window timer component over the main loop's timers.
#pragma once

#include "forms/Control.h"
#include "platform/MainLoop.h"

#include <cstdint>

namespace kesto {

/// Fires OnTimer every Interval milliseconds while Enabled, Interval > 0 and OnTimer is set, on the
/// loop of its owner's application. Changing Interval, Enabled or OnTimer starts counting again, as
/// re-setting a Windows timer does. An exception from OnTimer goes to the application's handler.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent& owner);
    ~TTimer() override;

    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t intervalMs);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    /// Window timers fire under modal boxes too; idle ones (the frame timer) pause there.
    TTimerKind Kind() const { return FKind; }
    void SetKind(TTimerKind kind);
    void SetOnTimer(TNotifyEvent onTimer);

private:
    void Update();
    void Fire();

    uint32_t FInterval = 1000;
    bool FEnabled = true;
    TTimerKind FKind = TTimerKind::Window;
    TNotifyEvent FOnTimer;
    TTimerId FId = 0;
};

} // namespace kesto
