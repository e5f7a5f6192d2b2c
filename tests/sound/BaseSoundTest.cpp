// The music list and its players: the ".mp3" twin, reuse of idle players, repeat and the end timer.
#include "sound/BaseSound.h"

#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/sound/FakeAudioDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::ETrackState;

    class BaseSound : public testing::Test {
    protected:
        BaseSound()
        {
            // Only town has an mp3 twin, spelled in another case than the names the tests ask for.
            // The fake device keeps just the path, so the contents need not be real audio.
            Dir.Write("wav/logon.wav", "wave");
            Dir.Write("wav/town.wav", "wave");
            Dir.Write("wav/Town.MP3", "mp3");
        }
        // The index counts the tracks alive now. Closing a track shifts the later ones down, so an
        // index taken before a player is reused may mean another track afterwards.
        test::TFakeTrack& Track(size_t index) { return *Device.Tracks.at(index); }
        /// Lets the players' 100 ms timer run once.
        void RunTimer()
        {
            // The test clock moves only when told to, and the timer's work is done inside Tick, so
            // both calls are needed in this order.
            Clock.AdvanceMilliseconds(TDBaseSound::kTimerInterval);
            Music.Tick();
        }

        // Music is declared last and so destroyed first; its tracks still need Device then, to
        // remove themselves from its list.
        test::TTempDir Dir;
        TPathResolver Resolver { Dir.Path() };
        TTestClock Clock;
        test::TFakeAudioDevice Device;
        TBaseSound Music { Resolver, Clock, &Device };
    };

    TEST_F(BaseSound, PlaysTheMp3TwinWhenItExists)
    {
        Music.PlayMusic("wav\\town.wav", false);
        Music.PlayMusic("wav\\logon.wav", false);
        ASSERT_EQ(Device.Tracks.size(), 2u);
        // The track is opened by the spelling on disk, while the list keeps the caller's name with
        // only its extension changed.
        EXPECT_EQ(Track(0).File, Dir.Path() / "wav" / "Town.MP3");
        EXPECT_EQ(Track(1).File, Dir.Path() / "wav" / "logon.wav");
        EXPECT_EQ(Music.List()[0].FileName, "wav\\town.mp3");
    }

    TEST_F(BaseSound, TwoPiecesInARowLeaveTwoPlayersPlaying)
    {
        Music.PlayMusic("wav\\logon.wav", true);
        Music.PlayMusic("wav\\town.wav", true);
        ASSERT_EQ(Music.List().size(), 2u);
        EXPECT_TRUE(Music.List()[0].Player->IsPlaying());
        EXPECT_TRUE(Music.List()[1].Player->IsPlaying());
        EXPECT_EQ(Track(0).State, ETrackState::Playing);
        EXPECT_EQ(Track(1).State, ETrackState::Playing);
    }

    TEST_F(BaseSound, AnIdlePlayerIsReusedForTheNextPiece)
    {
        Music.PlayMusic("wav\\logon.wav", false);
        Music.PlayMusic("wav\\town.wav", false);
        // Finish only marks the track as ended. The player takes notice on its next timer run, and
        // only an idle player can be reused.
        Track(0).Finish();
        RunTimer();
        EXPECT_FALSE(Music.List()[0].Player->IsPlaying());
        const TDBaseSound* first = Music.List()[0].Player.get();
        Music.PlayMusic("wav\\logon.wav", true);
        ASSERT_EQ(Music.List().size(), 2u);
        EXPECT_EQ(Music.List()[0].Player.get(), first);
        EXPECT_TRUE(first->Repeat());
        // Two tracks were opened at first and one more for the reused player, which makes three;
        // the closed one leaves two alive.
        EXPECT_EQ(Device.TracksOpened, 3);
        EXPECT_EQ(Device.Tracks.size(), 2u) << "the old track of the reused player is closed";
    }

    TEST_F(BaseSound, EndTimerRewindsThenRepeatsOrStops)
    {
        Music.PlayMusic("wav\\logon.wav", true);
        Music.PlayMusic("wav\\town.wav", false);
        Track(0).Finish();
        Track(1).Finish();
        // The clock stops at 99 ms, then one more millisecond reaches the interval. Both ended
        // tracks are rewound at that point, but only the repeating one is played again, giving it
        // two plays.
        Clock.AdvanceMilliseconds(TDBaseSound::kTimerInterval - 1);
        Music.Tick();
        EXPECT_EQ(Track(0).Rewinds, 0) << "not before 100 ms";
        Clock.AdvanceMilliseconds(1);
        Music.Tick();
        EXPECT_EQ(Track(0).Rewinds, 1);
        EXPECT_EQ(Track(0).State, ETrackState::Playing);
        EXPECT_EQ(Track(0).Plays, 2);
        EXPECT_EQ(Track(1).Rewinds, 1);
        EXPECT_EQ(Track(1).State, ETrackState::Stopped);
        EXPECT_FALSE(Music.List()[1].Player->IsPlaying());
    }

    TEST_F(BaseSound, PauseResumeStopAndVolumeActOnEveryPlayer)
    {
        Music.SetVolume(-2000);
        Music.PlayMusic("wav\\logon.wav", true);
        Music.PlayMusic("wav\\town.wav", true);
        // The volume was set before any player existed, so new players must take it over. It is in
        // hundredths of a decibel: -2000 is a tenth of the full 128, rounded from 12.8 to 13, and
        // -600 below is about half, 64.
        EXPECT_EQ(Track(0).Volume, 13);
        Music.PauseAll();
        EXPECT_EQ(Track(0).State, ETrackState::Paused);
        EXPECT_EQ(Track(1).State, ETrackState::Paused);
        Track(0).Finish();
        RunTimer();
        EXPECT_EQ(Track(0).Rewinds, 0) << "the timer rests while paused";
        Music.SetVolume(-600);
        EXPECT_EQ(Track(0).Volume, 64);
        EXPECT_EQ(Track(1).Volume, 64);
        Music.ResumeAll();
        EXPECT_EQ(Track(1).State, ETrackState::Playing);
        Music.StopAll();
        EXPECT_TRUE(Music.List().empty());
        EXPECT_TRUE(Device.Tracks.empty());
        // Stopping drops the players and closes their tracks but keeps the volume for pieces
        // played later.
        EXPECT_EQ(Music.Volume(), -600);
    }

    TEST_F(BaseSound, AMissingFileLeavesThePlayerIdle)
    {
        Music.PlayMusic("wav\\none.wav", true);
        Music.PlayMusic("wav\\none.wav", true);
        Music.PlayMusic("..\\outside.wav", true);
        // The fake device opens any path and counts it, so zero shows that these names were turned
        // away before the device was asked. The one idle player serves all three requests.
        EXPECT_EQ(Device.TracksOpened, 0);
        ASSERT_EQ(Music.List().size(), 1u) << "a player with nothing to play is not busy";
        EXPECT_FALSE(Music.List()[0].Player->IsPlaying());
    }

    TEST(TBaseSound, WithoutADeviceNothingPlaysAndNothingFails)
    {
        test::TTempDir dir;
        dir.Write("wav/logon.wav", "wave");
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        TBaseSound music(resolver, clock, nullptr);
        music.PlayMusic("wav\\logon.wav", true);
        music.PauseAll();
        music.ResumeAll();
        clock.AdvanceMilliseconds(1000);
        music.Tick();
        // A player is listed even without a device; it just never becomes ready or busy. The 1000
        // ms above cover ten timer intervals.
        ASSERT_EQ(music.List().size(), 1u);
        EXPECT_FALSE(music.List()[0].Player->Ok());
        EXPECT_FALSE(music.List()[0].Player->IsPlaying());
    }

    TEST(TBaseSound, Mp3TwinReplacesOnlyTheExtension)
    {
        // Only what follows the last dot of the file name is replaced. A name without a dot gets
        // the extension added, and a dot in a folder name, as in the last case, does not count.
        EXPECT_EQ(Mp3TwinName("wav\\logon.wav"), "wav\\logon.mp3");
        EXPECT_EQ(Mp3TwinName("wav\\a.b.WAV"), "wav\\a.b.mp3");
        EXPECT_EQ(Mp3TwinName("wav\\music"), "wav\\music.mp3");
        EXPECT_EQ(Mp3TwinName("w.av\\music"), "w.av\\music.mp3");
    }

} // namespace
} // namespace kesto
