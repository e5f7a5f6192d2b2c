// The server's dialogs as the demo shows them: one golden frame of each, over the game.
#include "forms/Form.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FConfirmDialog.h"
#include "ui/FInputDialog.h"
#include "ui/FPassEtc.h"
#include "ui/FcMessageBox.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace kesto {
namespace {

    using namespace literals;

    // One row: the message the server sends, the window it should open, and the name of both the
    // golden picture and the test case.
    struct TDialogFrame {
        std::string Name;
        TServerRecord Question;
        // A function rather than a pointer, because the table is built before any rig has created
        // its windows.
        std::function<TForm*(TWindows&)> Window;

        // GoogleTest finds this by argument-dependent look-up and prints the row's name in place
        // of its raw bytes.
        friend void PrintTo(const TDialogFrame& row, std::ostream* out) { *out << row.Name; }
    };

    class ServerDialogFrame : public ::testing::TestWithParam<TDialogFrame> { };

    TEST_P(ServerDialogFrame, MatchesGolden)
    {
        test::TClientRig rig;
        ASSERT_TRUE(rig.Start());
        // The game windows come up before the message arrives, so the dialog opens over a running
        // game.
        rig.ShowGameWindows();
        rig.Receive(BuildServerMessage(GetParam().Question));
        // Frames run between the message and the look-up, giving the client time to open the
        // dialog and draw it.
        rig.FramesIn(60);
        TForm* window = GetParam().Window(rig.Windows());
        // Both checks are ASSERTs: a null window would be dereferenced next, and a hidden one has
        // no picture worth comparing.
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Visible());
        test::ExpectMatchesGolden(rig.WindowPicture(*window), "ui", GetParam().Name);
    }

    // Each lambda names TForm* as its return type, so windows of different classes fit one
    // signature. Fields that a row leaves out keep their defaults, and the _big5 literals supply
    // the Chinese text in Big5 encoding.
    INSTANTIATE_TEST_SUITE_P(Demo, ServerDialogFrame,
        ::testing::Values(TDialogFrame { "message_box",
                              TSmShowSpecialWindow { .Kind = TSmShowSpecialWindow::kMessageBox,
                                  .SubKind = 1,
                                  .Caption = "告示"_big5,
                                  .Text = "城門在黎明時打開。請帶上你的令牌。"_big5 },
                              [](TWindows& w) -> TForm* { return w.FrmcMessageBox; } },
            TDialogFrame { "confirm_dialog",
                TSmConfirm1 {
                    .Text1 = "a", .Text2 = "b", .Caption = "決鬥"_big5, .Text = "接受挑戰嗎?"_big5 },
                [](TWindows& w) -> TForm* { return w.frmConfirmDialog; } },
            TDialogFrame { "input_dialog", TSmInput2 { .Value = 7, .Title = "要買多少個?"_big5 },
                [](TWindows& w) -> TForm* { return w.frmInputDialog; } },
            TDialogFrame { "password_window", TSmPasswordWindow { .Kind = 1 },
                [](TWindows& w) -> TForm* { return w.FrmPassEtc; } }),
        test::RowName {});

} // namespace
} // namespace kesto
