// A running effect: frame stepping by kind, and the layer draws with their blend modes.
#include "world/EffectClass.h"

#include "gfx/A2Color.h"
#include "platform/Clock.h"
#include "world/BackScrn.h"
#include "world/EffectDataClass.h"
#include "world/EffectDataList.h"

#include <array>
#include <optional>
#include <string>

namespace kesto {

namespace {

    /// Directional effects keep one block of frames per direction.
    constexpr int32_t kDirectionBlocks = 8;
    /// A held effect loops over this many last frames.
    constexpr int32_t kHeldLoopFrames = 4;
    /// Effects are drawn this far below the reference point.
    constexpr int32_t kDrawDrop = 24;

    /// How one layer reaches the back buffer.
    struct TLayerPaint {
        enum class THow { Copy, Darken, Blend } How = THow::Blend;
        TBlendKind Blend = TBlendKind::BlendScreen;
    };

    /// The paint of a layer in a mode; nothing for the modes that layer A does not draw.
    std::optional<TLayerPaint> PaintOf(TEffectLayerId layer, uint8_t mode, bool specialBlend)
    {
        using THow = TLayerPaint::THow;
        switch (layer) {
        case TEffectLayerId::A:
            switch (mode) {
            case 1:
                return TLayerPaint { THow::Copy };
            case 2:
                return TLayerPaint { THow::Blend, TBlendKind::BlendDodge };
            case 3:
                return TLayerPaint { THow::Blend,
                    specialBlend ? TBlendKind::BlendScreenSoft : TBlendKind::BlendScreen };
            case 4:
                return TLayerPaint { THow::Blend, TBlendKind::BlendScreenMax };
            default:
                return std::nullopt;
            }
        case TEffectLayerId::B:
            return mode == 1 ? TLayerPaint { THow::Copy } : TLayerPaint {};
        case TEffectLayerId::C:
            return TLayerPaint { THow::Blend,
                mode == 4 ? TBlendKind::BlendScreenMax : TBlendKind::BlendScreen };
        case TEffectLayerId::D:
            return TLayerPaint { THow::Darken };
        }
        return std::nullopt;
    }

    /// The layers in drawing order with their mask bits: the back layer B first, then A, C and D.
    constexpr std::array<std::pair<TEffectLayerId, uint8_t>, kEffectLayerCount> kDrawOrder { {
        { TEffectLayerId::B, kEffectLayerMaskB },
        { TEffectLayerId::A, kEffectLayerMaskA },
        { TEffectLayerId::C, kEffectLayerMaskC },
        { TEffectLayerId::D, kEffectLayerMaskD },
    } };

} // namespace

TEffectClass::TEffectClass(TEffectDataList& cache, const IClock& clock)
    : FCache(cache)
    , FClock(clock)
{
}

TEffectClass::~TEffectClass() { ReleaseData(); }

void TEffectClass::Start(uint8_t dir, int32_t x, int32_t y, int32_t number, uint8_t kind, int32_t startTick)
{
    ReleaseData();
    FEffectNumber = number;
    FEffectKind = kind;
    FX = x;
    FY = y;
    FData = FCache.Acquire("_" + std::to_string(number) + ".eft");
    FLastFrameTick = FClock.GameTick();
    FStartTick = startTick;
    FFrameIndex = -1;
    FActive = true;
    FSpecialBlend = number >= kSpecialBlendFirst && number <= kSpecialBlendLast;
    if (FStartTick < FLastFrameTick)
        NextFrame(dir);
}

void TEffectClass::Stop()
{
    ReleaseData();
    FEffectNumber = 0;
    FActive = false;
}

void TEffectClass::ReleaseData()
{
    if (FData != nullptr)
        FCache.Release(FData);
    FData = nullptr;
}

void TEffectClass::Update(uint8_t dir, int32_t tick)
{
    if (!FActive || tick < FStartTick)
        return;
    int32_t delay = FData != nullptr ? FData->FrameDelay(FFrameIndex) : TEffectDataClass::kDefaultFrameDelay;
    if (static_cast<int64_t>(FLastFrameTick) + delay < tick) {
        FLastFrameTick = tick;
        NextFrame(dir);
    }
}

void TEffectClass::NextFrame(uint8_t dir)
{
    int32_t n = FData != nullptr ? FData->FrameCount() : 0;
    if (FEffectKind == kEffectKindDirectional) {
        n /= kDirectionBlocks;
        // With fewer than eight frames the direction's block is empty: nothing to play.
        if (n == 0) {
            Stop();
            return;
        }
        FFrameIndex %= n;
    }
    ++FFrameIndex;
    if (FFrameIndex >= n) {
        if (FEffectKind == kEffectKindHeld) {
            FFrameIndex = n - kHeldLoopFrames;
        } else if (FEffectKind == kEffectKindLoop) {
            FFrameIndex = 0;
        } else {
            Stop();
            return;
        }
    }
    if (FEffectKind == kEffectKindDirectional)
        FFrameIndex += dir * n;
}

void TEffectClass::Draw(TBackScreen& screen, uint8_t dir, int32_t x, int32_t y, uint8_t layerMask) const
{
    if (FData == nullptr || FClock.GameTick() < FStartTick)
        return;
    const TEffectFrame* frame = FData->Frame(FFrameIndex);
    if (frame == nullptr)
        return;
    TEffectOffset offset = FData->Offset(dir);
    int32_t baseX = (FEffectKind == kEffectKindFixed ? FX : x) + offset.X;
    int32_t baseY = (FEffectKind == kEffectKindFixed ? FY : y) + offset.Y + kDrawDrop;
    for (auto [id, bit] : kDrawOrder) {
        const TEffectLayer& layer = frame->Layer(id);
        const TXDib* dib = FData->Bitmap(id, layer.Index);
        std::optional<TLayerPaint> paint = PaintOf(id, layer.Mode, FSpecialBlend);
        if ((layerMask & bit) == 0 || dib == nullptr || !paint)
            continue;
        int32_t left = baseX + layer.X;
        int32_t top = baseY + layer.Y;
        if (paint->How == TLayerPaint::THow::Blend)
            screen.DrawDibBlend(dib, left, top, A2Tables().Blend(paint->Blend));
        else
            screen.DrawDibShade(dib, left, top, paint->How == TLayerPaint::THow::Darken);
    }
}

} // namespace kesto
