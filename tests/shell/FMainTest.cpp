// The client started on a demo folder through the headless host: start-up order, frames, window modes,
// the settings written back and the order of the tool windows.
#include "shell/AppContext.h"

#include "forms/Label.h"
#include "forms/WinControl.h"
#include "gfx/A2Form.h"
#include "gfx/A2Img.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "platform/InputEvent.h"
#include "sound/SoundSystem.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    using test::TClientRig;

    // Starts the client on a demo folder under a host whose clock and input the test controls,
    // then checks what it draws, sends and writes. Most tests prepare the folder or options, call
    // Start, inject events or advance the clock, and compare exact results; FramesIn returns how
    // many frames were presented in the given milliseconds. Preparations that Start reads, such as
    // the manifest, the settings file and the log level, have to come before it. What is written
    // at shutdown is read after Stop. The order of the tool windows is taken from the main
    // window's registry, whose first entry is the front window.
    std::vector<std::string> RegistryNames(const TFrmM& main)
    {
        std::vector<std::string> names;
        for (const TFrmM::TToolWindow& entry : main.ToolWindows())
            names.push_back(entry.Form->Name());
        return names;
    }

    TEST(ClientStart, FailingSpriteCheckShowsItsBoxAndMakesNoWindow)
    {
        TClientRig rig;
        ASSERT_FALSE(rig.Manifest().empty());
        std::string& last = rig.Manifest().back();
        // Puts a digit in front of the size after the equals sign, so an entry ending in =500
        // would become =1500. Manifest returns a reference, so the change reaches the check that
        // Start runs.
        last.replace(last.find('=') + 1, 0, "1"); // a size no demo sprite has
        // The display is shut down beforehand, so that CanDraw being false at the end shows that
        // the failed start didn't bring it up.
        rig.Host().Backend().FinalizeDisplay();
        EXPECT_FALSE(rig.Start());
        ASSERT_EQ(rig.Host().Boxes().Shown().size(), 1u);
        EXPECT_EQ(rig.Host().Boxes().Shown()[0].Text, "用戶端檔案已遭篡改！"_big5);
        EXPECT_EQ(rig.Context().Application(), nullptr);
        EXPECT_EQ(rig.Context().Main(), nullptr);
        EXPECT_FALSE(rig.Host().Backend().CanDraw());
        EXPECT_EQ(rig.FramesIn(300), 0);
    }

    // Headless, the same failure must not wait for someone to close a box. It goes to standard
    // error in UTF-8 with the program's name in front, and the exit status 1 tells a calling
    // script.
    TEST(ClientStart, FailingSpriteCheckWithoutADisplayTellsStandardErrorInsteadOfABox)
    {
        TClientRig rig;
        std::string& last = rig.Manifest().back();
        last.replace(last.find('=') + 1, 0, "1");
        rig.Options().Headless = true;
        // Capturing has to begin before Start, which writes the message; fetching the captured
        // text also ends the capture.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(rig.Start());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "kesto: 用戶端檔案已遭篡改！\n");
        EXPECT_TRUE(rig.Host().Boxes().Shown().empty());
        EXPECT_EQ(rig.Context().Main(), nullptr);
        EXPECT_EQ(rig.Context().ExitStatus(), 1);
    }

    TEST(ClientStart, CreatesTheMainWindowThenTheToolWindowsInOrderAndPresentsEveryFrameInterval)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        EXPECT_TRUE(rig.Host().Boxes().Shown().empty());
        TApplication& application = *rig.Context().Application();
        EXPECT_EQ(application.MainForm(), &rig.Main());
        EXPECT_EQ(rig.Main().Name(), "FrmM");
        // kToolWindowNames is the reference for both the set and the order of the windows, so a
        // new tool window has to be added there at the right place.
        std::vector<std::string> expected(std::begin(kToolWindowNames), std::end(kToolWindowNames));
        EXPECT_EQ(RegistryNames(rig.Main()), expected);
        for (const TFrmM::TToolWindow& entry : rig.Main().ToolWindows()) {
            EXPECT_EQ(entry.Form->ParentWindow(), &rig.Main()) << entry.Form->Name();
            EXPECT_EQ(entry.SavedParent, nullptr) << entry.Form->Name();
            EXPECT_EQ(application.FindForm(entry.Form->Name()), entry.Form);
            // Of all tool windows the intro alone is visible after the start.
            EXPECT_EQ(entry.Form->Visible(), entry.Form->Name() == "FrmIntro") << entry.Form->Name();
        }
        EXPECT_TRUE(rig.Host().Backend().CanDraw());
        // One millisecond short of the interval gives no frame, the next millisecond gives the
        // first, and ten more intervals give exactly ten.
        EXPECT_EQ(rig.FramesIn(TFrmM::kFrameInterval - 1), 0);
        EXPECT_EQ(rig.FramesIn(1), 1);
        EXPECT_EQ(rig.FramesIn(10 * TFrmM::kFrameInterval), 10);
        const TPicture& frame = rig.Host().Frame();
        EXPECT_EQ(frame.Width, 640);
        EXPECT_EQ(frame.Height, 480);
        EXPECT_TRUE(rig.Host().Backend().Caption().starts_with("Kesto肆::"_big5));
    }

    // Each switch could start the frame timer again. With a second timer running, ten intervals
    // would present more than the ten frames expected at the end.
    TEST(ClientStart, SwitchingWindowModeTwiceStartsNoSecondFrameTimer)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        EXPECT_FALSE(rig.Main().FullScreen());
        rig.Main().SwitchWindowMode();
        EXPECT_TRUE(rig.Main().FullScreen());
        EXPECT_TRUE(rig.Host().Backend().DisplayOptions().FullScreen);
        rig.Main().SwitchWindowMode();
        EXPECT_FALSE(rig.Main().FullScreen());
        EXPECT_FALSE(rig.Host().Backend().DisplayOptions().FullScreen);
        EXPECT_TRUE(rig.Host().Backend().CanDraw());
        for (const TFrmM::TToolWindow& entry : rig.Main().ToolWindows())
            EXPECT_EQ(entry.Form->ParentWindow(), &rig.Main()) << entry.Form->Name();
        EXPECT_EQ(rig.FramesIn(10 * TFrmM::kFrameInterval), 10);
    }

    // The frame that notices the request still sets the caption but closes the window before
    // anything is presented, hence zero frames together with a renewed caption.
    TEST(ClientStart, QuitRequestedClosesTheMainWindowAtTheNextFrameAfterTheCaption)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        rig.FramesIn(TFrmM::kFrameInterval);
        // An emptied caption that is filled again proves that the frame code ran, which the count
        // of presented frames can't show here.
        rig.Host().Backend().SetCaption("");
        rig.Main().QuitRequested = true;
        EXPECT_EQ(rig.FramesIn(TFrmM::kFrameInterval), 0);
        EXPECT_TRUE(rig.Host().Backend().Caption().starts_with("Kesto肆::"_big5));
        EXPECT_TRUE(rig.Context().Application()->Terminated());
        EXPECT_EQ(rig.FramesIn(10 * TFrmM::kFrameInterval), 0);
    }

    // The frame timer must survive a display that can't draw. Once InitializeDisplay succeeds,
    // frames come again at the full rate without a new start.
    TEST(ClientStart, FrameWhileTheDisplayCannotDrawPresentsNothingButKeepsTheCaption)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        rig.Host().Backend().FinalizeDisplay();
        rig.Host().Backend().SetCaption("");
        EXPECT_EQ(rig.FramesIn(10 * TFrmM::kFrameInterval), 0);
        EXPECT_TRUE(rig.Host().Backend().Caption().starts_with("Kesto肆::"_big5));
        ASSERT_TRUE(rig.Main().InitializeDisplay());
        EXPECT_EQ(rig.FramesIn(10 * TFrmM::kFrameInterval), 10);
    }

    TEST(ClientStart, ClosingTheWindowEndsTheRunAndStopsTheFrames)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        rig.Host().Inject({ .Kind = TEventKind::Quit });
        EXPECT_TRUE(rig.Context().Application()->Terminated());
        EXPECT_EQ(rig.FramesIn(10 * TFrmM::kFrameInterval), 0);
    }

    // The main window counts mouse events and sends the totals with its keep-alive message, then
    // starts again from zero.
    TEST(ClientStart, KeepAliveEveryFiveMinutesCarriesTheMouseUsageCountersAndClearsThem)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        std::vector<std::vector<uint8_t>>& sent = rig.RecordSent();
        // Sends all events from the same point, so that the kind, button and shift state are what
        // distinguishes them.
        auto mouse = [&rig](TEventKind kind, TMouseButton button, uint8_t shift = 0) {
            rig.Host().Inject({ .Kind = kind, .X = 10, .Y = 10, .Button = button, .Shift = { shift } });
        };
        mouse(TEventKind::MouseMove, TMouseButton::None);
        mouse(TEventKind::MouseMove, TMouseButton::None);
        // A left double click as the backends deliver it: its second press is a press marked Double
        // followed by the double click, and counts once, as the double click.
        mouse(TEventKind::MouseDown, TMouseButton::Left);
        mouse(TEventKind::MouseUp, TMouseButton::Left);
        mouse(TEventKind::MouseDown, TMouseButton::Left, TShiftState::Left | TShiftState::Double);
        mouse(TEventKind::MouseDblClick, TMouseButton::Left, TShiftState::Left | TShiftState::Double);
        mouse(TEventKind::MouseUp, TMouseButton::Left);
        mouse(TEventKind::MouseDown, TMouseButton::Right);
        mouse(TEventKind::MouseUp, TMouseButton::Right);
        // The middle button gets a release and a double click without a press, so its three
        // counters differ from those of the other buttons and a mix-up would show.
        mouse(TEventKind::MouseUp, TMouseButton::Middle);
        mouse(TEventKind::MouseDblClick, TMouseButton::Middle);
        // The order is moves, then press, release and double click for left, right and middle.
        // Left was pressed twice but counts 1 press and 1 double click, with 2 releases: 2 | 1, 2,
        // 1 | 1, 1, 0 | 0, 1, 1.
        TFrmM::TMouseUsage counted = { 2, 1, 2, 1, 1, 1, 0, 0, 1, 1 };
        EXPECT_EQ(rig.Main().MouseUsage(), counted);

        rig.Host().Backend().FinalizeDisplay(); // frames without drawing keep five minutes quick
        // Ten milliseconds before the interval ends nothing may have been sent; the next ten bring
        // exactly one message.
        rig.Host().AdvanceMilliseconds(TFrmM::kKeepAliveInterval - 10);
        EXPECT_TRUE(sent.empty());
        rig.Host().AdvanceMilliseconds(10);
        ASSERT_EQ(sent.size(), 1u);
        // One byte for the message id and ten counters of four bytes make 41. The counters are
        // little-endian and small, so their low bytes are enough: counter 2, the left releases,
        // puts its 2 into byte 9.
        std::vector<uint8_t> expected(41, 0);
        expected[0] = 29;
        for (size_t i = 0; i < counted.size(); ++i)
            expected[1 + 4 * i] = static_cast<uint8_t>(counted[i]);
        EXPECT_EQ(sent[0], expected);
        EXPECT_EQ(rig.Main().MouseUsage(), TFrmM::TMouseUsage {});
    }

    TEST(ClientStart, PrintScreenKeySendsItsMessage)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        // RecordSent returns a reference to a list that goes on filling, so one call before the
        // action is enough.
        std::vector<std::vector<uint8_t>>& sent = rig.RecordSent();
        // 0x2C is the Windows virtual key code of Print Screen.
        rig.Host().PressKey(0x2C);
        EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>> { { 50, 0, 0 } }));
        EXPECT_TRUE(rig.Main().SendMessage(sent[0]));
        // Without the recorder the send rules decide: they take nothing in the first ticks of a run.
        rig.Connection().SetSendHook(nullptr);
        EXPECT_FALSE(rig.Main().SendMessage(sent[0]));
    }

    // One question of the server about the map files, with the state of the folder and the
    // messages the client must answer with.
    struct TMapCheckCase {
        const char* Name;
        uint8_t Kind;
        const char* Removed; ///< a file taken out of the folder first, or empty
        std::vector<std::vector<uint8_t>> Answers; ///< {} for the millisecond clock's answer
    };

    class MapFileCheck : public testing::TestWithParam<TMapCheckCase> { };

    TEST_P(MapFileCheck, AnswersWithTheMapFilesOrTheClock)
    {
        TClientRig rig;
        // An empty name leaves the folder whole. The file is taken away before Start, so the
        // client doesn't have it at any time of its run.
        if (*GetParam().Removed != '\0')
            std::filesystem::remove(rig.Dir() / GetParam().Removed);
        ASSERT_TRUE(rig.Start());
        rig.Host().AdvanceMilliseconds(1234);
        std::vector<std::vector<uint8_t>>& sent = rig.RecordSent();
        rig.Receive(BuildServerMessage(TSmCheckMapFile { .Kind = GetParam().Kind }));
        std::vector<std::vector<uint8_t>> expected = GetParam().Answers;
        // This answer depends on the running clock and can't stand in the table. It is built after
        // Receive, and the clock doesn't move between the two unless the test advances it.
        if (GetParam().Kind == 2)
            expected = { BuildClientMessage(
                TCmMapFileReport { .Kind = 2, .Value = rig.Host().Clock().Milliseconds() }) };
        EXPECT_EQ(sent, expected);
    }

    // The answer to kind 1 is the id 31, the kind and a four-byte value, 1 with all files present
    // and 0 with one gone. Kind 3 expects an empty list, so an unknown kind must stay unanswered.
    INSTANTIATE_TEST_SUITE_P(Kinds, MapFileCheck,
        testing::Values(TMapCheckCase { "AllFiles", 1, "", { { 31, 1, 1, 0, 0, 0 } } },
            TMapCheckCase { "TileFileMissing", 1, "Southtil.til", { { 31, 1, 0, 0, 0, 0 } } },
            TMapCheckCase { "Clock", 2, "", {} }, TMapCheckCase { "OtherKind", 3, "", {} }),
        test::RowName {});

    TEST(ClientStart, F2KeySendsItsFunctionKeyMessage)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        std::vector<std::vector<uint8_t>>& sent = rig.RecordSent();
        // The message carries 113, the Windows virtual key code of F2, after its id.
        rig.Main().SendF2Key();
        EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>> { { 19, 113, 0 } }));
    }

    // One hover text as received and the caption and colour it has to be split into.
    struct THoverCase {
        const char* Name;
        std::string Text; ///< Big5
        std::string Shown;
        uint32_t Color;
    };

    class HoverText : public testing::TestWithParam<THoverCase> { };

    TEST_P(HoverText, ShowsTheNameInItsColour)
    {
        EXPECT_EQ(ParseHoverText(GetParam().Text), (THoverCaption { GetParam().Shown, GetParam().Color }));
    }

    // A leading <number> gives the colour and is cut off; a tag that holds no number gives 0.
    // Without a complete tag at the start the whole text stays and is white. The name is limited
    // to 20 bytes: 19 letters and a two-byte character make 21, so the character goes entirely,
    // while 18 letters and the same character fit exactly.
    INSTANTIATE_TEST_SUITE_P(Texts, HoverText,
        testing::Values(THoverCase { "ColourNumber", "<255>Guard", "Guard", 255 },
            THoverCase { "LettersForColour", "<red>Guard", "Guard", 0 },
            THoverCase { "EmptyColour", "<>Guard", "Guard", 0 },
            THoverCase { "NoLeadingBracket", "Guard <255>", "Guard <255>", 0xFFFFFF },
            THoverCase { "Empty", "", "", 0xFFFFFF },
            THoverCase { "NoClosingBracket", "<255 Guard", "<255 Guard", 0xFFFFFF },
            THoverCase { "CutToTwenty", "<65280>abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst", 65280 },
            THoverCase { "NoHalfCharacter", "<1>abcdefghijklmnopqrs" + "王"_big5, "abcdefghijklmnopqrs", 1 },
            THoverCase {
                "DoubleByteFits", "<1>abcdefghijklmnopqr" + "王"_big5, "abcdefghijklmnopqr" + "王"_big5, 1 }),
        test::RowName {});

    TEST(ClientStart, FramesShowTheHoverTextAndLetTheEventTextFlickerForOneAndAHalfSeconds)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        TForm& character = *rig.Main().FindToolWindow("FrmAttrib");
        auto& name = dynamic_cast<TLabel&>(*character.FindComponent("LbWindowName"));
        auto& event = dynamic_cast<TLabel&>(*character.FindComponent("LbEvent"));
        rig.Context().Toolkit().HoverText = "<255>Guard";
        event.SetCaption("event");
        // Moves the game clock on first, so that the time stamp taken next isn't 0, the value
        // EventTextTime has when no event text is running.
        rig.Host().AdvanceTicks(5);
        rig.Main().EventTextTime = rig.Host().Clock().GameTick();
        rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_EQ(name.Caption(), "Guard");
        EXPECT_EQ(name.Font().Color, 255u);
        int32_t set = rig.Main().EventTextTime;
        // Goes to exactly 150 ticks after the stamp, whatever the frame above has used up: if the
        // clock is 3 ticks past it, 147 are added. The text is still there at that point, and the
        // following frame clears it together with the stamp.
        rig.Host().AdvanceTicks(set + 150 - rig.Host().Clock().GameTick());
        EXPECT_EQ(event.Caption(), "event");
        EXPECT_EQ(rig.Main().EventTextTime, set);
        rig.FramesIn(TFrmM::kFrameInterval);
        EXPECT_EQ(event.Caption(), "");
        EXPECT_EQ(rig.Main().EventTextTime, 0);
        // The flicker changes the label's colour, so it must have left plain white by now.
        EXPECT_LT(event.Font().Color, 0xFFFFFFu);
    }

    // Settings before a run and the two volumes the client must take from them and write back.
    struct TVolumeCase {
        const char* Name;
        const char* Settings; ///< ClientIni.ini before the run
        int32_t BaseVolume;
        int32_t EffectVolume;
    };

    class ClientSettings : public testing::TestWithParam<TVolumeCase> { };

    TEST_P(ClientSettings, AreReadAtStartAndWrittenBackUnchanged)
    {
        TClientRig rig;
        // The folder's own settings file goes first, so that the row with empty settings really
        // starts without a file.
        std::filesystem::remove(rig.Dir() / "ClientIni.ini");
        if (*GetParam().Settings != '\0')
            rig.WriteFile("ClientIni.ini", GetParam().Settings);
        ASSERT_TRUE(rig.Start());
        EXPECT_EQ(rig.Main().BaseVolume, GetParam().BaseVolume);
        EXPECT_EQ(rig.Main().Sound().BaseVolume(), GetParam().BaseVolume);
        EXPECT_EQ(rig.Main().Sound().EffectVolume(), GetParam().EffectVolume);
        EXPECT_EQ(rig.Main().FontName, "Arial");
        // The settings are written during Stop, so the file is opened only afterwards.
        rig.Stop();
        TIniFile written(rig.Dir() / "ClientIni.ini");
        // The fallback 1 differs from the volumes the rows spell out, so a key that wasn't written
        // can't pass as one of them.
        EXPECT_EQ(written.ReadInteger("SOUND", "BASEVOLUME", 1), GetParam().BaseVolume);
        EXPECT_EQ(written.ReadInteger("SOUND", "EFFECTVOLUME", 1), GetParam().EffectVolume);
        EXPECT_EQ(written.ReadString("FONT", "FontName", ""), "Arial");
    }

    // "Silent" sets the base volume alone and shows that the effect volume then gets its own
    // default of -2000 instead of following it. Without a file both volumes are the sound system's
    // default.
    INSTANTIATE_TEST_SUITE_P(Volumes, ClientSettings,
        testing::Values(TVolumeCase { "Silent", "[SOUND]\r\nBASEVOLUME=-10000\r\n", -10000, -2000 },
            TVolumeCase { "Missing", "", TSoundSystem::kDefaultVolume, TSoundSystem::kDefaultVolume },
            TVolumeCase { "Both", "[SOUND]\r\nBASEVOLUME=0\r\nEFFECTVOLUME=-500\r\n", 0, -500 }),
        test::RowName {});

    struct TShowCase {
        const char* Name;
        std::vector<const char*> Shown; ///< shown in this order
        std::vector<const char*> Front; ///< the front of the registry afterwards
    };

    class ToolWindowOrder : public testing::TestWithParam<TShowCase> { };

    // Checks the order three ways, as registry, as z-order for input and as pixels on the screen,
    // because a window drawn in front but reached by the mouse behind another would confuse the
    // player.
    TEST_P(ToolWindowOrder, KeepsTheBottomBarAndTheCharacterWindowInFront)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        for (const char* name : GetParam().Shown)
            rig.Main().ShowToolWindow(*rig.Main().FindToolWindow(name), false);
        std::vector<std::string> names = RegistryNames(rig.Main());
        // Input reaches the windows by their z-order: the bar and the character window are in it as in
        // the registry, whichever of them was shown last.
        const TForm& bar = *rig.Main().FindToolWindow("FrmBottom");
        const TForm& character = *rig.Main().FindToolWindow("FrmAttrib");
        if (bar.Visible() && character.Visible()) {
            // An earlier place in the registry means further in front, and so does a smaller
            // ZOrderIndex, so both comparisons have to agree.
            bool barFirst = std::find(names.begin(), names.end(), "FrmBottom")
                < std::find(names.begin(), names.end(), "FrmAttrib");
            EXPECT_EQ(bar.ZOrderIndex() < character.ZOrderIndex(), barFirst);
        }
        // Only the front of the registry is of interest; the windows behind it keep an order the
        // row doesn't state.
        names.resize(GetParam().Front.size());
        EXPECT_EQ(names, std::vector<std::string>(GetParam().Front.begin(), GetParam().Front.end()));
        // Each shown window, moved to the top-left corner, paints that pixel in its own colour after its
        // controls: the front one is drawn last.
        uint16_t color = 0;
        uint16_t frontColor = 0;
        // Colours are handed out from 1 in registry order, so the front window normally gets 1.
        // The intro is skipped because it is visible from the start without being part of the row.
        for (const TFrmM::TToolWindow& entry : rig.Main().ToolWindows()) {
            if (!entry.Form->Visible() || entry.Form->Name() == "FrmIntro")
                continue;
            entry.Form->SetBounds(0, 0, entry.Form->Width(), entry.Form->Height());
            uint16_t own = ++color;
            // The colour is captured by value, as color goes on counting; by reference, all
            // windows would paint the last number when the frame is drawn later.
            entry.Surface->OnAdxPaint = [own](TA2Image& surface) { surface.FillRect({ 0, 0, 1, 1 }, own); };
            entry.Surface->SetTransParent(false);
            if (entry.Form->Name() == GetParam().Front.front())
                frontColor = color;
        }
        // Fails if showing the row's windows opened or closed any other window.
        EXPECT_EQ(color, GetParam().Shown.size());
        rig.FramesIn(TFrmM::kFrameInterval);
        ASSERT_FALSE(rig.Host().Frame().Pixels.empty());
        EXPECT_EQ(rig.Host().Frame().Pixels[0], frontColor);
    }

    // The window shown last comes to the front, except that the bar and the character window stay
    // ahead of the others. Showing FrmAttrib, FrmBottom and then FrmExchange leaves FrmBottom
    // first, FrmAttrib second and FrmExchange behind them, though it came last. Between the bar
    // and the character window the later one leads.
    INSTANTIATE_TEST_SUITE_P(Shows, ToolWindowOrder,
        testing::Values(TShowCase { "ThirdWindow", { "FrmAttrib", "FrmBottom", "FrmExchange" },
                            { "FrmBottom", "FrmAttrib", "FrmExchange" } },
            TShowCase { "CharacterWindowLast", { "FrmBottom", "FrmExchange", "FrmAttrib" },
                { "FrmAttrib", "FrmBottom", "FrmExchange" } },
            TShowCase { "BarWhileTheCharacterWindowIsOpen", { "FrmAttrib", "FrmBottom" },
                { "FrmBottom", "FrmAttrib" } },
            TShowCase { "CharacterWindowWhileTheBarIsOpen", { "FrmBottom", "FrmAttrib" },
                { "FrmAttrib", "FrmBottom" } },
            TShowCase { "OnlyTheBottomBar", { "FrmBottom", "frmHelp", "FrmSound" },
                { "FrmBottom", "FrmSound", "frmHelp" } },
            TShowCase { "NeitherOfThem", { "frmHelp", "FrmSound" }, { "FrmSound", "frmHelp" } }),
        test::RowName {});

    TEST(ClientStart, ReattachingMovesTheWindowToTheFrontAndKeepsEveryWindowsVisibility)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        TFrmM& main = rig.Main();
        main.ShowToolWindow(*main.FindToolWindow("FrmBottom"), false);
        TForm& sound = *main.FindToolWindow("FrmSound");
        main.ReattachToolWindows(sound);
        EXPECT_EQ(main.ToolWindows().front().Form, &sound);
        for (const TFrmM::TToolWindow& entry : main.ToolWindows()) {
            EXPECT_EQ(entry.Form->ParentWindow(), &main) << entry.Form->Name();
            // The bar was shown above and the intro at the start. FrmSound must stay hidden
            // although it moves to the front: reattaching changes the order, not the visibility.
            bool shown = entry.Form->Name() == "FrmBottom" || entry.Form->Name() == "FrmIntro";
            EXPECT_EQ(entry.Form->Visible(), shown) << entry.Form->Name();
        }
        // Detaching keeps the registry entries and clears only the parent, which is what allows
        // attaching to bring back the same windows.
        main.DetachToolWindows();
        for (const TFrmM::TToolWindow& entry : main.ToolWindows())
            EXPECT_EQ(entry.Form->ParentWindow(), nullptr) << entry.Form->Name();
        main.AttachToolWindows();
        for (const TFrmM::TToolWindow& entry : main.ToolWindows())
            EXPECT_EQ(entry.Form->ParentWindow(), &main) << entry.Form->Name();
    }

    TEST(ClientStart, MovingOverTheSoundWindowReattachesTheToolWindowsAndTheChatLineKeepsTheFocus)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        TFrmM& main = rig.Main();
        // The intro is visible after the start and is hidden first, so it can't cover the windows
        // the mouse is to reach.
        main.FindToolWindow("FrmIntro")->SetVisible(false);
        TForm& bar = *main.FindToolWindow("FrmBottom");
        TForm& sound = *main.FindToolWindow("FrmSound");
        main.ShowToolWindow(bar, false);
        main.ShowToolWindow(sound, false);
        auto& chat = dynamic_cast<TWinControl&>(*bar.FindComponent("EdChat"));
        ASSERT_TRUE(chat.SetFocus());
        ASSERT_EQ(main.ToolWindows().front().Form, &bar);
        // The window's own backdrop, left of its buttons.
        TPoint point = sound.ClientToScreen({ 5, 5 });
        rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = point.X, .Y = point.Y });
        EXPECT_EQ(main.ToolWindows().front().Form, &sound);
        EXPECT_TRUE(sound.Visible());
        EXPECT_TRUE(bar.Visible());
        // Reattaching takes the windows off their parent for a moment. The focus has to come
        // through that, or the player would lose the chat line by merely moving the mouse.
        EXPECT_TRUE(chat.Focused());
    }

    TEST(ClientStart, BecomingActiveAgainGivesTheFocusToTheChatLineWhileTheBarIsShown)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        TFrmM& main = rig.Main();
        auto& chat = dynamic_cast<TWinControl&>(*main.FindToolWindow("FrmBottom")->FindComponent("EdChat"));
        TForm& selection = *main.FindToolWindow("FrmSelChar");
        auto& name = dynamic_cast<TWinControl&>(*selection.FindComponent("EditChar"));
        rig.Host().Inject({ .Kind = TEventKind::Deactivate });
        rig.Host().Inject({ .Kind = TEventKind::Activate });
        EXPECT_FALSE(chat.Focused()); // the bar is hidden

        main.ShowToolWindow(*main.FindToolWindow("FrmBottom"), false);
        selection.SetVisible(true);
        // The focus is placed in another window first, so that finding it on the chat line
        // afterwards is the work of the activation.
        ASSERT_TRUE(name.SetFocus());
        rig.Host().Inject({ .Kind = TEventKind::Deactivate });
        rig.Host().Inject({ .Kind = TEventKind::Activate });
        EXPECT_TRUE(chat.Focused());
    }

    /// A registered window that reports, as it is freed, the windows still in the registry.
    class TRegistryWatcher final : public TForm {
    public:
        // The size of the registry grows with each registration, so two watchers made one after
        // the other get different names. The vector is held by reference and has to outlive the
        // form, as it is filled during destruction.
        TRegistryWatcher(TApplication& application, TFrmM& main, std::vector<const TForm*>& seen)
            : TForm(application)
            , FMain(main)
            , FSeen(seen)
        {
            SetName("Watcher" + std::to_string(main.ToolWindows().size()));
            main.RegisterToolWindow(*this, Add<TA2Form>("A2Form", main.Toolkit()));
        }
        // Reads the registry of the main window, which therefore has to be alive still. That holds
        // because forms are freed in reverse order of creation and the main window was created
        // before any watcher.
        ~TRegistryWatcher() override
        {
            FSeen.clear();
            for (const TFrmM::TToolWindow& entry : FMain.ToolWindows())
                FSeen.push_back(entry.Form);
        }

    private:
        TFrmM& FMain;
        std::vector<const TForm*>& FSeen;
    };

    // A log level and the log text a run at that level leaves behind.
    struct TLogCase {
        const char* Name;
        int32_t Level;
        /// The file's text after a run, stamps left out; null when there is no file.
        const char* Text;
    };

    class ClientLog : public testing::TestWithParam<TLogCase> { };

    TEST_P(ClientLog, IsKestoLogInTheGameFolderNamedForTheClient)
    {
        TClientRig rig;
        // Set before Start, because the opening line is written while the client starts.
        rig.LogLevel() = GetParam().Level;
        ASSERT_TRUE(rig.Start());
        rig.Stop();
        std::filesystem::path file = rig.Dir() / "Kesto.Log";
        if (GetParam().Text == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(file));
            return;
        }
        // Opened after Stop, so that the closing line is in the file, and in binary mode, so that
        // the \r\n line ends arrive unchanged on every platform.
        std::ifstream in(file, std::ios::binary);
        std::string text { std::istreambuf_iterator<char>(in), {} };
        // Each line is "[date time] text\r\n".
        std::string unstamped;
        // Cuts the stamp off each line. With "] " at 20 and the line end at 30, the text is the 8
        // characters from 22 on, and the next line starts at 32.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            size_t stamp = text.find("] ", start);
            ASSERT_EQ(text[start], '[');
            ASSERT_LT(stamp, end);
            unstamped += text.substr(stamp + 2, end - stamp - 2) + "\n";
            start = end + 2;
        }
        EXPECT_EQ(unstamped, Utf8ToBig5(GetParam().Text));
    }

    INSTANTIATE_TEST_SUITE_P(Levels, ClientLog,
        testing::Values(TLogCase { "TheProgramsLevelWritesNothing", 0, nullptr },
            TLogCase { "ARaisedLevelStartsAndEndsWithTheClientsName", 1,
                "Kesto客戶端 日志記錄開始\nKesto客戶端 日志記錄結束\n" }),
        test::RowName {});

    TEST(ClientStop, AWindowFreedAtShutdownLeavesTheRegistryBeforeTheWindowsFreedAfterIt)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        std::vector<const TForm*> seenByFirst;
        std::vector<const TForm*> seenBySecond;
        TApplication& application = *rig.Context().Application();
        TForm& first = application.CreateForm<TRegistryWatcher>(rig.Main(), seenByFirst);
        TForm& second = application.CreateForm<TRegistryWatcher>(rig.Main(), seenBySecond);
        // Frees both watchers. From here on first and second may be used for their addresses
        // alone, as the objects behind them are gone.
        rig.Stop();
        // Forms go last created first, each leaving the registry just before it is freed.
        EXPECT_EQ(std::count(seenBySecond.begin(), seenBySecond.end(), &first), 1);
        EXPECT_EQ(std::count(seenBySecond.begin(), seenBySecond.end(), &second), 0);
        EXPECT_EQ(std::count(seenByFirst.begin(), seenByFirst.end(), &second), 0);
        // The counts of 0 above would also hold for a list that was never filled; a non-empty one
        // proves that the destructor ran and still saw other windows.
        EXPECT_FALSE(seenByFirst.empty());
    }

    // A tool window and whether its being visible counts as an open modal tool.
    struct TModalCase {
        const char* Name;
        const char* Window;
        bool Modal;
    };

    class ModalToolWindow : public testing::TestWithParam<TModalCase> { };

    TEST_P(ModalToolWindow, IsOpenWhileOneOfTheModalWindowsIsVisible)
    {
        TClientRig rig;
        ASSERT_TRUE(rig.Start());
        EXPECT_FALSE(rig.Main().IsModalToolOpen());
        TForm& window = *rig.Main().FindToolWindow(GetParam().Window);
        rig.Main().ShowToolWindow(window, false);
        EXPECT_EQ(rig.Main().IsModalToolOpen(), GetParam().Modal);
        // Hiding the window must be enough to end the modal state, so the answer has to follow the
        // visibility and not the earlier call to ShowToolWindow.
        window.Hide();
        EXPECT_FALSE(rig.Main().IsModalToolOpen());
    }

    // The bottom bar and the mini map are the counter-examples: they are visible too, but must not
    // count as modal.
    INSTANTIATE_TEST_SUITE_P(Windows, ModalToolWindow,
        testing::Values(TModalCase { "NpcTrade", "frmNPCTrade", true },
            TModalCase { "Help", "frmHelp", true }, TModalCase { "Skill", "frmSkill", true },
            TModalCase { "Exchange", "FrmExchange", true },
            TModalCase { "MessageBox", "FrmcMessageBox", true },
            TModalCase { "Storage", "FrmDepository", true }, TModalCase { "Quantity", "FrmQuantity", true },
            TModalCase { "Trade", "frmTrade", true }, TModalCase { "BottomBar", "FrmBottom", false },
            TModalCase { "MiniMap", "FrmMiniMap", false }),
        test::RowName {});

} // namespace
} // namespace kesto
