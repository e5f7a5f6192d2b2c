// Message boxes drawn in the game window: picture under them, answers from clicks and keys, modality.
#include "platform/MessageBoxWindow.h"

#include "platform/Big5.h"
#include "platform/FontService.h"
#include "tests/host/HeadlessHost.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kesto {
namespace {

    using namespace literals;

    // A picture with a gradient, so a box drawn over it and the picture restored after it show.
    TPicture Gradient()
    {
        // The width is widened to size_t before the product, and the vector starts with zero
        // pixels, which the loops below all overwrite.
        TPicture picture { kPictureWidth, kPictureHeight,
            std::vector<uint16_t>(size_t { kPictureWidth } * kPictureHeight) };
        for (int y = 0; y < picture.Height; ++y) {
            // The column goes into the bits from 10 up, the row into bits 5 to 9, and the low five
            // bits are a constant 8. At x = 45, y = 31 that is 2 << 10 | 2 << 5 | 8 = 2120.
            // Because of the 8 no pixel is ever 0, which lets a test count black pixels as drawn
            // by the box.
            for (int x = 0; x < picture.Width; ++x)
                picture.Pixels[size_t(y) * picture.Width + x]
                    = static_cast<uint16_t>((x / 20) << 10 | (y / 15) << 5 | 8);
        }
        return picture;
    }

    // Shows boxes in the headless host; while a box waits, each idle moment of the loop runs the next
    // scripted step (with 10 ms passing), as a player acting at the box would.
    class MessageBoxWindowTest : public testing::Test {
    protected:
        MessageBoxWindowTest()
        {
            // The picture has to be presented before a box is shown, as it is what the box is
            // drawn over and what must come back. Under is a member, so it is already filled when
            // this body runs.
            Host.Backend().Present(Under);
            Host.Backend().SetIdleHandler([this] {
                // Time in the loop moves only by this step, so a test can work out from the number
                // of idle moments which timers are due.
                Host.Clock().AdvanceMilliseconds(10);
                // With the script used up, Escape is sent so that a box which accepts it closes
                // instead of waiting for ever. The count lets a test prove that its own steps gave
                // the answer.
                if (Steps.empty()) {
                    Host.Backend().Inject({ .Kind = TEventKind::KeyDown, .Key = vk::Escape });
                    ++UnscriptedIdles;
                    return;
                }
                // The step is taken off the queue before it runs, because it may add steps or show
                // another box, whose idle moments enter this handler again. Left at the front, it
                // would be run a second time.
                auto step = std::move(Steps.front());
                Steps.pop_front();
                step();
            });
        }

    public:
        // Current() is null when no box is up, so this and the helpers using it may be called only
        // from a step that runs while a box waits.
        const TMessageBoxLayout& Box() const { return *Boxes.Current(); }
        // Presses and releases at the same point, the middle of the button, which makes a full
        // click. An index beyond the box's buttons throws from at().
        void ClickButton(size_t index)
        {
            const TBoxRect& button = Box().Buttons.at(index);
            int x = button.X + button.Width / 2;
            int y = button.Y + button.Height / 2;
            Host.Backend().Inject(
                { .Kind = TEventKind::MouseDown, .X = x, .Y = y, .Button = TMouseButton::Left });
            Host.Backend().Inject(
                { .Kind = TEventKind::MouseUp, .X = x, .Y = y, .Button = TMouseButton::Left });
        }
        void Key(uint16_t key) { Host.Backend().Inject({ .Kind = TEventKind::KeyDown, .Key = key }); }
        // Only presses, 2 pixels in from the button's corner. The button stays down until
        // ReleaseAt, so a test can let go somewhere else.
        void PressOn(size_t index)
        {
            const TBoxRect& button = Box().Buttons.at(index);
            Host.Backend().Inject({ .Kind = TEventKind::MouseDown,
                .X = button.X + 2,
                .Y = button.Y + 2,
                .Button = TMouseButton::Left });
        }
        void ReleaseAt(int x, int y)
        {
            Host.Backend().Inject(
                { .Kind = TEventKind::MouseUp, .X = x, .Y = y, .Button = TMouseButton::Left });
        }

    protected:
        // The order of these members matters: Boxes is built from Host's loop and from Fonts, so
        // both must be constructed before it and destroyed after it.
        test::THeadlessHost Host;
        TFontService Fonts;
        TMessageBoxWindow Boxes { Host.Loop(), Fonts };
        TPicture Under = Gradient();
        // Run from the front, one per idle moment. A step queued before Show waits here until the
        // box is up and the loop has nothing else to do.
        std::deque<std::function<void()>> Steps;
        int UnscriptedIdles = 0;
    };

