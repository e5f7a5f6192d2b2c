// TDynamicObject: a door, fire, fountain or other animated thing on the map that the server controls.
#include "world/DynamicObject.h"

#include "gfx/A2ImageLib.h"
#include "platform/Clock.h"
#include "res/BrvCls.h"
#include "world/BackScrn.h"
#include "world/EffectClass.h"
#include "world/Geometry.h"
#include "world/ItemClass.h"
#include "world/Random.h"

#include <string>

namespace kesto {

namespace {

    /// Where the effect of an object is drawn: a row below its point, so that it stands on the object's cell.
    constexpr int32_t kEffectDrop = 24;
    constexpr int32_t kHealthBarLift = 55;

} // namespace

TDynamicObject::TDynamicObject(TEffectDataList& effects, const IClock& clock)
    : FEffects(effects)
    , FClock(clock)
{
}

// Defined here, where EffectClass.h is included, because unique_ptr needs the complete
// TEffectClass to delete it and the header only declares that class.
TDynamicObject::~TDynamicObject() = default;

void TDynamicObject::Initialize(std::string_view name, int32_t id, const TDynamicObjectShape& shape,
    uint8_t mode, uint16_t first, uint16_t last, int32_t image, int32_t x, int32_t y, TRandom& random)
{
    FName = name;
    FId = id;
    FShape = shape;
    // Covers reads Offsets up to Count, so a larger count would index past the array.
    if (FShape.Count > TDynamicObjectShape::kMaxCells)
        FShape.Count = TDynamicObjectShape::kMaxCells;
    FImageNumber = image;
    SetFrames(mode, first, last);
    FCurrentFrame = mode == static_cast<uint8_t>(TDynamicPlayMode::Loop) ? random.Next(first + 5) : first;
    FLastFrameTick = 0;
    FCurrentImage = nullptr;
    FCellX = x;
    FCellY = y;
    FPixelX = kCellWidth * x + kCellWidth / 2;
    FPixelY = kCellHeight * y + kCellHeight / 2;
    FHealthBarTick = 0;
    FHealthBarPercent = 0;
    FEffect.reset();
    FActive = true;
}

// Id, cell and shape keep their old values, and Covers does not look at FActive, so a caller that
// wants only objects in use must test Active() as well.
void TDynamicObject::Clear()
{
    FActive = false;
    FName.clear();
    FCurrentImage = nullptr;
    FHealthBarTick = 0;
    FEffect.reset();
}

// FCurrentFrame is left alone: a running object goes on from where it is, and Update pulls it back
// once it is past the new last frame.
void TDynamicObject::SetFrames(uint8_t mode, uint16_t first, uint16_t last)
{
    FPlayMode = mode;
    FFirstFrame = first;
    FLastFrame = last;
}

void TDynamicObject::StartEffect(int32_t number, uint8_t kind)
{
    // The effect object is made on first use and then reused; Start releases the data of the
    // previous effect, so a new one replaces it.
    if (FEffect == nullptr)
        FEffect = std::make_unique<TEffectClass>(FEffects, FClock);
    FEffect->Start(0, FPixelX, FPixelY, number, kind, FClock.GameTick());
}

void TDynamicObject::ShowHealthBar(int32_t percent)
{
    FHealthBarPercent = percent;
    FHealthBarTick = FClock.GameTick();
}

std::string TDynamicObject::LibraryName() const { return "x" + std::to_string(FImageNumber) + ".brv"; }

void TDynamicObject::Update(int32_t tick, TBrvClass& sprites)
{
    // Zero means no bar. One shown at tick 1000 lasts through 1200 and goes at 1201; the 64-bit
    // sum cannot overflow.
    if (int64_t { FHealthBarTick } + kHealthBarTicks < tick)
        FHealthBarTick = 0;
    if (int64_t { FLastFrameTick } + kFrameTicks >= tick)
        return;
    FLastFrameTick = tick;
    // Cleared before the look-up, so a missing library or an unknown mode leaves no picture to
    // draw or hit. The tick is already stored, so the next try also waits out kFrameTicks.
    FCurrentImage = nullptr;
    const TA2ImageLib* library = sprites.GetImageLib(LibraryName(), tick);
    if (library == nullptr)
        return;
    switch (static_cast<TDynamicPlayMode>(FPlayMode)) {
    case TDynamicPlayMode::Once:
        // Holds the last frame: with last 7, showing 7 leaves the counter at 8, which is set back
        // to 7 on each later step.
        if (FCurrentFrame > FLastFrame)
            FCurrentFrame = FLastFrame;
        break;
    case TDynamicPlayMode::Loop:
        if (FCurrentFrame > FLastFrame)
            FCurrentFrame = FFirstFrame;
        break;
    default:
        return;
    }
    FCurrentImage = library->Items(FCurrentFrame);
    // From here on FCurrentFrame is the frame to show next, one ahead of the picture.
    ++FCurrentFrame;
}

void TDynamicObject::UpdateEffect(int32_t tick)
{
    if (FEffect != nullptr && FEffect->Active())
        FEffect->Update(0, tick);
}

void TDynamicObject::Draw(TBackScreen& screen) const
{
    // A stopped effect has no data and draws nothing, so Active() is not tested.
    // TEffectClass::Draw adds its own drop of 24 to this one, except that a fixed effect ignores
    // the point passed here and uses the one given to Start.
    if (FEffect != nullptr)
        FEffect->Draw(screen, 0, FPixelX, FPixelY + kEffectDrop, kEffectBackLayers);
    screen.DrawSprite(FCurrentImage, FPixelX, FPixelY);
    if (FHealthBarTick != 0)
        screen.DrawHealthBar(FPixelX, FPixelY, kHealthBarLift, FHealthBarPercent);
    if (FEffect != nullptr)
        FEffect->Draw(screen, 0, FPixelX, FPixelY + kEffectDrop, kEffectFrontLayers);
}

bool TDynamicObject::HitTest(int32_t x, int32_t y) const
{
    // An object that shows no picture is not under the mouse: it would otherwise cover the whole view.
    return FActive && FCurrentImage != nullptr && PictureHit(*FCurrentImage, FPixelX, FPixelY, x, y);
}

bool TDynamicObject::Covers(int32_t x, int32_t y) const
{
    if (FCellX == x && FCellY == y)
        return true;
    // Offsets are relative to the object's own cell: at (10, 5) an offset of (-1, 2) covers (9,
    // 7).
    for (int32_t i = 0; i < FShape.Count; ++i) {
        const auto& offset = FShape.Offsets[static_cast<size_t>(i)];
        if (int64_t { FCellX } + offset.X == x && int64_t { FCellY } + offset.Y == y)
            return true;
    }
    return false;
}

} // namespace kesto
