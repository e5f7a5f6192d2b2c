// Conversion between Big5 (code page 950) bytes and UTF-8, and Big5 texts written as UTF-8 literals.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace kesto {

/// Big5 bytes to UTF-8; a byte sequence that is not Big5 becomes U+FFFD.
std::string Big5ToUtf8(std::string_view big5);

/// UTF-8 to Big5 bytes; a character Big5 lacks, or a broken UTF-8 sequence, becomes "?".
std::string Utf8ToBig5(std::string_view utf8);

/// True when the byte starts a double-byte Big5 character.
constexpr bool IsBig5LeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

/// At most `limit` bytes of the Big5 text, never half of a double-byte character (a lead byte that ends
/// the text counts as one character).
std::string CutBig5(std::string_view text, size_t limit);

namespace detail {

    template <std::size_t N> struct TUtf8Literal {
        char Text[N] {};
        consteval TUtf8Literal(const char (&text)[N]) { std::copy_n(text, N, Text); }
        constexpr std::string_view View() const { return { Text, N - 1 }; }
    };

} // namespace detail

namespace literals {

    /// "使用者"_big5: the Big5 bytes of a UTF-8 source literal, converted once on first use.
    template <detail::TUtf8Literal Literal> const std::string& operator""_big5()
    {
        static const std::string converted = Utf8ToBig5(Literal.View());
        return converted;
    }

} // namespace literals

} // namespace kesto
