// Tests of the actor list: recycling, scene order, hit testing, free cells and the assistant's look-ups.
#include "world/CharList.h"

#include "gfx/A2Color.h"
#include "net/WorldRecords.h"
#include "tests/support/RowName.h"
#include "tests/world/ActorFixtures.h"
#include "tools/ImageLibraryWriter.h"
#include "world/ObjectDataList.h"
#include "world/clmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include <string>
#include <vector>

namespace kesto::test {

namespace {

    constexpr uint16_t kItemColor = A2RGB(20, 10, 5);
    /// The item image: a 12 x 12 block (library widths are multiples of 4).
    constexpr int32_t kItemSide = 12;
    // The number picks the library by file name: 3 goes with sprite/x3.brv, as 4 does with
    // sprite/x4.brv. Change it only together with the name written in TSceneFolder.
    constexpr int32_t kDoorImage = 3;
    constexpr int32_t kDoorSide = 8;
    /// "x4.brv": four frames of one object.
    constexpr int32_t kFountainImage = 4;
    constexpr uint16_t kFountainFrames = 4;

    // A square filled with one colour. Pixels must hold Width times Height entries, so a side of
    // 12 gives 144. Px and Py are the picture's own offset, which the callers here leave at 0.
    TLibraryImage Block(int32_t side, int32_t px, int32_t py, uint16_t color)
    {
        return TLibraryImage { .Width = side,
            .Height = side,
            .Px = px,
            .Py = py,
            .Pixels = std::vector<uint16_t>(static_cast<size_t>(side * side), color) };
    }

    void WriteLibrary(const TTempDir& dir, const std::string& name, const std::vector<TLibraryImage>& images)
    {
        auto bytes = EncodeImageLibrary(images, TImageLibraryKind::Color16);
        // A failed ASSERT leaves only this helper. The caller carries on without the file, so
        // later failures in the same test may just follow from this one.
        ASSERT_TRUE(bytes.has_value());
        dir.Write(name, std::string(bytes->begin(), bytes->end()));
    }

    /// The item library and a door's one-frame library, written before the sprite cache reads the folder.
    struct TSceneFolder {
        explicit TSceneFolder(const TTempDir& dir)
        {
            WriteLibrary(dir, "item.brv", { Block(kItemSide, 0, 0, kItemColor) });
            WriteLibrary(dir, "sprite/x3.brv", { Block(kDoorSide, 0, 0, A2RGB(5, 25, 5)) });
            std::vector<TLibraryImage> frames;
            for (uint16_t frame = 0; frame < kFountainFrames; ++frame)
                frames.push_back(Block(kDoorSide, 0, 0, A2RGB(1 + frame, 1, 1)));
            // Each of the four frames differs in its first colour part, 1 to 4. FramesShown does
            // not rely on that; it tells frames apart by their address in the library.
            WriteLibrary(dir, "sprite/x4.brv", frames);
        }
    };

    // The members are built in the order they are declared, and that order matters: W makes the
    // folder, Folder fills it, Sprites and Services are built on both, and List comes last because
    // it takes Services and Objects. Moving Folder below Sprites would break the rule that the
    // files exist before the cache is made.
    class CharListTest : public ::testing::Test {
    protected:
        TActorWorldFixture W;
        TSceneFolder Folder { W.Dir };
        TBrvClass Sprites { ".\\sprite\\", W.Files, W.Boxes, W.Clock, W.Memory };
        TActorServices Services { W.Clock, Sprites, W.Animater, W.EffectCache, W.ViewImages, W.Screen, W.Map,
            W.World };
        TObjectDataList Objects { W.Files };
        TCharList List { Services, Objects, W.Text.Fonts };

        TFeature Dead()
        {
            TFeature feature = MonsterFeature();
            feature.State = TFeature::kStateDead;
            return feature;
        }

        // The three zeros are the play mode, the first frame and the last frame, so the door stays
        // on the one frame its library has. The id matters too: its class decides whether the door
        // blocks its cell and whether it is drawn.
        TDynamicObject& AddDoor(int32_t id, int32_t x, int32_t y, const TDynamicObjectShape& shape = {})
        {
            return List.AddDynamicObject("door", id, shape, 0, 0, 0, kDoorImage, x, y);
        }
    };

    // Ids in the list's present order, which is not always the order of arrival, since dead actors
    // are moved forward for drawing.
    std::vector<int32_t> ActorIds(const TCharList& list)
    {
        std::vector<int32_t> ids;
        for (const auto& actor : list.Actors())
            ids.push_back(actor->Id());
        return ids;
    }

