// TPersonBat: the duel display, two contestants' names, gauges and score marks across the top of the
// view, and the queue of duel announcements shown one after the other.
#pragma once

namespace kesto {

class TPersonBat {
public:
    /// The scores are drawn each frame while active (SM_BATTLE1 switches it on, a map change off).
    bool Active() const { return FActive; }
    void SetActive(bool active) { FActive = active; }

private:
    bool FActive = false;
};

} // namespace kesto
