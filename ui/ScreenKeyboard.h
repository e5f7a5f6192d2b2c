// TScreenKeyboard: the on-screen keyboard of the logon window's password field: its keys, where they
// are hit and how they are drawn.
#pragma once

#include "forms/Control.h"
#include "gfx/A2Color.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace kesto {

class TA2FontClass;
class TA2Image;

/// What a key does when it is pressed.
enum class TScreenKeyRole { Character, Backspace, Enter, Shift };

/// One key label: its text without and with the physical Shift key, its place relative to the origin.
struct TScreenKey {
    std::string_view Label;
    std::string_view Shifted;
    int32_t X = 0;
    int32_t Y = 0;
    TScreenKeyRole Role = TScreenKeyRole::Character;
};

/// The keyboard is drawn at a random origin each time it is shown, so the keys of a password are not at
/// the same screen place twice. Hit areas and labels are fixed relative to that origin. The Shift
/// labels only light up: the shifted layout follows the physical Shift key.
class TScreenKeyboard {
public:
    /// The picture's index in the view image library.
    static constexpr int32_t kImageIndex = 24;
    /// Labels in their usual colour and in the colour of the pressed key (and of lit Shift labels).
    static constexpr uint16_t kLabelColor = A2RGB(25, 26, 22);
    static constexpr uint16_t kPressedColor = A2RGB(25, 6, 5);

    explicit TScreenKeyboard(uint32_t seed);

    /// Shows the keyboard at x = 8 + 0..286, y = 344 + 0..19 of the window.
    void ShowAtRandom();
    void Hide();
    bool Shown() const { return FShown; }
    TPoint Origin() const { return FOrigin; }

    /// The key whose hit area holds the window point, or none (also while hidden).
    std::optional<size_t> KeyAt(TPoint point) const;
    /// The key drawn as pressed until the mouse button is released.
    void SetPressed(std::optional<size_t> key) { FPressed = key; }
    std::optional<size_t> Pressed() const { return FPressed; }

    static const TScreenKey& Key(size_t index);
    static size_t KeyCount();
    /// The label as shown with or without Shift (letters in upper case, "!".. ")" for the digits).
    static std::string_view Text(const TScreenKey& key, bool shift);

    /// The picture at the origin (transparent, when there is one), then every label over it.
    void Draw(TA2Image& surface, const TA2Image* picture, TA2FontClass& fonts, bool shift) const;

private:
    std::minstd_rand FRandom;
    TPoint FOrigin;
    bool FShown = false;
    std::optional<size_t> FPressed;
};

} // namespace kesto