    TEST_F(CharListTest, RemovedObjectsAreReusedByTheNextArrival)
    {
        TCharClass& first = List.AddActor("a", 10001, MonsterFeature(), 10, 10, 4);
        List.AddActor("b", 10002, MonsterFeature(), 11, 10, 4);
        List.RemoveActor(10001);
        EXPECT_EQ(List.FindActor(10001), nullptr);
        TCharClass& third = List.AddActor("c", 10003, MonsterFeature(), 12, 10, 4);
        // Comparing addresses proves the reuse: the third arrival must be the very object the
        // first one left, so two objects are enough for three arrivals.
        EXPECT_EQ(&third, &first);
        EXPECT_EQ(List.Actors().size(), 2u);
        EXPECT_EQ(List.FindActor(10003), &first);

        TItemClass& item = List.AddItem("apple", 2, 0, 0, 5, 5, 501);
        List.RemoveItem(501);
        // The reference is still read after RemoveItem. This works because the list keeps the
        // removed object and only resets it; deleting it there would leave this reference
        // dangling.
        EXPECT_FALSE(item.Active());
        EXPECT_EQ(item.ItemKind(), TItemClass::kKindOrdinary);
        EXPECT_EQ(item.Id(), 0);
        EXPECT_EQ(&List.AddItem("pear", 6, 0, 0, 6, 6, 502), &item);
        EXPECT_EQ(List.Items().size(), 1u);

        TDynamicObject& door = AddDoor(10005, 3, 3);
        List.RemoveDynamicObject(10005);
        EXPECT_TRUE(door.Name().empty());
        // Both ids are of class 5, but the reuse does not ask for the same id: 10015 takes over
        // the object that 10005 left.
        EXPECT_EQ(&AddDoor(10015, 4, 4), &door);
        EXPECT_EQ(List.DynamicObjects().size(), 1u);
    }

    // AddActor does not look for an id already in the list. Look-up and removal both take the
    // earliest match, so one RemoveActor uncovers the second object, the one at x = 11.
    TEST_F(CharListTest, SecondArrivalWithAnIdAddsAnObjectAndLookUpsFindTheFirst)
    {
        TCharClass& first = List.AddActor("a", 10001, MonsterFeature(), 10, 10, 4);
        List.AddActor("a", 10001, MonsterFeature(), 11, 10, 4);
        EXPECT_EQ(List.Actors().size(), 2u);
        EXPECT_EQ(List.FindActor(10001), &first);
        List.RemoveActor(10001);
        ASSERT_NE(List.FindActor(10001), nullptr);
        EXPECT_EQ(List.FindActor(10001)->CellX(), 11);
    }

    TEST_F(CharListTest, ClearEmptiesEveryListForTheNextMap)
    {
        List.AddActor("a", 10001, MonsterFeature(), 10, 10, 4);
        List.AddItem("apple", 2, 0, 0, 5, 5, 501);
        AddDoor(10005, 3, 3);
        List.StartMovingMagic(TMovingMagicLaunch { .SourceX = 1, .SourceY = 1, .Speed = 10 });
        List.Clear();
        EXPECT_EQ(List.FindActor(10001), nullptr);
        EXPECT_EQ(List.FindItem(501), nullptr);
        EXPECT_EQ(List.FindDynamicObject(10005), nullptr);
        EXPECT_TRUE(List.FlyingMagic().empty());
        // Cell (3, 3) was blocked by door 10005, so this also shows that a cleared object no
        // longer blocks.
        EXPECT_TRUE(List.IsCellFree(3, 3));
    }

    TEST_F(CharListTest, DeadActorsMoveToTheFrontSoTheyAreDrawnFirst)
    {
        List.AddActor("a", 10001, MonsterFeature(), 10, 10, 4);
        List.AddActor("b", 10002, Dead(), 10, 10, 4);
        List.AddActor("c", 10003, MonsterFeature(), 11, 10, 4);
        List.AddActor("d", 10004, Dead(), 11, 10, 4);
        List.DrawScene(W.Clock.GameTick());
        // The order fits swapping each dead actor with the first place not yet held by a dead one:
        // 1, 2, 3, 4 becomes 2, 1, 3, 4 and then 2, 4, 3, 1. The dead keep their order of arrival,
        // while the living need not.
        EXPECT_EQ(ActorIds(List), (std::vector<int32_t> { 10002, 10004, 10003, 10001 }));
    }

    TEST_F(CharListTest, LivingActorCoversADeadOneAddedAfterIt)
    {
        // Clears, updates and draws, then returns a copy of the pixels, so that two scenes can be
        // compared after the surface has been drawn over. The clock stands still between the
        // calls, which keeps the man's picture from moving on by itself.
        auto draw = [this] {
            W.Screen.Surface().Clear(0);
            List.UpdateAll(W.Clock.GameTick());
            List.DrawScene(W.Clock.GameTick());
            auto bits = W.Screen.Surface().Bits();
            return std::vector<uint16_t>(bits.begin(), bits.end());
        };
        List.AddActor("man", 10001, FigureFeature(), 10, 10, kScriptedDirection);
        std::vector<uint16_t> alone = draw();
        // The wolf arrives later and in the same cell, so plain list order would paint it over the
        // man.
        List.AddActor("wolf", 10002, Dead(), 10, 10, kScriptedDirection);
        std::vector<uint16_t> both = draw();
        const uint16_t skin = A2RGB(28, 21, 15);
        // Without any skin pixel the loop below would check nothing and still pass.
        ASSERT_GT(std::count(alone.begin(), alone.end(), skin), 0);
        ASSERT_NE(alone, both) << "the dead monster shows somewhere";
        for (size_t i = 0; i < alone.size(); ++i) {
            if (alone[i] == skin) {
                ASSERT_EQ(both[i], skin) << i;
            }
        }
    }

