// Runs a fuzz target without libFuzzer: every seed file, then deterministic mutations of the seeds
// (bit flips, byte changes, cuts, repeats and random bytes), so each test run checks the same inputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
/// A target that keeps state across inputs may define this to free it while the program still runs
/// (static and thread-local objects it uses may be gone once main returns).
extern "C" __attribute__((weak)) void KestoFuzzTearDown();

namespace {

using TBytes = std::vector<uint8_t>;

struct TRandom {
    uint64_t State = 0x9E3779B97F4A7C15ull;
    uint32_t Next()
    {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return static_cast<uint32_t>(State >> 11);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : Next() % n; }
};

std::vector<TBytes> ReadSeeds(const std::filesystem::path& folder)
{
    std::vector<TBytes> seeds;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty())
        seeds.emplace_back();
    return seeds;
}

void Mutate(TBytes& bytes, TRandom& random)
{
    switch (random.Below(6)) {
    case 0:
        if (!bytes.empty())
            bytes[random.Below(bytes.size())] ^= static_cast<uint8_t>(1u << random.Below(8));
        break;
    case 1:
        if (!bytes.empty())
            bytes[random.Below(bytes.size())] = static_cast<uint8_t>(random.Next());
        break;
    case 2:
        bytes.resize(random.Below(bytes.size() + 1));
        break;
    case 3: {
        size_t at = random.Below(bytes.size() + 1);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), random.Below(64) + 1,
            static_cast<uint8_t>(random.Next()));
        break;
    }
    case 4:
        for (size_t n = random.Below(32) + 1; n > 0; --n)
            bytes.push_back(static_cast<uint8_t>(random.Next()));
        break;
    default: {
        // Interesting values at a random place: lengths and counts at their edges.
        static const uint8_t edges[] = { 0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF };
        if (!bytes.empty())
            bytes[random.Below(bytes.size())] = edges[random.Below(sizeof edges)];
        break;
    }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SEED-FOLDER RUNS\n", argv[0]);
        return 2;
    }
    std::vector<TBytes> seeds = ReadSeeds(argv[1]);
    long runs = std::strtol(argv[2], nullptr, 10);
    for (const TBytes& seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
    TRandom random;
    for (long i = 0; i < runs; ++i) {
        TBytes input = seeds[random.Below(seeds.size())];
        for (size_t n = random.Below(4) + 1; n > 0; --n)
            Mutate(input, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    if (KestoFuzzTearDown != nullptr)
        KestoFuzzTearDown();
    std::printf("%zu seeds and %ld mutations ran without a fault\n", seeds.size(), runs);
    return 0;
}
