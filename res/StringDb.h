// TStringDb: the record table reader (comma-separated rows in nibble-swapped 255-byte records).
#pragma once

#include "platform/StringList.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class IMessageBoxes;
class TPathResolver;

/// Size of one record of a record table file.
inline constexpr size_t kStringDbRecordSize = 255;

/// A table of rows addressed by their first value (the key, matched exactly) and fields addressed by
/// name (matched ignoring ASCII case). The file is a sequence of 255-byte records; after exchanging
/// the two halves of each byte, byte 0 of a record is the length of its line and the bytes after it
/// the line's text. Reports a missing file, a bad file size and an unknown field through `boxes`.
class TStringDb {
public:
    explicit TStringDb(IMessageBoxes& boxes);

    /// Reads the named game-folder file. A missing file or one whose size is not a multiple of 255 is
    /// reported and leaves the table unchanged.
    void LoadFromFile(TPathResolver& resolver, std::string_view fileName);
    /// Reads a record table from `bytes`, reporting problems under `fileName`.
    void LoadFromBytes(std::string_view fileName, std::span<const uint8_t> bytes);

    /// Makes `key` the current row; false (and no current row) when no row has that key.
    bool SelectRow(std::string_view key);
    /// The value of `field` in row `key`; empty when either does not exist (an unknown field is reported).
    std::string GetFieldValue(std::string_view key, std::string_view field);
    /// GetFieldValue as a number; 0 when it is empty or not a number.
    int32_t GetFieldInt(std::string_view key, std::string_view field);

    /// Index of the field named `name` ignoring case, -1 if none.
    int FindField(std::string_view name) const;
    /// Index of the first row whose key is `key`, -1 if none.
    int FindRow(std::string_view key) const;
    /// Key of row `index`; empty when out of range.
    std::string GetRowKey(int index) const;
    int RowCount() const { return FRowKeys.Count(); }

    const std::string& FileName() const { return FFileName; }
    const TStringList& FieldNames() const { return FFieldNames; }
    const std::string& CurrentRow() const { return FCurrentRow; }

private:
    void ClearRowValues();

    IMessageBoxes& FBoxes;
    TStringList FRowValues;
    std::string FCurrentRow;
    std::string FFileName = "noname.sdb";
    TStringList FRowKeys;
    TStringList FRowLines;
    TStringList FFieldNames;
};

} // namespace kesto
