// IWindowHost: what every tool window reaches of the main window: the registry, the typed windows, the
// connection, the shared services, the client settings and the program's end. The main window
// implements it (through IGameHost).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class IClock;
class IMessageBoxes;
class TA2Form;
class TAnimater;
class TAnsStringClass;
class TConnection;
class TEtcBrvClass;
class TForm;
class TIniFile;
class TLog;
class TMainLoop;
class TPathResolver;
struct TA2Toolkit;
struct TWindows;

class IWindowHost {
public:
    virtual ~IWindowHost() = default;

    /// The connection's send routine; false when the message was not sent (no connection, the interval
    /// rule).
    virtual bool SendMessage(std::span<const uint8_t> message) = 0;
    /// The one connection to the server, with the routing table the windows register their codes with.
    virtual TConnection& Connection() = 0;
    /// Every tool window, typed.
    virtual TWindows& Windows() = 0;
    /// Makes the main window the form's parent and adds it to the registry; returns its index.
    virtual int32_t RegisterToolWindow(TForm& form, TA2Form& surface) = 0;
    virtual void ShowToolWindow(TForm& form, bool keepOrder) = 0;
    virtual void ReattachToolWindows(TForm& form) = 0;
    /// True while a window that takes the game view's clicks away is visible.
    virtual bool IsModalToolOpen() const = 0;
    /// Alt+Enter: between full screen and a window.
    virtual void SwitchWindowMode() = 0;
    /// The next frame closes the main window (the program ends).
    virtual void RequestQuit() = 0;
    /// Stops the frame loop and closes the main window now (a lost connection).
    virtual void CloseMainWindow() = 0;
    /// "click.wav" from the wave library at the effect volume, pan 0.
    virtual void PlayClick() = 0;

    virtual IClock& Clock() = 0;
    /// The program's log (silent at level 0).
    virtual TLog& Log() = 0;
    virtual TMainLoop& Loop() = 0;
    virtual TPathResolver& Files() = 0;
    virtual TA2Toolkit& Toolkit() = 0;
    virtual TAnsStringClass& Strings() = 0;
    virtual IMessageBoxes& Boxes() = 0;
    virtual TIniFile& ClientIni() = 0;
    virtual TAnimater& Animater() = 0;
    virtual TEtcBrvClass& EtcImages() = 0;
    virtual TEtcBrvClass& ViewImages() = 0;
    /// The interface font face of the client settings.
    virtual const std::string& InterfaceFont() const = 0;
};

} // namespace kesto
