// The logon window: the server choice, the connection's events, the logon-phase codes, the account
// fields and the on-screen keyboard.
//
// Sections: layout and creation; connection; logon-phase messages; account, password and keyboard.
#include "ui/FLogOn.h"

#include "forms/Application.h"
#include "forms/Timer.h"
#include "gfx/A2Button.h"
#include "gfx/A2ComboBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Form.h"
#include "gfx/A2Label.h"
#include "gfx/A2Text.h"
#include "gfx/BltBitmap.h"
#include "net/Connection.h"
#include "net/Fingerprint.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "platform/WebOpener.h"
#include "res/Animater.h"
#include "res/AnsStringClass.h"
#include "res/EtcBrvClass.h"
#include "ui/FBottom.h"
#include "ui/WindowHost.h"
#include "ui/Windows.h"

#include <algorithm>
#include <random>
#include <utility>

namespace kesto {

using namespace literals;

namespace {

    // Runs the logon phase: it opens the connection to the chosen server, takes the account and
    // password, and reacts to the server's replies. The first activation opens the connection;
    // Connected then unlocks the account fields, which stay disabled until that event. A new
    // server choice closes the socket, locks the fields and starts over. Connection events and
    // message routes call back into this window, so the destructor detaches them. The flags for a
    // handled disconnect, a confirmed quit and a server switch decide together whether a lost
    // connection ends the client.
    constexpr std::string_view kDefaultAddress = "127.0.0.1";
    constexpr std::string_view kDefaultPort = "3051";
    constexpr std::string_view kName = "FrmLogOn";
    // The window number by which SM_SHOWWINDOW and SM_LOGONMESSAGE address this window; messages
    // with another number are ignored here.
    constexpr uint8_t kLogonWindow = 1;
    /// The animation action whose absence in set 0 means the data files are too old for this client.
    constexpr int32_t kRequiredAction = 51;
    constexpr int32_t kMinAccountChars = 2;
    constexpr int32_t kMinPasswordChars = 4;
    /// The account fields' backgrounds while they take input and while they wait for the connection.
    constexpr TColor kFieldColor = 0x000000;
    constexpr TColor kDisabledFieldColor = kClBtnFace;
    /// The information line's colour (a TColor, 0x00BBGGRR).
    constexpr TColor kInfoColor = 0xFFFFFF;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2EditKind,     .Name = "EdID",       .Left = 120, .Top = 300, .Width = 120, .Height = 16 },
        { .Kind = &kA2EditKind,     .Name = "EdPass",     .Left = 120, .Top = 334, .Width = 120, .Height = 16 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnLogin",   .Left = 52,  .Top = 361, .Width = 60,  .Height = 23 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnNewUser", .Left = 115, .Top = 361, .Width = 60,  .Height = 23 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnExit",    .Left = 178, .Top = 361, .Width = 60,  .Height = 23 },
        { .Kind = &kA2LabelKind,    .Name = "PnInfo",     .Left = 42,  .Top = 232, .Width = 272, .Height = 15 },
        { .Kind = &kA2ComboBoxKind, .Name = "ComboBoxR",  .Left = 120, .Top = 266, .Width = 42,  .Height = 18 },
        { .Kind = &kA2ComboBoxKind, .Name = "ComboBox",   .Left = 165, .Top = 266, .Width = 120, .Height = 18 },
    };
    // clang-format on

