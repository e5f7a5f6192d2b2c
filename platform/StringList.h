// TStringList: an ordered list of Big5 texts with comma text and line text forms.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// An ordered list of texts. Lookups by text ignore ASCII letter case, as the form runtime's lists do.
class TStringList {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& operator[](int index) const { return FItems.at(static_cast<size_t>(index)); }
    std::string& operator[](int index) { return FItems.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return FItems; }

    int Add(std::string text);
    void Insert(int index, std::string text);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    /// The first entry equal to `text` ignoring ASCII case, or -1.
    int IndexOf(std::string_view text) const;

    /// The entries joined by commas; an entry holding a space, a control character, a comma or a double
    /// quote is put in double quotes with inner quotes doubled. A list of one empty entry gives "\"\"".
    std::string CommaText() const;
    /// Replaces the entries by those of a comma text: quoted entries keep their spaces and commas;
    /// outside quotes, spaces separate entries as commas do.
    void SetCommaText(std::string_view text);

    /// The entries each followed by CR LF.
    std::string Text() const;
    /// Replaces the entries by the lines of `text` (CR LF, LF or CR ends a line).
    void SetText(std::string_view text);

    /// The value of the first "name=value" entry whose name matches ignoring ASCII case; empty if none.
    std::string Values(std::string_view name) const;

    /// Each returns false when the file could not be read or written.
    bool LoadFromFile(const std::filesystem::path& fileName);
    bool SaveToFile(const std::filesystem::path& fileName) const;

private:
    std::vector<std::string> FItems;
};

/// True when the two texts are equal ignoring ASCII letter case.
bool SameTextAscii(std::string_view a, std::string_view b);

} // namespace kesto
