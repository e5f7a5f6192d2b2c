// All client messages: the record variant, and the reader and trace line of any client message.
//
// A file that sends a few kinds includes `ClientRecords.h` and uses BuildClientMessage<T>; the variant is
// for code that handles every kind (the trace, the demo server, fuzz targets, tests of the catalogue).
#pragma once

#include "net/ClientRecords.h"

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kesto {

/// Any client message as its record; std::monostate for a code no client message has. A class for the
/// reason TServerRecord is one: its copying, moving, destroying and comparing are compiled once, in
/// uClientMsg.cpp.
class TClientRecord
    : public std::variant<std::monostate, TCmEmpty, TCmGameConnect, TCmLogon, TCmCreateChar, TCmDeleteChar,
          TCmSelectChar, TCmWord, TCmMove, TCmHit, TCmClick, TCmDragDrop, TCmKeepAlive, TCmCheckReply,
          TCmMapFileReport, TCmInfoReply, TCmText, TCmSearch, TCmSelectCount, TCmWindowConfirm, TCmGuildMagic,
          TCmKeySlot, TCmPassword, TCmTrade, TCmMarketCount, TCmMagicLevelUp, TCmMakeItem, TCmItemSlot,
          TCmConfirmAnswer1, TCmInputAnswer2> {
public:
    TClientRecord() = default;
    /// Any one record is its variant.
    template <class T>
    requires(std::same_as<T, std::monostate> || ClientMessageRecord<T>) TClientRecord(const T& record)
        : variant(std::in_place_type<T>, record)
    {
    }
    TClientRecord(const TClientRecord& other);
    TClientRecord(TClientRecord&& other) noexcept;
    TClientRecord& operator=(const TClientRecord& other);
    TClientRecord& operator=(TClientRecord&& other) noexcept;
    ~TClientRecord();

    bool operator==(const TClientRecord& other) const;
};

/// BuildClientMessage<T> of the record the variant holds; empty for std::monostate.
std::vector<uint8_t> BuildClientMessage(const TClientRecord& record);

/// Decodes a client message (the trace of sent messages, the demo server); fields past its end are zero.
TClientRecord ReadClientMessage(std::span<const uint8_t> message);

/// The message as one trace line: its CM_ name and its fields; passwords show as "***".
std::string FormatClientMessage(std::span<const uint8_t> message);

} // namespace kesto
