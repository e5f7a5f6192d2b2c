// Image libraries and 8-bit BMP pictures to and from folders of PNG frames.
#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// The text file beside the frames: "kind BRV0|BRV1|BMP8", then one line per frame "NAME.png PX PY" in
/// library order ("#" starts a comment line).
inline constexpr const char* kFrameListName = "frames.txt";

enum class TPackKind { Palette8, Color16, Bmp8 };

/// One line of a frame list.
struct TFrameEntry {
    std::string Name;
    int32_t Px = 0;
    int32_t Py = 0;
};

struct TFrameList {
    TPackKind Kind = TPackKind::Color16;
    std::vector<TFrameEntry> Frames;
};

/// Reads the text of a frame list. Frame names must be plain file names ending in ".png" (no folder,
/// not starting with "."), so packing never reads outside the folder. The error names the line.
TResult<TFrameList> ParseFrameList(std::string_view text);

/// Writes every image of a library (or the one picture of an 8-bit BMP file) as "NNNN.png" into `dir`
/// with the frame list. Gives the number of frames written.
TResult<int> UnpackImages(const std::filesystem::path& source, const std::filesystem::path& dir);

/// Builds a library or an 8-bit BMP file from a folder written by UnpackImages (or by hand). Frame names
/// are plain file names inside the folder. Gives the number of frames packed.
TResult<int> PackImages(const std::filesystem::path& dir, const std::filesystem::path& target);

} // namespace kesto
