// TWalkGrid: which cells of the demo map may be stepped on, read from the map file's blocked flags.
#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kesto {

/// The whole map as one bit per cell (the client keeps only a window around the player; the server
/// needs every cell). Cells outside the map are never movable.
class TWalkGrid {
public:
    /// The largest map side the server accepts; larger headers are refused rather than allocated.
    static constexpr int32_t kMaxSide = 4096;

    /// An open grid: every cell movable.
    TWalkGrid(int32_t width, int32_t height);

    /// Reads a "BRVMAP2" map file. A block the file lacks counts as blocked.
    static TResult<TWalkGrid> Load(const std::filesystem::path& path);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool IsMovable(int32_t x, int32_t y) const;
    void SetBlocked(int32_t x, int32_t y, bool blocked);

private:
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * FWidth + x; }

    int32_t FWidth;
    int32_t FHeight;
    std::vector<bool> FBlocked;
};

} // namespace kesto
