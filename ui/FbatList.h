// TFrmbatList: the duel list: a list the server fills and edits (SM_SHOWSPECIALWINDOW kinds 20, 21
// and 22) with a button set for each kind; every answer is a CM_WINDOWCONFIRM with the selected row.
#pragma once

#include "forms/Form.h"
#include "platform/InputEvent.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2Image;
class TA2ListBox;
struct TSmDuelListWindow;

class TFrmbatList final : public TForm {
public:
    static constexpr std::string_view kName = "FrmbatList";
    static constexpr int32_t kPlaceholderRows = 1000;
    /// The longest row an answer carries, in bytes.
    static constexpr size_t kAnswerTextBytes = 30;

    /// What the player can do; each answers by the list's mode.
    enum class TAction { Ok, Cancel, Ranking, Fight, Show, DoubleClick, Enter };

    /// Builds the window hidden with the placeholder rows and registers its code; the host must outlive
    /// it.
    TFrmbatList(TApplication& application, IGameHost& host);
    ~TFrmbatList() override;

    void A2ButtonOKClick() { ButtonClick(TAction::Ok); }
    void A2ButtonCanCelClick() { ButtonClick(TAction::Cancel); }
    void A2ButtonRankingClick() { ButtonClick(TAction::Ranking); }
    void A2ButtonFightClick() { ButtonClick(TAction::Fight); }
    void A2ButtonShowClick() { ButtonClick(TAction::Show); }
    void A2ListBoxDblClick() { ButtonClick(TAction::DoubleClick); }
    /// The bar's chat keys first, then Enter answers.
    void A2ListBoxKeyDown(uint16_t& key, TShiftState shift);

    /// 0, 1 or 2 for window kinds 20, 21 and 22.
    int32_t ListMode() const { return FListMode; }
    TA2ListBox* A2ListBox = nullptr;

protected:
    /// The first row selected, centred in the game area.
    void DoShow() override;

private:
    void ProcessList(const TSmDuelListWindow& message);
    void FillList(std::string_view text);
    /// The first row whose part before its first ":" is the text's, or -1.
    int32_t FindRow(std::string_view text) const;
    void ApplyButtonSet();
    void SetupList();
    void ComposeListBackground();
    void ComposeScrollBackground();
    /// The action's answer, then the bar's chat edit takes the focus while the bar is visible.
    void ButtonClick(TAction action);
    /// CM_WINDOWCONFIRM with the option and text of the action in this mode, if it has one.
    void Answer(TAction action);

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    TA2Button* A2ButtonOK = nullptr;
    TA2Button* A2ButtonFight = nullptr;
    TA2Button* A2ButtonRanking = nullptr;
    TA2Button* A2ButtonShow = nullptr;
    TA2Button* A2ButtonCanCel = nullptr;
    std::unique_ptr<TA2Image> FListBack;
    std::unique_ptr<TA2Image> FScrollBack;
    int32_t FListMode = 0;
};

} // namespace kesto
