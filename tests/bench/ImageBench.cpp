// The blit family on a 640 x 480 frame, against memcpy of the same bytes and SDL's colour-key blits.
#include "gfx/A2Img.h"
#include "gfx/XDib.h"

#include <benchmark/benchmark.h>

#if __has_include(<SDL.h>)
#include <SDL.h>
// Times the image drawing routines on 16-bit pixels with synthetic pictures, next to plain memory
// copies and, where the SDL header is found, SDL's own colour-key blits. Each benchmark builds its
// pictures before the timed loop, so only the drawing is measured. ClobberMemory after each pass
// makes the compiler treat the written pixels as used, so the work is not optimized away. The
// sprites share one size and are drawn at 100, 100, where they end at 260 and lie wholly inside
// the frame, so the timings can be compared.
#define KESTO_BENCH_SDL 1
#endif

#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace {

using kesto::A2RGB;
using kesto::TA2Image;

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kSprite = 160;

TA2Image Frame()
{
    TA2Image frame(kFrameWidth, kFrameHeight, 0, 0);
    // The pattern depends on the index alone, so every frame built is identical; the mask leaves
    // the top bit clear, as 5-5-5 pixels need.
    for (size_t i = 0; i < frame.Bits().size(); ++i)
        frame.Bits()[i] = static_cast<uint16_t>(i * 2654435761u >> 17 & 0x7FFF);
    return frame;
}

/// A figure: a body of grey levels in green with a shadow rim, transparent around it, with a gap
/// between the legs, the way sprite frames look.
TA2Image SpriteShape()
{
    TA2Image sprite(kSprite, kSprite, 0, 0);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            // Scaling dy by 3/4 stretches the circle into an upright ellipse: radius 55 reaches 55
            // pixels sideways but about 73 up and down.
            int dx = x - kSprite / 2, dy = (y - kSprite / 2) * 3 / 4;
            int r2 = dx * dx + dy * dy;
            bool legGap = y > kSprite * 2 / 3 && dx > -8 && dx < 8;
            // The green level runs from 8 to 31 and so never gives 0, the transparent value. At
            // the centre, x = 80 and y = 80, it is 8 + 80 % 24 = 16; at x = 137 the squared
            // distance is 57 * 57 = 3249, between 3025 and 3600, which gives the rim value 31.
            uint16_t c = r2 < 55 * 55 && !legGap ? A2RGB(0, static_cast<uint32_t>(8 + y % 24), 0)
                : r2 < 60 * 60                   ? uint16_t { 31 }
                                                 : uint16_t { 0 };
            sprite.Bits()[static_cast<size_t>(y * kSprite + x)] = c;
        }
    return sprite;
}

/// Half the pixels transparent at random: the worst case for run-length coding.
TA2Image Noise()
{
    TA2Image noise(kSprite, kSprite, 0, 0);
    // The fixed seed repeats the same noise in every run, so results stay comparable.
    std::mt19937 random(7);
    // One draw decides whether the pixel is opaque, a second one its colour. Setting the lowest
    // bit keeps an opaque pixel from becoming 0 and so transparent.
    for (uint16_t& c : noise.Bits())
        c = random() & 1 ? static_cast<uint16_t>((random() & 0x7FFF) | 1) : uint16_t { 0 };
    return noise;
}

TA2Image Shape(int64_t which) { return which == 0 ? SpriteShape() : Noise(); }
const char* ShapeName(int64_t which) { return which == 0 ? "sprite" : "noise"; }

// Copies 640 * 480 * 2 = 614400 bytes in one piece, the lower bound for touching a whole frame.
void BM_MemcpyFrame(benchmark::State& state)
{
    TA2Image from = Frame(), to = Frame();
    for (auto _ : state) {
        std::memcpy(to.Bits().data(), from.Bits().data(), from.Bits().size_bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.Bits().size_bytes()));
}
BENCHMARK(BM_MemcpyFrame);

// The world view: 448 x 363 pixels, the top-left part of the frame.
constexpr int kViewWidth = 448;
constexpr int kViewHeight = 363;

