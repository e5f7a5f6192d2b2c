// Golden-image comparison for the graphics tests.
#include "tests/gfx/GoldenImage.h"

#include "gfx/A2Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace kesto::test {

namespace {

    bool UpdateRequested()
    {
        auto args = testing::internal::GetArgvs();
        return std::find(args.begin(), args.end(), "--update-golden") != args.end();
    }

} // namespace

void ExpectMatchesGolden(const TA2Image& image, std::string_view suite, std::string_view name)
{
    std::filesystem::path folder = std::filesystem::path(KESTO_FIXTURES_DIR) / "golden" / suite;
    std::filesystem::path golden = folder / (std::string(name) + ".png");
    if (UpdateRequested()) {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(SavePng(image, golden)) << golden;
        return;
    }
    auto expected = LoadPng(golden);
    ASSERT_TRUE(expected.Ok()) << expected.Error() << " (run with --update-golden to create it)";
    const TPngPixels& want = expected.Value();
    // Colours are compared as a frame shows them: the top bit of a pixel (set by colours such as the
    // edits' default 0xFFFF) is not part of the colour and a PNG does not keep it.
    auto shown = [](uint16_t a, uint16_t b) { return (a & 0x7FFF) == (b & 0x7FFF); };
    bool same = want.Width == image.Width() && want.Height == image.Height()
        && std::equal(
            want.Pixels.begin(), want.Pixels.end(), image.Bits().begin(), image.Bits().end(), shown);
    if (!same) {
        std::filesystem::path actual = folder / (std::string(name) + ".actual.png");
        SavePng(image, actual);
        ADD_FAILURE() << "differs from " << golden << "; see " << actual;
    }
}

} // namespace kesto::test
