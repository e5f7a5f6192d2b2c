// Presented pictures written as PNG files named by their game tick.
#include "shell/FrameDump.h"

#include "gfx/A2Png.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace kesto {

// Wraps a display so that pictures it presents can also be saved to disk. Present forwards the
// picture first and only then decides whether to save it, while Shot saves the display's last
// picture on request. Both save through Write, into the folder that MakeFolder prepares.
TFrameDump::TFrameDump(
    IBackend& display, const IClock& clock, std::filesystem::path folder, int every, TReport report)
    : FDisplay(display)
    , FClock(clock)
    , FFolder(std::move(folder))
    , FEvery(std::max(every, 1))
    , FReport(std::move(report))
{
}

bool TFrameDump::MakeFolder()
{
    std::error_code error;
    std::filesystem::create_directories(FFolder, error);
    // A folder that already exists counts as success.
    if (error || !std::filesystem::is_directory(FFolder, error)) {
        FReport("cannot make the frame folder " + FFolder.string());
        return false;
    }
    return true;
}

void TFrameDump::Present(TPictureView picture)
{
    FDisplay.Present(picture);
    if (!FDisplay.CanDraw() || FFailed)
        return;
    // The count moves only past the checks above; with FEvery 3, pictures 0, 3 and 6 are written.
    if (FPresented++ % FEvery != 0)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "%010d.png", static_cast<int>(FClock.GameTick()));
    if (Write(picture, FFolder / name)) {
        ++FWritten;
        return;
    }
    // Nothing resets this flag, so Present reports once; Shot ignores it.
    FFailed = true;
    FReport("cannot write " + (FFolder / name).string() + "; no more frames are written");
}

bool TFrameDump::Shot(std::string_view name)
{
    const TPicture& picture = FDisplay.LastPicture();
    return !picture.Pixels.empty() && Write(picture, FFolder / (std::string(name) + ".png"));
}

bool TFrameDump::Write(TPictureView picture, const std::filesystem::path& file)
{
    return SavePng(picture.Width, picture.Height, picture.Pixels, file);
}

} // namespace kesto
