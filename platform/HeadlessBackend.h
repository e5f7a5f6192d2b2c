// THeadlessBackend: a backend without a display, for tests and servers.
#pragma once

#include "platform/Backend.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kesto {

/// Keeps the last presented picture instead of showing it, takes its input from Inject, and records
/// the caption, the clipboard and the web addresses it was asked to open.
class THeadlessBackend final : public IBackend {
public:
    bool InitializeDisplay(const TDisplayOptions& options) override;
    void FinalizeDisplay() override { FCanDraw = false; }
    bool CanDraw() const override { return FCanDraw; }
    const TDisplayOptions& DisplayOptions() const override { return FOptions; }

    void Present(TPictureView picture) override;
    const TPicture& LastPicture() const override { return FLastPicture; }
    TPicture ReadBackPicture() override { return FLastPicture; }
    /// How many pictures were presented.
    int PresentCount() const { return FPresentCount; }

    void SetCaption(std::string_view big5) override { FCaption = big5; }
    const std::string& Caption() const { return FCaption; }

    bool PollEvent(TInputEvent& event) override;
    /// True at once when an event is queued. Otherwise, with a timeout, calls the idle handler (a
    /// test injecting input or moving its clock), or sleeps for the timeout when there is none.
    bool WaitForEvent(int timeoutMs) override;
    int InputFd() const override { return -1; }
    void Inject(const TInputEvent& event) { FEvents.push_back(event); }
    void SetIdleHandler(std::function<void()> handler) { FIdleHandler = std::move(handler); }

    /// There is no system dialog without a display.
    std::optional<TMsgResult> ShowSystemMessageBox(std::string_view, std::string_view, TMsgButtons) override
    {
        return std::nullopt;
    }

    std::string ClipboardText() override { return FClipboard; }
    void SetClipboardText(std::string_view big5) override { FClipboard = big5; }

    /// Records the address when it is allowed; opens nothing.
    bool OpenWebAddress(std::string_view address) override;
    const std::vector<std::string>& OpenedAddresses() const { return FOpened; }

private:
    TDisplayOptions FOptions;
    bool FCanDraw = false;
    TPicture FLastPicture;
    int FPresentCount = 0;
    std::string FCaption;
    std::deque<TInputEvent> FEvents;
    std::function<void()> FIdleHandler;
    std::string FClipboard;
    std::vector<std::string> FOpened;
};

} // namespace kesto
