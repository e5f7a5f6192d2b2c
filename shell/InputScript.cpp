// Reading input scripts: one timed command a line, checked word by word.
#include "shell/InputScript.h"

#include "platform/Display.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

namespace kesto {

namespace {

    using TWords = std::span<const std::string_view>;
    /// Fills the command from the words after the command's own; the reason when they are wrong.
    using TParse
        = std::optional<std::string> (*)(TWords words, std::string_view rest, TScriptCommand& command);

    // Has to accept the same characters as kScriptBlanks: lines are trimmed with that set and
    // split with this test, and ParseLine counts on a line that is not empty after trimming to
    // give at least one word.
    bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

    /// Blanks of a script line: spaces and tabs.
    constexpr std::string_view kScriptBlanks = " \t";

    // Changes ASCII letters only. ParseKeyName uses the result directly as a key code, so 'a' and
    // 'A' both give 65.
    char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

    bool SameWord(std::string_view a, std::string_view b)
    {
        // Words of different length are never equal, so "ctr" does not match "ctrl". A caller that
        // wants to test a prefix cuts the view to that length first, as NumberedKey does.
        return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    }

    /// A word of the script language and what it stands for.
    template <class T> struct TWord {
        std::string_view Name;
        T Value;
    };

    /// The entry of `table` named `word` (in any letter case), or null.
    template <class TEntry, size_t N> const TEntry* Lookup(const TEntry (&table)[N], std::string_view word)
    {
        // Linear search; the first match wins. The pointer leads into the table itself, and it
        // stays valid because the tables used here have static storage.
        auto found
            = std::ranges::find_if(table, [word](const TEntry& entry) { return SameWord(entry.Name, word); });
        return found == std::end(table) ? nullptr : found;
    }

    /// The line without its comment: a '#' outside double quotes ends it.
    std::string_view StripComment(std::string_view line)
    {
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            // Inside quotes a backslash hides the next character, the same rule Unquote follows.
            // Without this step an escaped quote would end the quoted stretch, and a later '#' in
            // the text would be cut off as a comment.
            if (quoted && line[i] == '\\')
                ++i;
            else if (line[i] == '"')
                quoted = !quoted;
            else if (!quoted && line[i] == '#')
                return line.substr(0, i);
        }
        return line;
    }

