// The music list: choosing the file and the player, and acting on all players together.
#include "sound/BaseSound.h"

#include "platform/PathResolver.h"

#include <algorithm>

namespace kesto {

// Plays background music through a growing pool of players held in FList. PlayMusic looks for the
// ".mp3" twin first, then for the name as given, and hands the path to an idle player or a new
// one. The other calls act on the whole list, while FVolume outlives the players so that later
// ones start at the same level.
std::string Mp3TwinName(std::string_view fileName)
{
    size_t dot = fileName.rfind('.');
    size_t folder = fileName.find_last_of("\\/");
    // A dot before the last separator belongs to a folder: "v1.0\theme" becomes "v1.0\theme.mp3",
    // while "wav\logon.wav" becomes "wav\logon.mp3".
    if (dot == std::string_view::npos || (folder != std::string_view::npos && dot < folder))
        dot = fileName.size();
    return std::string(fileName.substr(0, dot)) + ".mp3";
}

TBaseSound::TBaseSound(TPathResolver& resolver, const IClock& clock, IAudioDevice* device)
    : FResolver(resolver)
    , FClock(clock)
    , FDevice(device)
{
}

TBaseSoundData& TBaseSound::IdleEntry()
{
    // Pausing clears the playing flag too, so a paused player counts as idle and can be given
    // another piece.
    auto idle = std::find_if(
        FList.begin(), FList.end(), [](const auto& entry) { return !entry.Player->IsPlaying(); });
    if (idle != FList.end())
        return *idle;
    return FList.emplace_back(TBaseSoundData { {}, std::make_unique<TDBaseSound>(FDevice, FClock) });
}

void TBaseSound::PlayMusic(std::string_view fileName, bool repeat)
{
    std::string used = Mp3TwinName(fileName);
    auto path = FResolver.Find(used);
    if (!path) {
        used = fileName;
        path = FResolver.Find(used);
    }
    TBaseSoundData& entry = IdleEntry();
    entry.FileName = used;
    entry.Player->SetVolume(FVolume);
    entry.Player->SetRepeat(repeat);
    // When neither name is found the path is empty: the player loads nothing, Play returns at once
    // and the entry stays idle for the next call.
    entry.Player->Load(path.value_or(std::filesystem::path()));
    entry.Player->Play();
}

void TBaseSound::StopAll()
{
    for (auto& entry : FList)
        entry.Player->Stop();
    FList.clear();
}

void TBaseSound::PauseAll()
{
    for (auto& entry : FList)
        entry.Player->Pause();
}

void TBaseSound::ResumeAll()
{
    for (auto& entry : FList)
        entry.Player->Play();
}

void TBaseSound::SetVolume(int32_t volume)
{
    FVolume = volume;
    for (auto& entry : FList)
        entry.Player->SetVolume(volume);
}

void TBaseSound::Tick()
{
    for (auto& entry : FList)
        entry.Player->Tick();
}

} // namespace kesto
