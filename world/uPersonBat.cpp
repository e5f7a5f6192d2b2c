// The duel display: the contest of SM_BATTLE1, the announcement queue and their drawing.
#include "world/uPersonBat.h"

#include "gfx/A2Color.h"
#include "gfx/A2Text.h"
#include "net/SharedRecords.h"
#include "net/uMessages.h"

#include <algorithm>

namespace kesto {

namespace {

    // Draws the scoreboard of a duel and the boxes that announce its events. The two run
    // separately: a TSmBattle1 message replaces FContest, from which DrawScores paints, while text
    // messages queue in FMessages, and DrawMessages moves them one at a time into FCurrentMessage
    // and draws that. FLastMessageTick times the queue. The drawing methods do not test Active or
    // MessagesPending themselves; the caller does so before calling them.
    constexpr uint16_t kWhite = A2RGB(31, 31, 31);

    // Pictures of the library.
    constexpr int32_t kLeftPlaque = 0;
    constexpr int32_t kLeftGaugeFrame = 1;
    constexpr int32_t kRightGaugeFrame = 2;
    constexpr int32_t kRightPlaque = 3;
    constexpr int32_t kCentrePiece = 4;
    /// Its first column holds the gauge colour of each row.
    constexpr int32_t kGaugeColours = 5;
    constexpr int32_t kMarkToPlay = 6;
    constexpr int32_t kMarkWon = 7;
    constexpr int32_t kBox = 8;
    constexpr int32_t kBoxEnd = 9;

