// The logon window: the connection and its processing timer, the send routine, the dispatcher of
// server messages, the account fields and the on-screen keyboard.
//
// Sections: layout and creation; connection; processing and dispatch; logon-phase messages; account,
// password and keyboard.
#include "ui/FLogOn.h"

#include "forms/Application.h"
#include "platform/IniFile.h"
#include "forms/Timer.h"
#include "gfx/A2Button.h"
#include "gfx/A2ComboBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "gfx/A2Text.h"
#include "ui/FSelChar.h"
#include "net/Fingerprint.h"
#include "net/MessageTrace.h"
#include "net/PacketReceiver.h"
#include "net/PacketSender.h"
#include "net/PacketSocket.h"
#include "net/ServerMessageReceiver.h"
#include "ui/WindowHost.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "platform/WebOpener.h"
#include "res/Animater.h"
#include "res/AnsStringClass.h"
#include "res/EtcBrvClass.h"

#include <algorithm>
#include <random>
#include <utility>

namespace kesto {

using namespace literals;

namespace {

    constexpr std::string_view kDefaultAddress = "127.0.0.1";
    constexpr std::string_view kDefaultPort = "3051";
    constexpr std::string_view kBottomBar = "FrmBottom";
    constexpr std::string_view kSelectionWindow = "FrmSelChar";
    constexpr uint8_t kLogonWindow = 1;
    constexpr uint8_t kSelectWindow = 3;
    /// The animation action whose absence in set 0 means the data files are too old for this client.
    constexpr int32_t kRequiredAction = 51;
    constexpr int kConnectionRefused = 10061;
    constexpr int kConnectionAborted = 10053;
    constexpr size_t kReadSize = 4096;
    /// A packet must hold its header, the message length word and a code byte.
    constexpr int32_t kMinPacketLength = kPacketHeaderSize + 3;
    constexpr int32_t kMinAccountChars = 2;
    constexpr int32_t kMinPasswordChars = 4;
    constexpr uint16_t kFieldColor = A2RGB(31, 31, 31);
    constexpr uint16_t kDisabledFieldColor = A2RGB(16, 16, 16);
    /// The information line's colour (a TColor, 0x00BBGGRR).
    constexpr TColor kInfoColor = 0xFFFFFF;

    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2EditKind, .Name = "EdID", .Left = 120, .Top = 300, .Width = 120, .Height = 16 },
        { .Kind = &kA2EditKind, .Name = "EdPass", .Left = 120, .Top = 334, .Width = 120, .Height = 16 },
        { .Kind = &kA2ButtonKind, .Name = "BtnLogin", .Left = 52, .Top = 361, .Width = 60, .Height = 23 },
        { .Kind = &kA2ButtonKind, .Name = "BtnNewUser", .Left = 115, .Top = 361, .Width = 60, .Height = 23 },
        { .Kind = &kA2ButtonKind, .Name = "BtnExit", .Left = 178, .Top = 361, .Width = 60, .Height = 23 },
        { .Kind = &kA2LabelKind, .Name = "PnInfo", .Left = 42, .Top = 232, .Width = 272, .Height = 15 },
        { .Kind = &kA2ComboBoxKind, .Name = "ComboBoxR", .Left = 120, .Top = 266, .Width = 42, .Height = 18 },
        { .Kind = &kA2ComboBoxKind, .Name = "ComboBox", .Left = 165, .Top = 266, .Width = 120, .Height = 18 },
    };

    /// What the packet sender writes to: the connected client socket.
    class TSocketWriter final : public IPacketSocket {
    public:
        explicit TSocketWriter(TClientSocket& socket)
            : FSocket(socket)
        {
        }
        int32_t SendBuf(std::span<const uint8_t> bytes) override
        {
            return static_cast<int32_t>(FSocket.Send(bytes));
        }

    private:
        TClientSocket& FSocket;
    };

    std::string TextOf(const TServerRecord& record)
    {
        if (const auto* text = std::get_if<TSmText1>(&record))
            return text->Text;
        if (const auto* text = std::get_if<TSmText3>(&record))
            return text->Text;
        return {};
    }

    /// The text without its last character (a double-byte character goes whole).
    std::string WithoutLastChar(const std::string& text)
    {
        size_t pos = 1; // NextChar counts from 1
        size_t last = 0;
        uint16_t code = 0;
        while (pos <= text.size()) {
            last = pos - 1;
            NextChar(text, pos, code);
        }
        return text.substr(0, last);
    }

} // namespace

