// Procedural effects: glows and sparks on black, which the screen blends add to the scene.
#include "tools/DemoEffects.h"

#include "gfx/A2Color.h"
#include "tools/DemoCanvas.h"
#include "tools/DemoFiles.h"
#include "tools/EffectWriter.h"

namespace kesto {

namespace {

    /// Blend modes of layer A: a screen blend, and a brighter one that keeps the lighter colour.
    constexpr uint8_t kScreen = 3;
    constexpr uint8_t kScreenMax = 4;
    constexpr uint8_t kCopy = 1;
    /// Effects are drawn 24 pixels below the actor's reference point, at its feet; chest height is higher.
    constexpr int16_t kChest = -54;

    /// A soft disc: rings from the rim (dim) to the centre (`color`).
    void Glow(TDemoCanvas& canvas, int32_t cx, int32_t cy, int32_t radius, uint16_t color)
    {
        for (int32_t r = radius; r > 0; --r)
            canvas.FillEllipse(
                cx, cy, r, r, MixColor(A2RGB(1, 1, 1), color, (radius - r + 1) * 100 / radius));
    }

    TLibraryImage Bitmap(const TDemoCanvas& canvas) { return canvas.ToImage(0, 0); }

    TEffectLayer Layer(int16_t index, int16_t x, int16_t y, uint8_t mode) { return { index, x, y, 0, mode }; }

    TEffectFrame FrameOf(uint8_t time, TEffectLayer a, TEffectLayer b = {})
    {
        TEffectFrame frame { .Lead = 0, .FrameTime = time, .Layers = {} };
        frame.Layers[0] = a;
        frame.Layers[1] = b;
        return frame;
    }

    /// A star of `rays` growing and fading over `steps` frames.
    TEffectFileData HitSpark()
    {
        TEffectFileData effect;
        constexpr int32_t steps = 6;
        for (int32_t step = 0; step < steps; ++step) {
            TDemoCanvas canvas(64, 64);
            int32_t reach = 8 + step * 4, fade = 100 - step * 14;
            uint16_t color = MixColor(A2RGB(1, 1, 1), A2RGB(31, 28, 14), fade);
            for (int32_t ray = 0; ray < 8; ++ray) {
                constexpr int32_t dx[8] = { 0, 7, 10, 7, 0, -7, -10, -7 },
                                  dy[8] = { -10, -7, 0, 7, 10, 7, 0, -7 };
                canvas.Line(32, 32, 32 + dx[ray] * reach / 10, 32 + dy[ray] * reach / 10, color,
                    ray % 2 == 0 ? 2 : 1);
            }
            Glow(canvas, 32, 32, 10 - step, MixColor(A2RGB(1, 1, 1), A2RGB(31, 31, 24), fade));
            effect.Bitmaps[0].push_back(Bitmap(canvas));
            effect.Frames.push_back(FrameOf(4, Layer(static_cast<int16_t>(step), -32, kChest - 32, kScreen)));
        }
        return effect;
    }

    /// Green motes rising around the actor over a light ring on the ground behind it.
    TEffectFileData Healing()
    {
        TEffectFileData effect;
        TDemoCanvas ring(72, 24);
        ring.FillEllipse(36, 12, 34, 10, A2RGB(6, 20, 8));
        ring.FillEllipse(36, 12, 28, 7, 0);
        effect.Bitmaps[1].push_back(Bitmap(ring));
        constexpr int32_t steps = 8;
        TDemoRandom random(31);
        for (int32_t step = 0; step < steps; ++step) {
            TDemoCanvas canvas(64, 80);
            for (int32_t mote = 0; mote < 10; ++mote) {
                int32_t x = 8 + static_cast<int32_t>(random.Next(48)),
                        y = 76 - step * 8 - static_cast<int32_t>(random.Next(24));
                Glow(canvas, x, y, 3, A2RGB(14, 31, 16));
            }
            effect.Bitmaps[0].push_back(Bitmap(canvas));
            effect.Frames.push_back(FrameOf(
                6, Layer(static_cast<int16_t>(step), -32, -76, kScreenMax), Layer(0, -36, -12, kCopy)));
        }
        return effect;
    }

    /// An arc swept in front of the actor: two frames for each direction, in direction order.
    TEffectFileData Slash()
    {
        TEffectFileData effect;
        constexpr int32_t dx[8] = { 0, 1, 1, 1, 0, -1, -1, -1 }, dy[8] = { -1, -1, 0, 1, 1, 1, 0, -1 };
        for (int32_t direction = 0; direction < 8; ++direction)
            for (int32_t step = 0; step < 2; ++step) {
                TDemoCanvas canvas(64, 64);
                int32_t cx = 32 + dx[direction] * 14, cy = 32 + dy[direction] * 10;
                // The arc runs across the facing direction.
                int32_t px = -dy[direction], py = dx[direction];
                uint16_t color = step == 0 ? A2RGB(24, 26, 31) : A2RGB(12, 14, 22);
                canvas.Line(cx - px * 16, cy - py * 12, cx + px * 16, cy + py * 12, color, 3 - step);
                canvas.Line(cx - px * 10 + dx[direction] * 3, cy - py * 8 + dy[direction] * 3,
                    cx + px * 10 + dx[direction] * 3, cy + py * 8 + dy[direction] * 3, A2RGB(31, 31, 31), 1);
                effect.Bitmaps[0].push_back(Bitmap(canvas));
                effect.Frames.push_back(
                    FrameOf(5, Layer(static_cast<int16_t>(direction * 2 + step), -32, kChest - 32, kScreen)));
            }
        effect.Extra = { 'D', 'E', 'M', 'O', 0, 0 };
        return effect;
    }

