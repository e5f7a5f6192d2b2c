// The SDL2 window: display modes, presenting through a lookup-converted texture, input translation.
//
// Sections: Helpers; The backend class; Display and presenting; Input; System dialog and clipboard;
// Creation.
#include "platform/SdlBackend.h"

#if KESTO_HAVE_SDL

#include "platform/Big5.h"
#include "platform/WebOpener.h"
#include "platform/detail/SdlInputFd.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <string>

namespace kesto {

namespace {

    // ---- Helpers ----

    TShiftState ShiftFrom(Uint16 keyMod, Uint32 buttons)
    {
        // Each KMOD mask covers the left and the right key of its kind, so either one sets the
        // bit.
        uint8_t bits = 0;
        bits |= (keyMod & KMOD_SHIFT) ? TShiftState::Shift : 0;
        bits |= (keyMod & KMOD_ALT) ? TShiftState::Alt : 0;
        bits |= (keyMod & KMOD_CTRL) ? TShiftState::Ctrl : 0;
        bits |= (buttons & SDL_BUTTON_LMASK) ? TShiftState::Left : 0;
        bits |= (buttons & SDL_BUTTON_RMASK) ? TShiftState::Right : 0;
        bits |= (buttons & SDL_BUTTON_MMASK) ? TShiftState::Middle : 0;
        return { bits };
    }

    // Buttons beyond the three become None, which TranslateButton drops without an event.
    TMouseButton ButtonFrom(Uint8 button)
    {
        switch (button) {
        case SDL_BUTTON_LEFT:
            return TMouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return TMouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return TMouseButton::Middle;
        default:
            return TMouseButton::None;
        }
    }

    // ---- The backend class ----

    // Translates only: SDL events become the platform's input events, with no game rules.
    class TSdlBackend final : public IBackend {
    public:
        // Expects SDL's video subsystem to be running already. CreateSdlBackend starts it first,
        // and the destructor gives it back.
        explicit TSdlBackend(std::function<void(std::string_view)> report)
            : FReport(std::move(report))
        {
        }
        // Tears down in the reverse order of creation: texture and renderer, then the window they
        // draw to, then the video subsystem.
        ~TSdlBackend() override
        {
            FinalizeDisplay();
            if (FWindow != nullptr)
                SDL_DestroyWindow(FWindow);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        // The object owns raw SDL handles and one start of the video subsystem; a copy would
        // release them twice.
        TSdlBackend(const TSdlBackend&) = delete;
        TSdlBackend& operator=(const TSdlBackend&) = delete;

        bool InitializeDisplay(const TDisplayOptions& options) override;
        void FinalizeDisplay() override;
        // The renderer exists only between a successful InitializeDisplay and the next
        // FinalizeDisplay, so it serves as the flag for drawing.
        bool CanDraw() const override { return FRenderer != nullptr; }
        const TDisplayOptions& DisplayOptions() const override { return FOptions; }

        void Present(TPictureView picture) override;
        const TPicture& LastPicture() const override { return FLastPicture; }
        TPicture ReadBackPicture() override;

        void SetCaption(std::string_view big5) override;

        bool PollEvent(TInputEvent& event) override;
        bool WaitForEvent(int timeoutMs) override;
        int InputFd() const override { return FInputFd; }

        std::optional<TMsgResult> ShowSystemMessageBox(
            std::string_view text, std::string_view caption, TMsgButtons buttons) override;

        std::string ClipboardText() override;
        void SetClipboardText(std::string_view big5) override;

        bool OpenWebAddress(std::string_view address) override { return FWebOpener.Open(address); }

    private:
        bool MakeWindow();
        // Makes FTexture fit the given size, keeping the present one when it already does. False
        // leaves no texture.
        bool MakeTexture(int width, int height);
        TViewport OutputViewport();
        void Render();
        void Translate(const SDL_Event& event);
        void TranslateKey(const SDL_KeyboardEvent& key);
        void TranslateButton(const SDL_MouseButtonEvent& button);
        TPicturePoint MapMouse(int x, int y) const;
        TShiftState CurrentShift() const;
        void Report(const std::string& what);

        std::function<void(std::string_view)> FReport;
        TDisplayOptions FOptions;
        SDL_Window* FWindow = nullptr;
        SDL_Renderer* FRenderer = nullptr;
        SDL_Texture* FTexture = nullptr;
        // Both sizes are 0 while there is no texture; MapMouse relies on that to choose its
        // fallback size.
        int FTextureWidth = 0;
        int FTextureHeight = 0;
        // A copy of the last well-formed picture given to Present. It outlives the renderer, so a
        // new display can show it at once.
        TPicture FLastPicture;
        // Kept as Big5 and converted each time it goes to SDL.
        std::string FCaption;
        // Translated events not yet handed out. One SDL event may add none, one or several, while
        // PollEvent returns one per call.
        std::deque<TInputEvent> FEvents;
        TWebOpener FWebOpener;
        // Stays -1 until MakeWindow has created the window.
        int FInputFd = -1;
    };

