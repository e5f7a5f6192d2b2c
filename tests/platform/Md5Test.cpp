// MD5 digests.
#include "platform/Md5.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Compares Md5Hex with the known digests of no bytes and of "abc", then requires Md5HexOfFile
    // to give the same text for a file as Md5Hex gives for its bytes.
    TEST(Md5, KnownDigestsOfBytesAndFiles)
    {
        EXPECT_EQ(Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
        std::string abc = "abc";
        EXPECT_EQ(Md5Hex(std::span(reinterpret_cast<const uint8_t*>(abc.data()), abc.size())),
            "900150983cd24fb0d6963f7d28e17f72");
        test::TTempDir dir;
        // 200000 bytes are exactly 3125 MD5 blocks of 64, so the padding needs a block of its own.
        std::string big(200000, 'a');
        auto path = dir.Write("big", big);
        EXPECT_EQ(
            Md5HexOfFile(path), Md5Hex(std::span(reinterpret_cast<const uint8_t*>(big.data()), big.size())));
        EXPECT_FALSE(Md5HexOfFile(dir.Path() / "missing"));
    }

} // namespace
} // namespace kesto
