// Effects and flying magic drawn into the back buffer: blend modes by layer, layer masks, positions, flight
// pictures, and a golden frame of both over a plain ground.
#include "world/BackScrn.h"
#include "world/EffectClass.h"
#include "world/EffectDataList.h"
#include "world/MovingMagicClass.h"

#include "gfx/A2Color.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/EffectFixtures.h"
#include "tests/world/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace kesto {
namespace {

    // The three channels differ and none is at an end of the range 0 to 31, so swapped channels
    // show up in a comparison.
    constexpr uint16_t kGround = A2RGB(10, 12, 14);
    // Red and blue are brighter than the ground and green is darker, so a blend is tried both
    // ways.
    constexpr uint16_t kSource = A2RGB(20, 6, 25);

    // Works out the expected pixel channel by channel from the same tables the drawing uses. A
    // table holds 32 entries for each ground level, so the index is ground * 32 + source: red of
    // kGround and kSource gives 10 * 32 + 20 = 340. Swapping the two arguments would read a
    // different entry.
    uint16_t Blended(uint16_t d, uint16_t s, TBlendKind kind)
    {
        const TBlendTable& table = A2Tables().Blend(kind);
        uint32_t dr, dg, db, sr, sg, sb;
        A2SplitRGB(d, dr, dg, db);
        A2SplitRGB(s, sr, sg, sb);
        return A2RGB(table[dr * 32 + sr], table[dg * 32 + sg], table[db * 32 + sb]);
    }

    /// With the camera where it starts, world pixels are back-buffer pixels.
    class EffectDrawTest : public testing::Test {
    protected:
        // Starts from a known colour, so tests can tell pixels that were left alone.
        EffectDrawTest() { Screen.Surface().Clear(kGround); }

        // The number is more than a file name: 3000 to 3011 also switch on the soft blend, so
        // tests that don't want it must stay outside that range.
        void WriteEffect(int32_t number, const test::TEffectFile& file)
        {
            Dir.Write("effect/_" + std::to_string(number) + ".eft",
                EncodeEffectFile(file, test::TEffectVersion::Efd2));
        }

        /// Starts the effect so that its first frame shows at once.
        void Show(TEffectClass& effect, int32_t number, uint8_t kind, int32_t x, int32_t y, uint8_t dir = 0)
        {
            // Start takes an absolute tick, not a delay; one that has just passed makes it take
            // the first step itself.
            effect.Start(dir, x, y, number, kind, Clock.GameTick() - 1);
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_EQ(effect.FrameIndex(), 0);
        }

        uint16_t At(int32_t x, int32_t y) const { return Screen.Surface().Pixel(x, y); }

        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        TTestClock Clock;
        TEffectDataList Cache { Files };
        test::TTestText Text;
        // Built from Clock and from members of Text, so it has to be declared after both.
        TBackScreen Screen { Clock, Text.Fonts, Text.TextBitmap };
    };

    // ---- Blend modes ------------------------------------------------------------------------------

    enum class TPaint { Copy, Darken, Screen, Dodge, ScreenMax, ScreenSoft, Nothing };

    struct TModeCase {
        const char* Name;
        TEffectLayerId Layer;
        // Has no meaning without the layer: mode 1 copies in layers A and B but screens in layer
        // C.
        uint8_t Mode;
        int32_t Number; ///< 3000..3011 blend softly
        TPaint Paint;
    };

    class EffectBlendMode : public EffectDrawTest, public testing::WithParamInterface<TModeCase> { };

