// The on-screen keyboard: key labels, hit areas and drawing.
#include "ui/ScreenKeyboard.h"

#include "forms/Graphics.h"
#include "gfx/A2Img.h"
#include "gfx/A2Text.h"

#include <array>

namespace kesto {

namespace {

    using enum TScreenKeyRole;

    // The tables keep one keyboard row per line.
    // clang-format off
    constexpr std::array<TScreenKey, 40> kKeys { {
        { "1", "!", 40, 10 }, { "2", "@", 65, 10 }, { "3", "#", 91, 10 }, { "4", "$", 117, 10 },
        { "5", "%", 142, 10 }, { "6", "^", 168, 10 }, { "7", "&", 193, 10 }, { "8", "*", 220, 10 },
        { "9", "(", 245, 10 }, { "0", ")", 271, 10 }, { "<-", "<-", 303, 10, Backspace },
        { "q", "Q", 52, 36 }, { "w", "W", 77, 36 }, { "e", "E", 104, 36 }, { "r", "R", 130, 36 },
        { "t", "T", 155, 36 }, { "y", "Y", 181, 36 }, { "u", "U", 206, 36 }, { "i", "I", 233, 36 },
        { "o", "O", 258, 36 }, { "p", "P", 284, 36 },
        { "a", "A", 59, 62 }, { "s", "S", 84, 62 }, { "d", "D", 110, 62 }, { "f", "F", 136, 62 },
        { "g", "G", 161, 62 }, { "h", "H", 187, 62 }, { "j", "J", 212, 62 }, { "k", "K", 239, 62 },
        { "l", "L", 264, 62 }, { "Enter", "Enter", 291, 62, Enter },
        { "Shift", "Shift", 18, 88, Shift }, { "z", "Z", 72, 88 }, { "x", "X", 97, 88 }, { "c", "C", 122, 88 },
        { "v", "V", 148, 88 }, { "b", "B", 173, 88 }, { "n", "N", 199, 88 }, { "m", "M", 224, 88 },
        { "Shift", "Shift", 288, 88, Shift },
    } };
    // clang-format on

    /// A key is hit inside its row's rectangle (right and bottom excluded) and its own x range
    /// (both ends included); the gaps between ranges belong to no key.
    struct THitArea {
        // Index into kKeys, which is also what KeyAt returns. Reordering kKeys means renumbering
        // these entries.
        size_t Key;
        TRect Row;
        int32_t From;
        int32_t To;
    };

    // The rectangles are relative to the keyboard's top left corner, like the label positions in
    // kKeys. Since right and bottom are excluded, a range that reaches the row's right edge still
    // ends one pixel before it: the last digit-row key ends at x 332.
    constexpr TRect kDigitRow { 30, 4, 333, 26 };
    constexpr TRect kUpperRow { 42, 30, 296, 52 };
    constexpr TRect kMiddleRow { 49, 56, 276, 78 };
    constexpr TRect kLowerRow { 62, 82, 263, 104 };
    // The Enter key is not a rectangle, so it has two areas with the same index: a right part as
    // tall as the upper and middle rows together, and a left part beside the middle row only.
    // Local points (310, 40) and (285, 60) both give key 30.
    constexpr TRect kEnterRight { 300, 30, 333, 78 };
    constexpr TRect kEnterLeft { 280, 56, 299, 78 };
    // Position of "Enter" in kKeys; it must follow any change of the order there.
    constexpr size_t kEnterKey = 30;

    // clang-format off
    constexpr std::array<THitArea, 40> kHitAreas { {
        { 0, kDigitRow, 30, 51 }, { 1, kDigitRow, 56, 77 }, { 2, kDigitRow, 81, 103 },
        { 3, kDigitRow, 107, 129 }, { 4, kDigitRow, 133, 154 }, { 5, kDigitRow, 158, 180 },
        { 6, kDigitRow, 184, 206 }, { 7, kDigitRow, 210, 231 }, { 8, kDigitRow, 235, 257 },
        { 9, kDigitRow, 261, 283 }, { 10, kDigitRow, 287, 334 },
        { 11, kUpperRow, 42, 64 }, { 12, kUpperRow, 68, 90 }, { 13, kUpperRow, 94, 115 },
        { 14, kUpperRow, 120, 141 }, { 15, kUpperRow, 145, 167 }, { 16, kUpperRow, 171, 193 },
        { 17, kUpperRow, 197, 219 }, { 18, kUpperRow, 223, 244 }, { 19, kUpperRow, 248, 270 },
        { 20, kUpperRow, 274, 296 },
        { 21, kMiddleRow, 49, 71 }, { 22, kMiddleRow, 75, 97 }, { 23, kMiddleRow, 101, 122 },
        { 24, kMiddleRow, 127, 148 }, { 25, kMiddleRow, 152, 174 }, { 26, kMiddleRow, 178, 200 },
        { 27, kMiddleRow, 204, 226 }, { 28, kMiddleRow, 230, 251 }, { 29, kMiddleRow, 255, 277 },
        { 32, kLowerRow, 62, 84 }, { 33, kLowerRow, 88, 110 }, { 34, kLowerRow, 114, 135 },
        { 35, kLowerRow, 140, 161 }, { 36, kLowerRow, 165, 187 }, { 37, kLowerRow, 191, 213 },
        { 38, kLowerRow, 217, 239 },
        { kEnterKey, kEnterRight, kEnterRight.Left, kEnterRight.Right },
        { kEnterKey, kEnterLeft, kEnterLeft.Left, kEnterLeft.Right },
    } };
    // clang-format on

