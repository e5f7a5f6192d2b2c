// TBRWaveLib: the wave library file "BRW0" and the game's one entry point for effect sounds.
#pragma once

#include "sound/EffectSoundList.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;
class TPathResolver;

/// One sound of the library: its name and the file offset of its wave data.
struct TWaveLibEntry {
    std::string Name;
    int64_t Offset = 0;

    friend bool operator==(const TWaveLibEntry&, const TWaveLibEntry&) = default;
};

/// The index of a library read from the start of the stream, in file order. A magic other than "BRW0"
/// (in any letter case) gives an empty index; an entry whose header cannot be read ends the index, and
/// the entries before it remain. No wave data is read.
std::vector<TWaveLibEntry> ReadWaveLibIndex(std::istream& stream);

/// Plays effect sounds by name from loose files in ".\wav\" or from the library. The library file is
/// opened only to build the index and to load a sound.
class TBRWaveLib {
public:
    /// The device (null when there is none) and the resolver outlive the library.
    TBRWaveLib(TPathResolver& resolver, const IClock& clock, IAudioDevice* device);

    /// Builds the index of the named game-folder file when it exists; otherwise the index stays empty.
    void OpenLibrary(std::string_view fileName);
    /// The data offset of the first entry whose name is exactly `name`.
    std::optional<int64_t> FindEntry(std::string_view name) const;

    /// Plays ".\wav\" + name when that file exists, else the library entry of that name, loading it on
    /// first use; nothing plays when neither exists. Failures only leave the sound silent.
    void PlaySound(std::string_view name, int32_t pan, int32_t volume);

    const std::vector<TWaveLibEntry>& Index() const { return FIndex; }
    const std::filesystem::path& FileName() const { return FFileName; }
    TEffectSoundList& EffectSounds() { return FEffectSounds; }

private:
    void PlayLoose(const std::string& key, const std::filesystem::path& file, int32_t pan, int32_t volume);
    void PlayFromLibrary(std::string_view name, int32_t pan, int32_t volume);

    TPathResolver& FResolver;
    TEffectSoundList FEffectSounds;
    std::filesystem::path FFileName;
    std::vector<TWaveLibEntry> FIndex;
};

} // namespace kesto
