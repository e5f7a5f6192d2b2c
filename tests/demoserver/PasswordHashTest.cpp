// Password hashes: verification, salts and the stored text.
#include "tools/demoserver/PasswordHash.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Hashes passwords at the lowest allowed iteration count, verifies them, and takes a hash
    // through its stored text and back. The parser is then fed texts that each break one rule and
    // must refuse them all.
    TEST(PasswordHash, VerifiesOnlyThePasswordAndSaltsEveryHash)
    {
        TPasswordHash first = HashPassword("secret", TPasswordHash::kMinIterations);
        TPasswordHash second = HashPassword("secret", TPasswordHash::kMinIterations);
        EXPECT_TRUE(VerifyPassword(first, "secret"));
        EXPECT_FALSE(VerifyPassword(first, "Secret"));
        EXPECT_FALSE(VerifyPassword(first, ""));
        EXPECT_NE(first.Salt, second.Salt);
        EXPECT_NE(first.Key, second.Key);
    }

    TEST(PasswordHash, TextRoundTrip)
    {
        TPasswordHash hash = HashPassword("secret", TPasswordHash::kMinIterations);
        std::string text = PasswordHashText(hash);
        // The stored text must not carry the password in the clear.
        EXPECT_EQ(text.find("secret"), std::string::npos);
        EXPECT_EQ(ParsePasswordHash(text), hash);
    }

    struct TBadHash {
        std::string Name;
        std::string Text;
    };

    struct MalformedHash : testing::TestWithParam<TBadHash> { };

    TEST_P(MalformedHash, IsRefused) { EXPECT_FALSE(ParsePasswordHash(GetParam().Text)); }

    // 32 and 64 hex digits stand for 16 and 32 bytes. Both strings are well formed, so a row that
    // uses them is refused for the fault it is named after and not for these fields.
    const std::string kSalt(32, 'a');
    const std::string kKey(64, 'b');

    // Rows differ from a proper text in one place: 999 is one below the 1000 used in other rows,
    // and the last "$" of ExtraField adds an empty fifth field after an otherwise complete text.
    INSTANTIATE_TEST_SUITE_P(PasswordHash, MalformedHash,
        testing::Values(TBadHash { "OtherScheme", "md5$1000$" + kSalt + "$" + kKey },
            TBadHash { "TooFewIterations", "pbkdf2-sha256$999$" + kSalt + "$" + kKey },
            TBadHash { "TooManyIterations", "pbkdf2-sha256$5000001$" + kSalt + "$" + kKey },
            TBadHash { "ShortSalt", "pbkdf2-sha256$1000$aa$" + kKey },
            TBadHash { "NotHex", "pbkdf2-sha256$1000$" + std::string(32, 'g') + "$" + kKey },
            TBadHash { "ExtraField", "pbkdf2-sha256$1000$" + kSalt + "$" + kKey + "$" },
            TBadHash { "Empty", "" }),
        test::RowName {});

} // namespace
} // namespace kesto
