// The duel list: the server's list edits, the button sets, the answers of every action in every mode,
// the keys shared with the bar, and its frame.
#include "ui/FbatList.h"

#include "gfx/A2Button.h"
#include "gfx/A2Edit.h"
#include "gfx/A2ListBox.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "res/EtcBrvClass.h"
#include "shell/FMain.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "tools/ImageLibraryWriter.h"
#include "ui/FBottom.h"
#include "ui/FcMessageBox.h"
#include "ui/Windows.h"
#include "world/uPersonBat.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;
    using TAction = TFrmbatList::TAction;

    // Starts a whole client and drives its duel list from both ends. Deliver feeds server messages
    // in through the same route as the network, Rows reads what the list then holds, and Sent
    // decodes what the client sent back. It is kept apart from the test framework's base class so
    // that plain and parameterized fixtures can share it.
    class DuelListRig {
    protected:
        /// `prepare` changes the game folder before the client starts.
        explicit DuelListRig(const std::function<void(test::TClientRig&)>& prepare = {})
        {
            // The folder has to be changed before Start, since files written later would come
            // after the client had started. An empty function means that the folder stays as it
            // is.
            if (prepare)
                prepare(rig);
            // A constructor can't hold a fatal assertion, because that needs a plain return. A
            // failed start is therefore only recorded and the constructor runs on.
            EXPECT_TRUE(rig.Start());
            window = rig.Windows().FrmbatList;
            list = window->A2ListBox;
            // A pointer to the recorder's own vector, so messages sent later show up in it without
            // asking again.
            sent = &rig.RecordSent();
            // In the game the intro has gone and the bar is shown.
            rig.Main().FindToolWindow("FrmIntro")->Hide();
            rig.Main().ShowToolWindow(*rig.Windows().FrmBottom, false);
        }

        // `kind` 20, 21 or 22 picks the list mode 0, 1 or 2. `action` is the list edit: 0 fills, 1
        // adds, 2 removes and 3 replaces. Rows in `text` are separated by commas for a fill.
        void Deliver(uint8_t kind, uint8_t action, std::string text)
        {
            rig.Receive(BuildServerMessage(
                TSmDuelListWindow { .Kind = kind, .Action = action, .Text = std::move(text) }));
        }
        // Copies the rows out in list order, so one comparison checks their number, order and text
        // together.
        std::vector<std::string> Rows() const
        {
            std::vector<std::string> rows;
            for (int32_t i = 0; i < list->ItemCount(); ++i)
                rows.push_back(list->GetItem(i));
            return rows;
        }
        // Decodes the raw messages again at each call, so the result covers everything sent up to
        // that moment.
        std::vector<TClientRecord> Sent() const { return test::DecodeAll(*sent); }
        // The chat line belongs to the bar, not to the duel list. The tests need it because keys
        // pressed in the list also reach the bar, and because the buttons hand the focus to it.
        TA2Edit& EdChat()
        {
            return dynamic_cast<TA2Edit&>(*rig.Windows().FrmBottom->FindComponent("EdChat"));
        }
        // Looks the button up by its component name. A component of another type makes the
        // reference cast throw std::bad_cast instead of being used wrongly.
        TA2Button& Button(std::string_view name)
        {
            return dynamic_cast<TA2Button&>(*window->FindComponent(name));
        }

        test::TClientRig rig;
        // These three pointers refer to objects held by the running client and its recorder. They
        // are filled in by the constructor once the client has started.
        TFrmbatList* window = nullptr;
        TA2ListBox* list = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    // The rig is the first base, so the client is already running when the test framework's part
    // is built. Each test gets a new fixture and with it a new client.
    struct DuelList : DuelListRig, ::testing::Test { };

    TEST_F(DuelList, StartsHiddenWithTheThousandPlaceholderRowsAndNoButtons)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->Left(), 0);
        EXPECT_EQ(window->Top(), 0);
        EXPECT_EQ(window->Width(), 400);
        EXPECT_EQ(window->Height(), 329);
        EXPECT_EQ(window->ListMode(), 0);
        // Until the first fill the list holds numbered placeholder rows, and other tests rely on
        // that count to see that a message left the list alone.
        ASSERT_EQ(list->ItemCount(), TFrmbatList::kPlaceholderRows);
        // The expected row is made from the translated format text, cut off before its "%d". The
        // number is then added by hand, so rows 0 and 999 become the translated word followed by
        // "0" and "999".
        std::string item = rig.Context().Strings().Translate("物品 %d"_big5);
        item = item.substr(0, item.find("%d"));
        EXPECT_EQ(list->GetItem(0), item + "0");
        EXPECT_EQ(list->GetItem(999), item + "999");
        for (const char* name :
            { "A2ButtonOK", "A2ButtonFight", "A2ButtonRanking", "A2ButtonShow", "A2ButtonCanCel" })
            EXPECT_FALSE(Button(name).Visible()) << name;
    }

    TEST_F(DuelList, AnAddBeforeAnyFillAppendsToThePlaceholdersAndShowsTheWindow)
    {
        // Kind 21 sets mode 1, and action 1 adds one row without clearing the list. With
        // kPlaceholderRows rows already there, the new row gets exactly the index
        // kPlaceholderRows.
        Deliver(21, 1, "Ann:3");
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->ListMode(), 1);
        ASSERT_EQ(list->ItemCount(), TFrmbatList::kPlaceholderRows + 1);
        EXPECT_EQ(list->GetItem(TFrmbatList::kPlaceholderRows), "Ann:3");
        EXPECT_FALSE(Button("A2ButtonOK").Visible()) << "an add keeps the button set";
    }

    TEST_F(DuelList, TheFillStopsAtTheFirstEmptyPieceAndShowsTheWindowCentredOnTheFirstRow)
    {
        // Moves the selection away from the first row, so that index 0 after the fill shows that
        // the fill itself reset it.
        list->SetItemIndex(5);
        // The text splits into "Ann:3", an empty piece and "Bob:5". Reading ends at the empty
        // piece, so Bob never gets into the list.
        Deliver(20, 0, "Ann:3,,Bob:5");
        EXPECT_EQ(Rows(), (std::vector<std::string> { "Ann:3" }));
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(list->ItemIndex(), 0);
        // The view is 640 wide with its middle at 320, and half the window's width is 200, so the
        // window's left edge lands at 120.
        EXPECT_EQ(window->Left(), 320 - 400 / 2) << "the character window is hidden";
        // The height is centred in the part of the screen above the bar. Half of 329 is rounded
        // down to 164.
        EXPECT_EQ(window->Top(), (480 - rig.Windows().FrmBottom->Height()) / 2 - 329 / 2);
        // A second fill replaces the earlier rows instead of adding to them. The comma at the end
        // leaves an empty last piece, which ends the reading and adds no blank row.
        Deliver(20, 0, "Cy:1,Dee:2,");
        EXPECT_EQ(Rows(), (std::vector<std::string> { "Cy:1", "Dee:2" }));
        // An empty text starts with an empty piece, so the fill clears the list and adds nothing.
        Deliver(20, 0, "");
        EXPECT_TRUE(Rows().empty());
    }

    TEST_F(DuelList, OtherWindowKindsAndSubCommandsLeaveTheListAlone)
    {
        // Window kind 9 belongs to the message box. Both windows listen to the same family of
        // server messages and each has to pick out its own kinds.
        rig.Receive(BuildServerMessage(TSmShowSpecialWindow { .Kind = 9, .SubKind = 1, .Text = "box" }));
        EXPECT_FALSE(window->Visible());
        EXPECT_TRUE(rig.Windows().FrmcMessageBox->Visible());
        // Hidden again so that the last check of this test can tell whether the duel list message
        // opened it.
        rig.Windows().FrmcMessageBox->Hide();
        // Action 7 is none of the four list edits. The mode still becomes 22 - 20 = 2, but the
        // rows and the visibility stay as they were.
        Deliver(22, 7, "Ann:3");
        EXPECT_EQ(window->ListMode(), 2) << "every sub-command sets the mode";
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(list->ItemCount(), TFrmbatList::kPlaceholderRows);
        Deliver(20, 0, "Ann:3");
        EXPECT_FALSE(rig.Windows().FrmcMessageBox->Visible());
    }

    // ---- Remove and replace ----------------------------------------------------------------------------

    struct TEditCase {
        std::string Name;
        // 2 removes the matching row and 3 puts Text in its place.
        uint8_t Action;
        std::string Text;
        // The complete list after the edit, so a change to a wrong row fails as well.
        std::vector<std::string> Rows;
    };

    struct DuelListEdit : DuelListRig, ::testing::TestWithParam<TEditCase> { };

    // A row's key is the part before its colon, or the whole row when it has none. For "Ann:9" the
    // key is "Ann": "Annie:2" is passed over, "Ann:1" is the first match, and the later "Ann:3"
    // stays. "An:1" matches nothing, because the beginning of a key is not enough.
    TEST_P(DuelListEdit, TouchesOnlyTheFirstRowWhoseKeyIsExactlyTheTexts)
    {
        Deliver(20, 0, "Annie:2,Ann:1,Bob,Ann:3");
        // The fill has just shown the window. Hiding it makes the last check prove that the edit
        // shows it again, which also holds when no row matched.
        window->Hide();
        Deliver(20, GetParam().Action, GetParam().Text);
        EXPECT_EQ(Rows(), GetParam().Rows);
        EXPECT_TRUE(window->Visible());
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Edits, DuelListEdit, ::testing::Values(
        TEditCase { "RemoveByKey",         2, "Ann:9", { "Annie:2", "Bob", "Ann:3" } },
        TEditCase { "RemoveWithoutColon",  2, "Bob",   { "Annie:2", "Ann:1", "Ann:3" } },
        TEditCase { "RemoveNotFound",      2, "An:1",  { "Annie:2", "Ann:1", "Bob", "Ann:3" } },
        TEditCase { "ReplaceByKey",        3, "Ann:9", { "Annie:2", "Ann:9", "Bob", "Ann:3" } },
        TEditCase { "ReplaceRowWithColon", 3, "Bob:4", { "Annie:2", "Ann:1", "Bob:4", "Ann:3" } },
        TEditCase { "ReplaceNotFound",     3, "Cy:1",  { "Annie:2", "Ann:1", "Bob", "Ann:3" } }),
        test::RowName {});
    // clang-format on

    // ---- Button sets and the duel display --------------------------------------------------------------

    struct TButtonSetCase {
        std::string Name;
        uint8_t Kind;
        // The number of the shared window picture each button shows. No value means that the
        // button is hidden for this kind.
        std::optional<int32_t> Ok, Ranking, Fight, Show;
        // Whether the duel display, switched on before the fill, is still active after it.
        bool DuelDisplay;
    };

    /// The colour of shared window picture `index` in the button tests: each its own.
    uint16_t PictureColor(int32_t index) { return static_cast<uint16_t>(0x4000 | index); }

    /// The list's pictures in the picture tests: picture, width, height (widths are stored in fours).
    // clang-format off
    constexpr int32_t kPieceSizes[][3] = {
        { 52, 16, 16 },
        { 53, 16, 16 },
        { 54, 16, 16 },
        { 55, 16, 16 },
        { 56, 16, 16 },
        { 57, 16, 16 },
        { 68, 16, 60 },
        { 69, 16, 60 },
        { 70, 20, 10 },
        { 71, 20, 12 },
        { 72, 12, 6 },
        { 73, 8,  30 },
    };
    // clang-format on

    /// Every shared window picture a plain face of its own colour: 48x25, the list's pictures as
    /// kPieceSizes says.
    void WritePlainPictures(test::TClientRig& rig)
    {
        // Pictures 0 to 111 are all written, as a button or piece names its picture by its
        // position in the library.
        std::vector<TLibraryImage> images;
        for (int32_t i = 0; i < 112; ++i) {
            int32_t width = 48, height = 25;
            // Pictures not listed in kPieceSizes keep the button size of 48x25.
            for (const auto& piece : kPieceSizes)
                if (piece[0] == i) {
                    width = piece[1];
                    height = piece[2];
                }
            // One colour fills the whole face. Indices below 112 share no bit with 0x4000, so the
            // colours can't collide: picture 58 becomes 0x403A. A single pixel is then enough to
            // tell which picture was drawn.
            images.push_back({ .Width = width,
                .Height = height,
                .Pixels = std::vector<uint16_t>(static_cast<size_t>(width * height), PictureColor(i)) });
        }
        // Replaces the client's window picture library in the rig's folder. A failure here leaves
        // only this function; the rig still goes on to start.
        ASSERT_TRUE(WriteImageLibrary(rig.Dir() / "ect" / "munetc.brv", images, TImageLibraryKind::Color16));
    }

    // Hands WritePlainPictures to the rig, so the one-colour pictures are in the folder before the
    // client starts.
    struct DuelListButtons : DuelListRig, ::testing::TestWithParam<TButtonSetCase> {
        DuelListButtons()
            : DuelListRig(WritePlainPictures)
        {
        }
    };

    TEST_P(DuelListButtons, AFillAppliesTheKindsButtonSetAndEndsTheDuelDisplayForTheFirstTwoKinds)
    {
        const TButtonSetCase& row = GetParam();
        // Switched on first, so that an inactive display afterwards is the work of the fill. Kinds
        // 20 and 21 end it and kind 22 leaves it running.
        rig.Main().PersonBat().SetActive(true);
        Deliver(row.Kind, 0, "Ann:3");
        EXPECT_EQ(window->ListMode(), row.Kind - 20);
        EXPECT_EQ(rig.Main().PersonBat().Active(), row.DuelDisplay);
        TA2Image frame = rig.ShownWindowPicture(*window);
        // Checks one button: it is visible exactly when a picture is expected, and then shows that
        // picture. The probe at 24, 12 is the middle of a 48x25 face.
        auto expect = [&](std::string_view name, std::optional<int32_t> picture) {
            TA2Button& button = Button(name);
            EXPECT_EQ(button.Visible(), picture.has_value()) << name;
            // A hidden button draws nothing of its own, so its place in the frame is not probed.
            if (picture) {
                EXPECT_EQ(frame.Pixel(button.Left() + 24, button.Top() + 12), PictureColor(*picture)) << name;
            }
        };
        expect("A2ButtonOK", row.Ok);
        expect("A2ButtonRanking", row.Ranking);
        expect("A2ButtonFight", row.Fight);
        expect("A2ButtonShow", row.Show);
        // The cancel button is the only one that looks the same and is visible for all three
        // kinds.
        expect("A2ButtonCanCel", 60);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Kinds, DuelListButtons, ::testing::Values(
        TButtonSetCase { "Kind20", 20, 58,  106,          std::nullopt, std::nullopt, false },
        TButtonSetCase { "Kind21", 21, 62,  std::nullopt, 64,           66,           false },
        TButtonSetCase { "Kind22", 22, 108, 110,          std::nullopt, std::nullopt, true }),
        test::RowName {});
    // clang-format on

    struct DuelListPictures : DuelListRig, ::testing::Test {
        // Uses the same one-colour pictures as the button tests, but for plain tests without
        // parameters.
        DuelListPictures()
            : DuelListRig(WritePlainPictures)
        {
        }
    };

    TEST_F(DuelListPictures, TheListBackgroundIsComposedFromItsCornerEdgeAndSidePieces)
    {
        // An empty fill takes the placeholder rows away, so no row text lies over the pixels
        // probed below.
        Deliver(20, 0, "");
        TA2Image frame = rig.ShownWindowPicture(*window);
        // The shown picture at (x, y) of the list.
        auto at = [&](int32_t x, int32_t y) { return frame.Pixel(list->Left() + x, list->Top() + y); };
        // The top-left corner at (0, -1), the top edge from x = 20 - 4 in steps of 12 - 2: 168 / 12 + 2 = 16
        // pieces, up to x = 16 + 15 * 10 + 12 = 178.
        EXPECT_EQ(at(12, 8), PictureColor(70));
        // The corner is 10 high and starts at y = -1, so it covers y up to 8 and row 9 is the
        // first one below it.
        EXPECT_NE(at(12, 9), PictureColor(70));
        EXPECT_EQ(at(100, 0), PictureColor(72));
        // 177 and 4 are the last column and the last row that the top edge covers.
        EXPECT_EQ(at(177, 4), PictureColor(72));
        EXPECT_NE(at(100, 5), PictureColor(72)) << "the top edge ends at y = -1 + 6";
        EXPECT_NE(at(178, 0), PictureColor(72)) << "past the last piece";
        // The bottom-left corner at y = 168 - 12 and the bottom edge at y = 168 - 6, also from x = 16.
        EXPECT_EQ(at(12, 156), PictureColor(71));
        // The corner is 12 high and fills y 156 .. 167, so the row above it has to show something
        // else.
        EXPECT_NE(at(12, 155), PictureColor(71));
        EXPECT_EQ(at(100, 162), PictureColor(72));
        // The bottom edge is 6 high and fills y 162 .. 167, which makes 161 the first row outside
        // it.
        EXPECT_NE(at(100, 161), PictureColor(72));
        // The left side twice from y = 10 - 2, 30 high each, over the corner: y 8 .. 67.
        EXPECT_EQ(at(5, 8), PictureColor(73));
        // The first side piece covers y 8 .. 37 and the second 38 .. 67, so this is the last row
        // of the second one.
        EXPECT_EQ(at(3, 67), PictureColor(73));
        EXPECT_NE(at(3, 68), PictureColor(73));
        EXPECT_NE(at(9, 30), PictureColor(73)) << "8 wide";
        // The scroll column: picture 68 from the top, 69 below it at y = 60; the up button and the track
        // cover its first 32 rows.
        EXPECT_EQ(at(292, 40), PictureColor(68));
        // Each column piece is 60 high: picture 68 ends at y = 59 and picture 69 fills 60 .. 119.
        // The probes sit on both ends of the second piece and just past it.
        EXPECT_EQ(at(292, 60), PictureColor(69));
        EXPECT_EQ(at(292, 119), PictureColor(69));
        EXPECT_NE(at(292, 120), PictureColor(69));
    }

    // ---- Answers ---------------------------------------------------------------------------------------

    struct TAnswerCase {
        std::string Name;
        TAction Action;
        // Picks the mode through the fill, and comes back unchanged as the Kind of the answer.
        uint8_t Kind;
        /// The option sent; none when nothing is sent.
        std::optional<uint8_t> Option;
        /// The text sent: the selected row or empty.
        bool Row;
        // Whether the window is gone afterwards. Sending and hiding are separate: in mode 2, Ok
        // sends its answer and the window stays.
        bool Hides;
    };

    struct DuelListAnswer : DuelListRig, ::testing::TestWithParam<TAnswerCase> { };

    /// Through the handlers the controls call.
    void Act(TFrmbatList& window, TAction action)
    {
        TA2ListBox& list = *window.A2ListBox;
        // Calls the handler directly, which also works for a button that the current mode hides.
        // This lets the table cover Ranking in mode 1, where the handler has to send nothing.
        auto click = [&window](std::string_view name) {
            auto& button = dynamic_cast<TA2Button&>(*window.FindComponent(name));
            button.OnClick(button);
        };
        uint16_t enter = vk::Return;
        switch (action) {
        case TAction::Ok:
            return click("A2ButtonOK");
        case TAction::Cancel:
            return click("A2ButtonCanCel");
        case TAction::Ranking:
            return click("A2ButtonRanking");
        case TAction::Fight:
            return click("A2ButtonFight");
        case TAction::Show:
            return click("A2ButtonShow");
        case TAction::DoubleClick:
            return list.OnDblClick(list);
        case TAction::Enter:
            return list.OnKeyDown(list, enter, {});
        }
    }

    // Each action is run against each of the three modes. Cancel in mode 1, for example, sends
    // option 3 with "Bob:5" and hides the window, while Ok in that mode sends option 0 with an
    // empty text.
    TEST_P(DuelListAnswer, SendsTheOptionAndTextOfItsModeAndHidesOrStays)
    {
        const TAnswerCase& row = GetParam();
        Deliver(row.Kind, 0, "Ann:3,Bob:5");
        // The second row is selected, so "Bob:5" in the answer shows that the selection is sent
        // and not simply the first row.
        list->SetItemIndex(1);
        // The focus starts in the list, so finding it in the chat line later means that the action
        // moved it.
        list->SetFocus();
        Act(*window, row.Action);
        std::vector<TClientRecord> expected;
        // Without an option the expected list stays empty, and the comparison then demands that
        // nothing at all was sent.
        if (row.Option)
            expected.push_back(TCmWindowConfirm { .Kind = row.Kind,
                .SubKind = 0,
                .Answer = 1,
                .Option = *row.Option,
                .Text = row.Row ? "Bob:5" : "" });
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(window->Visible(), !row.Hides);
        // Enter is the exception in all modes. The other actions move the focus even where they
        // send nothing, such as Fight in mode 0.
        bool focusesChat = row.Action != TAction::Enter;
        EXPECT_EQ(EdChat().Focused(), focusesChat) << "buttons and the double click give the chat the focus";
    }

    // clang-format off
    const TAnswerCase kAnswerCases[] = {
        { "OkMode0",          TAction::Ok,          20, 0,            true,  true },
        { "OkMode1",          TAction::Ok,          21, 0,            false, true },
        { "OkMode2",          TAction::Ok,          22, 0,            true,  false },
        { "CancelMode0",      TAction::Cancel,      20, 2,            true,  true },
        { "CancelMode1",      TAction::Cancel,      21, 3,            true,  true },
        { "CancelMode2",      TAction::Cancel,      22, 2,            true,  false },
        { "RankingMode0",     TAction::Ranking,     20, 1,            true,  false },
        { "RankingMode1",     TAction::Ranking,     21, std::nullopt, false, false },
        { "RankingMode2",     TAction::Ranking,     22, 1,            true,  false },
        { "FightMode0",       TAction::Fight,       20, std::nullopt, false, false },
        { "FightMode1",       TAction::Fight,       21, 1,            true,  true },
        { "FightMode2",       TAction::Fight,       22, std::nullopt, false, false },
        { "ShowMode0",        TAction::Show,        20, std::nullopt, false, false },
        { "ShowMode1",        TAction::Show,        21, 2,            true,  true },
        { "ShowMode2",        TAction::Show,        22, std::nullopt, false, false },
        { "DoubleClickMode0", TAction::DoubleClick, 20, 0,            true,  true },
        { "DoubleClickMode1", TAction::DoubleClick, 21, 1,            true,  true },
        { "DoubleClickMode2", TAction::DoubleClick, 22, std::nullopt, false, false },
        { "EnterMode0",       TAction::Enter,       20, 0,            true,  true },
        { "EnterMode1",       TAction::Enter,       21, std::nullopt, false, false },
        { "EnterMode2",       TAction::Enter,       22, std::nullopt, false, false },
    };
    // clang-format on

    INSTANTIATE_TEST_SUITE_P(Actions, DuelListAnswer, ::testing::ValuesIn(kAnswerCases), test::RowName {});

    struct TCutCase {
        std::string Name;
        std::string Row;
        // What is left of Row in the answer.
        std::string Sent;
    };

    struct DuelListCut : DuelListRig, ::testing::TestWithParam<TCutCase> { };

    // Big5 writes the wide character in two bytes. After 29 letters it would end at byte 31, so it
    // is dropped whole and 29 bytes go out. After 28 letters it ends exactly at byte 30 and stays,
    // and only the "b" is cut.
    TEST_P(DuelListCut, TheRowSentIsCutToThirtyBytesWithoutSplittingACharacter)
    {
        Deliver(20, 0, GetParam().Row);
        // The fill has selected the first row, so Ok sends it without any further selection.
        window->A2ButtonOKClick();
        ASSERT_EQ(sent->size(), 1U);
        // The message has a fixed size, however long the row is.
        EXPECT_EQ(sent->front().size(), TCmWindowConfirm::kSize);
        EXPECT_EQ(Sent(),
            (std::vector<TClientRecord> {
                TCmWindowConfirm { .Kind = 20, .Answer = 1, .Text = GetParam().Sent } }));
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Rows, DuelListCut, ::testing::Values(
        TCutCase { "Thirty",        std::string(30, 'a'),                    std::string(30, 'a') },
        TCutCase { "Forty",         std::string(40, 'a'),                    std::string(30, 'a') },
        TCutCase { "WideAtTheEdge", std::string(29, 'a') + "字"_big5 + "b", std::string(29, 'a') },
        TCutCase { "WideInside",    std::string(28, 'a') + "字"_big5 + "b", std::string(28, 'a') + "字"_big5 }),
        test::RowName {});
    // clang-format on

    // ---- Keys ------------------------------------------------------------------------------------------

    TEST_F(DuelList, AKeyReachesTheBarFirstSoEnterSendsTheChatLineAndThenAnswers)
    {
        Deliver(20, 0, "Ann:3");
        EdChat().SetText("hello");
        uint16_t enter = vk::Return;
        list->OnKeyDown(*list, enter, {});
        // The vectors are compared in order, so the chat line has to go out before the answer.
        // Handling the list's own Enter first would turn them round.
        EXPECT_EQ(Sent(),
            (std::vector<TClientRecord> { TCmText { .Code = CM_SAY, .Text = "hello" },
                TCmWindowConfirm { .Kind = 20, .Answer = 1, .Text = "Ann:3" } }));
        EXPECT_FALSE(window->Visible());
    }

    TEST_F(DuelList, EscapeInTheListClearsTheChatLineAndSendsNothing)
    {
        Deliver(20, 0, "Ann:3");
        EdChat().SetText("half a line");
        uint16_t escape = vk::Escape;
        // The key is given to the list, yet it is the bar's chat line that is cleared. The list
        // adds no answer of its own for Escape, and the window stays open.
        list->OnKeyDown(*list, escape, {});
        EXPECT_EQ(EdChat().Text(), "");
        EXPECT_TRUE(sent->empty());
        EXPECT_TRUE(window->Visible());
    }

    // ---- Frame -----------------------------------------------------------------------------------------

    TEST_F(DuelList, ARankingListMatchesGolden)
    {
        Deliver(20, 0, "Ann:3 wins,Bob:5 wins,Cy:1 win");
        // Selecting the middle row puts a selected row between two unselected ones into the
        // compared picture.
        list->SetItemIndex(1);
        test::ExpectMatchesGolden(rig.ShownWindowPicture(*window), "ui", "duel_list");
    }

} // namespace
} // namespace kesto