    std::vector<std::string_view> SplitWords(std::string_view text)
    {
        // A run of blanks separates like a single one, so no word is empty. The words are views
        // into `text`, not copies; ParseLine relies on that to work out where a command's own word
        // ends.
        std::vector<std::string_view> words;
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            size_t start = i;
            while (i < text.size() && !IsBlank(text[i]))
                ++i;
            if (i > start)
                words.push_back(text.substr(start, i - start));
        }
        return words;
    }

    /// A whole decimal number from `min` to `max`.
    std::optional<int64_t> Number(std::string_view text, int64_t min, int64_t max)
    {
        int64_t value = 0;
        // from_chars skips no blanks, takes no leading '+' and stops at the first character that
        // is not part of the number. Comparing `end` with the end of the text is what refuses
        // "12x"; a value too big for 64 bits comes back as an error.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc {} || end != text.data() + text.size() || value < min || value > max)
            return std::nullopt;
        return value;
    }

    std::optional<int32_t> Ticks(std::string_view text)
    {
        // The upper limit makes the narrowing cast below lossless. Both the time at the start of a
        // line and the timeout of wait go through here.
        auto value = Number(text, 0, INT32_MAX);
        return value ? std::optional<int32_t>(static_cast<int32_t>(*value)) : std::nullopt;
    }

    bool IsNameChar(char ch)
    {
        // Explicit ASCII ranges keep the answer independent of the locale and well defined for
        // bytes of 0x80 and above.
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
    }

    // all_of is true for an empty range, so the empty check is what refuses a missing half such as
    // ".OK" or "FORM.".
    bool IsName(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsNameChar); }

    /// What a command may name: only a control, or a window too.
    enum class TTargets { Controls, WindowsAndControls };

    /// "FORM.CONTROL", or "FORM" alone where windows may be named.
    std::optional<TScriptTarget> Target(std::string_view text, TTargets targets)
    {
        // Splits at the first dot. A second dot stays in the control part, where IsName refuses
        // it. Without a dot, substr(0, npos) takes the whole text as the form.
        size_t dot = text.find('.');
        std::string_view form = text.substr(0, dot);
        std::string_view control = dot == std::string_view::npos ? std::string_view {} : text.substr(dot + 1);
        // Once there is a dot the control name must be valid, even where a window alone is
        // allowed; without one, the answer depends only on what the command may name.
        bool controlOk
            = dot == std::string_view::npos ? targets == TTargets::WindowsAndControls : IsName(control);
        if (!IsName(form) || !controlOk)
            return std::nullopt;
        // An empty control name marks the window itself as the target.
        return TScriptTarget { std::string(form), std::string(control) };
    }

    bool IsUtf8(std::string_view text)
    {
        for (size_t i = 0; i < text.size();) {
            auto lead = static_cast<unsigned char>(text[i]);
            // The top bits of the lead byte give the length of the sequence: 0xE4 shifted right by
            // 4 is 14, so three bytes. A continuation byte in lead position, such as 0x80, matches
            // no pattern and gets length 0.
            size_t length = lead < 0x80 ? 1
                : (lead >> 5) == 6      ? 2
                : (lead >> 4) == 14     ? 3
                : (lead >> 3) == 30     ? 4
                                        : 0;
            // Leads 0xC0 and 0xC1 could only spell an ASCII character in two bytes, so they are
            // refused. The length test also keeps the loop below from reading past the end of the
            // text.
            if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size())
                return false;
            for (size_t k = 1; k < length; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    return false;
            }
            i += length;
        }
        return true;
    }

    /// The text between double quotes, with \" and \\ standing for " and \.
    std::optional<std::string> Unquote(std::string_view text)
    {
        std::string result;
        // Starts at 1 because the caller has already seen the opening quote.
        for (size_t i = 1; i < text.size(); ++i) {
            // The closing quote must be the last character, so "ab" cd is refused instead of
            // losing its tail.
            if (text[i] == '"')
                return i + 1 == text.size() ? std::optional<std::string>(result) : std::nullopt;
            // The character after a backslash is taken as it is, whichever it is: \n gives the
            // letter n, not a line break. Reaching the end of the loop means the closing quote was
            // missing.
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            result += text[i];
        }
        return std::nullopt;
    }

    // Windows virtual-key codes under their VK_ names without the prefix. Single letters and
    // digits, F1 to F24 and the NUMPAD digits are absent because ParseKeyName and NumberedKey
    // compute them.
    constexpr TWord<uint16_t> kKeyNames[] = { { "BACK", 8 }, { "TAB", 9 }, { "CLEAR", 12 }, { "RETURN", 13 },
        { "SHIFT", 16 }, { "CONTROL", 17 }, { "MENU", 18 }, { "PAUSE", 19 }, { "CAPITAL", 20 },
        { "ESCAPE", 27 }, { "SPACE", 32 }, { "PRIOR", 33 }, { "NEXT", 34 }, { "END", 35 }, { "HOME", 36 },
        { "LEFT", 37 }, { "UP", 38 }, { "RIGHT", 39 }, { "DOWN", 40 }, { "SELECT", 41 }, { "PRINT", 42 },
        { "EXECUTE", 43 }, { "SNAPSHOT", 44 }, { "INSERT", 45 }, { "DELETE", 46 }, { "HELP", 47 },
        { "LWIN", 91 }, { "RWIN", 92 }, { "APPS", 93 }, { "MULTIPLY", 106 }, { "ADD", 107 },
        { "SEPARATOR", 108 }, { "SUBTRACT", 109 }, { "DECIMAL", 110 }, { "DIVIDE", 111 }, { "NUMLOCK", 144 },
        { "SCROLL", 145 }, { "LSHIFT", 160 }, { "RSHIFT", 161 }, { "LCONTROL", 162 }, { "RCONTROL", 163 },
        { "LMENU", 164 }, { "RMENU", 165 }, { "OEM_1", 186 }, { "OEM_PLUS", 187 }, { "OEM_COMMA", 188 },
        { "OEM_MINUS", 189 }, { "OEM_PERIOD", 190 }, { "OEM_2", 191 }, { "OEM_3", 192 }, { "OEM_4", 219 },
        { "OEM_5", 220 }, { "OEM_6", 221 }, { "OEM_7", 222 } };

    /// F1..F24 and NUMPAD0..NUMPAD9.
    std::optional<uint16_t> NumberedKey(std::string_view name)
    {
        struct TRange {
            std::string_view Prefix;
            int64_t First;
            int64_t Last;
            uint16_t Base;
        };
        // Base is the code that number 0 of the range has or would have: F1 is 111 + 1 = 112, F24
        // is 135 and NUMPAD9 is 96 + 9 = 105.
        static constexpr TRange kRanges[] = { { "F", 1, 24, 111 }, { "NUMPAD", 0, 9, 96 } };
        for (const TRange& range : kRanges) {
            // The name must be longer than the prefix, so there is at least one character left to
            // read as the number.
            if (name.size() <= range.Prefix.size()
                || !SameWord(name.substr(0, range.Prefix.size()), range.Prefix))
                continue;
            std::string_view digits = name.substr(range.Prefix.size());
            // A leading zero is refused to give each key one spelling: F1 is a key and F01 is not.
            // A lone 0 passes this test, which NUMPAD0 needs.
            auto number = digits.size() > 1 && digits[0] == '0' ? std::nullopt
                                                                : Number(digits, range.First, range.Last);
            if (number)
                return static_cast<uint16_t>(range.Base + *number);
        }
        return std::nullopt;
    }

    bool IsLetterOrDigit(char ch)
    {
        return (ch >= '0' && ch <= '9') || (AsciiLower(ch) >= 'a' && AsciiLower(ch) <= 'z');
    }

    /// A key code written as a number: decimal of two or more digits, or hexadecimal after "0x".
    std::optional<uint16_t> KeyCode(std::string_view text)
    {
        // The prefix is cut off here because from_chars does not accept "0x" itself. "0x0D" and
        // "13" both give 13.
        bool hex = text.size() > 2 && SameWord(text.substr(0, 2), "0x");
        std::string_view digits = hex ? text.substr(2) : text;
        int64_t code = 0;
        auto [end, error]
            = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // Codes run from 1 to 254. One-character texts are refused because a single digit names
        // the digit key: "8" means code 56, not 8.
        if (error != std::errc {} || end != digits.data() + digits.size() || text.size() < 2 || code < 1
            || code > 254)
            return std::nullopt;
        return static_cast<uint16_t>(code);
    }

    std::optional<std::string> ParseKey(TWords words, std::string_view, TScriptCommand& command)
    {
        if (words.empty())
            return "key: expected NAME [shift] [ctrl] [alt]";
        auto key = ParseKeyName(words[0]);
        if (!key)
            return "key: unknown key name '" + std::string(words[0]) + "'";
        // The key goes through the same lookup as ParseKeyName's other callers, so codes such as
        // 0x41 work in scripts too.
        command.Key = *key;
        static constexpr TWord<uint8_t> kModifiers[]
            = { { "shift", TShiftState::Shift }, { "ctrl", TShiftState::Ctrl }, { "alt", TShiftState::Alt } };
        // Modifiers may come in any order, and since their bits are OR-ed together a repeated one
        // changes nothing.
        for (std::string_view word : words.subspan(1)) {
            const auto* modifier = Lookup(kModifiers, word);
            if (modifier == nullptr)
                return "key: unknown modifier '" + std::string(word) + "' (shift, ctrl or alt)";
            command.Shift.Bits |= modifier->Value;
        }
        return std::nullopt;
    }

    std::optional<std::string> ParseText(TWords, std::string_view rest, TScriptCommand& command)
    {
        // Uses `rest` instead of the split words so that runs of blanks inside the text survive.
        // Blanks at either end are already trimmed, so they need quotes, as does a '#'.
        if (rest.starts_with('"')) {
            auto unquoted = Unquote(rest);
            if (!unquoted)
                return "text: a quoted text must end with '\"' and nothing after it";
            command.Text = std::move(*unquoted);
        } else {
            command.Text = std::string(rest);
        }
        // Checked after unquoting, so a pair of quotes with nothing between them is refused too.
        if (command.Text.empty())
            return "text: nothing to type";
        if (!IsUtf8(command.Text))
            return "text: not UTF-8";
        return std::nullopt;
    }

    /// The optional last word "right" of the mouse commands.
    bool TakeRight(TWords& words)
    {
        // Shortens the caller's span when it takes the word, so the caller can then test for its
        // exact word count. Otherwise the span stays as it was.
        if (words.empty() || !SameWord(words.back(), "right"))
            return false;
        words = words.first(words.size() - 1);
        return true;
    }

    std::optional<std::string> ParseClick(TWords words, std::string_view, TScriptCommand& command)
    {
        // Has to come before the count below: "LOGIN.OK right" is two words until this takes the
        // last one, and exactly one must remain.
        if (TakeRight(words))
            command.Button = TMouseButton::Right;
        auto target = words.size() == 1 ? Target(words[0], TTargets::Controls) : std::nullopt;
        if (!target)
            return "click: expected FORM.CONTROL [right]";
        command.Target = std::move(*target);
        return std::nullopt;
    }

    std::optional<std::string> ParseDblClick(TWords words, std::string_view, TScriptCommand& command)
    {
        // There is no TakeRight here, so a trailing "right" makes two words and is refused.
        auto target = words.size() == 1 ? Target(words[0], TTargets::Controls) : std::nullopt;
        if (!target)
            return "dblclick: expected FORM.CONTROL";
        command.Target = std::move(*target);
        return std::nullopt;
    }

    std::optional<std::string> ParseMouse(TWords words, std::string_view, TScriptCommand& command)
    {
        if (TakeRight(words))
            command.Button = TMouseButton::Right;
        static constexpr TWord<TScriptMouseAction> kActions[] = { { "down", TScriptMouseAction::Down },
            { "up", TScriptMouseAction::Up }, { "move", TScriptMouseAction::Move } };
        // The count is tested before words[0] is touched, and it also makes words[1] and words[2]
        // valid below.
        const auto* action = words.size() == 3 ? Lookup(kActions, words[0]) : nullptr;
        if (action == nullptr)
            return "mouse: expected down|up|move X Y [right]";
        // Coordinates are picture pixels counted from 0, so the largest allowed is one less than
        // the size.
        auto x = Number(words[1], 0, kPictureWidth - 1);
        auto y = Number(words[2], 0, kPictureHeight - 1);
        // The message spells the limits out as literals; a change to the picture size constants
        // has to be repeated here.
        if (!x || !y)
            return "mouse: X must be 0..639 and Y 0..479";
        command.Mouse = action->Value;
        command.X = static_cast<int>(*x);
        command.Y = static_cast<int>(*y);
        return std::nullopt;
    }

    std::optional<std::string> ParseDrag(TWords words, std::string_view, TScriptCommand& command)
    {
        // Both lines repeat the count test so that neither index can leave the span.
        auto from = words.size() == 2 ? Target(words[0], TTargets::Controls) : std::nullopt;
        auto to = words.size() == 2 ? Target(words[1], TTargets::Controls) : std::nullopt;
        if (!from || !to)
            return "drag: expected FORM.CONTROL FORM.CONTROL";
        command.Target = std::move(*from);
        command.DropTarget = std::move(*to);
        return std::nullopt;
    }

    std::optional<std::string> ParseWait(TWords words, std::string_view, TScriptCommand& command)
    {
        static constexpr TWord<TScriptCondition> kConditions[] = { { "visible", TScriptCondition::Visible },
            { "hidden", TScriptCondition::Hidden }, { "focused", TScriptCondition::Focused } };
        // Unlike the mouse commands, wait may name a window alone.
        auto target = words.size() == 2 || words.size() == 3 ? Target(words[0], TTargets::WindowsAndControls)
                                                             : std::nullopt;
        // words[1] is read only when the target is valid, which also proves there are at least two
        // words.
        const auto* condition = target ? Lookup(kConditions, words[1]) : nullptr;
        if (condition == nullptr)
            return "wait: expected FORM[.CONTROL] visible|hidden|focused [TIMEOUT]";
        // Without a third word the default timeout applies. A third word that is no number makes
        // `timeout` empty, which gets its own message instead of falling back to the default. A
        // timeout of 0 is accepted.
        auto timeout = words.size() == 3 ? Ticks(words[2]) : std::optional<int32_t>(kDefaultWaitTimeout);
        if (!timeout)
            return "wait: TIMEOUT must be a number of ticks";
        command.Target = std::move(*target);
        command.Condition = condition->Value;
        command.Timeout = *timeout;
        return std::nullopt;
    }

    /// Shot names become file names in the dump folder, so they may not name another folder.
    bool IsShotName(std::string_view name)
    {
        // Slashes, backslashes and colons are not in the allowed set, and the ban on a leading dot
        // rules out "." and "..". Dots further in are fine: TFrameDump::Shot appends the
        // extension, so "login.1" becomes "login.1.png".
        return !name.empty() && name.size() <= 100 && !name.starts_with('.')
            && std::ranges::all_of(name, [](char ch) { return IsNameChar(ch) || ch == '-' || ch == '.'; });
    }

    std::optional<std::string> ParseShot(TWords words, std::string_view, TScriptCommand& command)
    {
        if (words.size() != 1 || !IsShotName(words[0]))
            return "shot: expected NAME of letters, digits, '_', '-' or '.', not starting with '.'";
        command.Text = std::string(words[0]);
        return std::nullopt;
    }

    std::optional<std::string> ParseQuit(TWords words, std::string_view, TScriptCommand&)
    {
        // Extra words are an error instead of being ignored. A comment after quit is still fine,
        // since it is stripped before the words are split.
        return words.empty() ? std::nullopt : std::optional<std::string>("quit takes nothing after it");
    }

    // Ties a command word to its kind and to the function that checks its arguments. Lookup finds
    // entries by the member called Name.
    struct TCommandName {
        std::string_view Name;
        TScriptCommandKind Kind;
        TParse Parse;
    };

    // A new command needs an entry here and a parser with the TParse signature defined above this
    // point. Lookup compares whole words, so "click" and "dblclick" cannot be confused and the
    // order does not matter.
    constexpr TCommandName kCommands[] = { { "key", TScriptCommandKind::Key, ParseKey },
        { "text", TScriptCommandKind::Text, ParseText }, { "click", TScriptCommandKind::Click, ParseClick },
        { "dblclick", TScriptCommandKind::DblClick, ParseDblClick },
        { "mouse", TScriptCommandKind::Mouse, ParseMouse }, { "drag", TScriptCommandKind::Drag, ParseDrag },
        { "wait", TScriptCommandKind::Wait, ParseWait }, { "shot", TScriptCommandKind::Shot, ParseShot },
        { "quit", TScriptCommandKind::Quit, ParseQuit } };

    /// The time word: "T" or "+T".
    std::optional<std::string> ParseTime(std::string_view word, TScriptCommand& command)
    {
        // The '+' has to be removed before the number is read, because from_chars refuses it.
        // "+50" gives Tick 50 with Relative set, and a lone "+" fails as an empty number.
        command.Relative = word.starts_with('+');
        auto tick = Ticks(command.Relative ? word.substr(1) : word);
        if (!tick)
            return "expected a time (T or +T ticks) at the start of the line, not '" + std::string(word)
                + "'";
        command.Tick = *tick;
        return std::nullopt;
    }

    /// The command of a line that holds one; the reason when the line is bad.
    std::optional<std::string> ParseLine(std::string_view line, TScriptCommand& command)
    {
        std::string_view text = Trim(StripComment(line), kScriptBlanks);
        auto words = SplitWords(text);
        // words[0] exists only because ParseInputScript calls this for lines that passed
        // HoldsCommand. A blank or comment-only line must not get here.
        if (auto error = ParseTime(words[0], command))
            return error;
        if (words.size() < 2)
            return "expected a command after the time";
        const TCommandName* entry = Lookup(kCommands, words[1]);
        if (entry == nullptr)
            return "unknown command '" + std::string(words[1]) + "'";
        command.Kind = entry->Kind;
        // The words point into `text`, so subtracting the pointers gives the offset just past the
        // command word. In "120 text hi  there" the command covers offsets 4 to 7, restStart is 8,
        // and the rest is "hi  there" with both blanks kept.
        size_t restStart = static_cast<size_t>(words[1].data() + words[1].size() - text.data());
        // Each parser gets its arguments in two forms: split into words, and as the unsplit rest
        // that ParseText needs. The span points into the local `words`, so a parser must copy what
        // it keeps.
        return entry->Parse(TWords(words).subspan(2), Trim(text.substr(restStart), kScriptBlanks), command);
    }

    // Strips and trims exactly as ParseLine does. If the two differed, ParseLine could be handed a
    // line without words.
    bool HoldsCommand(std::string_view line) { return !Trim(StripComment(line), kScriptBlanks).empty(); }

} // namespace

