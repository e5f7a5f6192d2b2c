// Map preview rendering.
#include "tools/MapPreview.h"

#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tools/DemoCanvas.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

namespace kesto {

namespace {

    // Draws a stretch of a map onto a canvas and returns its pixels. RenderMapPreview loads the
    // map and its libraries, then paints in layers: ground with overlays, objects, and roofs if
    // wanted. TView turns map cells into canvas pixels for each layer, and DrawSprite puts down
    // the single images. The order of the layers matters, because later sprites cover earlier ones
    // and shadows darken what is already there.
    constexpr int32_t kCellWidth = 32;
    constexpr int32_t kCellHeight = 24;

    /// Draws an image with colour 0 transparent and shadow pixels darkening the canvas.
    void DrawSprite(TDemoCanvas& canvas, const TA2Image& image, int32_t x, int32_t y, bool transparent)
    {
        for (int32_t row = 0; row < image.Height(); ++row)
            for (int32_t column = 0; column < image.Width(); ++column) {
                uint16_t color = image.Pixel(column, row);
                int32_t px = x + image.Px() + column, py = y + image.Py() + row;
                if (color == 0 && transparent)
                    continue;
                // The shift halves all three 5-bit channels at once, and the mask clears the bit
                // each channel would receive from its neighbour. White, 0x7FFF, becomes 0x3FFF and
                // then 0x3DEF, which is 15 in every channel.
                if (color == kA2ShadowMarker && transparent)
                    color = static_cast<uint16_t>((canvas.At(px, py) >> 1) & 0x3DEF);
                canvas.Plot(px, py, color);
            }
    }

    // Maps cell coordinates to canvas pixels, with cell (Left, Top) at 0, 0. Cells left of or
    // above it give negative pixels. It holds only a reference, so the canvas must outlive it.
    struct TView {
        int32_t Left;
        int32_t Top;
        TDemoCanvas& Canvas;
        int32_t X(int32_t cellX) const { return (cellX - Left) * kCellWidth; }
        int32_t Y(int32_t cellY) const { return (cellY - Top) * kCellHeight; }
    };

    void DrawGround(const TView& view, TMap& map, TTileDataList& tiles, int32_t columns, int32_t rows)
    {
        for (int32_t y = view.Top; y < view.Top + rows; ++y)
            for (int32_t x = view.Left; x < view.Left + columns; ++x) {
                TMapCell cell = map.GetCell(x, y);
                // The base tile is drawn opaque, so its colour 0 is plotted as a colour; only the
                // overlay lets colour 0 show the tile below.
                DrawSprite(view.Canvas, tiles.GetTileImage(cell.TileId, cell.TileFrame, 1), view.X(x),
                    view.Y(y), false);
                if (cell.OverId != 0)
                    DrawSprite(view.Canvas, tiles.GetTileImage(cell.OverId, cell.OverFrame, 1), view.X(x),
                        view.Y(y), true);
            }
    }

    /// Objects (or roofs) of every cell; objects extend past their cell, so a margin of cells around the
    /// picture is drawn too.
    template <class TIdOf>
    void DrawObjects(const TView& view, TMap& map, TObjectDataList& objects, int32_t columns, int32_t rows,
        bool bottomUp, TIdOf idOf)
    {
        constexpr int32_t kMargin = 6;
        // With 20 rows, i runs from -6 to 25. Top down that is Top - 6 to Top + 25; bottom up, Top
        // + 19 - i visits the same rows in reverse.
        for (int32_t i = -kMargin; i < rows + kMargin; ++i) {
            int32_t y = bottomUp ? view.Top + rows - 1 - i : view.Top + i;
            for (int32_t x = view.Left - kMargin; x < view.Left + columns + kMargin; ++x) {
                uint16_t id = idOf(map.GetCell(x, y));
                // Id 0 means the cell has nothing in this layer, and an id without an entry in the
                // library is skipped as well.
                if (const TObjectInfo* info = id == 0 ? nullptr : objects.GetObjectInfo(id))
                    DrawSprite(view.Canvas, objects.GetObjectImage(id, ObjectFrame(*info, 0), 1), view.X(x),
                        view.Y(y), true);
            }
        }
    }

} // namespace

TResult<TPngPixels> RenderMapPreview(const TMapPreviewRequest& request)
{
    TPathResolver files(request.GameDir);
    TMap map(files);
    try {
        map.LoadFromFile(request.MapFile, request.CenterX, request.CenterY);
    } catch (const EKesto& error) {
        return TError { request.MapFile + ": " + error.what() };
    }
    // A missing file is recognised by the empty map name after loading, not by an exception, so
    // this test has to follow the load.
    if (map.GetMapName().empty())
        return TError { request.MapFile + ": not found" };
    TTileDataList tiles(files);
    // Roofs use the same list type as objects but come from their own file, so equal ids in the
    // two mean different images.
    TObjectDataList objects(files), roofs(files);
    tiles.LoadFromFile(request.TileFile);
    objects.LoadFromFile(request.ObjectFile);
    roofs.LoadFromFile(request.RoofFile);
    TDemoCanvas canvas(request.Columns * kCellWidth, request.Rows * kCellHeight);
    // With 24 columns and CenterX 100, Left is 88 and the picture covers cells 88 to 111. An even
    // count has one cell more before the centre than after it.
    TView view { request.CenterX - request.Columns / 2, request.CenterY - request.Rows / 2, canvas };
    DrawGround(view, map, tiles, request.Columns, request.Rows);
    DrawObjects(view, map, objects, request.Columns, request.Rows, false,
        [](const TMapCell& cell) { return cell.ObjectId; });
    // Roofs come last so that they cover the objects beneath them.
    if (request.Roofs)
        DrawObjects(view, map, roofs, request.Columns, request.Rows, true,
            [](const TMapCell& cell) { return cell.RoofId; });
    return TPngPixels { canvas.Width(), canvas.Height(), canvas.Pixels() };
}

} // namespace kesto