    struct TRowCase {
        int32_t PixelY;
        int32_t Row;
    };

    class SceneRowTest : public ::testing::TestWithParam<TRowCase> { };

    // Cell y has its reference point at 24y - 12; an actor walking down from row 10 to row 11 starts a
    // cell behind (offset -24) and joins row 11 once less than half a cell is left. Above the map's top
    // the division truncates toward zero: the cell above row 0 still counts as row 0.
    TEST_P(SceneRowTest, ActorIsDrawnWithTheRowItsPointFallsInto)
    {
        EXPECT_EQ(SceneRow(GetParam().PixelY), GetParam().Row);
    }

    // The values agree with (PixelY + 23) / 24, cut toward zero. 252 gives 275 / 24 = 11, 241
    // gives 264 / 24 = 11, but 240 gives 263 / 24 = 10. Above the map -46 gives -23 / 24 = 0 and
    // -47 gives -24 / 24 = -1, so row 0 takes in almost twice as many pixels as the others.
    INSTANTIATE_TEST_SUITE_P(Rows, SceneRowTest,
        ::testing::Values(TRowCase { 24 * 11 - 12, 11 }, TRowCase { 24 * 11 - 12 - 24, 10 },
            TRowCase { 24 * 11 - 12 - 12, 10 }, TRowCase { 24 * 11 - 12 - 11, 11 },
            TRowCase { 24 * 0 - 12, 0 }, TRowCase { -13, 0 }, TRowCase { -36, 0 }, TRowCase { -46, 0 },
            TRowCase { -47, -1 }, TRowCase { -70, -1 }, TRowCase { -71, -2 }));

    // Ties the row arithmetic to a real actor: its own PixelY, not a number written by hand, must
    // lead back to row 11.
    TEST_F(CharListTest, StandingActorIsInTheRowOfItsCell)
    {
        TCharClass& actor = List.AddActor("a", 10001, FigureFeature(), 10, 11, kScriptedDirection);
        List.UpdateAll(W.Clock.GameTick());
        EXPECT_EQ(SceneRow(actor.PixelY()), 11);
    }

    struct TTopRowCase {
        const char* Name;
        int32_t CellY;
        bool Drawn;
    };

    class CharListTopRowTest : public CharListTest, public ::testing::WithParamInterface<TTopRowCase> { };

    // With the map's centre on row 12 the scene starts at row 0; an actor drawn there starts its pending
    // effect.
    TEST_P(CharListTopRowTest, ActorJustAboveTheTopRowIsDrawnWithIt)
    {
        // The expected rows hold only for this centre. If the fixture's map is ever centred
        // elsewhere, the test stops here and not with a puzzling effect count.
        ASSERT_EQ(W.Map.CenterY(), 12);
        TCharClass& actor
            = List.AddActor("a", 10001, FigureFeature(), 10, GetParam().CellY, kScriptedDirection);
        // The pending effect serves as the sign of drawing. It becomes a running effect only when
        // the actor is drawn, so the count tells drawn from skipped without looking at pixels.
        actor.SetPendingEffect(5, 0);
        List.UpdateAll(W.Clock.GameTick());
        List.DrawScene(W.Clock.GameTick());
        EXPECT_EQ(actor.Effects().Count(), GetParam().Drawn ? 1 : 0);
    }

    // Cell -1 has its point at -36, which SceneRow still puts in row 0, so it is drawn. Cell -2
    // has its point at -60, which falls in row -1, before the first row of the scene.
    INSTANTIATE_TEST_SUITE_P(Rows, CharListTopRowTest,
        ::testing::Values(TTopRowCase { .Name = "RowZero", .CellY = 0, .Drawn = true },
            TTopRowCase { .Name = "OneCellAbove", .CellY = -1, .Drawn = true },
            TTopRowCase { .Name = "TwoCellsAbove", .CellY = -2, .Drawn = false }),
        RowName {});

    // Class is the remainder of (Id - 10000) by ten, and it keeps the sign of a negative
    // difference. Blocking goes with class 5. Listed depends on another remainder, by four, which
    // must be 1.
    struct TIdCase {
        int64_t Id;
        int32_t Class;
        bool Blocking;
        bool Listed;
    };

    class IdClassTest : public ::testing::TestWithParam<TIdCase> { };

    TEST_P(IdClassTest, RemaindersOfTheIdMinusTenThousand)
    {
        const TIdCase& c = GetParam();
        EXPECT_EQ(IdClass(c.Id), c.Class);
        EXPECT_EQ(IsBlockingObjectId(c.Id), c.Blocking);
        EXPECT_EQ(IsListedMonsterId(c.Id), c.Listed);
    }

