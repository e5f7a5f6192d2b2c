// Contact sheet rendering.
#include "tools/ContactSheet.h"

#include "gfx/A2ImageLib.h"

#include <algorithm>
#include <climits>

namespace kesto {

namespace {

    // Draws the images of several libraries into one grid picture. Bounds first measures a box
    // that holds every image around a shared anchor, which gives one cell size for the whole
    // sheet. RenderContactSheet then paints the background and puts image i of each layer into
    // cell i, where PutImage leaves zero pixels out so that lower layers show through.
    constexpr int32_t kMargin = 4;

    // Starts inside out, so the first image measured sets all four sides.
    struct TBounds {
        int32_t Left = INT32_MAX;
        int32_t Top = INT32_MAX;
        int32_t Right = INT32_MIN;
        int32_t Bottom = INT32_MIN;
    };

    /// The box every image covers relative to its anchor.
    TBounds Bounds(std::span<const TA2ImageLib* const> layers, int32_t& count)
    {
        TBounds box;
        count = 0;
        for (const TA2ImageLib* library : layers) {
            count = std::max(count, library->Count());
            for (int32_t i = 0; i < library->Count(); ++i) {
                const TA2Image& image = *library->Items(i);
                box.Left = std::min(box.Left, image.Px());
                box.Top = std::min(box.Top, image.Py());
                box.Right = std::max(box.Right, image.Px() + image.Width());
                box.Bottom = std::max(box.Bottom, image.Py() + image.Height());
            }
        }
        return box;
    }

    // x0 and y0 are the sheet position of the image's top left pixel. Nothing is clipped here; the
    // image fits because its cell was sized from Bounds.
    void PutImage(TPngPixels& sheet, const TA2Image& image, int32_t x0, int32_t y0)
    {
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x) {
                uint16_t color = image.Pixel(x, y);
                if (color != 0)
                    sheet.Pixels[static_cast<size_t>((y0 + y) * sheet.Width + x0 + x)]
                        = color == kA2ShadowMarker ? A2RGB(6, 6, 6) : color;
            }
    }

} // namespace

TPngPixels RenderContactSheet(std::span<const TA2ImageLib* const> layers, int32_t columns)
{
    int32_t count = 0;
    TBounds box = Bounds(layers, count);
    TPngPixels sheet;
    // Without images the box is still inside out and its width would overflow; a column count of 0
    // would divide by zero. The caller gets a sheet without pixels.
    if (count == 0 || columns <= 0)
        return sheet;
    int32_t cellWidth = box.Right - box.Left + 2 * kMargin, cellHeight = box.Bottom - box.Top + 2 * kMargin;
    // Rounds up, so 23 images in 10 columns need 3 rows. With 3 images the sheet then shrinks to 3
    // columns and 1 row.
    int32_t rows = (count + columns - 1) / columns;
    columns = std::min(columns, count);
    sheet.Width = cellWidth * columns;
    sheet.Height = cellHeight * rows;
    sheet.Pixels.resize(static_cast<size_t>(sheet.Width) * static_cast<size_t>(sheet.Height));
    for (int32_t y = 0; y < sheet.Height; ++y)
        for (int32_t x = 0; x < sheet.Width; ++x) {
            // Squares of 8 pixels alternate, and a line runs along the left and top side of each
            // cell.
            bool odd = (x / 8 + y / 8) % 2 == 1, edge = x % cellWidth == 0 || y % cellHeight == 0;
            sheet.Pixels[static_cast<size_t>(y * sheet.Width + x)] = edge ? A2RGB(10, 10, 14)
                : odd                                                     ? A2RGB(18, 18, 18)
                                                                          : A2RGB(21, 21, 21);
        }
    for (int32_t i = 0; i < count; ++i) {
        // Subtracting box.Left keeps the leftmost image inside the margin. With Left = -24 the
        // anchor of cell 0 lies at 4 + 24 = 28, and an image with Px = -24 starts at 4.
        int32_t anchorX = i % columns * cellWidth + kMargin - box.Left;
        int32_t anchorY = i / columns * cellHeight + kMargin - box.Top;
        for (const TA2ImageLib* library : layers)
            if (const TA2Image* image = library->Items(i))
                PutImage(sheet, *image, anchorX + image->Px(), anchorY + image->Py());
    }
    return sheet;
}

} // namespace kesto
