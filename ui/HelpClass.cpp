// The help library: the index, and the pages read from the content file.
#include "ui/HelpClass.h"

#include "net/uPackets.h"
#include "platform/ByteReader.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace kesto {

namespace {

    // Binary mode keeps the bytes exactly as stored, which the fixed record offsets of the index
    // depend on. Null means the file did not open; an empty file gives an empty string, so the
    // constructor then shows no error and simply has no records.
    std::optional<std::string> ReadAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    /// The index's name with the extension ".chp" in place of its own.
    std::string ContentNameOf(std::string_view indexName)
    {
        // A dot counts only in the last path part: "data\help.idx" gives "data\help.chp", while
        // "a.b\help" keeps its whole name and gives "a.b\help.chp".
        size_t dot = indexName.find_last_of('.');
        size_t separator = indexName.find_last_of("\\/");
        if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator))
            dot = indexName.size();
        return std::string(indexName.substr(0, dot)) + ".chp";
    }

    /// One stored line decoded; the zero bytes that pad its last group end it. Empty when it does not
    /// decode.
    std::string DecodeLine(const TWireAlphabet& alphabet, std::string_view line)
    {
        // Four stored characters carry three bytes, so a line of 8 gets a buffer of 6.
        std::string decoded(line.size() * 3 / 4, '\0');
        std::optional<int32_t> size
            = DecodeText(alphabet, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()),
                std::span(reinterpret_cast<uint8_t*>(decoded.data()), decoded.size()));
        if (!size)
            return {};
        decoded.resize(static_cast<size_t>(*size));
        return decoded.substr(0, decoded.find('\0'));
    }

} // namespace

THelpClass::THelpClass(
    std::string_view indexName, TPathResolver& files, IMessageBoxes& boxes, const TWireAlphabet& alphabet)
    : FContentName(ContentNameOf(indexName))
    , FFiles(files)
    , FAlphabet(alphabet)
{
    std::optional<std::filesystem::path> path = files.Find(indexName);
    std::optional<std::string> index = path ? ReadAll(*path) : std::nullopt;
    if (!index) {
        boxes.Show("File Open Error", "Error", TMsgButtons::Ok);
        return;
    }
    TByteReader reader(*index);
    // Only whole records are taken: with 60 bytes they start at 0 and 28, and the last 4 bytes are
    // ignored. File order is kept, which decides what Find returns for duplicate names.
    for (size_t at = 0; at + kRecordSize <= reader.Size(); at += kRecordSize)
        FRecords.push_back({ .Name = std::string(reader.TextAt(at, kNameSize)),
            .Offset = reader.U32At(at + kNameSize),
            .Length = reader.U32At(at + kNameSize + 4) });
}

const THelpRecord* THelpClass::Find(std::string_view name) const
{
    // Both names are folded the same way. In Big5 the second byte of a character can equal an
    // ASCII capital, so plain bytewise lower-casing would not do here.
    std::string wanted = LowerCaseBig5(name);
    for (const THelpRecord& record : FRecords)
        if (LowerCaseBig5(record.Name) == wanted)
            return &record;
    return nullptr;
}

std::string THelpClass::PageSource(const THelpRecord& record) const
{
    std::optional<std::filesystem::path> path = FFiles.Find(FContentName);
    std::ifstream in;
    if (path)
        in.open(*path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    // The stream was opened at its end, so the position is the file size.
    auto fileSize = static_cast<uint64_t>(in.tellg());
    // The sum is made in 64 bits: in 32 bits, offset 0xFFFFFFF0 plus length 0x20 would wrap to
    // 0x10 and pass. The record's full length is tested, even when less is read.
    if (uint64_t { record.Offset } + record.Length > fileSize)
        return {};
    std::string stored(std::min(record.Length, kMaxPage), '\0');
    in.seekg(record.Offset);
    if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size())))
        return {};
    std::string source;
    for (size_t start = 0; start < stored.size();) {
        size_t end = stored.find("\r\n", start);
        if (end == std::string::npos)
            end = stored.size();
        // Lines are decoded one by one because each has its own padding. The break goes before
        // every line but the first, so blank lines survive and a CR LF at the very end adds
        // nothing.
        if (start > 0)
            source += "\r\n";
        source += DecodeLine(FAlphabet, std::string_view(stored).substr(start, end - start));
        start = end + 2;
    }
    return source;
}

} // namespace kesto
