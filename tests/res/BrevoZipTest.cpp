// "BZF0" blocks: header, chunking at 30,000 bytes and the complemented data area.
#include "res/BrevoZip.h"

#include "tests/res/BzfUnpack.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::TBytes;

    // Compresses the input in a fresh TBrevoZip and returns the whole block, header and data, so a
    // test can compare it byte for byte. Compress has to come first, since WriteTo appends what
    // the object then holds.
    TBytes Block(const TBytes& input)
    {
        TBrevoZip zip;
        zip.Compress(input);
        TBytes out;
        zip.WriteTo(out);
        return out;
    }

    TEST(TBrevoZip, EmptyStreamGivesHeaderOnly)
    {
        TBytes expected { 'B', 'Z', 'F', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
        EXPECT_EQ(Block({}), expected);
    }

    TEST(TBrevoZip, StoresLengthsAndChunksComplemented)
    {
        // One chunk of 7 bytes (40 0x80 ... run of 40 'x'), each data byte inverted: 0x40 becomes 0xBF.
        TBytes expected { 'B', 'Z', 'F', '0', 0, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0, 0, 9, 0, 0, 0, //
            0xF8, 0xFF, 0xBF, 0x7F, 0xFF, 0xFF, 0xFF, 0xE7, static_cast<uint8_t>(~'x') };
        // The data size of 9 is the 2-byte chunk length plus 7 chunk bytes. Undoing the inversion
        // gives length 7, flag 0x40, control word 0x8000 with its top bit marking one item, then
        // 00 00 18 and 'x'. The run length is 0x18 + 16 = 40.
        EXPECT_EQ(Block(TBytes(40, 'x')), expected);
    }

    TEST(TBrevoZip, CutsTheStreamInto30000ByteChunks)
    {
        // One byte over the limit gives the smallest possible second chunk. The values repeat
        // every 251 bytes, so the first chunk has matches to find.
        TBytes input(30001);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<uint8_t>(i * 7 % 251);
        TBrevoZip zip;
        zip.Compress(input);
        EXPECT_EQ(zip.ChunkCount(), 2);
        EXPECT_EQ(zip.OrigSize(), 30001);

        TBytes out;
        zip.WriteTo(out);
        ASSERT_EQ(out.size(), TBrevoZip::kHeaderSize + static_cast<size_t>(zip.DataSize()));
        auto block = test::UnpackBzf(out);
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->ChunkCount, 2);
        ASSERT_EQ(block->ChunkLengths.size(), 2u);
        EXPECT_EQ(block->ChunkLengths[1], 2) << "the last byte alone is stored: flag and byte";
        EXPECT_EQ(block->Content, input);
    }

    TEST(TBrevoZip, CompressReplacesAndClearEmpties)
    {
        TBrevoZip zip;
        zip.Compress(TBytes(70000, 1));
        // The first input needs three chunks and the second one, so anything left from the first
        // call would show in the counts or the content.
        zip.Compress(TBytes(5, 2));
        EXPECT_EQ(zip.ChunkCount(), 1);
        EXPECT_EQ(zip.OrigSize(), 5);
        TBytes out;
        zip.WriteTo(out);
        auto block = test::UnpackBzf(out);
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->Content, TBytes(5, 2));

        zip.Clear();
        EXPECT_EQ(zip.ChunkCount(), 0);
        EXPECT_EQ(zip.OrigSize(), 0);
        EXPECT_EQ(zip.DataSize(), 0);
    }

} // namespace
} // namespace kesto
