// All client messages: the record variant, and the reader and trace line of any client message.
//
// A file that sends a few kinds includes `ClientRecords.h` and uses BuildClientMessage<T>; the variant is
// for code that handles every kind (the trace, the demo server, fuzz targets, tests of the catalogue).
#pragma once

#include "net/ClientRecords.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kesto {

/// Any client message as its record; std::monostate for a code no client message has.
using TClientRecord = std::variant<std::monostate, TCmEmpty, TCmGameConnect, TCmLogon, TCmCreateChar,
    TCmDeleteChar, TCmSelectChar, TCmWord, TCmMove, TCmHit, TCmClick, TCmDragDrop, TCmKeepAlive,
    TCmCheckReply, TCmMapFileReport, TCmInfoReply, TCmText, TCmSearch, TCmSelectCount, TCmWindowConfirm,
    TCmGuildMagic, TCmKeySlot, TCmPassword, TCmTrade, TCmMarketCount, TCmMagicLevelUp, TCmMakeItem,
    TCmItemSlot, TCmConfirmAnswer1, TCmInputAnswer2>;

/// BuildClientMessage<T> of the record the variant holds; empty for std::monostate.
std::vector<uint8_t> BuildClientMessage(const TClientRecord& record);

/// Decodes a client message (the trace of sent messages, the demo server); fields past its end are zero.
TClientRecord ReadClientMessage(std::span<const uint8_t> message);

/// The message as one trace line: its CM_ name and its fields; passwords show as "***".
std::string FormatClientMessage(std::span<const uint8_t> message);

} // namespace kesto
