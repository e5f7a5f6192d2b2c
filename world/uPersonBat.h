// TPersonBat: the duel display, two contestants' names, gauges and score marks across the top of the
// view, and the queue of duel announcements shown one after the other.
#pragma once

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "net/uWindowMsg.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace kesto {

class IMessageBoxes;
class TA2FontClass;
class TPathResolver;

/// One duel announcement: one line, or two when its text had something after a comma.
struct TMsgItem {
    int32_t LineCount = 0;
    /// 0: the box stands in the middle of the view; any other kind puts it at the top-left corner.
    uint8_t Kind = 0;
    uint16_t Color = 0;
    std::string First {};
    std::string Second {};
    bool operator==(const TMsgItem&) const = default;
};

class TPersonBat {
public:
    static constexpr int32_t kGaugeWidth = 140;
    static constexpr int32_t kGaugeHeight = 8;
    /// How long each announcement stays, in ticks.
    static constexpr int32_t kMessageTicks = 300;

    /// A line for the chat, in its colour.
    using TChatLineEvent = std::function<void(std::string_view text, uint16_t color)>;

    /// Loads ".\ect\persw.Brv"; the glyph cache must outlive the display.
    TPersonBat(TPathResolver& files, IMessageBoxes& boxes, TA2FontClass& fonts);

    /// The scores are drawn each frame while active (SM_BATTLE1 switches it on, a map change off).
    bool Active() const { return FActive; }
    void SetActive(bool active) { FActive = active; }
    /// True while announcements are queued or shown; the frame loop then calls DrawMessages.
    bool MessagesPending() const { return FMessagesPending; }

    /// SM_BATTLE1: the contestants, scores and gauges; the display switches on.
    void ProcessServerMessage(const TSmBattle1& message);
    /// SM_BATTLE2 (the box in the middle) and SM_BATTLE3 (the box at the corner) queue a white
    /// announcement; other codes change nothing.
    void ProcessServerMessage(const TSmText3& message);
    /// Queues the text, split at its first comma into two lines.
    void AddMessage(uint16_t color, uint8_t kind, std::string_view text);

    /// The names, gauges and score marks, into back-buffer pixels.
    void DrawScores(TA2Image& surface);
    /// Takes the next announcement once the shown one has stayed kMessageTicks (its lines go to the
    /// chat), or ends the queue when none is left, then draws the box of the current one.
    void DrawMessages(TA2Image& surface, int32_t tick);

    const TSmBattle1& Contest() const { return FContest; }
    const std::deque<TMsgItem>& Messages() const { return FMessages; }
    const TMsgItem& CurrentMessage() const { return FCurrentMessage; }
    const TA2ImageLib& Library() const { return FLibrary; }

    TChatLineEvent OnChatLine;

private:
    enum class TGaugeEnd { Left, Right };

    void TakeNextMessage(int32_t tick);
    void DrawMessageBox(TA2Image& surface);
    void DrawPicture(TA2Image& surface, int32_t index, int32_t x, int32_t y) const;
    /// Marks i = 0 .. MarkCount - 1 at x0 + step * i: won (image 7) below the score, else to play (6).
    void DrawMarks(TA2Image& surface, uint8_t score, int32_t x0, int32_t step) const;
    /// 0 for a picture the library lacks.
    int32_t PictureWidth(int32_t index) const;
    void FillGauge(TA2Image& gauge, uint8_t percent, TGaugeEnd end) const;

    TA2FontClass& FFonts;
    TA2ImageLib FLibrary;
    bool FActive = false;
    bool FMessagesPending = false;
    TSmBattle1 FContest { .LeftGauge = 100, .RightGauge = 100 };
    TA2Image FLeftGauge { kGaugeWidth, kGaugeHeight, 0, 0 };
    TA2Image FRightGauge { kGaugeWidth, kGaugeHeight, 0, 0 };
    std::deque<TMsgItem> FMessages;
    TMsgItem FCurrentMessage;
    int32_t FLastMessageTick = 0;
};

} // namespace kesto