std::string TScriptError::Text() const
{
    return Line > 0 ? "line " + std::to_string(Line) + ": " + Message : Message;
}

const TScriptCommand* FirstShot(const TInputScript& script)
{
    // Commands are stored in script order, so the first match is the earliest line. The pointer
    // leads into script.Commands and is valid only as long as that list is unchanged; it is null
    // when the script takes no shot.
    auto shot = std::ranges::find(script.Commands, TScriptCommandKind::Shot, &TScriptCommand::Kind);
    return shot == script.Commands.end() ? nullptr : &*shot;
}

std::optional<uint16_t> ParseKeyName(std::string_view name)
{
    // The prefix counts only when something follows it, so `key` is never empty because of the
    // cut.
    bool prefixed = name.size() > 3 && SameWord(name.substr(0, 3), "VK_");
    std::string_view key = prefixed ? name.substr(3) : name;
    // One character means the key that carries it, and its code is the uppercase ASCII value: "a"
    // gives 65 and "5" gives 53. This comes first so that a single digit is never taken as a code.
    if (key.size() == 1)
        return IsLetterOrDigit(key[0]) ? std::optional<uint16_t>(Upper(key[0])) : std::nullopt;
    if (const auto* entry = Lookup(kKeyNames, key))
        return entry->Value;
    if (auto numbered = NumberedKey(key))
        return numbered;
    // Numeric codes are accepted only without the prefix: "65" is a code, while "VK_65" is an
    // unknown name.
    return prefixed ? std::nullopt : KeyCode(key);
}