    TEST_P(EffectBlendMode, DrawsTheLayerWithTheBlendOfItsMode)
    {
        const TModeCase& row = GetParam();
        test::TEffectFile file;
        TEffectFrame frame { .FrameTime = 10 };
        // Switches all layers off, so that only the row's layer can change the pixel that is
        // checked.
        for (TEffectLayer& layer : frame.Layers)
            layer.Index = -1;
        frame.Layers[static_cast<size_t>(row.Layer)] = { .Index = 0, .Mode = row.Mode };
        file.Frames = { frame };
        file.Bitmaps[static_cast<size_t>(row.Layer)] = { test::SolidBitmap(2, 2, kSource) };
        WriteEffect(row.Number, file);
        TEffectClass effect { Cache, Clock };
        Show(effect, row.Number, kEffectKindFollow, 50, 20);
        // Both masks are passed, because the row's layer may belong to either of them.
        effect.Draw(Screen, 0, 50, 20, kEffectBackLayers | kEffectFrontLayers);

        uint16_t expected = kGround;
        switch (row.Paint) {
        case TPaint::Copy:
            expected = kSource;
            break;
        case TPaint::Darken:
            // Looked up from the ground colour alone: the bitmap's own colour has no part in the
            // result.
            expected = A2Tables().DarkenTable[kGround];
            break;
        case TPaint::Screen:
            expected = Blended(kGround, kSource, TBlendKind::BlendScreen);
            break;
        case TPaint::Dodge:
            expected = Blended(kGround, kSource, TBlendKind::BlendDodge);
            break;
        case TPaint::ScreenMax:
            expected = Blended(kGround, kSource, TBlendKind::BlendScreenMax);
            break;
        case TPaint::ScreenSoft:
            expected = Blended(kGround, kSource, TBlendKind::BlendScreenSoft);
            break;
        case TPaint::Nothing:
            break;
        }
        // Drawn at the point (50, 20), the 2 x 2 bitmap covers x 50 to 51 and y 44 to 45. This is
        // its last pixel, and (52, 46) is the next one on the diagonal, which must stay untouched.
        EXPECT_EQ(At(51, 45), expected); // 24 pixels below the point
        EXPECT_EQ(At(52, 46), kGround);
    }

    // Layer A draws only in modes 1 to 4 among those tried here, and the numbers 3000 to 3011
    // soften its mode 3. Layer B copies in mode 1 and otherwise screens, without softening even
    // for number 3005. The fields are filled by position, so small values of Mode and Number could
    // be swapped without a compile error.
    INSTANTIATE_TEST_SUITE_P(Modes, EffectBlendMode,
        testing::Values(TModeCase { "ACopy", TEffectLayerId::A, 1, 7, TPaint::Copy },
            TModeCase { "ADodge", TEffectLayerId::A, 2, 7, TPaint::Dodge },
            TModeCase { "AScreen", TEffectLayerId::A, 3, 7, TPaint::Screen },
            TModeCase { "AScreenSoftForSpecialNumbers", TEffectLayerId::A, 3, 3005, TPaint::ScreenSoft },
            TModeCase { "AScreenMax", TEffectLayerId::A, 4, 7, TPaint::ScreenMax },
            TModeCase { "AModeZeroNotDrawn", TEffectLayerId::A, 0, 7, TPaint::Nothing },
            TModeCase { "AModeFiveNotDrawn", TEffectLayerId::A, 5, 7, TPaint::Nothing },
            TModeCase { "BCopy", TEffectLayerId::B, 1, 7, TPaint::Copy },
            TModeCase { "BOtherModesScreen", TEffectLayerId::B, 4, 3005, TPaint::Screen },
            TModeCase { "CScreenMax", TEffectLayerId::C, 4, 7, TPaint::ScreenMax },
            TModeCase { "COtherModesScreen", TEffectLayerId::C, 1, 7, TPaint::Screen },
            TModeCase { "DDarkens", TEffectLayerId::D, 11, 7, TPaint::Darken }),
        test::RowName {});

    // ---- Masks and positions ----------------------------------------------------------------------

