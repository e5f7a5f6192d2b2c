// Input scripts played into a form application and into the whole client: timing, input by control
// name, waits, the lines that stop a run and the normal close with its exit status.
#include "shell/ScriptRunner.h"

#include "forms/DragObject.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Png.h"
#include "platform/Big5.h"
#include "shell/FrameDump.h"
#include "tests/forms/FormsFixture.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "ui/FLogOn.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;
    using test::TLines;

    // clang-format off
    constexpr TComponentDesc kTestLayout[] = {
        { .Kind = &kEditKind,  .Name = "EdName",   .Left = 10,  .Top = 10, .Width = 100, .Height = 20 },
        { .Kind = &kLabelKind, .Name = "LbOk",     .Left = 10,  .Top = 40, .Width = 40,  .Height = 20 },
        { .Kind = &kLabelKind, .Name = "LbTarget", .Left = 100, .Top = 40, .Width = 40,  .Height = 20 },
        { .Kind = &kLabelKind, .Name = "LbLater",  .Left = 10,  .Top = 70, .Width = 40,  .Height = 20, .Visible = false },
    };
    // clang-format on

    /// A form at (20, 30) with an edit and three labels; the runner plays into it and records its close.
    /// The host delivers input posted in one pass in its next one, so a line's input is handled one
    /// tick after the line ran.
    class ScriptRunnerTest : public testing::Test {
    protected:
        // Host is declared before Form and the control references, so it exists when they are
        // initialised. Form must in turn exist before the labels can be looked up by window and
        // control name.
        ScriptRunnerTest()
            : Form(
                Host.App().CreateForm<test::TLayoutForm>("FrmTest", TRect { 20, 30, 300, 200 }, kTestLayout))
            , EdName(Bind<TEdit>(Form, "EdName"))
            , LbOk(Host.Find("FrmTest", "LbOk"))
            , LbTarget(Host.Find("FrmTest", "LbTarget"))
            , LbLater(Host.Find("FrmTest", "LbLater"))
        {
            Form.Show();
            LbOk.OnClick = [this](TComponent&) { Note("click"); };
            LbOk.OnDblClick = [this](TComponent&) { Note("dblclick"); };
            LbLater.OnClick = [this](TComponent&) { Note("later"); };
            // Only EdName records key presses, so a keydown entry in Log also shows that the edit
            // had the focus.
            EdName.OnKeyDown = [this](TWinControl&, uint16_t& key, TShiftState shift) {
                Note("keydown " + std::to_string(key) + " shift " + std::to_string(shift.Keys()));
            };
        }

        // Each entry starts with the tick it was made in, so comparing Log checks order and timing
        // together: a click handled in tick 2 reads "2 click".
        void Note(std::string what) { Log.push_back(std::to_string(Host.Clock().GameTick()) + " " + what); }

        // Replaces any earlier runner but keeps Log, Reports and the clock, so a second call in a
        // test goes on from the tick reached so far. A script that fails to parse ends the helper
        // before a runner is made.
        void Play(std::string_view text, std::optional<int32_t> exitAfter = std::nullopt)
        {
            TInputScript script = ParseInputScript(text);
            ASSERT_FALSE(script.Error) << script.Error->Text();
            // Close only makes a note and does not end the application. The tests can therefore
            // keep ticking after a stop and see that it closed once and that no later line ran.
            Runner = std::make_unique<TScriptRunner>(
                TScriptHost { .Application = Host.App(),
                    .Clock = Host.Clock(),
                    .Close = [this] { Note("close"); },
                    .Shot =
                        [this](std::string_view name) {
                            Note("shot " + std::string(name));
                            // The shot named "fails" plays the part of a picture that could not be
                            // written; any other name succeeds.
                            return name != "fails";
                        },
                    .Report = [this](std::string_view message) { Reports.emplace_back(message); } },
                std::move(script.Commands), exitAfter);
            Runner->Start();
        }

        test::TFormHost Host;
        test::TLayoutForm& Form;
        TEdit& EdName;
        TControl& LbOk;
        TControl& LbTarget;
        TControl& LbLater;
        std::unique_ptr<TScriptRunner> Runner;
        TLines Log;
        TLines Reports;
    };

    TEST_F(ScriptRunnerTest, TypesIntoTheFocusedEditAtTheLinesTicks)
    {
        Play("0 click FrmTest.EdName\n"
             "5 text ab你\n"
             "+5 key VK_BACK\n"
             "+5 key A ctrl shift\n");
        // At tick 5 the text line has just run, but its characters are handled in tick 6. The edit
        // is therefore focused and still empty here, and filled at tick 7.
        Host.AdvanceTicks(5);
        EXPECT_TRUE(EdName.Focused());
        EXPECT_EQ(EdName.Text(), "");
        Host.AdvanceTicks(2);
        EXPECT_EQ(EdName.Text(), "ab你"_big5);
        Host.AdvanceTicks(20);
        EXPECT_EQ(EdName.Text(), "ab") << "the backspace takes the whole double-byte character";
        // The keys run at ticks 10 and 15 and are handled one tick later. The text line leaves no
        // entry, so it arrives as characters without key-down events, and A with ctrl and shift
        // adds no letter to the text.
        EXPECT_EQ(Log, (TLines { "11 keydown 8 shift 0", "16 keydown 65 shift 5" }));
        EXPECT_TRUE(Runner->Done());
        EXPECT_EQ(Runner->ExitStatus(), 0);
    }

    TEST_F(ScriptRunnerTest, ClicksDoubleClicksAndDragsControlsByName)
    {
        LbOk.OnMouseDown = [this](TControl& sender, TMouseButton button, TShiftState, int x, int y) {
            Note("down " + std::to_string(static_cast<int>(button)) + " at " + std::to_string(x) + ","
                + std::to_string(y));
            // The tag keeps one handler fit for both scripts: it is unset during the plain clicks,
            // so a left press starts a drag only after the test sets it to 1.
            if (button == TMouseButton::Left && sender.Tag() == 1)
                sender.BeginDrag(false);
        };
        LbTarget.OnDragOver
            = [](TControl&, TDragObject&, int, int, TDragState, bool& accept) { accept = true; };
        LbTarget.OnDragDrop = [this](TControl&, TDragObject& source, int, int) {
            // The drag source arrives as the general type; only a dragged control can be asked for
            // its name, and any other source is logged as "?".
            auto* dragged = dynamic_cast<TDragControlObject*>(&source);
            Note("drop " + (dragged != nullptr ? dragged->Control()->Name() : std::string("?")));
        };
        Play("1 click FrmTest.LbOk\n"
             "3 click FrmTest.LbOk right\n"
             "5 dblclick FrmTest.LbOk\n");
        Host.AdvanceTicks(10);
        // The clock stands at 10 here. The drag line, due at once, runs in tick 11 and its input
        // is handled in tick 12.
        LbOk.SetTag(1);
        Play("0 drag FrmTest.LbOk FrmTest.LbTarget\n");
        Host.AdvanceTicks(3);
        // Presses land at 20,10, the middle of a 40 x 20 label. The right press brings no click,
        // the second half of the double click reports dblclick before its own down, and the drag
        // ends in a drop without a click.
        EXPECT_EQ(Log,
            (TLines { "2 down 1 at 20,10", "2 click", "4 down 2 at 20,10", "6 down 1 at 20,10", "6 click",
                "6 dblclick", "6 down 1 at 20,10", "12 down 1 at 20,10", "12 drop LbOk" }));
    }

    TEST_F(ScriptRunnerTest, MouseLinesUsePicturePixelsAndKeepTheHeldButtons)
    {
        // Positions reach the handlers relative to the label: picture pixel 125,75 less the
        // label's corner 120,70 gives 5,5.
        LbTarget.OnMouseDown = [this](TControl&, TMouseButton button, TShiftState shift, int x, int y) {
            Note("down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + ","
                + std::to_string(y) + " held " + std::to_string(shift.Bits));
        };
        LbTarget.OnMouseMove = [this](TControl&, TShiftState shift, int x, int y) {
            Note("move " + std::to_string(x) + "," + std::to_string(y) + " held "
                + std::to_string(shift.Bits));
        };
        LbTarget.OnMouseUp = [this](TControl&, TMouseButton button, TShiftState, int x, int y) {
            Note("up " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) + ","
                + std::to_string(y));
        };
        // LbTarget covers picture pixels 120..159 x 70..89.
        Play("1 mouse move 125 75\n"
             "2 mouse down 125 75 right\n"
             "3 mouse move 130 80\n"
             "4 mouse up 130 80 right\n"
             "5 mouse move 131 81\n"
             "6 mouse move 132 82 right\n"
             "7 mouse move 133 83\n");
        Host.AdvanceTicks(10);
        EXPECT_EQ(Log,
            (TLines { "2 move 5,5 held 0", "3 down 2 5,5 held 16", "4 move 10,10 held 16", "5 up 2 10,10",
                "6 move 11,11 held 0", "7 move 12,12 held 16", "8 move 13,13 held 0" }));
    }

    TEST_F(ScriptRunnerTest, AWaitHoldsTheLinesAfterItAndRelativeTimesCountFromItsEnd)
    {
        Play("0 wait FrmTest.LbLater visible\n"
             "+3 click FrmTest.LbLater\n"
             "+0 wait FrmTest hidden\n"
             "+2 shot after\n");
        // The wait gives no limit of its own, and 40 ticks must pass without it ending or the
        // click running.
        Host.AdvanceTicks(40);
        EXPECT_TRUE(Log.empty());
        LbLater.SetVisible(true);
        Host.AdvanceTicks(10);
        EXPECT_EQ(Log, (TLines { "45 later" })) << "the wait ends at tick 41, the click runs 3 ticks later";
        // The clock stands at 50, so the second wait ends in tick 51 and the shot follows two
        // ticks later, at 53. A shot is a direct call, so it is logged in the tick its line runs,
        // without the extra tick that input takes.
        Form.Hide();
        Host.AdvanceTicks(10);
        EXPECT_EQ(Log, (TLines { "45 later", "53 shot after" }));
        EXPECT_TRUE(Runner->Done());
        EXPECT_EQ(Runner->ExitStatus(), 0);
    }

    TEST_F(ScriptRunnerTest, ALineAfterInputSeesThatInputHandled)
    {
        // Both lines are due at once; the wait, with no time to spare, must see the click's focus.
        Play("0 click FrmTest.EdName\n"
             "0 wait FrmTest.EdName focused 0\n"
             "0 wait FrmTest focused 0\n");
        // The click runs in tick 1 and takes effect in tick 2. Were the wait tried in tick 1, its
        // limit of 0 would fail it at once, so the runner has to hold it back for a tick. The last
        // line checks that a window counts as focused too.
        Host.AdvanceTicks(5);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(Reports.empty()) << Reports.front();
        EXPECT_TRUE(Runner->Done());
        EXPECT_EQ(Runner->ExitStatus(), 0);
    }

    TEST_F(ScriptRunnerTest, AWaitThatTimesOutStopsWithStatus3AndClosesOnce)
    {
        Play("# waits for nothing\n"
             "0 wait FrmTest.LbLater visible 50\n"
             "+1 click FrmTest.LbOk\n");
        // The wait begins in tick 1 and its 50 ticks run out in tick 51. Nothing may have happened
        // by tick 45, and the 20 further ticks leave room for a second close to show up.
        Host.AdvanceTicks(45);
        EXPECT_TRUE(Log.empty());
        Host.AdvanceTicks(20);
        EXPECT_EQ(Log, (TLines { "51 close" }));
        EXPECT_EQ(Runner->ExitStatus(), kExitWaitFailed);
        EXPECT_EQ(Reports, (TLines { "line 2: FrmTest.LbLater was not visible within 50 ticks" }));
    }

    // Line is played as the second line of a script, and Report must match the runner's message
    // exactly. Status is 2 when a window or control name cannot be found, and 3 when the control
    // exists but is not showing.
    struct TStopCase {
        const char* Name;
        const char* Line;
        int Status;
        const char* Report;
    };

    class ScriptRunnerStops : public ScriptRunnerTest, public testing::WithParamInterface<TStopCase> { };

    TEST_P(ScriptRunnerStops, OnALineThatCannotRunAndNamesIt)
    {
        Play(std::string("0 key A\n") + GetParam().Line + "\n+1 click FrmTest.LbOk\n");
        Host.AdvanceTicks(10);
        // The key runs in tick 1, and the line after it waits until tick 2 for that input to be
        // handled, so the stop falls there. The key does not reach EdName, or a keydown would be
        // logged.
        EXPECT_EQ(Log, (TLines { "2 close" })) << "closed once; the line after it never ran";
        EXPECT_EQ(Runner->ExitStatus(), GetParam().Status);
        EXPECT_EQ(Reports, (TLines { GetParam().Report }));
    }

    // The drag case has a visible source and a hidden target, so it proves that the drop end is
    // checked as well.
    INSTANTIATE_TEST_SUITE_P(Lines, ScriptRunnerStops,
        testing::Values(
            TStopCase { "UnknownWindow", "0 click FrmNope.LbOk", 2, "line 2: there is no window FrmNope" },
            TStopCase { "UnknownControl", "0 wait FrmTest.LbNope visible", 2,
                "line 2: window FrmTest has no control LbNope" },
            TStopCase { "ClickOnAHiddenControl", "0 click FrmTest.LbLater", 3,
                "line 2: FrmTest.LbLater is not showing" },
            TStopCase { "DropOnAHiddenControl", "0 drag FrmTest.LbOk FrmTest.LbLater", 3,
                "line 2: FrmTest.LbLater is not showing" }),
        test::RowName {});

    TEST_F(ScriptRunnerTest, ClosesNormallyOnQuitAndAtTheExitTick)
    {
        Play("30 quit\n+1 click FrmTest.LbOk\n");
        Host.AdvanceTicks(50);
        EXPECT_EQ(Log, (TLines { "30 close" }));
        EXPECT_EQ(Runner->ExitStatus(), 0);

        Log.clear();
        // The wait may last 100000 ticks, so only the exit tick can end this run. The clock
        // already stands at 50: closing at 80 and not at 130 shows where the count starts. Leaving
        // a wait unfinished this way still gives status 0.
        Play("0 wait FrmTest.LbLater visible 100000\n", 80);
        Host.AdvanceTicks(100);
        EXPECT_EQ(Log, (TLines { "80 close" })) << "the exit tick counts from the clock's start";
        EXPECT_EQ(Runner->ExitStatus(), 0);
    }

    TEST_F(ScriptRunnerTest, ShotsGoToTheDumpAndOneThatFailsIsReportedOnly)
    {
        Play("1 shot first\n+1 shot fails\n+1 click FrmTest.LbOk\n");
        Host.AdvanceTicks(10);
        // The failed shot does not hold up the script: the click after it runs in tick 3 and is
        // handled in tick 4.
        EXPECT_EQ(Log, (TLines { "1 shot first", "2 shot fails", "4 click" }));
        EXPECT_EQ(Reports, (TLines { "line 2: no picture written for shot fails" }));
        EXPECT_EQ(Runner->ExitStatus(), 0);
    }

    // ---- The whole client, started with the automation options ----

    std::vector<std::string> FrameFiles(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified. Sorted, the zero-padded frame numbers come in the order
        // of their ticks, and "intro.png" comes last because digits sort before letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    TEST(ClientScript, RunsWithTheFrameDumpAndClosesNormallyWritingTheSettings)
    {
        test::TClientRig rig;
        test::TTempDir frames;
        // Removed first, so that finding the file at the end proves the client wrote it.
        std::filesystem::remove(rig.Dir() / "ClientIni.ini");
        rig.WriteFile("run.txt", "0 wait FrmIntro visible\n+20 shot intro\n+10 quit\n");
        rig.Options().InputScript = rig.Dir() / "run.txt";
        // Neither "new" nor "frames" exists yet, so the client has to make the whole path.
        rig.Options().DumpFolder = frames.Path() / "new" / "frames";
        rig.Options().DumpEvery = 4;
        ASSERT_TRUE(rig.Start());
        rig.FramesIn(1000);
        EXPECT_TRUE(rig.Context().Application()->Terminated());
        EXPECT_EQ(rig.Context().ExitStatus(), 0);

        std::vector<std::string> files = FrameFiles(rig.Options().DumpFolder);
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.back(), "intro.png");
        // With the named shot taken off, only numbered frames remain, and these are what Written()
        // is compared with below.
        files.pop_back();
        ASSERT_GE(files.size(), 2u) << "about 30 ticks of frames, every 4th of them written";
        // Only the length of the name is compared, ten digits and the extension, because the tick
        // of the first frame may vary.
        EXPECT_EQ(files[0].size(), std::string("0000000003.png").size());
        EXPECT_EQ(rig.Context().FrameDump()->Written(), static_cast<int>(files.size()));
        auto intro = LoadPng(rig.Options().DumpFolder / "intro.png");
        ASSERT_TRUE(intro.Ok());
        // The comparison is made after the quit, 10 ticks later than the shot, so it also relies
        // on the intro picture not changing in between.
        EXPECT_EQ(intro.Value().Pixels, rig.Host().Frame().Pixels)
            << "the shot is the last presented picture";

        rig.Stop();
        EXPECT_TRUE(std::filesystem::exists(rig.Dir() / "ClientIni.ini"));
    }

    // Says is a part of the error output to look for, not all of it. DumpFolder turns the frame
    // dump on, aimed at a path that is already a plain file.
    struct TRefusedRunCase {
        const char* Name;
        const char* Script;
        bool DumpFolder;
        const char* Says;
    };

    class ClientScriptRefused : public testing::TestWithParam<TRefusedRunCase> { };

    TEST_P(ClientScriptRefused, BeforeAnyWindowWithStatus2)
    {
        test::TClientRig rig;
        rig.WriteFile("run.txt", GetParam().Script);
        rig.WriteFile("taken", "a file where the frame folder should be");
        rig.Options().InputScript = rig.Dir() / "run.txt";
        if (GetParam().DumpFolder)
            rig.Options().DumpFolder = rig.Dir() / "taken";
        // The refusal is printed during Start, so the capture has to begin before it.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(rig.Start());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rig.Context().ExitStatus(), kExitBadScript);
        // No main window was made: the script and the frame folder are checked before any window
        // is created.
        EXPECT_EQ(rig.Context().Main(), nullptr);
        EXPECT_NE(said.find(GetParam().Says), std::string::npos) << said;
    }

    // The bad line comes after a quit that would have ended the run, so the whole script must be
    // parsed before any of it is played. The last case has a valid script, which leaves the folder
    // as the only reason to refuse.
    INSTANTIATE_TEST_SUITE_P(Runs, ClientScriptRefused,
        testing::Values(
            TRefusedRunCase { "BadLine", "0 quit\n1 fly\n", false, "run.txt: line 2: unknown command 'fly'" },
            TRefusedRunCase {
                "ShotWithoutDumpFolder", "0 shot x\n", false, "run.txt: line 1: shot needs --dump-frames" },
            TRefusedRunCase { "FrameFolderCannotBeMade", "0 quit\n", true, "cannot make the frame folder" }),
        test::RowName {});

    TEST(ClientScript, AFailedWaitEndsTheClientWithStatus3)
    {
        test::TClientRig rig;
        rig.WriteFile("run.txt", "0 wait FrmM hidden 20\n");
        rig.Options().InputScript = rig.Dir() / "run.txt";
        // The capture spans the frames as well, because this report comes while the client runs
        // and not from Start.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(rig.Start());
        rig.FramesIn(500);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(rig.Context().Application()->Terminated());
        EXPECT_EQ(rig.Context().ExitStatus(), kExitWaitFailed);
        EXPECT_NE(said.find("line 1: FrmM was not hidden within 20 ticks"), std::string::npos) << said;
    }

    TEST(ClientScript, ExitAfterClosesAClientWithoutAScript)
    {
        test::TClientRig rig;
        rig.Options().ExitAfter = 100;
        ASSERT_TRUE(rig.Start());
        // The two checks bracket the exit tick: the client still runs after 900 ms and has closed
        // by 1100 ms.
        rig.FramesIn(900);
        EXPECT_FALSE(rig.Context().Application()->Terminated());
        rig.FramesIn(200);
        EXPECT_TRUE(rig.Context().Application()->Terminated());
        EXPECT_EQ(rig.Context().ExitStatus(), 0);
    }

    /// A loopback port that takes connections (the kernel completes them without an accept).
    class TListeningPort {
    public:
        // FSocket is already open here, through its member initialiser. The port in the zeroed
        // address is 0, so the kernel picks a free one, and getsockname reads back which. Parallel
        // runs therefore do not compete for a fixed port.
        TListeningPort()
        {
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            EXPECT_EQ(bind(FSocket, reinterpret_cast<sockaddr*>(&address), size), 0);
            EXPECT_EQ(listen(FSocket, 4), 0);
            getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &size);
            FPort = ntohs(address.sin_port);
        }
        ~TListeningPort() { close(FSocket); }
        // The destructor closes the descriptor, so a copy would close it a second time.
        TListeningPort(const TListeningPort&) = delete;
        TListeningPort& operator=(const TListeningPort&) = delete;
        uint16_t Port() const { return FPort; }

    private:
        int FSocket = socket(AF_INET, SOCK_STREAM, 0);
        uint16_t FPort = 0;
    };

    /// The first line of a server list ("address,port,group,name") with its port replaced.
    std::string LineToPort(const std::filesystem::path& list, uint16_t port)
    {
        std::ifstream file(list, std::ios::binary);
        std::string line;
        std::getline(file, line);
        // For "host,3000,1,Name" and port 4000 the commas are at 4 and 9: "host," is kept, 4000
        // goes in, and ",1,Name" follows unchanged.
        size_t first = line.find(',');
        size_t second = line.find(',', first + 1);
        EXPECT_NE(second, std::string::npos) << line;
        return line.substr(0, first + 1) + std::to_string(port) + line.substr(second) + "\n";
    }

    TEST(ClientScript, TypesTheAccountAndPasswordIntoTheLogOnWindow)
    {
        test::TClientRig rig;
        TListeningPort server;
        // The old list is read completely before WriteFile replaces it, since the argument is
        // evaluated first. The new list holds that single line, so the client has one server to
        // choose, the port above.
        rig.WriteFile("line.brv", LineToPort(rig.Dir() / "line.brv", server.Port()));
        // The first wait has to outlast the intro. Return in the account field moves the focus on,
        // and the wait for EdPass makes sure of it before the password is typed.
        rig.WriteFile("run.txt",
            "0   wait FrmLogOn.EdID visible 1000\n"
            "+1  click FrmLogOn.EdID\n"
            "+1  text demo\n"
            "+1  key VK_RETURN\n"
            "+1  wait FrmLogOn.EdPass focused 10\n"
            "+1  text 密碼\n");
        rig.Options().InputScript = rig.Dir() / "run.txt";
        ASSERT_TRUE(rig.Start());
        auto* logon = dynamic_cast<TFrmLogOn*>(rig.Main().FindToolWindow("FrmLogOn"));
        ASSERT_NE(logon, nullptr);
        // The account field is enabled only once the client has connected, for which the bare
        // listening port is enough; nothing ever answers the log-on.
        ASSERT_TRUE(rig.Host().RunUntil([&] { return logon->EdID->Enabled(); })) << "connected";
        // The intro covers the view for 7 s, then hands over to the logon window.
        rig.FramesIn(6900);
        // Nothing may be typed while the intro still covers the view. The next 400 ms take in the
        // hand-over and all the remaining lines.
        EXPECT_EQ(logon->EdID->Text(), "");
        rig.FramesIn(400);
        EXPECT_EQ(logon->EdID->Text(), "demo");
        EXPECT_EQ(logon->EdPass->Text(), "密碼"_big5);
        EXPECT_TRUE(rig.Context().Script()->Done());
        EXPECT_EQ(rig.Context().ExitStatus(), 0);
    }

} // namespace
} // namespace kesto
