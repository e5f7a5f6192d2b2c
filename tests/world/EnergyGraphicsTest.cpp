// The energy emblem: the frame ranges of the levels, the unlit picture, short and damaged libraries, the
// labels' hints, clicks and places.
#include "world/EnergyGraphics.h"

#include "forms/Form.h"
#include "forms/PaintLabel.h"
#include "gfx/A2Form.h"
#include "net/ClientRecords.h"
#include "net/uMessages.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "res/AnsStringClass.h"
#include "tests/host/FormHost.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/WorldFixtures.h"
#include "tools/ImageLibraryWriter.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace kesto {
namespace {

    // Drives the energy emblem through real windows and a library file in a temporary folder, then
    // reads the result back as pixels, label properties and recorded clicks. A test writes the
    // library first, builds the emblem with Make, sets a level at some tick and draws at later
    // ticks. Because each test picture has its own colour, one pixel at the emblem's place tells
    // which picture was drawn. The tick is passed in by hand, so the animation is checked without
    // waiting.
    constexpr int32_t kX = TenergyGraphicsclass::kDrawX;
    constexpr int32_t kY = TenergyGraphicsclass::kDrawY;

    /// Picture i of the test library is a 36 x 36 square of colour i + 1, so a drawn pixel names it.
    std::vector<TLibraryImage> NumberedPictures(int32_t count)
    {
        std::vector<TLibraryImage> images;
        // Colours start at 1 because Shown clears the surface to 0 and subtracts 1: an undrawn
        // pixel gives -1, picture 0 gives 0 and picture 54 gives 54.
        for (int32_t i = 0; i < count; ++i)
            images.push_back({ .Width = 36, .Height = 36, .Pixels = std::vector<uint16_t>(36 * 36, i + 1) });
        return images;
    }

    // Holds the windows, toolkit and strings that the emblem is built from, and records its
    // clicks. The emblem is declared after the objects handed to it, so it is destroyed before
    // them.
    class EnergyGraphicsTest : public testing::Test {
    protected:
        void SetUp() override
        {
            // The library path lies in this folder, and writing a file does not create missing
            // folders.
            std::filesystem::create_directories(Dir.Path() / "ect");
            Main.SetBounds(0, 0, 640, 480);
            Bar.SetBounds(0, 362, 638, 118);
            Bar.SetParentWindow(&Main);
            Main.Show();
            Bar.Show();
        }

        void WriteLibrary(int32_t count)
        {
            // A failed assertion here leaves just this helper; the calling test is marked as
            // failed but runs on.
            ASSERT_TRUE(WriteImageLibrary(Library(), NumberedPictures(count), TImageLibraryKind::Color16));
        }

        std::filesystem::path Library() const { return Dir.Path() / "ect" / "energy10.brv"; }

        // Builds the emblem anew and routes its clicks into Clicks. Call it before Shown or any
        // use of Energy, which is null until then.
        TenergyGraphicsclass& Make()
        {
            Energy = std::make_unique<TenergyGraphicsclass>(Main, Bar, Toolkit, Strings, Boxes);
            Energy->OnClick = [this](const TCmClick& click) { Clicks.push_back(click); };
            return *Energy;
        }

        /// The library index drawn at the emblem's place in a frame at `tick`, or -1 for none.
        int32_t Shown(int32_t tick)
        {
            Surface.Clear(0);
            Energy->Draw(Surface, tick);
            return Surface.Pixel(kX, kY) - 1;
        }

        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        test::TTestText Text;
        TA2Toolkit Toolkit { Text.Fonts, Text.TextBitmap, Files };
        TAnsStringClass Strings;
        TMessageBoxRecorder Boxes;
        test::TFormHost Host;
        TForm& Main = Host.App().CreateForm<TForm>();
        TForm& Bar = Host.App().CreateForm<TForm>();
        TA2Image Surface { 640, 480, 0, 0 };
        std::unique_ptr<TenergyGraphicsclass> Energy;
        std::vector<TCmClick> Clicks;
    };

    // One level with the first and last library index of its loop, both included. Level 11 runs
    // over the five pictures 50 to 54, level 12 over the ten pictures 55 to 64.
    struct TLevelCase {
        const char* Name;
        int16_t Level;
        int32_t First;
        int32_t Last;
    };

    class LevelFrames : public EnergyGraphicsTest, public testing::WithParamInterface<TLevelCase> { };

