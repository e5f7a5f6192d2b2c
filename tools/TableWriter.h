// Writes the table files: record tables (.atd, .sdb), text tables, the string table (.acs) and the
// server list.
#pragma once

#include "res/AnsStringClass.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// The values joined by ",", one line of a record or text table.
std::string JoinRow(std::span<const std::string> values);

/// One 255-byte record a line (its length byte, its text, zero bytes), every byte with its two halves
/// exchanged. Nothing when a line is longer than 254 bytes or holds a zero byte.
std::optional<std::vector<uint8_t>> EncodeRecordTable(std::span<const std::string> lines);

/// The lines, each ended by CR LF.
std::string EncodeTextTable(std::span<const std::string> lines);

/// The 12-byte header with the entry count, then per entry two 200-byte blocks (the replacement, then the
/// text it replaces) of zero-ended text with the halves of every byte exchanged. Nothing when a text is
/// longer than 199 bytes or holds a zero byte.
std::optional<std::vector<uint8_t>> EncodeStringTable(std::span<const TAnsString> entries);

/// One server of the server list.
struct TServerLine {
    std::string Address;
    std::string Port;
    std::string Group;
    std::string Name;
};

/// One line "address,port,group,name" CR LF a server; nothing when a field is empty or holds a comma or
/// a line break, which the list cannot carry.
std::optional<std::string> EncodeServerList(std::span<const TServerLine> servers);

} // namespace kesto
