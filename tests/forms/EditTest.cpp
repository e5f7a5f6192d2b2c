// TEdit on Big5 text: the caret, selection and deletion never split a double-byte character.
#include "forms/Edit.h"
#include "platform/Big5.h"
#include "tests/forms/FormsFixture.h"
#include "tests/support/RowName.h"

namespace kesto::test {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kEditKind, .Name = "EdText", .Left = 10, .Top = 10, .Width = 200, .Height = 16 },
    };
    // clang-format on

    /// One input step: a key (with its key press, as the keyboard gives it) or typed UTF-8 text.
    struct TStep {
        // Run looks at Key first: a non-zero Key is sent as a key and Typed is then ignored, while
        // Key 0 sends Typed. A row therefore needs one step for each action, so { Shift+Home } and
        // { "x" } are two steps.
        uint16_t Key = 0;
        // Bare TShiftState bits, which Run wraps in a TShiftState. They count for key steps alone,
        // since Run sends typed text without them.
        uint8_t Shift = 0;
        std::string_view Typed {};
    };

    // One case for EditsWholeCharacters: the state to set up, the steps to run, and the text and
    // selection that must result. Fields a row leaves out keep the defaults below, so a new field
    // needs a default under which the existing rows still hold.
    struct TEditRow {
        std::string Name;
        std::string_view Text; // UTF-8
        // Positions and lengths count bytes of the Big5 text, not characters and not the UTF-8
        // bytes of the literal. In "ab中" the end is 4, since 中 takes two bytes in Big5, though the
        // literal holds five UTF-8 bytes.
        int32_t SelStart = 0;
        int32_t SelLength = 0;
        std::vector<TStep> Steps {};
        std::string_view ExpectText; // UTF-8
        int32_t ExpectSelStart = 0;
        int32_t ExpectSelLength = 0;
        // A limit in Big5 bytes, where 0 means no limit. With 3 and the text "ab", typing 中 would
        // need 4 bytes and is refused whole, while the "c" after it still fits and gives "abc".
        int32_t MaxLength = 0;
        bool ReadOnly = false;
        // Not converted by the test, so that a row can hold bytes UTF-8 could not express, such as
        // the lone lead byte A4 before "\r\n" in the paste row.
        std::string_view Clipboard {}; // Big5 bytes as they are
    };

    // Kept as plain bits because TStep::Shift is a uint8_t. The short names also keep the rows of
    // the table readable.
    constexpr uint8_t kShift = TShiftState::Shift;
    constexpr uint8_t kCtrl = TShiftState::Ctrl;

    class EditTest : public testing::TestWithParam<TEditRow> {
    protected:
        // The initialisers depend on the order of the members: Host has to exist before it can
        // create the form, and the form before its edit can be bound by name.
        EditTest()
            : Form(Host.App().CreateForm<TLayoutForm>("FrmEdit", TRect { 0, 0, 300, 100 }, kLayout))
            , Edit(Bind<TEdit>(Form, "EdText"))
        {
            // The form must be showing first, because a control of a hidden form refuses the focus
            // and the keys of every row would then miss the edit.
            Form.Show();
            // EXPECT and not ASSERT, because the fatal form returns from the function, which
            // GoogleTest does not support in a constructor.
            EXPECT_TRUE(Edit.SetFocus());
        }

        // Plays the steps in order through the host, so that keys and text reach the edit by way
        // of the focus and not by direct calls to its methods.
        void Run(const std::vector<TStep>& steps)
        {
            for (const TStep& step : steps) {
                if (step.Key != 0)
                    Host.PressKey(step.Key, TShiftState { step.Shift });
                else
                    Host.Type(step.Typed);
            }
        }

        // Declared first so that it is built before the two references are bound. They own nothing
        // and are valid only while Host lives.
        TFormHost Host;
        TForm& Form;
        TEdit& Edit;
    };

    // Takes one row through setup, steps and checks. For "LeftOverATrailByteThatLooksLikeAscii"
    // the text is the three bytes 61 A5 5C with the caret at 3. A step of one byte would stop at
    // 2, between A5 and 5C, so the expected caret is 1.
    TEST_P(EditTest, EditsWholeCharacters)
    {
        const TEditRow& row = GetParam();
        // The text goes in before the selection because setting it moves the caret to the start,
        // which would undo SelStart. It also precedes the limit and the read-only flag, so the
        // row's starting text is in place before either applies.
        Edit.SetText(Utf8ToBig5(row.Text));
        Edit.SetMaxLength(row.MaxLength);
        Edit.SetReadOnly(row.ReadOnly);
        // The start comes before the length because the length is counted from it: 1 and 2 on
        // "abc" select "bc". A start inside a character is moved back, so 3 in "中文" reads back as
        // 2.
        Edit.SetSelStart(row.SelStart);
        Edit.SetSelLength(row.SelLength);
        // Set for each row, even when empty, so that a paste depends on the row alone or on what
        // its own copy and cut steps put there.
        Host.Backend().SetClipboardText(row.Clipboard);
        Run(row.Steps);
        // Compared as UTF-8 so that a failure prints readable characters. The positions below stay
        // in Big5 bytes.
        EXPECT_EQ(Big5ToUtf8(Edit.Text()), row.ExpectText);
        // SelStart is the lower end of the selection whichever way it was made. Two Shift+Left
        // steps from 5 in "中文a" pass "a" and then 文, so the start is 2 and the length 3.
        EXPECT_EQ(Edit.SelStart(), row.ExpectSelStart);
        EXPECT_EQ(Edit.SelLength(), row.ExpectSelLength);
    }

    // "許" is A5 5C: its second byte is a backslash, which a byte-wise edit would take for a character.
    INSTANTIATE_TEST_SUITE_P(Big5, EditTest,
        testing::Values(TEditRow { .Name = "LeftStepsOverADoubleByteCharacter",
                            .Text = "ab中",
                            .SelStart = 4,
                            .Steps = { { .Key = vk::Left } },
                            .ExpectText = "ab中",
                            .ExpectSelStart = 2 },
            TEditRow { .Name = "LeftOverATrailByteThatLooksLikeAscii",
                .Text = "a許",
                .SelStart = 3,
                .Steps = { { .Key = vk::Left } },
                .ExpectText = "a許",
                .ExpectSelStart = 1 },
            TEditRow { .Name = "RightStepsOverADoubleByteCharacter",
                .Text = "中a",
                .SelStart = 0,
                .Steps = { { .Key = vk::Right } },
                .ExpectText = "中a",
                .ExpectSelStart = 2 },
            TEditRow { .Name = "BackspaceDeletesTheWholeCharacter",
                .Text = "a許",
                .SelStart = 3,
                .Steps = { { .Key = vk::Back } },
                .ExpectText = "a",
                .ExpectSelStart = 1 },
            TEditRow { .Name = "DeleteRemovesTheWholeCharacterAfterTheCaret",
                .Text = "中文",
                .SelStart = 0,
                .Steps = { { .Key = vk::Delete } },
                .ExpectText = "文",
                .ExpectSelStart = 0 },
            TEditRow { .Name = "SelStartInsideACharacterMovesToItsStart",
                .Text = "中文",
                .SelStart = 3,
                .ExpectText = "中文",
                .ExpectSelStart = 2 },
            TEditRow { .Name = "SelLengthEndingInsideACharacterStopsBeforeIt",
                .Text = "中文",
                .SelStart = 0,
                .SelLength = 3,
                .ExpectText = "中文",
                .ExpectSelStart = 0,
                .ExpectSelLength = 2 },
            TEditRow { .Name = "ShiftLeftSelectsWholeCharacters",
                .Text = "中文a",
                .SelStart = 5,
                .Steps = { { .Key = vk::Left, .Shift = kShift }, { .Key = vk::Left, .Shift = kShift } },
                .ExpectText = "中文a",
                .ExpectSelStart = 2,
                .ExpectSelLength = 3 },
            TEditRow { .Name = "ShiftHomeThenTypingReplacesTheSelection",
                .Text = "中文",
                .SelStart = 4,
                .Steps = { { .Key = vk::Home, .Shift = kShift }, { .Typed = "x" } },
                .ExpectText = "x",
                .ExpectSelStart = 1 },
            TEditRow { .Name = "LeftWithASelectionCollapsesToItsStart",
                .Text = "abc",
                .SelStart = 1,
                .SelLength = 2,
                .Steps = { { .Key = vk::Left } },
                .ExpectText = "abc",
                .ExpectSelStart = 1 },
            TEditRow { .Name = "InputMethodTextIsInsertedAtTheCaret",
                .Text = "ab",
                .SelStart = 1,
                .Steps = { { .Typed = "中" } },
                .ExpectText = "a中b",
                .ExpectSelStart = 3 },
            TEditRow { .Name = "MaxLengthNeverAdmitsHalfACharacter",
                .Text = "ab",
                .SelStart = 2,
                .Steps = { { .Typed = "中" }, { .Typed = "c" } },
                .ExpectText = "abc",
                .ExpectSelStart = 3,
                .MaxLength = 3 },
            TEditRow { .Name = "MaxLengthCutsAPasteAtACharacterBoundary",
                .Text = "",
                .SelStart = 0,
                .Steps = { { .Key = 'V', .Shift = kCtrl } },
                .ExpectText = "中",
                .ExpectSelStart = 2,
                .MaxLength = 3,
                .Clipboard = "\xA4\xA4\xA4\xE5" },
            TEditRow { .Name = "PasteStopsAtTheLineBreakAndDropsBrokenCharacters",
                .Text = "",
                .SelStart = 0,
                .Steps = { { .Key = 'V', .Shift = kCtrl } },
                .ExpectText = "a中",
                .ExpectSelStart = 3,
                .Clipboard = "a\x01\xA4\xA4\xA4\r\nsecond line" },
            TEditRow { .Name = "CopyThenPasteDuplicatesTheSelection",
                .Text = "中a",
                .SelStart = 0,
                .SelLength = 2,
                .Steps
                = { { .Key = 'C', .Shift = kCtrl }, { .Key = vk::End }, { .Key = 'V', .Shift = kCtrl } },
                .ExpectText = "中a中",
                .ExpectSelStart = 5 },
            TEditRow { .Name = "CutRemovesTheSelection",
                .Text = "中a",
                .SelStart = 0,
                .SelLength = 2,
                .Steps
                = { { .Key = 'X', .Shift = kCtrl }, { .Key = vk::End }, { .Key = 'V', .Shift = kCtrl } },
                .ExpectText = "a中",
                .ExpectSelStart = 3 },
            TEditRow { .Name = "ReadOnlyIgnoresTypingDeletionAndPaste",
                .Text = "中",
                .SelStart = 2,
                .Steps = { { .Typed = "x" }, { .Key = vk::Back }, { .Key = 'V', .Shift = kCtrl } },
                .ExpectText = "中",
                .ExpectSelStart = 2,
                .ReadOnly = true,
                .Clipboard = "y" },
            TEditRow { .Name = "ReadOnlyStillMovesTheCaret",
                .Text = "中",
                .SelStart = 2,
                .Steps = { { .Key = vk::Left } },
                .ExpectText = "中",
                .ExpectSelStart = 0,
                .ReadOnly = true },
            TEditRow { .Name = "CtrlASelectsAll",
                .Text = "中文",
                .SelStart = 0,
                .Steps = { { .Key = 'A', .Shift = kCtrl } },
                .ExpectText = "中文",
                .ExpectSelStart = 0,
                .ExpectSelLength = 4 },
            TEditRow { .Name = "EnterAndEscapeInsertNothing",
                .Text = "a",
                .SelStart = 1,
                .Steps = { { .Key = vk::Return }, { .Key = vk::Escape } },
                .ExpectText = "a",
                .ExpectSelStart = 1 }),
        RowName {});

    // Both shortcuts are tried because they could fail in different ways: a copy would change the
    // clipboard, and a cut would also empty the edit.
    TEST(EditPassword, NeverCopiesOrCutsItsText)
    {
        TFormHost host;
        TForm& form = host.App().CreateForm<TLayoutForm>("FrmEdit", TRect { 0, 0, 300, 100 }, kLayout);
        auto& edit = Bind<TEdit>(form, "EdText");
        form.Show();
        ASSERT_TRUE(edit.SetFocus());
        edit.SetPasswordChar('*');
        edit.SetText("secret");
        // Without a selection there would be nothing to copy or cut, and the checks below would
        // hold for an ordinary edit too.
        edit.SelectAll();
        // A marker that differs from both the password and an empty string, so overwriting the
        // clipboard and clearing it would each be noticed.
        host.Backend().SetClipboardText("before");
        host.PressKey('C', TShiftState { TShiftState::Ctrl });
        host.PressKey('X', TShiftState { TShiftState::Ctrl });
        EXPECT_EQ(host.Backend().ClipboardText(), "before");
        EXPECT_EQ(edit.Text(), "secret");
    }

    // Mixes steps that change the text with steps that do not. Typing gives "a" and "ab", one
    // event a character. Left puts the caret at 1, the first Backspace leaves "b", and the first
    // SetText gives "set". The other steps must add no line.
    TEST(EditChange, FiresOnceForEachChangeOfTheText)
    {
        TFormHost host;
        TForm& form = host.App().CreateForm<TLayoutForm>("FrmEdit", TRect { 0, 0, 300, 100 }, kLayout);
        auto& edit = Bind<TEdit>(form, "EdText");
        form.Show();
        ASSERT_TRUE(edit.SetFocus());
        std::vector<std::string> texts;
        // Reads the text inside the handler, so the test also checks that the event fires after
        // the change and not before it.
        edit.OnChange = [&texts, &edit](TComponent&) { texts.push_back(edit.Text()); };
        host.Type("ab");
        host.PressKey(vk::Left);
        host.PressKey(vk::Back);
        // The caret is already at 0 here, so there is nothing to delete and no event may follow.
        host.PressKey(vk::Back);
        edit.SetText("set");
        // Setting the text the edit already holds is not a change, so "set" appears once in the
        // list.
        edit.SetText("set");
        EXPECT_EQ(texts, (TLines { "a", "ab", "b", "set" }));
        // Text set by code puts the caret at the start; a shorter text keeps it inside.
        EXPECT_EQ(edit.SelStart(), 0);
    }

} // namespace
} // namespace kesto::test