    constexpr bool Inside(const TRect& rect, TPoint point)
    {
        return point.X >= rect.Left && point.X < rect.Right && point.Y >= rect.Top && point.Y < rect.Bottom;
    }

    // The top left corner is drawn from these ranges, both ends included: x from 8 to 294 and y
    // from 344 to 363.
    constexpr int32_t kOriginX = 8;
    constexpr int32_t kOriginXRange = 286;
    constexpr int32_t kOriginY = 344;
    constexpr int32_t kOriginYRange = 19;

} // namespace

// The seed fixes the sequence of positions, so equal seeds place the keyboard alike on each
// showing.
TScreenKeyboard::TScreenKeyboard(uint32_t seed)
    : FRandom(seed)
{
}

// Every call moves the keyboard, even when it is already shown. Drawing and hit testing both start
// from FOrigin, so the picture, the labels and the hit areas move together.
void TScreenKeyboard::ShowAtRandom()
{
    std::uniform_int_distribution<int32_t> x(0, kOriginXRange);
    std::uniform_int_distribution<int32_t> y(0, kOriginYRange);
    FOrigin = { kOriginX + x(FRandom), kOriginY + y(FRandom) };
    FShown = true;
}

void TScreenKeyboard::Hide()
{
    FShown = false;
    // The pressed key is forgotten too, so it is not still lit at the next showing.
    FPressed.reset();
}

// The point is in the same coordinates as the surface Draw paints on. With the origin at (8, 344),
// point (70, 385) becomes local (62, 41), inside the upper row and the range 42 to 64, which gives
// key 11, "q". Three pixels further right, local x 65 lies in a gap and gives none. The two Shift
// keys, 31 and 39, have no area and are never returned.
std::optional<size_t> TScreenKeyboard::KeyAt(TPoint point) const
{
    // A hidden keyboard keeps its last origin, so without this test it would still take hits
    // there.
    if (!FShown)
        return std::nullopt;
    TPoint local { point.X - FOrigin.X, point.Y - FOrigin.Y };
    for (const THitArea& area : kHitAreas) {
        if (Inside(area.Row, local) && local.X >= area.From && local.X <= area.To)
            return area.Key;
    }
    return std::nullopt;
}

// An index past the last key throws std::out_of_range.
const TScreenKey& TScreenKeyboard::Key(size_t index) { return kKeys.at(index); }

size_t TScreenKeyboard::KeyCount() { return kKeys.size(); }

std::string_view TScreenKeyboard::Text(const TScreenKey& key, bool shift)
{
    return shift ? key.Shifted : key.Label;
}

// FShown is not looked at here, so the caller decides whether to draw. The picture goes first
// because the labels are painted over it; without a picture the labels are drawn alone.
void TScreenKeyboard::Draw(TA2Image& surface, const TA2Image* picture, TA2FontClass& fonts, bool shift) const
{
    if (picture != nullptr)
        surface.DrawImage(picture, FOrigin.X, FOrigin.Y, true);
    for (size_t index = 0; index < kKeys.size(); ++index) {
        const TScreenKey& key = kKeys[index];
        // An empty FPressed equals no index, so with no key pressed and no shift nothing is lit.
        // With shift on, both Shift keys light up together, whichever key is pressed.
        bool lit = FPressed == index || (shift && key.Role == Shift);
        A2TextOut(fonts, surface, FOrigin.X + key.X, FOrigin.Y + key.Y, Text(key, shift),
            lit ? kPressedColor : kLabelColor);
    }
}

} // namespace kesto