    /// A pulsing golden aura, for effects that loop while an actor holds a motion.
    TEffectFileData Aura()
    {
        TEffectFileData effect;
        TDemoCanvas ring(64, 20);
        ring.FillEllipse(32, 10, 30, 9, A2RGB(20, 16, 4));
        ring.FillEllipse(32, 10, 24, 6, 0);
        effect.Bitmaps[1].push_back(Bitmap(ring));
        for (int32_t step = 0; step < 6; ++step) {
            TDemoCanvas canvas(56, 80);
            int32_t pulse = step < 3 ? step : 6 - step;
            canvas.FillEllipse(28, 44, 20 + pulse * 2, 34 + pulse * 2, A2RGB(18, 14, 3));
            canvas.FillEllipse(28, 44, 16 + pulse * 2, 30 + pulse * 2, A2RGB(7, 5, 1));
            effect.Bitmaps[0].push_back(Bitmap(canvas));
            effect.Frames.push_back(
                FrameOf(6, Layer(static_cast<int16_t>(step), -28, -78, kScreen), Layer(0, -32, -10, kCopy)));
        }
        return effect;
    }

    /// A fire ball for each of 8 directions, 4 flickering frames each, its tail pointing back.
    std::vector<TLibraryImage> FireBall()
    {
        constexpr int32_t dx[8] = { 0, 7, 10, 7, 0, -7, -10, -7 }, dy[8] = { -10, -7, 0, 7, 10, 7, 0, -7 };
        std::vector<TLibraryImage> images;
        for (int32_t direction = 0; direction < 8; ++direction)
            for (int32_t frame = 0; frame < 4; ++frame) {
                TDemoCanvas canvas(48, 48);
                for (int32_t t = 5; t >= 1; --t)
                    Glow(canvas, 24 - dx[direction] * t * 2 / 5, 24 - dy[direction] * t * 2 / 5,
                        6 - t + (frame + t) % 2, A2RGB(26, 8 + t, 2));
                Glow(canvas, 24, 24, 8 + frame % 2, A2RGB(31, 26, 10));
                images.push_back(canvas.ToImage(-24, -24));
            }
        return images;
    }

    std::vector<TLibraryImage> Sparks()
    {
        std::vector<TLibraryImage> images;
        for (int32_t size = 2; size <= 6; ++size) {
            TDemoCanvas canvas(16, 16);
            Glow(canvas, 8, 8, size, A2RGB(22, 26, 31));
            images.push_back(canvas.ToImage(-8, -8));
        }
        return images;
    }

    /// A dynamic object: a chest whose lid opens over four frames and stays open.
    std::vector<TLibraryImage> Chest()
    {
        std::vector<TLibraryImage> images;
        const uint16_t wood = A2RGB(17, 10, 4), band = A2RGB(27, 22, 6);
        for (int32_t frame = 0; frame < 4; ++frame) {
            TDemoCanvas chest(32, 36);
            chest.FillEllipse(16, 32, 14, 3, kA2ShadowMarker);
            chest.FillRect(3, 16, 26, 16, wood);
            chest.Frame(3, 16, 26, 16, A2RGB(8, 5, 2));
            chest.FillRect(3, 22, 26, 2, band);
            int32_t lift = frame * 4;
            if (frame > 0)
                chest.FillRect(5, 17, 22, 4, A2RGB(31, 27, 8));
            chest.FillRect(3, 10 - lift, 26, 7, ShiftColor(wood, 2));
            chest.Frame(3, 10 - lift, 26, 7, A2RGB(8, 5, 2));
            chest.FillRect(14, 14 - lift, 4, 4, band);
            images.push_back(chest.ToImage(-16, -26));
        }
        return images;
    }

} // namespace

void WriteDemoEffects(TDemoFiles& files)
{
    files.Encoded("effect/_1.eft", EncodeEffectFile(HitSpark(), TEffectVersion::Efd2));
    files.Encoded("effect/_2.eft", EncodeEffectFile(Healing(), TEffectVersion::Efd1, 24));
    files.Encoded("effect/_3.eft", EncodeEffectFile(Slash(), TEffectVersion::Efd2));
    files.Encoded("effect/_4.eft", EncodeEffectFile(Aura(), TEffectVersion::Efd0, 8));
    files.Library("sprite/y1.brv", FireBall(), TImageLibraryKind::Color16);
    files.Library("sprite/y2.brv", Sparks(), TImageLibraryKind::Color16);
    files.Library("sprite/x1.brv", Chest(), TImageLibraryKind::Color16);
}

} // namespace kesto