namespace kesto::test {
namespace {

    /// An edit drawn with 6 pixels a byte, as a skinned edit would map the mouse through its glyph widths.
    class TFixedWidthEdit final : public TEdit {
    public:
        using TEdit::TEdit;

    protected:
        // Rounds to the nearest byte boundary and knows nothing of characters or of the text's
        // length. For x 12 it gives 15 / 6 = 2, the middle of 中 in "a中b", and for x 40 it gives 43
        // / 6 = 7, beyond the 4 bytes. TEdit has to bring both to a valid position.
        std::optional<int32_t> PositionAt(int x) const override { return (x + 3) / 6; }
    };

    // A kind of its own lets the layout table create this class. Bind<TEdit> still accepts the
    // control, as it derives from TEdit.
    constexpr TComponentKind kFixedWidthEditKind { "TFixedWidthEdit", &CreateComponentOf<TFixedWidthEdit> };
    // clang-format off
    constexpr TComponentDesc kMouseLayout[] = {
        { .Kind = &kFixedWidthEditKind, .Name = "EdMouse", .Left = 10, .Top = 10, .Width = 60, .Height = 16 },
    };
    // clang-format on

    TEST(EditMouse, PressPlacesTheCaretAndDraggingSelectsWholeCharacters)
    {
        // The edit is not focused by the setup, so the press itself has to do it. The text takes
        // four bytes: "a" at 0, 中 at 1 and 2, "b" at 3.
        TFormHost host;
        TForm& form = host.App().CreateForm<TLayoutForm>("FrmEdit", TRect { 0, 0, 300, 100 }, kMouseLayout);
        auto& edit = Bind<TEdit>(form, "EdMouse");
        form.Show();
        edit.SetText(Utf8ToBig5("a中b"));
        // Turns an x inside the edit into a position for the host: the form lies at 0, 0 and the
        // edit at left 10. Y 15 falls within its rows 10 to 25.
        auto at = [](int x) { return TInputEvent { .X = 10 + x, .Y = 15, .Button = TMouseButton::Left }; };
        // Takes the event by value and returns the changed copy, so one position can serve for a
        // press, a move and a release. Shift bits left out mean that neither a button nor a
        // modifier is held.
        auto with = [](TInputEvent event, TEventKind kind, uint8_t shift = 0) {
            event.Kind = kind;
            event.Shift.Bits = shift;
            return event;
        };
        // x 12 is the middle of the double-byte character: the caret goes before it.
        host.Inject(with(at(12), TEventKind::MouseDown));
        EXPECT_TRUE(edit.Focused());
        EXPECT_EQ(edit.CaretPos(), 1);
        // Byte 7 is cut to the end of the text at 4, so dragging from the anchor at 1 selects
        // three bytes, 中 and "b".
        host.Inject(with(at(40), TEventKind::MouseMove, TShiftState::Left));
        host.Inject(with(at(40), TEventKind::MouseUp));
        EXPECT_EQ(edit.SelStart(), 1);
        EXPECT_EQ(edit.SelLength(), 3);
        // Moving without the button selects nothing more; Shift+press extends from the anchor.
        host.Inject(with(at(0), TEventKind::MouseMove));
        EXPECT_EQ(edit.SelLength(), 3);
        // The anchor is still 1 from the first press. The caret goes to 0, so the selection
        // becomes the single byte "a" instead of growing from its old end at 4.
        host.Inject(with(at(0), TEventKind::MouseDown, TShiftState::Shift));
        host.Inject(with(at(0), TEventKind::MouseUp));
        EXPECT_EQ(edit.SelStart(), 0);
        EXPECT_EQ(edit.SelLength(), 1);
    }

} // namespace
} // namespace kesto::test