    // ---- Display and presenting ----

    void TSdlBackend::Report(const std::string& what)
    {
        // SDL keeps its error text until another error replaces it, so this has to be called right
        // after the call that failed.
        if (FReport)
            FReport(what + ": " + SDL_GetError());
    }

    // Can be called again to change modes: the renderer and texture are rebuilt, while an existing
    // window is kept and adjusted. On failure CanDraw stays false.
    bool TSdlBackend::InitializeDisplay(const TDisplayOptions& options)
    {
        // The old renderer must go first, because it is bound to the window that is about to be
        // changed or used for a new one.
        FinalizeDisplay();
        FOptions = options;
        // MakeWindow multiplies the picture size by this value, so a scale of 0 or less is raised
        // to 1 before it can give an empty window.
        FOptions.WindowScale = std::clamp(options.WindowScale, 1, kMaxWindowScale);
        if (!MakeWindow())
            return false;
        FRenderer = SDL_CreateRenderer(FWindow, -1, 0);
        if (FRenderer == nullptr) {
            Report("SDL_CreateRenderer");
            return false;
        }
        // Shows the previous picture again, so a mode change does not leave the window blank until
        // the next Present.
        if (!FLastPicture.Pixels.empty())
            Present(FLastPicture);
        return true;
    }

    // Creates the window on the first call and only changes its mode and size on later ones. False
    // means that there is no window at all.
    bool TSdlBackend::MakeWindow()
    {
        int width = kPictureWidth * FOptions.WindowScale;
        int height = kPictureHeight * FOptions.WindowScale;
        Uint32 fullScreen = FOptions.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        if (FWindow == nullptr) {
            FWindow = SDL_CreateWindow(Big5ToUtf8(FCaption).c_str(), SDL_WINDOWPOS_CENTERED,
                SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE | fullScreen);
            if (FWindow == nullptr) {
                Report("SDL_CreateWindow");
                return false;
            }
            // SDL sends SDL_TEXTINPUT events only while text input is on, and Translate takes
            // typed text from them.
            SDL_StartTextInput();
            FInputFd = detail::SdlWindowInputFd(FWindow);
            return true;
        }
        // A refused mode change is reported but not treated as failure, since the window can still
        // be drawn to in its old mode.
        if (SDL_SetWindowFullscreen(FWindow, fullScreen) != 0)
            Report("SDL_SetWindowFullscreen");
        // The size is set after leaving full screen, so that it applies to the normal window. In
        // full screen the desktop decides the size.
        if (!FOptions.FullScreen)
            SDL_SetWindowSize(FWindow, width, height);
        return true;
    }

