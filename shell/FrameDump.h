// TFrameDump: a display that also writes the pictures it presents as PNG files.
#pragma once

#include "platform/Backend.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kesto {

class IClock;

/// Passes everything to the display it wraps. Of the pictures presented while the display can draw,
/// the first and then every N-th is also written into the folder, named after the game tick with ten
/// digits ("0000001234.png") so the names sort in time. A picture presented in the same tick as the
/// one before replaces its file.
class TFrameDump final : public IBackend {
public:
    using TReport = std::function<void(std::string_view message)>;

    /// `every` is at least 1. `report` hears of a file that cannot be written; dumping then stops.
    TFrameDump(
        IBackend& display, const IClock& clock, std::filesystem::path folder, int every, TReport report);

    /// Makes the folder; false (and reported) when it cannot be made.
    bool MakeFolder();
    /// Writes the last presented picture as NAME.png into the folder; false when there is no picture yet
    /// or it cannot be written. NAME is a plain file name (the script checks it).
    bool Shot(std::string_view name);
    const std::filesystem::path& Folder() const { return FFolder; }
    /// How many frame files were written.
    int Written() const { return FWritten; }

    bool InitializeDisplay(const TDisplayOptions& options) override
    {
        return FDisplay.InitializeDisplay(options);
    }
    void FinalizeDisplay() override { FDisplay.FinalizeDisplay(); }
    bool CanDraw() const override { return FDisplay.CanDraw(); }
    const TDisplayOptions& DisplayOptions() const override { return FDisplay.DisplayOptions(); }
    void Present(TPictureView picture) override;
    const TPicture& LastPicture() const override { return FDisplay.LastPicture(); }
    TPicture ReadBackPicture() override { return FDisplay.ReadBackPicture(); }
    void SetCaption(std::string_view big5) override { FDisplay.SetCaption(big5); }
    bool PollEvent(TInputEvent& event) override { return FDisplay.PollEvent(event); }
    bool WaitForEvent(int timeoutMs) override { return FDisplay.WaitForEvent(timeoutMs); }
    int InputFd() const override { return FDisplay.InputFd(); }
    std::optional<TMsgResult> ShowSystemMessageBox(
        std::string_view text, std::string_view caption, TMsgButtons buttons) override
    {
        return FDisplay.ShowSystemMessageBox(text, caption, buttons);
    }
    std::string ClipboardText() override { return FDisplay.ClipboardText(); }
    void SetClipboardText(std::string_view big5) override { FDisplay.SetClipboardText(big5); }
    bool OpenWebAddress(std::string_view address) override { return FDisplay.OpenWebAddress(address); }

private:
    bool Write(TPictureView picture, const std::filesystem::path& file);

    IBackend& FDisplay;
    const IClock& FClock;
    std::filesystem::path FFolder;
    int FEvery;
    TReport FReport;
    int64_t FPresented = 0;
    int FWritten = 0;
    bool FFailed = false;
};

} // namespace kesto
