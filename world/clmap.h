// TMap: the map file of the current map, kept in memory as a 120 x 120 cell window around the player.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kesto {

class TBackScreen;
class TByteReader;
class TObjectDataList;
class TPathResolver;
class TTileDataList;

/// One map cell as stored in the file (12 bytes, unpacked here).
struct TMapCell {
    uint16_t TileId = 0; ///< ground tile; 0 = none
    uint8_t TileFrame = 0;
    uint16_t OverId = 0; ///< overlay tile; 0 = none
    uint8_t OverFrame = 0;
    uint16_t ObjectId = 0; ///< 0 = none
    uint8_t Unused = 0;
    uint16_t RoofId = 0; ///< 0 = none
    uint8_t Flags = 0; ///< bits 0 and 1: blocked; bit 2: under a roof

    static constexpr int kFileSize = 12;
    /// Reads the next cell's kFileSize bytes.
    static TMapCell ReadFrom(TByteReader& reader);
};

/// The map named by the server. Only the 3 x 3 blocks of 40 x 40 cells around the centre are held; the
/// window is read again from the file whenever the centre crosses into another block.
class TMap {
public:
    static constexpr int kBlockCells = 40;
    static constexpr int kWindowCells = 3 * kBlockCells;
    static constexpr int kHeaderSize = 28;
    static constexpr int kBlockHeaderSize = 20;
    static constexpr int kBlockSize = kBlockHeaderSize + kBlockCells * kBlockCells * TMapCell::kFileSize;

    explicit TMap(TPathResolver& files);

    /// Loads the map and the blocks around cell (x, y). A missing file changes nothing; a damaged header
    /// forgets the file name and throws EKesto("Map ERROR"). A block that cannot be read stays zero.
    void LoadFromFile(std::string_view fileName, int32_t x, int32_t y);
    /// Moves the centre, reading the window again when it leaves the middle block.
    void SetCenter(int32_t x, int32_t y);

    /// The cell, or a zero cell outside the window or the map.
    TMapCell GetCell(int32_t x, int32_t y) const;
    /// Inside the map and neither blocked bit set.
    bool IsMovable(int32_t x, int32_t y) const;
    bool IsUnderRoof(int32_t x, int32_t y) const;

    int32_t GetWidth() const { return FWidth; }
    int32_t GetHeight() const { return FHeight; }
    /// The loaded file name in lower case; empty when none is loaded.
    std::string GetMapName() const;
    int32_t CenterX() const { return FCenterX; }
    int32_t CenterY() const { return FCenterY; }

    // Drawing around the centre cell; cell (x, y) is drawn at world pixel (32x, 24y).
    /// Ground tiles (opaque) and overlay tiles (colour 0 transparent) of 23 x 19 cells. A cell whose
    /// ground id is above 5120 is left as the back buffer holds it.
    void DrawTiles(TBackScreen& screen, TTileDataList& tiles, int32_t tick) const;
    /// Frame 0 of the roofs of 23 x 33 cells, bottom row first so upper roofs cover lower ones.
    void DrawRoofs(TBackScreen& screen, TObjectDataList& roofs, int32_t tick) const;
    /// The cell's object, if the library has it, in the frame its animation shows at `tick`.
    void DrawObject(TBackScreen& screen, TObjectDataList& objects, int32_t x, int32_t y, int32_t tick) const;

private:
    bool InsideMap(int32_t x, int32_t y) const;
    void ReadWindow(const std::filesystem::path& path, int32_t x, int32_t y);
    void ReadBlock(std::istream& file, int32_t blockX, int32_t blockY, int windowColumn, int windowRow);

    TPathResolver& FFiles;
    std::string FFileName;
    int32_t FWidth = 100;
    int32_t FHeight = 100;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    int32_t FCenterX = 12;
    int32_t FCenterY = 12;
    std::array<TMapCell, kWindowCells * kWindowCells> FCells {};
};

} // namespace kesto
