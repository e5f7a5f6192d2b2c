// TEtcBrvClass: one fixed picture library of the game folder (".\ect\munetc.brv", ".\ect\view.brv").
#pragma once

#include "gfx/A2ImageLib.h"

#include <cstdint>
#include <string_view>

namespace kesto {

class IMessageBoxes;
class TPathResolver;

/// Owns the images of one library file, read at construction when the file exists; a missing file gives
/// an empty library and no message.
class TEtcBrvClass {
public:
    TEtcBrvClass(std::string_view fileName, TPathResolver& files, IMessageBoxes& boxes);

    /// Image `index`, or null when out of range.
    TA2Image* GetImage(int32_t index) const { return FLibrary.Items(index); }
    const TA2ImageLib& Library() const { return FLibrary; }

private:
    TA2ImageLib FLibrary;
};

} // namespace kesto
