// Rain and snow: spawning, falling, splashing and ending, and how they look over the fixture map.
#include "world/BackScrn.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/WorldFixtures.h"
#include "tools/MapFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace kesto {
namespace {

    // Runs rain and snow on a back screen with a test clock and inspects the particles and the
    // drawn picture. The fixture writes and loads the weather libraries; a test then loads a map,
    // sets the camera, starts the weather and draws frame by frame. Each frame draws first and
    // then moves the clock 3 ticks on, so the weather's duration is measured in the same ticks.
    constexpr int32_t kRain = 0;
    constexpr int32_t kSnow = 1;

    class WeatherTest : public testing::Test {
    protected:
        // The counts matter to the tests below: rain has pictures left for a splash after its
        // first one, snow has not.
        void SetUp() override
        {
            test::WriteWeatherLibraries(Dir.Path());
            Screen.LoadWeatherLibraries(Files, Boxes);
            ASSERT_EQ(Screen.RainLib().Count(), 3);
            ASSERT_EQ(Screen.SnowLib().Count(), 1);
            ASSERT_TRUE(Boxes.Shown().empty());
        }

        /// A 40 x 40 map whose cells are all (or none) under a roof.
        void LoadPlainMap(bool roofed)
        {
            // Flag 0x04 marks a cell as roofed. As all cells are alike, it makes no difference
            // where a particle comes down.
            TMapCell cell;
            cell.Flags = roofed ? 0x04 : 0;
            ASSERT_TRUE(WriteMapFile(Dir.Path() / "plain.map", 40, 40, std::vector<TMapCell>(40 * 40, cell)));
            Map.LoadFromFile("plain.map", 20, 20);
            Screen.SetCamera(640, 480); // the view shows cells 13..26 x 12..27, all inside the map
        }

        // The clock moves after the draw, so the first frame is drawn at the current tick and the
        // clock ends 3 ticks past the last one.
        void Frames(int count)
        {
            for (int i = 0; i < count; ++i) {
                Screen.DrawWeather(Map);
                Clock.AdvanceTicks(3);
            }
        }

        // The order counts: Files is built from Dir, Screen from Clock and Text, and Map from
        // Files.
        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        TMessageBoxRecorder Boxes;
        TTestClock Clock;
        test::TTestText Text;
        TBackScreen Screen { Clock, Text.Fonts, Text.TextBitmap };
        TMap Map { Files };
    };

    struct TSpawnCase {
        const char* Name;
        int32_t MaxParticles;
        bool Spawns;
    };

    class WeatherSpawn : public WeatherTest, public testing::WithParamInterface<TSpawnCase> { };

