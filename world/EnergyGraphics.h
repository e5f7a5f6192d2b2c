// TenergyGraphicsclass: the energy emblem beside the bottom bar, an animated picture whose frame range the
// server chooses by level, and the two mouse targets over it.
#pragma once

#include "gfx/A2ImageLib.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace kesto {

class IMessageBoxes;
class TA2Image;
class TAnsStringClass;
class TForm;
class TPaintLabel;
struct TA2Toolkit;
struct TCmClick;

class TenergyGraphicsclass {
public:
    /// Where the emblem is drawn in the back buffer; the main window's label covers the same square.
    static constexpr int32_t kDrawX = 296;
    static constexpr int32_t kDrawY = 345;
    /// The bar's label sits this far above the bar's top edge, over the emblem.
    static constexpr int32_t kBarLabelTop = -18;
    static constexpr int32_t kLabelSize = 36;
    /// A library with fewer images has no room for the 105 animation frames and the unlit picture.
    static constexpr int32_t kMinImages = 106;
    static constexpr int32_t kInitialFrame = 105;
    /// The window number of a click on the emblem.
    static constexpr uint8_t kClickWindow = 16;

    /// A press on either label, as the pending click to send.
    using TClickEvent = std::function<void(const TCmClick& click)>;

    /// Puts one label on the main window and one on the bar and loads "ect\energy10.brv". Both forms,
    /// the toolkit and the string table must outlive the display; it takes its labels with it.
    TenergyGraphicsclass(TForm& mainWindow, TForm& bar, TA2Toolkit& toolkit, const TAnsStringClass& strings,
        IMessageBoxes& boxes);
    ~TenergyGraphicsclass();
    TenergyGraphicsclass(const TenergyGraphicsclass&) = delete;
    TenergyGraphicsclass& operator=(const TenergyGraphicsclass&) = delete;

    /// SM_ENERGY: the labels' hint, the hover text (translated), and the animation of the level from
    /// `tick` on. Level 0 shows the unlit picture; a level outside 1..16 keeps the picture shown.
    void SetEnergy(std::string_view text, int16_t level, int32_t tick);
    /// One frame: the picture steps every 16 ticks through the level's range and is drawn transparent.
    void Draw(TA2Image& surface, int32_t tick);

    int16_t Level() const { return FLevel; }
    int32_t CurrentFrame() const { return FCurrentFrame; }
    int32_t LevelTick() const { return FLevelTick; }
    const TA2ImageLib& Library() const { return FLibrary; }
    TPaintLabel& MainLabel() const { return *FMainLabel; }
    TPaintLabel& BarLabel() const { return *FBarLabel; }

    TClickEvent OnClick;

private:
    TPaintLabel& AddLabel(TForm& form, int32_t top);

    TA2Toolkit& FToolkit;
    const TAnsStringClass& FStrings;
    TPaintLabel* FMainLabel = nullptr;
    TPaintLabel* FBarLabel = nullptr;
    TA2ImageLib FLibrary;
    int16_t FLevel = 0;
    int32_t FCurrentFrame = kInitialFrame;
    int32_t FLevelTick = 0;
    /// The library index of the picture drawn; -1 before the first animation step.
    int32_t FPicture = -1;
};

} // namespace kesto