    TEST_F(MessageBoxWindowTest, DrawsOverTheLastPictureAndRestoresIt)
    {
        TPicture shown;
        TBoxRect box;
        Steps.push_back([&] {
            // Frame and box are copied while the box is up, since after Show returns the old
            // picture is back and Current() is null.
            shown = Host.Frame();
            box = Box().Box;
            ClickButton(0);
        });
        EXPECT_EQ(Boxes.Show("與伺服器連接中斷"_big5, "Kesto肆"_big5, TMsgButtons::Ok), TMsgResult::Ok);
        EXPECT_EQ(UnscriptedIdles, 0);
        ASSERT_EQ(shown.Pixels.size(), Under.Pixels.size());
        int changedInside = 0;
        int changedOutside = 0;
        int textPixels = 0;
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                // A changed pixel counts as inside or outside by the box rectangle saved in the
                // step, so a single pixel drawn beyond that rectangle fails the test.
                bool changed = shown.At(x, y) != Under.At(x, y);
                (box.Contains(x, y) ? changedInside : changedOutside) += changed ? 1 : 0;
                // The gradient holds no 0 pixel, so a 0 inside the box can only come from drawing
                // the box.
                textPixels += box.Contains(x, y) && shown.At(x, y) == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(changedOutside, 0);
        // Not every pixel has to differ, since a drawn colour may equal the gradient beneath it.
        // More than half shows that the area was really covered.
        EXPECT_GT(changedInside, box.Width * box.Height / 2);
        EXPECT_GT(textPixels, 40) << "the Big5 text and button label are drawn in black";
        EXPECT_EQ(Host.Frame().Pixels, Under.Pixels) << "the picture under the box comes back";
        EXPECT_EQ(Boxes.Current(), nullptr);
    }

    // Act is a plain function and no member of the fixture, so it reaches only the public helpers,
    // which is why those are public while the state stays protected.
    struct TAnswerRow {
        const char* Name;
        TMsgButtons Buttons;
        std::function<void(MessageBoxWindowTest&)> Act;
        TMsgResult Expected;
    };

    // The fixture already derives from testing::Test, so the parameter comes in through
    // WithParamInterface. TestWithParam would bring a second Test base.
    class MessageBoxAnswers : public MessageBoxWindowTest, public testing::WithParamInterface<TAnswerRow> { };

    TEST_P(MessageBoxAnswers, AnswerAsThePlayerChose)
    {
        // The action must be queued before Show, which does not return until the box is answered.
        Steps.push_back([this] { GetParam().Act(*this); });
        EXPECT_EQ(Boxes.Show("text"_big5, "caption"_big5, GetParam().Buttons), GetParam().Expected);
    }

    // Button 0 is the first of the pair and has the focus when the box opens. The rows that expect
    // the second button therefore prove that a click, a focus move or Escape took effect.
    INSTANTIATE_TEST_SUITE_P(Input, MessageBoxAnswers,
        testing::Values(TAnswerRow { "ClickOk", TMsgButtons::OkCancel,
                            [](MessageBoxWindowTest& player) { player.ClickButton(0); }, TMsgResult::Ok },
            TAnswerRow { "ClickCancel", TMsgButtons::OkCancel,
                [](MessageBoxWindowTest& player) { player.ClickButton(1); }, TMsgResult::Cancel },
            TAnswerRow { "EnterTakesTheFirstButton", TMsgButtons::OkCancel,
                [](MessageBoxWindowTest& player) { player.Key(vk::Return); }, TMsgResult::Ok },
            TAnswerRow { "TabThenEnter", TMsgButtons::OkCancel,
                [](MessageBoxWindowTest& player) {
                    // Tab moves the focus from OK to Cancel, and Enter then takes the focused
                    // button, no longer the first one.
                    player.Key(vk::Tab);
                    player.Key(vk::Return);
                },
                TMsgResult::Cancel },
            TAnswerRow { "EscapeCancels", TMsgButtons::OkCancel,
                [](MessageBoxWindowTest& player) { player.Key(vk::Escape); }, TMsgResult::Cancel },
            TAnswerRow { "EscapeOnOkOnlyIsOk", TMsgButtons::Ok,
                [](MessageBoxWindowTest& player) { player.Key(vk::Escape); }, TMsgResult::Ok },
            TAnswerRow { "EscapeOnYesNoDoesNothing", TMsgButtons::YesNo,
                [](MessageBoxWindowTest& player) {
                    // Escape has no meaning for Yes and No, so the box stays up. Right then moves
                    // the focus from Yes to No, and Space presses it.
                    player.Key(vk::Escape);
                    player.Key(vk::Right);
                    player.Key(vk::Space);
                },
                TMsgResult::No },
            TAnswerRow { "PressOkReleaseOutsideIsNoAnswer", TMsgButtons::OkCancel,
                [](MessageBoxWindowTest& player) {
                    // If the press alone or the release in the corner counted as an answer, the
                    // result would be Ok. Cancel shows the box was still waiting for the keys that
                    // follow.
                    player.PressOn(0);
                    player.ReleaseAt(0, 0);
                    player.Key(vk::Left); // focus wraps from OK to Cancel
                    player.Key(vk::Return);
                },
                TMsgResult::Cancel }),
        test::RowName {});

