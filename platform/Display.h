// Pictures, display options and the mapping between the 640×480 picture and a window of any size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kesto {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

/// A picture of x1r5g5b5 pixels (0RRRRRGGGGGBBBBB), rows top-down without padding.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint16_t> Pixels;

    uint16_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

/// A borrowed picture; Pixels holds Width × Height pixels, rows top-down.
struct TPictureView {
    std::span<const uint16_t> Pixels;
    int Width = 0;
    int Height = 0;

    TPictureView() = default;
    TPictureView(std::span<const uint16_t> pixels, int width, int height)
        : Pixels(pixels)
        , Width(width)
        , Height(height)
    {
    }
    TPictureView(const TPicture& picture)
        : TPictureView(picture.Pixels, picture.Width, picture.Height)
    {
    }
};

/// How the picture fills a window larger or smaller than itself.
enum class TScaleMode {
    /// The largest whole multiple that fits, centred (pixel-perfect); fit when even 1× does not fit.
    Integer,
    /// As large as fits with the aspect kept, letterboxed.
    Fit,
    /// The whole window, aspect ignored.
    Stretch,
};

enum class TScaleFilter { Nearest, Linear };

struct TDisplayOptions {
    TScaleMode Scale = TScaleMode::Integer;
    TScaleFilter Filter = TScaleFilter::Nearest;
    /// Size of the window when not full screen, as a multiple of the picture (1..4).
    int WindowScale = 1;
    /// Desktop full screen (the default) or a window.
    bool FullScreen = true;
};

inline constexpr int kMaxWindowScale = 4;

/// "integer", "fit" or "stretch" (any letter case); nothing for other texts.
std::optional<TScaleMode> ParseScaleMode(std::string_view text);
/// "nearest" or "linear" (any letter case); nothing for other texts.
std::optional<TScaleFilter> ParseScaleFilter(std::string_view text);
/// "1" to "4" (an optional trailing "x"); nothing for other texts.
std::optional<int> ParseWindowScale(std::string_view text);

/// The rectangle of a window (in its own pixels) that shows the picture.
struct TViewport {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TViewport&) const = default;
};

/// Where a picture of pictureWidth × pictureHeight goes in a window of windowWidth × windowHeight.
TViewport ComputeViewport(TScaleMode mode, int windowWidth, int windowHeight,
    int pictureWidth = kPictureWidth, int pictureHeight = kPictureHeight);

struct TPicturePoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPicturePoint&) const = default;
};

/// The picture pixel under window pixel (x, y); points in the letterbox bars are clamped to the
/// nearest edge of the picture.
TPicturePoint WindowToPicture(const TViewport& viewport, int x, int y, int pictureWidth = kPictureWidth,
    int pictureHeight = kPictureHeight);

/// One x1r5g5b5 pixel as 0x00RRGGBB, each 5-bit channel widened by repeating its top bits.
constexpr uint32_t Xrgb8888FromX1r5g5b5(uint16_t pixel)
{
    auto widen = [](uint32_t channel) { return (channel << 3) | (channel >> 2); };
    return widen((pixel >> 10) & 31) << 16 | widen((pixel >> 5) & 31) << 8 | widen(pixel & 31);
}

/// Converts a whole row or picture through a 65,536-entry table (built once). Both spans have the
/// same length.
void ConvertToXrgb8888(std::span<const uint16_t> source, std::span<uint32_t> dest);

/// 0x00RRGGBB back to x1r5g5b5, keeping the top five bits of each channel.
constexpr uint16_t X1r5g5b5FromXrgb8888(uint32_t pixel)
{
    return static_cast<uint16_t>(
        ((pixel >> 19) & 31) << 10 | ((pixel >> 11) & 31) << 5 | ((pixel >> 3) & 31));
}

} // namespace kesto
