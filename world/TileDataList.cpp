// Tile library loading and tile frames.
#include "world/TileDataList.h"

#include "platform/ByteReader.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace kesto {

// Loads a tile library's entry records and copies single frames into a shared picture. A load
// passes the name check in BeginLoad, reads either the header file or the library itself through
// ReadRecords, and ends with RebuildIndex, without which Find knows none of the new entries.
// ReadRecords adds to the base class's entries and to FTiles in step, so the position Find returns
// serves for both. GetTileImage goes from id to position to pixels, and its result holds only
// until the next call.
TTileDataList::TTileDataList(TPathResolver& files)
    : TPictureList(files, 30000)
{
}

void TTileDataList::LoadFromFile(std::string_view fileName)
{
    if (!BeginLoad(fileName))
        return;
    std::string headerName = HeaderFileName(fileName);
    // Either way BeginLoad has already stored the library's path, so offsets listed in a header
    // file still point into the library file.
    if (Files().Find(headerName)) {
        LoadHeaderFile(headerName);
        return;
    }
    ClearEntries();
    FTiles.clear();
    std::ifstream file(LibraryPath(), std::ios::binary);
    std::array<uint8_t, kHeaderSize> header {};
    bool ok = ReadExactly(file, header) && SameMagic(header.data(), "BRVTIL2")
        && ReadRecords(file, TByteReader(header).I32At(8), true);
    // ReadRecords may have added entries before it failed; they are dropped so that no half-read
    // list is indexed.
    if (!ok) {
        ClearEntries();
        FTiles.clear();
    }
    RebuildIndex();
}

void TTileDataList::LoadHeaderFile(std::string_view hdfName)
{
    ClearEntries();
    FTiles.clear();
    auto path = Files().Find(hdfName);
    std::ifstream file(path ? *path : std::filesystem::path(), std::ios::binary);
    std::array<uint8_t, kHeaderSize> header {};
    bool ok = path && ReadExactly(file, header) && SameMagic(header.data(), "TILHDF")
        && ReadRecords(file, TByteReader(header).I32At(8), false);
    if (!ok) {
        ClearEntries();
        FTiles.clear();
    }
    RebuildIndex();
}

bool TTileDataList::ReadRecords(std::istream& file, int32_t count, bool skipPixels)
{
    std::array<uint8_t, kRecordSize> bytes {};
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadExactly(file, bytes))
            return false;
        TByteReader record(bytes);
        // Three factors can overflow even 64 bits; such a record cannot describe pixels in any file.
        int64_t frames = 0;
        if (__builtin_mul_overflow(int64_t { record.I32At(5) }, int64_t { record.I32At(9) }, &frames)
            || __builtin_mul_overflow(frames, int64_t { record.I32At(13) }, &frames))
            return false;
        int32_t width = record.I32At(17);
        int32_t height = record.I32At(21);
        // Passing this check also means that frames fits the int32_t cast below and that neither
        // the pixel product nor its double overflows.
        if (!detail::PixelCountFits(frames, width, height))
            return false;
        int64_t pixels = frames * width * height;
        // In a library the pixels follow their record directly, so the offset is the position
        // before the seek below. A header file has its records back to back and stores the offset.
        int64_t offset = skipPixels ? static_cast<int64_t>(file.tellg()) : record.I32At(89);
        AddEntry(record.I32At(0), offset, pixels);
        FTiles.push_back({ static_cast<int32_t>(frames), width, height });
        // Pixels are two bytes each: 4 frames of 32 x 24 are 3072 pixels, so 6144 bytes are
        // skipped.
        if (skipPixels && !file.seekg(pixels * 2, std::ios::cur))
            return false;
    }
    return true;
}

const TA2Image& TTileDataList::GetTileImage(int32_t tileId, int32_t frame, int32_t tick)
{
    TA2Image& image = SharedImage();
    auto position = Find(tileId);
    const std::vector<uint16_t>* pixels = nullptr;
    // A frame out of range is refused before Pixels is called, so it neither reads the file nor
    // counts as a use.
    if (position && frame >= 0 && frame < FTiles[*position].Frames)
        pixels = Pixels(*position, tick);
    if (pixels == nullptr) {
        image.Clear(0);
        return image;
    }
    // The shared image stays 32 x 24; a tile of another size shows the part that fits, on black.
    const TTileInfo& tile = FTiles[*position];
    // Without this, the picture shown before would remain around a smaller tile.
    if (tile.Width < image.Width() || tile.Height < image.Height())
        image.Clear(0);
    // Frames lie one after another: frame 2 of a 32 x 24 tile starts at pixel 2 * 768 = 1536.
    const uint16_t* source = pixels->data() + static_cast<size_t>(frame) * tile.Width * tile.Height;
    int rows = std::min(tile.Height, image.Height());
    int columns = std::min(tile.Width, image.Width());
    auto bits = image.Bits();
    for (int y = 0; y < rows; ++y)
        std::copy_n(source + static_cast<size_t>(y) * tile.Width, columns,
            bits.begin() + static_cast<std::ptrdiff_t>(y) * image.Width());
    return image;
}

} // namespace kesto
