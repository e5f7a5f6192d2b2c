// The strict wave header: what is accepted, what is refused, and reading the samples.
#include "sound/WPCMWave.h"

#include "tests/sound/SoundFixtures.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    using test::SoundFixture;
    using test::WaveBytes;

    // Only views the string's bytes and copies nothing, so the string must outlive the span.
    std::span<const uint8_t> Bytes(const std::string& text)
    {
        return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
    }

    /// The wave with a chunk put in at `at` (12: before "fmt ", 36: between "fmt " and "data").
    std::string WithChunk(std::string wave, size_t at, std::string_view tag, std::string_view body)
    {
        std::string chunk(tag);
        // The chunk length is a 32-bit little-endian number: the body size in the low byte, then
        // three zeros. The braces build the string from four separate characters, which keeps the
        // zero bytes in it.
        chunk += std::string { static_cast<char>(body.size()), 0, 0, 0 };
        chunk += body;
        return wave.insert(at, chunk);
    }

    // Replaces as many bytes as it is given, so the length and the offsets behind the patch stay
    // the same. Patching "\x12" in at 16, for example, changes the low byte of the format chunk's
    // size from 16 to 18.
    std::string Patched(std::string wave, size_t at, std::string_view bytes)
    {
        return wave.replace(at, bytes.size(), bytes);
    }

    // The valid base of the altered rows: a 44-byte header and four samples, 48 bytes in total.
    const std::string kPlain = WaveBytes(1, 8000, 8, "abcd");

    // Format and DataSize count only in accepted rows; refused rows leave them at their defaults.
    struct THeaderCase {
        std::string Name;
        std::string Wave;
        bool Accepted;
        TWaveFormat Format {};
        uint32_t DataSize = 0;
    };

    class WaveHeader : public testing::TestWithParam<THeaderCase> { };

    // Feeds the same bytes to the decoder that takes a span and to the one that reads a stream, so
    // the two cannot drift apart in what they accept.
    TEST_P(WaveHeader, AcceptsOnlyThePlainLayout)
    {
        const THeaderCase& row = GetParam();
        auto decoded = DecodeWaveHeader(Bytes(row.Wave));
        std::istringstream stream(row.Wave);
        TWPCMWave wave;
        ASSERT_EQ(wave.ReadHeader(&stream), row.Accepted);
        ASSERT_EQ(decoded.has_value(), row.Accepted);
        if (!row.Accepted)
            return;
        EXPECT_EQ(decoded->Format, row.Format);
        EXPECT_EQ(wave.Format(), row.Format);
        EXPECT_EQ(wave.DataSize(), row.DataSize);
        // The stream starts at 0 and the header is 44 bytes long, so the samples begin at 44.
        EXPECT_EQ(wave.DataPosition(), 44);
    }

    // The accepted stereo row shows how the fields hang together: 2 channels of 16 bits make a
    // block of 4 bytes, and 11025 * 4 = 44100 bytes per second. Most refused rows change one thing
    // in the plain wave, so each points at a single rule; the cut one keeps 43 bytes, one short of
    // a header.
    INSTANTIATE_TEST_SUITE_P(TWPCMWave, WaveHeader,
        testing::Values(THeaderCase { .Name = "SoxMono8",
                            .Wave = SoundFixture("mono8.wav"),
                            .Accepted = true,
                            .Format = { 1, 1, 8000, 8000, 1, 8, 0 },
                            .DataSize = 80 },
            THeaderCase { .Name = "SoxStereo16",
                .Wave = SoundFixture("stereo16.wav"),
                .Accepted = true,
                .Format = { 1, 2, 11025, 44100, 4, 16, 0 },
                .DataSize = 440 },
            THeaderCase {
                .Name = "SoxULawWith18ByteFormatChunk", .Wave = SoundFixture("ulaw.wav"), .Accepted = false },
            THeaderCase {
                .Name = "SoxFloatWithFactChunk", .Wave = SoundFixture("float.wav"), .Accepted = false },
            THeaderCase { .Name = "ListChunkBeforeFormat",
                .Wave = WithChunk(kPlain, 12, "LIST", "INFO"),
                .Accepted = false },
            THeaderCase { .Name = "ListChunkBeforeData",
                .Wave = WithChunk(kPlain, 36, "LIST", "INFO"),
                .Accepted = false },
            THeaderCase { .Name = "FactChunkBeforeData",
                .Wave = WithChunk(kPlain, 36, "fact", "abcd"),
                .Accepted = false },
            THeaderCase {
                .Name = "FormatChunkOf18Bytes", .Wave = Patched(kPlain, 16, "\x12"), .Accepted = false },
            THeaderCase { .Name = "FloatFormatTag", .Wave = Patched(kPlain, 20, "\x03"), .Accepted = false },
            THeaderCase { .Name = "LowerCaseRiff", .Wave = Patched(kPlain, 0, "riff"), .Accepted = false },
            THeaderCase { .Name = "NotWave", .Wave = Patched(kPlain, 8, "AVI "), .Accepted = false },
            THeaderCase { .Name = "HeaderCutShort", .Wave = kPlain.substr(0, 43), .Accepted = false },
            THeaderCase { .Name = "Empty", .Wave = "", .Accepted = false }),
        test::RowName {});

    TEST(TWPCMWave, EncodesTheHeaderSoxWrites)
    {
        std::string sox = SoundFixture("stereo16.wav");
        auto header = DecodeWaveHeader(Bytes(sox));
        ASSERT_TRUE(header);
        // Decoding and encoding again must give back the first 44 bytes of the sox file exactly.
        std::vector<uint8_t> encoded = EncodeWaveHeader(header->Format, header->DataSize);
        EXPECT_EQ(std::string(encoded.begin(), encoded.end()), sox.substr(0, kWaveHeaderSize));
    }

    TEST(TWPCMWave, ReadsAtTheStreamsPositionAndWithoutAStreamFails)
    {
        std::istringstream stream("prefix" + kPlain);
        // Skips the six bytes of "prefix". The data position counts from the start of the stream,
        // not of the wave, hence 6 + 44 = 50 below.
        stream.seekg(6);
        TWPCMWave wave;
        // The failed call comes first on purpose: the same object must still read a header
        // afterwards.
        EXPECT_FALSE(wave.ReadHeader(nullptr));
        ASSERT_TRUE(wave.ReadHeader(&stream));
        EXPECT_EQ(wave.DataPosition(), 50);
        std::vector<uint8_t> samples;
        ASSERT_TRUE(wave.ReadData(stream, samples));
        EXPECT_EQ(std::string(samples.begin(), samples.end()), "abcd");
        wave.Clear();
        EXPECT_EQ(wave.DataSize(), 0u);
        // A cleared wave reports -1, which cannot be mistaken for a real stream position.
        EXPECT_EQ(wave.DataPosition(), -1);
    }

    TEST(TWPCMWave, DataCutShortGivesNoBufferWhateverTheClaimedSize)
    {
        // Offset 40 holds the data size. The first value claims 5 bytes where 4 follow, the second
        // almost 4 GiB. The explicit length 4 keeps the zero bytes, which a plain literal would
        // lose after the first character.
        for (std::string_view size :
            { std::string_view("\5\0\0\0", 4), std::string_view("\xff\xff\xff\xff", 4) }) {
            std::istringstream stream(Patched(kPlain, 40, size));
            TWPCMWave wave;
            // The header alone is accepted; the missing samples only come to light in ReadData.
            ASSERT_TRUE(wave.ReadHeader(&stream));
            // Filled beforehand so that the checks show the old content is dropped. A mere clear()
            // would pass the empty check but keep the capacity.
            std::vector<uint8_t> samples { 1, 2, 3 };
            EXPECT_FALSE(wave.ReadData(stream, samples));
            EXPECT_TRUE(samples.empty());
            EXPECT_EQ(samples.capacity(), 0u) << "nothing is held for the claimed size";
        }
    }

} // namespace
} // namespace kesto
