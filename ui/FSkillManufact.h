// TfrmSkillManufact: the recipe window: what the craft makes by category, each recipe's materials from
// "ect\manufacture.atd", and the one-step fill of the skill window from the inventory.
#pragma once

#include "forms/Form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2ImageExA;
class TA2Label;
class TStringDb;

/// The recipes are the records of the table whose "Job" is the craft and whose "Order" is the category;
/// a record is found by its goods' view name, prefixed "男子" or "女子" where the craft has gender
/// recipes. Job, grade and category texts are matched as the server and the table spell them; only what
/// the window shows passes through the string table.
class TfrmSkillManufact final : public TForm {
public:
    static constexpr int32_t kCategories = 4;
    static constexpr int32_t kGoods = 10;
    static constexpr int32_t kMaterials = 4;
    /// The rank of a grade no table row names.
    static constexpr int32_t kOtherGrade = 11;

    /// Builds the window hidden and loads the recipes; the host must outlive it.
    TfrmSkillManufact(TApplication& application, IGameHost& host);
    ~TfrmSkillManufact() override;

    /// The rank number of a grade (Big5): 1 for the best, kOtherGrade for one the table does not know.
    static int32_t GradeRankOf(std::string_view grade);

    /// Shows the recipes of the craft `job` for a maker of `grade` (both Big5, as SM_SKILL1 has them); a
    /// craft without categories leaves the window closed.
    void Open(std::string_view job, std::string_view grade);
    void SelectCategory(int32_t index);
    void SelectGoods(int32_t index);
    /// 0 man, 1 woman.
    void SelectGender(int32_t gender);
    /// Asks the server to move the recipe's materials from the inventory into the skill window.
    void btnSelectClick();
    /// Presses the skill window's make button.
    void btnRunClick();
    void btnCloseClick() { SetVisible(false); }

    int32_t GradeRank() const { return FGradeRank; }
    int32_t Category() const { return FCategory; }
    int32_t Goods() const { return FGoods; }
    int32_t Gender() const { return FGender; }
    /// The table record of the selected goods (empty without one).
    std::string RecordName() const;

private:
    void BindControls();
    /// The gender buttons apply to the craft and category shown.
    bool GenderApplies() const;
    void ShowGenderButtons();
    void ShowMaterials();
    void PaintCaptions();
    void Say(std::string_view text);

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    std::unique_ptr<TStringDb> FRecipes;
    TA2Label* lblJob = nullptr;
    TA2Label* lblGrade = nullptr;
    std::array<TA2Button*, kCategories> FOrderButtons {};
    std::array<TA2Button*, kGoods> FGoodsButtons {};
    TA2Button* btnMan = nullptr;
    TA2Button* btnWoman = nullptr;
    std::array<TA2Label*, kMaterials> FMaterialLabels {};
    TA2Button* btnRun = nullptr;
    TA2ImageExA* imgManUp = nullptr;
    TA2ImageExA* imgWomanUp = nullptr;
    TA2ImageExA* imgGoodsUp = nullptr;
    TA2ImageExA* imgGoodsDisable = nullptr;

    std::string FJob;
    int32_t FGradeRank = kOtherGrade;
    std::array<std::string, kCategories> FCategoryNames {};
    int32_t FCategory = 0;
    std::array<std::string, kGoods> FGoodsNames {};
    int32_t FGoods = -1;
    int32_t FGender = 0;
};

} // namespace kesto
