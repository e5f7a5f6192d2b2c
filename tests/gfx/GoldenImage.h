// Comparison of a composed image with its golden PNG under tests/fixtures/golden/<suite>/.
#pragma once

#include "gfx/A2Img.h"

#include <string_view>

namespace kesto::test {

/// Checks the image's decoded pixels against <suite>/<name>.png; on a mismatch writes <name>.actual.png
/// beside it. Run the test binary with --update-golden to write the golden file instead (then review it).
void ExpectMatchesGolden(const TA2Image& image, std::string_view suite, std::string_view name);

} // namespace kesto::test