// ---- Layout and creation ----------------------------------------------------------------------------

TFrmLogOn::TFrmLogOn(TApplication& application, IWindowHost& host, TLog& log, TMessageTrace* trace)
    : TForm(application)
    , FHost(host)
    , FTrace(trace)
    , FProtocol(LoadProtocolSettings(host.Files(), [&log](std::string_view line) { log.Write(1, line); }))
    , FFingerprint(ComputeFingerprint())
    , FSocket(application.Loop())
    , FSocketWriter(std::make_unique<TSocketWriter>(FSocket))
    , FSender(std::make_unique<TPacketSender>(
          "Sender", kQueueSize, FProtocol.Alphabet, host.Files(), host.Clock()))
    , FReceiver(std::make_unique<TPacketReceiver>(
          "Receiver", kQueueSize, FProtocol.Alphabet, host.Files(), host.Clock()))
    , FSendRules(host.Clock(), FProtocol.CheckTable)
    , FKeyboard(std::random_device {}())
{
    SetName("FrmLogOn");
    SetBounds(0, 0, 640, 480);
    A2Form = &Add<TA2Form>("A2Form", host.Toolkit());
    A2Form->SetImageFileName("0.brv");
    BuildLayout(*this, kLayout);
    BindControls();
    FSender->Clear();
    FReceiver->Clear();
    FSendRules.SetSender(FSender.get());
    FProcessTimer = &Add<TTimer>("TimerProcess");
    FProcessTimer->SetInterval(kProcessInterval);
    FProcessTimer->SetOnTimer([this](TComponent&) { ProcessTimerTimer(); });
    FReconnectTimer = &Add<TTimer>("TimerReconnect");
    FReconnectTimer->SetEnabled(false);
    FReconnectTimer->SetInterval(kReconnectInterval);
    FReconnectTimer->SetOnTimer([this](TComponent&) { ReconnectTimerTimer(); });
    FCloseTimer = &Add<TTimer>("TimerClose");
    FCloseTimer->SetEnabled(false);
    FCloseTimer->SetInterval(kCloseDelay);
    FCloseTimer->SetOnTimer([this](TComponent&) {
        FCloseTimer->SetEnabled(false);
        FHost.CloseMainWindow();
    });
    SetUpTexts();
    FLastServer = host.ClientIni().ReadString("CLIENT", "NAMEOFLEND", Translate("test"));
    if (auto list = host.Files().Find("line.brv"))
        FHosts = THostAddressClass(*list);
    FillSelectors();
    WireHandlers();
    WireSocket();
    A2Form->Loaded();
    host.RegisterToolWindow(*this, *A2Form);
}

TFrmLogOn::~TFrmLogOn()
{
    if (TApplication* application = Application())
        application->RemoveMessageHook(FKeyboardHook);
    FSendRules.SetSender(nullptr);
    FSender->SetSocket(nullptr);
    FSocket.OnDisconnect = nullptr;
    FSocket.Close();
}

void TFrmLogOn::BindControls()
{
    EdID = &Bind<TA2Edit>(*this, "EdID");
    EdPass = &Bind<TA2Edit>(*this, "EdPass");
    BtnLogin = &Bind<TA2Button>(*this, "BtnLogin");
    BtnNewUser = &Bind<TA2Button>(*this, "BtnNewUser");
    BtnExit = &Bind<TA2Button>(*this, "BtnExit");
    PnInfo = &Bind<TA2Label>(*this, "PnInfo");
    ComboBoxR = &Bind<TA2ComboBox>(*this, "ComboBoxR");
    ComboBox = &Bind<TA2ComboBox>(*this, "ComboBox");
}

