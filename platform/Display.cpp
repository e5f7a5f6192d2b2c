// Scale modes, window-to-picture mapping and the pixel conversion used when presenting.
#include "platform/Display.h"
#include "platform/StrUtils.h"

#include "platform/Errors.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kesto {

namespace {

    // Parses display settings, places the picture inside the window, maps window points back to
    // picture pixels and converts 16-bit pixels to 32-bit ones. The viewport from ComputeViewport
    // is what WindowToPicture later inverts, so both calls need the same picture size. An empty
    // viewport stands for a window without area, and the mapping accepts it.
    bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
    {
        // Only text is lowered, so the caller must pass the other argument already in lower case.
        return AsciiLower(text) == lower;
    }

    TViewport Centred(int windowWidth, int windowHeight, int width, int height)
    {
        return { (windowWidth - width) / 2, (windowHeight - height) / 2, width, height };
    }

    TViewport FitViewport(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
    {
        // Compares the two aspect ratios by cross-multiplying in 64 bits, which avoids both
        // rounding and overflow; zero or more means the window is at least as wide in proportion.
        int64_t wideBy = int64_t { windowWidth } * pictureHeight - int64_t { windowHeight } * pictureWidth;
        if (wideBy >= 0) {
            // A 640x480 picture in a 1920x1080 window gets width 1080 * 640 / 480 = 1440, leaving
            // 240 pixels on each side.
            int width = static_cast<int>(int64_t { windowHeight } * pictureWidth / pictureHeight);
            return Centred(windowWidth, windowHeight, width, windowHeight);
        }
        int height = static_cast<int>(int64_t { windowWidth } * pictureHeight / pictureWidth);
        return Centred(windowWidth, windowHeight, windowWidth, height);
    }

    int MapAxis(int position, int start, int length, int pictureLength)
    {
        int64_t offset = int64_t { position } - start;
        int64_t mapped = offset < 0 ? -1 : offset * pictureLength / length;
        // Points outside the viewport land on the nearest edge pixel. With start 240, length 1440
        // and 640 picture pixels, position 960 maps to 320, while 1800 gives 693 and is held at
        // 639.
        return static_cast<int>(std::clamp<int64_t>(mapped, 0, pictureLength - 1));
    }

    const std::array<uint32_t, 65536>& ConversionTable()
    {
        // Built once, on the first call, with an entry for every 16-bit value, so a lookup needs
        // no range check.
        static const auto table = [] {
            std::array<uint32_t, 65536> built {};
            for (size_t i = 0; i < built.size(); ++i)
                built[i] = Xrgb8888FromX1r5g5b5(static_cast<uint16_t>(i));
            return built;
        }();
        return table;
    }

} // namespace

std::optional<TScaleMode> ParseScaleMode(std::string_view text)
{
    if (EqualsIgnoringCase(text, "integer"))
        return TScaleMode::Integer;
    if (EqualsIgnoringCase(text, "fit"))
        return TScaleMode::Fit;
    if (EqualsIgnoringCase(text, "stretch"))
        return TScaleMode::Stretch;
    return std::nullopt;
}

std::optional<TScaleFilter> ParseScaleFilter(std::string_view text)
{
    if (EqualsIgnoringCase(text, "nearest"))
        return TScaleFilter::Nearest;
    if (EqualsIgnoringCase(text, "linear"))
        return TScaleFilter::Linear;
    return std::nullopt;
}

std::optional<int> ParseWindowScale(std::string_view text)
{
    if (text.size() == 2 && (text[1] == 'x' || text[1] == 'X'))
        text.remove_suffix(1);
    // One digit is all that is accepted here, so "2x" and "2" both give 2 while "0" and "10" give
    // nothing.
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxWindowScale)
        return std::nullopt;
    return text[0] - '0';
}

TViewport ComputeViewport(
    TScaleMode mode, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
{
    KESTO_ASSERT(pictureWidth > 0 && pictureHeight > 0);
    if (windowWidth <= 0 || windowHeight <= 0)
        return {};
    switch (mode) {
    case TScaleMode::Stretch:
        return { 0, 0, windowWidth, windowHeight };
    case TScaleMode::Integer: {
        // The tighter axis decides: 640x480 in 1300x1000 gives min(2, 2) = 2, a 1280x960 picture
        // at 10, 20.
        int factor = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
        if (factor >= 1)
            return Centred(windowWidth, windowHeight, pictureWidth * factor, pictureHeight * factor);
        // A window smaller than the picture on either axis gives factor 0, so the picture is
        // shrunk to fit instead.
        break;
    }
    case TScaleMode::Fit:
        break;
    }
    return FitViewport(windowWidth, windowHeight, pictureWidth, pictureHeight);
}

TPicturePoint WindowToPicture(const TViewport& viewport, int x, int y, int pictureWidth, int pictureHeight)
{
    // MapAxis divides by these lengths, so an empty viewport must return before reaching it.
    if (viewport.Width <= 0 || viewport.Height <= 0)
        return {};
    return { MapAxis(x, viewport.X, viewport.Width, pictureWidth),
        MapAxis(y, viewport.Y, viewport.Height, pictureHeight) };
}

void ConvertToXrgb8888(std::span<const uint16_t> source, std::span<uint32_t> dest)
{
    KESTO_ASSERT(source.size() == dest.size());
    const auto& table = ConversionTable();
    for (size_t i = 0; i < source.size(); ++i)
        dest[i] = table[source[i]];
}

} // namespace kesto
