// Server list.
#include "net/uHostAddr.h"

#include "platform/StringList.h"

#include <algorithm>
#include <array>

namespace kesto {

// Parses the server list and answers lookups by name or index. The constructor and LoadFromText
// both split their input into lines and pass them to AddLines, which appends, so a second load
// adds to the first. FNames and FServers are parallel: one index means the same server in both.
THostAddressClass::THostAddressClass(const std::filesystem::path& fileName)
{
    TStringList lines;
    if (lines.LoadFromFile(fileName))
        AddLines(lines);
}

void THostAddressClass::LoadFromText(std::string_view text)
{
    TStringList lines;
    lines.SetText(text);
    AddLines(lines);
}

void THostAddressClass::AddLines(const TStringList& lines)
{
    for (const std::string& line : lines.Items()) {
        std::array<std::string, 4> fields;
        std::string_view rest = line;
        // "a,b,c,d,e" fills four fields and drops "e". For "a,b" the rest runs out, the last two
        // fields stay empty and the line is skipped below. Blanks are not trimmed, so a lone space
        // counts as non-empty.
        for (std::string& field : fields) {
            size_t comma = rest.find(',');
            field = std::string(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (std::any_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); }))
            continue;
        FNames.push_back(fields[3]);
        FServers.push_back({ fields[0], fields[1], fields[2] });
        if (std::find(FGroups.begin(), FGroups.end(), fields[2]) == FGroups.end())
            FGroups.push_back(fields[2]);
    }
}

int THostAddressClass::IndexOfName(std::string_view name) const
{
    auto it = std::find(FNames.begin(), FNames.end(), name);
    // The -1 fails Valid, so passing it straight to a getter yields the caller's default.
    return it == FNames.end() ? -1 : static_cast<int>(it - FNames.begin());
}

std::string THostAddressClass::GetAddress(int index, std::string_view defaultValue) const
{
    return Valid(index) ? FServers[static_cast<size_t>(index)].Address : std::string(defaultValue);
}

std::string THostAddressClass::GetPort(int index, std::string_view defaultValue) const
{
    return Valid(index) ? FServers[static_cast<size_t>(index)].Port : std::string(defaultValue);
}

std::string THostAddressClass::GetName(int index, std::string_view defaultValue) const
{
    return Valid(index) ? FNames[static_cast<size_t>(index)] : std::string(defaultValue);
}

std::string THostAddressClass::GetGroup(int index, std::string_view defaultValue) const
{
    return Valid(index) ? FServers[static_cast<size_t>(index)].Group : std::string(defaultValue);
}

} // namespace kesto