std::string TFrmLogOn::Translate(std::string_view text) const { return FHost.Strings().Translate(text); }

void TFrmLogOn::ShowInfo(std::string_view text) { PnInfo->SetCaption(Translate(text)); }

std::string TFrmLogOn::WebPage(std::string_view key, std::string_view builtIn) const
{
    std::string fallback = FHost.ClientIni().ReadString("HOMEPAGE", key, builtIn);
    if (auto file = FHost.Files().Find(".\\PAGE.INI"))
        return TIniFile(*file).ReadString("HOMEPAGE", key, fallback);
    return fallback;
}

void TFrmLogOn::SetUpTexts()
{
    const std::string& font = FHost.InterfaceFont();
    for (TControl* control :
        std::initializer_list<TControl*> { this, PnInfo, ComboBoxR, ComboBox, EdID, EdPass })
        control->Font().Name = font;
    PnInfo->Font().Color = kInfoColor;
    SetCaption(Translate("Kesto肆"_big5));
    ShowInfo("連接中…若無連線帳號，請按【新名稱】建立"_big5);
    BtnLogin->SetCaption(Translate("登入"_big5));
    BtnNewUser->SetCaption(Translate("新名稱"_big5));
    BtnExit->SetCaption(Translate("離開"_big5));
    for (TA2Edit* edit : { EdID, EdPass })
        edit->SetMaxLength(kMaxAccountLength);
    // The account fields wait for the connection.
    EnableAccountFields(false);
    EdPass->SetPasswordChar('*');
    for (TA2ComboBox* selector : { ComboBoxR, ComboBox })
        selector->SetStyle(TComboBoxStyle::DropDownList);
}

void TFrmLogOn::FillSelectors()
{
    for (const std::string& group : FHosts.Groups())
        ComboBoxR->Items().Add(group);
    int remembered = FHosts.IndexOfName(FLastServer);
    std::string group = FHosts.GetGroup(remembered < 0 ? 0 : remembered, "");
    ComboBoxR->SetItemIndex(ComboBoxR->Items().IndexOf(group));
    FillServers(group);
    ComboBox->SetText(FLastServer);
}

void TFrmLogOn::FillServers(std::string_view group)
{
    ComboBox->Items().Clear();
    for (int index = 0; index < FHosts.Count(); ++index) {
        if (FHosts.GetGroup(index, "") == group)
            ComboBox->Items().Add(FHosts.GetName(index, ""));
    }
}

void TFrmLogOn::WireHandlers()
{
    OnActivate = [this](TComponent&) { FormActivate(); };
    ComboBoxR->OnSelect = [this](TComponent&) { ComboBoxRChange(); };
    ComboBox->OnSelect = [this](TComponent&) { ComboBoxChange(); };
    EdID->OnKeyPress = [this](TWinControl& sender, char& key) { EditKeyPress(sender, key); };
    EdPass->OnKeyPress = [this](TWinControl& sender, char& key) { EditKeyPress(sender, key); };
    EdPass->OnEnter = [this](TComponent&) { FKeyboard.ShowAtRandom(); };
    EdPass->OnExit = [this](TComponent&) { FKeyboard.Hide(); };
    BtnLogin->OnClick = [this](TComponent&) { BtnLoginClick(); };
    BtnNewUser->OnClick = [this](TComponent&) { BtnNewUserClick(); };
    BtnExit->OnClick = [this](TComponent&) { BtnExitClick(); };
    A2Form->OnAdxPaint = [this](TA2Image& surface) { DrawKeyboard(surface); };
    FKeyboardHook
        = Application()->AddMessageHook([this](const TInputEvent& event) { return KeyboardHook(event); });
    auto opener = std::make_shared<TWebOpener>();
    OpenWebPage = [opener](std::string_view address) { return opener->Open(address); };
}