    /// One frame: layer A (copy, red) at x + 0 and layer B (copy, green) at x + 10; direction 2 shifted.
    test::TEffectFile TwoLayerFile()
    {
        test::TEffectFile file;
        TEffectFrame frame = test::LayerAFrame(10, 0, 1);
        // Ten pixels to the right, so the two bitmaps, each two pixels wide, don't overlap and
        // each can be checked by itself.
        frame.Layers[1] = { .Index = 0, .X = 10, .Mode = 1 };
        file.Frames = { frame };
        file.Bitmaps[0] = { test::SolidBitmap(2, 2, A2RGB(31, 0, 0)) };
        file.Bitmaps[1] = { test::SolidBitmap(2, 2, A2RGB(0, 31, 0)) };
        file.Offsets[2] = { 5, -3 };
        return file;
    }

    TEST_F(EffectDrawTest, BackMaskDrawsLayerBAndFrontMaskTheOthers)
    {
        WriteEffect(8, TwoLayerFile());
        TEffectClass effect { Cache, Clock };
        Show(effect, 8, kEffectKindFollow, 50, 20);
        // Layer B lands at x 50 + 10 and y 20 + 24. Layer A's pixel must still be ground, since
        // the actor is meant to be drawn between this call and the one for the front layers.
        effect.Draw(Screen, 0, 50, 20, kEffectBackLayers);
        EXPECT_EQ(At(60, 44), A2RGB(0, 31, 0));
        EXPECT_EQ(At(50, 44), kGround);
        effect.Draw(Screen, 0, 50, 20, kEffectFrontLayers);
        EXPECT_EQ(At(50, 44), A2RGB(31, 0, 0));
    }

    struct TPlaceCase {
        const char* Name;
        uint8_t Kind;
        uint8_t Direction;
        int32_t LayerAX; ///< where layer A's left column lands
        int32_t LayerAY;
    };

    class EffectPlace : public EffectDrawTest, public testing::WithParamInterface<TPlaceCase> { };

    // The effect starts at (30, 10) but is drawn with the point (80, 60), which tells the kinds
    // apart: a fixed effect keeps its start, a following one takes the point passed to Draw.
    // Direction 2 adds (5, -3), so following gives 80 + 5 and 60 + 24 - 3, or (85, 81), and fixed
    // gives (35, 31).
    TEST_P(EffectPlace, DrawsAtItsPointWithTheDirectionsOffset)
    {
        WriteEffect(8, TwoLayerFile());
        TEffectClass effect { Cache, Clock };
        Show(effect, 8, GetParam().Kind, 30, 10, GetParam().Direction);
        effect.Draw(Screen, GetParam().Direction, 80, 60, kEffectLayerMaskA);
        EXPECT_EQ(At(GetParam().LayerAX, GetParam().LayerAY), A2RGB(31, 0, 0));
        // The pixel diagonally before it is ground, which shows that the checked one is the
        // bitmap's top left corner.
        EXPECT_EQ(At(GetParam().LayerAX - 1, GetParam().LayerAY - 1), kGround);
    }

    INSTANTIATE_TEST_SUITE_P(Kinds, EffectPlace,
        testing::Values(TPlaceCase { "FixedStaysWhereItStarted", kEffectKindFixed, 0, 30, 34 },
            TPlaceCase { "FollowingTakesThePoint", kEffectKindFollow, 0, 80, 84 },
            TPlaceCase { "DirectionOffsetAdded", kEffectKindFollow, 2, 85, 81 },
            TPlaceCase { "FixedWithDirectionOffset", kEffectKindFixed, 2, 35, 31 }),
        test::RowName {});

    TEST_F(EffectDrawTest, BitmapIndexOutsideItsListSkipsTheLayer)
    {
        test::TEffectFile file = TwoLayerFile();
        file.Frames[0].Layers[0].Index = 1; // list A holds one bitmap
        WriteEffect(8, file);
        TEffectClass effect { Cache, Clock };
        Show(effect, 8, kEffectKindFollow, 50, 20);
        effect.Draw(Screen, 0, 50, 20, kEffectBackLayers | kEffectFrontLayers);
        EXPECT_EQ(At(50, 44), kGround);
        // A bad index costs only its own layer; the remaining layers are still drawn.
        EXPECT_EQ(At(60, 44), A2RGB(0, 31, 0));
    }