    // Both contestants' marks share this height, as both names share the one below.
    constexpr int32_t kMarkY = 35;
    constexpr int32_t kNameY = 6;

} // namespace

TPersonBat::TPersonBat(TPathResolver& files, IMessageBoxes& boxes, TA2FontClass& fonts)
    : FFonts(fonts)
{
    FLibrary.LoadFromFile(".\\ect\\persw.Brv", files, boxes);
}

// ---- Messages ---------------------------------------------------------------------------------------

void TPersonBat::ProcessServerMessage(const TSmBattle1& message)
{
    FContest = message;
    FActive = true;
}

void TPersonBat::ProcessServerMessage(const TSmText3& message)
{
    if (message.Code != SM_BATTLE2 && message.Code != SM_BATTLE3)
        return;
    AddMessage(kWhite, message.Code == SM_BATTLE2 ? 0 : 1, message.Text);
    // AddMessage does not raise this flag, so a caller that queues text directly leaves
    // MessagesPending as it was.
    FMessagesPending = true;
}

void TPersonBat::AddMessage(uint16_t color, uint8_t kind, std::string_view text)
{
    // A comma never occurs inside a double-byte character (trail bytes start at 0x40).
    size_t comma = text.find(',');
    // Without a comma, find returns npos and substr takes the whole text. Later commas stay in the
    // second line.
    TMsgItem item { .Kind = kind, .Color = color, .First = std::string(text.substr(0, comma)) };
    if (comma != std::string_view::npos)
        item.Second = std::string(text.substr(comma + 1));
    // A text that ends in its only comma, such as "Round 2,", has an empty second part and counts
    // as one line.
    item.LineCount = item.Second.empty() ? 1 : 2;
    FMessages.push_back(std::move(item));
}

void TPersonBat::DrawMessages(TA2Image& surface, int32_t tick)
{
    // An announcement taken at tick 1000 stays through 1300 and the next one follows at 1301. As
    // the last tick starts at 0, the first has to wait until the tick is above 300. The sum is
    // 64-bit so that it cannot overflow.
    if (int64_t { FLastMessageTick } + kMessageTicks < tick) {
        if (FMessages.empty())
            FMessagesPending = false;
        else
            TakeNextMessage(tick);
    }
    DrawMessageBox(surface);
}

void TPersonBat::TakeNextMessage(int32_t tick)
{
    FCurrentMessage = std::move(FMessages.front());
    FMessages.pop_front();
    FLastMessageTick = tick;
    // Calling an empty std::function would throw, so the chat is optional. The announcement is
    // already current when the handler runs.
    if (!OnChatLine)
        return;
    OnChatLine(FCurrentMessage.First, FCurrentMessage.Color);
    if (FCurrentMessage.LineCount == 2)
        OnChatLine(FCurrentMessage.Second, FCurrentMessage.Color);
}

void TPersonBat::DrawMessageBox(TA2Image& surface)
{
    // Before the first announcement is taken there is no box to show.
    if (FCurrentMessage.LineCount == 0)
        return;
    int32_t x = FCurrentMessage.Kind != 0 ? 0 : 104;
    int32_t y = FCurrentMessage.Kind != 0 ? 0 : 145;
    const TDarkenTable& darken = A2Tables().DarkenTable;
    surface.DrawImageShade(FLibrary.Items(kBox), x, y, kA2ShadowMarker, darken);
    // The end piece overlaps the box by two pixels.
    surface.DrawImageShade(
        FLibrary.Items(kBoxEnd), x + PictureWidth(kBox) - 2, y + 2, kA2ShadowMarker, darken);
    const TMsgItem& message = FCurrentMessage;
    if (message.LineCount == 1) {
        // A single line is centred on x + 126: in the middle box, a text 100 pixels wide starts at
        // 104 + 126 - 50 = 180.
        int32_t width = A2TextWidth(FFonts, message.First);
        A2TextOut(FFonts, surface, x + 126 - width / 2, y + 26, message.First, message.Color);
    } else {
        A2TextOut(FFonts, surface, x + 10, y + 18, message.First, message.Color);
        A2TextOut(FFonts, surface, x + 10, y + 36, message.Second, message.Color);
    }
}

// ---- Scores -----------------------------------------------------------------------------------------

void TPersonBat::DrawScores(TA2Image& surface)
{
    DrawPicture(surface, kCentrePiece, 218, 14);

    // The gauge image is refilled on each call from the current contest, then drawn before its
    // frame so that the frame lies on top.
    FillGauge(FLeftGauge, FContest.LeftGauge, TGaugeEnd::Left);
    surface.DrawImage(&FLeftGauge, 71, 24, true);
    DrawPicture(surface, kLeftPlaque, 20, 10);
    // The plaque starts at 20, so the frame begins 6 pixels before the plaque's right edge; the
    // right side overlaps by the same 6 pixels.
    DrawPicture(surface, kLeftGaugeFrame, PictureWidth(kLeftPlaque) + 14, 23);
    // The negative step lays the marks outwards from the centre, at 192, 176, 160; the right side
    // mirrors this with 256, 272, 288.
    DrawMarks(surface, FContest.LeftScore, 192, -16);
    // The left name is aligned to end at 212: a name 60 pixels wide starts at 152.
    A2TextOut(
        FFonts, surface, 212 - A2TextWidth(FFonts, FContest.LeftName), kNameY, FContest.LeftName, kWhite);

    FillGauge(FRightGauge, FContest.RightGauge, TGaugeEnd::Right);
    surface.DrawImage(&FRightGauge, 250, 24, true);
    DrawPicture(surface, kRightGaugeFrame, 250, 23);
    DrawPicture(surface, kRightPlaque, PictureWidth(kRightGaugeFrame) + 244, 10);
    DrawMarks(surface, FContest.RightScore, 256, 16);
    A2TextOut(FFonts, surface, 250, kNameY, FContest.RightName, kWhite);
}

void TPersonBat::DrawPicture(TA2Image& surface, int32_t index, int32_t x, int32_t y) const
{
    // Items is null for a picture the library lacks, and a null picture draws nothing.
    surface.DrawImage(FLibrary.Items(index), x, y, true);
}

void TPersonBat::DrawMarks(TA2Image& surface, uint8_t score, int32_t x0, int32_t step) const
{
    // MarkCount sets how many marks appear: with 3 marks and a score of 2, the first two are won
    // and the third is to play. A higher score adds none.
    for (int32_t i = 0; i < FContest.MarkCount; ++i)
        DrawPicture(surface, i < score ? kMarkWon : kMarkToPlay, x0 + step * i, kMarkY);
}

int32_t TPersonBat::PictureWidth(int32_t index) const
{
    const TA2Image* picture = FLibrary.Items(index);
    // A missing picture counts as width 0, so positions worked out from it stay defined.
    return picture != nullptr ? picture->Width() : 0;
}

void TPersonBat::FillGauge(TA2Image& gauge, uint8_t percent, TGaugeEnd end) const
{
    gauge.Clear(0);
    const TA2Image* colours = FLibrary.Items(kGaugeColours);
    // The colours are read from column 0, so a picture without columns is no use; the gauge then
    // stays cleared.
    if (colours == nullptr || colours->Width() == 0)
        return;
    // 50 percent of 140 gives 70 columns. The message byte can exceed 100, and 255 would give 357,
    // so the result is capped at the gauge's width.
    int32_t filled = std::min(gauge.Width() * percent / 100, gauge.Width());
    // The right gauge is filled from its right edge: 35 percent is 49 columns, which start at 140
    // - 49 = 91.
    int32_t left = end == TGaugeEnd::Left ? 0 : gauge.Width() - filled;
    // The shorter height wins, so no colour is read below the picture; gauge rows beyond it stay
    // 0.
    int32_t rows = std::min(colours->Height(), gauge.Height());
    for (int32_t row = 0; row < rows; ++row)
        gauge.FillRect({ left, row, left + filled, row + 1 }, colours->Pixel(0, row));
}

} // namespace kesto
