// Presenting a 640×480 x1r5g5b5 frame: SDL converting an RGB555 texture itself, against our lookup-table
// conversion into an XRGB8888 texture, both on SDL's software renderer; memcpy of the frame is the baseline.
#if __has_include(<SDL.h>)

#include "platform/Display.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using kesto::kPictureHeight;
using kesto::kPictureWidth;

// Widening the first factor makes the product a size_t: 640 * 480 = 307200 pixels, or 614400 bytes
// at two bytes each.
constexpr size_t kPixels = size_t { kPictureWidth } * kPictureHeight;

std::vector<uint16_t> Frame()
{
    std::vector<uint16_t> frame(kPixels);
    // The multiplier scatters the index over the 15 colour bits, so neighbouring pixels differ
    // widely, yet every call yields the same frame and the benchmarks share one input. The mask
    // keeps bit 15 clear: i = 1 gives 2654435761 >> 9 = 5184444, masked to 7100.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint16_t>((i * 2654435761u >> 9) & 0x7FFF);
    return frame;
}

// A hidden window with the software renderer; without a display SDL's dummy driver stands in.
class TWindow {
public:
    // A failure is recorded through SkipWithError and leaves Renderer null, so callers must test
    // Ok() before they use the window.
    explicit TWindow(benchmark::State& state)
    {
        // This has to precede SDL_InitSubSystem, which picks the video driver. The final 0 leaves
        // a driver already set in the environment in force.
        if (std::getenv("DISPLAY") == nullptr)
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        Window = SDL_CreateWindow("bench", 0, 0, kPictureWidth, kPictureHeight, SDL_WINDOW_HIDDEN);
        // A failed window also yields a null renderer, so the one check below covers both
        // failures.
        Renderer = Window != nullptr ? SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (Renderer == nullptr)
            state.SkipWithError(SDL_GetError());
    }
    // Runs after a failed constructor too, hence the null checks. The renderer goes before the
    // window it draws to.
    ~TWindow()
    {
        if (Renderer != nullptr)
            SDL_DestroyRenderer(Renderer);
        if (Window != nullptr)
            SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Ok() const { return Renderer != nullptr; }
    void Show(SDL_Texture* texture)
    {
        SDL_RenderCopy(Renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(Renderer);
    }

    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
};

void BM_MemcpyFrameBaseline(benchmark::State& state)
{
    std::vector<uint16_t> in = Frame(), out(kPixels);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), kPixels * 2);
        // The two calls make the copied bytes count as used, so the compiler can't drop the
        // memcpy.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrameBaseline);

void BM_LookupConversionOnly(benchmark::State& state)
{
    std::vector<uint16_t> in = Frame();
    std::vector<uint32_t> out(kPixels);
    for (auto _ : state) {
        // One call over contiguous buffers with no texture involved, which isolates the conversion
        // cost from the locking and presenting timed in BM_PresentLookupXrgb8888.
        kesto::ConvertToXrgb8888(in, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LookupConversionOnly);

void BM_PresentRgb555Texture(benchmark::State& state)
{
    TWindow window(state);
    if (!window.Ok())
        return;
    std::vector<uint16_t> frame = Frame();
    SDL_Texture* texture = SDL_CreateTexture(
        window.Renderer, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
    for (auto _ : state) {
        // The pitch is in bytes: 640 * 2 = 1280. The upload belongs in the loop because a new
        // frame would need it each time.
        SDL_UpdateTexture(texture, nullptr, frame.data(), kPictureWidth * 2);
        window.Show(texture);
    }
    // Must come before `window` is destroyed, since destroying a renderer also frees its textures.
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_PresentRgb555Texture);

void BM_PresentLookupXrgb8888(benchmark::State& state)
{
    TWindow window(state);
    if (!window.Ok())
        return;
    std::vector<uint16_t> frame = Frame();
    SDL_Texture* texture = SDL_CreateTexture(
        window.Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kPictureWidth, kPictureHeight);
    for (auto _ : state) {
        void* pixels = nullptr;
        int pitch = 0;
        // The pointer and pitch hold just until the unlock, so both are fetched again in each
        // iteration.
        SDL_LockTexture(texture, nullptr, &pixels, &pitch);
        for (int y = 0; y < kPictureHeight; ++y) {
            // The pitch counts bytes and may exceed 640 * 4 = 2560, so each row start is computed
            // in bytes before the cast. Converting the frame in one call would misplace rows
            // whenever the texture has padding.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * pitch);
            kesto::ConvertToXrgb8888(
                std::span<const uint16_t>(frame).subspan(size_t(y) * kPictureWidth, kPictureWidth),
                std::span<uint32_t>(row, kPictureWidth));
        }
        // The texture must be unlocked before Show copies it, or the new pixels may not be seen.
        SDL_UnlockTexture(texture);
        window.Show(texture);
    }
    SDL_DestroyTexture(texture);
}
BENCHMARK(BM_PresentLookupXrgb8888);

} // namespace

#endif
