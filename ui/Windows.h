// TWindows: the typed registry of the tool windows: one pointer per window, filled as the program makes
// them in the catalogue's order and emptied as they are freed. Windows reach each other through it;
// names are for input scripts and tests.
#pragma once

#include <string_view>

namespace kesto {

class IGameHost;
class TApplication;
class TForm;
class TFrmAttrib;
class TFrmBottom;
class TFrmIntro;
class TFrmLogOn;
class TFrmPassEtc;
class TFrmSelChar;
class TFrmSound;
class TFrmbatList;
class TfrmConfirmDialog;
class TfrmHelp;
class TfrmNPCTrade;
class TFrmcMessageBox;
class TfrmGuildInfo;
class TfrmHistory;
class TfrmInputDialog;
class TfrmTeamMember;
class TfrmSkill;
class TfrmSkillManufact;

/// The form names of the tool windows in the order the program creates them after the main window.
// clang-format off
inline constexpr std::string_view kToolWindowNames[] = {
    "FrmIntro", "FrmLogOn", "FrmSelChar", "FrmBottom", "FrmAttrib", "FrmExchange", "FrmSearch",
    "FrmQuantity", "FrmSound", "FrmDepository", "FrmMiniMap", "FrmbatList", "FrmMuMagicOffer",
    "FrmPassEtc", "frmHelp", "frmNPCTrade", "frmItemHelp", "FrmcMessageBox", "frmSkill", "frmHistory",
    "frmSkillManufact", "frmCharAttrib", "frmSpecialMagic", "frmBestMagic", "frmConfirmDialog",
    "frmTeamMember", "frmInputDialog", "frmGuildInfo", "frmTrade", "FrmMarketCount",
};
// clang-format on

/// Windows whose contents are not built yet are hidden, empty stand-ins, known only as forms.
struct TWindows {
    TFrmIntro* FrmIntro = nullptr;
    TFrmLogOn* FrmLogOn = nullptr;
    TFrmSelChar* FrmSelChar = nullptr;
    TFrmBottom* FrmBottom = nullptr;
    TFrmAttrib* FrmAttrib = nullptr;
    TForm* FrmExchange = nullptr;
    TForm* FrmSearch = nullptr;
    TForm* FrmQuantity = nullptr;
    TFrmSound* FrmSound = nullptr;
    TForm* FrmDepository = nullptr;
    TForm* FrmMiniMap = nullptr;
    TFrmbatList* FrmbatList = nullptr;
    TForm* FrmMuMagicOffer = nullptr;
    TFrmPassEtc* FrmPassEtc = nullptr;
    TfrmHelp* frmHelp = nullptr;
    TfrmNPCTrade* frmNPCTrade = nullptr;
    TForm* frmItemHelp = nullptr;
    TFrmcMessageBox* FrmcMessageBox = nullptr;
    TfrmSkill* frmSkill = nullptr;
    TfrmHistory* frmHistory = nullptr;
    TfrmSkillManufact* frmSkillManufact = nullptr;
    TForm* frmCharAttrib = nullptr;
    TForm* frmSpecialMagic = nullptr;
    TForm* frmBestMagic = nullptr;
    TfrmConfirmDialog* frmConfirmDialog = nullptr;
    TfrmTeamMember* frmTeamMember = nullptr;
    TfrmInputDialog* frmInputDialog = nullptr;
    TfrmGuildInfo* frmGuildInfo = nullptr;
    TForm* frmTrade = nullptr;
    TForm* FrmMarketCount = nullptr;

    /// Creates every tool window in the catalogue's order.
    void Create(TApplication& application, IGameHost& host);
    /// Empties the pointer of a window that is freed.
    void Forget(const TForm& form);
};

/// Whether the window exists and is visible.
bool Shown(const TForm* window);
/// The bottom bar's chat edit takes the focus when the bar is shown (a closing window gives it back).
void FocusChatWhenShown(const TWindows& windows);

} // namespace kesto
