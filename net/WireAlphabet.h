// TWireAlphabet: the shuffled 64-character alphabet of the 3-to-4 wire encoding.
#pragma once

#include "platform/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

/// The constants of the generator that shuffles the alphabet; both ends of a connection use the same.
struct TGeneratorConstants {
    int32_t Multiplier = 0;
    int32_t Increment = 0;
    int32_t Modulus = 0;
    int32_t Seed = 0;
};

/// A permutation of the 64 characters ";" (59) through "z" (122): Encode maps a 6-bit value to its
/// character, Decode maps a character back. Built once and never changed.
class TWireAlphabet {
public:
    static constexpr uint8_t kFirstChar = 59;
    static constexpr uint8_t kLastChar = 122;
    static constexpr int kSize = 64;

    /// Shuffles the values 0..63 with the generator, in wrapping 32-bit signed arithmetic with remainders
    /// truncated toward zero. Refuses constants whose state turns negative (a negative remainder would
    /// index the list before its start) and a modulus of 0.
    static TResult<TWireAlphabet> FromGenerator(const TGeneratorConstants& constants);
    /// The encode table given as its 64 characters in order; each of ";".."z" exactly once.
    static TResult<TWireAlphabet> FromText(std::string_view characters);

    /// `value` must be 0..63.
    uint8_t Encode(uint8_t value) const { return FEncode[value & 63]; }
    /// The 6-bit value of a character, or -1 for a character outside ";".."z".
    int Decode(uint8_t character) const { return FDecode[character]; }
    /// The 64 characters of the encode table in order.
    std::string Text() const;

private:
    TWireAlphabet() = default;
    void Assign(int index, uint8_t value);

    std::array<uint8_t, kSize> FEncode {};
    std::array<int8_t, 256> FDecode {};
};

} // namespace kesto
