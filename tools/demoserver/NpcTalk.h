// The pages the demo's NPCs show in the NPC window, and what their commands do.
#pragma once

#include "tools/demoserver/Population.h"

#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// The help library's first page, which F1 and the elder's help command show.
inline constexpr const char* kHelpIndexPage = "index";

/// What a page's command does on the server.
enum class TTalkAction {
    /// Shows another page of the same NPC.
    Page,
    /// Opens the shop's list of goods (the player buys).
    Goods,
    /// Opens the shop's list of what it buys (the player sells).
    Wanted,
    /// Shows the help library's index page.
    Help,
    /// Ends the talk.
    Close,
};

struct TTalkCommand {
    /// The word the button sends (CM_NPCCOMMAND).
    std::string Word {};
    /// The caption (UTF-8).
    std::string Caption {};
    TTalkAction Action = TTalkAction::Close;
    /// The page a Page command shows.
    std::string Page {};
};

/// One page: a title, a text and up to five commands, all UTF-8.
struct TTalkPage {
    std::string Name {};
    std::string Title {};
    std::string Text {};
    std::vector<TTalkCommand> Commands {};

    /// The page in the NPC window's mark-up (Big5).
    std::string Markup() const;
    /// The command sending `word`, or nullptr.
    const TTalkCommand* Command(std::string_view word) const;
};

/// The NPC's page of that name; its first page for an empty name; nullptr when it has none.
const TTalkPage* TalkPage(TNpcTalk who, std::string_view name);

} // namespace kesto