    // Releases the drawing objects but keeps the window and the last picture. A second call finds
    // null handles and changes nothing.
    void TSdlBackend::FinalizeDisplay()
    {
        // The texture goes before its renderer: destroying a renderer also frees its textures, and
        // the handle would then be stale.
        if (FTexture != nullptr)
            SDL_DestroyTexture(FTexture);
        if (FRenderer != nullptr)
            SDL_DestroyRenderer(FRenderer);
        FTexture = nullptr;
        FRenderer = nullptr;
        FTextureWidth = FTextureHeight = 0;
    }

    bool TSdlBackend::MakeTexture(int width, int height)
    {
        // Pictures of unchanged size reuse the texture, so the usual Present allocates nothing
        // here.
        if (FTexture != nullptr && FTextureWidth == width && FTextureHeight == height)
            return true;
        if (FTexture != nullptr)
            SDL_DestroyTexture(FTexture);
        // Measured: converting once through a lookup table and uploading XRGB8888 beats letting the
        // renderer convert RGB555 at every present (see PresentBench).
        FTexture = SDL_CreateTexture(
            FRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (FTexture == nullptr) {
            Report("SDL_CreateTexture");
            // FTexture is null at this point. Clearing the sizes keeps them in step with it, and
            // the next Present tries again.
            FTextureWidth = FTextureHeight = 0;
            return false;
        }
        // The filter is set only when a texture is made. That is enough, because the options
        // change only in InitializeDisplay, which discards the old texture.
        SDL_SetTextureScaleMode(
            FTexture, FOptions.Filter == TScaleFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        FTextureWidth = width;
        FTextureHeight = height;
        return true;
    }

    // Remembers the picture, converts it into the texture, then draws and shows it. Without a
    // renderer the call does nothing, and the picture is not remembered either.
    void TSdlBackend::Present(TPictureView picture)
    {
        // The pixel count must match the size exactly, because the row loop below cuts its spans
        // from it without further checks.
        if (!CanDraw() || picture.Width <= 0 || picture.Height <= 0
            || picture.Pixels.size() != static_cast<size_t>(picture.Width) * picture.Height)
            return;
        // InitializeDisplay passes FLastPicture itself. Assigning a vector from its own elements
        // is not allowed, so that case skips the copy.
        if (picture.Pixels.data() != FLastPicture.Pixels.data()) {
            FLastPicture.Width = picture.Width;
            FLastPicture.Height = picture.Height;
            FLastPicture.Pixels.assign(picture.Pixels.begin(), picture.Pixels.end());
        }
        // The picture is already stored, so even if the texture fails, LastPicture returns it and
        // a later InitializeDisplay can show it.
        if (!MakeTexture(picture.Width, picture.Height))
            return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(FTexture, nullptr, &pixels, &pitch) != 0) {
            Report("SDL_LockTexture");
            return;
        }
        for (int y = 0; y < picture.Height; ++y) {
            // The pitch is the distance between rows in bytes and may be larger than width * 4, so
            // each row start is computed from it.
            auto* row
                = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
            ConvertToXrgb8888(picture.Pixels.subspan(static_cast<size_t>(y) * picture.Width, picture.Width),
                std::span<uint32_t>(row, picture.Width));
        }
        // The new pixels reach the renderer only with the unlock, which therefore has to come
        // before Render.
        SDL_UnlockTexture(FTexture);
        Render();
        SDL_RenderPresent(FRenderer);
    }

    // Measures the renderer's output in pixels, which can differ from the window size that
    // MapMouse uses on high-density screens.
    TViewport TSdlBackend::OutputViewport()
    {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(FRenderer, &width, &height);
        return ComputeViewport(FOptions.Scale, width, height, FTextureWidth, FTextureHeight);
    }

    // Draws the texture into the back buffer but does not show it. Callers present afterwards,
    // which lets ReadBackPicture read the pixels in between.
    void TSdlBackend::Render()
    {
        // Black fills whatever part of the output the viewport leaves uncovered.
        SDL_SetRenderDrawColor(FRenderer, 0, 0, 0, 255);
        SDL_RenderClear(FRenderer);
        TViewport viewport = OutputViewport();
        SDL_Rect dest { viewport.X, viewport.Y, viewport.Width, viewport.Height };
        SDL_RenderCopy(FRenderer, FTexture, nullptr, &dest);
    }

    // Reads the screen as drawn and samples it back to picture size, one screen pixel for each
    // picture pixel. With nothing drawable it returns the last picture; when the read fails, an
    // empty one.
    TPicture TSdlBackend::ReadBackPicture()
    {
        if (!CanDraw() || FTexture == nullptr)
            return FLastPicture;
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(FRenderer, &width, &height);
        if (width <= 0 || height <= 0)
            return FLastPicture; // a minimised window shows nothing to read
        std::vector<uint32_t> screen(static_cast<size_t>(width) * height);
        // The back buffer's content is undefined after a present, so the frame is drawn anew and
        // read before it is shown.
        Render();
        int read = SDL_RenderReadPixels(FRenderer, nullptr, SDL_PIXELFORMAT_RGB888, screen.data(), width * 4);
        SDL_RenderPresent(FRenderer);
        if (read != 0) {
            Report("SDL_RenderReadPixels");
            return {};
        }
        TViewport viewport = ComputeViewport(FOptions.Scale, width, height, FTextureWidth, FTextureHeight);
        TPicture picture { FTextureWidth, FTextureHeight,
            std::vector<uint16_t>(static_cast<size_t>(FTextureWidth) * FTextureHeight) };
        for (int y = 0; y < FTextureHeight; ++y) {
            // The centre of each picture pixel on the screen.
            int sy = viewport.Y
                + static_cast<int>((int64_t { 2 } * y + 1) * viewport.Height / (2 * FTextureHeight));
            for (int x = 0; x < FTextureWidth; ++x) {
                // With a viewport 20 wide at X 5 and a texture 10 wide, x = 3 gives 7 * 20 / 20 =
                // 7, thus column 12, one of the two (11 and 12) showing that pixel. The 64-bit
                // factor keeps the product from overflowing.
                int sx = viewport.X
                    + static_cast<int>((int64_t { 2 } * x + 1) * viewport.Width / (2 * FTextureWidth));
                picture.Pixels[static_cast<size_t>(y) * FTextureWidth + x]
                    = X1r5g5b5FromXrgb8888(screen[static_cast<size_t>(sy) * width + sx]);
            }
        }
        return picture;
    }

    void TSdlBackend::SetCaption(std::string_view big5)
    {
        // Stored even when there is no window yet; MakeWindow uses it as the first title.
        FCaption = big5;
        if (FWindow != nullptr)
            SDL_SetWindowTitle(FWindow, Big5ToUtf8(FCaption).c_str());
    }

    // ---- Input ----

    bool TSdlBackend::PollEvent(TInputEvent& event)
    {
        SDL_Event sdlEvent;
        // Some SDL events translate to nothing, so this goes on until one yields an event or SDL
        // has no more. Events already queued go out first, which keeps their order.
        while (FEvents.empty() && SDL_PollEvent(&sdlEvent) == 1)
            Translate(sdlEvent);
        if (FEvents.empty())
            return false;
        event = std::move(FEvents.front());
        FEvents.pop_front();
        return true;
    }

    // True means that something is waiting, though PollEvent may still return false if the SDL
    // event translates to nothing.
    bool TSdlBackend::WaitForEvent(int timeoutMs)
    {
        // These events have already left SDL's queue, so waiting on SDL would not notice them.
        if (!FEvents.empty())
            return true;
        if (timeoutMs <= 0) {
            // SDL_HasEvents looks only at what has been gathered, so the pump must come first.
            SDL_PumpEvents();
            return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        }
        // With a null event pointer SDL leaves the event in its queue for PollEvent.
        return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
    }

    TPicturePoint TSdlBackend::MapMouse(int x, int y) const
    {
        int width = 0;
        int height = 0;
        // Mouse positions come in window coordinates, so the viewport is computed from the window
        // size and not from the renderer's output.
        SDL_GetWindowSize(FWindow, &width, &height);
        // Before the first texture exists the standard picture size stands in, so no size of 0
        // enters the computation.
        int pictureWidth = FTextureWidth > 0 ? FTextureWidth : kPictureWidth;
        int pictureHeight = FTextureHeight > 0 ? FTextureHeight : kPictureHeight;
        TViewport viewport = ComputeViewport(FOptions.Scale, width, height, pictureWidth, pictureHeight);
        return WindowToPicture(viewport, x, y, pictureWidth, pictureHeight);
    }

    TShiftState TSdlBackend::CurrentShift() const
    {
        // This is the state at the time of translation, for events that do not carry their own.
        return ShiftFrom(static_cast<Uint16>(SDL_GetModState()), SDL_GetMouseState(nullptr, nullptr));
    }

    void TSdlBackend::Translate(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            FEvents.push_back({ .Kind = TEventKind::Quit });
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                FEvents.push_back({ .Kind = TEventKind::Activate });
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                FEvents.push_back({ .Kind = TEventKind::Deactivate });
            else if ((event.window.event == SDL_WINDOWEVENT_EXPOSED
                         || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                && CanDraw() && FTexture != nullptr) {
                // The texture still holds the last picture, so it is drawn again here without
                // waiting for the program's next Present.
                Render();
                SDL_RenderPresent(FRenderer);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_TEXTINPUT:
            // One SDL text event can hold several characters and so may become several events.
            for (auto& typed : TypedTextEvents(event.text.text, CurrentShift()))
                FEvents.push_back(std::move(typed));
            break;
        case SDL_MOUSEMOTION: {
            TPicturePoint point = MapMouse(event.motion.x, event.motion.y);
            // The buttons come from the motion event itself, so they match the moment of the move
            // even if it is translated later.
            FEvents.push_back({ .Kind = TEventKind::MouseMove,
                .X = point.X,
                .Y = point.Y,
                .Shift = ShiftFrom(static_cast<Uint16>(SDL_GetModState()), event.motion.state) });
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign, so y = 1 becomes -1 and the direction
            // stays the same for the program.
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // A purely horizontal turn has y = 0 and gives no event.
            if (notches == 0)
                break;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            TPicturePoint point = MapMouse(x, y);
            // One notch counts 120, as in Windows wheel messages, so two notches give 240.
            FEvents.push_back({ .Kind = TEventKind::MouseWheel,
                .X = point.X,
                .Y = point.Y,
                .WheelDelta = notches * 120,
                .Shift = CurrentShift() });
            break;
        }
        default:
            break;
        }
    }

    void TSdlBackend::TranslateKey(const SDL_KeyboardEvent& key)
    {
        // The scancode names the key's position, independent of the keyboard layout. Keys without
        // a code are dropped.
        uint16_t code = VirtualKeyFromUsage(key.keysym.scancode);
        if (code == 0)
            return;
        TShiftState shift = ShiftFrom(key.keysym.mod, SDL_GetMouseState(nullptr, nullptr));
        bool down = key.type == SDL_KEYDOWN;
        FEvents.push_back(
            { .Kind = down ? TEventKind::KeyDown : TEventKind::KeyUp, .Key = code, .Shift = shift });
        // KeyPress follows its KeyDown and carries the same shift state. Releasing a key never
        // produces one.
        if (char pressed = down ? KeyPressCharFor(code, shift) : 0; pressed != 0)
            FEvents.push_back({ .Kind = TEventKind::KeyPress, .Char = pressed, .Shift = shift });
    }

    void TSdlBackend::TranslateButton(const SDL_MouseButtonEvent& button)
    {
        TMouseButton which = ButtonFrom(button.button);
        if (which == TMouseButton::None)
            return;
        TPicturePoint point = MapMouse(button.x, button.y);
        bool down = button.type == SDL_MOUSEBUTTONDOWN;
        // SDL counts quick clicks in a row: presses 2 and 4 complete a double click, while 1 and 3
        // begin a new pair. Releases never do.
        bool completesDouble = down && button.clicks >= 2 && button.clicks % 2 == 0;
        TShiftState shift = CurrentShift();
        if (completesDouble)
            shift.Bits |= TShiftState::Double;
        // The second press arrives as a MouseDown with the Double bit set, followed by
        // MouseDblClick at the same point.
        FEvents.push_back({ .Kind = down ? TEventKind::MouseDown : TEventKind::MouseUp,
            .X = point.X,
            .Y = point.Y,
            .Button = which,
            .Shift = shift });
        if (completesDouble) {
            FEvents.push_back({ .Kind = TEventKind::MouseDblClick,
                .X = point.X,
                .Y = point.Y,
                .Button = which,
                .Shift = shift });
        }
    }

    // ---- System dialog and clipboard ----

    std::optional<TMsgResult> TSdlBackend::ShowSystemMessageBox(
        std::string_view text, std::string_view caption, TMsgButtons buttons)
    {
        std::vector<TMsgButton> specs = MessageBoxButtons(buttons);
        std::optional<TMsgResult> escape = MessageBoxEscapeAnswer(buttons);
        std::vector<SDL_MessageBoxButtonData> data;
        for (size_t i = 0; i < specs.size(); ++i) {
            // The first button answers Return. It may also be the Esc button, which is why the
            // flags are combined.
            Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
            if (escape && specs[i].Result == *escape)
                flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            // The button's id is its index in specs, which turns the chosen id back into a result
            // below.
            data.push_back({ flags, static_cast<int>(i), specs[i].Label });
        }
        // SDL takes zero-terminated texts.
        std::string utf8Text(text);
        std::string utf8Caption(caption);
        SDL_MessageBoxData box { SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT, FWindow,
            utf8Caption.c_str(), utf8Text.c_str(), static_cast<int>(data.size()), data.data(), nullptr };
        // Starts out of range, so a dialog that sets no button takes the Esc path.
        int chosen = -1;
        if (SDL_ShowMessageBox(&box, &chosen) != 0) {
            Report("SDL_ShowMessageBox");
            return std::nullopt;
        }
        // Closed without a button (by the window manager): as Esc.
        if (chosen < 0 || static_cast<size_t>(chosen) >= specs.size())
            return escape;
        return specs[static_cast<size_t>(chosen)].Result;
    }

    std::string TSdlBackend::ClipboardText()
    {
        char* text = SDL_GetClipboardText();
        // SDL hands over an allocated text, so it is converted to a string of our own before being
        // freed. A null text gives an empty string.
        std::string big5 = text != nullptr ? Utf8ToBig5(text) : std::string();
        SDL_free(text);
        return big5;
    }

    void TSdlBackend::SetClipboardText(std::string_view big5)
    {
        SDL_SetClipboardText(Big5ToUtf8(big5).c_str());
    }

} // namespace

// ---- Creation ----

std::unique_ptr<IBackend> CreateSdlBackend(std::function<void(std::string_view)> report)
{
    // SDL counts the starts of a subsystem. This one is matched by the quit in the backend's
    // destructor, and a failed start creates no backend.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (report)
            report(std::string("SDL video cannot start: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<TSdlBackend>(std::move(report));
}

bool HasSdlBackend() { return true; }

} // namespace kesto

#else

namespace kesto {

// Stands in when SDL is not compiled in: callers get the same null result as when video fails to
// start, with a reason reported.
std::unique_ptr<IBackend> CreateSdlBackend(std::function<void(std::string_view)> report)
{
    if (report)
        report("this build has no SDL backend");
    return nullptr;
}

bool HasSdlBackend() { return false; }

} // namespace kesto

#endif
