// Decoding one UTF-8 character at a time, shared by the text-input and font code of the platform.
#pragma once

#include <cstddef>
#include <string_view>

namespace kesto::detail {

/// Decodes the character at `pos` into `ch` and returns the bytes it takes (at least 1). A broken,
/// overlong or out-of-range sequence gives U+FFFD and takes only the bytes that belong to it.
inline size_t DecodeUtf8At(std::string_view text, size_t pos, char32_t& ch)
{
    auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = lead < 0x80 ? 1
        : (lead & 0xE0) == 0xC0 ? 2
        : (lead & 0xF0) == 0xE0 ? 3
        : (lead & 0xF8) == 0xF0 ? 4
                                : 0;
    if (length == 0) {
        ch = U'\uFFFD';
        return 1;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    size_t taken = 1;
    for (; taken < length && pos + taken < text.size(); ++taken) {
        auto next = static_cast<unsigned char>(text[pos + taken]);
        if ((next & 0xC0) != 0x80)
            break;
        value = value << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    bool valid = taken == length && value >= kSmallest[length] && value <= 0x10FFFF
        && !(value >= 0xD800 && value <= 0xDFFF);
    ch = valid ? value : U'\uFFFD';
    return taken;
}

} // namespace kesto::detail
