// Builders of small resource files for the resource tests: record tables and image libraries.
#pragma once

#include "platform/StrUtils.h"
#include "res/StringDb.h"
#include "tests/gfx/GfxFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kesto::test {

/// A record table file: one nibble-swapped 255-byte record per line, the length byte first.
inline std::string RecordTable(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        if (line.size() >= kStringDbRecordSize)
            ADD_FAILURE() << "a record holds at most 254 bytes: " << line;
        std::vector<uint8_t> record(kStringDbRecordSize, 0);
        size_t length = std::min(line.size(), kStringDbRecordSize - 1);
        record[0] = static_cast<uint8_t>(length);
        std::copy_n(line.begin(), length, record.begin() + 1);
        SwapNibbles(record);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

/// A "BRV1" image library of `count` 4 x 1 images; image i has Px = i, so tests can tell them apart.
inline std::string ImageLibrary(int32_t count)
{
    TBytes file = LibHeader("BRV1", count);
    for (int32_t i = 0; i < count; ++i) {
        LibRecord(file, 4, 1, i, 0);
        file.U16(1).U16(2).U16(3).U16(4);
    }
    return file.Data();
}

} // namespace kesto::test
