// THostAddressClass: the server list "line.brv" (address, port, group, display name per line).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TStringList;

/// One server of the list.
struct THostAddr {
    std::string Address;
    std::string Port;
    std::string Group;
};

/// The servers of the list in file order, keyed by display name (lookups find the first), and the
/// distinct group names in order of first appearance.
class THostAddressClass {
public:
    THostAddressClass() = default;
    /// Reads the list; a file that does not exist leaves both lists empty.
    explicit THostAddressClass(const std::filesystem::path& fileName);

    /// Reads the text of a list: lines whose first four comma-separated fields are not all non-empty are
    /// dropped, fields after the fourth ignored.
    void LoadFromText(std::string_view text);

    int Count() const { return static_cast<int>(FNames.size()); }
    int IndexOfName(std::string_view name) const;
    std::string GetAddress(int index, std::string_view defaultValue) const;
    std::string GetPort(int index, std::string_view defaultValue) const;
    std::string GetName(int index, std::string_view defaultValue) const;
    std::string GetGroup(int index, std::string_view defaultValue) const;
    const std::vector<std::string>& Groups() const { return FGroups; }

private:
    void AddLines(const TStringList& lines);
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    std::vector<std::string> FNames;
    std::vector<THostAddr> FServers;
    std::vector<std::string> FGroups;
};

} // namespace kesto
