// The wave library index and the play operation over loose files and library entries.
#include "sound/BRWaveLib.h"

#include "platform/PathResolver.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kesto {

namespace {

    constexpr size_t kLibHeaderSize = 8;
    constexpr size_t kEntryHeaderSize = 41;
    constexpr size_t kEntryNameSize = 33;

    uint32_t Get32(const uint8_t* bytes)
    {
        return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
            | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    }

    template <size_t N> bool ReadBlock(std::istream& stream, std::array<uint8_t, N>& block)
    {
        stream.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(N));
        return static_cast<size_t>(stream.gcount()) == N;
    }

    bool IsMagic(const std::array<uint8_t, kLibHeaderSize>& header)
    {
        static constexpr char kMagic[] = "brw0";
        for (size_t i = 0; i < 4; ++i) {
            char c = static_cast<char>(header[i]);
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kMagic[i])
                return false;
        }
        return true;
    }

    /// The Big5 name of an entry: its bytes up to the first zero, at most the whole field.
    std::string EntryName(const std::array<uint8_t, kEntryHeaderSize>& header)
    {
        const char* text = reinterpret_cast<const char*>(header.data());
        return std::string(text, strnlen(text, kEntryNameSize));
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
    if (!ReadBlock(stream, header) || !IsMagic(header))
        return index;
    auto count = static_cast<int32_t>(Get32(header.data() + 4));
    int64_t offset = kLibHeaderSize;
    for (int32_t i = 0; i < count; ++i) {
        std::array<uint8_t, kEntryHeaderSize> entry {};
        if (!ReadBlock(stream, entry))
            break;
        uint32_t size = Get32(entry.data() + kEntryNameSize);
        offset += kEntryHeaderSize;
        index.push_back({ EntryName(entry), offset });
        offset += size;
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
    if (!FEffectSounds.IsLoaded(name)) {
        std::ifstream stream(FFileName, std::ios::binary);
        if (!stream || !stream.seekg(*offset))
            return;
        FEffectSounds.LoadEffectSound(name, stream);
    }
    FEffectSounds.PlayEffectSound(name, pan, volume);
}

} // namespace kesto