    // Walks the loop twice, checking the tick before each step and the step itself. For level 1
    // set at tick 1000, picture 0 appears at 1016, picture 4 at 1080 and picture 0 again at 1096.
    TEST_P(LevelFrames, StepOneFrameEvery16TicksAndReturnToTheFirst)
    {
        WriteLibrary(106);
        Make().SetEnergy("x", GetParam().Level, 1000);
        // The current frame is the first one at once, although nothing is drawn until the first
        // step falls due.
        EXPECT_EQ(Energy->CurrentFrame(), GetParam().First);
        EXPECT_EQ(Shown(1015), -1) << "no step before 16 ticks have passed";
        int32_t tick = 1000;
        int32_t previous = -1;
        // The second round shows the return from the last frame to the first; one round would pass
        // without any wrap.
        for (int32_t round = 0; round < 2; ++round) {
            for (int32_t frame = GetParam().First; frame <= GetParam().Last; ++frame) {
                tick += 16;
                EXPECT_EQ(Shown(tick - 1), previous) << "the previous picture stays between steps";
                EXPECT_EQ(Shown(tick), frame) << "at tick " << tick;
                previous = frame;
            }
        }
        // The level's tick moves along with each step, so it ends at the last step and not at the
        // tick given to SetEnergy.
        EXPECT_EQ(Energy->LevelTick(), tick);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Levels, LevelFrames, testing::Values(
        TLevelCase { "Level1",  1,  0,   4 },
        TLevelCase { "Level11", 11, 50,  54 },
        TLevelCase { "Level12", 12, 55,  64 },
        TLevelCase { "Level16", 16, 95, 104 }),
        test::RowName {});
    // clang-format on

    TEST_F(EnergyGraphicsTest, LevelZeroShowsTheLibrarysLastImageAtOnce)
    {
        // With 110 pictures the last index is 109, which differs from the 105 of a 106-picture
        // library, so a fixed index would fail here.
        WriteLibrary(110);
        Make();
        EXPECT_EQ(Energy->Level(), 0);
        EXPECT_EQ(Energy->CurrentFrame(), TenergyGraphicsclass::kInitialFrame);
        EXPECT_EQ(Shown(0), 109);
        Energy->SetEnergy("x", 12, 500);
        EXPECT_EQ(Shown(516), 55);
        Energy->SetEnergy("x", 0, 600);
        EXPECT_EQ(Energy->CurrentFrame(), TenergyGraphicsclass::kInitialFrame);
        // One tick after the change is enough, as level 0 does not wait for the 16 ticks of a
        // step.
        EXPECT_EQ(Shown(601), 109);
    }

    TEST_F(EnergyGraphicsTest, LevelsOutsideTheTableKeepThePictureShownWithoutReadingOutsideTheLibrary)
    {
        WriteLibrary(106);
        Make().SetEnergy("x", 17, 100);
        // Nothing was drawn before this level, so there is no earlier picture to keep, even 900
        // ticks later.
        EXPECT_EQ(Shown(1000), -1);
        Energy->SetEnergy("x", 12, 1000);
        EXPECT_EQ(Shown(1016), 55);
        // The values just outside both ends of the table come with the extremes of int16_t, where
        // index arithmetic would go furthest astray.
        for (int16_t level : { int16_t { 17 }, int16_t { -1 }, int16_t { 32767 }, int16_t { -32768 } }) {
            Energy->SetEnergy("x", level, 2000);
            EXPECT_EQ(Energy->CurrentFrame(), TenergyGraphicsclass::kInitialFrame);
            EXPECT_EQ(Shown(5000), 55) << level;
        }
    }

    struct TLibraryCase {
        const char* Name;
        /// Written as the library file; none leaves the file missing.
        std::optional<std::vector<uint8_t>> Bytes;
    };

    class DamagedLibraries : public EnergyGraphicsTest, public testing::WithParamInterface<TLibraryCase> { };

    // Level 0 takes the last picture and levels 12 and 16 take stepped ones, so both ways of
    // choosing a picture meet the damaged file. Tick 100 is well past the first step at 16, so -1
    // does not come from drawing too early.
    TEST_P(DamagedLibraries, DrawNothing)
    {
        // No bytes means no file at all, while an empty vector still creates a file of length
        // zero.
        if (const auto& bytes = GetParam().Bytes) {
            std::ofstream out(Library(), std::ios::binary);
            out.write(
                reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        }
        Make();
        for (int16_t level : { int16_t { 0 }, int16_t { 12 }, int16_t { 16 } }) {
            Energy->SetEnergy("x", level, 0);
            EXPECT_EQ(Shown(100), -1) << level;
        }
    }

    // Cuts the end off its own copy of the bytes. The size must not exceed the present length, or
    // resize would append zeros instead.
    std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size)
    {
        bytes.resize(size);
        return bytes;
    }

