// TMapLabels: the place names the server sends for the cells of one map, drawn on the ground.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

class TA2FontClass;
class TBackScreen;
class TMap;
struct TSmMapLabels;

/// Ten label texts; only the map "south.map" (in any spelling) has cells for them.
class TMapLabels {
public:
    static constexpr int32_t kCount = 10;
    /// Side of the image a label is drawn into.
    static constexpr int32_t kImageSize = 300;

    void SetLabels(const TSmMapLabels& message);
    void Clear() { FTexts.fill({}); }
    const std::string& Text(int32_t index) const { return FTexts[static_cast<size_t>(index)]; }

    /// Draws the label that belongs to cell (x, y), if any, at world (32x, 24y).
    void DrawCell(TBackScreen& screen, TA2FontClass& fonts, const TMap& map, int32_t x, int32_t y) const;

private:
    std::array<std::string, kCount> FTexts {};
};

} // namespace kesto