    TEST_F(MessageBoxWindowTest, AUtf8BoxShowsWhatItsBig5TwinShows)
    {
        std::vector<TPicture> shown;
        // One step for each of the two boxes below. Each saves the frame with its box on it and
        // then answers, so the second step is left for the second box.
        for (int i = 0; i < 2; ++i) {
            Steps.push_back([&] {
                shown.push_back(Host.Frame());
                Key(vk::Return);
            });
        }
        Boxes.Show("與伺服器連接中斷"_big5, "Kesto肆"_big5, TMsgButtons::Ok);
        Boxes.ShowUtf8("與伺服器連接中斷", "Kesto肆", TMsgButtons::Ok);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].Pixels, shown[1].Pixels);
        // Without this check, two frames showing no box at all would also pass as equal.
        EXPECT_NE(shown[0].Pixels, Under.Pixels);
    }

    TEST_F(MessageBoxWindowTest, KeepsWindowTimersAndTakesTheInputWhileShown)
    {
        std::vector<std::string> fired;
        // The two timers differ in kind as well as in period. This one has the default kind and
        // must go on firing under a box, while the TTimerKind::Idle one must not.
        Host.Loop().CreateTimer(10, [&] { fired.push_back("process"); });
        Host.Loop().CreateTimer(
            30, [&] { fired.push_back("frame"); }, TTimerKind::Idle);
        int mainInput = 0;
        Host.Loop().SetInputHandler([&](const TInputEvent&) { ++mainInput; });
        // Four empty steps and the click make five idle moments of 10 ms. In those 50 ms the 10 ms
        // timer fires five times, and the 30 ms timer would have been due too if the box did not
        // hold it back.
        for (int i = 0; i < 4; ++i)
            Steps.push_back([] {});
        Steps.push_back([&] { ClickButton(0); });
        EXPECT_EQ(Boxes.Show("wait"_big5, ""_big5, TMsgButtons::Ok), TMsgResult::Ok);
        EXPECT_EQ(fired, std::vector<std::string>(5, "process"))
            << "window timers run, the frame timer waits";
        EXPECT_EQ(mainInput, 0) << "the click went to the box only";
    }

    TEST_F(MessageBoxWindowTest, ShowsASecondBoxFromATimerOverTheFirst)
    {
        // As when the connection drops while the player looks at a box: a second box over the first.
        std::vector<TMsgResult> inner;
        // Declared ahead of the callback, which captures it by reference and reads the id only
        // when it fires, after the assignment.
        TTimerId timer = 0;
        timer = Host.Loop().CreateTimer(10, [&] {
            // The timer goes first, because time also passes while the inner box waits, and the
            // timer would come due again and open more boxes.
            Host.Loop().DestroyTimer(timer);
            // The click must be queued before the inner Show, which blocks this callback. The
            // Escape is queued after it returns, so it reaches the outer box and gives Cancel
            // there.
            Steps.push_back([&] { ClickButton(0); });
            inner.push_back(Boxes.Show("inner"_big5, ""_big5, TMsgButtons::Ok));
            Steps.push_back([&] { Key(vk::Escape); });
        });
        Steps.push_back([] {}); // the outer box waits until the timer is due
        EXPECT_EQ(Boxes.Show("outer"_big5, ""_big5, TMsgButtons::OkCancel), TMsgResult::Cancel);
        EXPECT_EQ(inner, std::vector<TMsgResult> { TMsgResult::Ok });
        EXPECT_EQ(Host.Frame().Pixels, Under.Pixels);
    }

    TEST_F(MessageBoxWindowTest, CutsLongTextSoTheButtonsStayOnThePicture)
    {
        std::string text;
        // 300 lines are far more than the picture can hold, so a box that grew with its text would
        // push its button off the lower edge.
        for (int i = 0; i < 300; ++i)
            text += "line\r\n";
        TMessageBoxLayout layout;
        Steps.push_back([&] {
            // Copied in the step, as the layout is gone once the box is answered.
            layout = Box();
            Key(vk::Return);
        });
        EXPECT_EQ(Boxes.Show(text, ""_big5, TMsgButtons::Ok), TMsgResult::Ok);
        EXPECT_GE(layout.Box.Y, 0);
        EXPECT_LE(layout.Box.Y + layout.Box.Height, kPictureHeight);
        EXPECT_LE(layout.Buttons.at(0).Y + layout.Buttons.at(0).Height, kPictureHeight);
    }

    TEST_F(MessageBoxWindowTest, AnswersAtOnceWhenNothingCanBeDrawn)
    {
        // Before the window exists no box can be seen or answered; waiting would hang the start.
        Host.Backend().FinalizeDisplay();
        EXPECT_EQ(Boxes.Show("用戶端檔案已遭篡改！"_big5, ""_big5, TMsgButtons::Ok), TMsgResult::Ok);
        // With Yes and No the answer given without a box is No, not the first button as in the
        // call above.
        EXPECT_EQ(Boxes.Show("?"_big5, ""_big5, TMsgButtons::YesNo), TMsgResult::No);
        // No idle moment passed, so Show returned without waiting. Otherwise the handler's Escape
        // could have closed the box and hidden the wait.
        EXPECT_EQ(UnscriptedIdles, 0);
    }

    TEST_F(MessageBoxWindowTest, HoldsAQuitRequestUntilAnswered)
    {
        std::vector<TEventKind> mainInput;
        Host.Loop().SetInputHandler([&](const TInputEvent& event) { mainInput.push_back(event.Kind); });
        Steps.push_back([&] {
            // Quit is sent before Enter, so the box meets it while still open. The result is Ok,
            // so the request neither closes the box nor counts as Cancel.
            Host.Backend().Inject({ .Kind = TEventKind::Quit });
            Key(vk::Return);
        });
        EXPECT_EQ(Boxes.Show("bye"_big5, ""_big5, TMsgButtons::OkCancel), TMsgResult::Ok);
        EXPECT_TRUE(mainInput.empty());
        // The held request is handed on by the first run of the loop after the box, and it arrives
        // exactly once.
        Host.Loop().RunPending();
        EXPECT_EQ(mainInput, std::vector<TEventKind> { TEventKind::Quit });
    }

    TEST(TMessageBoxRecorder, RecordsEachBoxAndAnswersQueuedAnswersFirst)
    {
        // The constructor's answer is the fallback. Queued answers are used up first, in the order
        // given, so the third box below gets Cancel.
        TMessageBoxRecorder boxes(TMsgResult::Cancel);
        boxes.QueueAnswer(TMsgResult::Ok);
        boxes.QueueAnswer(TMsgResult::Yes);
        EXPECT_EQ(boxes.Show("a", "A", TMsgButtons::OkCancel), TMsgResult::Ok);
        EXPECT_EQ(boxes.Show("b", "B", TMsgButtons::YesNo), TMsgResult::Yes);
        EXPECT_EQ(boxes.Show("c", "C", TMsgButtons::OkCancel), TMsgResult::Cancel)
            << "then the preset answer";
        ASSERT_EQ(boxes.Shown().size(), 3u);
        EXPECT_EQ(boxes.Shown()[1].Text, "b");
        EXPECT_EQ(boxes.Shown()[1].Caption, "B");
        EXPECT_EQ(boxes.Shown()[1].Buttons, TMsgButtons::YesNo);
    }

    TEST(TMessageBoxRecorder, KeepsTheTextThePlayerSeesWhateverItsEncoding)
    {
        TMessageBoxRecorder boxes;
        boxes.Show("連接中斷"_big5, "Kesto", TMsgButtons::Ok);
        boxes.ShowUtf8("a.atd이 없습니다.", "Kesto", TMsgButtons::Ok);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        // Text keeps the bytes as the caller passed them, Big5 or UTF-8, while SeenText is UTF-8
        // for both calls. Comparing SeenText therefore works whichever method showed the box.
        EXPECT_EQ(boxes.Shown()[0].Text, "連接中斷"_big5);
        EXPECT_EQ(boxes.Shown()[0].SeenText, "連接中斷");
        EXPECT_EQ(boxes.Shown()[1].Text, "a.atd이 없습니다.");
        EXPECT_EQ(boxes.Shown()[1].SeenText, "a.atd이 없습니다.");
    }

} // namespace
} // namespace kesto
