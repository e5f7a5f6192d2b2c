// TA2ImageLib: the ordered images of one image library file ("BRV0" 8-bit with a palette, "BRV1" 16-bit).
#pragma once

#include "gfx/A2Img.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string_view>
#include <vector>

namespace kesto {

class IMessageBoxes;
class TPathResolver;

/// Owns its images; pointers handed out by Items stay valid until the library is cleared or destroyed.
class TA2ImageLib {
public:
    int32_t UsedTick() const { return FUsedTick; }
    void SetUsedTick(int32_t tick) { FUsedTick = tick; }

    int32_t Count() const { return static_cast<int32_t>(FImages.size()); }
    /// The image at index (0-based), or null outside 0..Count - 1.
    TA2Image* Items(int32_t index) const;
    void AddImage(std::unique_ptr<TA2Image> image);
    void Clear() { FImages.clear(); }

    /// Replaces the contents with the images of a library file. A missing file shows "File Not Found : "
    /// + name (caption "Error") and keeps the old contents; any other failure is absorbed and keeps the
    /// images read before it (none after a wrong magic).
    void LoadFromFile(std::string_view fileName, TPathResolver& files, IMessageBoxes& boxes);
    /// Replaces the contents with the images read from a stream at the start of a library; failures are
    /// absorbed as by LoadFromFile. A record whose pixels the stream cannot hold ends the reading.
    void LoadFromStream(std::istream& stream);

private:
    void ReadImages(std::istream& stream);

    int32_t FUsedTick = 0;
    std::vector<std::unique_ptr<TA2Image>> FImages;
    uint16_t FTransparentColor = 0;
};

} // namespace kesto
