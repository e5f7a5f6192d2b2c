// TEffectList: the effects running on one actor.
#pragma once

#include "platform/Errors.h"
#include "world/EffectClass.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kesto {

/// What the effects of an actor read from it each frame.
struct TEffectActor {
    static constexpr int32_t kNoAction = -1;

    uint8_t Direction = 0;
    int32_t PixelX = 0; ///< the actor's world reference point
    int32_t PixelY = 0;
    /// The action of the running animation record, or kNoAction when none runs.
    int32_t RunningAction = kNoAction;
};

/// The effects of one actor, in the order they were added.
class TEffectList {
public:
    /// The cache and the clock must outlive the list.
    TEffectList(TEffectDataList& cache, const IClock& clock);

    /// Starts effect `number` at (x, y) `delay` ticks from now. Kind 4 removes the first effect of that
    /// number instead; kind 5 adds nothing when an effect of that number runs already.
    void Add(uint8_t dir, int32_t x, int32_t y, int32_t number, uint8_t kind, int32_t delay);
    /// Advances every effect with the actor's direction; drops the effects that ended, and held (kind 3)
    /// effects once the actor's running action is not one of the held motions.
    void Update(const TEffectActor& actor);
    /// Draws the layers of `layerMask` of every effect at the actor's direction and reference point.
    void Draw(TBackScreen& screen, const TEffectActor& actor, uint8_t layerMask) const;
    /// Frees every effect.
    void Clear() { FEffects.clear(); }

    int32_t Count() const { return static_cast<int32_t>(FEffects.size()); }
    /// The effect at `index`, which must lie in 0 .. Count - 1.
    const TEffectClass& Items(int32_t index) const
    {
        KESTO_ASSERT(index >= 0 && index < Count());
        return *FEffects[static_cast<size_t>(index)];
    }

private:
    TEffectDataList& FCache;
    const IClock& FClock;
    std::vector<std::unique_ptr<TEffectClass>> FEffects;
};

} // namespace kesto
