// The headless backend: pictures kept in memory, input injected by the test.
#include "platform/HeadlessBackend.h"

#include "platform/Errors.h"
#include "platform/WebOpener.h"

#include <chrono>
#include <thread>

namespace kesto {

// Stands in for a display by copying each presented picture into memory and serving input from a
// queue. Presenting has an effect only between InitializeDisplay and FinalizeDisplay, while the
// event queue works at any time.
bool THeadlessBackend::InitializeDisplay(const TDisplayOptions& options)
{
    FOptions = options;
    FCanDraw = true;
    return true;
}

void THeadlessBackend::Present(TPictureView picture)
{
    // Checked even while the display is closed, so a wrongly sized picture aborts either way.
    KESTO_ASSERT(picture.Width >= 0 && picture.Height >= 0
        && picture.Pixels.size() == static_cast<size_t>(picture.Width) * picture.Height);
    if (!FCanDraw)
        return;
    FLastPicture.Width = picture.Width;
    FLastPicture.Height = picture.Height;
    FLastPicture.Pixels.assign(picture.Pixels.begin(), picture.Pixels.end());
    ++FPresentCount;
}

bool THeadlessBackend::PollEvent(TInputEvent& event)
{
    if (FEvents.empty())
        return false;
    event = std::move(FEvents.front());
    FEvents.pop_front();
    return true;
}

bool THeadlessBackend::WaitForEvent(int timeoutMs)
{
    if (!FEvents.empty() || timeoutMs <= 0)
        return !FEvents.empty();
    if (FIdleHandler)
        FIdleHandler();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    // Looks at the queue again, since the idle handler may have injected an event.
    return !FEvents.empty();
}

bool THeadlessBackend::OpenWebAddress(std::string_view address)
{
    if (!IsWebAddressAllowed(address))
        return false;
    FOpened.emplace_back(address);
    return true;
}

} // namespace kesto
