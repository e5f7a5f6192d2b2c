// The record table reader.
#include "res/StringDb.h"

#include "platform/Big5.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "res/detail/FileBytes.h"
#include "res/detail/TableRows.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kesto {

namespace {

    // Turns fixed-size records into rows and answers lookups by key and field name. LoadFromFile
    // fetches the bytes and LoadFromBytes decodes them, taking the first row left as the field
    // names. SelectRow splits one row into FRowValues, which GetFieldValue reuses while the key
    // stays the same. FRowKeys and FRowLines are parallel lists, so an index found in one is used
    // in the other.
    constexpr std::string_view kCaption = "Kesto";
    // These two texts are Hangul, which Big5 cannot carry, so their boxes are UTF-8.
    constexpr std::string_view kMissingFile = "이 없습니다.";
    constexpr std::string_view kWrongSize = "의 크기가 틀립니다.";
    constexpr std::string_view kFieldNotFound = " : Field Not Found : ";

    /// The box of a Hangul report after the (Big5) file name.
    void ShowHangulReport(IMessageBoxes& boxes, std::string_view fileName, std::string_view report)
    {
        boxes.ShowUtf8(Big5ToUtf8(fileName).append(report), kCaption, TMsgButtons::Ok);
    }

    // The line held by one record: the length byte is bounded by the record, and a zero byte ends the
    // text early.
    std::string DecodeRecord(std::span<const uint8_t> record)
    {
        // The nibbles are swapped in place, so the work is done on a copy of the read-only input.
        // A stored length byte of 0x50 becomes 0x05, a line of five bytes.
        std::array<uint8_t, kStringDbRecordSize> bytes;
        std::copy(record.begin(), record.end(), bytes.begin());
        SwapNibbles(bytes);
        size_t length = std::min<size_t>(bytes[0], kStringDbRecordSize - 1);
        auto text = std::span(bytes).subspan(1, length);
        auto end = std::find(text.begin(), text.end(), uint8_t { 0 });
        return std::string(text.begin(), end);
    }

} // namespace

TStringDb::TStringDb(IMessageBoxes& boxes)
    : FBoxes(boxes)
{
}

void TStringDb::LoadFromFile(TPathResolver& resolver, std::string_view fileName)
{
    auto path = resolver.Find(fileName);
    std::optional<std::string> bytes;
    if (path && FileSizeOf(*path) >= 0)
        bytes = detail::ReadFileBytes(*path);
    if (!bytes) {
        ShowHangulReport(FBoxes, fileName, kMissingFile);
        return;
    }
    LoadFromBytes(fileName, std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

void TStringDb::LoadFromBytes(std::string_view fileName, std::span<const uint8_t> bytes)
{
    // Checked before any member changes, so a rejected file keeps the old table. Empty input
    // passes and leaves a table with no fields or rows.
    if (bytes.size() % kStringDbRecordSize != 0) {
        ShowHangulReport(FBoxes, fileName, kWrongSize);
        return;
    }
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size(); at += kStringDbRecordSize)
        lines.push_back(DecodeRecord(bytes.subspan(at, kStringDbRecordSize)));
    detail::DropBlankRows(lines);

    FFieldNames.Clear();
    FRowKeys.Clear();
    FRowLines.Clear();
    // Without this, a lookup with the previous key would skip SelectRow and answer from the old
    // table's row.
    FCurrentRow.clear();
    FFileName = std::string(fileName);
    if (!lines.empty()) {
        for (std::string& name : detail::SplitRow(lines.front()))
            FFieldNames.Add(std::move(name));
        for (size_t i = 1; i < lines.size(); ++i) {
            // The key must be taken before the line is moved away on the next statement.
            FRowKeys.Add(detail::RowKey(lines[i]));
            FRowLines.Add(std::move(lines[i]));
        }
    }
    // Runs after the field names are filled, because it makes one empty value for each of them.
    ClearRowValues();
}

void TStringDb::ClearRowValues()
{
    FRowValues.Clear();
    for (int i = 0; i < FFieldNames.Count(); ++i)
        FRowValues.Add("");
}

bool TStringDb::SelectRow(std::string_view key)
{
    FCurrentRow.clear();
    ClearRowValues();
    int row = FindRow(key);
    if (row < 0)
        return false;
    std::vector<std::string> values = detail::SplitRow(FRowLines[row]);
    // Short rows leave the remaining values empty and surplus values are dropped: with three
    // fields, "7,abc" gives "7", "abc" and "".
    for (int i = 0; i < FRowValues.Count() && i < static_cast<int>(values.size()); ++i)
        FRowValues[i] = std::move(values[static_cast<size_t>(i)]);
    // Set only once the values are in place, as a non-empty FCurrentRow tells GetFieldValue that
    // FRowValues belongs to that key.
    FCurrentRow = std::string(key);
    return true;
}

std::string TStringDb::GetFieldValue(std::string_view key, std::string_view field)
{
    // Consecutive lookups in one row split its line only once.
    if ((FCurrentRow.empty() || key != FCurrentRow) && !SelectRow(key))
        return {};
    int index = FindField(field);
    // The row stays selected after an unknown field, so the next lookup with the same key needs no
    // new split.
    if (index < 0) {
        FBoxes.Show(FFileName + std::string(kFieldNotFound).append(field), kCaption, TMsgButtons::Ok);
        return {};
    }
    return FRowValues[index];
}

int32_t TStringDb::GetFieldInt(std::string_view key, std::string_view field)
{
    return StrToIntSafe(GetFieldValue(key, field));
}

int TStringDb::FindField(std::string_view name) const { return FFieldNames.IndexOf(name); }

int TStringDb::FindRow(std::string_view key) const
{
    // A linear search from the front, so with duplicate keys only the first row can be reached by
    // key.
    const auto& keys = FRowKeys.Items();
    auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

std::string TStringDb::GetRowKey(int index) const
{
    return index >= 0 && index < FRowKeys.Count() ? FRowKeys[index] : std::string();
}

} // namespace kesto
