// TEffectDataList: the cache of loaded effect files, shared by reference count.
#pragma once

#include "world/EffectDataClass.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TPathResolver;

/// Effect files of one folder, each loaded once and handed out while referenced. An entry whose count
/// fell to 0 is freed lazily, by a later Release. Data handed out stays valid until released.
class TEffectDataList {
public:
    /// `folder` ends in a backslash, such as ".\effect\".
    explicit TEffectDataList(TPathResolver& files, std::string folder = ".\\effect\\");
    TEffectDataList(const TEffectDataList&) = delete;
    TEffectDataList& operator=(const TEffectDataList&) = delete;

    /// The data named `name` with its count raised, loaded from the folder on first use (a missing file
    /// gives empty data, cached like any other); null for an empty name.
    TEffectDataClass* Acquire(std::string_view name);
    /// Frees every entry no longer referenced, then lowers the count of the entry holding `data`.
    void Release(const TEffectDataClass* data);

    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    /// The reference count of the entry named `name`; -1 when there is none.
    int32_t RefCount(std::string_view name) const;

private:
    struct TEntry {
        std::unique_ptr<TEffectDataClass> Data;
        int32_t Count = 0;
    };

    std::optional<size_t> Find(std::string_view name) const;

    TPathResolver& FFiles;
    std::string FFolder;
    std::vector<TEntry> FEntries;
};

} // namespace kesto
