// Writes the help library: the index file (".idx") and its content file (".chp").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kesto {

class TWireAlphabet;

/// One help page: its name and its mark-up source (lines separated by CR LF or LF).
struct THelpPage {
    std::string Name;
    std::string Source;
};

struct THelpFiles {
    std::vector<uint8_t> Index; ///< 28-byte records: name (20 bytes, zero-ended), offset, length
    std::vector<uint8_t> Content; ///< each page's lines in the wire's 3-to-4 encoding, ended by CR LF
};

/// Nothing when a name is empty, longer than 19 bytes or holds a zero byte, or a page source is longer
/// than the 4095 bytes a page holds.
std::optional<THelpFiles> EncodeHelpLibrary(std::span<const THelpPage> pages, const TWireAlphabet& alphabet);

} // namespace kesto
