// THelpClass: the help library, an index of named pages and the content file that holds them.
#pragma once

#include "net/WireAlphabet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IMessageBoxes;
class TPathResolver;

/// One index record: the page's name and where its lines lie in the content file.
struct THelpRecord {
    std::string Name;
    uint32_t Offset = 0;
    uint32_t Length = 0;
};

/// The index (records of 28 bytes: name in 20 zero-ended bytes, offset and length as 32-bit numbers)
/// is read once; the content file, the index's name with the extension ".chp", is opened for each page.
/// Its lines (CR LF apart) are in the wire's 3-to-4 encoding.
class THelpClass {
public:
    static constexpr size_t kRecordSize = 28;
    static constexpr size_t kNameSize = 20;
    /// The most bytes of a page.
    static constexpr uint32_t kMaxPage = 4095;

    /// Reads every whole record of the index; an index that cannot be opened shows "File Open Error"
    /// and leaves the library empty. The resolver and the boxes must outlive the library.
    THelpClass(std::string_view indexName, TPathResolver& files, IMessageBoxes& boxes,
        const TWireAlphabet& alphabet);

    const std::vector<THelpRecord>& Records() const { return FRecords; }
    /// The first record of that name, letters compared without case; null when there is none.
    const THelpRecord* Find(std::string_view name) const;
    /// The page's decoded lines joined by CR LF. Empty when the content file cannot be opened or the
    /// record reaches past its end; a line that does not decode is empty; at most kMaxPage bytes are read.
    std::string PageSource(const THelpRecord& record) const;

private:
    std::string FContentName;
    TPathResolver& FFiles;
    TWireAlphabet FAlphabet;
    std::vector<THelpRecord> FRecords;
};

} // namespace kesto
