// Virtual-key mapping, key-press characters and the splitting of typed text.
#include "platform/InputEvent.h"

#include "platform/Big5.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using namespace literals;

    // Usage is an int so that a row can hold a number far outside the range of real usages.
    struct TKeyRow {
        const char* Name;
        int Usage;
        uint16_t Key;
    };

    class VirtualKeyFromUsageTest : public testing::TestWithParam<TKeyRow> { };

    TEST_P(VirtualKeyFromUsageTest, MapsThePositionToTheWindowsCode)
    {
        // 0 stands for no key, both for an unassigned usage and for one out of range. Different
        // keys may share a code: Enter (40) and KeypadEnter (88) both give 13. Letters run in
        // order from usage 4, so Z is 4 + 25 = 29, but among the digits 0 comes last: 1 is 30, 9
        // is 38 and 0 is 39.
        EXPECT_EQ(VirtualKeyFromUsage(GetParam().Usage), GetParam().Key);
    }

    // The codes the client's windows test, at the USB usages of the keys that carry them.
    INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyFromUsageTest,
        testing::Values(TKeyRow { "Tab", 43, 9 }, TKeyRow { "Enter", 40, 13 },
            TKeyRow { "KeypadEnter", 88, 13 }, TKeyRow { "Escape", 41, 27 }, TKeyRow { "Backspace", 42, 8 },
            TKeyRow { "Space", 44, 32 }, TKeyRow { "PageUp", 75, 33 }, TKeyRow { "PageDown", 78, 34 },
            TKeyRow { "End", 77, 35 }, TKeyRow { "Home", 74, 36 }, TKeyRow { "Left", 80, 37 },
            TKeyRow { "Up", 82, 38 }, TKeyRow { "Right", 79, 39 }, TKeyRow { "Down", 81, 40 },
            TKeyRow { "PrintScreen", 70, 44 }, TKeyRow { "F1", 58, 112 }, TKeyRow { "F2", 59, 113 },
            TKeyRow { "F12", 69, 123 }, TKeyRow { "Slash", 56, 191 }, TKeyRow { "Grave", 53, 192 },
            TKeyRow { "A", 4, 'A' }, TKeyRow { "Z", 29, 'Z' }, TKeyRow { "Digit1", 30, '1' },
            TKeyRow { "Digit9", 38, '9' }, TKeyRow { "Digit0", 39, '0' }, TKeyRow { "Keypad1", 89, 97 },
            TKeyRow { "Keypad0", 98, 96 }, TKeyRow { "LeftShift", 225, 16 }, TKeyRow { "RightCtrl", 228, 17 },
            TKeyRow { "LeftAlt", 226, 18 }, TKeyRow { "Unknown", 0, 0 }, TKeyRow { "OutOfRange", 100000, 0 }),
        test::RowName {});

    TEST(KeyPressCharFor, GivesControlCharactersOnlyForKeysThatMakeThem)
    {
        EXPECT_EQ(KeyPressCharFor(vk::Return, {}), 13);
        EXPECT_EQ(KeyPressCharFor(vk::Back, {}), 8);
        EXPECT_EQ(KeyPressCharFor(vk::Escape, {}), 27);
        EXPECT_EQ(KeyPressCharFor(vk::Tab, {}), 9);
        // Ctrl with a letter gives the letter's place in the alphabet: 'C' - 'A' + 1 = 3 and 'V' -
        // 'A' + 1 = 22.
        EXPECT_EQ(KeyPressCharFor('C', { TShiftState::Ctrl }), 3);
        EXPECT_EQ(KeyPressCharFor('V', { TShiftState::Ctrl }), 22);
        // 0 means that the key makes no character. Letters reach the program through
        // TypedTextEvents, so a character from here as well would type them twice.
        EXPECT_EQ(KeyPressCharFor('C', {}), 0) << "printable characters come from text input";
        EXPECT_EQ(KeyPressCharFor('C', { TShiftState::Ctrl | TShiftState::Alt }), 0) << "AltGr types text";
        EXPECT_EQ(KeyPressCharFor(vk::F1, {}), 0);
    }

    TEST(TypedTextEvents, SplitsAsciiKeyPressesFromBig5Runs)
    {
        // Four characters make three events: neighbouring Chinese characters share one Text event,
        // while each ASCII character gets its own KeyPress. The ASCII letters end the run, which
        // keeps the typing order.
        auto events = TypedTextEvents("a中文b", { TShiftState::Shift });
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].Kind, TEventKind::KeyPress);
        EXPECT_EQ(events[0].Char, 'a');
        EXPECT_EQ(events[1].Kind, TEventKind::Text);
        EXPECT_EQ(events[1].Text, "中文"_big5);
        EXPECT_EQ(events[2].Char, 'b');
        // The shift state passed in is carried on the events, here checked on the last one.
        EXPECT_EQ(events[2].Shift.Bits, TShiftState::Shift);
    }

    TEST(TypedTextEvents, DropsControlBytesAndSurvivesBrokenUtf8)
    {
        // Tab, DEL and line feed are dropped, not turned into events. Control characters such as
        // Tab come from KeyPressCharFor instead.
        EXPECT_TRUE(TypedTextEvents("\t\x7f\n", {}).empty());
        auto events = TypedTextEvents("\xe4\xb8", {}); // a character cut short
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Kind, TEventKind::Text);
        // The broken bytes become a question mark inside a Text event, not a KeyPress as a typed
        // ASCII character would be. The input is neither lost without trace nor passed on as
        // invalid Big5.
        EXPECT_EQ(events[0].Text, "?");
    }

} // namespace
} // namespace kesto
