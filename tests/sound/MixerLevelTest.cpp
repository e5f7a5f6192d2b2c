// Decibel volumes and pans become mixer levels by their amplitude, not by linear steps.
#include "sound/MixerLevel.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Checks how volumes and pans given in hundredths of a decibel turn into mixer amplitudes.
    // Each row pairs a volume and a pan with the level they must give: the overall volume up to
    // 128, then a left and a right side up to 255. The test compares the whole level from
    // MixerLevel, then checks that MixerVolume, which sees no pan, returns the same volume part.
    struct TLevelCase {
        std::string Name;
        int32_t Volume;
        int32_t Pan;
        TMixLevel Level;
    };

    class MixLevel : public testing::TestWithParam<TLevelCase> { };

    TEST_P(MixLevel, FollowsTheAmplitudeOfTheAttenuation)
    {
        EXPECT_EQ(MixerLevel(GetParam().Volume, GetParam().Pan), GetParam().Level);
        EXPECT_EQ(MixerVolume(GetParam().Volume), GetParam().Level.Volume);
    }

    // Amplitude is 10 to the power of value / 2000, rounded to the nearest step: -2000 gives 128 *
    // 0.1 = 12.8, so 13, and a pan of -500 leaves the right side 255 * 0.562 = 143. Values past
    // either end behave like the end itself.
    INSTANTIATE_TEST_SUITE_P(TMixLevel, MixLevel,
        testing::Values(TLevelCase { "FullCentre", 0, 0, { 128, 255, 255 } },
            TLevelCase { "Minus6dBIsHalf", -600, 0, { 64, 255, 255 } },
            TLevelCase { "DefaultMinus20dBIsATenth", -2000, 0, { 13, 255, 255 } },
            TLevelCase { "Minus40dB", -4000, 0, { 1, 255, 255 } },
            TLevelCase { "Silence", -10000, 0, { 0, 255, 255 } },
            TLevelCase { "BelowSilenceIsSilence", -20000, 0, { 0, 255, 255 } },
            TLevelCase { "AboveFullIsFull", 500, 0, { 128, 255, 255 } },
            TLevelCase { "PanRightAttenuatesTheLeft", 0, 2000, { 128, 26, 255 } },
            TLevelCase { "PanLeftAttenuatesTheRight", 0, -600, { 128, 255, 128 } },
            TLevelCase { "HardRight", 0, 10000, { 128, 0, 255 } },
            TLevelCase { "HardLeft", 0, -10000, { 128, 255, 0 } },
            TLevelCase { "PanPastTheEndIsTheEnd", 0, 30000, { 128, 0, 255 } },
            TLevelCase { "OneCellLeftAtTheDefaultVolume", -2000, -500, { 13, 255, 143 } }),
        test::RowName {});

} // namespace
} // namespace kesto
