// TTileDataList: a ground tile library ("BRVTIL2", optionally listed by a "TILHDF" header file).
#pragma once

#include "world/detail/PictureList.h"

namespace kesto {

/// A tile library. Only the entry records are read when it loads; each tile's frames are read from the
/// file on first use and released after 20000 idle ticks.
class TTileDataList : public detail::TPictureList {
public:
    static constexpr int kHeaderSize = 4108;
    static constexpr int kRecordSize = 113;

    explicit TTileDataList(TPathResolver& files);

    /// Loads a library by name unless it is missing or already loaded; its header file, when present,
    /// lists the entries instead. A damaged library leaves no entries.
    void LoadFromFile(std::string_view fileName);
    /// Reads the entries from a header file; a damaged one leaves no entries.
    void LoadHeaderFile(std::string_view hdfName);
    void Clear() { ClearEntries(); }

    /// The shared 32 x 24 image showing the tile's frame; cleared to 0 when there is no such tile or
    /// frame, or its pixels cannot be read.
    const TA2Image& GetTileImage(int32_t tileId, int32_t frame, int32_t tick);

private:
    struct TTileInfo {
        int32_t Frames = 0;
        int32_t Width = 0;
        int32_t Height = 0;
    };

    bool ReadRecords(std::istream& file, int32_t count, bool skipPixels);

    std::vector<TTileInfo> FTiles;
};

} // namespace kesto
