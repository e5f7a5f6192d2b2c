// The character selection window in the running client: its texts, the list from the server, creating,
// deleting and choosing a character, the remembered character, the password page and how it hides.
#include "ui/FSelChar.h"

#include "forms/Application.h"
#include "gfx/A2ComboBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2ListBox.h"
#include "net/uClientMsg.h"
#include "platform/Big5.h"
#include "tests/host/ClientRig.h"
#include "tests/host/FormHost.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    /// The client started with the selection window shown and every sent message recorded.
    class SelectionWindow : public testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(rig.Start());
            window = rig.Windows().FrmSelChar;
            ASSERT_NE(window, nullptr);
            // Stands in for the connection's sending and reports success. Messages are decoded as
            // they arrive, so tests compare whole records instead of bytes, and an empty sent
            // means the client tried to send nothing.
            rig.Connection().SetSendHook([this](std::span<const uint8_t> message) {
                sent.push_back(ReadClientMessage(message));
                return true;
            });
            // Catches the address the window would open, so no browser starts during a test.
            window->OpenWebPage = [this](std::string_view address) {
                opened.emplace_back(address);
                return true;
            };
        }

        // Finds a control of the window by its name and gives it back as a T. The name must belong
        // to a control of that type.
        template <class T> T& Control(std::string_view name) { return Bind<T>(*window, name); }
        std::string Info() { return Control<TControl>("Pninfo").Caption(); }
        TWinControl* Focused() { return window->ActiveControl(); }

        // Clicks at the control's centre on the screen, so the window has to be showing; tests
        // call ShowSelection before this.
        void ClickOn(std::string_view name)
        {
            TPoint at = test::TFormHost::CenterOf(Control<TControl>(name));
            rig.Host().Click(at.X, at.Y);
        }

        /// The screen point of list row `row`.
        TPoint RowPoint(int32_t row)
        {
            // Rows are 12 pixels high and start 3 pixels below the top of the list; the added 6
            // aims at the middle of the row. Row 2 gives 3 + 24 + 6 = 33.
            return Control<TControl>("ListBox1").ClientToScreen({ 20, 3 + row * 12 + 6 });
        }

        // Plays the full event order of a double click: move, press, release, a second press
        // marked Double, the double click itself and the last release. The list thus sees the
        // ordinary presses as well, and a test can tell whether the entry is sent once or more.
        void DoubleClickRow(int32_t row)
        {
            TPoint at = RowPoint(row);
            TShiftState twice { TShiftState::Double };
            auto left = TMouseButton::Left;
            rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = at.X, .Y = at.Y });
            rig.Host().Backend().Inject(
                { .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = left });
            rig.Host().Backend().Inject(
                { .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = left });
            rig.Host().Backend().Inject(
                { .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = left, .Shift = twice });
            rig.Host().Backend().Inject(
                { .Kind = TEventKind::MouseDblClick, .X = at.X, .Y = at.Y, .Button = left, .Shift = twice });
            rig.Host().Inject({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = left });
        }

        // Clicks for the focus and types through the host instead of setting the text, so the
        // field's length limit acts on the input as it would for a player.
        void TypeName(std::string_view utf8)
        {
            ClickOn("EditChar");
            rig.Host().Type(utf8);
        }

        test::TClientRig rig;
        TFrmSelChar* window = nullptr;
        std::vector<TClientRecord> sent;
        std::vector<std::string> opened;
    };

    // Three entries in the form the server sends: commas between entries and a colon between
    // character and server. The last two share a server, so a search for it has to settle on the
    // first of them, row 1. The text is converted once and kept for later calls.
    const std::string& ThreeCharacters()
    {
        static const std::string list = Utf8ToBig5("俠客:一區,劍仙:示範區,刀客:示範區");
        return list;
    }

    TEST_F(SelectionWindow, StartsHiddenAndRegisteredWithItsTextsAndBackdrop)
    {
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->Width(), 640);
        EXPECT_EQ(window->Height(), 480);
        EXPECT_EQ(window->Caption(), "Kesto[選擇角色]   "_big5);
        EXPECT_EQ(Info(), "沒有人物的玩家，請按【制造人物】建立"_big5);
        // The demo's string table relabels the sex texts.
        EXPECT_EQ(Control<TControl>("LbSex").Caption(), "男俠"_big5);
        // The limit counts bytes, so 18 leaves room for nine double-byte characters.
        EXPECT_EQ(Control<TA2Edit>("EditChar").MaxLength(), 18);
        EXPECT_EQ(Control<TA2ComboBox>("CBVillage").MaxLength(), 18);
        const TA2Form& surface = Control<TA2Form>("A2Form");
        // Stops the test here when there is no backdrop, because the next line reads through the
        // pointer.
        ASSERT_NE(surface.BackImage(), nullptr);
        EXPECT_EQ(surface.BackImage()->Width(), 640);
        EXPECT_EQ(rig.Main().FindToolWindow("FrmSelChar"), window);
    }

    TEST_F(SelectionWindow, ShowingLoadsTheVillagesAndFocusesTheList)
    {
        window->ShowSelection();
        EXPECT_TRUE(window->Visible());
        auto& villages = Control<TA2ComboBox>("CBVillage");
        // The three villages come from the village file in the rig's directory, and the first one
        // becomes the selector's text.
        ASSERT_EQ(villages.Items().Count(), 3);
        EXPECT_EQ(villages.Text(), "南村"_big5);
        EXPECT_EQ(Focused(), &Control<TWinControl>("ListBox1"));
        // Showing the window sends a message when a character is remembered; here there is none.
        EXPECT_TRUE(sent.empty());
    }

    TEST_F(SelectionWindow, ShowingWithoutAVillageFileLeavesTheSelectorEmpty)
    {
        // The file goes after the client has started and still makes a difference, because the
        // villages are loaded when the window is shown.
        std::filesystem::remove(rig.Dir() / "ect" / "Village.txt");
        window->ShowSelection();
        EXPECT_EQ(Control<TA2ComboBox>("CBVillage").Items().Count(), 0);
        EXPECT_EQ(Control<TA2ComboBox>("CBVillage").Text(), "");
    }

    // One list text with the server to look for, the rows expected afterwards and the index
    // expected to be selected.
    struct TCharListCase {
        const char* Name;
        std::string Text;
        std::string Server;
        std::vector<std::string> Entries;
        int32_t Selected;
    };

    class CharList : public SelectionWindow, public testing::WithParamInterface<TCharListCase> { };

    TEST_P(CharList, KeepsAtMostSixEntriesAndSelectsTheFirstOnTheChosenServer)
    {
        const TCharListCase& row = GetParam();
        auto& list = Control<TA2ListBox>("ListBox1");
        // An old row and an index of 5 are planted first, so a list that is merely added to, or an
        // index that is left alone, fails. With the empty text the result must be no rows and
        // index 0.
        list.AddItem("old");
        list.SetItemIndex(5);
        window->SetCharList(row.Text, row.Server);
        std::vector<std::string> entries;
        for (int32_t i = 0; i < list.ItemCount(); ++i)
            entries.push_back(list.GetItem(i));
        EXPECT_EQ(entries, row.Entries);
        EXPECT_EQ(list.ItemIndex(), row.Selected);
    }

    // In the first case a6 is the first entry on s2 and also the last of the six kept, so index 5
    // is selected while a7 and a8 are dropped. The server name may match just a piece of the part
    // after the colon, but not the character name: s2:s1 is no match for s2, and the index falls
    // back to 0. Empty entries are left out before counting, so b:s2 gets index 1.
    INSTANTIATE_TEST_SUITE_P(SelectionWindow, CharList,
        testing::Values(TCharListCase { .Name = "EightEntriesShowSix",
                            .Text = "a1:s1,a2:s1,a3:s1,a4:s1,a5:s1,a6:s2,a7:s2,a8:s2",
                            .Server = "s2",
                            .Entries = { "a1:s1", "a2:s1", "a3:s1", "a4:s1", "a5:s1", "a6:s2" },
                            .Selected = 5 },
            TCharListCase { .Name = "ServerNameInsideTheServerPart",
                .Text = ThreeCharacters(),
                .Server = Utf8ToBig5("示範"),
                .Entries = { Utf8ToBig5("俠客:一區"), Utf8ToBig5("劍仙:示範區"), Utf8ToBig5("刀客:示範區") },
                .Selected = 1 },
            TCharListCase { .Name = "ServerNameOnlyInTheCharacterNameIsNoMatch",
                .Text = "s2:s1,b:s1",
                .Server = "s2",
                .Entries = { "s2:s1", "b:s1" },
                .Selected = 0 },
            TCharListCase { .Name = "EmptyEntriesAreSkipped",
                .Text = ",,a:s1,,b:s2,",
                .Server = "s2",
                .Entries = { "a:s1", "b:s2" },
                .Selected = 1 },
            TCharListCase { .Name = "EntryWithoutColonHasNoServer",
                .Text = "s2,b",
                .Server = "s2",
                .Entries = { "s2", "b" },
                .Selected = 0 },
            TCharListCase { .Name = "EmptyServerNameSelectsTheFirst",
                .Text = "a:s1,b:s2",
                .Server = "",
                .Entries = { "a:s1", "b:s2" },
                .Selected = 0 },
            TCharListCase { .Name = "EmptyText", .Text = "", .Server = "s1", .Entries = {}, .Selected = 0 }),
        test::RowName {});

    // Null has a meaning in three fields: Village keeps the one the window chose, Info expects the
    // information line unchanged, and FocusedControl skips the focus check.
    struct TCreateCase {
        const char* Name;
        const char* Typed;
        const char* Village;
        bool Female;
        const char* Info;
        const char* FocusedControl;
        std::vector<TClientRecord> Sent;
    };

    class Create : public SelectionWindow, public testing::WithParamInterface<TCreateCase> { };

    TEST_P(Create, ChecksTheNameAndVillageBeforeSending)
    {
        const TCreateCase& row = GetParam();
        window->ShowSelection();
        // Taken before the click, since an accepted name must leave this text as it was.
        std::string before = Info();
        TypeName(row.Typed);
        if (row.Village != nullptr)
            Control<TA2ComboBox>("CBVillage").SetText(Utf8ToBig5(row.Village));
        if (row.Female)
            ClickOn("BtnWaMan");
        ClickOn("BtnCreateChar");
        EXPECT_EQ(Info(), row.Info != nullptr ? Utf8ToBig5(row.Info) : before);
        if (row.FocusedControl != nullptr) {
            EXPECT_EQ(Focused(), &Control<TWinControl>(row.FocusedControl));
        }
        // Compares the complete list, so a refused case also proves that nothing was sent.
        EXPECT_EQ(sent, row.Sent);
    }

    // The length check goes by bytes: 俠 is one character but two bytes in Big5 and is still too
    // short, while the three bytes of abc get past it. Commas are refused in both fields, as they
    // separate the entries of the character list. In the last case 21 letters are typed and the
    // field keeps the first 18, up to r.
    INSTANTIATE_TEST_SUITE_P(SelectionWindow, Create,
        testing::Values(TCreateCase { .Name = "OneCharacterName",
                            .Typed = "a",
                            .Village = nullptr,
                            .Female = false,
                            .Info = "人物名稱 輸入2個字以上",
                            .FocusedControl = "EditChar",
                            .Sent = {} },
            TCreateCase { .Name = "OneDoubleByteCharacterName",
                .Typed = "俠",
                .Village = nullptr,
                .Female = false,
                .Info = "人物名稱 輸入2個字以上",
                .FocusedControl = "EditChar",
                .Sent = {} },
            TCreateCase { .Name = "CommaInName",
                .Typed = "ab,c",
                .Village = nullptr,
                .Female = false,
                .Info = "不可使用特殊符號",
                .FocusedControl = "EditChar",
                .Sent = {} },
            TCreateCase { .Name = "CommaInVillage",
                .Typed = "abc",
                .Village = "南,村",
                .Female = false,
                .Info = "不可使用特殊符號",
                .FocusedControl = "CBVillage",
                .Sent = {} },
            TCreateCase { .Name = "MaleInTheFirstVillage",
                .Typed = "俠客",
                .Village = nullptr,
                .Female = false,
                .Info = nullptr,
                .FocusedControl = nullptr,
                .Sent
                = { TCmCreateChar { .Name = Utf8ToBig5("俠客"), .Sex = 0, .Village = Utf8ToBig5("南村") } } },
            TCreateCase { .Name = "FemaleWithAnEighteenByteName",
                .Typed = "abcdefghijklmnopqrstu",
                .Village = "湖畔",
                .Female = true,
                .Info = nullptr,
                .FocusedControl = nullptr,
                .Sent = { TCmCreateChar {
                    .Name = "abcdefghijklmnopqr", .Sex = 1, .Village = Utf8ToBig5("湖畔") } } }),
        test::RowName {});

    TEST_F(SelectionWindow, SexButtonsSetTheLabel)
    {
        window->ShowSelection();
        // Goes to the female button first because the label starts out male; the second click then
        // proves the way back.
        ClickOn("BtnWaMan");
        EXPECT_EQ(Control<TControl>("LbSex").Caption(), "女俠"_big5);
        ClickOn("BtnMan");
        EXPECT_EQ(Control<TControl>("LbSex").Caption(), "男俠"_big5);
    }

    TEST_F(SelectionWindow, DeleteAsksAndSendsOnlyAfterOk)
    {
        window->ShowSelection();
        window->SetCharList(ThreeCharacters(), "");
        // An empty server name has selected row 0, so this click is what makes row 2 the one to
        // delete.
        rig.Host().Click(RowPoint(2).X, RowPoint(2).Y);
        // The answer is queued before the click because the question is asked and answered while
        // the click is handled.
        rig.Host().Boxes().QueueAnswer(TMsgResult::Cancel);
        ClickOn("BtnDelete");
        EXPECT_TRUE(sent.empty());
        rig.Host().Boxes().QueueAnswer(TMsgResult::Ok);
        ClickOn("BtnDelete");
        const auto& boxes = rig.Host().Boxes().Shown();
        // Both clicks must have asked, the cancelled one too; the messages sent are checked
        // separately below.
        ASSERT_EQ(boxes.size(), 2u);
        for (const auto& box : boxes) {
            EXPECT_EQ(box.Text, Utf8ToBig5("刀客:示範區 刪除角色名"));
            EXPECT_EQ(box.Caption, "刪除"_big5);
            EXPECT_EQ(box.Buttons, TMsgButtons::OkCancel);
        }
        // The name sent is the whole list entry, with its colon and server.
        std::vector<TClientRecord> expected = { TCmDeleteChar { .Name = Utf8ToBig5("刀客:示範區") } };
        EXPECT_EQ(sent, expected);
    }

    TEST_F(SelectionWindow, DeleteAndSelectWithoutAnEntryAskAndSendNothing)
    {
        window->ShowSelection();
        window->SetCharList("a:s1", "");
        rig.Host().Click(RowPoint(3).X, RowPoint(3).Y); // below the only entry: the index points past it
        ClickOn("BtnDelete");
        ClickOn("BtnSelect");
        // The third way to choose a character, next to the button and the double click; without an
        // entry it must stay silent as well.
        rig.Host().PressKey(vk::Return);
        EXPECT_TRUE(rig.Host().Boxes().Shown().empty());
        EXPECT_TRUE(sent.empty());
    }

    TEST_F(SelectionWindow, SelectButtonDoubleClickAndEnterSendTheEntry)
    {
        window->ShowSelection();
        window->SetCharList(ThreeCharacters(), "");
        // The three ways use rows 1, 2 and 0 in turn, so the order of the names shows which way
        // sent which message. A double click that sent twice would add a fourth record.
        rig.Host().Click(RowPoint(1).X, RowPoint(1).Y);
        ClickOn("BtnSelect");
        DoubleClickRow(2);
        rig.Host().Click(RowPoint(0).X, RowPoint(0).Y);
        rig.Host().PressKey(vk::Return);
        std::vector<TClientRecord> expected = { TCmSelectChar { .Name = Utf8ToBig5("劍仙:示範區") },
            TCmSelectChar { .Name = Utf8ToBig5("刀客:示範區") },
            TCmSelectChar { .Name = Utf8ToBig5("俠客:一區") } };
        EXPECT_EQ(sent, expected);
    }

    TEST_F(SelectionWindow, RememberedCharacterIsSelectedOnceWhenShown)
    {
        // The window is still hidden, so the name is just kept; the message follows when the
        // window is shown.
        window->RememberCharacter(Utf8ToBig5("劍仙"));
        EXPECT_TRUE(sent.empty());
        window->ShowSelection();
        std::vector<TClientRecord> expected = { TCmSelectChar { .Name = Utf8ToBig5("劍仙") } };
        EXPECT_EQ(sent, expected);
        window->HideSelection();
        window->ShowSelection();
        // The same single record after the second showing: the remembered name is used up by the
        // first one.
        EXPECT_EQ(sent, expected);
    }

    TEST_F(SelectionWindow, ServerTextBecomesTheInformationLine)
    {
        window->SetInformation(Utf8ToBig5("人物已存在"));
        EXPECT_EQ(Info(), Utf8ToBig5("人物已存在"));
    }

    TEST_F(SelectionWindow, HideSelectionShowsTheCharacterWindowAndKeepsTheClientRunning)
    {
        window->ShowSelection();
        // The regular way out, which brings up the character window. A plain Hide ends the
        // program, as a later test shows.
        window->HideSelection();
        // Gives the client time to run, so that a wrongly requested end would show up in
        // Terminated.
        rig.FramesIn(100);
        EXPECT_FALSE(window->Visible());
        EXPECT_TRUE(rig.Main().FindToolWindow("FrmAttrib")->Visible());
        EXPECT_FALSE(rig.Context().Application()->Terminated());
    }

    TEST_F(SelectionWindow, ReattachingTheWindowsKeepsTheClientRunning)
    {
        window->ShowSelection();
        // Reattaching must not count as the window being hidden, or the client would end.
        rig.Main().ReattachToolWindows(*window);
        rig.FramesIn(100);
        EXPECT_TRUE(window->Visible());
        EXPECT_FALSE(rig.Context().Application()->Terminated());
    }

    TEST_F(SelectionWindow, HidingItAnyOtherWayClosesTheMainWindow)
    {
        window->ShowSelection();
        // Goes around HideSelection, which the window takes as the player leaving, so the main
        // window closes and the application ends.
        window->Hide();
        rig.FramesIn(100);
        EXPECT_TRUE(rig.Context().Application()->Terminated());
    }

    TEST_F(SelectionWindow, ProgramEndWithTheWindowShownEndsCleanly)
    {
        window->ShowSelection();
        rig.Main().QuitRequested = true;
        rig.FramesIn(100);
        ASSERT_TRUE(rig.Context().Application()->Terminated());
        // Stops the rig inside the test, after the program has ended with the window still
        // showing, so that a failure in the shutdown belongs to this test.
        rig.Stop();
    }

    TEST_F(SelectionWindow, ChangePasswordOpensThePageOfPageIni)
    {
        window->ShowSelection();
        ClickOn("BtnChangePass");
        // Replaces the file with one that lacks the password entry, so the second click has to
        // fall back to the built-in page. The third click finds the entry written through the
        // client's ini object. The address is therefore looked up at each click and not kept from
        // the start.
        rig.WriteFile("page.ini", "[HOMEPAGE]\r\nREGIST=http://127.0.0.1:3052/regist\r\n");
        ClickOn("BtnChangePass");
        rig.Main().ClientIni().WriteString("HOMEPAGE", "CHANGEPASSWORD", "https://operator.example/pw");
        ClickOn("BtnChangePass");
        std::vector<std::string> expected = { "http://127.0.0.1:3052/password",
            std::string(TFrmSelChar::kDefaultChangePasswordPage), "https://operator.example/pw" };
        EXPECT_EQ(opened, expected);
        EXPECT_TRUE(sent.empty());
    }

    TEST_F(SelectionWindow, FrameHighlightsTheSelectedEntryAndTheChosenSex)
    {
        window->ShowSelection();
        // The server name matches rows 1 and 2, and the first of them is selected.
        window->SetCharList(ThreeCharacters(), Utf8ToBig5("示範區"));
        rig.FramesIn(100);
        const TPicture& frame = rig.Host().Frame();
        // Right of the texts, where a row shows only its background.
        auto rowBackground = [&](int32_t row) { return frame.At(RowPoint(row).X + 50, RowPoint(row).Y - 5); };
        EXPECT_EQ(rowBackground(1), TA2ListBox::kSelectionColor);
        EXPECT_NE(rowBackground(0), TA2ListBox::kSelectionColor);
        EXPECT_NE(rowBackground(2), TA2ListBox::kSelectionColor);
        // Reads one pixel near the upper left corner of a button, where a pressed face differs
        // from a raised one. The frame is fetched anew at each call, so it can be used again after
        // the click.
        auto faceCorner = [&](std::string_view name) {
            TPoint at = Control<TControl>(name).ClientToScreen({ 2, 2 });
            return rig.Host().Frame().At(at.X, at.Y);
        };
        // The male button is down at the start. These two colours serve as the reference, and
        // after the click on the other button they must have changed places.
        uint16_t pressed = faceCorner("BtnMan");
        uint16_t raised = faceCorner("BtnWaMan");
        EXPECT_NE(pressed, raised);
        ClickOn("BtnWaMan");
        rig.FramesIn(100);
        EXPECT_EQ(faceCorner("BtnMan"), raised);
        EXPECT_EQ(faceCorner("BtnWaMan"), pressed);
    }

} // namespace
} // namespace kesto
