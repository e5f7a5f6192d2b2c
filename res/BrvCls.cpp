// The sprite library cache: loading on demand, the start-up preload, idle eviction and the name list.
#include "res/BrvCls.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/MemoryStatus.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kesto {

namespace {

    constexpr std::string_view kNameListFile = "Brv.b";
    constexpr std::string_view kLibraryExtension = ".brv";

    // Tick sums in 64 bits: a stored tick plus a duration must not overflow near the clock's limit.
    bool IdleAt(const TA2ImageLib& library, int64_t tick)
    {
        return tick > int64_t { library.UsedTick() } + kSweepIdleTicks;
    }

} // namespace

TBrvClass::TBrvClass(std::string_view path, TPathResolver& files, IMessageBoxes& boxes, const IClock& clock,
    const IMemoryStatus& memory)
    : FFiles(files)
    , FBoxes(boxes)
    , FClock(clock)
    , FMemory(memory)
    , FLastSweep(clock.GameTick())
    , FPath(path)
{
    FItemLib.LoadFromFile("item.brv", files, boxes);
    FMagicLib.LoadFromFile("newmagic.brv", files, boxes);
    LoadAll(path);
}

TBrvClass::~TBrvClass()
{
    int64_t now = FClock.GameTick();
    std::erase_if(FLibraries, [now](const TEntry& entry) { return IdleAt(*entry.Library, now); });
    SaveNameList();
}

TA2ImageLib* TBrvClass::GetImageLib(std::string_view name, int32_t tick)
{
    if (TEntry* entry = Find(name)) {
        entry->Library->SetUsedTick(tick);
        return entry->Library.get();
    }
    auto library = LoadLibrary(name);
    if (!library)
        return nullptr;
    library->SetUsedTick(tick);
    FLibraries.push_back({ std::string(name), std::move(library) });
    return FLibraries.back().Library.get();
}

void TBrvClass::LoadAll(std::string_view path)
{
    FPath = path;
    auto nameList = FFiles.Find(FPath + std::string(kNameListFile));
    if (nameList && FileSizeOf(*nameList) >= 0) {
        LoadNameList();
        Preload(FPreloadNames.Items());
    } else {
        Preload(ScanFolder());
    }
}

void TBrvClass::LoadNameList()
{
    FPreloadNames.Clear();
    if (auto file = FFiles.Find(FPath + std::string(kNameListFile)))
        FPreloadNames.LoadFromFile(*file);
}

void TBrvClass::SaveNameList() const
{
    TStringList names;
    for (const TEntry& entry : FLibraries)
        names.Add(entry.Name);
    if (auto file = FFiles.ForWrite(FPath + std::string(kNameListFile)))
        names.SaveToFile(*file);
}

void TBrvClass::Sweep(int32_t tick)
{
    if (tick <= int64_t { FLastSweep } + kSweepInterval)
        return;
    FLastSweep = tick;
    for (size_t i = FLibraries.size(); i-- > 0;) {
        if (!IdleAt(*FLibraries[i].Library, tick))
            continue;
        FLibraries.erase(FLibraries.begin() + static_cast<std::ptrdiff_t>(i));
        if (++FSweepCount > SweepLimit) {
            FSweepCount = 0;
            break;
        }
    }
}

std::vector<std::string> TBrvClass::CachedNames() const
{
    std::vector<std::string> names;
    for (const TEntry& entry : FLibraries)
        names.push_back(entry.Name);
    return names;
}

std::unique_ptr<TA2ImageLib> TBrvClass::LoadLibrary(std::string_view name)
{
    std::string fileName = FPath + std::string(name);
    auto path = FFiles.Find(fileName);
    if (!path || FileSizeOf(*path) < 0)
        return nullptr;
    auto library = std::make_unique<TA2ImageLib>();
    library->LoadFromFile(fileName, FFiles, FBoxes);
    return library;
}

void TBrvClass::Preload(const std::vector<std::string>& names)
{
    for (const std::string& listed : names) {
        if (FMemory.AvailablePhysicalBytes() < kPreloadMemoryFloor)
            return;
        std::string name = LowerCaseBig5(listed);
        // A name listed twice is loaded once; a listed file that is gone is skipped without a box,
        // as a library missing during play is.
        if (Find(name))
            continue;
        if (auto library = LoadLibrary(name))
            FLibraries.push_back({ std::move(name), std::move(library) });
    }
}

std::vector<std::string> TBrvClass::ScanFolder()
{
    std::vector<std::string> names;
    auto folder = FFiles.Find(FPath);
    if (!folder)
        return names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(*folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::string name = LowerCaseBig5(Utf8ToBig5(it->path().filename().string()));
        // Names beginning with "z" (the monster libraries) are left to load on demand.
        if (name.ends_with(kLibraryExtension) && !name.starts_with('z'))
            names.push_back(std::move(name));
    }
    // The listing order of the file system is arbitrary; sorted names make the preload the same on
    // every machine when low memory cuts it short.
    std::sort(names.begin(), names.end());
    return names;
}

TBrvClass::TEntry* TBrvClass::Find(std::string_view name)
{
    auto found = std::find_if(
        FLibraries.begin(), FLibraries.end(), [name](const TEntry& entry) { return entry.Name == name; });
    return found == FLibraries.end() ? nullptr : &*found;
}

} // namespace kesto
