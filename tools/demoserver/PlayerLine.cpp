// Reading the lines players type.
#include "tools/demoserver/PlayerLine.h"

#include "platform/Big5.h"
#include "platform/StrUtils.h"

#include <algorithm>

namespace kesto {

namespace {

    using namespace literals;

    TPlayerLine Whisper(std::string_view rest)
    {
        rest = Trim(rest, " ");
        size_t space = rest.find(' ');
        if (space == std::string_view::npos)
            return { .Kind = TChatKind::Unknown };
        return { .Kind = TChatKind::Whisper,
            .Target = std::string(rest.substr(0, space)),
            .Text = std::string(Trim(rest.substr(space + 1), " ")) };
    }

    TPlayerLine Command(std::string_view line)
    {
        const std::string& whisperPrefix = "@紙條"_big5;
        if (line.starts_with(whisperPrefix))
            return Whisper(line.substr(whisperPrefix.size()));
        std::string_view word = line.substr(0, line.find(' '));
        if (LowerCaseBig5(word) == "@capture")
            return { .Kind = TChatKind::Capture };
        return { .Kind = TChatKind::Unknown };
    }

} // namespace

TPlayerLine ParsePlayerLine(std::string_view typed)
{
    if (typed.size() > kMaxChatBytes)
        return {};
    std::string cleaned(typed);
    std::replace_if(
        cleaned.begin(), cleaned.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    std::string_view line = Trim(cleaned, " ");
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
