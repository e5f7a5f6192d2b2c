// Small string, number and file helpers shared by the windows and the resource readers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

/// Exchanges the high and low four bits of every byte, in place.
void SwapNibbles(std::span<uint8_t> bytes);

/// The decimal value of `text`, or 0 for anything that is not a plain 32-bit decimal number. Never fails.
int32_t StrToIntSafe(std::string_view text);

/// The size of the file in bytes, or -1 when it does not exist or is not a regular file.
int64_t FileSizeOf(const std::filesystem::path& name);

/// Copies the text and a terminating zero byte into `dest`; a text too long for it is cut so the zero
/// byte still fits. An empty `dest` receives nothing.
void StrToBuffer(std::span<char> dest, std::string_view text);

/// Takes what stands before the first `separator` into `head` and removes it and the separator from
/// `text`; without a separator `head` takes the whole text and `text` becomes empty.
void SplitAtText(std::string& text, char separator, std::string& head);

/// Splits `text` at the first `ch` into `left` and `right`; without one, `left` is the whole text and
/// `right` is empty.
void SplitAtChar(std::string_view text, std::string& left, char ch, std::string& right);

/// Compares a file's 8-byte magic field with `magic`, ignoring ASCII case and stopping at the first zero
/// byte: a magic shorter than 8 letters must be followed by a zero byte in the file.
bool SameMagic(const uint8_t* field, std::string_view magic);

/// The text with ASCII capitals made small; the second byte of a double-byte Big5 character is kept.
std::string LowerCaseBig5(std::string_view text);

/// The letter made small when it is an ASCII capital; every other byte as it is.
char AsciiLower(char c);
/// The text with every ASCII capital made small, byte by byte (no regard for double-byte characters).
std::string AsciiLower(std::string_view text);

/// Spaces, tabs and line ends: what Trim takes away unless told otherwise.
inline constexpr std::string_view kBlanks = " \t\r\n";
/// The text without the characters of `blanks` at either end.
std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks);

} // namespace kesto
