// TChatManager: the one chat store, with its kind filters, whisper names, notices and the overlay drawing.
#include "ui/ChatManager.h"

#include "gfx/A2Color.h"
#include "gfx/A2Img.h"
#include "gfx/A2Text.h"
#include "platform/StrUtils.h"

#include <algorithm>

namespace kesto {

namespace {

    // Keeps chat lines, whisper names and notices in bounded lists and draws the newest lines and
    // the notices over the game view. AddChat cuts a text into lines, asks Passes about them and
    // reports each drop and append to the listeners as it happens, so their rows can follow the
    // store step by step. Whisper look-ups share one case-folding search, which also keeps the
    // names unique. Notices move up in AddNotice, which DrawNotices calls with an empty text once
    // the last push is old enough.
    constexpr uint16_t kShadowColor = A2RGB(1, 1, 1);
    constexpr uint16_t kOverlayColor = A2RGB(24, 24, 24);
    constexpr uint16_t kNoticeColor = A2RGB(22, 22, 0);

    constexpr int32_t kTextLeft = 20;
    constexpr int32_t kOverlayTop = 20;
    constexpr int32_t kOverlayRowHeight = 16;
    constexpr int32_t kNoticeTop = 312;
    constexpr int32_t kNoticeRowHeight = 15;

    bool BeginsWith(std::string_view line, char ch) { return !line.empty() && line.front() == ch; }

} // namespace

TChatManager::TChatManager(TA2FontClass& fonts)
    : FFonts(fonts)
{
}

bool TChatManager::Passes(std::string_view line, uint16_t back) const
{
    // A line can be of two kinds at once. One that begins with "[" on the notice back colour
    // passes if either ShowOutcry or ShowNotice is on, and ShowNormal does not apply to it.
    bool outcry = BeginsWith(line, '[');
    bool guild = BeginsWith(line, '<');
    bool faction = BeginsWith(line, '{');
    bool notice = back == kNoticeBackColor;
    return (FFilters.ShowOutcry && outcry) || (FFilters.ShowGuild && guild)
        || (FFilters.ShowFaction && faction) || (FFilters.ShowNotice && notice)
        || (FFilters.ShowNormal && !notice && !outcry && !guild && !faction);
}

void TChatManager::AddChat(std::string_view text, uint16_t fore, uint16_t back)
{
    // The carriage return never occurs inside a double-byte character (trail bytes start at 0x40), so a
    // plain byte split is safe. A text ending in a carriage return has no empty last line.
    bool passed = false;
    size_t start = 0;
    while (start < text.size()) {
        // Without another carriage return, find gives npos and min turns it into the text's size.
        // For "ab\rcd" the pieces are 0 to 2 and 3 to 5, then start becomes 6 and the loop ends.
        // Two returns in a row give an empty line.
        size_t end = std::min(text.find('\r', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        passed = passed || Passes(line, back);
        if (!passed)
            continue;
        // Room is made before the append, so the store never exceeds kMaxLines and listeners hear
        // of the dropped line before the new one.
        if (static_cast<int32_t>(FLines.size()) >= kMaxLines) {
            FLines.pop_front();
            for (IChatListener* listener : FListeners)
                listener->OldestLineDropped();
        }
        FLines.push_back({ std::string(line), fore, back });
        for (IChatListener* listener : FListeners)
            listener->LineAdded(FLines.back());
    }
    // This is sent once per call, even when the filters held back every line.
    for (IChatListener* listener : FListeners)
        listener->ChatTextAdded();
}

void TChatManager::AddListener(IChatListener& listener) { FListeners.push_back(&listener); }

// Every entry for this listener goes, even if it was added twice. It must not be called from
// within a notification, because the loops in AddChat walk this same vector.
void TChatManager::RemoveListener(IChatListener& listener) { std::erase(FListeners, &listener); }

int32_t TChatManager::FindWhisperName(std::string_view name) const
{
    // Only single-byte letters fold: the second byte of a Big5 character may look like a letter.
    std::string wanted = LowerCaseBig5(name);
    for (size_t i = 0; i < FWhisperNames.size(); ++i)
        if (LowerCaseBig5(FWhisperNames[i]) == wanted)
            return static_cast<int32_t>(i);
    return -1;
}

void TChatManager::AddWhisperName(std::string_view name, TReplyTarget reply)
{
    int32_t known = FindWhisperName(name);
    // Rotating from the known place moves the name to the end and keeps the others in order: A, B,
    // C with A known becomes B, C, A.
    if (known >= 0) {
        // The entry keeps the spelling it was first stored with.
        std::rotate(FWhisperNames.begin() + known, FWhisperNames.begin() + known + 1, FWhisperNames.end());
    } else {
        if (static_cast<int32_t>(FWhisperNames.size()) >= kMaxWhisperNames)
            FWhisperNames.erase(FWhisperNames.begin());
        FWhisperNames.emplace_back(name);
    }
    // The reply name takes the spelling of this call, which may differ in case from the one in the
    // list.
    if (reply == TReplyTarget::Set)
        FReplyName = name;
}

std::string TChatManager::GetLastWhisperName() const
{
    return FWhisperNames.empty() ? std::string() : FWhisperNames.back();
}

std::string TChatManager::PrevWhisperName(std::string_view name) const
{
    int32_t i = FindWhisperName(name);
    if (i < 0)
        return GetLastWhisperName();
    // At the oldest name i - 1 would be -1, so max holds the result at index 0.
    return FWhisperNames[static_cast<size_t>(std::max(i - 1, 0))];
}

std::string TChatManager::NextWhisperName(std::string_view name) const
{
    int32_t i = FindWhisperName(name);
    if (i < 0)
        return GetLastWhisperName();
    // A found name means the list is not empty, so the upper limit is at least 0.
    return FWhisperNames[static_cast<size_t>(
        std::min(i + 1, static_cast<int32_t>(FWhisperNames.size()) - 1))];
}

void TChatManager::AddNotice(std::string_view text, int32_t tick)
{
    FLastNoticeTick = tick;
    // Rows a, b, c become b, c, a, and the last one is then overwritten, which drops the oldest
    // notice.
    std::rotate(FNotices.begin(), FNotices.begin() + 1, FNotices.end());
    FNotices.back() = text;
}

void TChatManager::ShadowedText(
    TA2Image& surface, int32_t x, int32_t y, std::string_view text, uint16_t color) const
{
    A2TextOut(FFonts, surface, x + 1, y + 1, text, kShadowColor);
    A2TextOut(FFonts, surface, x, y, text, color);
}

void TChatManager::DrawChatOverlay(TA2Image& surface) const
{
    // The inner min keeps the unsigned subtraction from wrapping: 7 lines start at 0, while 100
    // lines start at 80.
    size_t first = FLines.size() - std::min(FLines.size(), static_cast<size_t>(kOverlayRows));
    for (size_t i = first; i < FLines.size(); ++i) {
        int32_t row = static_cast<int32_t>(i - first);
        ShadowedText(
            surface, kTextLeft, kOverlayTop + kOverlayRowHeight * row, FLines[i].Text, kOverlayColor);
    }
}

void TChatManager::DrawNotices(TA2Image& surface, int32_t tick)
{
    // Compared as a difference, so the rule holds across the wrap of the tick counter.
    int32_t elapsed
        = static_cast<int32_t>(static_cast<uint32_t>(tick) - static_cast<uint32_t>(FLastNoticeTick));
    // The push also renews the tick, so each further scroll waits anew: 250 elapsed ticks change
    // nothing, 251 move the rows up by one.
    if (elapsed > kNoticeTicks)
        AddNotice({}, tick);
    for (int32_t i = 0; i < kNoticeRows; ++i) {
        const std::string& notice = FNotices[static_cast<size_t>(i)];
        if (!notice.empty())
            ShadowedText(surface, kTextLeft, kNoticeTop + kNoticeRowHeight * i, notice, kNoticeColor);
    }
}

} // namespace kesto
