// TCIBFile: the capture information file, a picture and the recent chat lines packed as "BZF0" blocks.
#pragma once

#include "platform/StringList.h"
#include "res/BmpFile.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;

/// Writes a ".cib" file: "cib1", the sizes P and T of the two blocks, then a "BZF0" block of the picture
/// as a BMP file and a "BZF0" block of the text lines (CR LF after each).
class TCIBFile {
public:
    /// Copies `picture` (none when null) and, when `lines` is given, builds the text: the lines, three
    /// lines of 19 spaces when there were fewer than 4, an empty line, the date line (`dateText`, or
    /// the clock's date and time when it is empty), then the map, local IP, character and server lines.
    /// Without `lines` the text is empty.
    TCIBFile(const TPicture16* picture, const TStringList* lines, std::string_view id, std::string_view map,
        std::string_view server, std::string_view dateText, const IClock& clock);

    /// Creates or replaces the file. Throws EKesto "FALSE BZF File [SaveToFile]" when it cannot be
    /// written; what was written by then stays on disk.
    void SaveToFile(const std::filesystem::path& fileName) const;

    const TStringList& Lines() const { return FLines; }

private:
    std::vector<uint8_t> Encode() const;

    std::vector<uint16_t> FPixels;
    int FWidth = 0;
    int FHeight = 0;
    TStringList FLines;
};

} // namespace kesto
