// Waves and the wave library read back by the client's readers.
#include "tools/WaveWriter.h"

#include "sound/BRWaveLib.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kesto {
namespace {

    // Builds sample ramps, encodes them as waves, packs those into a library and reads the library
    // back through its index and the wave reader. Ramp starts every sequence at -1000 and changes
    // by step, so two ramps differ from the second sample on. The other test fixes the limits on
    // names.
    std::vector<int16_t> Ramp(int count, int16_t step)
    {
        std::vector<int16_t> samples;
        for (int i = 0; i < count; ++i)
            samples.push_back(static_cast<int16_t>(i * step - 1000));
        return samples;
    }

    TEST(WaveWriter, LibraryIndexPointsAtWavesTheWaveReaderAccepts)
    {
        std::vector<int16_t> click = Ramp(10, 300), bell = Ramp(33, -40);
        std::vector<TWaveLibSound> sounds { { "click.wav", EncodeWave(Pcm16Format(1, 22050), click) },
            { "bell.wav", EncodeWave(Pcm16Format(2, 11025), bell) } };
        auto bytes = EncodeWaveLibrary(sounds);
        ASSERT_TRUE(bytes);
        std::istringstream stream(std::string(bytes->begin(), bytes->end()));
        auto index = ReadWaveLibIndex(stream);
        ASSERT_EQ(index.size(), 2u);
        // The first entry follows 8 bytes at the start of the file, and 41 bytes stand before each
        // wave: the first wave begins at 49, the second 41 bytes after the first one ends.
        EXPECT_EQ(index[0], (TWaveLibEntry { "click.wav", 8 + 41 }));
        EXPECT_EQ(index[1].Offset, 8 + 41 + static_cast<int64_t>(sounds[0].Wave.size()) + 41);
        for (size_t i = 0; i < 2; ++i) {
            // Reading the index or the previous wave may leave the stream in a failed state, in
            // which seekg would not move.
            stream.clear();
            stream.seekg(index[i].Offset);
            TWPCMWave wave;
            ASSERT_TRUE(wave.ReadHeader(&stream));
            std::vector<uint8_t> data;
            ASSERT_TRUE(wave.ReadData(stream, data));
            const std::vector<int16_t>& want = i == 0 ? click : bell;
            ASSERT_EQ(data.size(), want.size() * 2);
            // Sample 1 is compared because sample 0 is -1000 in both waves. It lies in bytes 2 and
            // 3, low byte first: -700 from click is stored as 44 FD in hex.
            EXPECT_EQ(static_cast<int16_t>(data[2] | data[3] << 8), want[1]);
        }
    }

    TEST(WaveWriter, RefusesNamesTheLibraryCannotHold)
    {
        std::vector<TWaveLibSound> longName { { std::string(33, 'n'), {} } };
        EXPECT_FALSE(EncodeWaveLibrary(longName));
        std::vector<TWaveLibSound> noName { { "", {} } };
        EXPECT_FALSE(EncodeWaveLibrary(noName));
        // 32 characters is the longest name accepted, even with no wave data.
        std::vector<TWaveLibSound> longest { { std::string(32, 'n'), {} } };
        EXPECT_TRUE(EncodeWaveLibrary(longest));
    }

} // namespace
} // namespace kesto
