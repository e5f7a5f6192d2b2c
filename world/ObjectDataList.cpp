// Object library loading (both versions and header files) and object frames.
#include "world/ObjectDataList.h"

#include "platform/ByteReader.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <span>

namespace kesto {

// Loads object libraries in two versions, or through a separate header file, and serves their
// records and frames. Loading picks a reader by magic, clears the old entries, reads the records
// with the offsets of their pixels, and rebuilds the index. Lookups turn an id into a position
// that serves both the base class's entries and FObjects, so the two must grow and be cleared
// together. Pixels are fetched only when an image is asked for, and that image is shared between
// calls.
int32_t ObjectFrame(const TObjectInfo& info, int32_t tick)
{
    // A zero frame time or count has to stop here, because both are divisors below.
    if (info.AnimationKind != 1 || info.FrameTime <= 0 || info.FrameCount <= 0)
        return 0;
    // Kept non-negative so a clock that has wrapped still shows a frame of the object.
    int32_t frame = tick / info.FrameTime % info.FrameCount;
    // Tick -50 with 10 ticks per frame and 4 frames gives -5 % 4 = -1, which becomes frame 3.
    return frame < 0 ? frame + info.FrameCount : frame;
}

TObjectDataList::TObjectDataList(TPathResolver& files)
    : TPictureList(files, 40000)
{
}

void TObjectDataList::Clear()
{
    ClearEntries();
    FObjects.clear();
}

void TObjectDataList::LoadFromFile(std::string_view fileName)
{
    auto path = Files().Find(fileName);
    if (!path)
        return;
    // This opening only reads the magic; the chosen reader opens its file again from the start.
    std::ifstream file(*path, std::ios::binary);
    std::array<uint8_t, kHeaderSize> header {};
    if (!ReadExactly(file, header))
        return;
    if (SameMagic(header.data(), "BRVOBJ2"))
        LoadVersion2(fileName);
    else if (SameMagic(header.data(), "BRVOBJ3"))
        LoadVersion3(fileName);
}

void TObjectDataList::LoadVersion2(std::string_view fileName)
{
    if (BeginLoad(fileName))
        ReadLibrary(fileName, "BRVOBJ2", TRecordSource::Version2);
}

void TObjectDataList::LoadVersion3(std::string_view fileName)
{
    if (!BeginLoad(fileName))
        return;
    std::string headerName = HeaderFileName(fileName);
    // A header file that exists is final: if it turns out unreadable the library ends up empty,
    // and the records in the library file are not tried.
    if (Files().Find(headerName))
        LoadHeaderFile(headerName);
    else
        ReadLibrary(fileName, "BRVOBJ3", TRecordSource::Version3);
}

void TObjectDataList::LoadHeaderFile(std::string_view hdfName)
{
    ReadLibrary(hdfName, "OBJH3", TRecordSource::Header);
}

void TObjectDataList::ReadLibrary(std::string_view fileName, std::string_view magic, TRecordSource source)
{
    Clear();
    auto path = Files().Find(fileName);
    std::ifstream file(path ? *path : std::filesystem::path(), std::ios::binary);
    std::array<uint8_t, kHeaderSize> header {};
    // The checks stop at the first failure, so the record count is read only from a complete
    // header with the right magic. A count of zero or less gives an empty library, not an error.
    bool ok = path && ReadExactly(file, header) && SameMagic(header.data(), magic)
        && ReadRecords(file, TByteReader(header).I32At(8), source);
    // A failure part way drops the records already added, so a library is loaded whole or not at
    // all.
    if (!ok)
        Clear();
    RebuildIndex();
}

bool TObjectDataList::ReadRecords(std::istream& file, int32_t count, TRecordSource source)
{
    for (int32_t i = 0; i < count; ++i) {
        TObjectInfo info;
        int64_t offset = 0;
        if (!ReadRecord(file, source, info, offset))
            return false;
        // Checked before the sizes are multiplied and before anything is added, so a record with
        // impossible sizes ends the load.
        if (!detail::PixelCountFits(info.FrameCount, info.Width, info.Height))
            return false;
        int64_t pixels = static_cast<int64_t>(info.FrameCount) * info.Width * info.Height;
        // Entry and object are added as a pair, which keeps their positions equal.
        AddEntry(info.Id, offset, pixels);
        FObjects.push_back(info);
        // Pixels take two bytes each: 4 frames of 64 x 48 are 12288 pixels, so 24576 bytes are
        // skipped to reach the next record. A header file has no pixels between its records.
        if (source != TRecordSource::Header && !file.seekg(pixels * 2, std::ios::cur))
            return false;
    }
    return true;
}

bool TObjectDataList::ReadRecord(std::istream& file, TRecordSource source, TObjectInfo& info, int64_t& offset)
{
    std::array<uint8_t, kRecordSize> bytes {};
    if (source == TRecordSource::Version2) {
        // The older record has no animation fields: a still object of one frame.
        auto older = std::span(bytes).first(kVersion2RecordSize);
        if (!ReadExactly(file, older))
            return false;
        TByteReader record(older);
        // The values follow the member order of TObjectInfo, so moving a member there would
        // silently misassign them.
        info = { record.I32At(0), 0, 1, record.I32At(12), record.I32At(16), record.I32At(20),
            record.I32At(24), record.I32At(284) };
        // Pixels start right after their record, for the first one at 12 + 308 = 320.
        offset = file.tellg();
        return true;
    }
    if (!ReadExactly(file, bytes))
        return false;
    TByteReader record(bytes);
    info = { record.I32At(4), record.U8At(8), record.I32At(17), record.I32At(29), record.I32At(33),
        record.I32At(37), record.I32At(41), record.I32At(301) };
    // A header record names the pixel offset itself; otherwise it is the file position just after
    // the record.
    offset = source == TRecordSource::Header ? record.I32At(305) : static_cast<int64_t>(file.tellg());
    return true;
}

const TObjectInfo* TObjectDataList::GetObjectInfo(int32_t objectId) const
{
    auto position = Find(objectId);
    // Points into FObjects, so the next load or Clear invalidates it.
    return position ? &FObjects[*position] : nullptr;
}

const TA2Image& TObjectDataList::GetObjectImage(int32_t objectId, int32_t frame, int32_t tick)
{
    // Every call returns this same image, so a caller must finish with one frame before asking for
    // another.
    TA2Image& image = SharedImage();
    auto position = Find(objectId);
    const std::vector<uint16_t>* pixels = nullptr;
    // The frame is checked before any pixels are fetched, since it later selects where copying
    // starts.
    if (position && frame >= 0 && frame < FObjects[*position].FrameCount)
        pixels = Pixels(*position, tick);
    if (pixels == nullptr) {
        image.SetSize(32, 24);
        image.SetPx(0);
        image.SetPy(0);
        return image;
    }
    const TObjectInfo& object = FObjects[*position];
    // An image of exactly the object's size has no padding columns and is wholly overwritten below, so it
    // is reused without clearing it.
    if (image.Height() != object.Height || image.Width() != object.Width)
        image.SetSize(object.Width, object.Height);
    image.SetPx(object.Px);
    image.SetPy(object.Py);
    // Rows of the image may be wider than the object's (widths are kept to multiples of 4).
    const uint16_t* source = pixels->data() + static_cast<size_t>(frame) * object.Width * object.Height;
    auto bits = image.Bits();
    for (int y = 0; y < object.Height; ++y)
        std::copy_n(source + static_cast<size_t>(y) * object.Width, object.Width,
            bits.begin() + static_cast<std::ptrdiff_t>(y) * image.Width());
    return image;
}

} // namespace kesto
