// The wave library index and the play operation over loose files and library entries.
#include "sound/BRWaveLib.h"

#include "platform/ByteReader.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace kesto {

namespace {

    // The file header is the 4-byte magic and a 4-byte count. Each entry header is a 33-byte name,
    // a 4-byte size at byte 33, and 4 more bytes that are not read here: 33 + 4 + 4 = 41.
    constexpr size_t kLibHeaderSize = 8;
    constexpr size_t kEntryHeaderSize = 41;
    constexpr size_t kEntryNameSize = 33;

    bool IsMagic(std::span<const uint8_t> header)
    {
        return AsciiLower(TByteReader(header).TextAt(0, 4)) == "brw0";
    }

    bool IsRegularFile(const std::filesystem::path& path)
    {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }

} // namespace

std::vector<TWaveLibEntry> ReadWaveLibIndex(std::istream& stream)
{
    std::vector<TWaveLibEntry> index;
    std::array<uint8_t, kLibHeaderSize> header {};
    if (!ReadExactly(stream, header) || !IsMagic(header))
        return index;
    auto count = TByteReader(header).I32At(4);
    int64_t offset = kLibHeaderSize;
    // The count is signed, so 0 or a negative value gives an empty index.
    for (int32_t i = 0; i < count; ++i) {
        std::array<uint8_t, kEntryHeaderSize> bytes {};
        if (!ReadExactly(stream, bytes))
            break;
        TByteReader entry(bytes);
        uint32_t size = entry.U32At(kEntryNameSize);
        // With a first entry of size 100, its data starts at 8 + 41 = 49, the next header at 149,
        // and that entry's data at 190.
        offset += kEntryHeaderSize;
        // The Big5 name: its bytes up to the first zero, at most the whole field.
        index.push_back({ std::string(entry.TextAt(0, kEntryNameSize)), offset });
        offset += size;
        // A seek past the end of a file can succeed; the next ReadExactly then fails and ends the
        // index.
        if (!stream.seekg(offset))
            break;
    }
    return index;
}

TBRWaveLib::TBRWaveLib(TPathResolver& resolver, const IClock& clock, IAudioDevice* device)
    : FResolver(resolver)
    , FEffectSounds(clock)
{
    FEffectSounds.CreateEffectSounds(device);
}

void TBRWaveLib::OpenLibrary(std::string_view fileName)
{
    auto path = FResolver.Find(fileName);
    if (!path || !IsRegularFile(*path))
        return;
    // The path is kept because the stream closes here; PlayFromLibrary opens the file again to
    // load a sound.
    FFileName = *path;
    std::ifstream file(FFileName, std::ios::binary);
    FIndex = ReadWaveLibIndex(file);
}

std::optional<int64_t> TBRWaveLib::FindEntry(std::string_view name) const
{
    auto found
        = std::find_if(FIndex.begin(), FIndex.end(), [&](const auto& entry) { return entry.Name == name; });
    if (found == FIndex.end())
        return std::nullopt;
    return found->Offset;
}

void TBRWaveLib::PlaySound(std::string_view name, int32_t pan, int32_t volume)
{
    if (!FEffectSounds.Ok())
        return;
    // The name comes from the server: the resolver refuses anything that would leave the game folder.
    std::string key = ".\\wav\\" + std::string(name);
    // The loose file is looked up on each call and wins over the library. Its key keeps the folder
    // prefix, so a loose sound and a library sound of the same name are held apart once loaded.
    if (auto loose = FResolver.Find(key); loose && IsRegularFile(*loose))
        PlayLoose(key, *loose, pan, volume);
    else
        PlayFromLibrary(name, pan, volume);
}

void TBRWaveLib::PlayLoose(
    const std::string& key, const std::filesystem::path& file, int32_t pan, int32_t volume)
{
    if (!FEffectSounds.IsLoaded(key)) {
        std::ifstream stream(file, std::ios::binary);
        if (!stream)
            return;
        FEffectSounds.LoadEffectSound(key, stream);
    }
    FEffectSounds.PlayEffectSound(key, pan, volume);
}

void TBRWaveLib::PlayFromLibrary(std::string_view name, int32_t pan, int32_t volume)
{
    auto offset = FindEntry(name);
    if (!offset)
        return;
    // The index keeps no size, so the loader gets a stream that starts at the wave data but is not
    // cut off at the entry's end.
    if (!FEffectSounds.IsLoaded(name)) {
        std::ifstream stream(FFileName, std::ios::binary);
        if (!stream || !stream.seekg(*offset))
            return;
        FEffectSounds.LoadEffectSound(name, stream);
    }
    FEffectSounds.PlayEffectSound(name, pan, volume);
}

} // namespace kesto
