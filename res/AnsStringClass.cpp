// The string table reader and its lookup.
#include "res/AnsStringClass.h"

#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "res/detail/FileBytes.h"

#include <algorithm>
#include <array>

namespace kesto {

namespace {

    constexpr size_t kHeaderSize = 12;
    constexpr size_t kCountOffset = 8;
    constexpr size_t kBlockSize = 200;
    constexpr size_t kEntrySize = 2 * kBlockSize;
    constexpr std::string_view kEmptyBlockText = "New Line";

    std::string DecodeBlock(std::span<const uint8_t> block)
    {
        std::array<uint8_t, kBlockSize> bytes;
        std::copy(block.begin(), block.end(), bytes.begin());
        SwapNibbles(bytes);
        auto end = std::find(bytes.begin(), bytes.end(), uint8_t { 0 });
        if (end == bytes.begin())
            return std::string(kEmptyBlockText);
        // A block holds at most 200 bytes, so a text never exceeds the 255 a text may have.
        return std::string(bytes.begin(), end);
    }

} // namespace

void TAnsStringClass::LoadFromFile(TPathResolver& resolver, std::string_view fileName)
{
    auto path = resolver.Find(fileName);
    if (!path || FileSizeOf(*path) < 0)
        return;
    if (auto bytes = detail::ReadFileBytes(*path))
        LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

void TAnsStringClass::LoadFromBytes(std::span<const uint8_t> bytes)
{
    FEntries.clear();
    if (bytes.size() < kHeaderSize)
        return;
    uint32_t count = 0;
    for (size_t i = 0; i < 4; ++i)
        count |= static_cast<uint32_t>(bytes[kCountOffset + i]) << (8 * i);
    // A negative count reads nothing; a count past the end of the file reads the entries that are there.
    size_t available = (bytes.size() - kHeaderSize) / kEntrySize;
    size_t entries = static_cast<int32_t>(count) < 0 ? 0 : std::min<size_t>(count, available);
    FEntries.reserve(entries);
    for (size_t i = 0; i < entries; ++i) {
        auto entry = bytes.subspan(kHeaderSize + i * kEntrySize, kEntrySize);
        TAnsString pair;
        pair.Replacement = DecodeBlock(entry.first(kBlockSize));
        pair.Key = DecodeBlock(entry.subspan(kBlockSize));
        FEntries.push_back(std::move(pair));
    }
}

std::string TAnsStringClass::Translate(std::string_view text) const
{
    auto found
        = std::find_if(FEntries.begin(), FEntries.end(), [&](const TAnsString& e) { return e.Key == text; });
    return found == FEntries.end() ? std::string(text) : found->Replacement;
}

} // namespace kesto