void TFrmLogOn::WireSocket()
{
    FSocket.OnConnect = [this] { SocketConnect(); };
    FSocket.OnWrite = [this] { FSender->SetCanWrite(true); };
    FSocket.OnRead = [this] { SocketRead(); };
    FSocket.OnError = [this](const TSocketError& error) { SocketError(error); };
    FSocket.OnDisconnect = [this] { SocketDisconnect(); };
}

void TFrmLogOn::AddReceiver(IServerMessageReceiver& receiver) { FReceivers.push_back(&receiver); }

TFrmSelChar* TFrmLogOn::SelectionWindow() const
{
    return dynamic_cast<TFrmSelChar*>(FHost.FindToolWindow(kSelectionWindow));
}

// ---- Connection -------------------------------------------------------------------------------------

void TFrmLogOn::FormActivate()
{
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    if (!FHost.Animater().HasAction(kRequiredAction)) {
        FHost.Boxes().Show(Translate("版本錯誤"_big5), Translate("Kesto肆"_big5), TMsgButtons::Ok);
        FHost.RequestQuit();
        return;
    }
    int index = FHosts.IndexOfName(ComboBox->Text());
    std::string address = FHosts.GetAddress(index, kDefaultAddress);
    std::string port = FHosts.GetPort(index, kDefaultPort);
    std::string name = FHosts.GetName(index, Translate("test"));
    SetCaption(Translate("Kesto肆"_big5) + " [" + name + "]");
    if (!FSocket.Open(address, StrToIntSafe(port)))
        ShowInfo("連接失敗"_big5);
    FLastServer = ComboBox->Text();
}

void TFrmLogOn::ComboBoxRChange()
{
    FillServers(ComboBoxR->Text());
    if (ComboBox->Items().Count() > 0)
        ComboBox->SetText(ComboBox->Items()[0]);
    ComboBoxChange();
}

void TFrmLogOn::ComboBoxChange()
{
    int index = FHosts.IndexOfName(ComboBox->Text());
    std::string name = FHosts.GetName(index, Translate("test"));
    if (ComboBox->Text() != name)
        ComboBox->SetText(name);
    if (name == FLastServer)
        return;
    FLastServer = name;
    FHost.ClientIni().WriteString("CLIENT", "NAMEOFLEND", name);
    FConnectionState = TConnectionState::None;
    FSocket.Close();
    std::string address = FHosts.GetAddress(index, kDefaultAddress);
    int32_t port = StrToIntSafe(FHosts.GetPort(index, kDefaultPort));
    ShowInfo("連接中…"_big5);
    EnableAccountFields(false);
    if (!FSocket.Open(address, port))
        ShowInfo("連接失敗"_big5);
}

void TFrmLogOn::EnableAccountFields(bool enabled)
{
    for (TControl* control : std::initializer_list<TControl*> { EdID, EdPass, BtnLogin, BtnNewUser })
        control->SetEnabled(enabled);
    for (TA2Edit* edit : { EdID, EdPass })
        edit->SetFontColor(enabled ? kFieldColor : kDisabledFieldColor);
}

void TFrmLogOn::SocketConnect()
{
    FSender->Clear();
    FReceiver->Clear();
    FSender->SetSocket(FSocketWriter.get());
    FSendRules.ResetSequence();
    FLinkUp = true;
    switch (FConnectionState) {
    case TConnectionState::None:
        ShowInfo("連線成功...若無連線帳號，請按【新名稱】建立"_big5);
        EnableAccountFields(true);
        if (Visible())
            EdID->SetFocus();
        FConnectionState = TConnectionState::LoggingOn;
        break;
    case TConnectionState::LoggingOn:
        SendToServer(BuildClientMessage(TCmGameConnect {}));
        FConnectionState = TConnectionState::Switched;
        break;
    case TConnectionState::Switched:
        break;
    }
}

