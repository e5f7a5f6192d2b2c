// Case-insensitive, confined resolution of game-folder names.
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include "platform/Big5.h"

#include <algorithm>
#include <system_error>

namespace kesto {

namespace fs = std::filesystem;

namespace {

    bool IsAbsoluteOrDrive(std::string_view name)
    {
        return !name.empty() && (name[0] == '\\' || name[0] == '/');
    }

} // namespace

TPathResolver::TPathResolver(fs::path root, TReport report)
    : FRoot(std::move(root))
    , FReport(std::move(report))
{
}

std::optional<std::vector<std::string>> TPathResolver::SplitName(std::string_view name)
{
    // A colon anywhere stands for a drive letter or a stream name; a zero byte would cut the name short.
    if (name.empty() || IsAbsoluteOrDrive(name) || name.find(':') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.push_back(Big5ToUtf8(part));
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

std::optional<std::vector<std::string>> TPathResolver::Components(std::string_view name)
{
    auto parts = SplitName(name);
    if (!parts && FReport)
        FReport("refused file name outside the game folder: " + Big5ToUtf8(name));
    return parts;
}

const TPathResolver::TListing& TPathResolver::Listing(const fs::path& dir, bool refresh)
{
    std::error_code error;
    auto found = FListings.find(dir);
    if (found != FListings.end() && !refresh)
        return found->second;
    auto modified = fs::last_write_time(dir, error);
    if (found != FListings.end() && !error && found->second.Settled && modified == found->second.Modified)
        return found->second;
    // Folder times are coarse (a few milliseconds): a file added in the same tick as the last change
    // leaves the time as it was. A folder changed within the last seconds is therefore read again at
    // every miss until it has been still for a while.
    TListing listing { {}, modified,
        !error && fs::file_time_type::clock::now() - modified > std::chrono::seconds(2) };
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        std::string onDisk = it->path().filename().string();
        // Two entries that differ only in case: the one that sorts first wins, on every machine.
        auto [slot, inserted] = listing.Names.emplace(AsciiLower(onDisk), onDisk);
        if (!inserted && onDisk < slot->second)
            slot->second = onDisk;
    }
    return FListings[dir] = std::move(listing);
}

std::optional<std::string> TPathResolver::MatchEntry(const fs::path& dir, const std::string& component)
{
    std::string key = AsciiLower(component);
    for (bool refresh : { false, true }) {
        const TListing& listing = Listing(dir, refresh);
        if (auto it = listing.Names.find(key); it != listing.Names.end())
            return it->second;
    }
    return std::nullopt;
}

std::optional<fs::path> TPathResolver::Find(std::string_view name)
{
    auto parts = Components(name);
    if (!parts)
        return std::nullopt;
    fs::path path = FRoot;
    for (const std::string& part : *parts) {
        auto entry = MatchEntry(path, part);
        if (!entry)
            return std::nullopt;
        path /= *entry;
    }
    return path;
}

std::optional<fs::path> TPathResolver::ForWrite(std::string_view name)
{
    auto parts = Components(name);
    if (!parts)
        return std::nullopt;
    fs::path path = FRoot;
    bool existing = true;
    for (const std::string& part : *parts) {
        std::optional<std::string> entry;
        if (existing)
            entry = MatchEntry(path, part);
        existing = entry.has_value();
        path /= existing ? *entry : part;
    }
    return path;
}

} // namespace kesto
