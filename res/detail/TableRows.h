// The row format shared by the record and text tables: comma-separated values, header line first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kesto::detail {

/// Drops the lines that are empty or begin with ",".
void DropBlankRows(std::vector<std::string>& lines);

/// The values of a line split at every ","; a "," that ends the line adds no empty value.
std::vector<std::string> SplitRow(std::string_view line);

/// The first value of a line: its text before the first ",".
std::string RowKey(std::string_view line);

} // namespace kesto::detail
