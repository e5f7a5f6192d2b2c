// IGameHost: what the game windows reach of the main window, which owns the world objects and the
// tool-window registry. The main window implements it; the windows get it when they are created.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kesto {

class IClock;
class IMessageBoxes;
class TA2Form;
class TA2Image;
class TAnsStringClass;
class TBackScreen;
class TCharList;
class TChatManager;
class TEtcBrvClass;
class TForm;
class TIniFile;
class TMainLoop;
class TPathResolver;
class TSoundSystem;
struct TA2Toolkit;
struct TActorWorld;

class IGameHost {
public:
    virtual ~IGameHost() = default;

    /// The one send routine; false when the message was not sent (no connection, the interval rule).
    virtual bool SendMessage(std::span<const uint8_t> message) = 0;
    /// Makes the main window the form's parent and adds it to the registry; returns its index.
    virtual int32_t RegisterToolWindow(TForm& form, TA2Form& surface) = 0;
    virtual void ShowToolWindow(TForm& form, bool keepOrder) = 0;
    /// The registered window with this form name, or null.
    virtual TForm* FindToolWindow(std::string_view name) const = 0;
    /// True while a window that takes the game view's clicks away is visible.
    virtual bool IsModalToolOpen() const = 0;
    /// Alt+Enter: between full screen and a window.
    virtual void SwitchWindowMode() = 0;

    virtual IClock& Clock() = 0;
    virtual TMainLoop& Loop() = 0;
    virtual TPathResolver& Files() = 0;
    virtual TA2Toolkit& Toolkit() = 0;
    virtual TAnsStringClass& Strings() = 0;
    virtual IMessageBoxes& Boxes() = 0;
    virtual TIniFile& ClientIni() = 0;
    virtual TChatManager& Chat() = 0;
    virtual TSoundSystem& Sound() = 0;
    virtual TBackScreen& BackScreen() = 0;
    virtual TCharList& CharList() = 0;
    /// The own id and cell.
    virtual TActorWorld& World() = 0;
    virtual TEtcBrvClass& EtcImages() = 0;
    virtual TEtcBrvClass& ViewImages() = 0;
};

} // namespace kesto
