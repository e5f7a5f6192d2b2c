// MD5 digests as lower-case hexadecimal text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace kesto {

/// The MD5 digest of the bytes, as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::span<const uint8_t> bytes);

/// The MD5 digest of a whole file, read in pieces; nothing when it cannot be read.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

} // namespace kesto