    // 10005 gives 5 by ten and 1 by four, so it both blocks and is listed. 10015 also gives 5 by
    // ten but 3 by four, so it only blocks. 9995 gives -5, which does not count as 5. The largest
    // 32-bit id still comes out as 5 because the subtraction is done in 64 bits.
    INSTANTIATE_TEST_SUITE_P(Ids, IdClassTest,
        ::testing::Values(TIdCase { 10005, 5, true, true }, TIdCase { 10015, 5, true, false },
            TIdCase { 10007, 7, false, false }, TIdCase { 10000, 0, false, false },
            TIdCase { 10001, 1, false, true }, TIdCase { 9995, -5, false, false },
            TIdCase { 5, -5, false, false }, TIdCase { 4294967295, 5, true, false }));

    TEST_F(CharListTest, BlockingObjectBlocksItsCellAndShapeCellsOthersBlockNothing)
    {
        TDynamicObjectShape shape;
        // Count says how many offsets are in use. They are relative to the object's own cell: from
        // (20, 20) they reach (21, 20) and (19, 18), and the own cell is blocked as well.
        shape.Count = 2;
        shape.Offsets[0] = { 1, 0 };
        shape.Offsets[1] = { -1, -2 };
        AddDoor(10005, 20, 20, shape);
        AddDoor(10007, 30, 30, shape);
        struct TCell {
            int32_t X, Y;
            bool Free;
        };
        // (22, 20) and (20, 21) are neighbours outside the shape. The object at (30, 30) has the
        // same shape, but its id is of class 7, so neither its cell nor its shape cell is blocked.
        for (const TCell& cell : { TCell { 20, 20, false }, TCell { 21, 20, false }, TCell { 19, 18, false },
                 TCell { 22, 20, true }, TCell { 20, 21, true }, TCell { 30, 30, true },
                 TCell { 31, 30, true } })
            EXPECT_EQ(List.IsCellFree(cell.X, cell.Y), cell.Free) << cell.X << "," << cell.Y;
    }

    TEST_F(CharListTest, ActorsAndStandingItemsBlockOrdinaryItemsDoNot)
    {
        List.AddActor("a", 10001, MonsterFeature(), 10, 10, 4);
        List.AddItem("stone", TItemClass::kKindStanding, 0, 0, 12, 10, 501);
        List.AddItem("apple", TItemClass::kKindOrdinary, 0, 0, 14, 10, 502);
        EXPECT_FALSE(List.IsCellFree(10, 10));
        EXPECT_FALSE(List.IsCellFree(12, 10));
        EXPECT_TRUE(List.IsCellFree(14, 10));
        // The list keeps removed actors for reuse, so the cell check has to pass over them.
        List.RemoveActor(10001);
        EXPECT_TRUE(List.IsCellFree(10, 10));
    }

    TEST_F(CharListTest, InvisibleObjectClassIsNotDrawnButIsUnderTheMouse)
    {
        TDynamicObject& hidden = AddDoor(10007, 10, 10);
        // A picture is chosen only after more than 15 ticks, so 20 are enough for the first one.
        W.Clock.AdvanceTicks(20);
        List.UpdateAll(W.Clock.GameTick());
        // Rules out the wrong reason for an empty screen: an object without a picture would leave
        // it blank too.
        ASSERT_NE(hidden.CurrentImage(), nullptr);
        // The door's block lies at its point (PixelX, PixelY), right and below.
        List.HitTest(hidden.PixelX() + 3, hidden.PixelY() + 3);
        EXPECT_EQ(List.MouseObjectId(), 10007);
        W.Screen.Surface().Clear(0);
        List.DrawScene(W.Clock.GameTick());
        for (uint16_t pixel : W.Screen.Surface().Bits())
            ASSERT_EQ(pixel, 0);
        // The counter-check: a door of class 5 in the same cell must show, so the blank screen
        // above came from the class and not from the place or the camera.
        AddDoor(10005, 10, 10);
        // The later time is passed in directly while the clock stays put. 16 is the smallest step
        // that lets the new door take its first picture.
        List.UpdateAll(W.Clock.GameTick() + 16);
        List.DrawScene(W.Clock.GameTick() + 16);
        EXPECT_NE(std::count(W.Screen.Surface().Bits().begin(), W.Screen.Surface().Bits().end(), 0),
            static_cast<std::ptrdiff_t>(W.Screen.Surface().Bits().size()));
    }

    class DynamicFramesTest : public CharListTest {
    protected:
        /// The frame shown after each of `updates` updates 16 ticks apart, -1 for none.
        std::vector<int32_t> FramesShown(TDynamicObject& object, int32_t updates)
        {
            // Each round first moves the clock one tick past the frame time, since an update at
            // exactly kFrameTicks changes nothing. The frame number is then found by comparing the
            // address of the object's current image with the items of its library, so the library
            // must come from the same sprite cache the object uses.
            std::vector<int32_t> shown;
            for (int32_t update = 0; update < updates; ++update) {
                W.Clock.AdvanceTicks(TDynamicObject::kFrameTicks + 1);
                List.UpdateAll(W.Clock.GameTick());
                const TA2ImageLib* library = Sprites.GetImageLib(object.LibraryName(), W.Clock.GameTick());
                int32_t frame = -1;
                for (int32_t i = 0; library != nullptr && i < library->Count(); ++i)
                    if (object.CurrentImage() != nullptr && library->Items(i) == object.CurrentImage())
                        frame = i;
                shown.push_back(frame);
            }
            return shown;
        }