void TFrmLogOn::SocketRead()
{
    std::array<uint8_t, kReadSize> bytes;
    size_t count = FSocket.Receive(bytes);
    if (count > 0)
        FReceiver->PutData(std::span<const uint8_t>(bytes.data(), count));
}

void TFrmLogOn::SocketError(const TSocketError& error)
{
    if (error.Code == kConnectionRefused || error.Code == kConnectionAborted)
        FSocket.Close();
    ShowInfo("連接失敗!!!"_big5);
}

bool TFrmLogOn::InTheGame() const
{
    TForm* bottom = FHost.FindToolWindow(kBottomBar);
    return bottom != nullptr && bottom->Visible();
}

void TFrmLogOn::SocketDisconnect()
{
    FSender->SetSocket(nullptr);
    FSender->Clear();
    FReceiver->Clear();
    // Only a connection that was up can be lost: the end of an attempt that never connected follows
    // the end of the game's connection, which was handled then.
    bool wasUp = std::exchange(FLinkUp, false);
    if (!wasUp || !FHandleDisconnect || !InTheGame() || !FChangeServerMarker.empty())
        return;
    FHandleDisconnect = false;
    // FIXME: a leave already confirmed in the message box window should skip this box.
    FHost.Boxes().Show(Translate("與伺服器連接中斷"_big5), Translate("Kesto肆"_big5), TMsgButtons::Ok);
    FHost.CloseMainWindow();
}

bool TFrmLogOn::CloseConnection(std::string_view text, std::string_view caption, bool closeSocket)
{
    if (closeSocket)
        FSocket.Close();
    if (!text.empty() || !caption.empty())
        FHost.Boxes().Show(text, caption, TMsgButtons::Ok);
    return true;
}

void TFrmLogOn::SwitchServer(std::string address, uint32_t port)
{
    FReconnectTimer->SetEnabled(false);
    FSwitchAddress = std::move(address);
    FSwitchPort = port;
    FSocket.Close();
    FReconnectTimer->SetEnabled(true);
}

void TFrmLogOn::ReconnectTimerTimer()
{
    // A port beyond 16 bits cannot be opened and keeps the timer retrying, like any other failure.
    int port = FSwitchPort > 65535 ? -1 : static_cast<int>(FSwitchPort);
    if (FSocket.Open(FSwitchAddress, port))
        FReconnectTimer->SetEnabled(false);
}

void TFrmLogOn::CloseWithReason(std::string_view text, std::string_view caption)
{
    // Closing on the server's word is no lost connection: only the server's reason is shown.
    FHandleDisconnect = false;
    CloseConnection(text, caption, true);
    FCloseTimer->SetEnabled(true);
}

// ---- Processing and dispatch ------------------------------------------------------------------------

void TFrmLogOn::ProcessTimerTimer()
{
    // A message box opened by a handler runs the loop, and this timer with it; a nested tick would
    // overwrite the work buffer under the receivers still reading it.
    if (FProcessing)
        return;
    // A handler's exception leaves through here to the application; the next tick runs again.
    struct TProcessing {
        bool& Flag;
        ~TProcessing() { Flag = false; }
    } processing { FProcessing };
    FProcessing = true;
    FSender->Flush();
    FReceiver->Process();
    for (int count = 0; count < kMaxPacketsPerTick; ++count) {
        int32_t length = 0;
        if (!FSocket.Active() || FReceiver->Count() == 0 || !FReceiver->GetPacket(FPacket, &length))
            break;
        if (length < kMinPacketLength)
            continue;
        auto payload = std::span<const uint8_t>(FPacket).subspan(
            kPacketHeaderSize, static_cast<size_t>(length - kPacketHeaderSize));
        if (!DispatchServerMessage(payload))
            break;
    }
}

