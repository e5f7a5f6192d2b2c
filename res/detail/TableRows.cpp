// Row splitting for the record and text tables.
#include "res/detail/TableRows.h"

#include <algorithm>

namespace kesto::detail {

// Turns the text of table lines into rows, keys and values by plain comma splitting, with no
// quoting or trimming.
void DropBlankRows(std::vector<std::string>& lines)
{
    std::erase_if(lines, [](const std::string& line) { return line.empty() || line.front() == ','; });
}

std::vector<std::string> SplitRow(std::string_view line)
{
    std::vector<std::string> values;
    // "a,,b," gives "a", "" and "b": the final comma leaves an empty rest, which ends the loop.
    while (!line.empty()) {
        size_t comma = line.find(',');
        values.emplace_back(line.substr(0, comma));
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
    return values;
}

std::string RowKey(std::string_view line) { return std::string(line.substr(0, line.find(','))); }

} // namespace kesto::detail
