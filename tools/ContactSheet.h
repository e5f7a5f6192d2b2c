// Contact sheets: the images of image libraries laid out in a grid, for looking at art.
#pragma once

#include "gfx/A2Png.h"

#include <span>

namespace kesto {

class TA2ImageLib;

/// Image i of every library drawn over one another (first library at the bottom) in cell i of a grid of
/// `columns` cells, each image placed by its offset from the cell's common anchor, on a checked
/// background; shadow pixels show as dark grey. Cells run as far as the longest library.
TPngPixels RenderContactSheet(std::span<const TA2ImageLib* const> layers, int32_t columns);

} // namespace kesto
