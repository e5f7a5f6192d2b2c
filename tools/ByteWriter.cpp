// TByteWriter.
#include "tools/ByteWriter.h"

#include <fstream>

namespace kesto {

// Appends values to one growing byte vector, low byte first whatever the machine's own byte order.
// SetI32 changes bytes already appended, which lets a size or offset be filled in once it is
// known.
void TByteWriter::U16(uint16_t value)
{
    FBytes.push_back(static_cast<uint8_t>(value));
    FBytes.push_back(static_cast<uint8_t>(value >> 8));
}

void TByteWriter::I32(int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        FBytes.push_back(static_cast<uint8_t>(bits >> shift));
}

void TByteWriter::Magic(std::string_view text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        FBytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void TByteWriter::SetI32(size_t at, int32_t value)
{
    auto bits = static_cast<uint32_t>(value);
    // at() throws std::out_of_range past the end, so a wrong position cannot write outside the
    // vector.
    for (size_t i = 0; i < 4; ++i)
        FBytes.at(at + i) = static_cast<uint8_t>(bits >> (8 * i));
}

bool TByteWriter::Save(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush belongs to the result, because buffered bytes may fail to reach the file only
    // then.
    return file
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))
        && file.flush();
}

} // namespace kesto