    // ---- Flight pictures --------------------------------------------------------------------------

    /// A library of `count` 4 x 1 pictures, picture i of colour i + 1, centred on its point.
    void FillLibrary(TA2ImageLib& library, int32_t count)
    {
        library.Clear();
        for (int32_t i = 0; i < count; ++i) {
            auto image = std::make_unique<TA2Image>(4, 1, 0, 0);
            // Blue runs from 1 to 31 and then starts again, while the bits from 10 up count the
            // rounds, so colours stay distinct past 31 pictures. Picture 61 gets blue 61 % 31 + 1
            // = 31 in round 1; without the round it would equal picture 30.
            image->Clear(
                A2RGB(0, 0, static_cast<uint32_t>(i % 31 + 1)) | static_cast<uint16_t>((i / 31) << 10));
            library.AddImage(std::move(image));
        }
    }

    struct TPictureCase {
        const char* Name;
        int32_t Count;
        int32_t Angle;
        int32_t Picture; ///< expected at frame 1
    };

    class FlightPicture : public EffectDrawTest, public testing::WithParamInterface<TPictureCase> { };

    TEST_P(FlightPicture, PicksTheFrameOfItsHeading)
    {
        test::TFakeMagicHost host;
        FillLibrary(host.Library, GetParam().Count);
        TA2ImageLib expected;
        // A second library with the same pictures, so the expected pixel is worked out apart from
        // the one the magic draws from.
        FillLibrary(expected, GetParam().Count);
        TMovingMagicClass magic { host };
        magic.Start({ .Kind = 0,
            .Tick = 0,
            .Image = 1,
            .TargetX = 30,
            .TargetY = 30,
            .SourceX = 3,
            .SourceY = 4,
            .Speed = 0,
            .Angle = GetParam().Angle });
        magic.Update(49); // flight, frame 0
        magic.Update(52); // frame 1
        // Black, to match the ground on which the expected pixel is worked out below.
        Screen.Surface().Clear(0);
        magic.Draw(Screen, 52);
        // Every picture has its own colour: the pixel shows which one was lightened over the black ground.
        uint16_t drawn = At(magic.X(), magic.Y());
        TA2Image ground(4, 1, 0, 0);
        // Lightens the expected picture in the same way, at level 10, so the comparison allows for
        // the change the drawing makes to the colour.
        ground.DrawImageLighten(expected.Items(GetParam().Picture), 0, 0, 10);
        EXPECT_EQ(drawn, ground.Pixel(0, 0));
    }

    // With 32, 40 or 80 pictures, each of the eight headings owns count / 8 in a row, and the
    // heading is the angle / 45. Angle 90 of 32 gives 2 * 4, angle 180 of 40 gives 4 * 5, and
    // angle 270 of 80 gives 6 * 10, each plus 1 for frame 1. With 12 pictures the angle is ignored
    // and frame 1 is picture 1.
    INSTANTIATE_TEST_SUITE_P(Libraries, FlightPicture,
        testing::Values(TPictureCase { "ThirtyTwoPictures", 32, 90, 2 * 4 + 1 },
            TPictureCase { "FortyPictures", 40, 180, 4 * 5 + 1 },
            TPictureCase { "EightyPictures", 80, 270, 6 * 10 + 1 },
            TPictureCase { "OtherCountsPlayTheFrames", 12, 270, 1 }),
        test::RowName {});

