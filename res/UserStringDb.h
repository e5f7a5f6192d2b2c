// TUserStringDb: the text table reader (comma-separated rows in a plain text file).
#pragma once

#include "platform/StringList.h"

#include <string>
#include <string_view>

namespace kesto {

class TPathResolver;

/// A table in the record table's row format read from a plain text file; the client only lists its
/// row keys. A missing or empty file leaves the table empty and reports nothing.
class TUserStringDb {
public:
    void LoadFromFile(TPathResolver& resolver, std::string_view fileName);
    /// Reads the table from the file's text (lines ended by CR LF, LF or CR).
    void LoadFromText(std::string_view fileName, std::string_view text);

    int RowCount() const { return FRowLines.Count(); }
    /// The first value of row `index`; empty when out of range.
    std::string GetRowKey(int index) const;

    const TStringList& FieldNames() const { return FFieldNames; }
    const std::string& FileName() const { return FFileName; }

private:
    TStringList FRowLines;
    TStringList FFieldNames;
    std::string FFileName;
};

} // namespace kesto
