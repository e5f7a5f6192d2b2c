// Tile and object library writers.
#include "tools/WorldLibraryWriter.h"

#include "platform/ByteWriter.h"

namespace kesto {

namespace {

    // Writes tile and object libraries, each record followed directly by its pixels, and on
    // request a second file with the records alone. WriteLibrary does this for both types, with a
    // function that writes one record and that record's size. The older object layout has a writer
    // of its own. The pixel count is not stored or compared with Width and Height, so the caller
    // must supply matching pixels.
    void PutPixels(TByteWriter& out, const std::vector<uint16_t>& pixels)
    {
        for (uint16_t pixel : pixels)
            out.U16(pixel);
    }

    // Writes 4 + 1 + 5 * 4 + 64 + 4 + 20 = 113 bytes, the size WriteTileLibrary passes on. A
    // change to the fields must change that number too, or the offsets in the header file go
    // wrong.
    void PutTileRecord(TByteWriter& out, const TTileEntryData& tile, int32_t pixelOffset)
    {
        out.I32(tile.Id);
        out.Zeros(1);
        out.I32(tile.FactorA);
        out.I32(tile.FactorB);
        out.I32(tile.FactorC);
        out.I32(tile.Width);
        out.I32(tile.Height);
        out.Zeros(64);
        out.I32(pixelOffset);
        out.Zeros(16 + 4);
    }

    // Writes 329 bytes, the size WriteObjectLibrary passes on: 45 up to and including Py, then
    // 256, two 4-byte fields and 20. The two must change together.
    void PutObjectRecord(TByteWriter& out, const TObjectEntryData& object, int32_t pixelOffset)
    {
        out.I32(0);
        out.I32(object.Id);
        out.U8(object.AnimationKind);
        out.Zeros(8);
        out.I32(object.FrameCount);
        out.I32(-1);
        out.I32(0);
        out.I32(object.Width);
        out.I32(object.Height);
        out.I32(object.Px);
        out.I32(object.Py);
        out.Zeros(256);
        out.I32(object.FrameTime);
        out.I32(pixelOffset);
        out.Zeros(16 + 4);
    }

    /// Writes the library and, when asked, the header file that lists its records with their offsets.
    template <class TEntry, class TPutRecord>
    bool WriteLibrary(const std::filesystem::path& library, const std::filesystem::path& headerFile,
        const std::vector<TEntry>& entries, const char* magic, const char* headerMagic, size_t unusedHeader,
        size_t recordSize, TPutRecord putRecord)
    {
        TByteWriter out, header;
        out.Magic(magic, 8);
        out.I32(static_cast<int32_t>(entries.size()));
        out.Zeros(unusedHeader);
        header.Magic(headerMagic, 8);
        header.I32(static_cast<int32_t>(entries.size()));
        header.Zeros(unusedHeader);
        for (const TEntry& entry : entries) {
            // Has to be taken before the record is written: it is the place just past it, where
            // the pixels begin. For the first tile that is 8 + 4 + 4096 + 113 = 4221.
            auto offset = static_cast<int32_t>(out.Size() + recordSize);
            // The same record goes to both files and differs only in the offset, which is 0 in the
            // library and the real position in the header file.
            putRecord(out, entry, 0);
            putRecord(header, entry, offset);
            PutPixels(out, entry.Pixels);
        }
        // The header file is saved only after the library was, and an empty path means that none
        // is wanted. If the second save fails, the library is already on disk.
        return out.SaveTo(library) && (headerFile.empty() || header.SaveTo(headerFile));
    }

} // namespace

bool WriteTileLibrary(const std::filesystem::path& library, const std::vector<TTileEntryData>& tiles,
    const std::filesystem::path& headerFile)
{
    return WriteLibrary(library, headerFile, tiles, "BRVTIL2", "TILHDF", 4096, 113, PutTileRecord);
}

bool WriteObjectLibrary(const std::filesystem::path& library, const std::vector<TObjectEntryData>& objects,
    const std::filesystem::path& headerFile)
{
    return WriteLibrary(library, headerFile, objects, "BRVOBJ3", "OBJH3", 0, 329, PutObjectRecord);
}

bool WriteObjectLibraryVersion2(
    const std::filesystem::path& library, const std::vector<TObjectEntryData>& objects)
{
    // This layout has shorter records of 308 bytes, without animation kind, frame count or pixel
    // offset, so those fields of an entry are not stored. A reader finds the next record only by
    // stepping over the pixels.
    TByteWriter out;
    out.Magic("BRVOBJ2", 8);
    out.I32(static_cast<int32_t>(objects.size()));
    for (const TObjectEntryData& object : objects) {
        out.I32(object.Id);
        out.Zeros(8);
        out.I32(object.Width);
        out.I32(object.Height);
        out.I32(object.Px);
        out.I32(object.Py);
        out.Zeros(256);
        out.I32(object.FrameTime);
        out.Zeros(16 + 4);
        PutPixels(out, object.Pixels);
    }
    return out.SaveTo(library);
}

} // namespace kesto
