// The effect file cache: acquire by name, release with lazy freeing.
#include "world/EffectDataList.h"

#include <algorithm>

namespace kesto {

TEffectDataList::TEffectDataList(TPathResolver& files, std::string folder)
    : FFiles(files)
    , FFolder(std::move(folder))
{
}

TEffectDataClass* TEffectDataList::Acquire(std::string_view name)
{
    if (name.empty())
        return nullptr;
    // This also finds an entry whose count is 0 but which is not yet freed, and brings it back to
    // 1 without reading the file.
    if (std::optional<size_t> found = Find(name)) {
        ++FEntries[*found].Count;
        return FEntries[*found].Data.get();
    }
    auto data = std::make_unique<TEffectDataClass>();
    data->LoadFromFile(FFolder + std::string(name), FFiles);
    data->SetName(std::string(name));
    // The entry owns the data through a pointer, so addresses handed out survive growth of the
    // vector.
    FEntries.push_back({ std::move(data), 1 });
    return FEntries.back().Data.get();
}

void TEffectDataList::Release(const TEffectDataClass* data)
{
    // Walking backwards keeps the remaining indices right after an erase. The count is tested
    // before it is lowered, so an entry going from 1 to 0 here survives until the next Release.
    for (size_t i = FEntries.size(); i-- > 0;) {
        if (FEntries[i].Count <= 0)
            FEntries.erase(FEntries.begin() + static_cast<ptrdiff_t>(i));
        else if (FEntries[i].Data.get() == data)
            --FEntries[i].Count;
    }
}

int32_t TEffectDataList::RefCount(std::string_view name) const
{
    std::optional<size_t> found = Find(name);
    return found ? FEntries[*found].Count : -1;
}

std::optional<size_t> TEffectDataList::Find(std::string_view name) const
{
    auto found = std::ranges::find_if(FEntries, [name](const TEntry& e) { return e.Data->Name() == name; });
    if (found == FEntries.end())
        return std::nullopt;
    return static_cast<size_t>(found - FEntries.begin());
}

} // namespace kesto
