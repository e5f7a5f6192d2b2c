// Players against the demo server on loopback: a chat command opens each kind of server dialog, the
// player answers it with the mouse and the server says what it heard; two players fight a duel and both
// see the score display, and a strike lowers the gauge on both.
#include "forms/Edit.h"
#include "forms/Form.h"
#include "platform/Big5.h"
#include "platform/InputEvent.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "tests/support/RowName.h"
#include "ui/ChatManager.h"
#include "ui/FConfirmDialog.h"
#include "ui/FGuildInfo.h"
#include "ui/FInputDialog.h"
#include "ui/FPassEtc.h"
#include "ui/FbatList.h"
#include "ui/FcMessageBox.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"
#include "world/CharCls.h"
#include "world/CharList.h"
#include "world/uPersonBat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace kesto {
namespace {

    // Runs whole clients against a demo server and drives them as a player would, with typed chat
    // commands and mouse clicks. The dialog test takes its command, window, button and expected
    // reply from a table row; the duel test lets two clients share one server. After each action
    // RunUntil keeps server and clients going until a condition holds, because an answer has to
    // travel over the connection first. Replies are looked for as part of a chat line, in Big5,
    // the encoding the chat lines hold.
    bool HasLineWith(const TChatManager& chat, std::string_view text)
    {
        return std::any_of(chat.Lines().begin(), chat.Lines().end(),
            [text](const TChatLine& line) { return line.Text.find(text) != std::string::npos; });
    }

    // Gives the point in screen coordinates, which is what the host's Click takes. A control of 80
    // by 20 is hit at (40, 10) from its own corner. The name must belong to a control of the
    // owner: the result of FindComponent is used without a check.
    TPoint CentreOf(const TComponent& owner, std::string_view name)
    {
        const auto& control = *static_cast<const TControl*>(owner.FindComponent(name));
        return control.ClientToScreen({ control.Width() / 2, control.Height() / 2 });
    }

    // Return sends the line, so a command takes the same way through the client as a chat line
    // typed by the player.
    void Say(test::TClientRig& rig, std::string_view line)
    {
        rig.Host().Type(line);
        rig.Host().PressKey(vk::Return);
    }

    // Window is a function rather than a pointer because the table is built before any client
    // exists; it picks the form out of the running client's windows.
    struct TDialogCase {
        std::string Name;
        std::string Command;
        std::function<TForm*(TWindows&)> Window;
        std::string OkButton;
        /// Fills the dialog's entries before OK is pressed.
        std::function<void(TForm&)> Fill;
        /// What the server says back, UTF-8 (nothing for the ranking, whose Cancel only closes it).
        std::string Reply;

        // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of
        // the raw bytes of the object.
        friend void PrintTo(const TDialogCase& row, std::ostream* out) { *out << row.Name; }
    };

    class DialogEndToEnd : public ::testing::TestWithParam<TDialogCase> { };

    // The order matters: the player enters the world, the command goes out, and only when the
    // server's dialog is visible are its entries filled and its button located and clicked.
    TEST_P(DialogEndToEnd, ACommandOpensTheDialogAndTheServerHearsTheAnswer)
    {
        const TDialogCase& row = GetParam();
        test::TClientRig rig;
        test::TDemoServerRig server(rig.Host().Clock());
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(server.EnterTheWorld(rig, "asker", "Asker"));
        Say(rig, row.Command);
        TForm* window = row.Window(rig.Windows());
        ASSERT_TRUE(server.RunUntil(rig, [&] { return window->Visible(); })) << row.Command;
        if (row.Fill)
            row.Fill(*window);
        rig.FramesIn(100);
        TPoint ok = CentreOf(*window, row.OkButton);
        rig.Host().Click(ok.X, ok.Y);
        // The table is written in UTF-8 and the chat holds Big5, so without the conversion the
        // search would compare different bytes and find nothing.
        std::string reply = Utf8ToBig5(row.Reply);
        if (!reply.empty()) {
            EXPECT_TRUE(server.RunUntil(rig, [&] { return HasLineWith(rig.Main().Chat(), reply); }))
                << row.Reply;
        }
        // For the ranking this comes straight after the click, as there is no reply to wait for;
        // for the other dialogs the reply has been awaited first.
        EXPECT_FALSE(window->Visible());
    }

    // Sets the text directly instead of typing it, so it doesn't depend on the focus. The named
    // component must exist and be a TEdit, since the cast is unchecked.
    void Enter(TForm& window, std::string_view edit, std::string_view text)
    {
        static_cast<TEdit*>(window.FindComponent(edit))->SetText(std::string(text));
    }

