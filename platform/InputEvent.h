// Input events as the backends deliver them: mouse in picture pixels, keys as Windows virtual-key codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// Windows virtual-key codes the client tests; letters and digits are their upper-case ASCII codes.
namespace vk {
    inline constexpr uint16_t Back = 8;
    inline constexpr uint16_t Tab = 9;
    inline constexpr uint16_t Return = 13;
    inline constexpr uint16_t Shift = 16;
    inline constexpr uint16_t Control = 17;
    inline constexpr uint16_t Menu = 18; // Alt
    inline constexpr uint16_t Pause = 19;
    inline constexpr uint16_t Capital = 20;
    inline constexpr uint16_t Escape = 27;
    inline constexpr uint16_t Space = 32;
    inline constexpr uint16_t Prior = 33; // Page Up
    inline constexpr uint16_t Next = 34; // Page Down
    inline constexpr uint16_t End = 35;
    inline constexpr uint16_t Home = 36;
    inline constexpr uint16_t Left = 37;
    inline constexpr uint16_t Up = 38;
    inline constexpr uint16_t Right = 39;
    inline constexpr uint16_t Down = 40;
    inline constexpr uint16_t Snapshot = 44; // Print Screen
    inline constexpr uint16_t Insert = 45;
    inline constexpr uint16_t Delete = 46;
    inline constexpr uint16_t Numpad0 = 96;
    inline constexpr uint16_t Multiply = 106;
    inline constexpr uint16_t Add = 107;
    inline constexpr uint16_t Subtract = 109;
    inline constexpr uint16_t Decimal = 110;
    inline constexpr uint16_t Divide = 111;
    inline constexpr uint16_t F1 = 112;
    inline constexpr uint16_t F12 = 123;
    inline constexpr uint16_t OemSemicolon = 186;
    inline constexpr uint16_t OemPlus = 187;
    inline constexpr uint16_t OemComma = 188;
    inline constexpr uint16_t OemMinus = 189;
    inline constexpr uint16_t OemPeriod = 190;
    inline constexpr uint16_t OemSlash = 191; // "/?"
    inline constexpr uint16_t OemTilde = 192; // "`~"
    inline constexpr uint16_t OemOpenBracket = 219;
    inline constexpr uint16_t OemBackslash = 220;
    inline constexpr uint16_t OemCloseBracket = 221;
    inline constexpr uint16_t OemQuote = 222;
} // namespace vk

/// The held modifier keys and mouse buttons. The low three bits are laid out as the client's
/// KeyShiftState: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
struct TShiftState {
    static constexpr uint8_t Shift = 1;
    static constexpr uint8_t Alt = 2;
    static constexpr uint8_t Ctrl = 4;
    static constexpr uint8_t Left = 8;
    static constexpr uint8_t Right = 16;
    static constexpr uint8_t Middle = 32;
    /// Set on the press that completes a double click.
    static constexpr uint8_t Double = 64;

    uint8_t Bits = 0;

    bool Has(uint8_t flag) const { return (Bits & flag) != 0; }
    /// Only the Shift, Alt and Ctrl bits.
    uint8_t Keys() const { return Bits & (Shift | Alt | Ctrl); }
    bool operator==(const TShiftState&) const = default;
};

enum class TMouseButton { None, Left, Right, Middle };

enum class TEventKind {
    MouseDown,
    MouseUp,
    MouseMove,
    /// Follows the MouseDown of the second press of a double click.
    MouseDblClick,
    MouseWheel,
    KeyDown,
    KeyUp,
    /// One typed character (Char): printable ASCII, or a control character (Enter 13, Backspace 8,
    /// Esc 27, Tab 9, Ctrl+letter 1..26) as a Windows key press gives them.
    KeyPress,
    /// Text from the input method that is not plain ASCII, as Big5 bytes.
    Text,
    Activate,
    Deactivate,
    Quit,
};

struct TInputEvent {
    TEventKind Kind = TEventKind::MouseMove;
    /// Mouse position in picture pixels (0..639, 0..479 for the game picture).
    int X = 0;
    int Y = 0;
    TMouseButton Button = TMouseButton::None;
    /// Wheel: +120 per notch away from the player, as Windows counts it.
    int WheelDelta = 0;
    /// Virtual-key code of KeyDown and KeyUp.
    uint16_t Key = 0;
    /// Character of KeyPress.
    char Char = 0;
    TShiftState Shift {};
    /// Big5 bytes of Text.
    std::string Text {};
};

/// The virtual-key code of the key at a USB HID keyboard usage (the position code every keyboard
/// reports), or 0 for keys the client has no code for. Keys are taken by position, so shortcuts do
/// not move with the keyboard layout; typed text comes separately and follows the layout.
uint16_t VirtualKeyFromUsage(int usage);

/// The events for text typed or committed by the input method (UTF-8): one KeyPress per ASCII
/// character, and one Text event (Big5) for each run of other characters.
std::vector<TInputEvent> TypedTextEvents(std::string_view utf8, TShiftState shift);

/// The KeyPress character a key down produces without text input (Enter, Backspace, Esc, Tab,
/// Ctrl+letter), or 0 when it produces none.
char KeyPressCharFor(uint16_t key, TShiftState shift);

} // namespace kesto
