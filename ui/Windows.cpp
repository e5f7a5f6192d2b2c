// Creating the tool windows in the catalogue's order.
#include "ui/Windows.h"

#include "forms/Application.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FConfirmDialog.h"
#include "ui/FGuildInfo.h"
#include "ui/FHelp.h"
#include "ui/FHistory.h"
#include "ui/FInputDialog.h"
#include "ui/FIntro.h"
#include "ui/FLogOn.h"
#include "ui/FNPCTrade.h"
#include "ui/FPassEtc.h"
#include "ui/FSelChar.h"
#include "ui/FSkill.h"
#include "ui/FSkillManufact.h"
#include "ui/FSound.h"
#include "ui/FTeamMember.h"
#include "ui/FbatList.h"
#include "ui/FcMessageBox.h"
#include "ui/GameHost.h"
#include "ui/ToolWindowStub.h"

namespace kesto {

namespace {

    // Fills and empties the registry of tool windows. Create makes the forms one after another
    // through the application and stores a pointer to each: a typed one where the window has its
    // own class, a plain TForm pointer to a TToolWindowStub where it does not. Forget clears the
    // pointer of a form that goes away, so that null tests such as the one in Shown keep working.
    // The registry only refers to the forms and deletes none of them.
    TForm* Stub(TApplication& application, IGameHost& host, std::string_view name)
    {
        return &application.CreateForm<TToolWindowStub>(host, name);
    }

    template <typename T> void ForgetIf(T*& window, const TForm& form)
    {
        // Compares addresses, not names. The cast to the base class needs T to be a complete type,
        // so each typed window's header must be included here.
        if (window != nullptr && static_cast<const TForm*>(window) == &form)
            window = nullptr;
    }

} // namespace

// The statement order is the creation order and has to stay in step with kToolWindowNames. A
// pointer is set only after its form has been made, so a constructor that looks into the registry
// finds its own entry and the later ones still null.
void TWindows::Create(TApplication& application, IGameHost& host)
{
    FrmIntro = &application.CreateForm<TFrmIntro>(host);
    FrmLogOn = &application.CreateForm<TFrmLogOn>(host);
    FrmSelChar = &application.CreateForm<TFrmSelChar>(host);
    FrmBottom = &application.CreateForm<TFrmBottom>(host);
    FrmAttrib = &application.CreateForm<TFrmAttrib>(host);
    // A stub has no class name to go by, so the name is passed in and must be spelled as in the
    // catalogue, where this one is sixth; some names begin with "Frm", others with "frm".
    FrmExchange = Stub(application, host, "FrmExchange");
    FrmSearch = Stub(application, host, "FrmSearch");
    FrmQuantity = Stub(application, host, "FrmQuantity");
    FrmSound = &application.CreateForm<TFrmSound>(host);
    FrmDepository = Stub(application, host, "FrmDepository");
    FrmMiniMap = Stub(application, host, "FrmMiniMap");
    FrmbatList = &application.CreateForm<TFrmbatList>(host);
    FrmMuMagicOffer = Stub(application, host, "FrmMuMagicOffer");
    FrmPassEtc = &application.CreateForm<TFrmPassEtc>(host);
    frmHelp = &application.CreateForm<TfrmHelp>(host);
    frmNPCTrade = &application.CreateForm<TfrmNPCTrade>(host);
    frmItemHelp = Stub(application, host, "frmItemHelp");
    FrmcMessageBox = &application.CreateForm<TFrmcMessageBox>(host);
    frmSkill = &application.CreateForm<TfrmSkill>(host);
    frmHistory = &application.CreateForm<TfrmHistory>(host);
    frmSkillManufact = &application.CreateForm<TfrmSkillManufact>(host);
    frmCharAttrib = Stub(application, host, "frmCharAttrib");
    frmSpecialMagic = Stub(application, host, "frmSpecialMagic");
    frmBestMagic = Stub(application, host, "frmBestMagic");
    frmConfirmDialog = &application.CreateForm<TfrmConfirmDialog>(host);
    frmTeamMember = &application.CreateForm<TfrmTeamMember>(host);
    frmInputDialog = &application.CreateForm<TfrmInputDialog>(host);
    frmGuildInfo = &application.CreateForm<TfrmGuildInfo>(host);
    frmTrade = Stub(application, host, "frmTrade");
    FrmMarketCount = Stub(application, host, "FrmMarketCount");
}

void TWindows::Forget(const TForm& form)
{
    // One call per pointer, as their types differ. A window added to Create needs its line here
    // too, or its pointer would dangle after the form is freed. A form that is not in the registry
    // changes nothing.
    ForgetIf(FrmIntro, form);
    ForgetIf(FrmLogOn, form);
    ForgetIf(FrmSelChar, form);
    ForgetIf(FrmBottom, form);
    ForgetIf(FrmAttrib, form);
    ForgetIf(FrmExchange, form);
    ForgetIf(FrmSearch, form);
    ForgetIf(FrmQuantity, form);
    ForgetIf(FrmSound, form);
    ForgetIf(FrmDepository, form);
    ForgetIf(FrmMiniMap, form);
    ForgetIf(FrmbatList, form);
    ForgetIf(FrmMuMagicOffer, form);
    ForgetIf(FrmPassEtc, form);
    ForgetIf(frmHelp, form);
    ForgetIf(frmNPCTrade, form);
    ForgetIf(frmItemHelp, form);
    ForgetIf(FrmcMessageBox, form);
    ForgetIf(frmSkill, form);
    ForgetIf(frmHistory, form);
    ForgetIf(frmSkillManufact, form);
    ForgetIf(frmCharAttrib, form);
    ForgetIf(frmSpecialMagic, form);
    ForgetIf(frmBestMagic, form);
    ForgetIf(frmConfirmDialog, form);
    ForgetIf(frmTeamMember, form);
    ForgetIf(frmInputDialog, form);
    ForgetIf(frmGuildInfo, form);
    ForgetIf(frmTrade, form);
    ForgetIf(FrmMarketCount, form);
}

// The null test comes first, so this may be asked before Create has run or after Forget.
bool Shown(const TForm* window) { return window != nullptr && window->Visible(); }

void FocusChatWhenShown(const TWindows& windows)
{
    if (Shown(windows.FrmBottom))
        windows.FrmBottom->FocusChat();
}

} // namespace kesto
