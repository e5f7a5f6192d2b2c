// TMap: reading the cell window of a BRVMAP2 map file.
#include "world/clmap.h"

#include "platform/ByteReader.h"
#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "world/BackScrn.h"
#include "world/Geometry.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"

#include <fstream>
#include <vector>

namespace kesto {

// Keeps a square window of a map file's cells in memory, answers questions about them and draws
// them. SetCenter stores the centre and, when the block changes, goes through LoadFromFile,
// ReadWindow and ReadBlock to refill FCells. FOriginX and FOriginY are the map cell held at
// FCells[0], and GetCell subtracts them, so queries and drawing work in map coordinates. Tiles and
// roofs are drawn around the centre, which LoadFromFile does not move.
TMapCell TMapCell::ReadFrom(TByteReader& reader)
{
    TMapCell cell;
    // The reader moves forward with each call, so this order is the file layout: 2 + 1 + 2 + 1 + 2
    // + 1 + 2 + 1 = 12 bytes.
    cell.TileId = reader.U16();
    cell.TileFrame = reader.U8();
    cell.OverId = reader.U16();
    cell.OverFrame = reader.U8();
    cell.ObjectId = reader.U16();
    cell.Unused = reader.U8();
    cell.RoofId = reader.U16();
    cell.Flags = reader.U8();
    return cell;
}

TMap::TMap(TPathResolver& files)
    : FFiles(files)
{
}

void TMap::LoadFromFile(std::string_view fileName, int32_t x, int32_t y)
{
    auto path = FFiles.Find(fileName);
    if (!path)
        return;
    FFileName = std::string(fileName);
    try {
        ReadWindow(*path, x, y);
    } catch (const EKesto&) {
        // With the name empty, SetCenter stops reading the file. A bad header throws before sizes
        // or cells change, so those keep their earlier values.
        FFileName.clear();
        throw EKesto("Map ERROR");
    }
}

void TMap::ReadWindow(const std::filesystem::path& path, int32_t x, int32_t y)
{
    std::ifstream file(path, std::ios::binary);
    std::array<uint8_t, kHeaderSize> header {};
    if (!ReadExactly(file, header) || !SameMagic(header.data(), "BRVMAP2"))
        throw EKesto("Map ERROR");
    TByteReader fields(header);
    FWidth = fields.I32At(20);
    FHeight = fields.I32At(24);
    // ReadBlock returns without writing for blocks it cannot supply; their cells are zero only
    // because of this fill.
    FCells.fill(TMapCell {});
    int32_t blockX = x / kBlockCells;
    int32_t blockY = y / kBlockCells;
    // The origin is one block before the centre's block: x = 95 is in block 2, so the window
    // starts at 40 and covers cells 40 to 159. Near the map's edge it is negative, -40 for x = 12.
    FOriginX = blockX * kBlockCells - kBlockCells;
    FOriginY = blockY * kBlockCells - kBlockCells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            ReadBlock(file, blockX + column - 1, blockY + row - 1, column, row);
}

void TMap::ReadBlock(std::istream& file, int32_t blockX, int32_t blockY, int windowColumn, int windowRow)
{
    // Only whole blocks count: a width of 100 gives 2 blocks per row.
    int32_t blocksPerRow = FWidth / kBlockCells;
    int32_t blockRows = FHeight / kBlockCells;
    if (blockX < 0 || blockY < 0 || blockX >= blocksPerRow || blockY >= blockRows)
        return;
    // Block numbers of absurd map sizes lie far beyond any file; keep the offset from overflowing.
    int64_t blockIndex = static_cast<int64_t>(blockX) + static_cast<int64_t>(blockY) * blocksPerRow;
    if (blockIndex > (INT64_MAX - kHeaderSize) / kBlockSize)
        return;
    // Blocks are stored row by row: with 5 blocks per row, block (1, 2) has index 11 and starts at
    // 28 + 11 * 19220 = 211448.
    std::streamoff offset = kHeaderSize + blockIndex * kBlockSize;
    std::vector<uint8_t> block(kBlockSize);
    // An earlier short read leaves the stream in a failed state, in which the seek would fail too;
    // clearing it keeps one unreadable block from costing the ones after it.
    file.clear();
    if (!file.seekg(offset) || !ReadExactly(file, block))
        return; // a block that cannot be read stays zero
    TByteReader cells(block);
    cells.Skip(kBlockHeaderSize);
    for (int row = 0; row < kBlockCells; ++row)
        for (int column = 0; column < kBlockCells; ++column) {
            int windowX = windowColumn * kBlockCells + column;
            int windowY = windowRow * kBlockCells + row;
            FCells[static_cast<size_t>(windowY * kWindowCells + windowX)] = TMapCell::ReadFrom(cells);
        }
}

void TMap::SetCenter(int32_t x, int32_t y)
{
    // The centre is stored before loading, so it has moved even if the load throws.
    FCenterX = x;
    FCenterY = y;
    // The middle block is the one after the origin's: with an origin of 40 it is block 2, so x =
    // 80 to 119 keeps the window and x = 120 reloads it.
    bool sameBlock
        = y / kBlockCells == FOriginY / kBlockCells + 1 && x / kBlockCells == FOriginX / kBlockCells + 1;
    // LoadFromFile takes a view and assigns or clears FFileName, so it is given a copy and not a
    // view of that same string.
    if (!sameBlock && !FFileName.empty())
        LoadFromFile(std::string(FFileName), x, y);
}

bool TMap::InsideMap(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

TMapCell TMap::GetCell(int32_t x, int32_t y) const
{
    // The difference is taken in 64 bits, so coordinates near the int32_t limits cannot overflow.
    int64_t windowX = static_cast<int64_t>(x) - FOriginX;
    int64_t windowY = static_cast<int64_t>(y) - FOriginY;
    if (!InsideMap(x, y) || windowX < 0 || windowY < 0 || windowX >= kWindowCells || windowY >= kWindowCells)
        return {};
    return FCells[static_cast<size_t>(windowY * kWindowCells + windowX)];
}

bool TMap::IsMovable(int32_t x, int32_t y) const
{
    // GetCell answers a zero cell outside the map, which would pass as unblocked, hence the
    // separate test. Cells inside the map but outside the window also read as unblocked, so ask
    // only near the centre.
    return InsideMap(x, y) && (GetCell(x, y).Flags & 0x03) == 0;
}

bool TMap::IsUnderRoof(int32_t x, int32_t y) const { return (GetCell(x, y).Flags & 0x04) != 0; }

std::string TMap::GetMapName() const { return LowerCaseBig5(FFileName); }

void TMap::DrawTiles(TBackScreen& screen, TTileDataList& tiles, int32_t tick) const
{
    for (int32_t y = FCenterY - 9; y <= FCenterY + 9; ++y)
        for (int32_t x = FCenterX - 11; x <= FCenterX + 11; ++x) {
            TMapCell cell = GetCell(x, y);
            // This skips the cell's overlay as well as its ground tile.
            if (cell.TileId > detail::kMaxPictureIds)
                continue;
            // Id 0 is still drawn: if the library has no such entry, GetTileImage returns a
            // cleared picture that paints over the cell.
            int32_t frame = cell.TileId == 0 ? 0 : cell.TileFrame;
            screen.DrawPlain(
                &tiles.GetTileImage(cell.TileId, frame, tick), x * kCellWidth, y * kCellHeight, false);
            // The ground tile is already on the screen here; this GetTileImage call overwrites the
            // shared picture it came from.
            if (cell.OverId >= 1 && cell.OverId <= detail::kMaxPictureIds)
                screen.DrawPlain(&tiles.GetTileImage(cell.OverId, cell.OverFrame, tick), x * kCellWidth,
                    y * kCellHeight, true);
        }
}

void TMap::DrawRoofs(TBackScreen& screen, TObjectDataList& roofs, int32_t tick) const
{
    // With the centre at row 50 this runs from row 73 up to row 41.
    for (int32_t y = FCenterY + 23; y >= FCenterY - 9; --y)
        for (int32_t x = FCenterX - 11; x <= FCenterX + 11; ++x) {
            uint16_t roof = GetCell(x, y).RoofId;
            if (roof != 0 && roofs.GetObjectInfo(roof) != nullptr)
                screen.DrawSprite(&roofs.GetObjectImage(roof, 0, tick), x * kCellWidth, y * kCellHeight);
        }
}

void TMap::DrawObject(TBackScreen& screen, TObjectDataList& objects, int32_t x, int32_t y, int32_t tick) const
{
    uint16_t id = GetCell(x, y).ObjectId;
    // A null info stands for both an empty cell and an id the library lacks.
    const TObjectInfo* info = id == 0 ? nullptr : objects.GetObjectInfo(id);
    if (info != nullptr)
        screen.DrawSprite(
            &objects.GetObjectImage(id, ObjectFrame(*info, tick), tick), x * kCellWidth, y * kCellHeight);
}

} // namespace kesto