    // The 105-picture library is well formed but one short of the 106 that the other tests draw
    // from, and it must still draw nothing. The cut one loses its last 10 bytes, so its damage
    // begins inside the final picture.
    INSTANTIATE_TEST_SUITE_P(Libraries, DamagedLibraries,
        testing::Values(TLibraryCase { "Missing", std::nullopt },
            TLibraryCase { "Empty", std::vector<uint8_t> {} },
            TLibraryCase { "WrongMagic", std::vector<uint8_t> { 'X', 'Y', 'Z', '1', 0, 0, 0, 0 } },
            TLibraryCase {
                "Only105Images", EncodeImageLibrary(NumberedPictures(105), TImageLibraryKind::Color16) },
            TLibraryCase { "CutInsideTheLastImage",
                Truncated(*EncodeImageLibrary(NumberedPictures(106), TImageLibraryKind::Color16),
                    EncodeImageLibrary(NumberedPictures(106), TImageLibraryKind::Color16)->size() - 10) }),
        test::RowName {});

    // The labels keep the untranslated text as their hint; the translation goes to the toolkit's
    // hover text alone.
    TEST_F(EnergyGraphicsTest, SetEnergyGivesBothLabelsTheHintAndTheHoverTextItsTranslation)
    {
        // The key has to match the text given to SetEnergy below, since the translation is looked
        // up by it.
        const TAnsString entry { .Key = "energy 3", .Replacement = "the third energy" };
        Strings.LoadFromBytes(*EncodeStringTable(std::span(&entry, 1)));
        WriteLibrary(106);
        Make();
        EXPECT_TRUE(Energy->MainLabel().ShowHint());
        EXPECT_TRUE(Energy->BarLabel().ShowHint());
        Energy->SetEnergy("energy 3", 3, 0);
        EXPECT_EQ(Energy->MainLabel().Hint(), "energy 3");
        EXPECT_EQ(Energy->BarLabel().Hint(), "energy 3");
        EXPECT_EQ(Toolkit.HoverText, "the third energy");
        EXPECT_EQ(Energy->Level(), 3);
        EXPECT_EQ(Energy->LevelTick(), 0);
    }

    TEST_F(EnergyGraphicsTest, LabelsCoverTheEmblemOnTheMainWindowAndAboveTheBarAndGoWithTheDisplay)
    {
        WriteLibrary(106);
        Make();
        EXPECT_EQ(Energy->MainLabel().Parent(), &Main);
        EXPECT_EQ(Energy->BarLabel().Parent(), &Bar);
        const TPaintLabel& main = Energy->MainLabel();
        const TPaintLabel& bar = Energy->BarLabel();
        EXPECT_EQ((std::array { main.Left(), main.Top(), main.Width(), main.Height() }),
            (std::array { 296, 345, 36, 36 }));
        // A top of -18 puts half of the label's 36 rows above the bar's own upper edge.
        EXPECT_EQ((std::array { bar.Left(), bar.Top(), bar.Width(), bar.Height() }),
            (std::array { 296, -18, 36, 36 }));
        // Destroying the emblem must take its labels out of both forms, which themselves live on.
        Energy.reset();
        EXPECT_EQ(Main.FindComponent("EnergyLabel"), nullptr);
        EXPECT_EQ(Bar.FindComponent("EnergyLabel"), nullptr);
    }

    struct TClickCase {
        const char* Name;
        TMouseButton Button;
        uint16_t Value;
    };

    class EnergyClicks : public EnergyGraphicsTest, public testing::WithParamInterface<TClickCase> { };

    // Both labels must report the same click, so the handler sees two equal records. Comparing the
    // whole vector also catches a click reported twice or not at all.
    TEST_P(EnergyClicks, MakeAClickOfWindow16WithTheRightButtonsValue)
    {
        WriteLibrary(106);
        Make();
        const TCmClick expected { .Code = CM_CLICK, .Window = 16, .Value = GetParam().Value };
        // Through the input of the main window's label, then straight from the bar's label.
        Host.ClickOn(Energy->MainLabel(), GetParam().Button);
        TPaintLabel& bar = Energy->BarLabel();
        // The handler is called directly, so this half does not depend on how the window host
        // finds the control under the mouse.
        bar.OnMouseDown(bar, GetParam().Button, {}, 1, 1);
        EXPECT_EQ(Clicks, (std::vector { expected, expected }));
    }

    // The right button alone gives 1; the middle button counts as a plain click, like the left.
    INSTANTIATE_TEST_SUITE_P(Buttons, EnergyClicks,
        testing::Values(TClickCase { "Left", TMouseButton::Left, 0 },
            TClickCase { "Right", TMouseButton::Right, 1 }, TClickCase { "Middle", TMouseButton::Middle, 0 }),
        test::RowName {});

} // namespace
} // namespace kesto