bool TFrmLogOn::SendToServer(std::span<const uint8_t> message)
{
    if (message.empty() || message.size() > FOutgoing.size())
        return false;
    std::span<uint8_t> copy(FOutgoing.data(), message.size());
    std::copy(message.begin(), message.end(), copy.begin());
    bool accepted = FSendRules.SendToServer(copy);
    if (FTrace != nullptr)
        FTrace->Sent(copy, accepted);
    return accepted;
}

bool TFrmLogOn::DispatchServerMessage(std::span<const uint8_t> payload)
{
    if (!FWorkBuffer.Load(payload) || FWorkBuffer.Message().empty())
        return true;
    std::span<const uint8_t> message = FWorkBuffer.Message();
    if (FTrace != nullptr)
        FTrace->Received(message);
    uint8_t code = message[0];
    bool logonPhase
        = code == SM_SHOWWINDOW || code == SM_LOGONMESSAGE || code == SM_CHARLIST || code >= SM_FORCECLOSE;
    if (!logonPhase) {
        for (IServerMessageReceiver* receiver : FReceivers)
            receiver->ProcessServerMessage(message);
        return true;
    }
    TServerRecord record = ReadServerMessage(message);
    if (const auto* show = std::get_if<TSmShowWindow>(&record)) {
        ShowWindowMessage(show->Window, show->Show);
    } else if (auto* logon = std::get_if<TSmLogonMessage>(&record)) {
        LogonMessage(logon->Window, std::move(logon->Text));
    } else if (code == SM_CHARLIST) {
        CharListMessage(TextOf(record));
    } else if (code == SM_FORCECLOSE) {
        CloseWithReason(TextOf(record), Translate("Kesto肆"_big5));
    } else if (auto* reconnect = std::get_if<TSmReconnect>(&record)) {
        SwitchServer(std::move(reconnect->Address), reconnect->Port);
        return false;
    } else if (auto* change = std::get_if<TSmChangeServer>(&record)) {
        ChangeServer(std::move(change->Marker), std::move(change->CharName));
        SwitchServer(std::move(change->Address), change->Port);
    } else if (const auto* version = std::get_if<TSmVersionError>(&record)) {
        VersionError(version->Refused);
    }
    return true;
}

// ---- Logon-phase messages ---------------------------------------------------------------------------

void TFrmLogOn::ShowWindowMessage(uint8_t window, uint8_t show)
{
    if (window == kLogonWindow) {
        SetVisible(show != 0);
        return;
    }
    TFrmSelChar* selection = window == kSelectWindow ? SelectionWindow() : nullptr;
    if (selection != nullptr && show != 0)
        selection->ShowSelection();
    else if (selection != nullptr)
        selection->HideSelection();
}

void TFrmLogOn::LogonMessage(uint16_t window, std::string text)
{
    if (window == kLogonWindow) {
        PnInfo->SetCaption(std::move(text));
        EdID->SetText("");
        EdPass->SetText("");
        EdID->SetFocus();
        return;
    }
    if (TFrmSelChar* selection = window == kSelectWindow ? SelectionWindow() : nullptr)
        selection->SetInformation(std::move(text));
}

void TFrmLogOn::CharListMessage(std::string text)
{
    if (TFrmSelChar* selection = SelectionWindow())
        selection->SetCharList(text, FLastServer);
}

void TFrmLogOn::ChangeServer(std::string marker, std::string charName)
{
    FChangeServerMarker = std::move(marker);
    if (TFrmSelChar* selection = SelectionWindow())
        selection->RememberCharacter(std::move(charName));
}

void TFrmLogOn::VersionError(uint16_t refused)
{
    if (refused != 1)
        return;
    std::string text
        = Translate("請訪問: "_big5) + WebPage("UPDATE", kDefaultUpdatePage) + Translate(" 更新版本"_big5);
    CloseWithReason(text, Translate("版本錯誤"_big5));
}

// ---- Account, password and keyboard -----------------------------------------------------------------

