// Drawing the map view (tiles and roofs for a full view) against plain blits of the same cells and a
// memcpy of the frame.
#include "gfx/A2Font.h"
#include "gfx/A2Img.h"
#include "gfx/A2TextBitmap.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tools/MapFileWriter.h"
#include "tools/WorldLibraryWriter.h"
#include "world/BackScrn.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace kesto;

constexpr int32_t kTileCells = 23 * 19;

/// The map view draws no text.
class TNoGlyphs final : public IGlyphRenderer {
public:
    std::optional<TGlyphBitmap> RenderChar(std::string_view, char32_t, int) override { return std::nullopt; }
};

std::vector<uint16_t> Pixels(size_t count, uint32_t seed)
{
    std::vector<uint16_t> pixels(count);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = static_cast<uint16_t>(((i + seed) * 2654435761u >> 17 & 0x7FFF) | 1);
    return pixels;
}

/// A folder with an 80 x 80 map: every cell has ground, every third an overlay, a quarter of the cells
/// a roof piece (a roofed village), as a busy town map looks.
class TWorldFolder {
public:
    TWorldFolder()
        : FPath(std::filesystem::temp_directory_path() / ("kesto-world-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(FPath);
        std::vector<TMapCell> cells(80 * 80);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i].TileId = static_cast<uint16_t>(1 + i % 8);
            cells[i].TileFrame = static_cast<uint8_t>(i % 2);
            cells[i].OverId = i % 3 == 0 ? 9 : 0;
            cells[i].RoofId = i % 4 == 0 ? static_cast<uint16_t>(1 + i % 2) : 0;
        }
        WriteMapFile(FPath / "b.map", 80, 80, cells);
        std::vector<TTileEntryData> tiles;
        for (int32_t id = 1; id <= 8; ++id)
            tiles.push_back({ id, 1, 1, 2, 32, 24, Pixels(2 * 32 * 24, static_cast<uint32_t>(id)) });
        auto overlay = Pixels(32 * 24, 99);
        for (size_t i = 0; i < overlay.size(); i += 2)
            overlay[i] = 0;
        tiles.push_back({ 9, 1, 1, 1, 32, 24, overlay });
        WriteTileLibrary(FPath / "b.til", tiles);
        std::vector<TObjectEntryData> roofs { { 1, 0, 1, 32, 36, 0, -12, 0, Pixels(32 * 36, 5) },
            { 2, 0, 1, 32, 36, 0, -12, 0, Pixels(32 * 36, 6) } };
        WriteObjectLibrary(FPath / "b.obj", roofs);
    }
    ~TWorldFolder() { std::filesystem::remove_all(FPath); }

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

void BM_DrawTilesAndRoofs(benchmark::State& state)
{
    TWorldFolder folder;
    TPathResolver files(folder.Path());
    TTestClock clock;
    TNoGlyphs glyphs;
    TA2FontClass fonts(glyphs);
    TA2TextBitmap textBitmap(fonts);
    TBackScreen screen(clock, fonts, textBitmap);
    TMap map(files);
    TTileDataList tiles(files);
    TObjectDataList roofs(files);
    tiles.LoadFromFile("b.til");
    roofs.LoadFromFile("b.obj");
    map.LoadFromFile("b.map", 40, 40);
    map.SetCenter(40, 40);
    screen.SetCamera(40 * 32, 40 * 24);
    for (auto _ : state) {
        map.DrawTiles(screen, tiles, 1);
        map.DrawRoofs(screen, roofs, 1);
        benchmark::DoNotOptimize(screen.Surface().Bits().data());
    }
}
BENCHMARK(BM_DrawTilesAndRoofs);

/// The same cells as prepared images: one opaque ground blit, one transparent overlay blit for every
/// third cell, and a quarter of the 23 x 33 roof cells drawn with shade.
void BM_BaselineCellBlits(benchmark::State& state)
{
    TA2Image surface(640, 480, 0, 0);
    TA2Image tile(32, 24, 0, 0), overlay(32, 24, 0, 0), roof(32, 36, 0, -12);
    auto fill = [](TA2Image& image, uint32_t seed) {
        auto pixels = Pixels(image.Bits().size(), seed);
        std::copy(pixels.begin(), pixels.end(), image.Bits().begin());
    };
    fill(tile, 1);
    fill(overlay, 2);
    fill(roof, 3);
    for (auto _ : state) {
        for (int32_t i = 0; i < kTileCells; ++i) {
            int32_t x = i % 23 * 32 - 128, y = i / 23 * 24 - 35;
            surface.DrawImage(&tile, x, y, false);
            if (i % 3 == 0)
                surface.DrawImage(&overlay, x, y, true);
        }
        for (int32_t i = 0; i < 23 * 33; i += 4)
            surface.DrawImageShade(
                &roof, i % 23 * 32 - 128, i / 23 * 24 - 47, kA2ShadowMarker, A2Tables().DarkenTable);
        benchmark::DoNotOptimize(surface.Bits().data());
    }
}
BENCHMARK(BM_BaselineCellBlits);

void BM_BaselineMemcpyFrame(benchmark::State& state)
{
    std::vector<uint16_t> from = Pixels(640 * 480, 1), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_BaselineMemcpyFrame);

} // namespace