        // Plays frames 1 to 2 of the four, leaving one unused at either end, so a range that is
        // off by one shows up as 0 or 3. Mode 0 plays once and mode 1 loops.
        TDynamicObject& AddFountain(uint8_t mode)
        {
            return List.AddDynamicObject("fountain", 10005, {}, mode, 1, 2, kFountainImage, 5, 5);
        }
    };

    TEST_F(DynamicFramesTest, PlayedOnceStaysOnTheLastFrame)
    {
        // The first update shows frame 1 and the second frame 2. Three more updates show that it
        // neither wraps nor runs on to frame 3.
        EXPECT_EQ(FramesShown(AddFountain(0), 5), (std::vector<int32_t> { 1, 2, 2, 2, 2 }));
    }

    TEST_F(DynamicFramesTest, LoopReturnsToTheFirstFrame)
    {
        // The loop starts at a random frame 0 .. 5 and has joined frames 1 .. 2 by the third update.
        std::vector<int32_t> shown = FramesShown(AddFountain(1), 7);
        // Only two values are allowed and neighbours must differ, so from here on the frames must
        // alternate. Which of the two comes first is left open because of the random start.
        for (size_t i = 2; i < shown.size(); ++i) {
            EXPECT_TRUE(shown[i] == 1 || shown[i] == 2) << i;
            EXPECT_NE(shown[i], shown[i - 1]) << i;
        }
    }

    TEST_F(DynamicFramesTest, UnknownModeShowsNothing)
    {
        EXPECT_EQ(FramesShown(AddFountain(2), 3), (std::vector<int32_t> { -1, -1, -1 }));
    }

    TEST_F(DynamicFramesTest, FrameChangesOnlyAfterMoreThan15Ticks)
    {
        TDynamicObject& object = AddFountain(0);
        FramesShown(object, 1);
        int32_t shownAt = object.LastFrameTick();
        // Exactly the frame time, one tick less than FramesShown uses, so the update must leave
        // the frame alone.
        W.Clock.AdvanceTicks(TDynamicObject::kFrameTicks);
        List.UpdateAll(W.Clock.GameTick());
        EXPECT_EQ(object.LastFrameTick(), shownAt);
        // Frame 1 is the one on show after a single update, as in the test of playing once. The
        // counter already stands at the frame to be shown next.
        EXPECT_EQ(object.CurrentFrame(), 2);
    }

    TEST_F(DynamicFramesTest, StateChangeReachesAClearedObjectToo)
    {
        AddFountain(0);
        List.RemoveDynamicObject(10005);
        // Mode, first frame and last frame, sent to an id that has just been removed. The change
        // has to reach the object that is kept for reuse, which is why the test reads it from the
        // list and not through a look-up.
        List.SetDynamicObjectFrames(10005, 1, 0, 3);
        const TDynamicObject& object = *List.DynamicObjects().front();
        EXPECT_EQ(object.PlayMode(), 1);
        EXPECT_EQ(object.FirstFrame(), 0);
        EXPECT_EQ(object.LastFrame(), 3);
    }

    TEST_F(CharListTest, LaterOfTwoItemsUnderTheMouseWins)
    {
        const TItemClass& first = List.AddItem("apple", 2, 0, 0, 10, 10, 501);
        List.AddItem("pear", 2, 0, 0, 10, 10, 502);
        List.AddItem("plum", 2, 0, 0, 12, 10, 503);
        // The picture is centred on the item's point; its first column and row do not count.
        int32_t left = first.PixelX() - kItemSide / 2;
        int32_t top = first.PixelY() - kItemSide / 2;
        struct TPoint {
            int32_t X, Y, Item;
        };
        // Of the 12 columns and rows, offsets 1 to 11 count; 0 and 12 miss. Where apple and pear
        // overlap, the later pear is found. The last point lies two cells of 32 pixels further
        // right, on the plum. An id of 0 means no item.
        for (const TPoint& point : { TPoint { left + 4, top + 4, 502 }, TPoint { left + 1, top + 1, 502 },
                 TPoint { left, top + 4, 0 }, TPoint { left + 4, top, 0 },
                 TPoint { left + kItemSide, top + 4, 0 },
                 TPoint { left + kItemSide - 1, top + kItemSide - 1, 502 },
                 TPoint { left + 64 + 4, top + 4, 503 } }) {
            List.HitTest(point.X, point.Y);
            EXPECT_EQ(List.MouseItemId(), point.Item) << point.X - left << "," << point.Y - top;
        }
    }

