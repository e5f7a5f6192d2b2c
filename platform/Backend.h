// IBackend: the one interface to the window system (display, input, clipboard, web pages).
#pragma once

#include "platform/Display.h"
#include "platform/InputEvent.h"
#include "platform/MessageBox.h"

#include <optional>
#include <string>
#include <string_view>

namespace kesto {

/// A display with its input. Two implementations: the SDL window and the headless stand-in. Events are
/// queued by the backend and pulled by the main loop; the backend never calls game code.
class IBackend {
public:
    virtual ~IBackend() = default;

    /// Makes the display with `options`; false when it cannot be made. Finalise first to re-make it.
    virtual bool InitializeDisplay(const TDisplayOptions& options) = 0;
    /// Releases the display; CanDraw is false until InitializeDisplay succeeds again.
    virtual void FinalizeDisplay() = 0;
    virtual bool CanDraw() const = 0;
    /// The options of the display last initialised.
    virtual const TDisplayOptions& DisplayOptions() const = 0;

    /// Shows the picture scaled to the window and keeps a copy of it. Does nothing while CanDraw is false.
    virtual void Present(TPictureView picture) = 0;
    /// The last presented picture (empty before the first).
    virtual const TPicture& LastPicture() const = 0;
    /// The picture as the screen shows it now, read back from the display and mapped to picture pixels;
    /// the last picture where there is no screen.
    virtual TPicture ReadBackPicture() = 0;

    /// The window caption; Big5 bytes.
    virtual void SetCaption(std::string_view big5) = 0;

    /// Takes the next queued input event without waiting; false when there is none.
    virtual bool PollEvent(TInputEvent& event) = 0;
    /// Waits at most timeoutMs (0: only looks) until an input event is queued; true when one is.
    virtual bool WaitForEvent(int timeoutMs) = 0;
    /// A descriptor that becomes readable when window-system input arrives, so the loop can wait on it
    /// together with sockets; -1 when there is none.
    virtual int InputFd() const = 0;

    /// A modal box in the window system's own dialog, for when the display cannot draw; texts are UTF-8.
    /// Nothing when there is no such dialog or it cannot be shown.
    virtual std::optional<TMsgResult> ShowSystemMessageBox(
        std::string_view text, std::string_view caption, TMsgButtons buttons)
        = 0;

    /// Clipboard text as Big5 bytes.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view big5) = 0;

    /// Opens an http or https address in the system's browser; false when refused or it cannot start.
    virtual bool OpenWebAddress(std::string_view address) = 0;
};

} // namespace kesto
