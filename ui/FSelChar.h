// TFrmSelChar: the character selection window: the account's characters, creating, deleting and
// choosing one, and the password-change page. It reads the logon-phase codes meant for it.
#pragma once

#include "forms/Form.h"
#include "gfx/A2Img.h"
#include "platform/MainLoop.h"
#include "platform/WebOpener.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace kesto {

class IWindowHost;
class TA2Button;
class TA2ComboBox;
class TA2Edit;
class TA2Form;
class TA2Label;
class TA2ListBox;
class TApplication;

class TFrmSelChar final : public TForm {
public:
    /// Entries SM_CHARLIST may add: the list takes a new one only while it holds fewer than this.
    static constexpr int32_t kMaxEntries = 6;
    /// Where the password-change page is when neither "page.ini" nor the client settings name one.
    static constexpr std::string_view kDefaultChangePasswordPage = "https://kesto.example/password";

    /// Builds the window hidden and registers it with the host; showing and hiding are written to the
    /// host's log.
    TFrmSelChar(TApplication& application, IWindowHost& host);
    ~TFrmSelChar() override;

    /// SM_SHOWWINDOW with show: shows the window, sends the remembered character once, focuses the list.
    void ShowSelection();
    /// SM_SHOWWINDOW without show: hides the window and shows the character window.
    void HideSelection();
    /// SM_CHARLIST: the comma-separated "name:server" entries, at most kMaxEntries of them; the first
    /// entry whose server part contains `serverName` is selected, else the first entry.
    void SetCharList(std::string_view text, std::string_view serverName);
    /// SM_LOGONMESSAGE for this window: the information line.
    void SetInformation(std::string text);
    /// SM_CHANGESERVER's character name, chosen by the next ShowSelection.
    void RememberCharacter(std::string name);

    /// Opens a web address in the browser; a test may replace it.
    std::function<bool(std::string_view address)> OpenWebPage;

protected:
    void DoShow() override;
    void DoHide() override;

private:
    enum class TSex { Male, Female };

    struct TButtonFaces {
        TA2Image Up;
        TA2Image Down;
    };

    void BindControls();
    void SetTexts();
    void SetFaces();
    void WireHandlers();
    void RegisterCodes();
    void WriteLog(std::string_view text);
    void LoadVillages();
    /// The string table's replacement of a fixed text.
    std::string Translate(std::string_view text) const;
    void SetSex(TSex sex);
    void BtnManClick();
    void BtnWaManClick();
    void SendSelect(std::string name);
    void SelectEntry();
    void BtnCreateCharClick();
    void BtnDeleteClick();
    void BtnChangePassClick();
    /// True when the line had to report a wrong name or village.
    bool RejectCreation();
    /// Closes the main window if the window is still hidden, was not hidden by HideSelection and the
    /// program is not ending.
    void CheckUnexpectedHide();

    IWindowHost& FHost;
    TA2Form* FA2Form = nullptr;
    TA2ListBox* ListBox1 = nullptr;
    TA2Button* BtnSelect = nullptr;
    TA2Button* BtnDelete = nullptr;
    TA2Button* BtnChangePass = nullptr;
    TA2Button* BtnCreateChar = nullptr;
    TA2Edit* EditChar = nullptr;
    TA2ComboBox* CBVillage = nullptr;
    TA2Label* LbSex = nullptr;
    TA2Button* BtnMan = nullptr;
    TA2Button* BtnWaMan = nullptr;
    TA2Label* Pninfo = nullptr;
    std::array<TButtonFaces, 6> FFaces;
    std::string FRememberedName;
    bool FHiding = false;
    TTimerId FHideCheckTimer = 0;
    TWebOpener FWebOpener;
};

} // namespace kesto
