// The effects of one actor: adding by kind, stepping and removal, drawing by layer mask.
#include "world/EffectList.h"

#include "platform/Clock.h"

#include <algorithm>
#include <array>

namespace kesto {

namespace {

    /// The motions that hold their last frame (51 also locks motion) and so keep held effects running.
    constexpr std::array<int32_t, 5> kHeldActions { 51, 55, 57, 59, 61 };

    /// Whether the actor's running action keeps its held effects.
    bool HoldsEffect(int32_t action) { return std::ranges::find(kHeldActions, action) != kHeldActions.end(); }

} // namespace

TEffectList::TEffectList(TEffectDataList& cache, const IClock& clock)
    : FCache(cache)
    , FClock(clock)
{
}

void TEffectList::Add(uint8_t dir, int32_t x, int32_t y, int32_t number, uint8_t kind, int32_t delay)
{
    auto sameNumber
        = [number](const std::unique_ptr<TEffectClass>& e) { return e->EffectNumber() == number; };
    auto found = std::ranges::find_if(FEffects, sameNumber);
    if (kind == kEffectKindRemove) {
        if (found != FEffects.end())
            FEffects.erase(found);
        return;
    }
    if (kind == kEffectKindLoop && found != FEffects.end())
        return;
    auto effect = std::make_unique<TEffectClass>(FCache, FClock);
    effect->Start(dir, x, y, number, kind, TickAfter(FClock.GameTick(), delay));
    FEffects.push_back(std::move(effect));
}

void TEffectList::Update(const TEffectActor& actor)
{
    int32_t tick = FClock.GameTick();
    std::erase_if(FEffects, [&](const std::unique_ptr<TEffectClass>& effect) {
        // An actor without a running animation keeps its held effects.
        if (effect->EffectKind() == kEffectKindHeld && actor.RunningAction != TEffectActor::kNoAction
            && !HoldsEffect(actor.RunningAction))
            return true;
        effect->Update(actor.Direction, tick);
        return !effect->Active();
    });
}

void TEffectList::Draw(TBackScreen& screen, const TEffectActor& actor, uint8_t layerMask) const
{
    for (const std::unique_ptr<TEffectClass>& effect : FEffects)
        effect->Draw(screen, actor.Direction, actor.PixelX, actor.PixelY, layerMask);
}

} // namespace kesto
