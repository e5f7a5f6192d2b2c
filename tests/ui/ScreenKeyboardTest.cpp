// The on-screen keyboard's hit areas at their edges, its random origin and its shifted labels.
#include "ui/ScreenKeyboard.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    /// The label of the key at a point relative to the origin, or "" for none.
    std::string LabelAt(const TScreenKeyboard& keyboard, int32_t x, int32_t y)
    {
        // The origin is random, so it is added to the point and the tables can hold fixed offsets
        // within the keyboard.
        auto key = keyboard.KeyAt({ keyboard.Origin().X + x, keyboard.Origin().Y + y });
        return key ? std::string(TScreenKeyboard::Key(*key).Label) : std::string();
    }

    // One point and the label expected there. X and Y count from the keyboard's origin, and an
    // empty Label means that no key may be hit.
    struct THitCase {
        const char* Name;
        int32_t X;
        int32_t Y;
        const char* Label;
    };

    class ScreenKeyboardHit : public testing::TestWithParam<THitCase> { };

    TEST_P(ScreenKeyboardHit, FindsTheKeyOfThePoint)
    {
        TScreenKeyboard keyboard(7);
        // A hidden keyboard hits nothing, so it must be shown before the look-up. The rows hold
        // for whatever origin is drawn.
        keyboard.ShowAtRandom();
        EXPECT_EQ(LabelAt(keyboard, GetParam().X, GetParam().Y), GetParam().Label);
    }

    // Right and bottom edges are exclusive: the first key is hit at 51, 25 but missed at x 52 or y
    // 26. Likewise the back key ends after x 332 and the middle row after x 275. Enter is made of
    // two parts, hit at 300, 30 and at 280, 77, while 299, 60 lies between them and y 78 is below
    // both.
    INSTANTIATE_TEST_SUITE_P(Edges, ScreenKeyboardHit,
        testing::Values(THitCase { "FirstKeyTopLeft", 30, 4, "1" },
            THitCase { "FirstKeyBottomRight", 51, 25, "1" }, THitCase { "GapAfterFirstKey", 52, 10, "" },
            THitCase { "RowBottomExcluded", 30, 26, "" }, THitCase { "BackInsideRow", 332, 10, "<-" },
            THitCase { "BackRangeBeyondTheRow", 333, 10, "" }, THitCase { "UpperRowStart", 42, 30, "q" },
            THitCase { "LastOfMiddleRow", 275, 60, "l" }, THitCase { "MiddleRowRightExcluded", 276, 60, "" },
            THitCase { "EnterRightPart", 300, 30, "Enter" }, THitCase { "EnterLeftPart", 280, 77, "Enter" },
            THitCase { "BetweenTheEnterParts", 299, 60, "" }, THitCase { "EnterBelowItsParts", 310, 78, "" },
            THitCase { "LowerRowLast", 239, 90, "m" }, THitCase { "AfterLowerRow", 240, 90, "" },
            THitCase { "ShiftLabelIsNoKey", 20, 90, "" }),
        test::RowName {});

    TEST(ScreenKeyboard, HiddenKeyboardHitsNothingAndForgetsThePressedKey)
    {
        TScreenKeyboard keyboard(1);
        // This is asked before the first show, so a new keyboard has to start hidden.
        EXPECT_FALSE(keyboard.KeyAt({ 100, 400 }).has_value());
        keyboard.ShowAtRandom();
        keyboard.SetPressed(keyboard.KeyAt({ keyboard.Origin().X + 30, keyboard.Origin().Y + 4 }));
        // Without a key pressed at this point, the check after Hide would pass without proving
        // anything.
        ASSERT_TRUE(keyboard.Pressed().has_value());
        keyboard.Hide();
        EXPECT_FALSE(keyboard.Pressed().has_value());
        // The same point hit a key before Hide, so only the hidden state can make it miss now.
        EXPECT_EQ(LabelAt(keyboard, 30, 4), "");
    }

    TEST(ScreenKeyboard, OriginsStayInTheirRangeAndVary)
    {
        TScreenKeyboard keyboard(12345);
        bool moved = false;
        keyboard.ShowAtRandom();
        // A copy of the first origin, which later shows cannot change.
        TPoint first = keyboard.Origin();
        for (int i = 0; i < 200; ++i) {
            keyboard.ShowAtRandom();
            TPoint origin = keyboard.Origin();
            EXPECT_GE(origin.X, 8);
            // Both ends are allowed, so X runs from 8 to 294 and Y from 344 to 363.
            EXPECT_LE(origin.X, 8 + 286);
            EXPECT_GE(origin.Y, 344);
            EXPECT_LE(origin.Y, 344 + 19);
            // Once set, the flag stays set. A draw may repeat the first origin, and one different
            // origin among the 200 is enough.
            moved = moved || !(origin == first);
        }
        EXPECT_TRUE(moved);
    }

    TEST(ScreenKeyboard, ShiftShowsUpperCaseLettersAndTheSymbolsOfTheDigits)
    {
        std::string plain;
        std::string shifted;
        for (size_t index = 0; index < TScreenKeyboard::KeyCount(); ++index) {
            const TScreenKey& key = TScreenKeyboard::Key(index);
            // Keys with another role are left out, as their labels would break up the two strings.
            if (key.Role != TScreenKeyRole::Character)
                continue;
            plain += TScreenKeyboard::Text(key, false);
            shifted += TScreenKeyboard::Text(key, true);
        }
        // The strings follow the order of the key table, so this pins the order as well as the
        // labels: ten digits, then 26 letters row by row.
        EXPECT_EQ(plain, "1234567890qwertyuiopasdfghjklzxcvbnm");
        // Each place matches the same place in the plain string, so 1 gives ! and 0, the tenth,
        // gives ).
        EXPECT_EQ(shifted, "!@#$%^&*()QWERTYUIOPASDFGHJKLZXCVBNM");
    }

} // namespace
} // namespace kesto
