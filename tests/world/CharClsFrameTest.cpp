// Actor pictures: layer order by sprite group, Lift, tints from the item colour table, the frame cache,
// attack and monster overlays, drawing by DrawMode, hit testing and a golden frame.
#include "world/CharCls.h"

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/support/RowName.h"
#include "tests/world/ActorFixtures.h"
#include "world/ColorPair.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace kesto {
namespace {

    /// Cell (5, 10): with the camera where it starts, world pixels are back-buffer pixels.
    constexpr int32_t kCellX = 5;
    constexpr int32_t kCellY = 10;
    // Column and row 80 of the frame hold the actor's reference point, the pixel that PixelX and
    // PixelY name.
    constexpr int32_t kMiddle = TCharClass::kFrameSize / 2;

    /// The picture's pixel at a point of the 160 x 160 frame it was cropped from; 0 off the picture.
    uint16_t FramePixel(const TA2Image& picture, int32_t fx, int32_t fy)
    {
        // Px and Py say where the crop begins in the frame, so frame points stay comparable
        // between pictures that were cropped differently.
        int32_t x = fx - picture.Px();
        int32_t y = fy - picture.Py();
        if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
            return 0;
        return picture.Pixel(x, y);
    }

    /// The topmost frame row holding `color`.
    std::optional<int32_t> TopRow(const TA2Image& picture, uint16_t color)
    {
        // Rows are scanned downwards, so the first match is the highest one. Adding Py turns the
        // picture row into a frame row.
        for (int32_t y = 0; y < picture.Height(); ++y)
            for (int32_t x = 0; x < picture.Width(); ++x)
                if (picture.Pixel(x, y) == color)
                    return y + picture.Py();
        return std::nullopt;
    }

    /// A back buffer whose every pixel differs from its neighbours, so a ripple shows.
    void FillGradient(TBackScreen& screen)
    {
        TA2Image& surface = screen.Surface();
        for (int32_t y = 0; y < surface.Height(); ++y)
            for (int32_t x = 0; x < surface.Width(); ++x)
                surface.Bits()[static_cast<size_t>(y * surface.Width() + x)] = A2RGB(x % 32, y % 32, 8);
    }

    /// The figure sitting with a (here empty) sign.
    TFeature WithSign()
    {
        TFeature feature = test::FigureFeature();
        // Taking this state into use turns it into sitting and switches the sign on.
        feature.State = TFeature::kStateTitled;
        return feature;
    }

    class CharClsFrameTest : public testing::Test {
    protected:
        std::unique_ptr<TCharClass> Actor(const TFeature& feature, int32_t id = 7)
        {
            auto actor = W.NewActor(feature, id, kCellX, kCellY);
            // The fixture has animation records for this direction; turned to one without records,
            // the actor would find no stand to play.
            actor->Turn(test::kScriptedDirection);
            actor->Update(W.Clock.GameTick());
            return actor;
        }

        // Composes the frame or finds it in the actor's cache, and returns the cached picture
        // itself, so the reference is good only until that slot is reused or the cache is dropped.
        // ASSERT macros need a void function, so a missing picture is reported with EXPECT and an
        // empty image is returned in its place.
        const TA2Image& Built(TCharClass& actor, int32_t frame)
        {
            actor.BuildFrame(frame, W.Clock.GameTick());
            const TA2Image* picture = actor.CurrentFrameImage();
            EXPECT_NE(picture, nullptr);
            return picture != nullptr ? *picture : FNone;
        }

        test::TActorWorldFixture W;

    private:
        TA2Image FNone;
    };

    // ---- Layer order ------------------------------------------------------------------------------

    struct TOrderCase {
        const char* Name;
        // The group is the frame number divided by 500 and the image is the remainder: 1036 is
        // group 2, image 36.
        int32_t Frame;
        bool NineBehind; ///< layer 9 is drawn first, so layer 6 shows where they overlap
    };

    class CharClsOrderTest : public CharClsFrameTest, public testing::WithParamInterface<TOrderCase> { };

