// The energy emblem: its labels, the frame ranges of the levels and the animation.
#include "world/EnergyGraphics.h"

#include "forms/Form.h"
#include "forms/PaintLabel.h"
#include "gfx/A2Form.h"
#include "net/ClientRecords.h"
#include "net/uMessages.h"
#include "res/AnsStringClass.h"

#include <array>
#include <optional>

namespace kesto {

namespace {

    struct TFrameRange {
        int32_t First;
        int32_t Last;
    };

    /// The library frames each level 1..16 cycles through.
    // clang-format off
    constexpr std::array<TFrameRange, 16> kLevelFrames = { {
        {  0,   4 }, // 1
        {  5,   9 }, // 2
        { 10,  14 }, // 3
        { 15,  19 }, // 4
        { 20,  24 }, // 5
        { 25,  29 }, // 6
        { 30,  34 }, // 7
        { 35,  39 }, // 8
        { 40,  44 }, // 9
        { 45,  49 }, // 10
        { 50,  54 }, // 11
        { 55,  64 }, // 12
        { 65,  74 }, // 13
        { 75,  84 }, // 14
        { 85,  94 }, // 15
        { 95, 104 }, // 16
    } };
    // clang-format on

    /// The range of a level; none for level 0 and for levels the table does not know.
    std::optional<TFrameRange> LevelFrames(int16_t level)
    {
        if (level < 1 || level > static_cast<int16_t>(kLevelFrames.size()))
            return std::nullopt;
        return kLevelFrames[static_cast<size_t>(level - 1)];
    }

    /// The animation steps once more than this many ticks have passed since the last step.
    constexpr int64_t kStepTicks = 15;

} // namespace

TenergyGraphicsclass::TenergyGraphicsclass(
    TForm& mainWindow, TForm& bar, TA2Toolkit& toolkit, const TAnsStringClass& strings, IMessageBoxes& boxes)
    : FToolkit(toolkit)
    , FStrings(strings)
{
    FMainLabel = &AddLabel(mainWindow, kDrawY);
    FBarLabel = &AddLabel(bar, kBarLabelTop);
    FLibrary.LoadFromFile("ect\\energy10.brv", toolkit.Files, boxes);
}

TenergyGraphicsclass::~TenergyGraphicsclass()
{
    for (TPaintLabel* label : { FMainLabel, FBarLabel })
        label->Owner()->DestroyComponent(*label);
}

TPaintLabel& TenergyGraphicsclass::AddLabel(TForm& form, int32_t top)
{
    auto& label = form.Add<TPaintLabel>("EnergyLabel");
    label.SetParent(&form);
    label.SetBounds(kDrawX, top, kLabelSize, kLabelSize);
    label.SetShowHint(true);
    label.OnMouseDown = [this](TControl&, TMouseButton button, TShiftState, int, int) {
        if (OnClick)
            OnClick(TCmClick { .Code = CM_CLICK,
                .Window = kClickWindow,
                .Value = static_cast<uint16_t>(button == TMouseButton::Right ? 1 : 0) });
    };
    return label;
}

void TenergyGraphicsclass::SetEnergy(std::string_view text, int16_t level, int32_t tick)
{
    FMainLabel->SetHint(std::string(text));
    FBarLabel->SetHint(std::string(text));
    FToolkit.HoverText = FStrings.Translate(text);
    FLevel = level;
    FLevelTick = tick;
    std::optional<TFrameRange> range = LevelFrames(level);
    FCurrentFrame = range ? range->First : kInitialFrame;
}

void TenergyGraphicsclass::Draw(TA2Image& surface, int32_t tick)
{
    if (FLibrary.Count() < kMinImages)
        return;
    if (FLevel == 0) {
        FPicture = FLibrary.Count() - 1;
    } else if (std::optional<TFrameRange> range = LevelFrames(FLevel);
               range && int64_t { FLevelTick } + kStepTicks < tick) {
        FLevelTick = tick;
        FPicture = FCurrentFrame;
        if (++FCurrentFrame > range->Last)
            FCurrentFrame = range->First;
    }
    // Items is null outside the library, so an unset picture draws nothing.
    surface.DrawImage(FLibrary.Items(FPicture), kDrawX, kDrawY, true);
}

} // namespace kesto
