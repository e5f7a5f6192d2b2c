// The effect sound list: loading by name, playing, and recycling silent entries.
#include "sound/EffectSoundList.h"

#include "platform/Clock.h"

#include <algorithm>

namespace kesto {

// Keeps effect sounds by name in FActive and moves silent ones to FFree once the list is full, so
// that entries and their sound objects are reused. Loading takes from the back of FFree, playing
// searches FActive from the front, and Tick starts the recycling. CreateEffectSounds has to run
// before loading, since loads are ignored until a device is bound.
TEffectSoundList::TEffectSoundList(const IClock& clock)
    : FClock(clock)
    , FLastRecycle(clock.Milliseconds())
{
}

void TEffectSoundList::CreateEffectSounds(IAudioDevice* device)
{
    FDevice = device;
    FOk = device != nullptr;
}

TEffectSoundData* TEffectSoundList::FindActive(std::string_view name)
{
    auto found
        = std::find_if(FActive.begin(), FActive.end(), [&](const auto& entry) { return entry.Name == name; });
    // The pointer goes into the vector, so it holds only until FActive next grows or loses an
    // entry.
    return found == FActive.end() ? nullptr : &*found;
}

bool TEffectSoundList::IsLoaded(std::string_view name) const
{
    return std::any_of(FActive.begin(), FActive.end(), [&](const auto& entry) { return entry.Name == name; });
}

void TEffectSoundList::LoadEffectSound(std::string_view name, std::istream& stream)
{
    if (!FOk)
        return;
    if (!FFree.empty()) {
        FActive.push_back(std::move(FFree.back()));
        FFree.pop_back();
    } else if (!IsLoaded(name)) {
        FActive.push_back({ {}, std::make_unique<TEffectSound>(FDevice) });
    } else {
        return;
    }
    TEffectSoundData& entry = FActive.back();
    // The reused entry still carries its old name and clip; the new name replaces the one,
    // LoadFromStream the other.
    entry.Name = name;
    entry.Sound->LoadFromStream(stream);
}

bool TEffectSoundList::PlayEffectSound(std::string_view name, int32_t pan, int32_t volume)
{
    TEffectSoundData* entry = FindActive(name);
    if (!entry)
        return false;
    entry->Sound->Play(pan, volume);
    return true;
}

void TEffectSoundList::Tick()
{
    uint32_t now = FClock.Milliseconds();
    if (now - FLastRecycle < kRecycleInterval)
        return;
    FLastRecycle = now;
    Recycle();
}

void TEffectSoundList::Recycle()
{
    if (FActive.size() < kCapacity)
        return;
    // From the last entry to the first, so the free list ends with the oldest silent entry.
    for (size_t i = FActive.size(); i-- > 0;) {
        if (FActive[i].Sound->IsPlaying())
            continue;
        // With silent entries 3 and 40, 40 is moved first and 3 last, so the next load takes 3.
        // Erasing shifts only later entries, which this pass has already visited.
        FFree.push_back(std::move(FActive[i]));
        FActive.erase(FActive.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace kesto