    TEST_P(CharClsOrderTest, LayerNineGoesBehindWhereTheGroupTableMarksTheImage)
    {
        const TOrderCase& c = GetParam();
        auto actor = Actor(test::SquaresFeature());
        const TA2Image& picture = Built(*actor, c.Frame);
        // Both squares cover this point, so the colour left there is that of the layer drawn last.
        EXPECT_EQ(FramePixel(picture, kMiddle + 1, kMiddle + 1),
            c.NineBehind ? test::kSquareSixColor : test::kSquareNineColor);
    }

    // Marked images are tried beside unmarked neighbours, such as 36 and 35 in group 2. Frame 536
    // has the same image number as the marked 1036, but its group 1 has no table, so layer 9 stays
    // in front.
    INSTANTIATE_TEST_SUITE_P(Order, CharClsOrderTest,
        testing::Values(TOrderCase { "Frame1036Group2Image36", 1036, true },
            TOrderCase { "Frame1035Group2Image35", 1035, false }, TOrderCase { "Group0Image5", 5, true },
            TOrderCase { "Group0Image6", 6, false }, TOrderCase { "Group1HasNoTable", 536, false },
            TOrderCase { "Group3Image0", 1500, true }, TOrderCase { "Group3Image1", 1501, false },
            TOrderCase { "Group4Image25", 2025, true }, TOrderCase { "Group5HasNoTable", 2500, false }),
        test::RowName {});

    // ---- Lift -------------------------------------------------------------------------------------

    struct TLiftCase {
        const char* Name;
        // From 1 to 31 the value is a height in pixels; at 32 and above the actor stands on the
        // ground.
        uint16_t Lift;
        std::set<int32_t> Raise; ///< how far the layers may stand above their place on the ground
    };

    class CharClsLiftTest : public CharClsFrameTest, public testing::WithParamInterface<TLiftCase> { };

