// TPlayerLine: what a line the player typed asks for: speech, a shout, a whisper or a command.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kesto {

enum class TChatKind {
    /// Heard by those who see the speaker.
    Normal,
    /// Heard by everyone on the server; typed with a leading "!" or "[".
    Shout,
    /// "@紙條 name text": heard by one player.
    Whisper,
    /// "@capture": the player's client saves a screen capture.
    Capture,
    // Dialogs, answered by the player's own session; the argument (in Target) picks the kind.
    /// "@box": a message box.
    Box,
    /// "@confirm N": confirmation N of 1..8.
    Confirm,
    /// "@input N": input request N of 1..3.
    Input,
    /// "@password N": password window kind N of 1..4.
    Password,
    // The shared world's groups and duels.
    /// "@team [name]": adds the named player to the own team, or shows the team.
    Team,
    /// "@leave": leaves the team.
    LeaveTeam,
    /// "@guild": joins the demo guild and shows its information.
    Guild,
    /// "@duel name": challenges the named player.
    Duel,
    /// "@duels": the list of players one can challenge.
    Duels,
    /// "@ranking": the duel winners.
    Ranking,
    /// "@fights": the duels in progress.
    Fights,
    /// "@craft": the smithing bench (the skill window).
    Craft,
    /// An "@" word the server does not know, or a whisper without a name or text.
    Unknown,
    /// Nothing to say.
    Empty,
};

struct TPlayerLine {
    TChatKind Kind = TChatKind::Empty;
    /// The whisper's addressee, or a command's argument.
    std::string Target {};
    std::string Text {};
};

/// Lines longer than this are not relayed (the client's chat line holds 90 bytes).
inline constexpr size_t kMaxChatBytes = 200;

/// The text with control characters turned into blanks and blanks trimmed from both ends.
std::string CleanLine(std::string_view text);

/// Reads a typed line (Big5). Control characters become blanks, so no line can break into several
/// lines on other players' screens (the chat splits texts at carriage returns).
TPlayerLine ParsePlayerLine(std::string_view line);

} // namespace kesto
