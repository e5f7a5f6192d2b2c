// TBackScreen: the 640 x 480 back buffer, the camera, the world drawing primitives, shake and weather.
#pragma once

#include "gfx/A2Color.h"
#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "world/Random.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;
class IMessageBoxes;
class TA2FontClass;
class TA2TextBitmap;
class TCanvas;
class TMap;
class TPathResolver;
class TStringList;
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

/// The first `count` bytes of the text, one more when the last of them leads a double-byte character;
/// the text keeps the rest.
std::string SplitDoubleByte(std::string& text, int32_t count);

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

    /// Text is drawn with the glyph cache and speech is measured on the transfer bitmap; both must outlive
    /// the back screen.
    TBackScreen(
        IClock& clock, TA2FontClass& fonts, TA2TextBitmap& textBitmap, uint32_t seed = TRandom::kDefaultSeed);

    /// Reads ".\ect\rain.brv" and ".\ect\snow.brv"; a missing one is reported by the library loader.
    void LoadWeatherLibraries(TPathResolver& files, IMessageBoxes& boxes);

    TA2Image& Surface() { return FSurface; }
    const TA2Image& Surface() const { return FSurface; }
    int32_t ViewWidth() const { return kViewWidth; }
    int32_t ViewHeight() const { return kViewHeight; }
    int32_t CameraX() const { return FCameraX; }
    int32_t CameraY() const { return FCameraY; }
    /// The numbers of shake and weather; other world parts may draw from it too, so one seed repeats a run.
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

    // Text over actors and things (BackScrnText.cpp); x, y are the world reference point.
    /// The text up to its first comma in `color`, 16 pixels above the point; the part up to the next comma,
    /// when not empty, in white 16 pixels higher. Both centred over the point, with a shadow.
    void DrawName(int32_t x, uint16_t color, std::string_view text, int32_t y);
    /// Breaks a speech text into at most 11 bubble lines of about 80 (at most 160) pixels; a word too
    /// long for a line is cut after 20 bytes, never inside a double-byte character.
    void WrapSpeech(TStringList& lines, std::string text);
    /// The lines in a bubble that darkens what lies below it, floating above the point.
    void DrawSpeech(int32_t x, uint16_t color, const TStringList& lines, int32_t y);
    /// A seller's sign picture at the point with its text cut to 80 pixels ("." marks a cut) below it.
    void DrawSign(const TA2Image* sign, std::string_view text, int32_t x, int32_t y);
    /// A 20 x 2 pixel bar `lift` pixels above the point, filled percent div 5 pixels.
    void DrawHealthBar(int32_t x, int32_t y, int32_t lift, int32_t percent);

private:
    /// Whether an image placed with its top-left corner at back-buffer (x0, y0) is worth drawing.
    bool Visible(int32_t x0, int32_t y0, int32_t width, int32_t height) const;
    void SpawnParticles();
    void DrawRain(const TMap& map);
    void DrawSnow(const TMap& map);
    /// After its fall a particle ends on a roofed cell and plays its splash elsewhere.
    void Splash(TParticle& particle, const TMap& map, int32_t imageCount) const;

    /// Draws the text with a shadow one pixel right and down.
    void ShadowedText(int32_t x, int32_t y, std::string_view text, uint16_t color, uint16_t shadow);

    IClock& FClock;
    TA2FontClass& FFonts;
    TA2TextBitmap& FTextBitmap;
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
