// BRVMAP2 writer.
#include "tools/MapFileWriter.h"

#include "platform/ByteWriter.h"

namespace kesto {

namespace {

    // Writes a map as a header followed by square blocks of cells. WriteMapFile checks the cell
    // count, gathers everything in one TByteWriter and saves it at the end, so a refused map
    // creates no file. PutCell writes one cell as 12 bytes, and its field order is the file
    // layout.
    void PutCell(TByteWriter& out, const TMapCell& cell)
    {
        out.U16(cell.TileId);
        out.U8(cell.TileFrame);
        out.U16(cell.OverId);
        out.U8(cell.OverFrame);
        out.U16(cell.ObjectId);
        out.U8(cell.Unused);
        out.U16(cell.RoofId);
        out.U8(cell.Flags);
    }

} // namespace

bool WriteMapFile(
    const std::filesystem::path& path, int32_t width, int32_t height, const std::vector<TMapCell>& cells)
{
    if (width < 0 || height < 0 || cells.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    constexpr int kBlock = TMap::kBlockCells;
    TByteWriter out;
    out.Magic("BRVMAP2", 8);
    out.Zeros(12);
    out.I32(width);
    out.I32(height);
    // The division drops a partial block: with blocks of 40, a width of 100 gives 2 blocks, or 80
    // columns.
    for (int32_t blockY = 0; blockY < height / kBlock; ++blockY)
        for (int32_t blockX = 0; blockX < width / kBlock; ++blockX) {
            out.Zeros(TMap::kBlockHeaderSize);
            for (int row = 0; row < kBlock; ++row)
                for (int column = 0; column < kBlock; ++column) {
                    size_t x = static_cast<size_t>(blockX * kBlock + column);
                    size_t y = static_cast<size_t>(blockY * kBlock + row);
                    // The index uses the full map width, dropped columns included. For width 100,
                    // cell (45, 2) is at 2 * 100 + 45 = 245.
                    PutCell(out, cells[y * static_cast<size_t>(width) + x]);
                }
        }
    return out.SaveTo(path);
}

} // namespace kesto
