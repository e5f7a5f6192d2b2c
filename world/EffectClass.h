// TEffectClass: one running effect animation on an actor or a dynamic object, drawn layer by layer.
#pragma once

#include <cstdint>

namespace kesto {

class IClock;
class TBackScreen;
class TEffectDataClass;
class TEffectDataList;

/// Effect kinds as the server sends them.
inline constexpr uint8_t kEffectKindFixed = 0; ///< plays once where it started
inline constexpr uint8_t kEffectKindFollow = 1; ///< plays once, following its actor
inline constexpr uint8_t kEffectKindDirectional = 2; ///< plays the block of the actor's direction once
inline constexpr uint8_t kEffectKindHeld = 3; ///< loops its last four frames while the actor holds a motion
inline constexpr uint8_t kEffectKindRemove = 4; ///< not an effect: removes the effect of that number
inline constexpr uint8_t kEffectKindLoop = 5; ///< loops forever; one per effect number

/// Layer mask bits of Draw.
inline constexpr uint8_t kEffectLayerMaskA = 1;
inline constexpr uint8_t kEffectLayerMaskB = 2;
inline constexpr uint8_t kEffectLayerMaskD = 4;
inline constexpr uint8_t kEffectLayerMaskC = 8;
/// The scene draws the back layer before the actor and the front layers after it.
inline constexpr uint8_t kEffectBackLayers = kEffectLayerMaskB;
inline constexpr uint8_t kEffectFrontLayers = kEffectLayerMaskA | kEffectLayerMaskD | kEffectLayerMaskC;

/// Holds a reference to its data from Start until Stop (or destruction). Positions are world pixels.
class TEffectClass {
public:
    /// Effect numbers whose screen-mode layers blend softly.
    static constexpr int32_t kSpecialBlendFirst = 3000;
    static constexpr int32_t kSpecialBlendLast = 3011;

    /// The cache and the clock must outlive the effect.
    TEffectClass(TEffectDataList& cache, const IClock& clock);
    ~TEffectClass();
    TEffectClass(const TEffectClass&) = delete;
    TEffectClass& operator=(const TEffectClass&) = delete;

    /// Starts effect `number` ("_<number>.eft") of `kind` at (x, y); its frames begin at `startTick`,
    /// at once when that lies before now. A running effect's data is released first.
    void Start(uint8_t dir, int32_t x, int32_t y, int32_t number, uint8_t kind, int32_t startTick);
    /// Releases the data and makes the effect inactive.
    void Stop();
    /// Takes the next frame once the current one has been shown for its time.
    void Update(uint8_t dir, int32_t tick);
    /// Draws the layers of `layerMask` at (x, y) (the actor's reference point; kind 0 keeps its start).
    void Draw(TBackScreen& screen, uint8_t dir, int32_t x, int32_t y, uint8_t layerMask) const;

    int32_t EffectNumber() const { return FEffectNumber; }
    uint8_t EffectKind() const { return FEffectKind; }
    bool Active() const { return FActive; }
    /// -1 before the first frame.
    int32_t FrameIndex() const { return FFrameIndex; }
    int32_t StartTick() const { return FStartTick; }
    bool SpecialBlend() const { return FSpecialBlend; }
    const TEffectDataClass* Data() const { return FData; }

private:
    void NextFrame(uint8_t dir);
    void ReleaseData();

    TEffectDataList& FCache;
    const IClock& FClock;
    TEffectDataClass* FData = nullptr;
    int32_t FEffectNumber = 0;
    uint8_t FEffectKind = 0;
    int32_t FLastFrameTick = 0;
    int32_t FStartTick = 0;
    int32_t FFrameIndex = -1;
    int32_t FX = 0;
    int32_t FY = 0;
    bool FActive = false;
    bool FSpecialBlend = false;
};

} // namespace kesto