    /// The text without its last character (a double-byte character goes whole).
    std::string WithoutLastChar(const std::string& text)
    {
        // Walks the text from the front, since in a double-byte text the last byte alone does not
        // tell where its character starts. For a one-byte character followed by a two-byte one,
        // pos goes 1, 2, 4 and last ends at 1, so one byte is kept. Empty text skips the loop and
        // stays empty.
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

TFrmLogOn::TFrmLogOn(TApplication& application, IWindowHost& host)
    : TForm(application)
    , FHost(host)
    , FConnection(host.Connection())
    , FFingerprint(ComputeFingerprint())
    , FKeyboard(std::random_device {}())
{
    SetName(std::string(kName));
    SetBounds(0, 0, 640, 480);
    A2Form = &Add<TA2Form>("A2Form", host.Toolkit());
    A2Form->SetImageFileName("0.brv");
    BuildLayout(*this, kLayout);
    BindControls();
    FConnection.StartProcessing();
    FCloseTimer = &Add<TTimer>("TimerClose");
    FCloseTimer->SetEnabled(false);
    FCloseTimer->SetInterval(kCloseDelay);
    // Works as a one-shot: the timer is switched off before the main window is asked to close, so
    // it cannot ask twice. CloseWithReason starts it.
    FCloseTimer->SetOnTimer([this](TComponent&) {
        FCloseTimer->SetEnabled(false);
        FHost.CloseMainWindow();
    });
    SetUpTexts();
    // The remembered name and the host list must both be in place before FillSelectors, which
    // looks one up in the other. Without "line.brv" the list stays as constructed, and the lookups
    // later on are given built-in fallbacks.
    FLastServer = host.ClientIni().ReadString("CLIENT", "NAMEOFLEND", Translate("test"));
    if (auto list = host.Files().Find("line.brv"))
        FHosts = THostAddressClass(*list);
    FillSelectors();
    // Handlers are attached after the selectors are filled, so the initial fill cannot reach
    // ComboBoxChange and start a reconnect.
    WireHandlers();
    WireConnection();
    RegisterCodes();
    A2Form->Loaded();
    host.RegisterToolWindow(*this, *A2Form);
}

TFrmLogOn::~TFrmLogOn()
{
    // The hook, the routes and the three events hold lambdas that capture this, and the connection
    // belongs to the host, so each of them is undone here. The application may already be absent,
    // in which case there is no hook to remove.
    if (TApplication* application = Application())
        application->RemoveMessageHook(FKeyboardHook);
    FConnection.Routes().Remove(kName);
    FConnection.OnConnected = nullptr;
    FConnection.OnError = nullptr;
    FConnection.OnLost = nullptr;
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
    // The client settings' value becomes the fallback for the second read, so a PAGE.INI that
    // lacks the key still yields it.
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
    // A remembered server that is no longer in the list gives a negative index; the group of entry
    // 0 is then preselected.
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
    // The mouse over the window puts every tool window back under the main window, this one in front.
    OnMouseMove = [this](TControl&, TShiftState, int, int) { FHost.ReattachToolWindows(*this); };
    ComboBoxR->OnSelect = [this](TComponent&) { ComboBoxRChange(); };
    ComboBox->OnSelect = [this](TComponent&) { ComboBoxChange(); };
    EdID->OnKeyPress = [this](TWinControl& sender, char& key) { EditKeyPress(sender, key); };
    EdPass->OnKeyPress = [this](TWinControl& sender, char& key) { EditKeyPress(sender, key); };
    // The on-screen keyboard follows the password field's focus. Any code that moves the focus
    // away from EdPass also hides the keyboard.
    EdPass->OnEnter = [this](TComponent&) { FKeyboard.ShowAtRandom(); };
    EdPass->OnExit = [this](TComponent&) { FKeyboard.Hide(); };
    BtnLogin->OnClick = [this](TComponent&) { BtnLoginClick(); };
    BtnNewUser->OnClick = [this](TComponent&) { BtnNewUserClick(); };
    BtnExit->OnClick = [this](TComponent&) { BtnExitClick(); };
    A2Form->OnAdxPaint = [this](TA2Image& surface) { DrawKeyboard(surface); };
    FKeyboardHook
        = Application()->AddMessageHook([this](const TInputEvent& event) { return KeyboardHook(event); });
    // Held by a shared pointer so that copies of the std::function use one opener and keep it
    // alive.
    auto opener = std::make_shared<TWebOpener>();
    OpenWebPage = [opener](std::string_view address) { return opener->Open(address); };
}

void TFrmLogOn::WireConnection()
{
    FConnection.OnConnected = [this] { Connected(); };
    FConnection.OnError = [this](const TSocketError&) { ShowInfo("連接失敗!!!"_big5); };
    FConnection.OnLost = [this] { ConnectionLost(); };
}

// ---- Connection -------------------------------------------------------------------------------------

void TFrmLogOn::FormActivate()
{
    // Activation can come again whenever the window regains the front; only the first one may
    // check the data files and open the connection.
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    // Checked before the connection opens, so a client with unfit data files quits without
    // contacting the server.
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
    // False reports a failure to start connecting; later failures arrive through OnError.
    if (!FConnection.Open(address, StrToIntSafe(port)))
        ShowInfo("連接失敗"_big5);
    // Makes ComboBoxChange treat this server as the current one, so picking it again does not
    // reconnect.
    FLastServer = ComboBox->Text();
}

void TFrmLogOn::ComboBoxRChange()
{
    // A new group selects its first server and then runs the same path as a choice made by hand,
    // including the reconnect.
    FillServers(ComboBoxR->Text());
    if (ComboBox->Items().Count() > 0)
        ComboBox->SetText(ComboBox->Items()[0]);
    ComboBoxChange();
}

void TFrmLogOn::ComboBoxChange()
{
    int index = FHosts.IndexOfName(ComboBox->Text());
    std::string name = FHosts.GetName(index, Translate("test"));
    // Puts the resolved name back, so the selector shows the server that is really used.
    if (ComboBox->Text() != name)
        ComboBox->SetText(name);
    // Leaves before the socket is touched: choosing the current server again keeps its connection.
    if (name == FLastServer)
        return;
    FLastServer = name;
    FHost.ClientIni().WriteString("CLIENT", "NAMEOFLEND", name);
    // The old connection is closed before the new one opens, and the fields below are locked until
    // Connected runs for the new server.
    FConnection.Close();
    std::string address = FHosts.GetAddress(index, kDefaultAddress);
    int32_t port = StrToIntSafe(FHosts.GetPort(index, kDefaultPort));
    ShowInfo("連接中…"_big5);
    EnableAccountFields(false);
    if (!FConnection.Open(address, port))
        ShowInfo("連接失敗"_big5);
}

void TFrmLogOn::EnableAccountFields(bool enabled)
{
    for (TControl* control : std::initializer_list<TControl*> { EdID, EdPass, BtnLogin, BtnNewUser })
        control->SetEnabled(enabled);
    for (TA2Edit* edit : { EdID, EdPass })
        edit->SetColor(enabled ? kFieldColor : kDisabledFieldColor);
}

void TFrmLogOn::Connected()
{
    ShowInfo("連線成功...若無連線帳號，請按【新名稱】建立"_big5);
    EnableAccountFields(true);
    // The connection may come up while this window is hidden; the focus then stays where it is.
    if (Visible())
        EdID->SetFocus();
}

bool TFrmLogOn::InTheGame() const { return Shown(FHost.Windows().FrmBottom); }

void TFrmLogOn::ConnectionLost()
{
    // Three cases end here without a box: the loss was already dealt with, the bottom bar is not
    // shown yet, or a server switch left its marker.
    if (!FHandleDisconnect || !InTheGame() || !FChangeServerMarker.empty())
        return;
    // Cleared before the box opens, so a second loss reported while the box is up cannot open
    // another.
    FHandleDisconnect = false;
    if (!FQuitConfirmed)
        FHost.Boxes().Show(Translate("與伺服器連接中斷"_big5), Translate("Kesto肆"_big5), TMsgButtons::Ok);
    FHost.CloseMainWindow();
}

bool TFrmLogOn::CloseConnection(std::string_view text, std::string_view caption, bool closeSocket)
{
    // The socket goes first, so the connection is already down while the player reads the box.
    // Empty text and caption together mean no box; the result is true either way.
    if (closeSocket)
        FConnection.Close();
    if (!text.empty() || !caption.empty())
        FHost.Boxes().Show(text, caption, TMsgButtons::Ok);
    return true;
}

void TFrmLogOn::CloseWithReason(std::string_view text, std::string_view caption)
{
    // Closing on the server's word is no lost connection: only the server's reason is shown.
    FHandleDisconnect = false;
    CloseConnection(text, caption, true);
    // The main window is closed from the timer and not from here, because the callers are message
    // handlers: they can return to the connection's dispatch before the window goes.
    FCloseTimer->SetEnabled(true);
}

// ---- Logon-phase messages ---------------------------------------------------------------------------

void TFrmLogOn::RegisterCodes()
{
    // All codes are registered under kName, which lets the destructor remove them with one call.
    TMessageRoutes& routes = FConnection.Routes();
    routes.On<TSmShowWindow>(SM_SHOWWINDOW, kName, [this](const TSmShowWindow& m) { ShowWindowMessage(m); });
    routes.On<TSmLogonMessage>(SM_LOGONMESSAGE, kName, [this](const TSmLogonMessage& m) { LogonMessage(m); });
    routes.On<TSmText3>(SM_FORCECLOSE, kName,
        [this](const TSmText3& m) { CloseWithReason(m.Text, Translate("Kesto肆"_big5)); });
    routes.On<TSmChangeServer>(SM_CHANGESERVER, kName, [this](const TSmChangeServer& m) { ChangeServer(m); });
    routes.On<TSmVersionError>(
        SM_VERSIONERROR, kName, [this](const TSmVersionError& m) { VersionError(m.Refused); });
}

void TFrmLogOn::ShowWindowMessage(const TSmShowWindow& message)
{
    if (message.Window == kLogonWindow)
        SetVisible(message.Show != 0);
}

void TFrmLogOn::LogonMessage(const TSmLogonMessage& message)
{
    if (message.Window != kLogonWindow)
        return;
    // The server's text is shown as received, without the lookup that ShowInfo does.
    PnInfo->SetCaption(message.Text);
    EdID->SetText("");
    EdPass->SetText("");
    EdID->SetFocus();
}

void TFrmLogOn::ChangeServer(const TSmChangeServer& message)
{
    // Stored before the switch, so that a loss reported while the old connection goes down already
    // finds the marker in ConnectionLost.
    FChangeServerMarker = message.Marker;
    FConnection.SwitchServer(message.Address, message.Port);
}

void TFrmLogOn::VersionError(uint16_t refused)
{
    // Only the value 1 counts as a refusal; with any other value the logon goes on.
    if (refused != 1)
        return;
    std::string text
        = Translate("請訪問: "_big5) + WebPage("UPDATE", kDefaultUpdatePage) + Translate(" 更新版本"_big5);
    CloseWithReason(text, Translate("版本錯誤"_big5));
}

// ---- Account, password and keyboard -----------------------------------------------------------------

void TFrmLogOn::EditKeyPress(TWinControl& sender, char& key)
{
    // Escape clears both fields and starts again at the account. Enter moves from the account to
    // the password, and from there tries to log on.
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
    // Zeroing the key marks it as used, so the field does not take it as text. Other keys left
    // above and keep their value.
    key = 0;
}

void TFrmLogOn::PasswordEnter()
{
    // Lengths are compared in characters, not bytes, and a comma rules a text out at any length.
    // With minimums of 2 and 4, account "ab" with password "abc" puts the focus back in the
    // password field, while "a,b" already fails as an account.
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
    FConnection.Send(BuildClientMessage(
        TCmLogon { .Account = EdID->Text(), .Password = EdPass->Text(), .Fingerprint = FFingerprint }));
    // Taking the focus from the password field also hides the on-screen keyboard, through EdPass's
    // OnExit.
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
    // The server is told before the quit is requested, while the connection is still there to send
    // on.
    FConnection.Send(BuildClientMessage(TCmEmpty { .Code = CM_CLOSE }));
    FHost.RequestQuit();
}

bool TFrmLogOn::KeyboardHook(const TInputEvent& event)
{
    bool mouse = event.Kind == TEventKind::MouseDown || event.Kind == TEventKind::MouseUp
        || event.Kind == TEventKind::MouseMove || event.Kind == TEventKind::MouseDblClick;
    // Shift follows its own key events, and each mouse event corrects it. If Shift was released
    // while another program had the input, the next mouse move sets the flag right before a key is
    // pressed on the picture.
    if ((event.Kind == TEventKind::KeyDown || event.Kind == TEventKind::KeyUp) && event.Key == vk::Shift)
        FShiftHeld = event.Kind == TEventKind::KeyDown;
    else if (mouse)
        FShiftHeld = event.Shift.Has(TShiftState::Shift);
    // A release anywhere frees the drawn key, even when the mouse has left it.
    if (event.Kind == TEventKind::MouseUp)
        FKeyboard.SetPressed(std::nullopt);
    if (event.Kind != TEventKind::MouseDown || !FKeyboard.Shown() || !Showing())
        return false;
    // A key takes the press even where it is drawn over a button. The gaps between the keys belong to
    // no key: a press there reaches the button or field the picture lies over.
    std::optional<size_t> key = FKeyboard.KeyAt(ScreenToClient({ event.X, event.Y }));
    if (!key)
        return false;
    // Returning true uses up the press, so the control beneath the drawn key does not get it as
    // well; the false returns let events pass on.
    KeyboardPress(*key);
    return true;
}

void TFrmLogOn::KeyboardPress(size_t key)
{
    FKeyboard.SetPressed(key);
    const TScreenKey& pressed = TScreenKeyboard::Key(key);
    std::string password = EdPass->Text();
    switch (pressed.Role) {
    // Same path as the login button, click sound included.
    case TScreenKeyRole::Enter:
        BtnLoginClick();
        return;
    case TScreenKeyRole::Shift:
        return;
    case TScreenKeyRole::Backspace:
        password = WithoutLastChar(password);
        break;
    case TScreenKeyRole::Character:
        // The limit is checked by hand because the text is set as a whole and not typed: with 11
        // characters one more is added, with 12 the press changes nothing.
        if (CharCount(password) >= kMaxAccountLength)
            return;
        // FShiftHeld, kept by KeyboardHook, chooses which of the key's texts is added;
        // DrawKeyboard passes the same flag, so the picture and the typed text agree.
        password += TScreenKeyboard::Text(pressed, FShiftHeld);
        break;
    }
    EdPass->SetText(password);
    // The caret goes behind the last byte, so typing on the real keyboard continues at the end.
    EdPass->SetSelStart(static_cast<int32_t>(password.size()));
}

void TFrmLogOn::DrawKeyboard(TA2Image& surface)
{
    // Painted from the surface's own paint event, and only while the password field has made the
    // keyboard visible.
    if (FKeyboard.Shown())
        FKeyboard.Draw(surface, FHost.ViewImages().GetImage(TScreenKeyboard::kImageIndex),
            FHost.Toolkit().Fonts, FShiftHeld);
}

} // namespace kesto
