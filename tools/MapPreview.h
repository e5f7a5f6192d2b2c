// Map previews: a stretch of a map drawn from its tile, object and roof libraries, for looking at maps.
#pragma once

#include "gfx/A2Png.h"

#include <filesystem>
#include <string>

namespace kesto {

struct TMapPreviewRequest {
    std::filesystem::path GameDir;
    std::string MapFile;
    std::string TileFile;
    std::string ObjectFile;
    std::string RoofFile;
    int32_t CenterX = 0; ///< the cell in the middle of the picture
    int32_t CenterY = 0;
    int32_t Columns = 24; ///< cells across
    int32_t Rows = 20; ///< cells down
    bool Roofs = true;
};

/// The cells around the centre as the game draws them: ground tiles, overlay tiles, objects row by row
/// (shadow pixels darken what lies below), then roofs from the bottom row up. Nothing when the map
/// cannot be read.
TResult<TPngPixels> RenderMapPreview(const TMapPreviewRequest& request);

} // namespace kesto
