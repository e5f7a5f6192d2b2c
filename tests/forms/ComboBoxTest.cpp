// TComboBox: opening, picking with the mouse and the keys, and a list that hangs below its window.
#include "forms/ComboBox.h"
#include "forms/Label.h"
#include "tests/forms/FormsFixture.h"

namespace kesto::test {
namespace {

    // The window is only 40 pixels high: the open list reaches below it, over the label of another window.
    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kComboBoxKind, .Name = "CbServer", .Left = 10, .Top = 10, .Width = 100, .Height = 20 },
    };
    constexpr TComponentDesc kBelowLayout[] = {
        { .Kind = &kLabelKind, .Name = "LbBelow", .Width = 200, .Height = 100 },
    };
    // clang-format on

    class ComboBoxTest : public testing::Test {
    protected:
        // Each handler writes to the shared Log, so a test can check the order of events as well
        // as the final state of the combo box.
        ComboBoxTest()
            : Form(Host.App().CreateForm<TLayoutForm>("FrmLogOn", TRect { 0, 0, 200, 40 }, kLayout))
            , Below(Host.App().CreateForm<TLayoutForm>("FrmBelow", TRect { 0, 40, 200, 100 }, kBelowLayout))
            , Combo(Bind<TComboBox>(Form, "CbServer"))
        {
            Below.Show();
            Form.Show();
            Combo.SetStyle(TComboBoxStyle::DropDownList);
            // The list is refilled on each opening. Without the Clear, a second opening would show
            // every name twice.
            Combo.OnDropDown = [this](TComponent&) {
                Log.Add("DropDown");
                Combo.Items().Clear();
                for (const char* name : { "north", "south", "east", "west" })
                    Combo.Items().Add(name);
            };
            Combo.OnCloseUp = [this](TComponent&) { Log.Add("CloseUp"); };
            // Logging Text() here also checks order: the combo box must have taken over the new
            // text before it calls OnSelect.
            Combo.OnSelect = [this](TComponent&) { Log.Add("Select " + Combo.Text()); };
            Host.Find("FrmBelow", "LbBelow").OnClick = [this](TComponent&) { Log.Add("LbBelow.Click"); };
        }

        /// The screen point of the middle of list row `row` (counted from the top row shown).
        TPoint RowPoint(int row) const
        {
            // With the list top at 30 and rows of 15, row 2 gives y = 30 + 2 * 15 + 7 = 67, well
            // below the 40 pixel window.
            TRect list = Combo.ListRect();
            return { (list.Left + list.Right) / 2,
                list.Top + row * Combo.ItemHeight() + Combo.ItemHeight() / 2 };
        }

        // Must stay the first member: the references below are bound through it, and members are
        // initialised in the order of declaration.
        TFormHost Host;
        TForm& Form;
        TForm& Below;
        TComboBox& Combo;
        TEventLog Log;
    };

    TEST_F(ComboBoxTest, PressOpensAndARowBelowTheWindowIsPicked)
    {
        Host.ClickOn(Combo);
        ASSERT_TRUE(Combo.DroppedDown());
        EXPECT_TRUE(Combo.Focused());
        TRect list = Combo.ListRect();
        // The list hangs directly under the combo box: top 10 plus height 20.
        EXPECT_EQ(list.Top, 30);
        EXPECT_EQ(list.Bottom, 30 + 4 * 15);
        TPoint third = RowPoint(2);
        Host.MoveTo(third);
        EXPECT_EQ(Combo.HotIndex(), 2);
        Host.Click(third.X, third.Y);
        EXPECT_FALSE(Combo.DroppedDown());
        EXPECT_EQ(Combo.Text(), "east");
        EXPECT_EQ(Combo.ItemIndex(), 2);
        // The pick is reported before the closing, so an OnCloseUp handler already sees the new
        // choice.
        EXPECT_EQ(Log.Lines(), (TLines { "DropDown", "Select east", "CloseUp" }));
    }

    TEST_F(ComboBoxTest, PressOutsideOnlyCloses)
    {
        Host.ClickOn(Combo);
        // This point is below the list's bottom edge at 90 and over LbBelow. The click is used up
        // by closing the list, so the label logs nothing until the second click.
        Host.Click(150, 120);
        EXPECT_FALSE(Combo.DroppedDown());
        EXPECT_EQ(Combo.ItemIndex(), -1);
        EXPECT_EQ(Log.Lines(), (TLines { "DropDown", "CloseUp" }));
        Host.Click(150, 120);
        EXPECT_EQ(Log.Lines().back(), "LbBelow.Click");
    }

    TEST_F(ComboBoxTest, HidingTheWindowClosesAListOpenedByCode)
    {
        Combo.SetDroppedDown(true);
        // The application keeps a pointer to the control whose list is open. Hiding the form has
        // to clear it, or the hidden list would go on taking clicks.
        ASSERT_EQ(Host.App().Popup(), &Combo);
        Form.Hide();
        EXPECT_FALSE(Combo.DroppedDown());
        EXPECT_EQ(Host.App().Popup(), nullptr);
        // The point lies where the list was, in row 1: (50 - 30) / 15. It must now reach the label
        // underneath.
        Host.Click(20, 50);
        EXPECT_EQ(Log.Lines().back(), "LbBelow.Click");
    }

    TEST_F(ComboBoxTest, KeysMoveTheHighlightAndEnterPicks)
    {
        Host.ClickOn(Combo);
        Host.PressKey(vk::Down);
        Host.PressKey(vk::Down);
        Host.PressKey(vk::Down);
        Host.PressKey(vk::Up);
        // With nothing chosen the highlight starts at -1, so three Downs and one Up go 0, 1, 2, 1.
        EXPECT_EQ(Combo.HotIndex(), 1);
        Host.PressKey(vk::Return);
        EXPECT_EQ(Combo.Text(), "south");
        // Closed, Down chooses the next item at once and stops at the last.
        for (int press = 0; press < 4; ++press)
            Host.PressKey(vk::Down);
        // From south at index 1 the presses reach 2 and 3, and the last two leave the choice at 3.
        EXPECT_EQ(Combo.Text(), "west");
        // With Alt held, Down opens the list instead of choosing. OnDropDown clears and refills
        // the items on the way, yet the highlight must still land on west.
        Host.PressKey(vk::Down, TShiftState { TShiftState::Alt });
        EXPECT_TRUE(Combo.DroppedDown());
        EXPECT_EQ(Combo.HotIndex(), 3);
        Host.PressKey(vk::Escape);
        EXPECT_FALSE(Combo.DroppedDown());
        EXPECT_EQ(Combo.Text(), "west");
    }

    TEST_F(ComboBoxTest, LongListScrollsToKeepTheHighlightShown)
    {
        // The fixture's handler would replace the twenty items with its four names on opening.
        Combo.OnDropDown = nullptr;
        for (int item = 0; item < 20; ++item)
            Combo.Items().Add("item " + std::to_string(item));
        Combo.SetDropDownCount(5);
        Combo.SetItemIndex(12);
        Combo.SetDroppedDown(true);
        EXPECT_EQ(Combo.TopIndex(), 12);
        Host.Inject({ .Kind = TEventKind::MouseWheel, .X = 20, .Y = 50, .WheelDelta = 240 });
        EXPECT_EQ(Combo.TopIndex(), 12) << "the wheel goes to the focused control only";
        // Opening by code does not give focus, unlike the click in the first test, so it is set
        // here before the wheel is tried again.
        ASSERT_TRUE(Combo.SetFocus());
        Host.Inject({ .Kind = TEventKind::MouseWheel, .X = 20, .Y = 50, .WheelDelta = 240 });
        // A wheel step is 120 and scrolls one row, so 240 moves the top row from 12 up to 10.
        EXPECT_EQ(Combo.TopIndex(), 10);
        Host.Inject({ .Kind = TEventKind::MouseWheel, .X = 20, .Y = 50, .WheelDelta = -120 * 30 });
        // Thirty steps down would lead to row 40. The top row stops at 20 items - 5 shown = 15,
        // which keeps the last page full.
        EXPECT_EQ(Combo.TopIndex(), 15);
        TPoint first = RowPoint(0);
        Host.Click(first.X, first.Y);
        EXPECT_EQ(Combo.Text(), "item 15");
        // Items removed under the choice leave no stale index.
        Combo.Items().Clear();
        EXPECT_EQ(Combo.ItemIndex(), -1);
    }

} // namespace
} // namespace kesto::test