TInputScript ParseInputScript(std::string_view text)
{
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Removed before the first line is cut; otherwise the mark would stick to the time word and
    // ParseTime would refuse it.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    TInputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counts blank and comment lines as well, so the number in a message matches what an
        // editor shows.
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a line break. When there is one it is consumed too, so a file
        // ending in a line break yields no extra empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Accepts files with Windows line ends; '\r' is not in kScriptBlanks, so trimming would
        // leave it attached to the last word.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Tested before comments are stripped, so an overlong comment is an error as well.
        if (line.size() > kMaxScriptLineBytes) {
            script.Error = TScriptError { lineNumber, "line longer than 4096 bytes" };
            return script;
        }
        if (!HoldsCommand(line))
            continue;
        TScriptCommand command { .Line = lineNumber };
        // Reading stops at the first bad line. The commands before it stay in the result next to
        // the error, so a caller has to look at Error before using Commands.
        if (auto error = ParseLine(line, command)) {
            script.Error = TScriptError { lineNumber, std::move(*error) };
            return script;
        }
        script.Commands.push_back(std::move(command));
    }
    return script;
}

TInputScript LoadInputScript(const std::filesystem::path& file)
{
    std::error_code error;
    // The size is checked before anything is read, so an oversized file is never loaded into
    // memory. The error_code overload reports a missing file through `error` instead of throwing.
    uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxScriptFileBytes) {
        std::string reason = error ? error.message() : "larger than 16 MiB";
        return { {}, TScriptError { 0, "cannot be read: " + reason } };
    }
    // Binary mode hands the bytes over unchanged on every platform; ParseInputScript deals with
    // '\r' itself.
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open())
        return { {}, TScriptError { 0, "cannot be read" } };
    // The temporary string lives until the call returns. That is long enough, because the parsers
    // copy names, texts and messages into strings of their own.
    return ParseInputScript(
        std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>()));
}

} // namespace kesto
