// TChatManager: the one chat store, with its kind filters, whisper names, notices and the overlay drawing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TA2FontClass;
class TA2Image;

/// The back colour that marks notice lines.
inline constexpr uint16_t kNoticeBackColor = 0x4210;

/// Which kinds of chat line are kept; all on at start.
struct TChatFilters {
    bool ShowOutcry = true; ///< lines beginning "["
    bool ShowGuild = true; ///< lines beginning "<"
    bool ShowFaction = true; ///< lines beginning "{"
    bool ShowNotice = true; ///< lines on the notice back colour
    bool ShowNormal = true; ///< every other line
};

/// One stored line and its two colour words.
struct TChatLine {
    std::string Text;
    uint16_t Fore = 0;
    uint16_t Back = 0;

    bool operator==(const TChatLine&) const = default;
};

/// What the windows that show the store (the chat rows, the history list) hear of its changes.
class IChatListener {
public:
    virtual ~IChatListener() = default;
    /// The oldest line was deleted to make room.
    virtual void OldestLineDropped() = 0;
    /// A line was appended at the end.
    virtual void LineAdded(const TChatLine& line) = 0;
    /// All lines of one AddChat text are in.
    virtual void ChatTextAdded() = 0;
};

/// Whether a whisper name also becomes the name a reply goes to.
enum class TReplyTarget { Keep, Set };

class TChatManager {
public:
    /// The store keeps this many lines; the next one drops the oldest.
    static constexpr int32_t kMaxLines = 501;
    static constexpr int32_t kMaxWhisperNames = 500;
    static constexpr int32_t kNoticeRows = 3;
    /// A notice stays this many ticks on each row.
    static constexpr int32_t kNoticeTicks = 250;
    static constexpr int32_t kOverlayRows = 20;

    /// The glyph cache draws the overlay and the notices; it must outlive the store.
    explicit TChatManager(TA2FontClass& fonts);

    TChatFilters& Filters() { return FFilters; }
    const TChatFilters& Filters() const { return FFilters; }

    /// Cuts the text at carriage returns and appends every line of it that passes the filters. Once one
    /// line has passed, the later lines of the same text pass too, so a message split over lines stays
    /// whole from its first shown line on.
    void AddChat(std::string_view text, uint16_t fore, uint16_t back);
    /// Oldest first.
    const std::deque<TChatLine>& Lines() const { return FLines; }
    /// A listener that goes before the store removes itself first.
    void AddListener(IChatListener& listener);
    void RemoveListener(IChatListener& listener);

    /// Moves a known name (ASCII letters compared without case) to the end, keeping its stored spelling,
    /// else appends it, dropping the oldest when the list is full.
    void AddWhisperName(std::string_view name, TReplyTarget reply);
    /// Oldest first.
    const std::vector<std::string>& WhisperNames() const { return FWhisperNames; }
    /// The newest name, or empty.
    std::string GetLastWhisperName() const;
    /// The name that last whispered to the player.
    const std::string& GetReplyName() const { return FReplyName; }
    /// The name before / after `name` in the list, staying at the ends; the newest when `name` is unknown.
    std::string PrevWhisperName(std::string_view name) const;
    std::string NextWhisperName(std::string_view name) const;

    /// Scrolls the notices up by one row and puts the text on the bottom row.
    void AddNotice(std::string_view text, int32_t tick);
    /// Top row first.
    const std::array<std::string, kNoticeRows>& Notices() const { return FNotices; }
    int32_t LastNoticeTick() const { return FLastNoticeTick; }

    /// The newest lines, oldest at the top, in the overlay colour whatever their own colours. The caller
    /// draws it only while the overlay is on and the history window is hidden.
    void DrawChatOverlay(TA2Image& surface) const;
    /// Scrolls an empty row in when the last notice push is older than kNoticeTicks, then draws the
    /// non-empty rows; once per frame.
    void DrawNotices(TA2Image& surface, int32_t tick);

private:
    bool Passes(std::string_view line, uint16_t back) const;
    /// Position of the name in the list, or -1.
    int32_t FindWhisperName(std::string_view name) const;
    /// Text with a shadow one pixel right and down, drawn first.
    void ShadowedText(TA2Image& surface, int32_t x, int32_t y, std::string_view text, uint16_t color) const;

    TA2FontClass& FFonts;
    TChatFilters FFilters;
    std::vector<std::string> FWhisperNames;
    std::string FReplyName;
    std::deque<TChatLine> FLines;
    std::array<std::string, kNoticeRows> FNotices;
    int32_t FLastNoticeTick = 0;
    std::vector<IChatListener*> FListeners;
};

} // namespace kesto
