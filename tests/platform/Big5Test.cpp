// Big5 <-> UTF-8 conversion.
#include "platform/Big5.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using namespace literals;

    TEST(Big5, RoundTripsInterfaceTexts)
    {
        for (std::string utf8 :
            { "與伺服器連接中斷", "用戶端檔案已遭篡改！", "Kesto客戶端 日志記錄開始", "abc 123" }) {
            std::string big5 = Utf8ToBig5(utf8);
            EXPECT_EQ(Big5ToUtf8(big5), utf8);
        }
        EXPECT_EQ(Utf8ToBig5("中"), "\xA4\xA4");
        EXPECT_EQ(Big5ToUtf8("\xA4\xA4"), "中");
    }

    TEST(Big5, LiteralIsConvertedOnce)
    {
        const std::string& first = "確認"_big5;
        EXPECT_EQ(first, Utf8ToBig5("確認"));
        EXPECT_EQ(&first, &"確認"_big5) << "one converted copy per literal";
    }

    TEST(Big5, BrokenInputIsReplacedNotDropped)
    {
        // A lead byte before a byte that cannot trail it loses only itself, as does a byte that starts
        // nothing; a lead byte at the very end is replaced too.
        EXPECT_EQ(Big5ToUtf8("a\xA4 b"), "a\xEF\xBF\xBD b");
        EXPECT_EQ(Big5ToUtf8("\xFF"
                             "c"),
            "\xEF\xBF\xBD"
            "c");
        EXPECT_EQ(Big5ToUtf8("ab\xA4"), "ab\xEF\xBF\xBD");
        // A character Big5 lacks, and a broken UTF-8 sequence that must not swallow the next letter.
        EXPECT_EQ(Utf8ToBig5("x\xF0\x9F\x98\x80y"), "x?y");
        EXPECT_EQ(Utf8ToBig5("x\xE4y"), "x?y");
        EXPECT_EQ(Big5ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
    }

    TEST(Big5, CutNeverSplitsADoubleByteCharacter)
    {
        const std::string text = "ab"_big5 + "中文"_big5; // a b, then two characters of two bytes
        EXPECT_EQ(CutBig5(text, 6), text);
        EXPECT_EQ(CutBig5(text, 5), "ab"_big5 + "中"_big5);
        EXPECT_EQ(CutBig5(text, 3), "ab");
        EXPECT_EQ(CutBig5(text, 0), "");
        // A lead byte that ends the text is one byte of its own.
        EXPECT_EQ(CutBig5("ab\xA4", 3), "ab\xA4");
    }

} // namespace
} // namespace kesto
