// Building the wire alphabet from the generator or from its written form.
#include "net/WireAlphabet.h"

#include <vector>

namespace kesto {

namespace {

    /// One generator step: the product and the sum wrap at 32 bits, the remainder takes the sign of the
    /// dividend. The remainder is taken in 64 bits so that INT32_MIN mod -1 cannot trap.
    int32_t Advance(int32_t state, const TGeneratorConstants& c)
    {
        uint32_t wrapped = static_cast<uint32_t>(state) * static_cast<uint32_t>(c.Multiplier)
            + static_cast<uint32_t>(c.Increment);
        int64_t dividend = static_cast<int32_t>(wrapped);
        return static_cast<int32_t>(dividend % c.Modulus);
    }

} // namespace

void TWireAlphabet::Assign(int index, uint8_t value)
{
    FEncode[static_cast<size_t>(index)] = static_cast<uint8_t>(value + kFirstChar);
    FDecode[static_cast<size_t>(value + kFirstChar)] = static_cast<int8_t>(index);
}

TResult<TWireAlphabet> TWireAlphabet::FromGenerator(const TGeneratorConstants& constants)
{
    if (constants.Modulus == 0)
        return TError { "the generator modulus is 0" };
    TWireAlphabet alphabet;
    alphabet.FDecode.fill(-1);
    std::vector<uint8_t> left;
    for (int v = 0; v < kSize; ++v)
        left.push_back(static_cast<uint8_t>(v));
    int32_t state = constants.Seed;
    for (int i = 0; i < kSize; ++i) {
        state = Advance(state, constants);
        if (state < 0)
            return TError { "the generator state turns negative at step " + std::to_string(i) };
        auto at = left.begin() + state % static_cast<int32_t>(left.size());
        alphabet.Assign(i, *at);
        left.erase(at);
    }
    return alphabet;
}

TResult<TWireAlphabet> TWireAlphabet::FromText(std::string_view characters)
{
    if (characters.size() != kSize)
        return TError { "the alphabet has " + std::to_string(characters.size()) + " characters, not 64" };
    TWireAlphabet alphabet;
    alphabet.FDecode.fill(-1);
    for (int i = 0; i < kSize; ++i) {
        auto c = static_cast<uint8_t>(characters[static_cast<size_t>(i)]);
        if (c < kFirstChar || c > kLastChar)
            return TError { "the alphabet holds a character outside ';'..'z'" };
        if (alphabet.FDecode[c] >= 0)
            return TError { std::string("the alphabet holds '") + static_cast<char>(c) + "' twice" };
        alphabet.Assign(i, static_cast<uint8_t>(c - kFirstChar));
    }
    return alphabet;
}

std::string TWireAlphabet::Text() const { return std::string(FEncode.begin(), FEncode.end()); }

} // namespace kesto
