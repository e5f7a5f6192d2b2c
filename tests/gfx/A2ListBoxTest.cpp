// The skinned list box: rows that fit, clicks and double clicks, the wheel, the track and its drag, keys,
// row drawing and the item operations.
#include "gfx/A2ListBox.h"

#include "gfx/BltBitmap.h"
#include "platform/Errors.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/gfx/SkinnedForms.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kesto {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ListBoxKind, .Name = "LbList", .Left = 10, .Top = 10, .Width = 100, .Height = 168 },
    };
    // clang-format on

    constexpr uint16_t kTrack = A2RGB(0, 31, 0);
    // The two track images differ in colour, so a single pixel shows whether the resting or the
    // pressed one was drawn.
    constexpr uint16_t kTrackPressed = A2RGB(31, 31, 0);

    class A2ListBoxHost : public test::TSkinnedHost {
    protected:
        A2ListBoxHost()
            : Form(MakeForm("FrmList", { 0, 0, 200, 200 }, kLayout))
            , List(Bind<TA2ListBox>(Form, "LbList"))
        {
            // Loaded comes before Show, and the form is shown because the tests send it mouse and
            // key events as well as drawing it.
            Form.A2Form->Loaded();
            Form.Show();
        }

        // Appends item0 to item(count - 1) to whatever the list already holds; a count of 0 adds
        // nothing.
        void Fill(int count)
        {
            for (int i = 0; i < count; ++i)
                List.AddItem("item" + std::to_string(i));
        }
        /// 100 items in rows of 16 with 3-pixel margins: 10 rows fit; with 16-pixel buttons and track the
        /// track range is 168 - 32 - 16 = 120.
        void MakeLongList()
        {
            List.SetItemHeight(16);
            // The pressed image is the first argument. Swapping the two would swap the colours
            // that the track and drag tests look for.
            List.SetScrollTrackImages(&TrackPressed, &Track);
            Fill(100);
        }
        void Mouse(TEventKind kind, int x, int y)
        {
            // Callers give positions relative to the list, while injected events carry screen
            // positions, so each point is converted here.
            TPoint at = List.ClientToScreen({ x, y });
            Host.Inject({ .Kind = kind, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        }
        void Wheel(int delta)
        {
            // The wheel event is placed over the middle of the list. A negative delta scrolls
            // towards later items.
            TPoint at = test::TFormHost::CenterOf(List);
            Host.Inject({ .Kind = TEventKind::MouseWheel, .X = at.X, .Y = at.Y, .WheelDelta = delta });
        }

        TA2Image Track = test::Painted(16, 16, [](int, int) { return kTrack; });
        TA2Image TrackPressed = test::Painted(16, 16, [](int, int) { return kTrackPressed; });
        test::TSkinnedForm& Form;
        TA2ListBox& List;
    };

    struct TPageRow {
        std::string Name;
        int32_t Height = 0;
        uint16_t MerginY = 3;
        uint16_t ItemHeight = 12;
        int32_t PageCount = 0;
    };

    // Each row sets the height, margin and item height afresh, so no case depends on the 168-pixel
    // layout height.
    class A2ListBoxPageTest : public A2ListBoxHost, public testing::TestWithParam<TPageRow> { };

    TEST_P(A2ListBoxPageTest, CountsTheRowsThatFit)
    {
        const TPageRow& row = GetParam();
        List.SetHeight(row.Height);
        List.SetItemMerginY(row.MerginY);
        List.SetItemHeight(row.ItemHeight);
        // The margin is taken off at the top and the bottom before whole rows are counted: (200 -
        // 2 * 3) / 12 gives 16, and 55 / 14 without a margin gives 3. An item height of 0 must
        // give 0 rows instead of a division by zero.
        EXPECT_EQ(List.PageCount(), row.PageCount);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(A2ListBox, A2ListBoxPageTest,
        testing::Values(
            TPageRow { .Name = "NoMargin",       .Height = 56,  .MerginY = 0, .ItemHeight = 14, .PageCount = 4 },
            TPageRow { .Name = "Default",        .Height = 200,                                 .PageCount = 16 },
            TPageRow { .Name = "PartRowLeftOut", .Height = 55,  .MerginY = 0, .ItemHeight = 14, .PageCount = 3 },
            TPageRow { .Name = "ZeroItemHeight", .Height = 56,                .ItemHeight = 0,  .PageCount = 0 }),
        test::RowName());
    // clang-format on

    class A2ListBoxTest : public A2ListBoxHost, public testing::Test { };

    TEST_F(A2ListBoxTest, ClickPastTheItemsSelectsTheRowButItsDoubleClickDoesNotFire)
    {
        // A height of 56 without margins and with 14-pixel rows shows exactly 4 rows, which keeps
        // the row arithmetic below simple.
        List.SetHeight(56);
        List.SetItemMerginY(0);
        List.SetItemHeight(14);
        Fill(20);
        // Scrolling has to happen while all 20 items exist, because with 6 items in 4 rows the
        // list could not be scrolled as far as 5.
        List.ScrollDown(5);
        ASSERT_EQ(List.TopIndex(), 5);
        // Items are removed from the end until 0 to 5 are left. The top index stays at 5, so the
        // first visible row holds the last item and the rows under it are empty.
        while (List.ItemCount() > 6)
            List.DeleteItem(List.ItemCount() - 1);

        int doubles = 0;
        List.OnDblClick = [&](TComponent&) { ++doubles; };
        // This is one pixel into the third visible row, and top index 5 plus row 2 gives index 7,
        // past the last item 5.
        TPoint row = List.ClientToScreen({ 20, 2 * 14 + 1 });
        Host.Click(row.X, row.Y);
        EXPECT_EQ(List.ItemIndex(), 7);
        Host.DoubleClickOn(List);
        // The selection may point past the items, but a double click needs an item under it, and
        // index 7 has none.
        EXPECT_EQ(doubles, 0);
    }

    TEST_F(A2ListBoxTest, DoubleClickOnAnItemFires)
    {
        Fill(5);
        int doubles = 0;
        List.OnDblClick = [&](TComponent&) { ++doubles; };
        // With the default margin of 3 and rows of 12, y = 17 falls into row (17 - 3) / 12 = 1.
        Host.MoveTo(List.ClientToScreen({ 20, 3 + 12 + 2 }));
        TPoint row = List.ClientToScreen({ 20, 3 + 12 + 2 });
        Host.Backend().Inject(
            { .Kind = TEventKind::MouseDown, .X = row.X, .Y = row.Y, .Button = TMouseButton::Left });
        Host.Backend().Inject(
            { .Kind = TEventKind::MouseUp, .X = row.X, .Y = row.Y, .Button = TMouseButton::Left });
        // The second press carries Double in its shift state and is followed by a separate
        // MouseDblClick before the release. The handler must react to the pair once, not to both
        // events.
        TShiftState twice { TShiftState::Double };
        Host.Backend().Inject({ .Kind = TEventKind::MouseDown,
            .X = row.X,
            .Y = row.Y,
            .Button = TMouseButton::Left,
            .Shift = twice });
        Host.Backend().Inject({ .Kind = TEventKind::MouseDblClick,
            .X = row.X,
            .Y = row.Y,
            .Button = TMouseButton::Left,
            .Shift = twice });
        Host.Inject({ .Kind = TEventKind::MouseUp, .X = row.X, .Y = row.Y, .Button = TMouseButton::Left });
        EXPECT_EQ(List.ItemIndex(), 1);
        EXPECT_EQ(doubles, 1);
    }

    TEST_F(A2ListBoxTest, FewItemsIgnoreTheWheelAndTheDownButton)
    {
        // The height is 8 rows of 12 plus the two 3-pixel margins, so 8 rows fit and the 3 items
        // leave nothing to scroll.
        List.SetHeight(8 * 12 + 6);
        Fill(3);
        ASSERT_EQ(List.PageCount(), 8);
        Wheel(-120);
        EXPECT_EQ(List.TopIndex(), 0);
        // At top index 0 the track rests directly under the up button, so its position equals the
        // button's height.
        EXPECT_EQ(List.TrackPos(), List.ButtonHeight());
        // Eight pixels in from the right and bottom edges is a point on the down button.
        Mouse(TEventKind::MouseDown, List.Width() - 8, List.Height() - 8);
        Mouse(TEventKind::MouseUp, List.Width() - 8, List.Height() - 8);
        EXPECT_EQ(List.TopIndex(), 0);
        EXPECT_EQ(List.TrackPos(), List.ButtonHeight());
    }

    TEST_F(A2ListBoxTest, WheelScrollsThreeRows)
    {
        MakeLongList();
        // One wheel step of 120 moves three rows, and the opposite step brings the list back to
        // its start.
        Wheel(-120);
        EXPECT_EQ(List.TopIndex(), 3);
        Wheel(120);
        EXPECT_EQ(List.TopIndex(), 0);
    }

    TEST_F(A2ListBoxTest, TrackFollowsTheTopIndex)
    {
        MakeLongList();
        List.ScrollDown(45);
        ASSERT_EQ(List.TopIndex(), 45);
        // The last top index is 100 - 10 = 90. Index 45 is half of that, so the track stands half
        // of its 120 pixels, 60, below the 16-pixel up button.
        EXPECT_EQ(List.TrackPos(), 16 + 60);
        TA2Image& surface = Form.A2Form->Surface();
        // The clear removes any track drawn earlier at another position, which could otherwise
        // satisfy or spoil the pixel checks.
        surface.Clear(0);
        List.DrawToForm();
        // The column is the middle of the 16-pixel track. Row 76 is the track's first and row 75
        // the one above it, so together they fix its top edge.
        EXPECT_EQ(surface.Pixel(10 + 100 - 8, 10 + 76), kTrack);
        EXPECT_EQ(surface.Pixel(10 + 100 - 8, 10 + 75), 0);
    }

    TEST_F(A2ListBoxTest, DraggingTheTrackScrollsTheItems)
    {
        MakeLongList();
        int x = List.Width() - 8;
        // The track covers y 16 to 31 at the start, and the press lands 4 pixels into it.
        Mouse(TEventKind::MouseDown, x, 16 + 4);
        // The pointer moves 60 pixels and the track moves the same 60, so the 4-pixel grip is
        // kept. The top index follows as 60 * 90 / 120 = 45.
        Host.MoveTo(List.ClientToScreen({ x, 16 + 4 + 60 }), { TShiftState::Left });
        EXPECT_EQ(List.TrackPos(), 16 + 60);
        EXPECT_EQ(List.TopIndex(), 45);
        TA2Image& surface = Form.A2Form->Surface();
        // The button is still held here, which is why the pressed image is expected.
        List.DrawToForm();
        EXPECT_EQ(surface.Pixel(10 + 100 - 8, 10 + 76), kTrackPressed);
        // y = 400 is far below the list and the window, yet the drag goes on. The track stops at
        // 168 - 16 - 16 = 136, the same as 16 plus its range of 120.
        Host.MoveTo(List.ClientToScreen({ x, 400 }), { TShiftState::Left });
        EXPECT_EQ(List.TrackPos(), 168 - 16 - 16) << "kept above the down button";
        Mouse(TEventKind::MouseUp, x, 400);
    }

    struct TKeyRow {
        std::string Name;
        int Items = 0;
        int32_t Start = 0;
        // A Windows virtual key code: 40 is Down, 38 Up, 35 End, 36 Home and 65 the letter A.
        uint16_t Key = 0;
        int32_t Index = 0;
        int32_t Top = 0;
    };

    class A2ListBoxKeyTest : public A2ListBoxHost, public testing::TestWithParam<TKeyRow> { };

    // Each press runs the window's OnKeyDown once, before the list moves its selection.
    TEST_P(A2ListBoxKeyTest, FiresOnKeyDownOnceAndMovesTheSelection)
    {
        const TKeyRow& row = GetParam();
        Fill(row.Items);
        // The key is sent to the host, not to the list, so the list must hold the focus to receive
        // it.
        ASSERT_TRUE(List.SetFocus());
        // Selecting an index does not scroll. In DownPastThePage item 15 is selected while rows 0
        // to 12 are shown, and the key press then moves the top only to 1.
        List.SetItemIndex(row.Start);
        std::vector<std::pair<uint16_t, int32_t>> fired;
        // The selection is read inside the handler. The recorded index equals Start only if the
        // handler runs before the list moves, and a second call would add a second pair.
        List.OnKeyDown
            = [&](TWinControl&, uint16_t& key, TShiftState) { fired.emplace_back(key, List.ItemIndex()); };
        Host.PressKey(row.Key);
        EXPECT_EQ(fired, (std::vector<std::pair<uint16_t, int32_t>> { { row.Key, row.Start } }));
        EXPECT_EQ(List.ItemIndex(), row.Index);
        // For End the selection moves 29 rows, but the top stops at 30 - 13 = 17, where the last
        // page is full.
        EXPECT_EQ(List.TopIndex(), row.Top);
    }

    // The list shows 13 rows; a key scrolls by as many rows as it moves the selection.
    // clang-format off
    INSTANTIATE_TEST_SUITE_P(A2ListBox, A2ListBoxKeyTest,
        testing::Values(
            TKeyRow { .Name = "DownOnLastFitting",   .Items = 5,  .Start = 4,  .Key = 40, .Index = 4 },
            TKeyRow { .Name = "DownOnLastScrolling", .Items = 30, .Start = 29, .Key = 40, .Index = 29, .Top = 1 },
            TKeyRow { .Name = "DownInsideThePage",   .Items = 30, .Start = 3,  .Key = 40, .Index = 4 },
            TKeyRow { .Name = "DownPastThePage",     .Items = 30, .Start = 15, .Key = 40, .Index = 16, .Top = 1 },
            TKeyRow { .Name = "UpOnFirst",           .Items = 5,  .Start = 0,  .Key = 38, .Index = 0 },
            TKeyRow { .Name = "EndScrollsToTheLast", .Items = 30, .Start = 0,  .Key = 35, .Index = 29, .Top = 17 },
            TKeyRow { .Name = "HomeOnAShortList",    .Items = 5,  .Start = 3,  .Key = 36, .Index = 0 },
            TKeyRow { .Name = "OtherKey",            .Items = 5,  .Start = 2,  .Key = 65, .Index = 2 }),
        test::RowName());
    // clang-format on

    TEST_F(A2ListBoxTest, SelectedRowIsDrawnInItsColourOnTheSelectionBackground)
    {
        List.AddItem("a");
        List.AddItem("b");
        List.SetItemIndex(1);
        List.SetDrawSelBG(true);
        List.SetFontColor(A2RGB(31, 0, 0));
        List.SetFontSelColor(A2RGB(0, 0, 31));
        TA2Image& surface = Form.A2Form->Surface();
        surface.Clear(0);
        List.DrawToForm();
        auto count
            = [&](uint16_t color) { return std::count(surface.Bits().begin(), surface.Bits().end(), color); };
        // Each fake glyph has a block of 5 x 8 inked pixels, so one letter in each colour gives
        // exactly 40 of them.
        EXPECT_EQ(count(A2RGB(31, 0, 0)), 5 * 8);
        EXPECT_EQ(count(A2RGB(0, 0, 31)), 5 * 8);
        // The glyph has no ink in its first row, so the corner of the selected row shows the
        // background. The same corner of the row above it stays 0.
        EXPECT_EQ(surface.Pixel(10 + 3, 10 + 3 + 12), TA2ListBox::kSelectionColor);
        EXPECT_EQ(surface.Pixel(10 + 3, 10 + 3), 0);
    }

    TEST_F(A2ListBoxTest, EmphasisAndTheBuiltInFrame)
    {
        List.AddItem("a");
        // No row is selected, so selection colours cannot enter the pixel counts.
        List.SetItemIndex(-1);
        List.SetFontEmphasis(true);
        List.SetUseDefSkin(true);
        TA2Image& surface = Form.A2Form->Surface();
        surface.Clear(0);
        List.DrawToForm();
        auto count
            = [&](uint16_t color) { return std::count(surface.Bits().begin(), surface.Bits().end(), color); };
        // The dark copy one pixel down-right shows only where the text does not cover it: one column and
        // one row of the 5 x 8 block.
        EXPECT_EQ(count(A2RGB(1, 1, 1)), 5 + 8 - 1);
        EXPECT_EQ(surface.Pixel(10 - 2, 10 - 2), ColorToA2(kClBtnShadow))
            << "the frame sits two pixels outside";
        EXPECT_EQ(surface.Pixel(10 + 50, 10 + 50), 0) << "its inside is left out";
    }

    TEST_F(A2ListBoxTest, ItemOperationsCheckTheirIndexes)
    {
        int first = 1;
        int second = 2;
        List.AddItemObject("a", &first);
        List.AddItemObject("b", &second);
        EXPECT_EQ(List.IndexOfObject(&second), 1);
        // An object that no item holds gives -1; here both items have one, so null is not found.
        EXPECT_EQ(List.IndexOfObject(nullptr), -1);
        // Reading past the end gives an empty string and writing to -1 is ignored, while deleting
        // index 2 of two items throws.
        EXPECT_EQ(List.GetItem(2), "");
        List.SetItem(-1, "x");
        List.SetItem(0, "c");
        EXPECT_EQ(List.GetItem(0), "c");
        EXPECT_THROW(List.DeleteItem(2), EKesto);
        // DeleteSelected removes item 1 and Clear removes the rest, but the selection still reads
        // 1. The last DeleteSelected therefore has an index with no item and throws.
        List.SetItemIndex(1);
        List.DeleteSelected();
        List.Clear();
        EXPECT_EQ(List.ItemCount(), 0);
        EXPECT_EQ(List.ItemIndex(), 1) << "Clear keeps the selection";
        EXPECT_THROW(List.DeleteSelected(), EKesto);
    }

} // namespace
} // namespace kesto
