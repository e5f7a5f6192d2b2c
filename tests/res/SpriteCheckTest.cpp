// The start-up sprite file check.
#include "res/SpriteCheck.h"

#include "platform/Big5.h"
#include "platform/Md5.h"
#include "platform/PathResolver.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using namespace literals;

    // One manifest entry and the expected verdict. An entry reads path=size,digest, and the file
    // written by the test holds "sprite bytes", so the right size is 12.
    struct TCheckCase {
        const char* Name;
        const char* Entry; ///< "{md5}" stands for the file's real digest
        bool Passes;
    };

    class SpriteCheckEntry : public testing::TestWithParam<TCheckCase> { };

    TEST_P(SpriteCheckEntry, Decides)
    {
        test::TTempDir dir;
        std::string content = "sprite bytes";
        dir.Write("sprite/000.brv", content);
        std::string md5 = Md5Hex(std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
        std::string entry = GetParam().Entry;
        // The digest is computed at run time and put in place of the 5-character mark. An entry
        // with neither mark goes to the check as it stands.
        if (auto at = entry.find("{md5}"); at != std::string::npos)
            entry.replace(at, 5, md5);
        // The upper-case form is the same digest in other letters. Its row expects a refusal,
        // which pins the comparison as case-sensitive.
        if (auto at = entry.find("{MD5}"); at != std::string::npos) {
            for (char& c : md5)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            entry.replace(at, 5, md5);
        }
        TPathResolver files(dir.Path());
        std::vector<std::string> manifest { entry };
        EXPECT_EQ(SpriteFilesMatch(manifest, files), GetParam().Passes) << entry;
    }

    // The passing row names the file with a backslash and other letter case than on disk, so the
    // resolver's matching is part of the result. Malformed entries must count as failures and not
    // be skipped.
    INSTANTIATE_TEST_SUITE_P(Entries, SpriteCheckEntry,
        testing::Values(TCheckCase { "Matches", "Sprite\\000.Brv=12,{md5}", true },
            TCheckCase { "OneByteShort", "Sprite\\000.Brv=13,{md5}", false },
            TCheckCase { "UpperCaseDigest", "Sprite\\000.Brv=12,{MD5}", false },
            TCheckCase { "MissingFile", "Sprite\\001.Brv=12,{md5}", false },
            TCheckCase { "NoComma", "Sprite\\000.Brv=12", false },
            TCheckCase { "SizeNotANumber", "Sprite\\000.Brv=twelve,{md5}", false },
            TCheckCase { "NoEquals", "Sprite\\000.Brv", false }),
        test::RowName {});

    TEST(SpriteCheck, AnyFailingEntryFailsTheCheck)
    {
        test::TTempDir dir;
        TPathResolver files(dir.Path());
        std::string content = "sprite bytes";
        dir.Write("a", content);
        std::string good
            = "a=12," + Md5Hex(std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
        // The bad entry stands once in front of and once behind a good one. This catches a check
        // that stops at the first match as well as one that keeps just the last result.
        std::vector<std::string> first { "b=1,x", good };
        std::vector<std::string> last { good, "b=1,x" };
        EXPECT_TRUE(SpriteFilesMatch(std::vector<std::string> { good, good }, files));
        EXPECT_FALSE(SpriteFilesMatch(first, files));
        EXPECT_FALSE(SpriteFilesMatch(last, files));
        EXPECT_EQ(SpriteCheckFailedText(), "用戶端檔案已遭篡改！"_big5);
        // The count and two positions pin the order of the fixed names: index 5 is still a plain
        // number, while the last, index 23, has the N prefix.
        EXPECT_EQ(SpriteManifestNames().size(), 24u);
        EXPECT_STREQ(SpriteManifestNames()[5], "Sprite\\005.BRV");
        EXPECT_STREQ(SpriteManifestNames()[23], "Sprite\\N05.BRV");
    }

} // namespace
} // namespace kesto
