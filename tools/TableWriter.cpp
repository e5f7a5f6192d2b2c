// Table file writers.
#include "tools/TableWriter.h"

#include "platform/ByteWriter.h"
#include "res/StringDb.h"

#include <algorithm>

namespace kesto {

namespace {

    // Encodes tables of text into the bytes or text of their files; saving is left to the caller.
    // The two binary encoders check each text with Fits, lay it out in fixed-size fields through a
    // TByteWriter and exchange the nibbles as a last step over the finished bytes. The text
    // encoders join fields and lines directly. An entry that does not fit makes the whole table
    // fail, so no partial result is returned.
    constexpr size_t kStringBlockSize = 200;
    constexpr size_t kStringTableHeaderSize = 12;

    // Applying it twice gives the byte back: 0x41 becomes 0x14 and then 0x41 again.
    uint8_t SwapNibbles(uint8_t byte) { return static_cast<uint8_t>((byte << 4) | (byte >> 4)); }

    /// The bytes from `start` on, with their halves exchanged.
    void SwapFrom(std::vector<uint8_t>& bytes, size_t start)
    {
        // Input and output are the same range, which std::transform allows, so no second buffer is
        // needed.
        std::transform(bytes.begin() + static_cast<ptrdiff_t>(start), bytes.end(),
            bytes.begin() + static_cast<ptrdiff_t>(start), SwapNibbles);
    }

    bool Fits(std::string_view text, size_t limit)
    {
        return text.size() <= limit && text.find('\0') == std::string_view::npos;
    }

    void PutBlock(TByteWriter& out, std::string_view text) { out.Magic(text, kStringBlockSize); }

    bool ValidField(std::string_view field)
    {
        return !field.empty() && field.find_first_of(",\r\n") == std::string_view::npos;
    }

} // namespace

std::string JoinRow(std::span<const std::string> values)
{
    std::string line;
    // Only values after the first get a comma before them. Nothing is quoted, so a comma inside a
    // value reads as a field border.
    for (size_t i = 0; i < values.size(); ++i)
        line += (i == 0 ? "" : ",") + values[i];
    return line;
}

std::optional<std::vector<uint8_t>> EncodeRecordTable(std::span<const std::string> lines)
{
    TByteWriter out;
    for (const std::string& line : lines) {
        if (!Fits(line, kStringDbRecordSize - 1))
            return std::nullopt;
        // The limit checked above leaves at most 254 bytes, so the length fits in its single byte.
        out.U8(static_cast<uint8_t>(line.size()));
        out.Magic(line, kStringDbRecordSize - 1);
    }
    std::vector<uint8_t> bytes = out.Data();
    // Starts at 0, so the length bytes are changed too: a length of 5 is stored as 0x50.
    SwapFrom(bytes, 0);
    return bytes;
}

std::string EncodeTextTable(std::span<const std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::optional<std::vector<uint8_t>> EncodeStringTable(std::span<const TAnsString> entries)
{
    TByteWriter out;
    out.Zeros(8);
    out.I32(static_cast<int32_t>(entries.size()));
    for (const TAnsString& entry : entries) {
        // One byte less than the block is allowed, so that at least one zero byte is left to end
        // the text.
        if (!Fits(entry.Replacement, kStringBlockSize - 1) || !Fits(entry.Key, kStringBlockSize - 1))
            return std::nullopt;
        PutBlock(out, entry.Replacement);
        PutBlock(out, entry.Key);
    }
    std::vector<uint8_t> bytes = out.Data();
    // The 8 zero bytes and the 4-byte count make up the 12 header bytes, which stay as they are;
    // only the blocks are changed.
    SwapFrom(bytes, kStringTableHeaderSize);
    return bytes;
}

std::optional<std::string> EncodeServerList(std::span<const TServerLine> servers)
{
    std::string text;
    for (const TServerLine& server : servers) {
        // The list holds pointers so that the four strings are not copied for the check.
        for (const std::string* field : { &server.Address, &server.Port, &server.Group, &server.Name })
            if (!ValidField(*field))
                return std::nullopt;
        text += server.Address + "," + server.Port + "," + server.Group + "," + server.Name + "\r\n";
    }
    return text;
}

} // namespace kesto
