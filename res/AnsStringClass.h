// TAnsStringClass: the string table of interface text replacements ("nclKesto.acs").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TPathResolver;

/// The string table's file name, read from the folder that is current at program start.
inline constexpr std::string_view kStringTableFileName = "nclKesto.acs";

/// One pair of the string table: a text and the text shown instead of it.
struct TAnsString {
    std::string Key;
    std::string Replacement;
};

/// Pairs of texts read from a string table file: a 12-byte header whose bytes 8..11 hold the entry
/// count, then 400-byte entries of two nibble-swapped, zero-ended 200-byte blocks (the replacement,
/// then the text it replaces). An empty block reads as "New Line".
class TAnsStringClass {
public:
    /// Reads the named file when it exists; a missing file changes nothing and reports nothing.
    void LoadFromFile(TPathResolver& resolver, std::string_view fileName);
    /// Replaces the entries by those of `bytes`; entries the count names but the bytes lack are not read.
    void LoadFromBytes(std::span<const uint8_t> bytes);

    /// The replacement of the first entry whose key equals `text` exactly, else `text` itself.
    std::string Translate(std::string_view text) const;

    const std::vector<TAnsString>& Entries() const { return FEntries; }

private:
    std::vector<TAnsString> FEntries;
};

} // namespace kesto
