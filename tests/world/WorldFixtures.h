// A small game folder for the world tests: a map with a path, flowers, trees and a roofed house, its
// tile, object and roof libraries, and rain and snow pictures.
#pragma once

#include "gfx/A2Font.h"
#include "gfx/A2TextBitmap.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/gfx/FakeGlyphs.h"
#include "tests/support/TempDir.h"
#include "world/BackScrn.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kesto::test {

/// The text services a back screen draws with: glyphs of known shapes (solid blocks 5 pixels wide
/// advancing 7, see TFakeGlyphs).
struct TTestText {
    TFakeGlyphs Glyphs;
    TA2FontClass Fonts { Glyphs };
    TA2TextBitmap TextBitmap { Fonts };
};

/// The objects that load and draw a map from a temporary game folder: resolver, test clock, back screen,
/// the map and its tile, object and roof libraries.
struct TMapRig {
    TTempDir Dir;
    TPathResolver Files { Dir.Path() };
    TTestClock Clock;
    TTestText Text;
    TBackScreen Screen { Clock, Text.Fonts, Text.TextBitmap };
    TMap Map { Files };
    TTileDataList Tiles { Files };
    TObjectDataList Objects { Files };
    TObjectDataList Roofs { Files };
};

/// Ids in the fixture libraries.
inline constexpr uint16_t kGrassTile = 1;
inline constexpr uint16_t kPathTile = 2;
inline constexpr uint16_t kFlowerTile = 3; ///< an overlay: colour 0 around the flowers
inline constexpr uint16_t kWaterTile = 4; ///< two frames
inline constexpr uint16_t kTreeObject = 1;
inline constexpr uint16_t kFountainObject = 2; ///< animated, three frames of 20 ticks
inline constexpr uint16_t kRoofPiece = 1;
inline constexpr uint16_t kRoofEave = 2; ///< the lowest roof row, with a shadow band below it

/// The fixture map's size and the cell the views centre on.
inline constexpr int32_t kFixtureMapCells = 80;
inline constexpr int32_t kFixtureCenterX = 20;
inline constexpr int32_t kFixtureCenterY = 20;

/// The fixture map's cells, row by row: grass, a path along row 20 and column 14, flowers, water, trees,
/// and a house of cells 22..26 x 15..18 marked under a roof.
std::vector<TMapCell> FixtureCells();

/// Writes "demo.map", "demotil.til", "demoobj.obj", "demorof.obj" into `dir`.
void WriteFixtureWorld(const std::filesystem::path& dir);

/// Writes "ect/rain.brv" (a streak and two splash pictures) and "ect/snow.brv" (one flake) into `dir`.
void WriteWeatherLibraries(const std::filesystem::path& dir);

} // namespace kesto::test