    TEST(CharListNameColorTest, TableOfNameColours)
    {
        struct TCase {
            int32_t Index;
            uint16_t Color;
        };
        // 102 and 121 sit just outside the coloured indices 103 and 120 and give white, like the
        // negative index. An unknown index therefore still gives a readable colour.
        for (const TCase& c : { TCase { 0, A2RGB(31, 31, 31) }, TCase { 99, A2RGB(31, 31, 31) },
                 TCase { 102, A2RGB(31, 31, 31) }, TCase { 103, 0x7C00 }, TCase { 110, 0x3FE2 },
                 TCase { 120, 0xD7C0 }, TCase { 121, A2RGB(31, 31, 31) }, TCase { -5, A2RGB(31, 31, 31) } })
            EXPECT_EQ(NameColor(c.Index), c.Color) << c.Index;
    }

    // The search takes list order, not the nearest. Within 4 cells the bear at distance 4 wins
    // over the wolf at distance 2, because it was added earlier; within 2 cells only the wolf is
    // left. Within 1 cell there are just the player, the class 0 guard and a dead wolf, and none
    // of them counts.
    TEST_F(CharListTest, AssistantFindsTheFirstLivingStrangerInRange)
    {
        W.World.MyId = 10011;
        W.World.MyX = 10;
        W.World.MyY = 10;
        List.AddActor("me", 10011, MonsterFeature(), 10, 10, 4);
        List.AddActor("guard", 10010, MonsterFeature(), 11, 10, 4); // class 0: never targeted
        List.AddActor("wolf,old", 10021, Dead(), 11, 10, 4);
        List.AddActor("bear", 10031, MonsterFeature(), 14, 10, 4);
        List.AddActor("wolf,young", 10041, MonsterFeature(), 12, 10, 4);
        ASSERT_NE(List.FindActorInRange(4), nullptr);
        EXPECT_EQ(List.FindActorInRange(4)->Id(), 10031);
        EXPECT_EQ(List.FindActorInRange(2)->Id(), 10041);
        EXPECT_EQ(List.FindActorInRange(1), nullptr);
        ASSERT_NE(List.FindActorByNameInRange("wolf", 4), nullptr);
        EXPECT_EQ(List.FindActorByNameInRange("wolf", 4)->Id(), 10041);
        // Names are compared by the part before the comma. The living wolf is found as "wolf",
        // while the full "wolf,young" matches nobody.
        EXPECT_EQ(List.FindActorByNameInRange("wolf,young", 4), nullptr);
    }

    TEST_F(CharListTest, MonsterNamesListTheListedClassOnly)
    {
        W.World.MyId = 10001;
        List.AddActor("me", 10001, MonsterFeature(), 10, 10, 4);
        List.AddActor("wolf,old", 10021, MonsterFeature(), 11, 10, 4);
        List.AddActor("bear", 10022, MonsterFeature(), 11, 10, 4); // (id - 10000) mod 4 = 2
        List.AddActor("ghost", 10040, MonsterFeature(), 11, 10, 4); // class 0
        List.AddActor("trader", 10025, FigureFeature(), 11, 10, 4); // not a monster
        List.AddActor(",", 10029, MonsterFeature(), 11, 10, 4); // an empty name
        List.AddActor("boar", 10033, MonsterFeature(), 11, 10, 4);
        // Names are cut at the comma, kept in list order and each ended with a line break. 10021
        // and 10033 leave 1 when divided by four after taking off 10000. So do 10001, 10025 and
        // 10029, which are dropped for other reasons: the player's own id, not a monster, and an
        // empty name.
        EXPECT_EQ(List.ListMonsterNames(), "wolf\r\nboar\r\n");
    }

    TEST_F(CharListTest, PositionHoldEndsAtTheNextUpdateAfterACheck)
    {
        std::array<uint8_t, TCharList::kCheckBytes> check {};
        List.HoldPositions(check);
        List.UpdateAll(W.Clock.GameTick());
        EXPECT_TRUE(W.World.HoldPositions);
        // One non-zero byte is enough to make the difference: the same two calls kept the hold a
        // moment ago and now end it. The index needs kCheckBytes to be at least 16.
        check[15] = 1;
        List.HoldPositions(check);
        List.UpdateAll(W.Clock.GameTick());
        EXPECT_FALSE(W.World.HoldPositions);
    }

} // namespace

} // namespace kesto::test

namespace kesto::test {

namespace {

    struct TLabelCase {
        const char* MapFile;
        const char* Text;
        bool Drawn;
    };

    class MapLabelsTest : public CharListTest, public ::testing::WithParamInterface<TLabelCase> { };

