// Reading the lines players type.
#include "tools/demoserver/PlayerLine.h"

#include "platform/Big5.h"
#include "platform/StrUtils.h"

#include <algorithm>

namespace kesto {

namespace {

    using namespace literals;

    // Sorts a typed line into speech, a shout, a whisper or a command. ParsePlayerLine cleans the
    // line and looks at its first byte; a line starting with '@' goes to Command, which tries the
    // whisper prefix and then the command table. The results own their strings, because the views
    // used while parsing point into a local copy that ends with the call.
    TPlayerLine Whisper(std::string_view rest)
    {
        rest = Trim(rest, " ");
        size_t space = rest.find(' ');
        // After trimming, a blank can only stand between two words, so finding one proves that
        // both a name and a text are there: "Ann  hi" gives Ann and hi.
        if (space == std::string_view::npos)
            return { .Kind = TChatKind::Unknown };
        return { .Kind = TChatKind::Whisper,
            .Target = std::string(rest.substr(0, space)),
            .Text = std::string(Trim(rest.substr(space + 1), " ")) };
    }

    struct TCommand {
        std::string_view Word;
        TChatKind Kind;
        /// Whether the rest of the line is kept as the argument.
        bool TakesArgument;
    };

    // clang-format off
    constexpr TCommand kCommands[] = {
        { "@capture",  TChatKind::Capture,   false },
        { "@box",      TChatKind::Box,       false },
        { "@confirm",  TChatKind::Confirm,   true },
        { "@input",    TChatKind::Input,     true },
        { "@password", TChatKind::Password,  true },
        { "@team",     TChatKind::Team,      true },
        { "@leave",    TChatKind::LeaveTeam, false },
        { "@guild",    TChatKind::Guild,     false },
        { "@duel",     TChatKind::Duel,      true },
        { "@duels",    TChatKind::Duels,     false },
        { "@ranking",  TChatKind::Ranking,   false },
        { "@fights",   TChatKind::Fights,    false },
        { "@craft",    TChatKind::Craft,     false },
    };
    // clang-format on

    TPlayerLine Command(std::string_view line)
    {
        const std::string& whisperPrefix = "@紙條"_big5;
        if (line.starts_with(whisperPrefix))
            return Whisper(line.substr(whisperPrefix.size()));
        size_t space = line.find(' ');
        // Only the word is lowered: "@Team Ann" becomes "@team" with the argument Ann. The table
        // is matched by whole words, so "@duels" is not taken for "@duel".
        std::string word = LowerCaseBig5(line.substr(0, space));
        std::string_view argument = space == std::string_view::npos ? "" : Trim(line.substr(space), " ");
        for (const TCommand& command : kCommands)
            if (word == command.Word)
                return { .Kind = command.Kind, .Target = command.TakesArgument ? std::string(argument) : "" };
        return { .Kind = TChatKind::Unknown };
    }

} // namespace

std::string CleanLine(std::string_view text)
{
    std::string cleaned(text);
    // The cast matters: where char is signed, Big5 bytes from 0x80 up are negative and would count
    // as control characters.
    std::replace_if(
        cleaned.begin(), cleaned.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return std::string(Trim(cleaned, " "));
}

TPlayerLine ParsePlayerLine(std::string_view typed)
{
    // Measured before cleaning, so blanks count too: 200 bytes pass, 201 give Empty.
    if (typed.size() > kMaxChatBytes)
        return {};
    std::string cleaned = CleanLine(typed);
    std::string_view line = cleaned;
    if (line.empty())
        return {};
    if (line[0] == '@')
        return Command(line);
    if (line[0] == '!' || line[0] == '[') {
        std::string_view said = Trim(line.substr(1), " ");
        return said.empty() ? TPlayerLine {}
                            : TPlayerLine { .Kind = TChatKind::Shout, .Text = std::string(said) };
    }
    return { .Kind = TChatKind::Normal, .Text = std::string(line) };
}

} // namespace kesto
