// TTagReader: the small tag mark-up of the help and NPC pages, read token by token over a tag stack;
// each window's rules decide what its tags do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// One tag: its name and its whole text between "<" and ">" (without the slash of a closing tag).
struct TPageTag {
    std::string Name;
    std::string Text;

    /// The name equals `name`, letters compared without case.
    bool Is(std::string_view name) const;
    /// The name begins with `prefix`, letters compared without case.
    bool Begins(std::string_view prefix) const;
    /// The value of the attribute written " name=": a value in double or single quotes runs to the
    /// matching quote (none: empty), an unquoted one to the next space or the end of the tag; empty
    /// when the tag has no such attribute.
    std::string Attribute(std::string_view name) const;
};

/// A token of a page source (the reader's own).
struct TPageToken;

/// The first token of `line` when it is an opening tag.
std::optional<TPageTag> LeadingOpenTag(std::string_view line);

/// What a window does with the tags of its pages.
class ITagRules {
public:
    /// What becomes of an opening tag: pushed on the stack, handled and left off it, or pushed as the
    /// start of a body whose content up to the next closing tag is taken as text.
    enum class TOpen { Push, Skip, Body };

    virtual ~ITagRules() = default;
    virtual TOpen OpenTag(const TPageTag& tag) = 0;
    /// A closing tag outside a body: its name, the opening tag it popped and the text collected.
    virtual void CloseTag(std::string_view name, const TPageTag& opening, const std::string& text) = 0;
    /// The lines of a body that ended (a first and a last empty line dropped).
    virtual void BodyLines(std::vector<std::string> lines) = 0;
};

/// Reads a page source: opening tags, closing tags and the text up to the next "<". Every opening tag
/// the rules push discards the text collected so far; text outside a body replaces it (trimmed), inside
/// a body text and re-written opening tags are appended; every closing tag pops one entry. Reading
/// stops when the stack is empty after a token (so a page must begin with an opening tag) or at the end
/// of the source; a "<" without its ">" ends the source.
class TTagReader {
public:
    /// The rules must outlive the reader.
    explicit TTagReader(ITagRules& rules)
        : FRules(rules)
    {
    }

    void Read(std::string_view source);

private:
    /// False when the stack is empty after the token.
    bool Take(TPageToken token);
    void Open(TPageTag tag);
    void Close(const TPageTag& tag);

    ITagRules& FRules;
    std::vector<TPageTag> FStack;
    std::string FText;
    bool FInBody = false;
};

} // namespace kesto