    // Label 6 belongs to cell (255, 221) of the southern map; the file name may be spelled in capitals.
    TEST_P(MapLabelsTest, LabelsShowOnTheSouthernMapOnly)
    {
        // The map file is nothing but a header: the BRVMAP2 mark and the number 1000 twice, low
        // byte first, as 0xE8 and 0x03. Both the load and the centre use the label's cell.
        const TLabelCase& c = GetParam();
        std::string header(TMap::kHeaderSize, '\0');
        header.replace(0, 7, "BRVMAP2");
        header[20] = static_cast<char>(1000 & 0xFF);
        header[21] = static_cast<char>(1000 >> 8);
        header[24] = header[20];
        header[25] = header[21];
        W.Dir.Write(c.MapFile, header);
        W.Map.LoadFromFile(c.MapFile, 255, 221);
        W.Map.SetCenter(255, 221);
        TSmMapLabels labels;
        // The array counts from 0, so label 6 is at index 5.
        labels.Labels[5] = c.Text;
        List.SetMapLabels(labels);
        // The camera must look at the label's cell, or nothing would show on any map. With cells
        // of 32 by 24 pixels, (255, 221) gives 8260 and 5404, the added 100 included.
        W.Screen.SetCamera(32 * 255 + 100, 24 * 221 + 100);
        W.Screen.Surface().Clear(0);
        List.DrawScene(W.Clock.GameTick());
        auto bits = W.Screen.Surface().Bits();
        EXPECT_EQ(std::count(bits.begin(), bits.end(), A2RGB(0, 31, 31)) > 0, c.Drawn);
    }

    // The last case has the right map but an empty text, which must leave no pixel in the label
    // colour.
    INSTANTIATE_TEST_SUITE_P(Maps, MapLabelsTest,
        ::testing::Values(TLabelCase { "SOUTH.MAP", "AB", true }, TLabelCase { "south.map", "AB", true },
            TLabelCase { "north.map", "AB", false }, TLabelCase { "SOUTH.MAP", "", false }));

} // namespace

} // namespace kesto::test

namespace kesto::test {

namespace {

    class AutoPickUpTest : public CharListTest {
    protected:
        // Picking up needs the player's own living actor in the list, so each test starts with one
        // at (10, 10). Its id must equal MyId.
        void SetUp() override
        {
            W.World.MyId = 10001;
            W.World.MyX = 10;
            W.World.MyY = 10;
            List.AddActor("me", 10001, MonsterFeature(), 10, 10, 4);
        }

        // The names to pick, or in reverse mode the names to leave. Empty with reverse mode on
        // therefore lets any name through.
        std::vector<std::string> Lines;
    };

    TEST_F(AutoPickUpTest, ReverseModeWithAnEmptyListPicksOneItemEvery800Milliseconds)
    {
        List.AddItem("apple", TItemClass::kKindOrdinary, 0, 0, 11, 10, 501);
        List.AddItem("pear", TItemClass::kKindOrdinary, 0, 0, 12, 11, 502);
        List.AddItem("plum", TItemClass::kKindOrdinary, 0, 0, 13, 10, 503);
        struct TStep {
            int64_t AtMs;
            std::optional<int32_t> Picked;
        };
        int64_t now = 0;
        // A pick is allowed once 800 ms have passed since the last one, the 800th included. The
        // refused calls at 500 and 799 do not start the wait again, or the pick at 800 would fail.
        // At 2400 the wait is over but no item is left.
        for (const TStep& step : { TStep { 0, 501 }, TStep { 500, std::nullopt }, TStep { 799, std::nullopt },
                 TStep { 800, 502 }, TStep { 1599, std::nullopt }, TStep { 1600, 503 },
                 TStep { 2100, std::nullopt }, TStep { 2400, std::nullopt } }) {
            // The steps hold absolute times while the clock takes differences: 500, then 299, then
            // 1.
            W.Clock.AdvanceMilliseconds(step.AtMs - now);
            now = step.AtMs;
            EXPECT_EQ(List.AutoPickUp(Lines, true), step.Picked) << step.AtMs;
            // The server takes a picked item off the ground.
            if (step.Picked)
                List.RemoveItem(*step.Picked);
        }
    }

    struct TPickCase {
        const char* Name;
        uint8_t Kind;
        int32_t Image;
        int32_t X;
        bool Reverse;
        bool Picked;
    };

    class AutoPickUpCaseTest : public AutoPickUpTest, public ::testing::WithParamInterface<TPickCase> { };

    TEST_P(AutoPickUpCaseTest, PicksOrdinaryItemsNearbyByTheirNameInTheList)
    {
        const TPickCase& c = GetParam();
        // The blanks around the first name are there on purpose: they must be ignored when names
        // are compared.
        Lines = { " apple ", "pear" };
        List.AddItem(c.Name, c.Kind, 0, c.Image, c.X, 10, 501);
        EXPECT_EQ(List.AutoPickUp(Lines, c.Reverse).has_value(), c.Picked);
    }

