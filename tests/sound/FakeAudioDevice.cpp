// The recording audio device for tests.
#include "tests/sound/FakeAudioDevice.h"

#include <algorithm>

namespace kesto::test {

namespace {

    // Removes the pointer without deleting the object and keeps the others in order, which tests
    // that address clips by index rely on.
    template <class T> void Forget(std::vector<T*>& list, T* item)
    {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

} // namespace

TFakeClip::TFakeClip(TFakeAudioDevice& device, const TWaveFormat& format, std::span<const uint8_t> samples)
    : Format(format)
    , Samples(samples.begin(), samples.end())
    , FDevice(device)
{
}

// The destructor reaches into the device, so the device must outlive its clips.
TFakeClip::~TFakeClip() { Forget(FDevice.Clips, this); }

void TFakeClip::Play(const TMixLevel& level)
{
    // The level is recorded even when the clip is already sounding; only Starts tells a fresh
    // start from a repeated play.
    Plays.push_back(level);
    if (!FSounding)
        ++Starts;
    FSounding = true;
}

TFakeTrack::TFakeTrack(TFakeAudioDevice& device, std::filesystem::path file)
    : File(std::move(file))
    , FDevice(device)
{
}

TFakeTrack::~TFakeTrack() { Forget(FDevice.Tracks, this); }

void TFakeTrack::Play()
{
    // Playing does not clear the end mark; only Rewind does, so a finished track played without it
    // still reports its end.
    ++Plays;
    State = ETrackState::Playing;
}

std::unique_ptr<IAudioClip> TFakeAudioDevice::CreateClip(std::span<const uint8_t> waveFile)
{
    // A wave whose header does not decode yields null and is not counted in ClipsMade.
    auto header = DecodeWaveHeader(waveFile);
    if (!header)
        return nullptr;
    auto clip = std::make_unique<TFakeClip>(*this, header->Format, waveFile.subspan(kWaveHeaderSize));
    Clips.push_back(clip.get());
    ++ClipsMade;
    return clip;
}

std::unique_ptr<IMusicTrack> TFakeAudioDevice::OpenMusic(const std::filesystem::path& file)
{
    auto track = std::make_unique<TFakeTrack>(*this, file);
    // The list only observes the track; the caller owns it.
    Tracks.push_back(track.get());
    ++TracksOpened;
    return track;
}

} // namespace kesto::test
