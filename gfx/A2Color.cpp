// Construction of the shade and blend lookup tables.
#include "gfx/A2Color.h"

#include <algorithm>
#include <memory>

namespace kesto {

namespace {

    // Precomputes shade and blend results so that draws only look them up. BuildTables fills the
    // shade tables from the A2Color helpers and the blend tables from Screen and Dodge, which take
    // channels 0..31; A2Tables builds the set once and returns the same one to each caller.
    uint16_t Screen(uint32_t d, uint32_t s)
    {
        uint32_t high = std::max(d, s), low = std::min(d, s);
        return static_cast<uint16_t>(high + (32 - high) * low / 32);
    }

    // s has to stay below 32 or the divisor reaches zero. Capping g at 31 keeps 31 - high from
    // wrapping: d = 8, s = 16 gives g = 16 and the result 23.
    uint16_t Dodge(uint32_t d, uint32_t s)
    {
        uint32_t g = std::min<uint32_t>(d * 32 / (32 - s), 31);
        uint32_t high = std::max(g, s), low = std::min(g, s);
        return static_cast<uint16_t>(high + (31 - high) * low / 31);
    }

    std::unique_ptr<TA2Tables> BuildTables()
    {
        auto tables = std::make_unique<TA2Tables>();
        // A full channel goes from 31 to 26 and then 23; channels up to 4 end at 0.
        for (uint32_t c = 0; c < 65536; ++c)
            tables->DarkenTable[c] = A2ColorSub(A2ColorPercent(static_cast<uint16_t>(c), 85), 3);
        for (uint32_t c = 0; c < 65536; ++c)
            tables->DarkenTable4[c] = A2ColorSub(static_cast<uint16_t>(c), 4);
        for (uint32_t c = 0; c < 65536; ++c)
            tables->DarkenTable5[c] = A2ColorSub(static_cast<uint16_t>(c), 5);
        auto& blend = tables->BlendTables;
        for (uint32_t d = 0; d < 32; ++d)
            for (uint32_t s = 0; s < 32; ++s) {
                size_t at = d * 32 + s;
                blend[0][at] = Screen(d, s);
                blend[1][at] = Dodge(d, s);
                blend[2][at] = std::max<uint16_t>(Screen(d, s), static_cast<uint16_t>(s));
                blend[3][at] = Screen(d, s * 2 / 3);
            }
        return tables;
    }

} // namespace

const TA2Tables& A2Tables()
{
    static const std::unique_ptr<TA2Tables> tables = BuildTables();
    return *tables;
}

} // namespace kesto
