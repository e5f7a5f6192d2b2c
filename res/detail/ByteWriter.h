// Little-endian appends to a byte vector, for the file writers of this folder.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kesto::detail {

inline void PutLE16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutLE32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

/// Stores a 32-bit value at `at`, which must lie 4 bytes within `out`.
inline void SetLE32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
}

inline void PutText(std::vector<uint8_t>& out, std::string_view text)
{
    // Byte by byte: g++ 12 at -O3 warns falsely about a range insert into a freshly reserved vector.
    for (char c : text)
        out.push_back(static_cast<uint8_t>(c));
}

} // namespace kesto::detail
