// The help window: library and server pages, the default and the page's commands, the list's links and
// sends, the picture layout, the held view button, and a help library that cannot be opened.
#include "ui/FHelp.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "gfx/A2Text.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "shell/FMain.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FBottom.h"
#include "ui/GameViewInput.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // Drives the help window with pages named in the client's library and with page text sent by
    // the server, then checks labels, list rows, command buttons, focus, drawn pixels and sent
    // messages. Page and ServerPage both deliver a TSmHelp record, the first with a page name and
    // the second with markup. Start is a separate step, not part of the constructor, because one
    // fixture has to remove a library file before the client starts. The window pointer and the
    // record of sent messages are valid only after Start.
    class HelpWindowRig {
    protected:
        void Start()
        {
            EXPECT_TRUE(rig.Start());
            rig.ShowGameWindows();
            window = rig.Windows().frmHelp;
            sent = &rig.RecordSent();
        }

        void Page(std::string_view name)
        {
            rig.Receive(BuildServerMessage(TSmHelp { .Page = std::string(name) }));
        }
        void ServerPage(std::string_view text)
        {
            rig.Receive(BuildServerMessage(TSmHelp { .Text = std::string(text) }));
        }
        template <typename T> T& Control(std::string_view name) const { return Bind<T>(*window, name); }
        std::string Caption(std::string_view name) const { return Control<TControl>(name).Caption(); }
        std::vector<TClientRecord> Sent() const { return test::DecodeAll(*sent); }
        // Rows are 16 pixels high below a margin of 4, and the click lands in the middle: row 1 is
        // hit at y = 4 + 16 + 8 = 28 inside the list. The mouse moves there first, as a real
        // pointer would before it clicks.
        void ClickRow(int32_t row)
        {
            TPoint at = Control<TA2ListBox>("listContent").ClientToScreen({ 20, 4 + row * 16 + 8 });
            rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = at.X, .Y = at.Y });
            rig.Host().Click(at.X, at.Y);
        }
        // A closing help window is expected to hand the keyboard back to the chat line, which is
        // what the tests look at here.
        bool ChatFocused() { return Bind<TA2Edit>(*rig.Windows().FrmBottom, "EdChat").Focused(); }

        test::TClientRig rig;
        TfrmHelp* window = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    struct HelpWindow : HelpWindowRig, ::testing::Test {
        HelpWindow() { Start(); }
    };

    // The records are counted while the window is still hidden, so the library has been read by
    // the end of the start and not when a page is first shown.
    TEST_F(HelpWindow, IsPlacedOverTheGameViewAndHiddenAtStart)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->Left(), 30);
        EXPECT_EQ(window->Top(), 26);
        EXPECT_EQ(window->Width(), 388);
        EXPECT_EQ(window->Height(), 276);
        EXPECT_EQ(window->Library().Records().size(), 4U);
    }

    // The name is given in capitals here and in small letters in other tests, and both open the
    // same page, so the lookup ignores case. The page opens while the right button is held over
    // the game view, and that held state must end with it.
    TEST_F(HelpWindow, ALibraryPageShowsItsTextListAndCommandAndClearsTheHeldViewButton)
    {
        TPoint view { 200, 300 };
        rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = view.X, .Y = view.Y });
        rig.Host().Inject(
            { .Kind = TEventKind::MouseDown, .X = view.X, .Y = view.Y, .Button = TMouseButton::Right });
        // Without this precondition the later check for a released button would pass even if the
        // press had never reached the game view.
        ASSERT_TRUE(rig.Main().GameView().RightButtonHeld());
        Page("INDEX");
        EXPECT_TRUE(window->Visible());
        EXPECT_FALSE(rig.Main().GameView().RightButtonHeld());
        EXPECT_TRUE(Control<TA2ListBox>("listContent").Focused());
        EXPECT_EQ(Caption("A2Label1"), "歡迎來到示範世界。點選下列主題。"_big5);
        EXPECT_EQ(Caption("A2Label2"), "");
        const TA2ListBox& list = Control<TA2ListBox>("listContent");
        ASSERT_EQ(list.ItemCount(), 3);
        // The list keeps the whole line with its tag, which a click needs to find the target. Only
        // the drawing leaves the tag out.
        EXPECT_EQ(list.GetItem(0), "<a link=\"move\">"_big5 + "移動"_big5);
        EXPECT_EQ(window->Command(0).Kind, TfrmHelp::TCommandKind::Link);
        EXPECT_EQ(window->Command(0).Value, "index");
        EXPECT_EQ(Caption("btnCommand1"), "目錄"_big5);
        EXPECT_FALSE(Control<TA2Button>("btnCommand2").Visible());
    }

    // A page that names no command gets a default in slot 0: it sends "close" and hides the
    // window. Slots count from 0 and button names from 1, so Command(0) belongs to btnCommand1.
    TEST_F(HelpWindow, WithoutCommandsThePageKeepsTheCloseButtonWhichSendsClose)
    {
        ServerPage("<help><title>T</title></help>");
        ASSERT_TRUE(window->Visible());
        EXPECT_EQ(window->Command(0).Kind, TfrmHelp::TCommandKind::Send);
        EXPECT_EQ(window->Command(0).Value, "close");
        const TA2Button& close = Control<TA2Button>("btnCommand1");
        EXPECT_EQ(close.Caption(), "關閉"_big5);
        // The button is as wide as its caption, so the position of buttons placed beside it
        // depends on the text and the font.
        EXPECT_EQ(close.Width(), A2TextWidth(rig.Context().Toolkit().Fonts, close.Caption()));
        // A point two pixels inside the corner is enough to hit the button whatever its caption's
        // width makes of it.
        TPoint at = close.ClientToScreen({ 2, 2 });
        rig.Host().Click(at.X, at.Y);
        EXPECT_FALSE(window->Visible());
        EXPECT_TRUE(ChatFocused());
        EXPECT_EQ(Sent(), (std::vector<TClientRecord> { TCmText { .Code = CM_COMMAND, .Text = "close" } }));
    }

    // Quotes around an attribute value are optional, as send=three shows. A command with neither
    // send nor link has the kind None, yet its button is still visible.
    TEST_F(HelpWindow, TheFirstCommandReplacesCloseAndLaterOnesStandLeftOfThePreviousOne)
    {
        ServerPage(
            "<help><command send=\"one\">One</command><command link=\"move\">Two</command>"
            "<command send=three>Three</command><command>Four</command><command send=five>Five</command>"
            "</help>");
        EXPECT_EQ(window->Command(0).Value, "one");
        EXPECT_EQ(Caption("btnCommand1"), "One");
        EXPECT_EQ(window->Command(1).Kind, TfrmHelp::TCommandKind::Link);
        EXPECT_EQ(window->Command(2).Value, "three");
        EXPECT_EQ(window->Command(3).Kind, TfrmHelp::TCommandKind::None);
        // Each button ends 8 pixels before the previous one begins. With the previous button at
        // 300 and a width of 40, the next one stands at 300 - 8 - 40 = 252.
        for (int32_t n : { 3, 4 }) {
            const TA2Button& previous = Control<TA2Button>("btnCommand" + std::to_string(n - 1));
            const TA2Button& button = Control<TA2Button>("btnCommand" + std::to_string(n));
            EXPECT_TRUE(button.Visible());
            EXPECT_EQ(button.Left() + button.Width() + 8, previous.Left()) << n;
        }
        // Slot 1 holds the link to "move". The client opens that page from its own library, so the
        // window stays up and no message goes out.
        window->CommandClick(1);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Caption("A2Label1"), "按住滑鼠右鍵朝游標方向行走。"_big5);
        EXPECT_TRUE(Sent().empty());
    }

    // Text before the first tag ends the reading of the page. The window still opens, but with
    // empty text, an empty list and the default close command, and nothing after the stray text is
    // used.
    TEST_F(HelpWindow, APageThatBeginsWithTextStopsAtOnce)
    {
        ServerPage("intro<help><title>T</title><text>words</text><command send=x>X</command></help>");
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Caption("A2Label1"), "");
        EXPECT_EQ(window->Command(0).Value, "close");
        EXPECT_EQ(Control<TA2ListBox>("listContent").ItemCount(), 0);
    }

    // The line break after the body tag makes no row of its own, so "plain line" is row 0 and the
    // send line is row 1. A click on the plain row does nothing. The final list holds one message,
    // so following the link sent nothing either.
    TEST_F(HelpWindow, ALinkLineOpensItsPageAndASendLineSendsAndCloses)
    {
        Page("index");
        ClickRow(0);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Caption("A2Label1"), "按住滑鼠右鍵朝游標方向行走。"_big5);
        ServerPage("<help><body>\r\nplain line\r\n<a send=\"buy two\">Buy</body></help>");
        ClickRow(0);
        EXPECT_TRUE(window->Visible());
        ClickRow(1);
        EXPECT_FALSE(window->Visible());
        EXPECT_TRUE(ChatFocused());
        EXPECT_EQ(Sent(), (std::vector<TClientRecord> { TCmText { .Code = CM_COMMAND, .Text = "buy two" } }));
    }

    // The link line must give exactly the pixels of the bare caption. The empty page is the
    // counter-check: without it, a list that draws nothing at all would pass.
    TEST_F(HelpWindow, ALinkLineIsDrawnAsItsCaptionAlone)
    {
        // Shows one body line and lets frames run before the picture is taken, so that it holds
        // the new page and not the previous one.
        auto frame = [this](std::string_view line) {
            ServerPage("<help><body>" + std::string(line) + "</body></help>");
            rig.FramesIn(60);
            return rig.WindowPicture(*window);
        };
        TA2Image link = frame("<a link=\"move\">Move on");
        TA2Image plain = frame("Move on");
        TA2Image empty = frame("");
        EXPECT_TRUE(std::ranges::equal(link.Bits(), plain.Bits()));
        EXPECT_FALSE(std::ranges::equal(link.Bits(), empty.Bits()));
    }

    // The pointer goes from the link to the plain row, back to the link and then out of the
    // window, so both ways of leaving the row are covered. The last point, y = 400, lies below the
    // window, which ends at 26 + 276 = 302.
    TEST_F(HelpWindow, ALinkLineTakesTheLinkColourOnlyWhileTheMouseIsOverIt)
    {
        ServerPage("<help><body>\r\n<a link=\"move\">Move\r\nplain</body></help>");
        // Counts the pixels of value 255 in the window after the move. More than zero means that
        // the link colour is on show.
        auto linkColoured = [this](int x, int y) {
            rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = x, .Y = y });
            rig.FramesIn(60);
            TA2Image picture = rig.WindowPicture(*window);
            return std::ranges::count(picture.Bits(), uint16_t { 255 });
        };
        TPoint link = Control<TA2ListBox>("listContent").ClientToScreen({ 20, 4 + 8 });
        TPoint plain = Control<TA2ListBox>("listContent").ClientToScreen({ 20, 4 + 16 + 8 });
        EXPECT_GT(linkColoured(link.X, link.Y), 0);
        EXPECT_EQ(linkColoured(plain.X, plain.Y), 0);
        EXPECT_GT(linkColoured(link.X, link.Y), 0);
        EXPECT_EQ(linkColoured(link.X, 400), 0);
    }

    // Each label may overrun its width by a tenth: one 270 pixels wide takes text up to 270 + 27 =
    // 297. The captions joined in order must be the beginning of the text, so no word is lost,
    // doubled or moved at a break.
    TEST_F(HelpWindow, TheTextIsBrokenOverTheLabelsByTheirWidthAndATenth)
    {
        std::string words;
        // Every seventh word is followed by a line break instead of a space, so breaks in the
        // source fall in the middle of the wrapped text.
        for (int i = 0; i < 60; ++i)
            words += "word" + std::to_string(i) + (i % 7 == 6 ? "\r\n" : " ");
        ServerPage("<help><text>" + words + "</text></help>");
        TA2FontClass& fonts = rig.Context().Toolkit().Fonts;
        std::string joined;
        for (int n = 1; n <= 4; ++n) {
            const TA2Label& label = Control<TA2Label>("A2Label" + std::to_string(n));
            EXPECT_LE(A2TextWidth(fonts, label.Caption()), label.Width() + label.Width() / 10) << n;
            EXPECT_FALSE(label.Caption().empty()) << n;
            joined += label.Caption();
        }
        // Line breaks in the source count as single spaces in the labels, so the expected text is
        // changed in the same way. Only its beginning is compared, because the four labels need
        // not hold all of it.
        std::string spaced = words;
        for (size_t at; (at = spaced.find("\r\n")) != std::string::npos;)
            spaced.replace(at, 2, " ");
        EXPECT_TRUE(spaced.starts_with(joined));
    }

    // The layout is chosen anew for each page: the first label starts at 108 beside a picture and
    // returns to 12 on a page without one. Leftovers from the page before would show here.
    TEST_F(HelpWindow, AnImageTagShowsThePictureAndNarrowsTheTextAndList)
    {
        ServerPage("<help><image name=\"000\" value=\"0\"><text>x</text></help>");
        const TA2ILabel& picture = Control<TA2ILabel>("imgImage");
        EXPECT_TRUE(picture.Visible());
        EXPECT_TRUE(
            std::ranges::any_of(window->PictureImage().Bits(), [](uint16_t pixel) { return pixel != 0; }));
        EXPECT_EQ(Control<TA2Label>("A2Label1").Left(), 108);
        EXPECT_EQ(Control<TA2Label>("A2Label1").Width(), 270);
        const TA2ListBox& list = Control<TA2ListBox>("listContent");
        EXPECT_EQ((std::vector<int32_t> { list.Left(), list.Top(), list.Width(), list.Height() }),
            (std::vector<int32_t> { 104, 128, 240, 108 }));
        // An image name that is not found leaves a picture of zero pixels, so the picture of the
        // previous page does not stay behind.
        ServerPage("<help><image name=\"nothing\" value=\"0\"></help>");
        EXPECT_TRUE(
            std::ranges::none_of(window->PictureImage().Bits(), [](uint16_t pixel) { return pixel != 0; }));
        ServerPage("<help></help>");
        EXPECT_FALSE(picture.Visible());
        EXPECT_EQ(Control<TA2Label>("A2Label1").Left(), 12);
    }

    TEST_F(HelpWindow, AnUnknownPageNameShowsNothing)
    {
        Page("nowhere");
        EXPECT_FALSE(window->Visible());
    }

    // Name is also the name of the golden picture, so renaming a row means renaming its picture.
    struct THelpFrame {
        std::string Name;
        TSmHelp Message;

        // GoogleTest finds this function by argument lookup and prints the row by its name instead
        // of dumping its bytes.
        friend void PrintTo(const THelpFrame& row, std::ostream* out) { *out << row.Name; }
    };

    struct HelpWindowFrame : HelpWindowRig, ::testing::TestWithParam<THelpFrame> {
        HelpWindowFrame() { Start(); }
    };

    TEST_P(HelpWindowFrame, MatchesGolden)
    {
        rig.Receive(BuildServerMessage(GetParam().Message));
        rig.FramesIn(60);
        // A hidden window is reported here as such, before a picture comparison could fail for a
        // less obvious reason.
        ASSERT_TRUE(window->Visible());
        test::ExpectMatchesGolden(rig.WindowPicture(*window), "ui", GetParam().Name);
    }

    // The first row takes a page from the library. The second is a server page that combines
    // picture, title, text, two kinds of list line and two commands, so one picture covers the
    // whole layout.
    INSTANTIATE_TEST_SUITE_P(Demo, HelpWindowFrame,
        ::testing::Values(THelpFrame { "help_window", TSmHelp { .Page = "index" } },
            THelpFrame { "help_window_picture",
                TSmHelp { .Text = "<help><title>" + "鐵匠"_big5
                        + "</title><image name=\"000\" value=\"0\"><text>"
                        + "需要修理武器嗎?帶上材料來找我。"_big5 + "</text><body>\r\n<a send=\"repair\">"
                        + "修理"_big5 + "\r\n<a link=\"fight\">" + "戰鬥"_big5
                        + "</body><command send=\"bye\">" + "再見"_big5 + "</command><command link=\"index\">"
                        + "目錄"_big5 + "</command></help>" } }),
        test::RowName {});

    struct HelpWindowWithoutLibrary : HelpWindowRig, ::testing::Test {
        // The library is opened during the start, so the index has to be gone before Start is
        // called.
        HelpWindowWithoutLibrary()
        {
            std::filesystem::remove(rig.Dir() / "ect" / "help.idx");
            Start();
        }
    };

    // The failure is reported in one message box and leaves the library empty. Pages that carry
    // their own text do not need the library and are still shown.
    TEST_F(HelpWindowWithoutLibrary, ShowsTheOpenErrorAndStillShowsTheServersPages)
    {
        const auto& shown = rig.Host().Boxes().Shown();
        // Counting by text allows for other boxes during the start and still demands that this
        // error appears exactly once.
        ASSERT_EQ(
            std::ranges::count_if(shown, [](const auto& box) { return box.Text == "File Open Error"; }), 1);
        EXPECT_TRUE(window->Library().Records().empty());
        ServerPage("<help><text>from the server</text></help>");
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Caption("A2Label1"), "from the server");
    }

} // namespace
} // namespace kesto
