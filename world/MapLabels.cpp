// TMapLabels: the place names the server sends for the cells of one map, drawn on the ground.
#include "world/MapLabels.h"

#include "gfx/A2Color.h"
#include "gfx/A2Img.h"
#include "gfx/A2Text.h"
#include "net/WorldRecords.h"
#include "platform/Big5.h"
#include "world/BackScrn.h"
#include "world/Geometry.h"
#include "world/clmap.h"

namespace kesto {

using namespace kesto::literals;

namespace {

    // Draws server-sent place names at fixed cells of one map. SetLabels stores the texts, and
    // DrawCell, called for a cell, looks it up in a constant table whose row number is also the
    // index of the text. The text is drawn into a temporary image, which then goes to the screen
    // at the cell's corner.
    struct TLabelPlace {
        int32_t CellX;
        int32_t CellY;
        int32_t Size;
        int32_t Spacing;
        TTextDirection Direction;
        int32_t OffsetX;
        int32_t OffsetY;
    };

    constexpr auto V = TTextDirection::Vertical;
    // Row i places text i, so reordering rows moves names to other cells. A row left out would
    // still compile, as a zeroed entry for cell (0, 0).
    constexpr std::array<TLabelPlace, TMapLabels::kCount> kPlaces = { {
        { 529, 678, 16, 3, V, 10, 0 },
        { 663, 245, 14, 1, V, 8, 20 },
        { 653, 756, 14, 1, V, 8, 12 },
        { 821, 623, 18, 1, V, 4, 14 },
        { 698, 519, 14, 1, TTextDirection::Horizontal, 1, 3 },
        { 255, 221, 10, 1, V, 8, 17 },
        { 654, 702, 11, 1, V, 10, 6 },
        { 383, 619, 16, 1, V, 6, 20 },
        { 389, 387, 16, 1, V, 6, -2 },
        { 570, 311, 14, 1, V, 8, 6 },
    } };

    constexpr uint16_t kLabelColor = A2RGB(0, 31, 31);
    constexpr int32_t kLabelCells = 3;

} // namespace

void TMapLabels::SetLabels(const TSmMapLabels& message) { FTexts = message.Labels; }

void TMapLabels::DrawCell(
    TBackScreen& screen, TA2FontClass& fonts, const TMap& map, int32_t x, int32_t y) const
{
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        const TLabelPlace& place = kPlaces[i];
        // The cell and text are checked first, so the image is built only for a cell that has a
        // label to show.
        if (place.CellX != x || place.CellY != y || FTexts[i].empty())
            continue;
        if (map.GetMapName() != "south.map")
            return;
        TA2Image image(kImageSize, kImageSize, 0, 0);
        TSpacedText layout { .FontName = "楷體_GB2312"_big5,
            .Size = place.Size,
            .Style = TFontStyle::Bold,
            .Direction = place.Direction,
            .Spacing = place.Spacing,
            .Cells = kLabelCells };
        A2TextOutSpaced(fonts, image, place.OffsetX, place.OffsetY, kLabelColor, FTexts[i], layout);
        // The image corner is the cell's corner, (16928, 16272) for cell (529, 678); the row's
        // offsets have already shifted the text inside the image.
        screen.DrawPlain(&image, kCellWidth * x, kCellHeight * y, true);
    }
}

} // namespace kesto