void BM_MemcpyViewRows(benchmark::State& state)
{
    TA2Image view(kViewWidth, kViewHeight, 0, 0);
    TA2Image frame = Frame();
    for (auto _ : state) {
        // The rows have different lengths, 448 pixels in the view and 640 in the frame, so each
        // row needs its own copy. This is the baseline for the opaque DrawImage of the same area.
        for (int y = 0; y < kViewHeight; ++y)
            std::memcpy(&frame.Bits()[static_cast<size_t>(y * kFrameWidth)],
                &view.Bits()[static_cast<size_t>(y * kViewWidth)], kViewWidth * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyViewRows);

void BM_DrawImageOpaqueView(benchmark::State& state)
{
    TA2Image view(kViewWidth, kViewHeight, 0, 0);
    TA2Image frame = Frame();
    for (auto _ : state) {
        frame.DrawImage(&view, 0, 0, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawImageOpaqueView);

/// Args: shape (0 sprite, 1 noise), runs prepared as the library loader does (1) or not (0).
void BM_DrawImageTransparent(benchmark::State& state)
{
    TA2Image sprite = Shape(state.range(0));
    // Preparing the runs happens outside the timed loop, so their cost does not show in the
    // result.
    if (state.range(1) != 0)
        sprite.PrepareOpaqueRuns();
    TA2Image frame = Frame();
    for (auto _ : state) {
        frame.DrawImage(&sprite, 100, 100, true);
        benchmark::ClobberMemory();
    }
    // The label asks the image whether it has runs instead of repeating the argument, so it shows
    // what was really drawn.
    state.SetLabel(std::string(ShapeName(state.range(0))) + (sprite.OpaqueRuns() != nullptr ? " runs" : ""));
}
BENCHMARK(BM_DrawImageTransparent)->Args({ 0, 0 })->Args({ 0, 1 })->Args({ 1, 0 })->Args({ 1, 1 });

#ifdef KESTO_BENCH_SDL
void SdlColorKey(benchmark::State& state, bool rle)
{
    TA2Image sprite = Shape(state.range(0));
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kSprite, kSprite, 16, SDL_PIXELFORMAT_RGB555);
    SDL_Surface* dest
        = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 16, SDL_PIXELFORMAT_RGB555);
    // SDL chooses the pitch of its surface and may pad the rows, so they are copied one at a time,
    // 320 bytes each.
    for (int y = 0; y < kSprite; ++y)
        std::memcpy(static_cast<uint8_t*>(source->pixels) + y * source->pitch,
            &sprite.Bits()[static_cast<size_t>(y * kSprite)], kSprite * 2);
    SDL_SetColorKey(source, SDL_TRUE, 0);
    // Run-length coding is requested only after the pixels are written, because SDL requires such
    // a surface to be locked before its pixels are accessed directly.
    SDL_SetSurfaceRLE(source, rle ? 1 : 0);
    SDL_Rect at { 100, 100, kSprite, kSprite };
    for (auto _ : state) {
        // SDL_BlitSurface writes the clipped rectangle back into its argument, so every pass gets
        // a fresh copy.
        SDL_Rect where = at;
        SDL_BlitSurface(source, nullptr, dest, &where);
        benchmark::ClobberMemory();
    }
    state.SetLabel(ShapeName(state.range(0)));
    SDL_FreeSurface(dest);
    SDL_FreeSurface(source);
}

void BM_SdlColorKey(benchmark::State& state) { SdlColorKey(state, false); }
BENCHMARK(BM_SdlColorKey)->Arg(0)->Arg(1);

void BM_SdlColorKeyRle(benchmark::State& state) { SdlColorKey(state, true); }
BENCHMARK(BM_SdlColorKeyRle)->Arg(0)->Arg(1);
#endif

// The argument selects drawing without (0) or with (1) prepared runs. The frame is not rebuilt
// between passes, so each pass shades the result of the one before.
void BM_DrawImageShade(benchmark::State& state)
{
    TA2Image sprite = SpriteShape();
    if (state.range(0) != 0)
        sprite.PrepareOpaqueRuns();
    TA2Image frame = Frame();
    const auto& table = kesto::A2Tables().DarkenTable;
    for (auto _ : state) {
        frame.DrawImageShade(&sprite, 100, 100, 31, table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawImageShade)->Arg(0)->Arg(1);

void BM_DrawImageTint(benchmark::State& state)
{
    TA2Image sprite = SpriteShape();
    if (state.range(0) != 0)
        sprite.PrepareOpaqueRuns();
    TA2Image frame = Frame();
    for (auto _ : state) {
        frame.DrawImageTint(&sprite, 100, 100, A2RGB(31, 20, 8), 3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawImageTint)->Arg(0)->Arg(1);

void BM_DrawImageLighten(benchmark::State& state)
{
    TA2Image sprite = SpriteShape();
    TA2Image frame = Frame();
    for (auto _ : state) {
        frame.DrawImageLighten(&sprite, 100, 100, 40);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawImageLighten);

void BM_DrawDibBlend(benchmark::State& state)
{
    TA2Image sprite = SpriteShape();
    // Builds a BMP file in memory: a 14-byte file header and a 40-byte info header, so the pixels
    // start at 54. The fields are little-endian, and their low bytes are enough while the sprite
    // side stays below 256.
    std::string bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[18] = static_cast<char>(kSprite);
    bmp[22] = static_cast<char>(kSprite);
    bmp[28] = 16;
    // A row takes 160 * 2 = 320 bytes, a multiple of 4, so the rows need no BMP padding and can be
    // appended in one piece. Another sprite width has to keep this true.
    bmp.append(reinterpret_cast<const char*>(sprite.Bits().data()), sprite.Bits().size_bytes());
    std::istringstream stream(bmp);
    kesto::TXDib dib;
    dib.LoadFromStream(stream);
    TA2Image frame = Frame();
    const auto& table = kesto::A2Tables().Blend(kesto::TBlendKind::BlendScreen);
    for (auto _ : state) {
        frame.DrawDibBlend(&dib, 100, 100, table);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawDibBlend);

} // namespace