    TEST_P(CharClsLiftTest, LiftRaisesEveryLayerButTheBody)
    {
        const TLiftCase& c = GetParam();
        const uint16_t legs = A2RGB(10, 7, 4);
        const uint16_t blade = A2RGB(20, 22, 24);
        // The unlifted reference. The legs belong to the body and must keep their row; the blade
        // belongs to another layer and has to rise.
        auto grounded = Actor(test::FigureFeature());
        const TA2Image& ground = Built(*grounded, test::kStandFrame);
        TFeature feature = test::FigureFeature();
        feature.Lift = c.Lift;
        // The raise is Lift plus zero or one pixel, depending on the screen's random numbers.
        // Fixed seeds make the runs repeatable, and either result is accepted: Lift 10 may raise
        // the blade by 10 or by 11.
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            W.Screen.Random().Seed(seed);
            auto actor = Actor(feature);
            const TA2Image& lifted = Built(*actor, test::kStandFrame);
            EXPECT_EQ(TopRow(lifted, legs), TopRow(ground, legs));
            ASSERT_TRUE(TopRow(lifted, blade) && TopRow(ground, blade));
            // Rows grow downwards, so the ground row minus the lifted one is the height gained.
            EXPECT_TRUE(c.Raise.contains(*TopRow(ground, blade) - *TopRow(lifted, blade)));
        }
    }

    INSTANTIATE_TEST_SUITE_P(Lift, CharClsLiftTest,
        testing::Values(TLiftCase { "Zero", 0, { 0 } }, TLiftCase { "OneFloats", 1, { 1, 2 } },
            TLiftCase { "TenFloats", 10, { 10, 11 } }, TLiftCase { "ThirtyOneFloats", 31, { 31, 32 } },
            TLiftCase { "ThirtyTwoStandsOnTheGround", 32, { 0 } },
            TLiftCase { "LargeStandsOnTheGround", 60000, { 0 } }),
        test::RowName {});

    // ---- Tints ------------------------------------------------------------------------------------

    struct TTintCase {
        const char* Name;
        uint8_t Color;
    };

    class CharClsTintTest : public CharClsFrameTest, public testing::WithParamInterface<TTintCase> { };

    TEST_P(CharClsTintTest, LayerIsTintedWithItsColourPair)
    {
        const TTintCase& c = GetParam();
        TFeature feature = test::FigureFeature(c.Color);
        feature.Layers[9].Image = 0; // no sash over the clothes
        auto actor = Actor(feature);
        const TA2Image& picture = Built(*actor, test::kStandFrame);
        const TA2Image* clothes = W.SpriteCache.GetImageLib("a10.brv", 0)->Items(test::kStandFrame);
        ASSERT_NE(clothes, nullptr);
        TA2Image want(clothes->Width(), clothes->Height(), 0, 0);
        if (c.Color == 0) {
            want.DrawImage(clothes, 0, 0, true);
        } else {
            // The pair from the table goes through a plain tint call, so the test pins which pair
            // a layer gets, not the arithmetic of tinting.
            TColorPair pair = GetColorPair(c.Color);
            want.DrawImageTint(clothes, 0, 0, pair.Color, pair.Brightness);
        }
        // A layer's own offsets count from the middle of the frame: its pixel (x, y) lands at 80 +
        // Px + x, 80 + Py + y. Columns 1, 3 and 5 of every fifth row are sampled.
        for (int32_t y = 6; y < clothes->Height(); y += 5)
            for (int32_t x = 1; x < 7; x += 2)
                EXPECT_EQ(FramePixel(picture, kMiddle + clothes->Px() + x, kMiddle + clothes->Py() + y),
                    want.Pixel(x, y))
                    << x << "," << y;
    }

    INSTANTIATE_TEST_SUITE_P(Tints, CharClsTintTest,
        testing::Values(TTintCase { "Untinted", 0 }, TTintCase { "PlainBlue", 14 },
            TTintCase { "Brightened", 60 }, TTintCase { "LastEntry", 255 }),
        test::RowName {});

    struct TColorPairCase {
        const char* Name;
        int32_t Index;
        TColorPair Want;
    };

    class ColorPairTest : public testing::TestWithParam<TColorPairCase> { };

    TEST_P(ColorPairTest, EntryByIndex) { EXPECT_EQ(GetColorPair(GetParam().Index), GetParam().Want); }

    // Entries 15 and 16 mark the step from brightness 0 to 3; entry 16 has the same colour as
    // entry 0 and differs only in brightness. Indexes outside 0 to 255 read entry 0 instead of
    // leaving the table.
    INSTANTIATE_TEST_SUITE_P(Entries, ColorPairTest,
        testing::Values(TColorPairCase { "First", 0, { 0x0000, 0 } },
            TColorPairCase { "LastPlain", 15, { 0x7FFF, 0 } },
            TColorPairCase { "FirstBright", 16, { 0x0000, 3 } },
            TColorPairCase { "White", 32, { 0xFFFF, 3 } }, TColorPairCase { "Row48", 48, { 0x667E, 3 } },
            TColorPairCase { "Row144", 150, { 0x0FF7, 3 } },
            TColorPairCase { "BeforeTheLast", 254, { 0x9F41, 3 } },
            TColorPairCase { "Last", 255, { 0x3FEE, 3 } },
            TColorPairCase { "NegativeReadsFirst", -1, { 0x0000, 0 } },
            TColorPairCase { "PastTheEndReadsFirst", 256, { 0x0000, 0 } }),
        test::RowName {});

    // ---- Frame cache ------------------------------------------------------------------------------

    TEST_F(CharClsFrameTest, FrameIsComposedOnceAndFoundAgain)
    {
        auto actor = Actor(test::FigureFeature());
        // The address is kept to compare: frame 3 must come back from the same slot 0. Frame 4 has
        // to take slot 1 in between, or it would overwrite this picture.
        const TA2Image* first = &Built(*actor, 3);
        Built(*actor, 4);
        EXPECT_EQ(actor->SlotFrame(1), 4);
        EXPECT_EQ(&Built(*actor, 3), first);
        EXPECT_EQ(actor->CurrentSlot(), 0);
        EXPECT_EQ(actor->BuiltFrame(), 3);
    }

    TEST_F(CharClsFrameTest, TwelveFramesFillEverySlotBeforeOneIsReplaced)
    {
        auto actor = Actor(test::FigureFeature());
        for (int32_t frame = 0; frame < TCharClass::kFrameSlots; ++frame) {
            Built(*actor, 100 + frame);
            EXPECT_EQ(actor->CurrentSlot(), frame);
        }
        Built(*actor, 200);
        // With the cache full, frame 200 must push out an older picture but not the newest, frame
        // 111 in the last slot. Which of the other eleven goes is left open.
        EXPECT_LT(actor->CurrentSlot(), TCharClass::kFrameSlots - 1);
        EXPECT_EQ(actor->SlotFrame(TCharClass::kFrameSlots - 1), 111);
    }

    TEST_F(CharClsFrameTest, NewAppearanceDropsTheCache)
    {
        auto actor = Actor(test::FigureFeature());
        Built(*actor, 3);
        // Cached pictures carry the old tint, so they must not survive a change of look. -1 marks
        // an empty slot or no built frame, and there is no current picture until the next
        // BuildFrame.
        actor->ChangeFeature(test::FigureFeature(14));
        EXPECT_EQ(actor->BuiltFrame(), -1);
        for (int32_t slot = 0; slot < TCharClass::kFrameSlots; ++slot)
            EXPECT_EQ(actor->SlotFrame(slot), -1);
        EXPECT_EQ(actor->CurrentFrameImage(), nullptr);
    }

    TEST_F(CharClsFrameTest, ActorWithoutLayersGetsAnEmptyPicture)
    {
        // With no layers there is nothing to crop to, so the actor gets a blank 4 x 4 picture
        // rather than null. It has no visible pixel, so even the reference point is not hit.
        auto actor = Actor(TFeature { .Kind = 1, .Sex = 1 });
        const TA2Image& picture = Built(*actor, 3);
        EXPECT_EQ(picture.Width(), 4);
        EXPECT_EQ(picture.Height(), 4);
        EXPECT_FALSE(actor->HitTest(actor->PixelX(), actor->PixelY()));
    }

    // ---- Overlays and layer libraries -------------------------------------------------------------

    TEST_F(CharClsFrameTest, SpecialOverlayShowsOnlyDuringAttacks)
    {
        auto actor = Actor(test::FigureFeature());
        actor->SetSpecialImage(test::kAttackOverlay);
        // Setting the overlay does not show it yet: the standing actor draws none, and the image
        // is picked by a Draw during the attack.
        actor->Draw(W.Clock.GameTick());
        EXPECT_EQ(actor->OverlayImage(), nullptr);
        actor->PlayMotion(30);
        actor->Draw(W.Clock.GameTick());
        EXPECT_NE(actor->OverlayImage(), nullptr);
        // The motion has two frames. Each Update gets a tick late enough to finish one, and
        // leaving the motion clears the overlay's file name.
        W.Clock.AdvanceTicks(100);
        actor->Update(W.Clock.GameTick());
        actor->Update(W.Clock.GameTick() + 100);
        EXPECT_EQ(actor->OverlayFile(), "");
    }

    TEST_F(CharClsFrameTest, LayerLibraryByLetterOfTheSex)
    {
        auto actor = Actor(test::FigureFeature());
        TA2ImageLib* clothes = actor->GetLayerImageLib(0, 0);
        // The actor hands out the cache's own library, not a second copy. Two nulls would also be
        // equal, hence the next check.
        EXPECT_EQ(clothes, W.SpriteCache.GetImageLib("a10.brv", 0));
        EXPECT_NE(clothes, nullptr);
        EXPECT_EQ(actor->GetLayerImageLib(10, 0), nullptr);
        EXPECT_EQ(actor->GetLayerImageLib(-1, 0), nullptr);
        TFeature female = test::FigureFeature();
        female.Sex = 1;
        EXPECT_EQ(Actor(female)->GetLayerImageLib(0, 0), nullptr); // "n10.brv" is not in the folder
    }

    // ---- Drawing by DrawMode ----------------------------------------------------------------------

    enum class TSeen { Drawn, Unchanged, Rippled3, Rippled0 };

    struct TDrawCase {
        const char* Name;
        uint8_t Kind;
        uint8_t DrawMode;
        bool Own;
        TSeen Want;
    };

    class CharClsDrawTest : public CharClsFrameTest, public testing::WithParamInterface<TDrawCase> { };

    TEST_P(CharClsDrawTest, DrawModeDecidesWhoSeesTheActorAndHow)
    {
        const TDrawCase& c = GetParam();
        TFeature feature = c.Kind == 3 ? test::MonsterFeature() : test::FigureFeature();
        feature.DrawMode = c.DrawMode;
        // Actor gives id 7 by default, so 7 makes it the player's own and 99 makes it someone
        // else's.
        W.World.MyId = c.Own ? 7 : 99;
        auto actor = Actor(feature);
        // The background is painted and copied before Draw: the unchanged and rippled cases are
        // judged against the pixels that were there first.
        FillGradient(W.Screen);
        TA2Image before;
        W.Screen.Surface().CopyTo(before);
        actor->Draw(W.Clock.GameTick());
        int32_t x = W.Screen.ToScreenX(actor->PixelX());
        int32_t y = W.Screen.ToScreenY(actor->PixelY());
        uint16_t seen = W.Screen.Surface().Pixel(x, y);
        const TA2Image* picture = actor->CurrentFrameImage();
        ASSERT_NE(picture, nullptr);
        switch (c.Want) {
        case TSeen::Drawn:
            // A monster's picture has offsets counted from the reference point, so that point is
            // pixel (-Px, -Py). A composed figure has offsets within the frame, where the point is
            // the middle.
            EXPECT_EQ(seen,
                c.Kind == 3 ? picture->Pixel(-picture->Px(), -picture->Py())
                            : FramePixel(*picture, kMiddle, kMiddle));
            break;
        case TSeen::Unchanged:
            EXPECT_EQ(seen, before.Pixel(x, y));
            break;
        case TSeen::Rippled3:
            // The ripple shows the background from four columns to the right. The 3 is added to
            // the raw 16-bit value, and the cast brings the int sum back to that width.
            EXPECT_EQ(seen, static_cast<uint16_t>(before.Pixel(x + 4, y) + 3));
            break;
        case TSeen::Rippled0:
            EXPECT_EQ(seen, before.Pixel(x + 4, y));
            break;
        }
    }

    // Mode 1 hides a figure from others and ripples it for its own player, while a monster stays
    // hidden even then. Modes 2 and 3 ripple it for others too, with 3 or nothing added. An
    // unknown mode such as 9 draws nothing, not even for the owner.
    INSTANTIATE_TEST_SUITE_P(DrawModes, CharClsDrawTest,
        testing::Values(TDrawCase { "Normal", 1, 0, false, TSeen::Drawn },
            TDrawCase { "HiddenFromOthers", 1, 1, false, TSeen::Unchanged },
            TDrawCase { "HiddenSeenRippledByItsPlayer", 1, 1, true, TSeen::Rippled3 },
            TDrawCase { "RippledForEveryone", 1, 2, false, TSeen::Rippled3 },
            TDrawCase { "RippledWithoutAdd", 1, 3, false, TSeen::Rippled0 },
            TDrawCase { "UnknownModeNotDrawn", 1, 9, true, TSeen::Unchanged },
            TDrawCase { "MonsterNormal", 3, 0, false, TSeen::Drawn },
            TDrawCase { "MonsterHiddenEvenFromItsPlayer", 3, 1, true, TSeen::Unchanged },
            TDrawCase { "MonsterRippled", 3, 2, false, TSeen::Rippled3 }),
        test::RowName {});

    TEST_F(CharClsFrameTest, MonsterOverlayIsDrawnWhateverTheMode)
    {
        TFeature feature = test::MonsterFeature();
        // Mode 1 hides the monster itself, so the pixel at its reference point stays black while
        // the overlay above it is still drawn.
        feature.DrawMode = 1;
        auto actor = Actor(feature);
        W.Screen.Surface().Clear(0);
        actor->Draw(W.Clock.GameTick());
        ASSERT_NE(actor->OverlayImage(), nullptr);
        // The overlay lies 20 pixels above the reference point, lightening the black there.
        EXPECT_NE(W.Screen.Surface().Pixel(actor->PixelX(), actor->PixelY() - 17), 0);
        EXPECT_EQ(W.Screen.Surface().Pixel(actor->PixelX(), actor->PixelY()), 0);
    }

    TEST_F(CharClsFrameTest, SignAndHealthBarOverTheActor)
    {
        auto actor = Actor(WithSign());
        W.Clock.AdvanceTicks(1); // a bar shown at tick 0 would count as none
        actor->ShowHealthBar(50);
        W.Screen.Surface().Clear(0);
        actor->Draw(W.Clock.GameTick());
        const TA2Image& screen = W.Screen.Surface();
        EXPECT_EQ(screen.Pixel(actor->PixelX() - 18, actor->PixelY() + 31), A2RGB(16, 10, 4));
        // Half of the 20 columns are filled: red runs from -10 to -1 and dark from 0 to 9, so
        // these two checks read both ends of the bar.
        EXPECT_EQ(screen.Pixel(actor->PixelX() - 10, actor->PixelY() - 36), A2RGB(22, 5, 5));
        EXPECT_EQ(screen.Pixel(actor->PixelX() + 9, actor->PixelY() - 36), A2RGB(5, 5, 5));
    }

    // ---- Hit test ---------------------------------------------------------------------------------

    struct THitCase {
        const char* Name;
        uint8_t Kind;
        int32_t Dx; ///< from the reference point
        int32_t Dy;
        bool Want;
    };

    class CharClsHitTest : public CharClsFrameTest, public testing::WithParamInterface<THitCase> { };

    // Column 0 and row 0 of the monster's picture do not count as hits. Dx -10 is column 0 and
    // misses, -9 is column 1 and hits, and 9 is column 19, the last of the 20, and hits as well.
    TEST_P(CharClsHitTest, PointOnAVisiblePixelHits)
    {
        const THitCase& c = GetParam();
        auto actor = Actor(c.Kind == 3 ? test::MonsterFeature() : test::FigureFeature());
        actor->Draw(W.Clock.GameTick());
        EXPECT_EQ(actor->HitTest(actor->PixelX() + c.Dx, actor->PixelY() + c.Dy), c.Want);
    }

    // The monster's block covers -10..9 x -8..7 around the reference point.
    INSTANTIATE_TEST_SUITE_P(Hits, CharClsHitTest,
        testing::Values(THitCase { "MonsterMiddle", 3, 0, 0, true },
            THitCase { "MonsterLeftColumn", 3, -10, 0, false },
            THitCase { "MonsterNextColumn", 3, -9, 0, true }, THitCase { "MonsterTopRow", 3, 0, -8, false },
            THitCase { "MonsterNextRow", 3, 0, -7, true }, THitCase { "MonsterRightEdge", 3, 9, 0, true },
            THitCase { "MonsterPastTheRight", 3, 10, 0, false }, THitCase { "FigureBody", 1, 0, 0, true },
            THitCase { "FigureBesideTheHead", 1, -11, -18, false },
            THitCase { "FigureFarAway", 1, 60, 0, false }),
        test::RowName {});

    TEST_F(CharClsFrameTest, MonsterNotDrawnYetIsNotHit)
    {
        // Actor updates but does not draw, and the hit test needs the picture that Draw prepares
        // for a monster.
        auto actor = Actor(test::MonsterFeature());
        EXPECT_FALSE(actor->HitTest(actor->PixelX(), actor->PixelY()));
    }

    // ---- Golden frame -----------------------------------------------------------------------------

    TEST_F(CharClsFrameTest, LayeredTintedActorMatchesGolden)
    {
        auto actor = Actor(test::FigureFeature(60, 86));
        W.Clock.AdvanceTicks(1);
        actor->ShowHealthBar(65);
        TA2Image& surface = W.Screen.Surface();
        // A checkerboard of 8-pixel squares shows through wherever the composed picture is
        // transparent, so wrongly covered or missing pixels change the image.
        for (int32_t y = 0; y < surface.Height(); ++y)
            for (int32_t x = 0; x < surface.Width(); ++x)
                surface.Bits()[static_cast<size_t>(y * surface.Width() + x)]
                    = (x / 8 + y / 8) % 2 == 0 ? A2RGB(6, 14, 5) : A2RGB(7, 16, 6);
        actor->Draw(W.Clock.GameTick());
        TA2Image view(96, 96, 0, 0);
        // Places the reference point at (48, 60) of the view, which leaves room above for the
        // health bar: 36 pixels higher is row 24.
        surface.GetImage(
            &view, W.Screen.ToScreenX(actor->PixelX()) - 48, W.Screen.ToScreenY(actor->PixelY()) - 60);
        test::ExpectMatchesGolden(view, "actors", "layered_tinted");
    }

} // namespace
} // namespace kesto
