// The page mark-up: tokens, attributes and the tag stack.
#include "ui/TagReader.h"

#include "platform/StrUtils.h"

#include <utility>

namespace kesto {

// Splits a page source into opening tags, closing tags and runs of text, and lets the window's
// rules act on them. Read takes one token at a time from NextToken and gives it to Take, which
// sends it to FText, Open or Close. FStack holds the opening tags still waiting for a closing tag,
// FText the collected text, and FInBody makes text and opening tags pile up as plain text instead.
// The stack steers the loop: once it is empty after a token, reading ends.
struct TPageToken {
    enum class TKind { Open, Close, Text };

    TKind Kind = TKind::Text;
    /// The tag, or the text of a text token in Tag.Text.
    TPageTag Tag;
};

namespace {

    // Without a space, find gives npos and substr takes everything, so "br" is both Name and Text;
    // "a id=3" gives the Name "a" and keeps the whole as Text for Attribute.
    TPageTag MakeTag(std::string_view text)
    {
        size_t space = text.find(' ');
        return TPageTag { std::string(text.substr(0, space)), std::string(text) };
    }

    /// The token at `pos` of the source, moving `pos` past it; nothing for a "<" without its ">".
    std::optional<TPageToken> NextToken(std::string_view source, size_t& pos)
    {
        // Reads source[pos] unchecked, so callers must pass a pos inside the source; Read's loop
        // condition and LeadingOpenTag's test for "<" see to that.
        if (source[pos] != '<') {
            size_t end = source.find('<', pos);
            if (end == std::string_view::npos)
                end = source.size();
            TPageToken token { .Kind = TPageToken::TKind::Text,
                .Tag = { {}, std::string(source.substr(pos, end - pos)) } };
            pos = end;
            return token;
        }
        size_t end = source.find('>', pos);
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view inner = source.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        if (inner.starts_with('/'))
            return TPageToken { .Kind = TPageToken::TKind::Close, .Tag = MakeTag(inner.substr(1)) };
        return TPageToken { .Kind = TPageToken::TKind::Open, .Tag = MakeTag(inner) };
    }

    /// The body's text as lines: split at line feeds (a carriage return before one goes with it),
    /// without a first and a last empty line.
    std::vector<std::string> BodyLinesOf(std::string_view text)
    {
        std::vector<std::string> lines;
        for (size_t start = 0;;) {
            size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (end != std::string_view::npos && line.ends_with('\r'))
                line.remove_suffix(1);
            lines.emplace_back(line);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        if (!lines.empty() && lines.front().empty())
            lines.erase(lines.begin());
        // The list is tested again because the erase above may have emptied it: an empty body
        // gives one empty line, which is already gone here.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines;
    }

} // namespace

bool TPageTag::Is(std::string_view name) const { return AsciiLower(Name) == AsciiLower(name); }

bool TPageTag::Begins(std::string_view prefix) const
{
    return Name.size() >= prefix.size()
        && AsciiLower(std::string_view(Name).substr(0, prefix.size())) == AsciiLower(prefix);
}

std::string TPageTag::Attribute(std::string_view name) const
{
    // The space in front keeps "id=" from matching inside "grid=". Unlike Is and Begins, this
    // search is case-sensitive.
    std::string key = " " + std::string(name) + "=";
    size_t at = Text.find(key);
    if (at == std::string::npos)
        return {};
    std::string_view value = std::string_view(Text).substr(at + key.size());
    if (value.starts_with('"') || value.starts_with('\'')) {
        // The search starts at 1 to pass the opening quote: for "a b" in quotes the closing one is
        // at 4, and substr(1, 3) leaves out both.
        size_t close = value.find(value.front(), 1);
        return close == std::string_view::npos ? std::string() : std::string(value.substr(1, close - 1));
    }
    return std::string(value.substr(0, value.find(' ')));
}

std::optional<TPageTag> LeadingOpenTag(std::string_view line)
{
    if (!line.starts_with('<'))
        return std::nullopt;
    size_t pos = 0;
    std::optional<TPageToken> token = NextToken(line, pos);
    if (!token || token->Kind != TPageToken::TKind::Open)
        return std::nullopt;
    return std::move(token->Tag);
}

void TTagReader::Read(std::string_view source)
{
    FStack.clear();
    FText.clear();
    FInBody = false;
    for (size_t pos = 0; pos < source.size();) {
        std::optional<TPageToken> token = NextToken(source, pos);
        if (!token || !Take(std::move(*token)))
            return;
    }
}

bool TTagReader::Take(TPageToken token)
{
    switch (token.Kind) {
    case TPageToken::TKind::Text:
        if (FInBody)
            FText += token.Tag.Text;
        else
            FText = Trim(token.Tag.Text);
        break;
    case TPageToken::TKind::Open:
        Open(std::move(token.Tag));
        break;
    case TPageToken::TKind::Close:
        Close(token.Tag);
        break;
    }
    // A first tag that the rules skip leaves the stack empty too, so it also ends the reading.
    return !FStack.empty();
}

void TTagReader::Open(TPageTag tag)
{
    if (FInBody) {
        // The tag reaches neither the rules nor the stack, so the next closing tag, whatever its
        // name, ends the body.
        FText += "<" + tag.Text + ">";
        return;
    }
    ITagRules::TOpen action = FRules.OpenTag(tag);
    if (action == ITagRules::TOpen::Skip)
        return;
    FText.clear();
    FInBody = action == ITagRules::TOpen::Body;
    FStack.push_back(std::move(tag));
}

void TTagReader::Close(const TPageTag& tag)
{
    if (FStack.empty())
        return;
    // Moved out before the pop, which destroys the entry, because CloseTag still needs the opening
    // tag.
    TPageTag opening = std::move(FStack.back());
    FStack.pop_back();
    if (FInBody) {
        FInBody = false;
        FRules.BodyLines(BodyLinesOf(FText));
        return;
    }
    FRules.CloseTag(tag.Name, opening, FText);
}

} // namespace kesto
