// Reading the movable cells of a map file.
#include "tools/demoserver/WalkGrid.h"

#include "platform/ByteReader.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace kesto {

namespace {

    // Width and height are the last two fields, four bytes each at 20 and 24, which makes 28.
    constexpr size_t kHeaderSize = 28;
    constexpr int32_t kBlockCells = 40;
    constexpr size_t kBlockHeaderSize = 20;
    constexpr size_t kCellSize = 12;
    constexpr size_t kFlagsOffset = 11;
    constexpr uint8_t kBlockedBits = 0x03;
    // 20 + 40 * 40 * 12 = 19220 bytes for each stored block.
    constexpr size_t kBlockSize = kBlockHeaderSize + kBlockCells * kBlockCells * kCellSize;

} // namespace

// The sides are clamped before the cells are allocated, so a negative side gives an empty grid.
// All cells start movable here, unlike in Load().
TWalkGrid::TWalkGrid(int32_t width, int32_t height)
    : FWidth(std::clamp(width, 0, kMaxSide))
    , FHeight(std::clamp(height, 0, kMaxSide))
    , FBlocked(static_cast<size_t>(FWidth) * FHeight, false)
{
}

TResult<TWalkGrid> TWalkGrid::Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<uint8_t, kHeaderSize> header {};
    // The fields are read even after a short read, as the array is zero-filled; the result is
    // tested together with them below.
    bool read = ReadExactly(in, header);
    TByteReader fields(header);
    int32_t width = fields.I32At(20);
    int32_t height = fields.I32At(24);
    if (!read || !SameMagic(header.data(), "BRVMAP2") || width <= 0 || height <= 0 || width > kMaxSide
        || height > kMaxSide)
        return TError { path.filename().string() + ": not a map file the server can read" };
    TWalkGrid grid(width, height);
    // Start from blocked, so that each cell the file does not supply stays closed to walking.
    std::fill(grid.FBlocked.begin(), grid.FBlocked.end(), true);
    // Blocks follow row by row; a partial block at the right or bottom edge is not stored.
    std::vector<uint8_t> block(kBlockSize);
    // Whole division drops the partial blocks: a width of 100 has two blocks, and columns 80 to 99
    // stay blocked.
    for (int32_t blockY = 0; blockY < height / kBlockCells; ++blockY)
        for (int32_t blockX = 0; blockX < width / kBlockCells; ++blockX) {
            // A file that ends early is no error: the blocks read so far are kept and the rest
            // stays blocked.
            if (!ReadExactly(in, block))
                return grid;
            for (int32_t row = 0; row < kBlockCells; ++row)
                for (int32_t column = 0; column < kBlockCells; ++column) {
                    // Cells lie row by row behind the block header: row 1, column 2 is cell 42, at
                    // 20 + 42 * 12 = 524, with its flags at 535.
                    size_t at
                        = kBlockHeaderSize + (static_cast<size_t>(row) * kBlockCells + column) * kCellSize;
                    grid.SetBlocked(blockX * kBlockCells + column, blockY * kBlockCells + row,
                        (block[at + kFlagsOffset] & kBlockedBits) != 0);
                }
        }
    return grid;
}

// Cells outside the grid are not movable. Inside() must be tested first, since Index() is meant
// for cells within it.
bool TWalkGrid::IsMovable(int32_t x, int32_t y) const { return Inside(x, y) && !FBlocked[Index(x, y)]; }

void TWalkGrid::SetBlocked(int32_t x, int32_t y, bool blocked)
{
    if (Inside(x, y))
        FBlocked[Index(x, y)] = blocked;
}

} // namespace kesto
