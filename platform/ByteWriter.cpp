// TByteWriter.
#include "platform/ByteWriter.h"

#include "platform/Errors.h"

#include <fstream>

namespace kesto {

// Builds little-endian data in the vector FBytes points to and writes finished bytes to disk.
// Appending grows the vector, while placing only overwrites. A field to be filled in later must
// therefore first be appended at its full size.
void TByteWriter::Append(uint64_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        FBytes->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void TByteWriter::Place(size_t at, uint64_t value, size_t size)
{
    KESTO_ASSERT(at <= FBytes->size() && size <= FBytes->size() - at);
    for (size_t i = 0; i < size; ++i)
        (*FBytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void TByteWriter::Text(std::string_view text)
{
    // Byte by byte: g++ 12 at -O3 warns falsely about a range insert into a freshly reserved vector.
    for (char c : text)
        FBytes->push_back(static_cast<uint8_t>(c));
}

void TByteWriter::Magic(std::string_view text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        FBytes->push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

bool TByteWriter::Save(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush comes before the result is taken, so an error that shows up only when buffered
    // bytes are written out also gives false.
    return file
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))
        && file.flush();
}

} // namespace kesto
