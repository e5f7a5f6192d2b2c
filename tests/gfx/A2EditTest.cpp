// Skinned edits: masked text, the selection, the caret and its blinking, and the horizontal scroll.
#include "gfx/A2Edit.h"

#include "gfx/A2Text.h"
#include "platform/Big5.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/gfx/SkinnedForms.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kesto {
namespace {

    using namespace kesto::literals;

    // Shared by the layout and the expected scroll offset, so the two stay in step when the width
    // changes.
    constexpr int32_t kEditWidth = 60;
    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2EditKind, .Name = "EdText",  .Left = 4, .Top = 4,  .Width = kEditWidth, .Height = 14 },
        { .Kind = &kA2EditKind, .Name = "EdOther", .Left = 4, .Top = 30, .Width = kEditWidth, .Height = 14 },
    };
    // clang-format on

    class A2EditHost : public test::TSkinnedHost {
    protected:
        A2EditHost()
            : Form(MakeForm("FrmEdit", { 0, 0, 100, 50 }, kLayout))
            , Edit(Bind<TA2Edit>(Form, "EdText"))
            , Other(Bind<TA2Edit>(Form, "EdOther"))
        {
            Form.A2Form->Loaded();
            Form.Show();
        }

        /// The edit drawn alone onto a cleared surface.
        const TA2Image& Drawn()
        {
            // Clearing first leaves only this drawing on the surface, so neither earlier frames
            // nor the other edit add to a comparison or a pixel count.
            Form.A2Form->Surface().Clear(0);
            Edit.DrawToForm();
            return Form.A2Form->Surface();
        }

        /// What the text drawn by itself at the edit's place looks like.
        TA2Image Expected(std::string_view text, uint16_t color = 0xFFFF)
        {
            // Same size as the window surface, with the text at the edit's own Left and Top, so
            // the two pictures can be compared pixel for pixel.
            TA2Image image(Form.A2Form->Surface().Width(), Form.A2Form->Surface().Height(), 0, 0);
            A2TextOut(Fonts, image, 4, 4, text, color);
            return image;
        }

        // Reads whatever the surface holds at that moment, so a test calls Drawn first.
        int Count(uint16_t color)
        {
            const TA2Image& surface = Form.A2Form->Surface();
            return static_cast<int>(std::count(surface.Bits().begin(), surface.Bits().end(), color));
        }

        test::TSkinnedForm& Form;
        TA2Edit& Edit;
        TA2Edit& Other;
    };

    // A mask character left at 0 means no masking by that property.
    struct TMaskRow {
        std::string Name;
        std::string Text;
        char PassChar = 0;
        char PasswordChar = 0;
        std::string Shown;
    };

    class A2EditMaskTest : public A2EditHost, public testing::TestWithParam<TMaskRow> { };

    TEST_P(A2EditMaskTest, DrawsOneMaskCharacterPerByte)
    {
        const TMaskRow& row = GetParam();
        Edit.SetText(row.Text);
        Edit.SetPassChar(row.PassChar);
        Edit.SetPasswordChar(row.PasswordChar);
        // Masking goes by bytes: "a" and one Big5 character are 1 + 2 bytes and show three
        // asterisks. With both characters set, PasswordChar wins over PassChar.
        EXPECT_EQ(test::Art(Drawn()), test::Art(Expected(row.Shown)));
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(A2Edit, A2EditMaskTest,
        testing::Values(
            TMaskRow { .Name = "Plain",             .Text = "ab",                                                  .Shown = "ab" },
            TMaskRow { .Name = "PassChar",          .Text = "abc",           .PassChar = '*',                      .Shown = "***" },
            TMaskRow { .Name = "Big5TakesTwo",      .Text = "a" + "密"_big5, .PassChar = '*',                      .Shown = "***" },
            TMaskRow { .Name = "PasswordCharFirst", .Text = "ab",            .PassChar = '*', .PasswordChar = '#', .Shown = "##" }),
        test::RowName());
    // clang-format on

    class A2EditTest : public A2EditHost, public testing::Test { };

    TEST_F(A2EditTest, ShortTextKeepsTheScrollAtZero)
    {
        Edit.SetText("abc");
        // The caret lands at 3 * 7 = 21, well inside the 60 pixels of the edit.
        Edit.SetSelStart(3);
        Drawn();
        EXPECT_EQ(Edit.ScrollX(), 0);
    }

    TEST_F(A2EditTest, CaretPastTheRightEdgeScrollsTheTextIntoView)
    {
        // Thirty letters of 7 pixels are 210 wide. The scroll ends at 220 - 60 = 160, which puts
        // the caret at 210 - 160 = 50, inside the edit.
        Edit.SetText(std::string(30, 'a'));
        Edit.SetSelStart(30);
        Drawn();
        // The caret at 210 scrolls there, limited to the text image (220 wide) less the edit's width.
        EXPECT_EQ(Edit.ScrollX(), 220 - kEditWidth);
        Edit.SetSelStart(0);
        Drawn();
        EXPECT_EQ(Edit.ScrollX(), 0);
    }

    TEST_F(A2EditTest, SelectionIsWhiteOnItsBackground)
    {
        Edit.SetText("abcd");
        Edit.SetSelStart(1);
        Edit.SetSelLength(2);
        Drawn();
        // Selected and plain letters differ only in bit 15, 0x7FFF against 0xFFFF, so they can be
        // counted apart. "b" and "c" give 80 pixels of the first, "a" and "d" 80 of the second.
        EXPECT_EQ(Count(A2RGB(31, 31, 31)), 2 * 5 * 8);
        EXPECT_EQ(Count(0xFFFF), 2 * 5 * 8);
        // The selection behind two letters is 14 by 12 = 168 pixels, less the 80 that the letters
        // cover, which leaves 88.
        EXPECT_EQ(Count(TA2Edit::kSelectionColor), 2 * 7 * 12 - 2 * 5 * 8);
    }

    TEST_F(A2EditTest, FocusSelectsAllAndBlinksTheCaretUntilItLeaves)
    {
        Edit.SetText("ab");
        ASSERT_TRUE(Edit.SetFocus());
        EXPECT_TRUE(Edit.CaretOn());
        EXPECT_EQ(Edit.SelLength(), 2);
        // The caret changes state every 400 ms: on at the focus, off after 400 and on again after
        // 800.
        Host.AdvanceMilliseconds(400);
        EXPECT_FALSE(Edit.CaretOn());
        Host.AdvanceMilliseconds(400);
        EXPECT_TRUE(Edit.CaretOn());

        int exits = 0;
        // Set only now, so the count starts at zero just before the focus moves away.
        Edit.OnExit = [&](TComponent&) { ++exits; };
        ASSERT_TRUE(Other.SetFocus());
        EXPECT_FALSE(Edit.CaretOn());
        EXPECT_EQ(Edit.SelLength(), 0);
        Host.AdvanceMilliseconds(400);
        // The first exit comes from the focus change and the second from the blink 400 ms later.
        EXPECT_EQ(exits, 2) << "each blink of an edit without the focus runs its exit step again";
    }

    struct TDragRow {
        std::string Name;
        TMouseButton Button = TMouseButton::Left;
        int Press = 0;
        // Needs at least one entry, because the release happens at the last one and back() on an
        // empty vector is undefined.
        std::vector<int> Moves;
        int32_t SelStart = 0;
        int32_t SelLength = 0;
    };

    class A2EditDragTest : public A2EditHost, public testing::TestWithParam<TDragRow> {
    protected:
        void Mouse(TEventKind kind, int x, TMouseButton button)
        {
            // Rows give x inside the edit, while the host takes screen positions; y = 5 lies
            // within its 14 pixel height.
            TPoint at = Edit.ClientToScreen({ x, 5 });
            Host.Inject({ .Kind = kind, .X = at.X, .Y = at.Y, .Button = button });
        }
    };

    // "abcd" is 28 pixels wide, each letter 7; a point goes before the letter whose middle lies right of
    // it. The selection always stays inside the text, so a drag to the right past its end selects up to
    // the end and keeps that length on every further move.
    TEST_P(A2EditDragTest, HeldButtonSelectsFromThePressToTheMouse)
    {
        const TDragRow& row = GetParam();
        Edit.SetText("abcd");
        // Taking the focus selects all four letters, so a left press has to replace that
        // selection, while the right button row expects exactly those four to remain.
        ASSERT_TRUE(Edit.SetFocus());
        Mouse(TEventKind::MouseDown, row.Press, row.Button);
        // The moves must report the same button that was pressed, or they would not describe a
        // drag.
        TShiftState held { row.Button == TMouseButton::Left ? TShiftState::Left : TShiftState::Right };
        for (int x : row.Moves)
            Host.MoveTo(Edit.ClientToScreen({ x, 5 }), held);
        EXPECT_EQ(std::pair(Edit.SelStart(), Edit.SelLength()), std::pair(row.SelStart, row.SelLength));
        Mouse(TEventKind::MouseUp, row.Moves.back(), row.Button);
        // Checked again after the release, which must leave the selection as the last move made
        // it.
        EXPECT_EQ(std::pair(Edit.SelStart(), Edit.SelLength()), std::pair(row.SelStart, row.SelLength));
    }

    // The letter middles lie at 3.5, 10.5, 17.5 and 24.5. A press at 1 is before the first letter
    // and a move to 12 before the third, so two letters are selected. A press at 40 counts as the
    // end, 4, and moving back to 12 selects from 2 to 4.
    INSTANTIATE_TEST_SUITE_P(A2Edit, A2EditDragTest,
        testing::Values(
            TDragRow { .Name = "RightwardInside", .Press = 1, .Moves = { 6, 12 }, .SelLength = 2 },
            TDragRow {
                .Name = "RightwardPastTheEnd", .Press = 1, .Moves = { 12, 30, 45, 58 }, .SelLength = 4 },
            TDragRow { .Name = "BackFromPastTheEnd", .Press = 1, .Moves = { 58, 12 }, .SelLength = 2 },
            TDragRow { .Name = "Leftward", .Press = 40, .Moves = { 20, 12 }, .SelStart = 2, .SelLength = 2 },
            TDragRow { .Name = "RightButtonKeepsTheSelection",
                .Button = TMouseButton::Right,
                .Press = 1,
                .Moves = { 12, 58 },
                .SelLength = 4 }),
        test::RowName());

    TEST_F(A2EditTest, JDTypeCaretIsABarTwoPixelsWide)
    {
        Edit.SetJDType(true);
        ASSERT_TRUE(Edit.SetFocus());
        // Drawn before the clock advances, while the caret is still in its first, visible phase.
        Drawn();
        // The bar is 2 by 12 = 24 pixels. The edit is given no text here; the focus would select
        // it, and its letters in the same 0x7FFF would add to the count.
        EXPECT_EQ(Count(0x7FFF), 2 * 12);
    }

} // namespace
} // namespace kesto
