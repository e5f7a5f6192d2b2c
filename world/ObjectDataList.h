// TObjectDataList: an object or roof library ("BRVOBJ3", or the older "BRVOBJ2"; "OBJH3" header files).
#pragma once

#include "world/detail/PictureList.h"

namespace kesto {

/// The fields of an object entry the client uses.
struct TObjectInfo {
    int32_t Id = 0;
    uint8_t AnimationKind = 0; ///< 1 = animated, anything else = still
    int32_t FrameCount = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Px = 0; ///< hot spot, as the image's draw offset
    int32_t Py = 0;
    int32_t FrameTime = 0; ///< ticks per frame of animated objects
};

/// The frame an object shows at `tick`: (tick div frame time) mod frame count for animated objects,
/// else 0. An animated entry with a frame time or count of 0 shows frame 0.
int32_t ObjectFrame(const TObjectInfo& info, int32_t tick);

/// An object library. Version-2 files are read as still objects of one frame each.
class TObjectDataList : public detail::TPictureList {
public:
    static constexpr int kHeaderSize = 12;
    static constexpr int kRecordSize = 329;
    static constexpr int kVersion2RecordSize = 308;

    explicit TObjectDataList(TPathResolver& files);

    /// Chooses the reader by the file's magic; any other file leaves the library as it is.
    void LoadFromFile(std::string_view fileName);
    void LoadVersion2(std::string_view fileName);
    void LoadVersion3(std::string_view fileName);
    void LoadHeaderFile(std::string_view hdfName);
    void Clear();

    /// The entry of an id, or null when there is none (ids of 5120 and more have none).
    const TObjectInfo* GetObjectInfo(int32_t objectId) const;
    /// The shared image, sized and offset like the object, showing the frame; 32 x 24 and cleared when
    /// there is no such object or frame, or its pixels cannot be read.
    const TA2Image& GetObjectImage(int32_t objectId, int32_t frame, int32_t tick);

private:
    enum class TRecordSource { Version3, Version2, Header };

    void ReadLibrary(std::string_view fileName, std::string_view magic, TRecordSource source);
    bool ReadRecords(std::istream& file, int32_t count, TRecordSource source);
    bool ReadRecord(std::istream& file, TRecordSource source, TObjectInfo& info, int64_t& offset);

    std::vector<TObjectInfo> FObjects;
};

} // namespace kesto
