// TFrmLogOn: the logon window. Owns the one connection to the game server, its packet queues, the
// send routine and the dispatcher of server messages, and takes the account and password.
#pragma once

#include "forms/Form.h"
#include "net/ProtocolSettings.h"
#include "ui/ScreenKeyboard.h"
#include "net/SendRules.h"
#include "net/uHostAddr.h"
#include "net/uPackets.h"
#include "net/uWorkBuffer.h"
#include "platform/ClientSocket.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IPacketSocket;
class IServerMessageReceiver;
class IWindowHost;
class TA2Button;
class TA2ComboBox;
class TA2Edit;
class TA2Form;
class TA2Label;
class TFrmSelChar;
class TLog;
class TMessageTrace;
class TPacketReceiver;
class TPacketSender;
class TTimer;
struct TInputEvent;

/// Connection states: no connection completed since the server was chosen; the first connection
/// succeeded (account fields enabled); a connection after a server switch succeeded (CM_GAMECONNECT
/// sent).
enum class TConnectionState { None = 0, LoggingOn = 1, Switched = 2 };

class TFrmLogOn final : public TForm {
public:
    static constexpr uint32_t kProcessInterval = 10;
    static constexpr uint32_t kReconnectInterval = 500;
    static constexpr uint32_t kCloseDelay = 100;
    static constexpr int kMaxPacketsPerTick = 50;
    static constexpr int32_t kQueueSize = 65535;
    static constexpr int32_t kMaxAccountLength = 12;
    /// Used when neither "page.ini" nor the client settings have HOMEPAGE/REGIST or HOMEPAGE/UPDATE.
    static constexpr std::string_view kDefaultRegistPage = "http://127.0.0.1:3052/regist";
    static constexpr std::string_view kDefaultUpdatePage = "http://127.0.0.1:3052/update";

    /// Computes the fingerprint, reads the last server and the server list, starts the processing
    /// timer and registers with the main window. `trace` (may be null) receives every message received
    /// and sent; the protocol settings' problems go to `log`.
    TFrmLogOn(TApplication& application, IWindowHost& host, TLog& log, TMessageTrace* trace);
    ~TFrmLogOn() override;

    /// Codes outside the logon phase go to the receivers in the order they were added.
    void AddReceiver(IServerMessageReceiver& receiver);
    /// The one send routine (interval rule, numbering, check field); false when the message was dropped.
    bool SendToServer(std::span<const uint8_t> message);
    /// One received payload (message length word, then the message); false stops this tick's processing.
    bool DispatchServerMessage(std::span<const uint8_t> payload);
    /// Closes the socket when asked, then shows text and caption in a box when either is given.
    bool CloseConnection(std::string_view text, std::string_view caption, bool closeSocket);

    TConnectionState ConnectionState() const { return FConnectionState; }
    /// The address of the last server switch (empty before the first); the screen capture records it.
    const std::string& SwitchAddress() const { return FSwitchAddress; }
    /// The server last chosen in the selectors (CLIENT/NAMEOFLEND).
    const std::string& ServerName() const { return FLastServer; }
    const std::string& Fingerprint() const { return FFingerprint; }
    const TScreenKeyboard& Keyboard() const { return FKeyboard; }
    const TSendRules& SendRules() const { return FSendRules; }
    TClientSocket& Socket() { return FSocket; }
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
    void WireSocket();
    std::string Translate(std::string_view text) const;
    void ShowInfo(std::string_view text);
    /// The address under HOMEPAGE/`key` of "page.ini", else of the client settings, else `builtIn`.
    std::string WebPage(std::string_view key, std::string_view builtIn) const;
    TFrmSelChar* SelectionWindow() const;

    // Connection.
    void FormActivate();
    void ComboBoxRChange();
    void ComboBoxChange();
    void FillServers(std::string_view group);
    void EnableAccountFields(bool enabled);
    void SocketConnect();
    void SocketRead();
    void SocketError(const TSocketError& error);
    void SocketDisconnect();
    void SwitchServer(std::string address, uint32_t port);
    void ReconnectTimerTimer();
    void ProcessTimerTimer();
    /// Closes the connection, shows the reason, and closes the main window 100 ms later.
    void CloseWithReason(std::string_view text, std::string_view caption);
    bool InTheGame() const;

    // Logon-phase messages.
    void ShowWindowMessage(uint8_t window, uint8_t show);
    void LogonMessage(uint16_t window, std::string text);
    void CharListMessage(std::string text);
    /// Keeps the marker (a switch is no lost connection) and hands the character name on.
    void ChangeServer(std::string marker, std::string charName);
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
    TMessageTrace* FTrace;
    TProtocolSettings FProtocol;
    std::string FFingerprint;
    THostAddressClass FHosts;
    TClientSocket FSocket;
    std::unique_ptr<IPacketSocket> FSocketWriter;
    std::unique_ptr<TPacketSender> FSender;
    std::unique_ptr<TPacketReceiver> FReceiver;
    TSendRules FSendRules;
    TWorkBuffer FWorkBuffer;
    std::array<uint8_t, kMaxPacketSize> FPacket {};
    std::array<uint8_t, TSendRules::kMaxMessageSize> FOutgoing {};
    std::vector<IServerMessageReceiver*> FReceivers;
    TTimer* FProcessTimer = nullptr;
    TTimer* FReconnectTimer = nullptr;
    TTimer* FCloseTimer = nullptr;
    TConnectionState FConnectionState = TConnectionState::None;
    std::string FLastServer;
    std::string FSwitchAddress;
    uint32_t FSwitchPort = 0;
    std::string FChangeServerMarker;
    bool FHandleDisconnect = true;
    bool FProcessing = false;
    /// Set from the Connected event until the next Disconnected event.
    bool FLinkUp = false;
    bool FFirstActivation = true;
    TScreenKeyboard FKeyboard;
    bool FShiftHeld = false;
    uint32_t FKeyboardHook = 0;
};

} // namespace kesto
