// TByteWriter: little-endian building of binary data files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace kesto {

class TByteWriter {
public:
    void U8(uint8_t value) { FBytes.push_back(value); }
    void U16(uint16_t value);
    void I32(int32_t value);
    void Zeros(size_t count) { FBytes.insert(FBytes.end(), count, 0); }
    void Bytes(std::span<const uint8_t> bytes) { FBytes.insert(FBytes.end(), bytes.begin(), bytes.end()); }
    /// The text in a field of `width` bytes, padded with zero bytes (cut when longer).
    void Magic(std::string_view text, size_t width);

    const std::vector<uint8_t>& Data() const { return FBytes; }
    size_t Size() const { return FBytes.size(); }
    /// Sets a 32-bit value at `at`, which must lie 4 bytes within what was written.
    void SetI32(size_t at, int32_t value);
    /// Writes the bytes to a file, replacing it; false when that fails.
    bool SaveTo(const std::filesystem::path& path) const { return Save(path, FBytes); }
    static bool Save(const std::filesystem::path& path, std::span<const uint8_t> bytes);

private:
    std::vector<uint8_t> FBytes;
};

} // namespace kesto
