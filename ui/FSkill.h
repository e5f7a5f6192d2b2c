// TfrmSkill: the skill window: four material slots and the product slot, the make button, and the making
// animation with its tool picture, sounds and progress.
#pragma once

#include "forms/Form.h"

#include <array>
#include <cstdint>
#include <string>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2Gauge;
class TA2ILabel;
class TA2Image;
class TA2Label;
class TDragItem;
struct TRect;
struct TSmSkill1;
struct TSmSkill2;
struct TSmSkill3;

/// The slots show what the server says they hold; between the make button and the end of the making
/// animation the server's slot updates are only stored, and the animation's end shows them all.
class TfrmSkill final : public TForm {
public:
    static constexpr int32_t kSlots = 5;
    /// Slots 0..3 are the materials, 4 the product.
    static constexpr int32_t kProductSlot = 4;
    /// The window number of the skill slots in drag objects and client messages.
    static constexpr int32_t kSkillKind = 19;
    /// The making ends on the first frame more than this many ticks after it started.
    static constexpr int32_t kMakingTicks = 633;
    /// The job point flash lasts this many ticks.
    static constexpr int32_t kFlashTicks = 150;

    /// One slot as SM_SKILL3 fills it; an empty name is an empty slot.
    struct TSlotRecord {
        uint16_t Icon = 0;
        uint8_t Color = 0;
        int32_t Count = 0;
        std::string Name {};

        bool operator==(const TSlotRecord&) const = default;
    };

    /// Builds the window hidden, left of the character window, and registers its codes; the host must
    /// outlive it.
    TfrmSkill(TApplication& application, IGameHost& host);
    ~TfrmSkill() override;

    /// The progress bar's value `ticks` after the making started (0..1000).
    static int32_t MakingProgressAt(int32_t ticks);

    /// Asks the server to make (or, with a product in its slot, to make again).
    void btnMakeClick();
    void btnCloseClick() { SetVisible(false); }

    const TSlotRecord& Slot(int32_t index) const { return FSlots[static_cast<size_t>(index)]; }
    /// No slot holds anything (by the stored records).
    bool SlotsEmpty() const;
    bool Making() const { return FMaking; }
    bool MakeRequested() const { return FMakeRequested; }
    /// The sprite library of the tool ("m" + tool number in two digits + ".brv") and its shown picture.
    const std::string& ToolSprite() const { return FToolSprite; }
    int32_t ToolFrame() const { return FToolFrame; }
    /// The sounds of the current making, with the ".wav" extension.
    const std::string& WorkSound() const { return FWorkSound; }
    const std::string& DoneSound() const { return FDoneSound; }

protected:
    /// The recipe window goes with the skill window.
    void DoHide() override;

private:
    void BindControls();
    void WireSlot(TA2ILabel& label);
    void RegisterCodes();

    // Server messages.
    void Fill(const TSmSkill1& message);
    void StartMaking(const TSmSkill2& message);
    void SetSlot(const TSmSkill3& message);

    // Slots.
    void ShowSlot(int32_t index);
    void DropFromInventory(const TDragItem& source, int32_t slot);
    void DropToInventory(int32_t slot);
    void SlotRightButton(TA2ILabel& label);

    // Frames.
    void Frame();
    void FlashJobPoint(int32_t tick);
    void StepMaking(int32_t tick);
    void HideSlotAt(int32_t elapsed);
    void EndMaking(int32_t tick);
    void AdvanceToolFrame(int32_t tick);
    void DrawTool(TA2Image& surface, const TRect& rect);
    void OpenRecipes();
    /// The character window's talent text (empty without it).
    std::string TalentText() const;
    void PlaySound(const std::string& name);

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    TA2Label* lblJobKind = nullptr;
    TA2Label* lblJobGrade = nullptr;
    TA2Label* lblJobPoint = nullptr;
    TA2ILabel* imgTool = nullptr;
    TA2Gauge* MakingProgress = nullptr;
    TA2Label* lblExtJobGrade = nullptr;
    TA2Label* lblExtJobPoint = nullptr;
    TA2Button* btnMake = nullptr;
    TA2Button* btnClose = nullptr;
    /// material1..material4, then MadeItem.
    std::array<TA2ILabel*, kSlots> FSlotLabels {};

    std::array<TSlotRecord, kSlots> FSlots {};
    std::string FToolSprite;
    int32_t FToolFrame = 0;
    int32_t FLastFrameTick = 0;
    bool FMaking = false;
    int32_t FMakeStartTick = 0;
    /// 2 after the first work sound, 1 after the second, 0 after the third.
    int32_t FSoundStage = 0;
    std::string FWorkSound;
    std::string FDoneSound;
    std::string FResultText;
    bool FMakeRequested = false;
    /// 0 = no flash.
    int32_t FJobPointFlashTick = 0;
    std::string FJobPointText;
};

} // namespace kesto
