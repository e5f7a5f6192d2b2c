// TBrvClass: the sprite library cache with the item and magic libraries, preloaded from "Brv.b".
#pragma once

#include "gfx/A2ImageLib.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;
class IMemoryStatus;
class IMessageBoxes;
class TPathResolver;

/// Free physical memory below which the start-up preload stops, in bytes.
inline constexpr int64_t kPreloadMemoryFloor = 15'000'000;
/// A sweep runs only when more than this many ticks have passed since the last one.
inline constexpr int32_t kSweepInterval = 30000;
/// A library is idle once it has not been used for more than this many ticks.
inline constexpr int32_t kSweepIdleTicks = 20000;

/// Owns "item.brv", "newmagic.brv" and a cache of the sprite libraries below `Path`. Libraries are
/// loaded on first use, preloaded at start from the names the last run saved in `Path` + "Brv.b",
/// and evicted by Sweep when idle. Pointers handed out stay valid until the library is evicted,
/// ClearAll runs or the cache is destroyed.
class TBrvClass {
public:
    /// Reads the item and magic libraries of the game folder, then preloads with LoadAll(path).
    /// `path` is a folder name ending in a backslash, such as ".\sprite\".
    TBrvClass(std::string_view path, TPathResolver& files, IMessageBoxes& boxes, const IClock& clock,
        const IMemoryStatus& memory);
    /// Drops the libraries idle at the current tick and saves the names of the rest for the next run.
    ~TBrvClass();
    TBrvClass(const TBrvClass&) = delete;
    TBrvClass& operator=(const TBrvClass&) = delete;

    /// Image `index` of "item.brv" / "newmagic.brv"; null when out of range.
    TA2Image* GetItemImage(int32_t index) const { return FItemLib.Items(index); }
    TA2Image* GetMagicImage(int32_t index) const { return FMagicLib.Items(index); }

    /// The cached library named exactly `name` (case-sensitive), marked used at `tick`. A miss loads
    /// `Path` + name when that file exists and caches it under `name`; null otherwise, and nothing is
    /// cached, so the file is looked for again on the next call.
    TA2ImageLib* GetImageLib(std::string_view name, int32_t tick);

    /// Sets `Path` and preloads the libraries named in its "Brv.b", or without that file every "*.brv"
    /// of the folder whose name does not begin with "z"; names are cached lower-cased, with UsedTick 0.
    /// Stops when free physical memory falls below kPreloadMemoryFloor.
    void LoadAll(std::string_view path);
    /// Frees every cached library.
    void ClearAll() { FLibraries.clear(); }
    /// PreloadNames <- the lines of `Path` + "Brv.b" (none when it cannot be read).
    void LoadNameList();
    /// Writes the cached names, in cache order, one a line, to `Path` + "Brv.b".
    void SaveNameList() const;
    /// Evicts idle libraries from the end of the cache, at most once every kSweepInterval ticks; see
    /// SweepCount for the per-sweep limit.
    void Sweep(int32_t tick);

    const std::string& Path() const { return FPath; }
    int32_t LastSweep() const { return FLastSweep; }
    /// Evictions counted toward the limit: a sweep stops after the one that takes it past SweepLimit,
    /// resetting it to 0; otherwise the count carries over to the next sweep.
    int32_t SweepCount() const { return FSweepCount; }
    static constexpr int32_t SweepLimit = 3;
    const TStringList& PreloadNames() const { return FPreloadNames; }
    /// The names of the cached libraries in cache order.
    std::vector<std::string> CachedNames() const;

private:
    struct TEntry {
        std::string Name;
        std::unique_ptr<TA2ImageLib> Library;
    };

    std::unique_ptr<TA2ImageLib> LoadLibrary(std::string_view name);
    void Preload(const std::vector<std::string>& names);
    std::vector<std::string> ScanFolder();
    TEntry* Find(std::string_view name);

    TPathResolver& FFiles;
    IMessageBoxes& FBoxes;
    const IClock& FClock;
    const IMemoryStatus& FMemory;
    int32_t FLastSweep;
    std::string FPath;
    std::vector<TEntry> FLibraries;
    TA2ImageLib FItemLib;
    TA2ImageLib FMagicLib;
    int32_t FSweepCount = 0;
    TStringList FPreloadNames;
};

} // namespace kesto
