// The effect sound list: loading by name, playing, and the 500 ms recycling of silent entries.
#include "sound/EffectSoundList.h"

#include "platform/Clock.h"
#include "tests/sound/FakeAudioDevice.h"
#include "tests/sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    class EffectSoundList : public testing::Test {
    protected:
        // The list loads nothing until it has been given a device, so this comes before any Load.
        EffectSoundList() { List.CreateEffectSounds(&Device); }

        void Load(const std::string& name)
        {
            // The name doubles as the sample data, which gives every effect a valid wave of its
            // own.
            std::istringstream stream(test::WaveBytes(1, 8000, 8, name));
            List.LoadEffectSound(name, stream);
        }
        /// Loads and starts `count` effects named "0".."count-1".
        void LoadPlaying(int count)
        {
            // Effects are loaded in counting order, so effect i has index i both in Device.Clips
            // and in the active list until something is recycled.
            for (int i = 0; i < count; ++i) {
                Load(std::to_string(i));
                List.PlayEffectSound(std::to_string(i), 0, 0);
            }
        }
        void FinishEvery(int step)
        {
            // The step must be above zero or the loop would not advance. Finishing a clip leaves
            // it in the device's list, so the indexes hold during the loop.
            for (size_t i = 0; i < Device.Clips.size(); i += static_cast<size_t>(step))
                Device.Clips[i]->Finish();
        }
        std::vector<std::string> ActiveNames() const
        {
            std::vector<std::string> names;
            for (const auto& entry : List.Active())
                names.push_back(entry.Name);
            return names;
        }

        TTestClock Clock;
        test::TFakeAudioDevice Device;
        TEffectSoundList List { Clock };
    };

    TEST_F(EffectSoundList, HundredActiveWithFortySilentRecyclesTheForty)
    {
        LoadPlaying(100);
        // This silences the even clips 0 to 78, forty in all, so the first one still sounding is
        // "1".
        for (int i = 0; i < 40; ++i)
            Device.Clips[static_cast<size_t>(i) * 2]->Finish();
        Clock.AdvanceMilliseconds(499);
        List.Tick();
        EXPECT_EQ(List.Active().size(), 100u) << "not before 500 ms";
        Clock.AdvanceMilliseconds(1);
        List.Tick();
        EXPECT_EQ(List.Active().size(), 60u);
        EXPECT_EQ(List.FreeCount(), 40u);
        for (const auto& entry : List.Active())
            EXPECT_TRUE(entry.Sound->IsPlaying()) << entry.Name;
        EXPECT_EQ(ActiveNames().front(), "1") << "the sounding ones keep their order";
    }

    TEST_F(EffectSoundList, BelowAHundredNothingIsRecycled)
    {
        LoadPlaying(99);
        FinishEvery(1);
        Clock.AdvanceMilliseconds(500);
        List.Tick();
        // All 99 are silent and the interval has passed, so the only thing holding recycling back
        // is the number of active entries.
        EXPECT_EQ(List.Active().size(), 99u);
        EXPECT_EQ(List.FreeCount(), 0u);
    }

    TEST_F(EffectSoundList, NextLoadsReuseTheOldestRecycledEntry)
    {
        LoadPlaying(100);
        // The raw pointer identifies the effect object itself, which moves to the free list and
        // back rather than being made anew.
        const TEffectSound* oldest = List.Active()[3].Sound.get();
        Device.Clips[3]->Finish();
        Device.Clips[7]->Finish();
        Clock.AdvanceMilliseconds(500);
        List.Tick();
        Load("new");
        EXPECT_EQ(List.Active().back().Name, "new");
        // Entries 3 and 7 were freed in that order and the first one freed is taken first, leaving
        // one in the free list.
        EXPECT_EQ(List.Active().back().Sound.get(), oldest);
        EXPECT_EQ(List.FreeCount(), 1u);
        EXPECT_TRUE(List.PlayEffectSound("new", 0, 0));
        EXPECT_FALSE(List.PlayEffectSound("3", 0, 0)) << "a recycled name is no longer loaded";
        EXPECT_EQ(Device.ClipsMade, 101) << "the reused entry decoded its new wave";
    }

    TEST_F(EffectSoundList, ALoadedNameIsNotLoadedAgain)
    {
        Load("a");
        Load("a");
        EXPECT_EQ(List.Active().size(), 1u);
        // The second load returns without decoding its stream, otherwise a second clip would have
        // been made.
        EXPECT_EQ(Device.ClipsMade, 1);
        EXPECT_FALSE(List.PlayEffectSound("b", 0, 0));
    }

    TEST_F(EffectSoundList, PlayingStoresPanAndVolumeAndSendsTheirMixerLevel)
    {
        Load("a");
        ASSERT_TRUE(List.PlayEffectSound("a", -1000, -3000));
        const TEffectSound& sound = *List.Active()[0].Sound;
        EXPECT_EQ(sound.Pan(), -1000);
        EXPECT_EQ(sound.Volume(), -3000);
        // Volume -3000 is 30 dB down: 128 * 0.0316 gives 4. Pan -1000 keeps the left side at its
        // full 255 and lowers the right by 10 dB: 255 * 0.316 gives 81.
        EXPECT_EQ(Device.Clips[0]->Plays.back(), (TMixLevel { .Volume = 4, .Left = 255, .Right = 81 }));
    }

    TEST(TEffectSoundList, WithoutADeviceLoadsNothing)
    {
        TTestClock clock;
        TEffectSoundList list(clock);
        list.CreateEffectSounds(nullptr);
        std::istringstream stream(test::WaveBytes(1, 8000, 8, "a"));
        list.LoadEffectSound("a", stream);
        EXPECT_FALSE(list.Ok());
        EXPECT_TRUE(list.Active().empty());
        EXPECT_FALSE(list.PlayEffectSound("a", 0, 0));
    }

} // namespace
} // namespace kesto