void TFrmLogOn::EditKeyPress(TWinControl& sender, char& key)
{
    if (key == '\x1b') {
        EdID->SetText("");
        EdPass->SetText("");
        EdID->SetFocus();
    } else if (key == '\r') {
        if (&sender == EdID)
            EdPass->SetFocus();
        else
            PasswordEnter();
    } else {
        return;
    }
    key = 0;
}

void TFrmLogOn::PasswordEnter()
{
    auto unusable = [](const std::string& text, int32_t minChars) {
        return CharCount(text) < minChars || text.find(',') != std::string::npos;
    };
    if (unusable(EdID->Text(), kMinAccountChars))
        EdID->SetFocus();
    else if (unusable(EdPass->Text(), kMinPasswordChars))
        EdPass->SetFocus();
    else
        Login();
}

void TFrmLogOn::Login()
{
    SendToServer(BuildClientMessage(
        TCmLogon { .Account = EdID->Text(), .Password = EdPass->Text(), .Fingerprint = FFingerprint }));
    EdID->SetFocus();
    ShowInfo("請稍后…"_big5);
}

void TFrmLogOn::BtnLoginClick()
{
    FHost.PlayClick();
    Login();
}

void TFrmLogOn::BtnNewUserClick()
{
    FHost.PlayClick();
    OpenWebPage(WebPage("REGIST", kDefaultRegistPage));
}

void TFrmLogOn::BtnExitClick()
{
    FHost.PlayClick();
    SendToServer(BuildClientMessage(TCmEmpty { .Code = CM_CLOSE }));
    FHost.RequestQuit();
}

bool TFrmLogOn::KeyboardHook(const TInputEvent& event)
{
    bool mouse = event.Kind == TEventKind::MouseDown || event.Kind == TEventKind::MouseUp
        || event.Kind == TEventKind::MouseMove || event.Kind == TEventKind::MouseDblClick;
    if ((event.Kind == TEventKind::KeyDown || event.Kind == TEventKind::KeyUp) && event.Key == vk::Shift)
        FShiftHeld = event.Kind == TEventKind::KeyDown;
    else if (mouse)
        FShiftHeld = event.Shift.Has(TShiftState::Shift);
    if (event.Kind == TEventKind::MouseUp)
        FKeyboard.SetPressed(std::nullopt);
    if (event.Kind != TEventKind::MouseDown || !FKeyboard.Shown() || !Showing())
        return false;
    TPoint point = ScreenToClient({ event.X, event.Y });
    if (auto key = FKeyboard.KeyAt(point)) {
        KeyboardPress(*key);
        return true;
    }
    // The picture lies over the buttons: a press on it is the keyboard's, even between keys.
    const TA2Image* picture = FHost.ViewImages().GetImage(TScreenKeyboard::kImageIndex);
    TPoint origin = FKeyboard.Origin();
    return picture != nullptr && point.X >= origin.X && point.Y >= origin.Y
        && point.X < origin.X + picture->Width() && point.Y < origin.Y + picture->Height();
}

void TFrmLogOn::KeyboardPress(size_t key)
{
    FKeyboard.SetPressed(key);
    const TScreenKey& pressed = TScreenKeyboard::Key(key);
    std::string password = EdPass->Text();
    switch (pressed.Role) {
    case TScreenKeyRole::Enter:
        BtnLoginClick();
        return;
    case TScreenKeyRole::Shift:
        return;
    case TScreenKeyRole::Backspace:
        password = WithoutLastChar(password);
        break;
    case TScreenKeyRole::Character:
        if (CharCount(password) >= kMaxAccountLength)
            return;
        password += TScreenKeyboard::Text(pressed, FShiftHeld);
        break;
    }
    EdPass->SetText(password);
    EdPass->SetSelStart(static_cast<int32_t>(password.size()));
}

void TFrmLogOn::DrawKeyboard(TA2Image& surface)
{
    if (FKeyboard.Shown())
        FKeyboard.Draw(surface, FHost.ViewImages().GetImage(TScreenKeyboard::kImageIndex),
            FHost.Toolkit().Fonts, FShiftHeld);
}

} // namespace kesto
