// Key-code mapping and the splitting of typed text into key presses and Big5 text.
#include "platform/InputEvent.h"

#include "platform/Big5.h"
#include "platform/detail/Utf8.h"

#include <utility>

namespace kesto {

namespace {

    // USB HID keyboard usages (page 7) of the keys that are not letters or digits.
    constexpr std::pair<int, uint16_t> kUsageKeys[] = {
        { 40, vk::Return }, { 41, vk::Escape }, { 42, vk::Back }, { 43, vk::Tab }, { 44, vk::Space },
        { 45, vk::OemMinus }, { 46, vk::OemPlus }, { 47, vk::OemOpenBracket }, { 48, vk::OemCloseBracket },
        { 49, vk::OemBackslash }, { 51, vk::OemSemicolon }, { 52, vk::OemQuote }, { 53, vk::OemTilde },
        { 54, vk::OemComma }, { 55, vk::OemPeriod }, { 56, vk::OemSlash }, { 57, vk::Capital },
        { 70, vk::Snapshot }, { 72, vk::Pause }, { 73, vk::Insert }, { 74, vk::Home }, { 75, vk::Prior },
        { 76, vk::Delete }, { 77, vk::End }, { 78, vk::Next }, { 79, vk::Right }, { 80, vk::Left },
        { 81, vk::Down }, { 82, vk::Up }, { 84, vk::Divide }, { 85, vk::Multiply }, { 86, vk::Subtract },
        { 87, vk::Add }, { 88, vk::Return }, // keypad Enter
        { 98, vk::Numpad0 }, { 99, vk::Decimal },
        { 100, vk::OemBackslash }, // the extra key left of Z on ISO keyboards
        { 224, vk::Control }, { 225, vk::Shift }, { 226, vk::Menu }, { 228, vk::Control }, { 229, vk::Shift },
        { 230, vk::Menu }, { 101, 93 }, // application (menu) key
        { 227, 91 }, // left Windows key
        { 231, 92 }, // right Windows key
        { 83, 144 }, // Num Lock
    };

} // namespace

// Tries the ranges that run in step with the key codes first, then searches the table for the
// rest; 0 means the key has no mapping.
uint16_t VirtualKeyFromUsage(int usage)
{
    // Usages 4 to 29 are the letters in order: 4 gives 'A', 29 gives 'Z'.
    if (usage >= 4 && usage <= 29)
        return static_cast<uint16_t>('A' + usage - 4);
    if (usage >= 30 && usage <= 38)
        return static_cast<uint16_t>('1' + usage - 30);
    // The digit 0 follows 9 in the usages but precedes 1 in the key codes, so the range above
    // cannot cover it.
    if (usage == 39)
        return '0';
    if (usage >= 58 && usage <= 69)
        return static_cast<uint16_t>(vk::F1 + usage - 58);
    if (usage >= 89 && usage <= 97) // keypad 1..9
        return static_cast<uint16_t>(vk::Numpad0 + 1 + usage - 89);
    for (const auto& [code, key] : kUsageKeys) {
        if (code == usage)
            return key;
    }
    return 0;
}

// ASCII characters become single KeyPress events, while neighbouring non-ASCII characters are
// gathered into one Text event in Big5. The typing order is kept: "a中文b" gives a key press, a text
// of two characters and another key press.
std::vector<TInputEvent> TypedTextEvents(std::string_view utf8, TShiftState shift)
{
    std::vector<TInputEvent> events;
    std::string run;
    auto flushRun = [&] {
        if (run.empty())
            return;
        events.push_back({ .Kind = TEventKind::Text, .Shift = shift, .Text = Utf8ToBig5(run) });
        run.clear();
    };
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t ignored = 0;
        size_t length = detail::DecodeUtf8At(utf8, pos, ignored);
        auto byte = static_cast<unsigned char>(utf8[pos]);
        // In UTF-8 a byte below 0x80 is a whole character by itself, so one byte decides the
        // branch.
        if (byte < 0x80) {
            // The waiting run must go out before this character, or the events would change order.
            // Control characters also end the run, though they produce no event themselves.
            flushRun();
            if (byte >= 0x20 && byte != 0x7F)
                events.push_back(
                    { .Kind = TEventKind::KeyPress, .Char = static_cast<char>(byte), .Shift = shift });
        } else {
            run.append(utf8.substr(pos, length));
        }
        pos += length;
    }
    // Text that ends in non-ASCII characters still has its run waiting here.
    flushRun();
    return events;
}

// Gives the character a key press carries without typed text, or 0 when there is none.
char KeyPressCharFor(uint16_t key, TShiftState shift)
{
    if (key == vk::Return || key == vk::Back || key == vk::Escape || key == vk::Tab)
        return static_cast<char>(key);
    // Ctrl with a letter gives control codes 1 to 26: Ctrl+C is 'C' - 'A' + 1 = 3. With Alt held
    // as well, the letter gives 0.
    if (shift.Has(TShiftState::Ctrl) && !shift.Has(TShiftState::Alt) && key >= 'A' && key <= 'Z')
        return static_cast<char>(key - 'A' + 1);
    return 0;
}

} // namespace kesto
