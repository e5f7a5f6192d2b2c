// Lazy pixel data and idle release shared by tile and object libraries.
#include "world/detail/PictureList.h"

#include "platform/PathResolver.h"

#include <fstream>
#include <system_error>

namespace kesto::detail {

// Keeps a list of pictures by id, reads their pixels from the library file when asked and empties
// them again when idle. The per-entry vectors run in parallel and share one position, which FIndex
// gives for an id once RebuildIndex has run after the last AddEntry. An empty pixel vector means
// "not loaded": Pixels fills it and stamps FLastUse, and ReleaseIdle empties it when the stamp is
// old, so the next request reads the file again.
bool PixelCountFits(int64_t frames, int64_t width, int64_t height)
{
    if (frames < 0 || width < 0 || height < 0 || frames > INT32_MAX)
        return false;
    // Dividing the limit avoids the overflow a product could have, and the zero tests come first
    // to prevent division by zero. The quarter leaves room to turn the count into bytes.
    return width == 0 || height == 0 || frames <= INT64_MAX / 4 / width / height;
}

TPictureList::TPictureList(TPathResolver& files, int32_t sweepInterval)
    : FFiles(files)
    , FSweepInterval(sweepInterval)
{
    // Position 0 is a real entry, so -1 marks an id without one.
    FIndex.fill(-1);
}

void TPictureList::ClearEntries()
{
    FIds.clear();
    FOffsets.clear();
    FPixelCounts.clear();
    FPixels.clear();
    FLastUse.clear();
    FIndex.fill(-1);
    FSweepCursor = 0;
}

void TPictureList::AddEntry(int32_t id, int64_t offset, int64_t pixelCount)
{
    FIds.push_back(id);
    FOffsets.push_back(offset);
    FPixelCounts.push_back(pixelCount);
    FPixels.emplace_back();
    FLastUse.push_back(0);
}

void TPictureList::RebuildIndex()
{
    FIndex.fill(-1);
    for (size_t i = 0; i < FIds.size(); ++i)
        if (FIds[i] >= 0 && FIds[i] < kMaxPictureIds)
            FIndex[static_cast<size_t>(FIds[i])] = static_cast<int32_t>(i);
}

std::optional<size_t> TPictureList::Find(int32_t id) const
{
    if (id < 0 || id >= kMaxPictureIds || FIndex[static_cast<size_t>(id)] < 0)
        return std::nullopt;
    return static_cast<size_t>(FIndex[static_cast<size_t>(id)]);
}

bool TPictureList::BeginLoad(std::string_view fileName)
{
    auto path = FFiles.Find(fileName);
    // Names are compared as written, so the same file under another spelling is loaded again.
    if (!path || fileName == FFileName)
        return false;
    FFileName = std::string(fileName);
    FLibraryPath = *path;
    return true;
}

std::string TPictureList::HeaderFileName(std::string_view libraryName)
{
    size_t slash = libraryName.find_last_of("\\/");
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The search starts after the last slash so that a dot in a folder name is passed over:
    // "..\lib\a.b.til" gives "..\lib\a.hdf".
    size_t dot = libraryName.find('.', nameStart);
    return std::string(libraryName.substr(0, dot)) + ".hdf";
}

const std::vector<uint16_t>* TPictureList::Pixels(size_t position, int32_t tick)
{
    std::vector<uint16_t>& pixels = FPixels[position];
    if (pixels.empty()) {
        int64_t count = FPixelCounts[position];
        int64_t offset = FOffsets[position];
        std::error_code error;
        auto fileSize = static_cast<int64_t>(std::filesystem::file_size(FLibraryPath, error));
        // The data must lie inside the file; this also keeps a damaged record from asking for gigabytes.
        if (error || count <= 0 || offset < 0 || offset > fileSize || count > (fileSize - offset) / 2)
            return nullptr;
        std::ifstream file(FLibraryPath, std::ios::binary);
        pixels.resize(static_cast<size_t>(count));
        if (!file.seekg(offset) || !file.read(reinterpret_cast<char*>(pixels.data()), count * 2)) {
            // A partly filled vector would pass for loaded pixels on the next call.
            pixels = {};
            return nullptr;
        }
    }
    FLastUse[position] = tick;
    return &pixels;
}

void TPictureList::ReleaseIdle(int32_t tick)
{
    if (FFileName.empty() || static_cast<int64_t>(tick) - FLastSweep <= FSweepInterval)
        return;
    FLastSweep = tick;
    size_t cursorBefore = FSweepCursor;
    // Each sweep goes on from the position where the one before stopped, which bounds the work
    // done in one call.
    for (size_t i = cursorBefore; i < cursorBefore + 5; ++i) {
        if (i >= FPixels.size()) {
            FSweepCursor = 0;
            return;
        }
        // Pixels last used at tick 1000 are kept through tick 21000 and released from 21001 on.
        if (static_cast<int64_t>(FLastUse[i]) + kIdleTicks >= tick)
            continue;
        FPixels[i] = {};
        // The new stamp keeps the emptied entry from being handled again for another kIdleTicks.
        FLastUse[i] = tick;
    }
    FSweepCursor = cursorBefore + 5;
    if (FPixels.size() < cursorBefore + 11)
        FSweepCursor = 0;
}

} // namespace kesto::detail
