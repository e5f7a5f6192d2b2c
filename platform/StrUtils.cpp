// Small string, number and file helpers.
#include "platform/StrUtils.h"

#include "platform/Big5.h"

#include <algorithm>
#include <system_error>

namespace kesto {

void SwapNibbles(std::span<uint8_t> bytes)
{
    // The shift works on an int, and the cast drops the bits above the byte: 0x3A becomes 0xA3. A
    // second pass restores the original.
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>((byte << 4) | (byte >> 4));
}

int32_t StrToIntSafe(std::string_view text)
{
    // The length limit also bounds negative numbers: a minus and nine digits fit, so -999999999 is
    // the lowest value returned.
    if (text.empty() || text.size() > 10 || text == "-")
        return 0;
    // Ten characters starting "2".."9" then "1".."9" are above 2^31 - 1 (or at it: 2147483647 is also
    // refused by this rule).
    if (text.size() == 10 && text[0] > '1' && text[1] > '0')
        return 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        bool leadingMinus = text[i] == '-' && i == 0;
        if (!digit && !leadingMinus)
            return 0;
    }
    bool negative = text[0] == '-';
    // Ten digits can exceed 32 bits, so the sum is kept in 64.
    int64_t value = 0;
    for (char c : text.substr(negative ? 1 : 0))
        value = value * 10 + (c - '0');
    if (negative)
        value = -value;
    // Catches what the ten-character rule lets through: "3000000000" has 0 as its second digit and
    // is stopped here.
    if (value > INT32_MAX || value < INT32_MIN)
        return 0;
    return static_cast<int32_t>(value);
}

int64_t FileSizeOf(const std::filesystem::path& name)
{
    std::error_code error;
    auto size = std::filesystem::file_size(name, error);
    // The error_code overload reports failure here instead of throwing.
    if (error)
        return -1;
    return static_cast<int64_t>(size);
}

void StrToBuffer(std::span<char> dest, std::string_view text)
{
    if (dest.empty())
        return;
    // One byte is reserved for the zero: a dest of 8 takes at most 7 characters.
    size_t length = std::min(text.size(), dest.size() - 1);
    std::copy_n(text.data(), length, dest.data());
    dest[length] = '\0';
}

void SplitAtText(std::string& text, char separator, std::string& head)
{
    size_t at = text.find(separator);
    if (at == std::string::npos) {
        head = std::move(text);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        text.clear();
        return;
    }
    head = text.substr(0, at);
    text.erase(0, at + 1);
}

void SplitAtChar(std::string_view text, std::string& left, char ch, std::string& right)
{
    size_t at = text.find(ch);
    if (at == std::string_view::npos) {
        left = std::string(text);
        right.clear();
        return;
    }
    // Left is written before right is cut out, so text must not be a view into left.
    left = std::string(text.substr(0, at));
    right = std::string(text.substr(at + 1));
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

std::string_view Trim(std::string_view text, std::string_view blanks)
{
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists here, so the second search succeeds: " ab " gives 1 and 2, thus
    // length 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameMagic(const uint8_t* field, std::string_view magic)
{
    for (size_t i = 0; i < 8; ++i) {
        char expected = i < magic.size() ? magic[i] : '\0';
        if (AsciiLower(static_cast<char>(field[i])) != AsciiLower(expected))
            return false;
        // Both sides ended together, so the bytes after the zero are not compared.
        if (expected == '\0')
            return true;
    }
    return true;
}

std::string LowerCaseBig5(std::string_view text)
{
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        // The second byte can have the value of an ASCII capital, and changing it would make
        // another character. A lead byte at the very end simply ends the loop.
        if (IsBig5LeadByte(static_cast<unsigned char>(out[i])))
            ++i;
        else
            out[i] = AsciiLower(out[i]);
    }
    return out;
}

} // namespace kesto
