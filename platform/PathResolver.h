// Resolves Windows-style names of the game folder (".\ect\view.brv", "Sprite\000.Brv") to real paths.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// Maps names written with backslashes and in any letter case to the files of one game folder, the way
/// data copied from Windows needs. Names are Big5 bytes; each component is matched case-insensitively
/// against the directory listing, which is cached and read again when a lookup misses. A name that is
/// absolute, carries a drive letter or a colon, or has a ".." component is refused: nothing outside the
/// game folder is opened or written through the resolver. A miss reads a folder again only when its
/// modification time moved (or it was changing when last read), so looking again and again for a file
/// that is not there costs one status call each time.
class TPathResolver {
public:
    using TReport = std::function<void(std::string_view)>;

    /// `report` receives one line for every refused name; it may be empty.
    explicit TPathResolver(std::filesystem::path root, TReport report = {});

    const std::filesystem::path& Root() const { return FRoot; }

    /// The existing file or folder the name means, or nothing when there is none or the name is refused.
    std::optional<std::filesystem::path> Find(std::string_view name);

    /// The path at which to create or replace the named file: folders and the file that already exist
    /// are matched as by Find, the missing rest keeps the spelling given. Nothing when refused.
    std::optional<std::filesystem::path> ForWrite(std::string_view name);

    /// The name's components, or nothing when it is refused.
    static std::optional<std::vector<std::string>> SplitName(std::string_view name);

private:
    struct TListing {
        std::map<std::string, std::string> Names; // lower-case name -> name on disk
        std::filesystem::file_time_type Modified; // the folder's time when it was listed
        bool Settled = false; // the folder had not changed for a while when it was listed
    };

    std::optional<std::vector<std::string>> Components(std::string_view name);
    std::optional<std::string> MatchEntry(const std::filesystem::path& dir, const std::string& component);
    const TListing& Listing(const std::filesystem::path& dir, bool refresh);

    std::filesystem::path FRoot;
    TReport FReport;
    std::map<std::filesystem::path, TListing> FListings;
};

} // namespace kesto
