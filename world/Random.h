// TRandom: the seedable random numbers of the world (camera shake, weather), so tests can repeat a run.
#pragma once

#include <cstdint>
#include <random>

namespace kesto {

/// A 32-bit Mersenne twister with a range mapping that is the same on every standard library, so a seed
/// gives the same numbers in every build.
class TRandom {
public:
    static constexpr uint32_t kDefaultSeed = 5489;

    explicit TRandom(uint32_t seed = kDefaultSeed)
        : FEngine(seed)
    {
    }

    void Seed(uint32_t seed) { FEngine.seed(seed); }

    /// A number 0 .. range - 1; 0 when the range is empty (range <= 0).
    int32_t Next(int32_t range)
    {
        if (range <= 0)
            return 0;
        return static_cast<int32_t>((static_cast<uint64_t>(FEngine()) * static_cast<uint32_t>(range)) >> 32);
    }

private:
    std::mt19937 FEngine;
};

} // namespace kesto