    // " apple : 3" counts as apple, because only the part before the colon is compared and outer
    // blanks are dropped. x = 13 is 3 cells away and in reach, x = 14 is not. Reverse mode turns
    // the answers for plum and apple round. Kind 6 and image 69 are refused even though the name
    // is in the list.
    INSTANTIATE_TEST_SUITE_P(Items, AutoPickUpCaseTest,
        ::testing::Values(TPickCase { "apple", 2, 0, 12, false, true },
            TPickCase { " apple : 3", 2, 0, 13, false, true }, TPickCase { "plum", 2, 0, 12, false, false },
            TPickCase { "plum", 2, 0, 12, true, true }, TPickCase { "apple", 2, 0, 12, true, false },
            TPickCase { "apple", 6, 0, 12, false, false }, TPickCase { "apple", 2, 69, 12, false, false },
            TPickCase { "apple", 2, 0, 14, false, false }));

    // The item is one cell away and reverse mode with an empty list accepts any name, so nothing
    // but the own actor's state stands in the way of the first call.
    TEST_F(AutoPickUpTest, NothingIsPickedWhileTheOwnActorIsDeadOrGone)
    {
        List.AddItem("apple", TItemClass::kKindOrdinary, 0, 0, 11, 10, 501);
        TFeature dead = MonsterFeature();
        dead.State = TFeature::kStateDead;
        List.FindActor(10001)->ChangeFeature(dead);
        EXPECT_EQ(List.AutoPickUp(Lines, true), std::nullopt);
        List.RemoveActor(10001);
        W.Clock.AdvanceMilliseconds(500);
        EXPECT_EQ(List.AutoPickUp(Lines, true), std::nullopt);
    }

} // namespace

} // namespace kesto::test

namespace kesto::test {

namespace {

    struct TLabelActorCase {
        uint8_t DrawMode;
        uint16_t NameColorIndex;
        bool Named;
    };

    class ActorNameLabelTest : public CharListTest, public ::testing::WithParamInterface<TLabelActorCase> { };

    // The name under the mouse takes the colour of the table; an actor drawn for its own player only
    // keeps its name hidden.
    TEST_P(ActorNameLabelTest, NameUnderTheMouseInItsColour)
    {
        const TLabelActorCase& c = GetParam();
        TFeature feature = MonsterFeature();
        feature.DrawMode = c.DrawMode;
        feature.NameColor = c.NameColorIndex;
        TCharClass& actor = List.AddActor("wolf", 10021, feature, 10, 10, 4);
        List.UpdateAll(W.Clock.GameTick());
        List.DrawScene(W.Clock.GameTick());
        bool found = false;
        // The test does not know the monster's outline, so it tries points around the actor's own
        // point, row by row, until one lies on the picture. Both loops check found and stop at the
        // first hit. The update and the drawing come earlier, so the search runs on an actor that
        // has been through a full frame.
        for (int32_t dy = -60; dy <= 20 && !found; ++dy)
            for (int32_t dx = -30; dx <= 30 && !found; ++dx)
                if (actor.HitTest(actor.PixelX() + dx, actor.PixelY() + dy)) {
                    // Repeats the hit through the list, which is what sets the actor under the
                    // mouse that DrawLabels goes by.
                    List.HitTest(actor.PixelX() + dx, actor.PixelY() + dy);
                    found = true;
                }
        ASSERT_TRUE(found);
        EXPECT_EQ(List.MouseActorId(), 10021);
        // Wipes the drawn monster, so that any pixel counted below comes from the labels alone.
        W.Screen.Surface().Clear(0);
        List.DrawLabels();
        auto bits = W.Screen.Surface().Bits();
        EXPECT_EQ(std::count(bits.begin(), bits.end(), NameColor(c.NameColorIndex)) > 0, c.Named);
    }

    // The first and last cases share colour 103 and differ only in DrawMode, so the missing name
    // is due to the mode alone.
    INSTANTIATE_TEST_SUITE_P(Names, ActorNameLabelTest,
        ::testing::Values(TLabelActorCase { 0, 103, true }, TLabelActorCase { 0, 112, true },
            TLabelActorCase { 0, 7, true }, TLabelActorCase { 1, 103, false }));

    TEST_F(CharListTest, FlyingMagicFindsActorsByIdOnly)
    {
        TCharClass& actor = List.AddActor("wolf", 10021, MonsterFeature(), 10, 10, 4);
        List.UpdateAll(W.Clock.GameTick());
        struct TCase {
            uint32_t Id;
            bool Found;
        };
        for (const TCase& c : { TCase { 10021, true }, TCase { 0, false }, TCase { 10022, false } }) {
            // Two different start values show that a failed look-up leaves both outputs as they
            // were, and that x and y are not mixed up.
            int32_t x = -1;
            int32_t y = -2;
            EXPECT_EQ(List.GetActorScreenPosition(c.Id, x, y), c.Found) << c.Id;
            EXPECT_EQ(x, c.Found ? actor.PixelX() : -1);
            EXPECT_EQ(y, c.Found ? actor.PixelY() : -2);
        }
        List.RemoveActor(10021);
        int32_t x = -1;
        int32_t y = -2;
        // The removed actor is kept for reuse, but its old id must no longer give a position.
        EXPECT_FALSE(List.GetActorScreenPosition(10021, x, y));
    }

} // namespace

} // namespace kesto::test