    TEST_F(EffectDrawTest, FlightPictureOnlyWhileFlying)
    {
        test::TFakeMagicHost host;
        FillLibrary(host.Library, 10);
        TMovingMagicClass magic { host };
        magic.Start({ .Tick = 0, .Image = 1, .TargetX = 30, .TargetY = 30, .SourceX = 3, .SourceY = 4 });
        Screen.Surface().Clear(0);
        // No update has run yet, so the magic is not in flight and must leave the black buffer as
        // it is.
        magic.Draw(Screen, 0);
        EXPECT_EQ(At(magic.X(), magic.Y()), 0);
        // Taking the library away must affect only the drawing: the update still moves the magic
        // on to phase 1, its flight.
        host.HasLibrary = false; // still flies, unseen
        magic.Update(49);
        magic.Draw(Screen, 49);
        EXPECT_EQ(At(magic.X(), magic.Y()), 0);
        EXPECT_EQ(magic.Phase(), 1);
    }

    // ---- Golden frame -----------------------------------------------------------------------------

    /// A disc of radius r whose colour fades from `inner` at the centre to black at the rim.
    test::TEffectBitmap Glow(int32_t r, uint32_t red, uint32_t green, uint32_t blue)
    {
        test::TEffectBitmap bitmap { 2 * r, 2 * r, {} };
        for (int32_t y = 0; y < 2 * r; ++y)
            for (int32_t x = 0; x < 2 * r; ++x) {
                // The 0.5 measures from pixel centres, because with an even width the middle of
                // the disc falls between two pixels. The result is 0 in the middle and 1 at the
                // rim.
                double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
                // Beyond the rim the value is held at 0, since the square would grow again there:
                // a corner at about 1.41 would get 0.17. Halfway out the factor is 0.25, so a red
                // of 31 becomes 7.
                double f = d >= 1 ? 0 : (1 - d) * (1 - d);
                bitmap.Pixels.push_back(A2RGB(static_cast<uint32_t>(red * f),
                    static_cast<uint32_t>(green * f), static_cast<uint32_t>(blue * f)));
            }
        return bitmap;
    }

