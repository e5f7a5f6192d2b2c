// TBackScreen: the 640 x 480 back buffer, the camera, the world drawing primitives, shake and weather.
#pragma once

#include "gfx/A2Color.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "world/Random.h"

#include <cstdint>
#include <vector>

namespace kesto {

class IClock;
class IMessageBoxes;
class TCanvas;
class TMap;
class TPathResolver;
class TXDib;

/// A rain drop or snow flake, in back-buffer pixels (weather does not move with the camera).
struct TParticle {
    int32_t StartX = 0;
    int32_t StartY = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Frame = 0; ///< picture index in the weather's library; the library's count ends it
    int32_t Strength = 0; ///< lighten strength of snow, 0..49
    int32_t Step = 0; ///< pixels fallen per frame
    int32_t DriftIndex = 0; ///< 0..40 into the snow drift table

    bool operator==(const TParticle&) const = default;
};

/// The back buffer everything is composed in. The world view is its top-left 448 x 363 pixels; the camera
/// point (a world pixel) is shown at (224, 181). Drawing primitives take world coordinates.
class TBackScreen {
public:
    static constexpr int32_t kSurfaceWidth = 640;
    static constexpr int32_t kSurfaceHeight = 480;
    static constexpr int32_t kViewWidth = kSurfaceWidth - 192;
    static constexpr int32_t kViewHeight = 363;
    /// Particles fall this far before they splash.
    static constexpr int32_t kFallDistance = 150;
    /// Bounds of the server's weather values: keeps a hostile message from asking for millions of
    /// particles a frame or for steps that overflow.
    static constexpr int32_t kMaxParticlesLimit = 10000;
    static constexpr int32_t kMaxFallStep = 1000;

    explicit TBackScreen(IClock& clock, uint32_t seed = TRandom::kDefaultSeed);

    /// Reads ".\ect\rain.brv" and ".\ect\snow.brv"; a missing one is reported by the library loader.
    void LoadWeatherLibraries(TPathResolver& files, IMessageBoxes& boxes);

    TA2Image& Surface() { return FSurface; }
    const TA2Image& Surface() const { return FSurface; }
    int32_t ViewWidth() const { return kViewWidth; }
    int32_t ViewHeight() const { return kViewHeight; }
    int32_t CameraX() const { return FCameraX; }
    int32_t CameraY() const { return FCameraY; }
    TRandom& Random() { return FRandom; }

    /// The back-buffer point of a world pixel.
    int32_t ToScreenX(int32_t worldX) const { return worldX + kViewWidth / 2 - FCameraX; }
    int32_t ToScreenY(int32_t worldY) const { return worldY + kViewHeight / 2 - FCameraY; }

    /// Points the camera at a world pixel; while a shake runs, x gets a random offset -amplitude ..
    /// amplitude - 1.
    void SetCamera(int32_t x, int32_t y);
    /// Shakes the camera sideways for `duration` ticks from now.
    void StartShake(int32_t duration, int32_t amplitude);
    int32_t ShakeEnd() const { return FShakeEnd; }

    // Drawing primitives: world coordinates, clipped to the surface.
    /// Transparent draw with the hot spot; colour-31 pixels darken what lies below.
    void DrawSprite(const TA2Image* image, int32_t x, int32_t y);
    void DrawPlain(const TA2Image* image, int32_t x, int32_t y, bool transparent);
    void DrawLighten(const TA2Image* image, int32_t x, int32_t y, int32_t percent);
    /// Where the image has pixels, the background `shift` pixels to the right plus `add` (a ripple).
    void DrawShimmer(const TA2Image* image, int32_t x, int32_t y, int32_t shift, uint16_t add);
    void DrawDibBlend(const TXDib* dib, int32_t x, int32_t y, const TBlendTable& table);
    void DrawDibShade(const TXDib* dib, int32_t x, int32_t y, bool darken);
    /// Puts the whole surface onto the canvas at (0, 0).
    void Present(TCanvas& canvas) const;

    // Weather.
    /// Turns weather on (or replaces its settings, keeping the particles) until `duration` ticks from now.
    void StartWeather(
        int32_t kind, int32_t fallStep, int32_t maxParticles, int32_t drawValue, int32_t duration);
    /// Spawns, draws and moves the particles; once per frame. The map answers which cells are roofed.
    void DrawWeather(const TMap& map);
    bool WeatherOn() const { return FWeatherOn; }
    const std::vector<TParticle>& Particles() const { return FParticles; }
    const TA2ImageLib& RainLib() const { return FRainLib; }
    const TA2ImageLib& SnowLib() const { return FSnowLib; }
    TA2ImageLib& RainLib() { return FRainLib; }
    TA2ImageLib& SnowLib() { return FSnowLib; }

private:
    /// Whether an image placed with its top-left corner at back-buffer (x0, y0) is worth drawing.
    bool Visible(int32_t x0, int32_t y0, int32_t width, int32_t height) const;
    void SpawnParticles();
    void DrawRain(const TMap& map);
    void DrawSnow(const TMap& map);
    /// After its fall a particle ends on a roofed cell and plays its splash elsewhere.
    void Splash(TParticle& particle, const TMap& map, int32_t imageCount) const;

    IClock& FClock;
    TRandom FRandom;
    TA2Image FSurface { kSurfaceWidth, kSurfaceHeight, 0, 0 };
    int32_t FCameraX = kViewWidth / 2;
    int32_t FCameraY = kViewHeight / 2;
    int32_t FShakeEnd = 0;
    int32_t FShakeAmplitude = 4;

    TA2ImageLib FRainLib;
    TA2ImageLib FSnowLib;
    bool FWeatherOn = false;
    int32_t FWeatherKind = 0;
    int32_t FFallStep = 15;
    int32_t FMaxParticles = 200;
    int32_t FDrawValue = 50;
    int32_t FWeatherEnd = 0;
    std::vector<TParticle> FParticles;
};

} // namespace kesto