    TEST_P(WeatherSpawn, UpToTheMaximum)
    {
        LoadPlainMap(false);
        // 60 frames take 180 ticks, so a duration of 100000 keeps the weather from ending within
        // the test.
        Screen.StartWeather(kRain, 2, GetParam().MaxParticles, 50, 100000);
        // The peak is kept because particles also end, so the number after the last frame could be
        // lower.
        size_t most = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            most = std::max(most, Screen.Particles().size());
        }
        EXPECT_EQ(most > 0, GetParam().Spawns);
        // The count is checked before a frame's batch, which is below a twentieth of the maximum.
        EXPECT_LE(most, static_cast<size_t>(GetParam().MaxParticles + GetParam().MaxParticles / 20));
    }

    // A twentieth of 19 is 0, and of 39 it is 1, below which only an empty batch is left. 60 gives
    // 3, so batches of up to 2 can appear, and the peak may reach 63.
    INSTANTIATE_TEST_SUITE_P(Weather, WeatherSpawn,
        testing::Values(TSpawnCase { "None", 0, false }, TSpawnCase { "Below20", 19, false },
            TSpawnCase { "Below40HasAnEmptyBatch", 39, false }, TSpawnCase { "Some", 60, true },
            TSpawnCase { "Many", 400, true }),
        test::RowName {});

    TEST_F(WeatherTest, AHugeParticleCountFromTheServerIsBounded)
    {
        LoadPlainMap(false);
        // Fall step, maximum and duration are all the largest 32-bit value, so the limit has to
        // hold before anything is computed from them.
        Screen.StartWeather(kRain, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            50, std::numeric_limits<int32_t>::max());
        Frames(3);
        // Each of the three frames may add at most a twentieth of the limit, whatever maximum was
        // asked for.
        EXPECT_LE(Screen.Particles().size(), static_cast<size_t>(3 * TBackScreen::kMaxParticlesLimit / 20));
        EXPECT_TRUE(Screen.WeatherOn());
    }

    struct TSplashCase {
        const char* Name;
        int32_t Kind;
        bool Roofed;
        bool Splashes; ///< whether a particle ever shows a picture after the first
    };

    class WeatherSplash : public WeatherTest, public testing::WithParamInterface<TSplashCase> { };

    // With a step of 15 a particle has fallen exactly 150 after ten steps and still falls once
    // more, to 165, which is the bound checked here. Steps vary from the given 15 to just below
    // twice that.
    TEST_P(WeatherSplash, AfterA150PixelFall)
    {
        LoadPlainMap(GetParam().Roofed);
        Screen.StartWeather(GetParam().Kind, 15, 400, 50, 100000);
        bool splashed = false;
        for (int i = 0; i < 80; ++i) {
            Frames(1);
            for (const TParticle& p : Screen.Particles()) {
                // Collected over all frames, as a splash is over long before the last one.
                splashed = splashed || p.Frame > 0;
                // A particle falls while it has fallen at most 150 pixels, one step more at most.
                EXPECT_LE(p.Y - p.StartY, TBackScreen::kFallDistance + p.Step);
                EXPECT_GE(p.Step, 15);
                EXPECT_LT(p.Step, 30);
            }
        }
        EXPECT_EQ(splashed, GetParam().Splashes);
        // Without any particles the loop above would have checked nothing.
        EXPECT_FALSE(Screen.Particles().empty());
    }

    INSTANTIATE_TEST_SUITE_P(Weather, WeatherSplash,
        testing::Values(TSplashCase { "RainInTheOpen", kRain, false, true },
            TSplashCase { "RainOnARoofEnds", kRain, true, false },
            // The snow library has one picture: a flake ends after its fall either way.
            TSplashCase { "SnowInTheOpen", kSnow, false, false }),
        test::RowName {});

    // Drift is measured from StartX, so it must not add up while the flake falls. A flake may be
    // back at StartX in a given frame, hence one drifted flake in any frame is enough.
    TEST_F(WeatherTest, SnowDriftsAtMostFourPixelsAroundWhereItAppeared)
    {
        LoadPlainMap(false);
        Screen.StartWeather(kSnow, 3, 400, 50, 100000);
        bool drifted = false;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            for (const TParticle& p : Screen.Particles()) {
                EXPECT_LE(std::abs(p.X - p.StartX), 4);
                EXPECT_GE(p.DriftIndex, 0);
                EXPECT_LE(p.DriftIndex, 40);
                drifted = drifted || p.X != p.StartX;
            }
        }
        EXPECT_TRUE(drifted);
    }

    TEST_F(WeatherTest, EndsAfterItsDurationWithOneLastFrameAndKeepsItsParticles)
    {
        LoadPlainMap(false);
        Screen.StartWeather(kRain, 15, 400, 50, 30);
        // The clock now stands at 30, but the last draw was at 27, so the weather is still on. Ten
        // more ticks bring the next draw to 40, past the duration of 30.
        Frames(10); // ticks 0 .. 27
        ASSERT_TRUE(Screen.WeatherOn());
        Clock.AdvanceTicks(10);
        auto before = Screen.Particles();
        Screen.DrawWeather(Map);
        EXPECT_FALSE(Screen.WeatherOn());
        EXPECT_TRUE(Screen.Particles() != before) << "the last frame still moves them";

        // Copies of the particles and the surface, since the next draw must change neither.
        auto left = Screen.Particles();
        TA2Image picture;
        Screen.Surface().CopyTo(picture);
        Screen.DrawWeather(Map);
        EXPECT_TRUE(Screen.Particles() == left);
        EXPECT_TRUE(std::ranges::equal(Screen.Surface().Bits(), picture.Bits())) << "nothing drawn";

        Screen.StartWeather(kRain, 15, 400, 50, 30);
        Screen.DrawWeather(Map);
        EXPECT_GE(Screen.Particles().size(), left.size()) << "new weather keeps the old particles";
    }

    // ---- Golden frames over the fixture map -------------------------------------------------------

    struct TGoldenCase {
        // Also the name of the golden picture, so renaming a row changes the picture it is
        // compared with.
        const char* Name;
        int32_t Kind;
        int32_t FallStep;
        int32_t DrawValue;
    };

    class WeatherGolden : public WeatherTest, public testing::WithParamInterface<TGoldenCase> { };

    TEST_P(WeatherGolden, AfterFortyFramesMatches)
    {
        test::WriteFixtureWorld(Dir.Path());
        TTileDataList tiles(Files);
        TObjectDataList roofs(Files);
        tiles.LoadFromFile("demotil.til");
        roofs.LoadFromFile("demorof.obj");
        Map.LoadFromFile("demo.map", test::kFixtureCenterX, test::kFixtureCenterY);
        Map.SetCenter(test::kFixtureCenterX, test::kFixtureCenterY);
        // Puts the camera on the map's centre cell in pixels, at 32 x 24 a cell.
        Screen.SetCamera(test::kFixtureCenterX * 32, test::kFixtureCenterY * 24);
        Screen.StartWeather(GetParam().Kind, GetParam().FallStep, 300, GetParam().DrawValue, 100000);
        // Tiles and roofs are drawn anew before each weather frame; otherwise the particles of
        // earlier frames would stay in the picture. Frames moves the clock last, so map and
        // weather share one tick.
        for (int i = 0; i < 40; ++i) {
            Map.DrawTiles(Screen, tiles, Clock.GameTick());
            Map.DrawRoofs(Screen, roofs, Clock.GameTick());
            Frames(1);
        }
        // Only the view area, from the surface's top left corner, is compared.
        TA2Image view(TBackScreen::kViewWidth, TBackScreen::kViewHeight, 0, 0);
        Screen.Surface().GetImage(&view, 0, 0);
        test::ExpectMatchesGolden(view, "world", GetParam().Name);
    }

    INSTANTIATE_TEST_SUITE_P(Weather, WeatherGolden,
        testing::Values(TGoldenCase { "rain", kRain, 15, 30 }, TGoldenCase { "snow", kSnow, 2, 0 }),
        test::RowName {});

} // namespace
} // namespace kesto
