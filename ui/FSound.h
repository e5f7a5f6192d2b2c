// TFrmSound: the sound window, with the five chat-kind filters and the music and effect volume sliders.
#pragma once

#include "forms/Form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kesto {

class IGameHost;
class TA2Button;
class TA2Form;
class TA2Image;
enum class TVolumeKind;

/// A filter button shows its up face while its kind of chat line is kept, its down face while it is
/// dropped. A knob's left edge stands for a volume; dragging it changes the volume at once (the music
/// player's too) and the release writes it to the client settings.
class TFrmSound final : public TForm {
public:
    /// The knobs' left edges run over kKnobMin .. kKnobMax - knob width.
    static constexpr int32_t kKnobMin = 25;
    static constexpr int32_t kKnobMax = 125;
    static constexpr int32_t kKnobWidth = 7;

    /// Builds the window hidden and registers it with the host; the host must outlive it.
    TFrmSound(TApplication& application, IGameHost& host);
    ~TFrmSound() override;

    /// The volume a knob edge gives: silent at the left end, full near the right.
    static int32_t VolumeAt(int32_t left);
    /// The knob edge that shows a volume.
    static int32_t KnobLeftFor(int32_t volume);

private:
    struct TSlider {
        TA2Button* Knob = nullptr;
        TVolumeKind Kind;
        /// Screen x and knob edge at the press.
        int32_t PressX = 0;
        int32_t PressLeft = 0;
        bool Held = false;
    };

    void WireFilter(TA2Button& button, bool& flag);
    void WireSlider(TSlider& slider);
    void KnobMoved(TSlider& slider, int32_t screenX);
    void KnobReleased(TSlider& slider);
    void DrawTracks(TA2Image& surface);

    IGameHost& FHost;
    TA2Form* FSurface = nullptr;
    std::array<TSlider, 2> FSliders;
    /// The faces drawn while the skin has no pictures for a button.
    std::vector<std::unique_ptr<TA2Image>> FDefaultFaces;
};

} // namespace kesto
