// Building and tracing the record that a variant of message records holds.
#pragma once

#include "net/uMessageLayout.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kesto {

/// BuildRecord of the record a variant of records holds; empty for std::monostate.
template <class TVariant> std::vector<uint8_t> BuildVariant(const TVariant& records)
{
    return std::visit(
        [](const auto& record) -> std::vector<uint8_t> {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return {};
            else
                return BuildRecord(record);
        },
        records);
}

/// The trace line of `message` decoded into `records`, named by nameOf(code); FormatUnknownMessage
/// with `unknown` for std::monostate.
template <class TVariant, class TNameOf>
std::string FormatVariant(
    const TVariant& records, TNameOf nameOf, std::string_view unknown, std::span<const uint8_t> message)
{
    return std::visit(
        [&](const auto& record) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return FormatUnknownMessage(unknown, message);
            else
                return FormatRecord(nameOf(record.Code), record);
        },
        records);
}

} // namespace kesto