    /// A flat ellipse of one colour, for shadows.
    test::TEffectBitmap Ellipse(int32_t width, int32_t height, uint16_t color)
    {
        test::TEffectBitmap bitmap { width, height, {} };
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Maps pixel centres to the range -1 to 1, so one circle test fits any width and
                // height. For width 40 the first column gives 0.5 / 40 * 2 - 1 = -0.975.
                double dx = (x + 0.5) / width * 2 - 1;
                double dy = (y + 0.5) / height * 2 - 1;
                bitmap.Pixels.push_back(dx * dx + dy * dy < 1 ? color : 0);
            }
        return bitmap;
    }

    /// An aura: a darkened shadow (D), a copied ring on the ground behind the actor (B), a screen-blended
    /// glow (A) and a brighter core (C).
    test::TEffectFile AuraFile()
    {
        test::TEffectFile file;
        TEffectFrame frame { .FrameTime = 10 };
        // Each X is minus half the bitmap's width, which centres all four layers on the point. The
        // Y values centre the ring and the shadow on one height and both glows 16 pixels above it:
        // -40 + 24 and -26 + 10 are both -16.
        frame.Layers[0] = { .Index = 0, .X = -24, .Y = -40, .Mode = 3 };
        frame.Layers[1] = { .Index = 0, .X = -20, .Y = -6, .Mode = 1 };
        frame.Layers[2] = { .Index = 0, .X = -10, .Y = -26, .Mode = 4 };
        frame.Layers[3] = { .Index = 0, .X = -16, .Y = -3, .Mode = 0 };
        file.Frames = { frame };
        file.Bitmaps[0] = { Glow(24, 31, 18, 4) };
        file.Bitmaps[1] = { Ellipse(40, 12, A2RGB(6, 20, 28)) };
        file.Bitmaps[2] = { Glow(10, 31, 31, 20) };
        // The colour 1 only has to differ from the 0 around the ellipse, as the darkening does not
        // use it.
        file.Bitmaps[3] = { Ellipse(32, 6, 1) };
        return file;
    }

    /// Eight headings of four frames: a bright head at the point with a fading tail behind it, the tail a
    /// little longer in every frame.
    void FillCometLibrary(TA2ImageLib& library)
    {
        library.Clear();
        // Headings outside and frames inside give picture dir * 4 + frame, the order in which a
        // library of 32 pictures is read during flight.
        for (int32_t dir = 0; dir < 8; ++dir)
            for (int32_t frame = 0; frame < 4; ++frame) {
                // The offset of minus half the size puts the middle of the picture, where the
                // comet's head is, on the drawing point.
                auto image = std::make_unique<TA2Image>(48, 48, -24, -24);
                // Heading 0 points up and the others follow clockwise, because y grows downwards:
                // heading 1 gives -45 degrees, to the upper right.
                double theta = (dir * 45 - 90) * std::numbers::pi / 180;
                // Lengths run from 18 to 24, and 24 is half the picture, so a straight tail just
                // reaches the edge.
                double length = 18 + 2 * frame;
                for (int32_t y = 0; y < 48; ++y)
                    for (int32_t x = 0; x < 48; ++x) {
                        // Distance from the head against the direction of flight, negative in
                        // front of it; the next line gives the distance to the side.
                        double behind = -((x - 24) * std::cos(theta) + (y - 24) * std::sin(theta));
                        double side = std::abs(-(x - 24) * std::sin(theta) + (y - 24) * std::cos(theta));
                        double b = 1 - behind / length;
                        // Keeps a rounded strip: up to 2 pixels in front of the head, ending where
                        // the tail has faded out, and narrowing from 3.5 pixels on either side at
                        // the head to 1 at the end.
                        if (behind < -2 || b <= 0 || side > 1 + 2.5 * b)
                            continue;
                        // In front of the head the value rises above 1, to about 1.11 for length
                        // 18, which would make red 35 and overflow its limit of 31.
                        b = std::min(b, 1.0);
                        image->Bits()[static_cast<size_t>(y * 48 + x)]
                            = A2RGB(static_cast<uint32_t>(12 + 19 * b * b),
                                static_cast<uint32_t>(16 + 15 * b), static_cast<uint32_t>(20 + 10 * b));
                    }
                library.AddImage(std::move(image));
            }
    }

    TEST_F(EffectDrawTest, AuraAndFlyingSpellOverPlainGroundMatchGolden)
    {
        WriteEffect(12, AuraFile());
        TEffectClass aura { Cache, Clock };
        Show(aura, 12, kEffectKindFollow, 110, 52);
        // The three steps must keep this order, back layers, actor, front layers: the actor hides
        // part of the ring but is itself covered by the glow.
        aura.Draw(Screen, 0, 110, 52, kEffectBackLayers);
        Screen.Surface().FillRect({ 106, 36, 114, 76 }, A2RGB(20, 16, 12)); // the actor between the layers
        aura.Draw(Screen, 0, 110, 52, kEffectFrontLayers);

        test::TFakeMagicHost host;
        FillCometLibrary(host.Library);
        TMovingMagicClass spell { host };
        // The way from (1, 4) to (4, 1) leads to the upper right, which agrees with angle 45. That
        // is heading 1, so frame 1 uses picture 1 * 4 + 1 = 5 of the comet library.
        spell.Start({ .Kind = 0,
            .Tick = 0,
            .Image = 1,
            .TargetX = 4,
            .TargetY = 1,
            .SourceX = 1,
            .SourceY = 4,
            .Speed = 10,
            .Angle = 45 });
        // Two updates are needed: the first one begins the flight at frame 0, the second moves on
        // to frame 1.
        spell.Update(49);
        spell.Update(52);
        spell.Draw(Screen, 52);

        // Only this upper left part of the buffer is compared, so whatever the scene draws has to
        // lie inside 160 x 120 to be checked.
        TA2Image view(160, 120, 0, 0);
        Screen.Surface().GetImage(&view, 0, 0);
        // A change to the pictures, positions or blends above alters this view, and the stored
        // image then has to be renewed with it.
        test::ExpectMatchesGolden(view, "effects", "aura_and_spell");
    }

} // namespace
} // namespace kesto
