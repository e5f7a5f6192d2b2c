// The NPC window: dialog pages and their commands, the shop modes and their layout, the count column,
// the confirmation answers, drags out of the take-lists, drops into the give-lists and the character
// window's double-click sale, the quantity window's hold on the buttons, malformed lists, the actor
// header, and golden frames of a dialog page and a shop list.
#include "ui/FNPCTrade.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Edit.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "net/uClientMsg.h"
#include "net/uFeature.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "shell/FMain.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"
#include "world/CharCls.h"
#include "world/CharList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    /// Three things of the demo item icons: a sword (0 is no icon, so the bow), a red potion and a shield.
    const std::string kShopList
        = "鐵弓"_big5 + ":12:0:120:2:3," + "紅藥水"_big5 + ":1:0:15:9:0," + "木盾"_big5 + ":3:24:300:1:1";

    // Shared by the plain and the parameterised suites. It does not derive from a gtest class
    // itself, so each fixture can pair it with Test or TestWithParam and call Start from its own
    // constructor.
    class NpcWindowRig {
    protected:
        // Must run before any other helper, because window and sent stay null until then.
        // RecordSent is called last, and its vector is kept by pointer, so messages sent later in
        // a test show up in it without asking again.
        void Start()
        {
            EXPECT_TRUE(rig.Start());
            rig.ShowGameWindows();
            window = rig.Windows().frmNPCTrade;
            sent = &rig.RecordSent();
        }

        void Receive(const TServerRecord& record) { rig.Receive(BuildServerMessage(record)); }
        void Dialog(std::string_view page)
        {
            Receive(TSmText20 { .Code = SM_NPCTRADE1, .Text = std::string(page) });
        }
        // Opens the window in the given mode with one message and delivers the price and the list
        // with a second one, as the two arrive separately.
        void Shop(uint8_t mode, std::string_view entries = {})
        {
            Receive(TSmNpcTrade2 { .Mode = mode,
                .Title = "商店"_big5,
                .Library = "000",
                .Picture = 0,
                .Text = "要買什麼?"_big5 });
            // Without entries the second message is left out altogether, so the window has neither
            // a price nor rows. Tests use this to see what an earlier shop leaves behind.
            if (!entries.empty())
                Receive(TSmNpcTrade3 { .Price = 100, .Text = std::string(entries) });
        }

        template <typename T> T& Control(std::string_view name) const { return Bind<T>(*window, name); }
        TPoint Centre(std::string_view name) const
        {
            const TControl& control = Control<TControl>(name);
            return control.ClientToScreen({ control.Width() / 2, control.Height() / 2 });
        }
        // Screen point inside a row of the list, counted from the top visible one since scrolling
        // is not taken into account. Rows are 33 pixels apart after a 4 pixel inset, and 16 more
        // reach the middle: row 1 is at 4 + 33 + 16 = 53 below the list's top.
        TPoint Row(int32_t row) const
        {
            return Control<TA2ListBox>("listContent").ClientToScreen({ 60, 4 + row * 33 + 16 });
        }
        // Centre of a zero-based slot in a grid five wide with 32 pixel cells. Slot 7 is column 2
        // of row 1, so x = 460 + 11 + 64 + 16 = 551 and y = 144 + 3 + 32 + 16 = 195. These are
        // fixed screen coordinates, not asked from a control, so they must follow any change to
        // where the grid is drawn.
        static TPoint InventorySlot(int32_t slot)
        {
            return { 460 + 11 + 32 * (slot % 5) + 16, 144 + 3 + 32 * (slot / 5) + 16 };
        }
        void Mouse(TEventKind kind, TPoint at, TMouseButton button = TMouseButton::None, uint8_t shift = 0)
        {
            rig.Host().Inject({ .Kind = kind, .X = at.X, .Y = at.Y, .Button = button, .Shift = { shift } });
        }
        // The pointer is first brought to the source with no button held, then pressed there. Both
        // moves with the left button held go straight to the target, with no points in between,
        // and the release carries no held button in its shift state.
        void Drag(TPoint from, TPoint to)
        {
            Mouse(TEventKind::MouseMove, from);
            Mouse(TEventKind::MouseDown, from, TMouseButton::Left, TShiftState::Left);
            Mouse(TEventKind::MouseMove, to, TMouseButton::None, TShiftState::Left);
            Mouse(TEventKind::MouseMove, to, TMouseButton::None, TShiftState::Left);
            Mouse(TEventKind::MouseUp, to, TMouseButton::Left);
        }
        // Injects only the double-click event after the move, without the presses and releases of
        // two single clicks, so nothing bound to those can add messages to the result.
        void DoubleClick(TPoint at)
        {
            Mouse(TEventKind::MouseMove, at);
            Mouse(TEventKind::MouseDblClick, at, TMouseButton::Left);
        }
        // Puts one item into the slot before showing the page, so that a drag or double click on
        // that slot has something to act on.
        void ShowInventory(uint8_t slot)
        {
            Receive(TSmHaveItem { .Slot = slot, .Name = "刀"_big5, .Count = 1, .Image = 11 });
            rig.Windows().FrmAttrib->ShowPage(1, "物品"_big5);
        }
        // Decodes the whole recording on each call and keeps the messages of type T in the order
        // sent. Comparing the result with a full list therefore also proves that no extra T went
        // out, but messages of other types are passed over silently.
        template <class T> std::vector<T> Sent() const
        {
            std::vector<T> found;
            for (const TClientRecord& record : test::DecodeAll(*sent))
                if (const T* message = std::get_if<T>(&record))
                    found.push_back(*message);
            return found;
        }
        bool ChatFocused() { return Bind<TA2Edit>(*rig.Windows().FrmBottom, "EdChat").Focused(); }

        test::TClientRig rig;
        // Does not own the window; it is reached through rig and must not be used after it.
        TfrmNPCTrade* window = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    // The rig is the first base, so it is built before the gtest part and destroyed after it. Each
    // test gets a new fixture object and with it a new client.
    struct NpcWindow : NpcWindowRig, ::testing::Test {
        NpcWindow() { Start(); }
    };

    TEST_F(NpcWindow, IsPlacedOverTheGameViewAndHiddenAtStart)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ((std::vector<int32_t> { window->Left(), window->Top(), window->Width(), window->Height() }),
            (std::vector<int32_t> { 30, 26, 388, 276 }));
        EXPECT_EQ(window->TitleImage().Width(), 104);
        EXPECT_EQ(window->TitleImage().Height(), 17);
    }

    // ---- Counts and entries ----------------------------------------------------------------------------

    struct TCountCase {
        std::string Name;
        uint8_t Mode;
        // One list entry with its fields in the order name, shape, colour, price, count, extra.
        std::string Entry;
        std::string Shown;

        // Found by gtest through argument lookup, so a failing case is reported by its row name
        // instead of a dump of its fields.
        friend void PrintTo(const TCountCase& row, std::ostream* out) { *out << row.Name; }
    };

    struct NpcCountColumn : NpcWindowRig, ::testing::TestWithParam<TCountCase> {
        NpcCountColumn() { Start(); }
    };

    TEST_P(NpcCountColumn, ShowsTheCountByMode)
    {
        Shop(GetParam().Mode, GetParam().Entry);
        ASSERT_EQ(window->Entries().size(), 1U);
        EXPECT_EQ(window->CountText(window->Entries()[0]), GetParam().Shown);
    }

    // Modes 3 and 5 show the count and the sum of count and extra: 2 and 3 give 2/5, and zeros
    // still give 0/0. Mode 4 shows the count alone although an extra is sent. Modes 0 and 1 show
    // the count, nothing at all for zero, and ignore a sixth field.
    INSTANTIATE_TEST_SUITE_P(Modes, NpcCountColumn,
        ::testing::Values(TCountCase { "TakeOfKind23CountAndExtra", 3, "a:1:0:10:2:3", "2/5個"_big5 },
            TCountCase { "TakeOfKind26EvenWhenEmpty", 5, "a:1:0:10:0:0", "0/0個"_big5 },
            TCountCase { "GiveOfKind23CountOnly", 4, "a:1:0:10:2:3", "2個"_big5 },
            TCountCase { "Kind18Count", 0, "a:1:0:10:7", "7個"_big5 },
            TCountCase { "Kind18WithoutCount", 0, "a:1:0:10:0", "" },
            TCountCase { "Kind18ReadsNoExtra", 1, "a:1:0:10:4:9", "4個"_big5 }),
        test::RowName {});

    struct TEntryCase {
        std::string Name;
        std::string Text;
        // Whether the sixth field is read; when false, Extra keeps its default even if the text
        // has one.
        bool WithExtra;
        std::vector<TNpcEntry> Entries;

        friend void PrintTo(const TEntryCase& row, std::ostream* out) { *out << row.Name; }
    };

    struct NpcEntries : ::testing::TestWithParam<TEntryCase> { };

    TEST_P(NpcEntries, AreReadFieldByFieldWithoutEverFailing)
    {
        EXPECT_EQ(ParseNpcEntries(GetParam().Text, GetParam().WithExtra), GetParam().Entries);
    }

    // Eleven characters of two bytes each in Big5, 22 bytes in all, so a limit of 20 bytes leaves
    // exactly the first ten.
    const std::string kLongName = "一二三四五六七八九十壹"_big5;
    // Fields not named in an expected entry must keep their defaults. Empty pieces between commas
    // yield no entry, while a piece with missing fields still does. The price stays text, so "z"
    // survives where the numeric fields fall back. A colour of -1 ends up as 255, and a shape too
    // large for its type falls back to the default instead of being clipped to a maximum.
    INSTANTIATE_TEST_SUITE_P(Lists, NpcEntries,
        ::testing::Values(
            TEntryCase { "Whole", "Bow:12:3:120:2:5", true,
                { { .Shape = 12, .Color = 3, .Price = "120", .Count = 2, .Name = "Bow", .Extra = 5 } } },
            TEntryCase { "ExtraOnlyWhenAsked", "Bow:12:3:120:2:5", false,
                { { .Shape = 12, .Color = 3, .Price = "120", .Count = 2, .Name = "Bow" } } },
            TEntryCase { "Empty", "", true, {} }, TEntryCase { "OnlySeparators", ",,,", true, {} },
            TEntryCase { "TrailingSeparator", "A:1:0:5:1,", false,
                { { .Shape = 1, .Price = "5", .Count = 1, .Name = "A" } } },
            TEntryCase {
                "MissingFieldsKeepTheRow", "A,B:2", true, { { .Name = "A" }, { .Shape = 2, .Name = "B" } } },
            TEntryCase { "NumbersThatAreNot", "A:x:y:z:w:v", true, { { .Price = "z", .Name = "A" } } },
            TEntryCase { "HugeNumbers", "A:99999999999999999999:-1:5:1999999999:1999999999", true,
                { { .Color = 255, .Price = "5", .Count = 1999999999, .Name = "A", .Extra = 1999999999 } } },
            TEntryCase { "TextsCutAtTwentyBytesOnACharacter",
                kLongName + ":1:0:" + std::string(30, '9') + ":1", false,
                { { .Shape = 1,
                    .Price = std::string(20, '9'),
                    .Count = 1,
                    .Name = kLongName.substr(0, 20) } } }),
        test::RowName {});

    // The empty piece after A is skipped, but the one made only of colons counts as a nameless
    // row, which gives four entries. The last is three A4 bytes: one whole Big5 character and a
    // lead byte without its partner. Running frames afterwards makes the window draw all this.
    TEST_F(NpcWindow, MalformedListsAreDrawnWithoutFailing)
    {
        Shop(3,
            "A:x:y:z:w:v,,B:99999:255:" + std::string(100, '9') + ":1999999999:1999999999,:::::::,"
                + std::string(3, '\xA4'));
        EXPECT_EQ(window->Entries().size(), 4U);
        // The sum 1999999999 + 1999999999 = 3999999998 is above the signed 32-bit maximum of
        // 2147483647, so it has to be formed in a wider or unsigned type.
        EXPECT_EQ(window->CountText(window->Entries()[1]), "1999999999/3999999998個"_big5);
        EXPECT_GT(rig.FramesIn(60), 0);
    }

    // ---- Dialog pages and layouts ----------------------------------------------------------------------

    TEST_F(NpcWindow, ADialogPageFillsTheButtonsInAColumnAndHidesTheList)
    {
        // Six commands are sent for five buttons, some with the send value in quotes and some
        // without; both forms have to be read.
        Dialog("<npc><title>Smith</title><text>Hello</text><command send=\"buy\">Buy</command>"
               "<command send=\"sell\">Sell</command><command send=a>A</command><command send=b>B</command>"
               "<command send=c>C</command><command send=d>D</command></npc>");
        ASSERT_TRUE(window->Visible());
        EXPECT_EQ(window->Mode(), 2);
        EXPECT_FALSE(Control<TA2ListBox>("listContent").Visible());
        EXPECT_TRUE(Control<TA2Label>("A2Label1").Visible());
        EXPECT_FALSE(Control<TA2Label>("A2Label2").Visible());
        // Command counts from 0 while the button names count from 1, so Command(0) belongs to
        // btnCommand1.
        for (int32_t n = 0; n < 5; ++n) {
            EXPECT_EQ(window->Command(n).Kind, TfrmNPCTrade::TCommandKind::Dialog) << n;
            EXPECT_TRUE(Control<TA2Button>("btnCommand" + std::to_string(n + 1)).Visible()) << n;
        }
        // The fifth command holds the last button; the sixth, d, has no place and is dropped.
        EXPECT_EQ(window->Command(4).Value, "c");
        EXPECT_EQ(Control<TA2Button>("btnCommand1").Caption(), "Buy");
        const int32_t tops[] = { 140, 164, 188, 212 };
        // Buttons 2 to 5 form the column, 24 pixels apart. The place of the first button is not
        // checked.
        for (int32_t n = 2; n <= 5; ++n) {
            const TA2Button& button = Control<TA2Button>("btnCommand" + std::to_string(n));
            EXPECT_EQ(button.Left(), 144) << n;
            EXPECT_EQ(button.Top(), tops[n - 2]) << n;
        }
    }

    // The dialog page comes first to leave a third button and command behind, which the shop must
    // then clear. The shop uses only the first two buttons, index 0 to cancel and index 1 to
    // confirm.
    TEST_F(NpcWindow, AShopPutsTheTwoAnswersAtTheBottomAndShowsTheList)
    {
        Dialog(
            "<npc><command send=a>A</command><command send=b>B</command><command send=c>C</command></npc>");
        Shop(0, kShopList);
        EXPECT_EQ(window->Mode(), 0);
        EXPECT_TRUE(Control<TA2ListBox>("listContent").Visible());
        const TA2Button& cancel = Control<TA2Button>("btnCommand1");
        const TA2Button& ok = Control<TA2Button>("btnCommand2");
        EXPECT_EQ(cancel.Caption(), "取消"_big5);
        EXPECT_EQ(ok.Caption(), "確認"_big5);
        EXPECT_EQ(ok.Top(), 248);
        // Confirm stands to the left of cancel with a gap of 8 pixels, the reverse of their index
        // order.
        EXPECT_EQ(ok.Left() + ok.Width() + 8, cancel.Left());
        EXPECT_FALSE(Control<TA2Button>("btnCommand3").Visible());
        EXPECT_EQ(window->Command(2).Kind, TfrmNPCTrade::TCommandKind::None);
        EXPECT_EQ(Control<TA2Label>("A2Label1").Caption(), "要買什麼?"_big5);
        EXPECT_TRUE(Control<TA2Label>("lblPrice").Visible());
        EXPECT_EQ(Control<TA2Label>("lblPrice").Caption(), "售價 : 100錢幣"_big5);
        // Opening the shop again with no list message must remove the price and the rows of the
        // previous one.
        Shop(0);
        EXPECT_FALSE(Control<TA2Label>("lblPrice").Visible());
        EXPECT_EQ(Control<TA2ListBox>("listContent").ItemCount(), 0);
    }

    // The comma after the last item adds no ninth row. A count of 8 after the second message, not
    // 16, shows that the rows were replaced rather than appended, while the top row stays at 2.
    TEST_F(NpcWindow, ANewPriceRebuildsTheListKeepingItsScrollPosition)
    {
        std::string many;
        for (int i = 0; i < 8; ++i)
            many += "item" + std::to_string(i) + ":1:0:10:1,";
        Shop(0, many);
        TA2ListBox& list = Control<TA2ListBox>("listContent");
        list.ScrollDown(2);
        ASSERT_EQ(list.TopIndex(), 2);
        Receive(TSmNpcTrade3 { .Price = 5, .Text = many });
        EXPECT_EQ(list.TopIndex(), 2);
        EXPECT_EQ(list.ItemCount(), 8);
    }

    // The text sent is the command's send value "bye", not its caption "Bye". The third command
    // has no send value and must not disturb the other two.
    TEST_F(NpcWindow, ADialogCommandIsSentAndTheChatTakesTheFocus)
    {
        Dialog("<npc><command send=\"buy\">Buy</command><command send=\"bye\">Bye</command>"
               "<command>None</command></npc>");
        rig.Host().Click(Centre("btnCommand2").X, Centre("btnCommand2").Y);
        EXPECT_FALSE(window->Visible());
        EXPECT_TRUE(ChatFocused());
        EXPECT_EQ(Sent<TCmText>(), (std::vector<TCmText> { { .Code = CM_NPCCOMMAND, .Text = "bye" } }));
    }

    struct TConfirmCase {
        std::string Name;
        uint8_t Mode;
        // The window number carried by the answer, which is not the same as the mode.
        uint8_t Kind;

        friend void PrintTo(const TConfirmCase& row, std::ostream* out) { *out << row.Name; }
    };

    struct NpcConfirm : NpcWindowRig, ::testing::TestWithParam<TConfirmCase> {
        NpcConfirm() { Start(); }
    };

    // Confirms with button 1, then cancels with button 0. Each answer hides the window, so it has
    // to be opened anew for the second. Mode 5 is opened by its own message, TSmNpcTrade4, and the
    // others through Shop. Cancelling is expected to leave Answer at its default.
    TEST_P(NpcConfirm, AnswersWithTheWindowKindOfTheMode)
    {
        uint8_t mode = GetParam().Mode;
        for (int32_t button : { 1, 0 }) {
            if (mode == 5)
                Receive(TSmNpcTrade4 { .ActorId = 0, .Text = "?" });
            else
                Shop(mode);
            window->CommandClick(button);
            EXPECT_FALSE(window->Visible());
        }
        EXPECT_EQ(Sent<TCmWindowConfirm>(),
            (std::vector<TCmWindowConfirm> {
                { .Kind = GetParam().Kind, .Answer = 1 }, { .Kind = GetParam().Kind } }));
    }

    // Modes 0 and 1 share kind 18, 3 and 4 share kind 23, and 5 has kind 26. Mode 2 is the dialog
    // page, which sends commands rather than confirmations, so it has no row.
    INSTANTIATE_TEST_SUITE_P(Modes, NpcConfirm,
        ::testing::Values(TConfirmCase { "Take18", 0, 18 }, TConfirmCase { "Give18", 1, 18 },
            TConfirmCase { "Take23", 3, 23 }, TConfirmCase { "Give23", 4, 23 },
            TConfirmCase { "Take26", 5, 26 }),
        test::RowName {});

    // The first click must be ignored completely: the window stays open, and the single
    // confirmation at the end shows that nothing was sent or queued for it.
    TEST_F(NpcWindow, NothingHappensWhileTheQuantityWindowIsOpen)
    {
        Shop(0);
        rig.Windows().FrmQuantity->Show();
        window->CommandClick(1);
        EXPECT_TRUE(window->Visible());
        rig.Windows().FrmQuantity->Hide();
        window->CommandClick(1);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(Sent<TCmWindowConfirm>().size(), 1U);
    }

    // ---- Drags and drops --------------------------------------------------------------------------------

    TEST_F(NpcWindow, ATakeListRowIsDraggedOrDoubleClickedIntoTheInventory)
    {
        ShowInventory(0);
        Shop(3, kShopList);
        Drag(Row(1), InventorySlot(7));
        DoubleClick(Row(2));
        EXPECT_EQ(Sent<TCmDragDrop>(),
            (std::vector<TCmDragDrop> {
                { .SourceWindow = 23, .TargetWindow = 1, .SourceSlot = 1, .TargetSlot = 7 },
                { .SourceWindow = 23, .TargetWindow = 1, .SourceSlot = 2, .TargetSlot = 0 } }));
    }

    // The window number in the click follows the mode, 26 for a list opened by a confirmation
    // message, and the value is the row. Frames are run before the recording is read.
    TEST_F(NpcWindow, TheRightButtonOnATakeListRowAsksAboutIt)
    {
        Receive(TSmNpcTrade4 { .ActorId = 0, .Text = "?" });
        Receive(TSmNpcTrade3 { .Price = 0, .Text = kShopList });
        rig.Host().Click(Row(1).X, Row(1).Y, TMouseButton::Right);
        rig.FramesIn(200);
        EXPECT_EQ(
            Sent<TCmClick>(), (std::vector<TCmClick> { { .Code = CM_MOUSEDOWN, .Window = 26, .Value = 1 } }));
    }

    // Three drags, one message. Inventory to the list counts in mode 4; a row pulled out of that
    // same list does not, and neither does an inventory item dropped on the list of mode 0.
    TEST_F(NpcWindow, AGiveListTakesItemsFromTheInventoryOnly)
    {
        ShowInventory(2);
        Shop(4, kShopList);
        Drag(InventorySlot(2), Row(0));
        Drag(Row(0), InventorySlot(5));
        Shop(0, kShopList);
        Drag(InventorySlot(2), Row(0));
        EXPECT_EQ(Sent<TCmDragDrop>(),
            (std::vector<TCmDragDrop> {
                { .SourceWindow = 1, .TargetWindow = 23, .SourceSlot = 2, .TargetSlot = 0 } }));
    }

    // The same double click has two meanings. With the mode 1 list open it becomes a drop from
    // window 1 into window 18; once the window is hidden it is an ordinary double click on slot 4.
    // One message of each type shows that neither case sends both.
    TEST_F(NpcWindow, ADoubleClickOnAnInventorySlotSellsWhileTheListTakesItems)
    {
        ShowInventory(4);
        Shop(1, kShopList);
        DoubleClick(InventorySlot(4));
        window->Hide();
        DoubleClick(InventorySlot(4));
        rig.FramesIn(200);
        EXPECT_EQ(Sent<TCmDragDrop>(),
            (std::vector<TCmDragDrop> {
                { .SourceWindow = 1, .TargetWindow = 18, .SourceSlot = 4, .TargetSlot = 0 } }));
        EXPECT_EQ(
            Sent<TCmClick>(), (std::vector<TCmClick> { { .Code = CM_DBLCLICK, .Window = 1, .Value = 4 } }));
    }

    // ---- The actor header --------------------------------------------------------------------------------

    TEST_F(NpcWindow, AnActorsConfirmationTakesItsNameAndPictureAndGoesToTheChat)
    {
        TFeature feature;
        feature.Layers[0] = { .Image = 0, .Color = 0 };
        TCharClass& actor = rig.Main().CharList().AddActor("老闆"_big5, 40, feature, 10, 10, 4);
        // Lets the new actor settle. The assertion after it makes sure that the motion seen later
        // was started by the confirmation message and was not already running.
        rig.FramesIn(100);
        ASSERT_NE(actor.MotionKind(), TMotionKind::Motion);
        Receive(TSmNpcTrade4 { .ActorId = 40, .Text = "確定嗎?"_big5 });
        ASSERT_TRUE(window->Visible());
        EXPECT_EQ(window->Mode(), 5);
        EXPECT_EQ(actor.MotionKind(), TMotionKind::Motion);
        EXPECT_EQ(Control<TA2Label>("A2Label1").Caption(), "確定嗎?"_big5);
        // The question is also added to the chat, so it is looked for in the newest line.
        const TChatLine& line = rig.Main().Chat().Lines().back();
        EXPECT_EQ(line.Text, "確定嗎?"_big5);
        EXPECT_EQ(line.Fore, 23232);
        // True once any pixel differs from zero, which tells a drawn image from an empty one
        // without fixing its exact look.
        auto inked = [](const TA2Image& image) {
            return std::ranges::any_of(image.Bits(), [](uint16_t pixel) { return pixel != 0; });
        };
        EXPECT_TRUE(inked(window->TitleImage()));
        EXPECT_TRUE(inked(window->PictureImage()));
        // No actor 41 was added, so both images must become empty instead of still showing the
        // name and picture of actor 40.
        Receive(TSmNpcTrade4 { .ActorId = 41, .Text = "?" });
        EXPECT_FALSE(inked(window->TitleImage()));
        EXPECT_FALSE(inked(window->PictureImage()));
    }

    // ---- Golden frames ------------------------------------------------------------------------------------

    struct TNpcFrame {
        // Serves as the test's name and as the name of the golden image, so changing it means
        // renaming that image too.
        std::string Name;
        // Delivered in this order; a shop's list has to follow the message that opens the window.
        std::vector<TServerRecord> Messages;

        friend void PrintTo(const TNpcFrame& row, std::ostream* out) { *out << row.Name; }
    };

    struct NpcWindowFrame : NpcWindowRig, ::testing::TestWithParam<TNpcFrame> {
        NpcWindowFrame() { Start(); }
    };

    TEST_P(NpcWindowFrame, MatchesGolden)
    {
        for (const TServerRecord& message : GetParam().Messages)
            Receive(message);
        // Frames are run between the messages and the picture, and a window that is not visible
        // ends the test before any comparison.
        rig.FramesIn(60);
        ASSERT_TRUE(window->Visible());
        test::ExpectMatchesGolden(rig.WindowPicture(*window), "ui", GetParam().Name);
    }

    // The shop uses mode 3, so its count column shows sums as well: the three items of kShopList
    // read 2/5, 9/9 and 1/2.
    INSTANTIATE_TEST_SUITE_P(Demo, NpcWindowFrame,
        ::testing::Values(
            TNpcFrame { "npc_dialog",
                { TSmText20 { .Code = SM_NPCTRADE1,
                    .Text = "<npc><title>" + "鐵匠"_big5 + "</title><image name=\"000\" value=\"0\"><text>"
                        + "需要修理武器嗎?帶上材料來找我。"_big5 + "</text><command send=\"bye\">"
                        + "再見"_big5 + "</command><command send=\"buy\">" + "買東西"_big5
                        + "</command><command send=\"sell\">" + "賣東西"_big5 + "</command></npc>" } } },
            TNpcFrame { "npc_shop",
                { TSmNpcTrade2 { .Mode = 3,
                      .Title = "雜貨店"_big5,
                      .Library = "000",
                      .Picture = 0,
                      .Text = "把想買的東西拖進物品欄。"_big5 },
                    TSmNpcTrade3 { .Price = 450, .Text = kShopList } } }),
        test::RowName {});

} // namespace
} // namespace kesto
