// Effect files of each version read back by the client's effect reader.
#include "tools/EffectWriter.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    // Encodes small hand-built effects with EncodeEffectFile and loads the bytes into
    // TEffectDataClass, so writer and reader are checked against each other. Picture and
    // TwoLayerEffect build the input, and the parameterised test runs the round trip for pairs of
    // file version and bit count. The last test covers the extra bytes and the inputs the encoder
    // must refuse. The bytes go through a string stream because the reader loads from a stream.
    TLibraryImage Picture(int32_t width, int32_t height, uint16_t color)
    {
        return { width, height, 0, 0, std::vector<uint16_t>(static_cast<size_t>(width * height), color) };
    }

    /// Two frames over lists A and B, with offsets that differ in every direction.
    TEffectFileData TwoLayerEffect()
    {
        TEffectFileData effect;
        // Direction 0 gets (-10, 0) and direction 7 gets (11, -7); no two directions share a pair,
        // so a shifted or swapped entry fails the comparison.
        for (int16_t d = 0; d < 8; ++d)
            effect.Offsets[static_cast<size_t>(d)]
                = { static_cast<int16_t>(d * 3 - 10), static_cast<int16_t>(-d) };
        // Each colour fills a different five-bit group of the 16-bit value, so exchanged channels
        // would show after a round trip through 24 bits.
        effect.Bitmaps[0] = { Picture(6, 4, 0x7C00), Picture(3, 3, 0x03E0) };
        effect.Bitmaps[1] = { Picture(5, 2, 0x001F) };
        TEffectFrame first { .Lead = 0, .FrameTime = 7, .Layers = {} };
        // Layers without an assignment keep their defaults; the round trip expects layer C to come
        // back with an index below zero.
        first.Layers[0] = { 1, -32, -60, 0, 3 };
        first.Layers[1] = { 0, 4, -2, 0, 1 };
        TEffectFrame second { .Lead = 0, .FrameTime = 12, .Layers = {} };
        // 300 and -300 lie outside a signed byte, so a position cut to eight bits would not read
        // back equal.
        second.Layers[0] = { 0, 300, -300, 0, 4 };
        effect.Frames = { first, second };
        return effect;
    }

    struct TVersionCase {
        const char* Name;
        TEffectVersion Version;
        int BitCount;
    };

    class TEffectWriterTest : public testing::TestWithParam<TVersionCase> { };

    TEST_P(TEffectWriterTest, ReaderGetsFramesLayersOffsetsAndBitmaps)
    {
        TEffectFileData effect = TwoLayerEffect();
        auto bytes = EncodeEffectFile(effect, GetParam().Version, GetParam().BitCount);
        ASSERT_TRUE(bytes);
        std::istringstream stream(std::string(bytes->begin(), bytes->end()));
        TEffectDataClass read;
        read.LoadFromStream(stream);
        // Must hold before the loop, which dereferences Frame(f) without a null check.
        ASSERT_EQ(read.FrameCount(), 2);
        for (int32_t f = 0; f < 2; ++f) {
            const TEffectFrame& want = effect.Frames[static_cast<size_t>(f)];
            const TEffectFrame& got = *read.Frame(f);
            EXPECT_EQ(got.FrameTime, want.FrameTime);
            for (TEffectLayerId id : { TEffectLayerId::A, TEffectLayerId::B }) {
                EXPECT_EQ(got.Layer(id).Index, want.Layer(id).Index);
                EXPECT_EQ(got.Layer(id).X, want.Layer(id).X);
                EXPECT_EQ(got.Layer(id).Y, want.Layer(id).Y);
                EXPECT_EQ(got.Layer(id).Mode, want.Layer(id).Mode);
            }
            EXPECT_LT(got.Layer(TEffectLayerId::C).Index, 0);
        }
        for (int32_t d = 0; d < 8; ++d)
            EXPECT_EQ(read.Offset(d), effect.Offsets[static_cast<size_t>(d)]);
        ASSERT_EQ(read.BitmapCount(TEffectLayerId::A), 2);
        ASSERT_EQ(read.BitmapCount(TEffectLayerId::B), 1);
        const TXDib& bitmap = *read.Bitmap(TEffectLayerId::A, 0);
        EXPECT_EQ(bitmap.Width(), 6);
        EXPECT_EQ(bitmap.Height(), 4);
        // Index 5 is the last pixel of a row six pixels wide.
        EXPECT_EQ(bitmap.Bits()[5], 0x7C00);
        EXPECT_EQ(read.Bitmap(TEffectLayerId::B, 0)->Bits()[0], 0x001F);
    }

    // Each version is paired with a different depth, so three runs touch every listed version and
    // depth once instead of trying all nine combinations.
    INSTANTIATE_TEST_SUITE_P(Versions, TEffectWriterTest,
        testing::Values(TVersionCase { "Efd2Bits16", TEffectVersion::Efd2, 16 },
            TVersionCase { "Efd1Bits24", TEffectVersion::Efd1, 24 },
            TVersionCase { "Efd0Bits8", TEffectVersion::Efd0, 8 }),
        test::RowName());

    TEST(EffectWriter, KeepsTheExtraBytesOfEfd2AndRefusesWhatAVersionCannotHold)
    {
        TEffectFileData effect = TwoLayerEffect();
        effect.Extra = { 1, 2, 3, 4, 5, 6 };
        auto bytes = EncodeEffectFile(effect, TEffectVersion::Efd2);
        ASSERT_TRUE(bytes);
        std::istringstream stream(std::string(bytes->begin(), bytes->end()));
        TEffectDataClass read;
        read.LoadFromStream(stream);
        EXPECT_EQ(read.Extra(), effect.Extra);

        TEffectFileData fourLayers = TwoLayerEffect();
        // Fills a third bitmap list and points a layer of the first frame at it; Efd1 has room for
        // that list, Efd0 does not.
        fourLayers.Bitmaps[2] = { Picture(2, 2, 1) };
        fourLayers.Frames[0].Layers[2] = { 0, 0, 0, 0, 4 };
        EXPECT_TRUE(EncodeEffectFile(fourLayers, TEffectVersion::Efd1));
        EXPECT_FALSE(EncodeEffectFile(fourLayers, TEffectVersion::Efd0));
        TEffectFileData tooLong = TwoLayerEffect();
        // 256 is one more than a single byte can count; the added frames are default ones.
        tooLong.Frames.resize(256);
        EXPECT_FALSE(EncodeEffectFile(tooLong, TEffectVersion::Efd2));
        // The same effect encodes at the default depth above, so the 32 bits are what is refused.
        EXPECT_FALSE(EncodeEffectFile(TwoLayerEffect(), TEffectVersion::Efd2, 32));
    }

} // namespace
} // namespace kesto
