// TFrmLogOn: the logon window: chooses the server the connection opens, shows what the connection does,
// and takes the account and password. It reads the logon-phase codes meant for it.
#pragma once

#include "forms/Form.h"
#include "net/uHostAddr.h"
#include "ui/ScreenKeyboard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kesto {

class IWindowHost;
class TA2Button;
class TA2ComboBox;
class TA2Edit;
class TA2Form;
class TA2Image;
class TA2Label;
class TConnection;
class TTimer;
struct TInputEvent;
struct TSmChangeServer;
struct TSmLogonMessage;
struct TSmShowWindow;

class TFrmLogOn final : public TForm {
public:
    static constexpr uint32_t kCloseDelay = 100;
    static constexpr int32_t kMaxAccountLength = 12;
    /// Used when neither "page.ini" nor the client settings have HOMEPAGE/REGIST or HOMEPAGE/UPDATE.
    static constexpr std::string_view kDefaultRegistPage = "http://127.0.0.1:3052/regist";
    static constexpr std::string_view kDefaultUpdatePage = "http://127.0.0.1:3052/update";

    /// Computes the fingerprint, reads the last server and the server list, starts the connection's
    /// processing, registers its codes with the connection and registers with the main window.
    TFrmLogOn(TApplication& application, IWindowHost& host);
    ~TFrmLogOn() override;

    /// Closes the socket when asked, then shows text and caption in a box when either is given.
    bool CloseConnection(std::string_view text, std::string_view caption, bool closeSocket);
    /// The player confirmed leaving the game: the disconnect that follows ends the client silently.
    void ConfirmQuit() { FQuitConfirmed = true; }

    /// The server last chosen in the selectors (CLIENT/NAMEOFLEND).
    const std::string& ServerName() const { return FLastServer; }
    const std::string& Fingerprint() const { return FFingerprint; }
    const TScreenKeyboard& Keyboard() const { return FKeyboard; }
    /// Opens a web page in the browser; tests replace it.
    std::function<bool(std::string_view address)> OpenWebPage;

    TA2Form* A2Form = nullptr;
    TA2Edit* EdID = nullptr;
    TA2Edit* EdPass = nullptr;
    TA2Button* BtnLogin = nullptr;
    TA2Button* BtnNewUser = nullptr;
    TA2Button* BtnExit = nullptr;
    TA2Label* PnInfo = nullptr;
    TA2ComboBox* ComboBoxR = nullptr;
    TA2ComboBox* ComboBox = nullptr;

private:
    void BindControls();
    void SetUpTexts();
    void FillSelectors();
    void WireHandlers();
    void WireConnection();
    std::string Translate(std::string_view text) const;
    void ShowInfo(std::string_view text);
    /// The address under HOMEPAGE/`key` of "page.ini", else of the client settings, else `builtIn`.
    std::string WebPage(std::string_view key, std::string_view builtIn) const;

    // Connection.
    void FormActivate();
    void ComboBoxRChange();
    void ComboBoxChange();
    void FillServers(std::string_view group);
    void EnableAccountFields(bool enabled);
    void Connected();
    void ConnectionLost();
    /// Closes the connection, shows the reason, and closes the main window 100 ms later.
    void CloseWithReason(std::string_view text, std::string_view caption);
    bool InTheGame() const;

    // Logon-phase messages.
    void RegisterCodes();
    void ShowWindowMessage(const TSmShowWindow& message);
    void LogonMessage(const TSmLogonMessage& message);
    /// Keeps the marker (a switch is no lost connection) and switches the connection.
    void ChangeServer(const TSmChangeServer& message);
    void VersionError(uint16_t refused);

    // Account, password and the on-screen keyboard.
    void EditKeyPress(TWinControl& sender, char& key);
    void PasswordEnter();
    void Login();
    void BtnLoginClick();
    void BtnNewUserClick();
    void BtnExitClick();
    bool KeyboardHook(const TInputEvent& event);
    void KeyboardPress(size_t key);
    void DrawKeyboard(TA2Image& surface);

    IWindowHost& FHost;
    TConnection& FConnection;
    std::string FFingerprint;
    THostAddressClass FHosts;
    TTimer* FCloseTimer = nullptr;
    std::string FLastServer;
    std::string FChangeServerMarker;
    bool FHandleDisconnect = true;
    bool FQuitConfirmed = false;
    bool FFirstActivation = true;
    TScreenKeyboard FKeyboard;
    bool FShiftHeld = false;
    uint32_t FKeyboardHook = 0;
};

} // namespace kesto
