// TProtocolSettings: the alphabet and check table both ends of a connection share, with the built-in
// defaults and the override file "protocol.ini".
#pragma once

#include "net/WireAlphabet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace kesto {

class TIniFile;
class TPathResolver;

/// The 256 values of the table-driven check value (CheckCrc).
using TCheckTable = std::array<uint32_t, 256>;

struct TProtocolSettings {
    TWireAlphabet Alphabet;
    TCheckTable CheckTable;
};

/// The values built into the program.
const TProtocolSettings& DefaultProtocolSettings();

/// The settings of an opened protocol.ini: section [Protocol] with either Multiplier, Increment, Modulus
/// and Seed (all four, signed 32-bit decimal) or Alphabet (64 characters), and optionally CheckTable
/// (256 hexadecimal values separated by commas or spaces). What is not given keeps its default; an
/// error names the first malformed part.
TResult<TProtocolSettings> ReadProtocolSettings(TIniFile& ini);

/// The settings of the game folder's "protocol.ini", or the defaults when there is none. A malformed
/// file is reported through `report` (when given) and the defaults are used whole.
TProtocolSettings LoadProtocolSettings(
    TPathResolver& resolver, const std::function<void(std::string_view)>& report = {});

} // namespace kesto
