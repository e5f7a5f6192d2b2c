// The wave library index and the play operation over loose files and library entries.
#include "sound/BRWaveLib.h"

#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/sound/FakeAudioDevice.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    using test::WaveBytes;
    using test::WaveLibBytes;

    // The two waves differ in length and sample bytes, so the samples of a clip tell which wave
    // was decoded.
    const std::string kWaveA = WaveBytes(1, 8000, 8, "AAAA");
    const std::string kWaveB = WaveBytes(1, 8000, 8, "BBBBBB");

    struct TIndexCase {
        std::string Name;
        std::string File;
        std::vector<TWaveLibEntry> Index;
    };

    class WaveLibIndex : public testing::TestWithParam<TIndexCase> { };

    TEST_P(WaveLibIndex, ListsTheReadableEntriesInFileOrder)
    {
        std::istringstream stream(GetParam().File);
        EXPECT_EQ(ReadWaveLibIndex(stream), GetParam().Index);
    }

    const std::string kTwo = WaveLibBytes({ { "a.wav", kWaveA }, { "b.wav", kWaveB } });
    // Offset of the second wave: 8 bytes of file header, 41 of entry header, the first wave, then
    // another entry header. With 4 sample bytes behind a 44-byte wave header that is 8 + 41 + 48 +
    // 41 = 138.
    const int64_t kSecond = 8 + 41 + static_cast<int64_t>(kWaveA.size()) + 41;

    std::string WithCount(std::string file, char count)
    {
        // The count is a little-endian 32-bit number in bytes 4 to 7. Its sign fills the upper
        // three, so 9 becomes 09 00 00 00 and -1 becomes FF FF FF FF.
        file[4] = count;
        file[5] = file[6] = file[7] = count < 0 ? '\xff' : '\0';
        return file;
    }

    // The first wave starts at 8 + 41 = 49. Cutting at kSecond - 10 leaves 31 of the second
    // header's 41 bytes, so that entry is dropped. A count of 9 over two entries stops at the end
    // of the data, while -1 lists nothing. A 40-letter name comes back as 33 letters without
    // moving the offset. The last file's literal ends at its first zero byte, leaving 5 of the 8
    // header bytes.
    INSTANTIATE_TEST_SUITE_P(TBRWaveLib, WaveLibIndex,
        testing::Values(TIndexCase { .Name = "NoEntries", .File = WaveLibBytes({}), .Index = {} },
            TIndexCase {
                .Name = "TwoEntries", .File = kTwo, .Index = { { "a.wav", 49 }, { "b.wav", kSecond } } },
            TIndexCase { .Name = "LowerCaseMagic",
                .File = WaveLibBytes({ { "a.wav", kWaveA } }, "brw0"),
                .Index = { { "a.wav", 49 } } },
            TIndexCase {
                .Name = "OtherMagic", .File = WaveLibBytes({ { "a.wav", kWaveA } }, "BRW1"), .Index = {} },
            TIndexCase { .Name = "CutInTheSecondEntryHeader",
                .File = kTwo.substr(0, static_cast<size_t>(kSecond) - 10),
                .Index = { { "a.wav", 49 } } },
            TIndexCase { .Name = "MoreEntriesCountedThanPresent",
                .File = WithCount(kTwo, 9),
                .Index = { { "a.wav", 49 }, { "b.wav", kSecond } } },
            TIndexCase { .Name = "NegativeCount", .File = WithCount(kTwo, -1), .Index = {} },
            TIndexCase { .Name = "NameFillingTheWholeField",
                .File = WaveLibBytes({ { std::string(40, 'n'), kWaveA } }),
                .Index = { { std::string(33, 'n'), 49 } } },
            TIndexCase { .Name = "HeaderCutShort", .File = "BRW0\1\0", .Index = {} }),
        test::RowName {});

    /// A game folder with a wave library and a library on a fake device.
    class WaveLibPlay : public testing::Test {
    protected:
        void Open(const std::string& library)
        {
            Dir.Write("wav/effect.brw", library);
            Lib.OpenLibrary("wav\\effect.brw");
        }
        /// The samples of a clip alive on the device, in the order the clips were made.
        std::string ClipSamples(size_t index) const
        {
            const auto& samples = Device.Clips.at(index)->Samples;
            return std::string(samples.begin(), samples.end());
        }

        // Destruction runs from the bottom up, so Lib goes before Device. This order matters
        // because a fake clip removes itself from Device.Clips when it is destroyed.
        test::TTempDir Dir;
        TPathResolver Resolver { Dir.Path() };
        TTestClock Clock;
        test::TFakeAudioDevice Device;
        TBRWaveLib Lib { Resolver, Clock, &Device };
    };

    TEST_F(WaveLibPlay, DuplicateNamesPlayTheFirstEntry)
    {
        Open(WaveLibBytes({ { "hit.wav", kWaveA }, { "hit.wav", kWaveB } }));
        EXPECT_EQ(Lib.FindEntry("hit.wav"), 49);
        EXPECT_FALSE(Lib.FindEntry("HIT.wav")) << "library names compare case-sensitively";
        Lib.PlaySound("hit.wav", 0, 0);
        ASSERT_EQ(Device.Clips.size(), 1u);
        EXPECT_EQ(ClipSamples(0), "AAAA");
    }

    TEST_F(WaveLibPlay, LooseFileTakesPrecedenceOverTheLibrary)
    {
        Open(WaveLibBytes({ { "click.wav", kWaveA } }));
        // The loose file is spelled differently from the name played, so finding it shows that the
        // folder lookup ignores case, unlike the lookup in the library.
        Dir.Write("wav/Click.WAV", kWaveB);
        Lib.PlaySound("click.wav", 0, 0);
        ASSERT_EQ(Device.Clips.size(), 1u);
        EXPECT_EQ(ClipSamples(0), "BBBBBB");
        // A loose file is listed under its path and a library entry under its bare name, so the
        // two checks tell which source was loaded.
        EXPECT_TRUE(Lib.EffectSounds().IsLoaded(".\\wav\\click.wav"));
        EXPECT_FALSE(Lib.EffectSounds().IsLoaded("click.wav"));
    }

    TEST_F(WaveLibPlay, ReplayingASoundingEffectReusesItsClip)
    {
        Open(WaveLibBytes({ { "a.wav", kWaveA } }));
        Lib.PlaySound("a.wav", 2000, -600);
        Lib.PlaySound("a.wav", -2000, 0);
        ASSERT_EQ(Device.ClipsMade, 1);
        const test::TFakeClip& clip = *Device.Clips[0];
        EXPECT_EQ(clip.Starts, 1) << "the second play finds the clip still sounding";
        ASSERT_EQ(clip.Plays.size(), 2u);
        // PlaySound takes pan before volume, but MixerLevel takes volume before pan, hence the
        // swapped arguments.
        EXPECT_EQ(clip.Plays[0], MixerLevel(-600, 2000));
        EXPECT_EQ(clip.Plays[1], MixerLevel(0, -2000));
    }

    TEST_F(WaveLibPlay, UnknownAndOutsideNamesPlayNothing)
    {
        Open(WaveLibBytes({ { "a.wav", kWaveA } }));
        Dir.Write("secret.wav", kWaveA);
        Dir.Write("wav/sub/deep.wav", kWaveA);
        // In order: an unknown name, an existing file above the wav folder, an absolute path, an
        // empty name and a folder. The secret file really exists, so its silence cannot come from
        // a failed search.
        for (const char* name : { "none.wav", "..\\secret.wav", "/etc/passwd", "", "sub" })
            Lib.PlaySound(name, 0, 0);
        EXPECT_EQ(Device.ClipsMade, 0);
        Lib.PlaySound("sub\\deep.wav", 0, 0);
        EXPECT_EQ(Device.ClipsMade, 1) << "folders below .\\wav\\ stay in the game folder";
    }

    TEST_F(WaveLibPlay, RejectedAndCutWavesStaySilentAndAreNotReloaded)
    {
        // The cut keeps the file header, the entry header, the whole 44-byte wave header and only
        // 3 of the 8 sample bytes.
        std::string cut = WaveBytes(1, 8000, 8, "CCCCCCCC");
        Open(WaveLibBytes({ { "cut.wav", cut } }).substr(0, 8 + 41 + 44 + 3));
        Dir.Write("wav/float.wav", test::SoundFixture("float.wav"));
        for (int i = 0; i < 2; ++i) {
            Lib.PlaySound("float.wav", 0, 0);
            Lib.PlaySound("cut.wav", 0, 0);
        }
        EXPECT_EQ(Device.ClipsMade, 0);
        // Four plays of two names leave two entries: a wave that failed keeps its place in the
        // list, which is what stops the second round from loading it again.
        EXPECT_EQ(Lib.EffectSounds().Active().size(), 2u);
    }

    TEST(TBRWaveLib, WithoutADeviceEverythingIsSilentAndNothingFails)
    {
        test::TTempDir dir;
        dir.Write("wav/effect.brw", WaveLibBytes({ { "a.wav", kWaveA } }));
        dir.Write("wav/b.wav", kWaveB);
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        TBRWaveLib lib(resolver, clock, nullptr);
        lib.OpenLibrary("wav\\effect.brw");
        // One name comes from the library and the other from a loose file, so both ways of loading
        // run without a device. The index is still read, as it needs no device.
        lib.PlaySound("a.wav", 0, 0);
        lib.PlaySound("b.wav", 0, 0);
        EXPECT_FALSE(lib.EffectSounds().Ok());
        EXPECT_TRUE(lib.EffectSounds().Active().empty());
        EXPECT_EQ(lib.Index().size(), 1u);
    }

    TEST(TBRWaveLib, MissingLibraryLeavesAnEmptyIndex)
    {
        test::TTempDir dir;
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        TBRWaveLib lib(resolver, clock, nullptr);
        lib.OpenLibrary("wav\\effect.brw");
        EXPECT_TRUE(lib.Index().empty());
        EXPECT_TRUE(lib.FileName().empty());
    }

} // namespace
} // namespace kesto
