// The back buffer: camera and shake, the world drawing primitives, rain and snow.
#include "world/BackScrn.h"

#include "forms/Graphics.h"
#include "gfx/XDib.h"
#include "platform/Clock.h"
#include "world/Geometry.h"
#include "world/clmap.h"

#include <algorithm>
#include <array>

namespace kesto {

namespace {

    /// Sideways offsets a snow flake takes from where it appeared, one entry after another.
    constexpr std::array<int32_t, 41> kSnowDrift { 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4,
        0, 0, 0, 0, -1, -1, -1, -1, -2, -2, -3, -3, -3, -4, -4, -4, -4, -4, -4, -4, 0 };

} // namespace

TBackScreen::TBackScreen(IClock& clock, TA2FontClass& fonts, TA2TextBitmap& textBitmap, uint32_t seed)
    : FClock(clock)
    , FFonts(fonts)
    , FTextBitmap(textBitmap)
    , FRandom(seed)
{
}

// Both paths are relative and resolved through files. The picture counts of these libraries decide
// how long a splash lasts, so load them before the first DrawWeather.
void TBackScreen::LoadWeatherLibraries(TPathResolver& files, IMessageBoxes& boxes)
{
    FRainLib.LoadFromFile(".\\ect\\rain.brv", files, boxes);
    FSnowLib.LoadFromFile(".\\ect\\snow.brv", files, boxes);
}

// ---- Camera ---------------------------------------------------------------------------------------

void TBackScreen::SetCamera(int32_t x, int32_t y)
{
    // The camera point has to be set before the frame's drawing, because ToScreenX and ToScreenY
    // subtract it from each world coordinate.
    FCameraX = x;
    FCameraY = y;
    // Each call during a shake draws a fresh offset. With the default amplitude of 4, Next(8) - 4
    // gives -4 to 3 pixels. The amplitude test keeps zero and negative values away from the random
    // generator.
    if (FClock.GameTick() < FShakeEnd && FShakeAmplitude > 0)
        FCameraX += FRandom.Next(2 * FShakeAmplitude) - FShakeAmplitude;
}

void TBackScreen::StartShake(int32_t duration, int32_t amplitude)
{
    // A new shake replaces the running one, even when it ends earlier. Only the upper bound of the
    // amplitude is limited here; SetCamera ignores values of zero or less.
    FShakeEnd = TickAfter(FClock.GameTick(), duration);
    // The offset range is twice the amplitude; keep it inside 32 bits.
    FShakeAmplitude = std::min(amplitude, kSurfaceWidth);
}

// ---- Drawing primitives ---------------------------------------------------------------------------

bool TBackScreen::Visible(int32_t x0, int32_t y0, int32_t width, int32_t height) const
{
    if (x0 > kViewWidth && y0 > kViewHeight)
        return false;
    return !(x0 < -width && y0 < -height);
}

void TBackScreen::DrawSprite(const TA2Image* image, int32_t x, int32_t y)
{
    if (image == nullptr)
        return;
    // Px and Py place the picture relative to its world point. With the camera at x 1000, a sprite
    // at world x 1000 and Px -24 starts at 1000 + 224 - 1000 - 24 = 200.
    int32_t x0 = ToScreenX(x) + image->Px();
    int32_t y0 = ToScreenY(y) + image->Py();
    if (Visible(x0, y0, image->Width(), image->Height()))
        FSurface.DrawImageShade(image, x0, y0, kA2ShadowMarker, A2Tables().DarkenTable);
}

void TBackScreen::DrawPlain(const TA2Image* image, int32_t x, int32_t y, bool transparent)
{
    if (image == nullptr)
        return;
    int32_t x0 = ToScreenX(x) + image->Px();
    int32_t y0 = ToScreenY(y) + image->Py();
    if (Visible(x0, y0, image->Width(), image->Height()))
        FSurface.DrawImage(image, x0, y0, transparent);
}

void TBackScreen::DrawLighten(const TA2Image* image, int32_t x, int32_t y, int32_t percent)
{
    if (image == nullptr)
        return;
    int32_t x0 = ToScreenX(x) + image->Px();
    int32_t y0 = ToScreenY(y) + image->Py();
    if (Visible(x0, y0, image->Width(), image->Height()))
        FSurface.DrawImageLighten(image, x0, y0, percent);
}

void TBackScreen::DrawShimmer(const TA2Image* image, int32_t x, int32_t y, int32_t shift, uint16_t add)
{
    if (image == nullptr)
        return;
    int32_t x0 = ToScreenX(x) + image->Px();
    int32_t y0 = ToScreenY(y) + image->Py();
    if (Visible(x0, y0, image->Width(), image->Height()))
        FSurface.DrawImageShift(image, x0, y0, shift, add);
}

void TBackScreen::DrawDibBlend(const TXDib* dib, int32_t x, int32_t y, const TBlendTable& table)
{
    if (dib == nullptr)
        return;
    // Dibs are placed without a hot spot, so the world point is their top-left corner.
    int32_t x0 = ToScreenX(x);
    int32_t y0 = ToScreenY(y);
    if (Visible(x0, y0, dib->Width(), dib->Height()))
        FSurface.DrawDibBlend(dib, x0, y0, table);
}

void TBackScreen::DrawDibShade(const TXDib* dib, int32_t x, int32_t y, bool darken)
{
    if (dib == nullptr)
        return;
    int32_t x0 = ToScreenX(x);
    int32_t y0 = ToScreenY(y);
    if (Visible(x0, y0, dib->Width(), dib->Height()))
        FSurface.DrawDibShade(dib, x0, y0, darken);
}

void TBackScreen::Present(TCanvas& canvas) const { A2DrawToCanvas(canvas, 0, 0, FSurface); }

// ---- Weather --------------------------------------------------------------------------------------

void TBackScreen::StartWeather(
    int32_t kind, int32_t fallStep, int32_t maxParticles, int32_t drawValue, int32_t duration)
{
    // Particles already in the list are kept, so changed settings apply to new drops while the old
    // ones keep their own step and strength.
    FWeatherOn = true;
    FWeatherKind = kind;
    // The clamps bound both the work per frame and the sum in SpawnParticles, where a step can
    // reach almost twice FFallStep.
    FFallStep = std::clamp(fallStep, 0, kMaxFallStep);
    FMaxParticles = std::clamp(maxParticles, 0, kMaxParticlesLimit);
    // Only rain is drawn with this value; each snow flake uses its own Strength.
    FDrawValue = drawValue;
    FWeatherEnd = TickAfter(FClock.GameTick(), duration);
}

void TBackScreen::DrawWeather(const TMap& map)
{
    if (!FWeatherOn)
        return;
    // Particles still in the list when the weather ends stay there and go on falling after the
    // next StartWeather.
    if (FClock.GameTick() > FWeatherEnd)
        FWeatherOn = false; // this frame is still drawn
    SpawnParticles();
    if (FWeatherKind == 0)
        DrawRain(map);
    else if (FWeatherKind == 1)
        DrawSnow(map);
    // A kind other than 0 or 1 draws nothing and is measured against the rain library.
    int32_t imageCount = FWeatherKind == 1 ? FSnowLib.Count() : FRainLib.Count();
    // Finished particles are removed after the drawing loop, because Splash runs while that loop
    // iterates over the vector. Frame reaching the picture count is the sole sign that a particle
    // is done.
    std::erase_if(FParticles, [imageCount](const TParticle& p) { return p.Frame >= imageCount; });
}

void TBackScreen::SpawnParticles()
{
    // The limit is tested before the batch, not per particle. With a maximum of 200, a list of 199
    // can still grow by up to 9.
    if (static_cast<int32_t>(FParticles.size()) >= FMaxParticles)
        return;
    int32_t count = FRandom.Next(FMaxParticles / 20);
    for (int32_t i = 0; i < count; ++i) {
        TParticle particle;
        // Drops start at x -30 to 669 and y -200 to 279, partly outside the surface, so that they
        // also drift or fall in from the edges.
        particle.X = particle.StartX = FRandom.Next(700) - 30;
        particle.Y = particle.StartY = FRandom.Next(480) - 200;
        // Steps vary between drops: a FFallStep of 15 gives 15 to 29 pixels per frame.
        particle.Step = FFallStep + FRandom.Next(FFallStep);
        particle.Strength = FRandom.Next(50);
        particle.DriftIndex = FRandom.Next(20);
        FParticles.push_back(particle);
    }
}

void TBackScreen::DrawRain(const TMap& map)
{
    int32_t imageCount = FRainLib.Count();
    for (TParticle& particle : FParticles) {
        FSurface.DrawImageLighten(FRainLib.Items(particle.Frame), particle.X, particle.Y, FDrawValue);
        // Frame stays 0 during the fall. With a step of 15 the drop still moves at a distance of
        // 150, reaches 165, and splashes from the next call on.
        if (particle.Y - particle.StartY <= kFallDistance)
            particle.Y += particle.Step;
        else
            Splash(particle, map, imageCount);
    }
}

void TBackScreen::DrawSnow(const TMap& map)
{
    int32_t imageCount = FSnowLib.Count();
    int32_t k = 0;
    for (TParticle& particle : FParticles) {
        FSurface.DrawImageLighten(FSnowLib.Items(particle.Frame), particle.X, particle.Y, particle.Strength);
        if (particle.Y - particle.StartY > kFallDistance) {
            Splash(particle, map, imageCount);
            continue;
        }
        // k cycles through 0 to 3 over the falling flakes, and a flake sways when the random
        // number matches it, on average one time in four.
        if (FRandom.Next(4) == k) {
            // The offset is added to StartX, not to X, so a flake never strays more than 4 pixels
            // from its column. The index wraps after 40, the last table entry.
            particle.X = particle.StartX + kSnowDrift[static_cast<size_t>(particle.DriftIndex)];
            particle.DriftIndex = particle.DriftIndex == 40 ? 0 : particle.DriftIndex + 1;
        }
        k = (k + 1) % 4;
        particle.Y += particle.Step;
    }
}

void TBackScreen::Splash(TParticle& particle, const TMap& map, int32_t imageCount) const
{
    // This reverses ToScreenX and ToScreenY: with the camera at x 1000, a particle at X 300 lies
    // over world x 1000 - 224 + 300 = 1076. The camera includes any shake offset.
    int32_t worldX = FCameraX - kViewWidth / 2 + particle.X;
    int32_t worldY = FCameraY - kViewHeight / 2 + particle.Y;
    // Setting Frame to the picture count makes DrawWeather erase the particle in the same frame,
    // so no splash shows under a roof. Elsewhere the splash advances one picture per call until it
    // runs out.
    if (map.IsUnderRoof(worldX / kCellWidth, worldY / kCellHeight))
        particle.Frame = imageCount;
    else
        ++particle.Frame;
}

} // namespace kesto
