// TStringList.
#include "platform/StringList.h"
#include "platform/StrUtils.h"

#include <fstream>
#include <iterator>

namespace kesto {

namespace {

    // Keeps an ordered list of byte strings and converts it to and from comma text, line text and
    // files. NeedsQuotes and Quoted produce the form that ExtractQuoted undoes, so what CommaText
    // writes, SetCommaText can read back. Files hold the line form: saving goes through Text and
    // loading through SetText. IndexOf and Values share SameTextAscii for comparing. A NUL is not
    // a blank here, because outside quotes SetCommaText stops at one instead of skipping it.
    bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

    bool NeedsQuotes(std::string_view text)
    {
        // The cast matters where char is signed: bytes from 0x80 up, as in Big5 characters, would
        // otherwise be negative and pass for control characters.
        for (char c : text)
            if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ',')
                return true;
        return false;
    }

    // Doubles each inner quote, so the three characters a"b become the six characters "a""b".
    std::string Quoted(std::string_view text)
    {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"')
                out += '"';
            out += c;
        }
        return out + '"';
    }

    /// Reads a quoted entry starting at `pos` (on the opening quote); doubled quotes stand for one.
    /// Leaves `pos` after the closing quote, or at the end when there is none.
    std::string ExtractQuoted(std::string_view text, size_t& pos)
    {
        std::string out;
        ++pos;
        while (pos < text.size()) {
            if (text[pos] == '"') {
                // The bound check makes a quote on the last byte a closing one. Of two quotes in a
                // row, one is kept and both are stepped over.
                if (pos + 1 < text.size() && text[pos + 1] == '"') {
                    out += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            out += text[pos++];
        }
        return out;
    }

} // namespace

bool SameTextAscii(std::string_view a, std::string_view b)
{
    // The loop indexes both texts by the length of the first, so it relies on this test.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

int TStringList::Add(std::string text)
{
    FItems.push_back(std::move(text));
    return Count() - 1;
}

// The index must be 0 to Count(), where Count() appends; it is not checked here, unlike in
// operator[].
void TStringList::Insert(int index, std::string text)
{
    FItems.insert(FItems.begin() + index, std::move(text));
}

// The index must name an existing entry, 0 to Count() - 1. Later entries move down by one.
void TStringList::Delete(int index) { FItems.erase(FItems.begin() + index); }

int TStringList::IndexOf(std::string_view text) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameTextAscii(FItems[i], text))
            return static_cast<int>(i);
    return -1;
}

std::string TStringList::CommaText() const
{
    // Without this case a single empty entry would give an empty text, which SetCommaText reads as
    // no entries at all.
    if (FItems.size() == 1 && FItems[0].empty())
        return "\"\"";
    std::string out;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i > 0)
            out += ',';
        out += NeedsQuotes(FItems[i]) ? Quoted(FItems[i]) : FItems[i];
    }
    return out;
}

void TStringList::SetCommaText(std::string_view text)
{
    // The entries go before the text is read, so the text must not be a view into one of them.
    FItems.clear();
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
    };
    skipBlanks();
    while (pos < text.size() && text[pos] != '\0') {
        if (text[pos] == '"') {
            FItems.push_back(ExtractQuoted(text, pos));
        } else {
            size_t start = pos;
            // At a comma this takes nothing and yields an empty entry, so ",a" reads as an empty
            // entry and then "a".
            while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ' && text[pos] != ',')
                ++pos;
            FItems.emplace_back(text.substr(start, pos - start));
        }
        // Blanks around a comma belong to that one separator: "a , b" gives two entries, not
        // three.
        skipBlanks();
        if (pos < text.size() && text[pos] == ',') {
            // A comma at the very end stands for one more, empty entry.
            if (pos + 1 == text.size())
                FItems.emplace_back();
            ++pos;
            skipBlanks();
        }
    }
}

std::string TStringList::Text() const
{
    std::string out;
    for (const std::string& item : FItems)
        out += item + "\r\n";
    return out;
}

void TStringList::SetText(std::string_view text)
{
    FItems.clear();
    size_t pos = 0;
    // A line end closes a line and does not open another, so "a" with a final CR LF gives one
    // entry, while a blank line in the middle gives an empty one.
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        FItems.emplace_back(text.substr(pos, end - pos));
        pos = end;
        // Testing CR before LF takes a CR LF pair as one line end; either one alone also counts.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
}

std::string TStringList::Values(std::string_view name) const
{
    for (const std::string& item : FItems) {
        // The first '=' ends the name, so "a=b=c" has the value "b=c". Entries without '=' are
        // passed over.
        size_t at = item.find('=');
        if (at != std::string::npos && SameTextAscii(std::string_view(item).substr(0, at), name))
            return item.substr(at + 1);
    }
    return {};
}

bool TStringList::LoadFromFile(const std::filesystem::path& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    // Reached only once the file is open, so a failed open leaves the entries as they were.
    SetText(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    return true;
}

bool TStringList::SaveToFile(const std::filesystem::path& fileName) const
{
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    std::string text = Text();
    // Flushing here lets a late write error reach the result; the stream's destructor would drop
    // it.
    return file && file.write(text.data(), static_cast<std::streamsize>(text.size())) && file.flush();
}

} // namespace kesto
