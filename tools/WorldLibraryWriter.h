// Writes tile libraries (BRVTIL2 + TILHDF) and object libraries (BRVOBJ2, BRVOBJ3 + OBJH3).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kesto {

struct TTileEntryData {
    int32_t Id = 0;
    int32_t FactorA = 1; ///< the tile has A x B x C frames
    int32_t FactorB = 1;
    int32_t FactorC = 1;
    int32_t Width = 32;
    int32_t Height = 24;
    std::vector<uint16_t> Pixels; ///< frame after frame, rows top first
};

struct TObjectEntryData {
    int32_t Id = 0;
    uint8_t AnimationKind = 0;
    int32_t FrameCount = 1;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Px = 0;
    int32_t Py = 0;
    int32_t FrameTime = 0;
    std::vector<uint16_t> Pixels;
};

/// Each writer returns false when a file cannot be written. A header file, when asked for, lists the
/// same entries with their pixel offsets in the library.
bool WriteTileLibrary(const std::filesystem::path& library, const std::vector<TTileEntryData>& tiles,
    const std::filesystem::path& headerFile = {});
bool WriteObjectLibrary(const std::filesystem::path& library, const std::vector<TObjectEntryData>& objects,
    const std::filesystem::path& headerFile = {});
/// The older format: one frame per object, no animation fields.
bool WriteObjectLibraryVersion2(
    const std::filesystem::path& library, const std::vector<TObjectEntryData>& objects);

} // namespace kesto