    INSTANTIATE_TEST_SUITE_P(Demo, DialogEndToEnd,
        ::testing::Values(
            TDialogCase { "MessageBox", "@box", [](TWindows& w) -> TForm* { return w.FrmcMessageBox; },
                "A2ButtonOK", {}, "訊息框：你按了確定" },
            TDialogCase { "Confirmation", "@confirm 3",
                [](TWindows& w) -> TForm* { return w.frmConfirmDialog; }, "BtnOk", {},
                "種確認：你回答了「是」" },
            TDialogCase { "Input", "@input 1", [](TWindows& w) -> TForm* { return w.frmInputDialog; },
                "BtnOk", [](TForm& window) { Enter(window, "edtName", "Rin"); }, "你輸入了：Rin" },
            TDialogCase { "Password", "@password 1", [](TWindows& w) -> TForm* { return w.FrmPassEtc; },
                "A2ButtonOK",
                [](TForm& window) {
                    // Both entries get the same text, so the new password and its confirmation
                    // agree.
                    Enter(window, "EdPass", "moon42");
                    Enter(window, "EdConfirm", "moon42");
                },
                "帳號密碼已變更" },
            TDialogCase { "GuildInfo", "@guild", [](TWindows& w) -> TForm* { return w.frmGuildInfo; },
                "BtnOk", {}, "加入了南村幫" },
            TDialogCase { "Ranking", "@ranking", [](TWindows& w) -> TForm* { return w.FrmbatList; },
                "A2ButtonCanCel", {}, "" }),
        test::RowName {});

    // Follows one duel from the challenge over the acceptance to the first hit, comparing what
    // both clients show at each stage.
    TEST(DuelEndToEnd, TwoPlayersAcceptADuelBothSeeItsDisplayAndAStrikeLowersTheGauge)
    {
        test::TClientRig first;
        test::TClientRig second;
        // The server takes its time from the first client's clock. Later waits pass both clients
        // to RunUntil, so the second one moves along as well.
        test::TDemoServerRig server(first.Host().Clock());
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(server.EnterTheWorld(first, "anna", "Anna"));
        ASSERT_TRUE(server.EnterTheWorld(second, "bert", "Bert"));
        test::TClientRig* both[] = { &first, &second };

        Say(first, "@duel Bert");
        // The challenge opens the confirmation dialog at Bert, the player challenged, so the click
        // that accepts it goes to the second client.
        TForm* question = second.Windows().frmConfirmDialog;
        ASSERT_TRUE(server.RunUntil(both, [&] { return question->Visible(); }));
        TPoint ok = CentreOf(*question, "BtnOk");
        second.Host().Click(ok.X, ok.Y);
        ASSERT_TRUE(server.RunUntil(
            both, [&] { return first.Main().PersonBat().Active() && second.Main().PersonBat().Active(); }));
        // The opening announcement reaches both chats as its box shows.
        std::string start = Utf8ToBig5("決鬥開始");
        EXPECT_TRUE(server.RunUntil(both, [&] {
            return HasLineWith(first.Main().Chat(), start) && HasLineWith(second.Main().Chat(), start);
        }));
        second.FramesIn(100);
        ASSERT_TRUE(second.Host().SaveFrame(::testing::TempDir() + "duel.png"));

        // Anna strikes Bert with Ctrl and a click: his gauge drops on both displays.
        const TCharClass* bert = first.Main().CharList().FindActor(second.Main().World().MyId);
        ASSERT_NE(bert, nullptr);
        const TBackScreen& screen = first.Main().BackScreen();
        int x = screen.ToScreenX(bert->PixelX());
        // Aims ten pixels above the character's position on the screen: for a position at y 240
        // the click lands at 230.
        int y = screen.ToScreenY(bert->PixelY()) - 10;
        // Ctrl is held while the mouse moves onto him, as a player holds it.
        TShiftState ctrl { TShiftState::Ctrl };
        first.Host().Inject({ .Kind = TEventKind::MouseMove, .X = x, .Y = y, .Shift = ctrl });
        first.Host().Click(x, y, TMouseButton::Left, ctrl);
        // The right gauge is Bert's on both displays, so both must fall below the full 100. Anna
        // wasn't hit, which is why the left one is expected to stay at 100.
        EXPECT_TRUE(server.RunUntil(both, [&] {
            return first.Main().PersonBat().Contest().RightGauge < 100
                && second.Main().PersonBat().Contest().RightGauge < 100;
        }));
        EXPECT_EQ(second.Main().PersonBat().Contest().LeftGauge, 100);
    }

} // namespace
} // namespace kesto
