// TByteWriter: little-endian building of binary data.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace kesto {

/// Appends little-endian integers, bytes and text to a byte vector, or places integers into what was
/// written. The vector is the writer's own, or the caller's when one is given (the writer then appends
/// to what it already holds).
class TByteWriter {
public:
    TByteWriter()
        : FBytes(&FOwn)
    {
    }
    explicit TByteWriter(std::vector<uint8_t>& target)
        : FBytes(&target)
    {
    }
    TByteWriter(const TByteWriter&) = delete;
    TByteWriter& operator=(const TByteWriter&) = delete;

    /// Appends the sizeof(T) bytes of `value`, lowest first.
    template <std::integral T> void Int(T value) { Append(static_cast<uint64_t>(value), sizeof(T)); }
    void U8(uint8_t value) { Int(value); }
    void U16(uint16_t value) { Int(value); }
    void U32(uint32_t value) { Int(value); }
    void I16(int16_t value) { Int(value); }
    void I32(int32_t value) { Int(value); }
    void Zeros(size_t count) { FBytes->insert(FBytes->end(), count, 0); }
    void Bytes(std::span<const uint8_t> bytes) { FBytes->insert(FBytes->end(), bytes.begin(), bytes.end()); }
    /// The bytes of the text, no terminating zero.
    void Text(std::string_view text);
    /// The text in a field of `width` bytes, padded with zero bytes (cut when longer).
    void Magic(std::string_view text, size_t width);

    /// Places `value` at `at`, which must lie sizeof(T) bytes within what was written.
    template <std::integral T> void IntAt(size_t at, T value)
    {
        Place(at, static_cast<uint64_t>(value), sizeof(T));
    }
    void SetU32(size_t at, uint32_t value) { IntAt(at, value); }
    void SetI32(size_t at, int32_t value) { IntAt(at, value); }

    const std::vector<uint8_t>& Data() const { return *FBytes; }
    size_t Size() const { return FBytes->size(); }
    /// Writes the bytes to a file, replacing it; false when that fails.
    bool SaveTo(const std::filesystem::path& path) const { return Save(path, *FBytes); }
    static bool Save(const std::filesystem::path& path, std::span<const uint8_t> bytes);

private:
    void Append(uint64_t value, size_t size);
    void Place(size_t at, uint64_t value, size_t size);

    std::vector<uint8_t> FOwn;
    std::vector<uint8_t>* FBytes;
};

} // namespace kesto
