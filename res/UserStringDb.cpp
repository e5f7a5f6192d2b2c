// The text table reader.
#include "res/UserStringDb.h"

#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "res/detail/FileBytes.h"
#include "res/detail/TableRows.h"

#include <vector>

namespace kesto {

// Loads a plain text table, with the first row left after blank ones are dropped giving the field
// names. LoadFromFile passes the text to LoadFromText; a missing or unreadable file is ignored
// without a message and the old table stays.
void TUserStringDb::LoadFromFile(TPathResolver& resolver, std::string_view fileName)
{
    auto path = resolver.Find(fileName);
    if (!path || FileSizeOf(*path) < 0)
        return;
    if (auto text = detail::ReadFileBytes(*path))
        LoadFromText(fileName, *text);
}

void TUserStringDb::LoadFromText(std::string_view fileName, std::string_view text)
{
    TStringList all;
    all.SetText(text);
    std::vector<std::string> lines = all.Items();
    detail::DropBlankRows(lines);

    FRowLines.Clear();
    FFieldNames.Clear();
    if (!lines.empty()) {
        for (std::string& name : detail::SplitRow(lines.front()))
            FFieldNames.Add(std::move(name));
        // Rows are kept as whole lines from index 1 on; GetRowKey works out the key at each call.
        for (size_t i = 1; i < lines.size(); ++i)
            FRowLines.Add(std::move(lines[i]));
    }
    FFileName = std::string(fileName);
}

std::string TUserStringDb::GetRowKey(int index) const
{
    return index >= 0 && index < FRowLines.Count() ? detail::RowKey(FRowLines[index]) : std::string();
}

} // namespace kesto
