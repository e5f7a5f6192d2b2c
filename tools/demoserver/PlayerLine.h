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
    /// An "@" word the server does not know, or a whisper without a name or text.
    Unknown,
    /// Nothing to say.
    Empty,
};

struct TPlayerLine {
    TChatKind Kind = TChatKind::Empty;
    /// The whisper's addressee.
    std::string Target {};
    std::string Text {};
};

/// Lines longer than this are not relayed (the client's chat line holds 90 bytes).
inline constexpr size_t kMaxChatBytes = 200;

/// Reads a typed line (Big5). Control characters become blanks, so no line can break into several
/// lines on other players' screens (the chat splits texts at carriage returns).
TPlayerLine ParsePlayerLine(std::string_view line);

} // namespace kesto
