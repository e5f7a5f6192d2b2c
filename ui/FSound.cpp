// The sound window: layout, the chat filters and the two volume knobs.
#include "ui/FSound.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2Color.h"
#include "gfx/A2Form.h"
#include "gfx/A2Img.h"
#include "platform/Big5.h"
#include "platform/IniFile.h"
#include "res/AnsStringClass.h"
#include "sound/SoundSystem.h"
#include "ui/ChatManager.h"
#include "ui/GameHost.h"

#include <algorithm>
#include <memory>

namespace kesto {

namespace {

    // Shows the five chat filters and two volume sliders, and passes changes straight on to the
    // chat manager, the host and the sound system. The constructor wires the buttons to flags
    // owned by the chat manager and the knobs to the two entries of FSliders. While a knob is
    // dragged, KnobMoved turns its left edge into a volume through VolumeAt and applies it;
    // KnobReleased then saves the stored value. KnobLeftFor is the way back, used to place the
    // knobs when the window is built.
    constexpr int32_t kKnobHeight = 14;
    constexpr int32_t kBaseKnobTop = 130;
    constexpr int32_t kEffectKnobTop = 158;

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ButtonKind, .Name = "BtnOutcry",   .Left = 34, .Top = 12,             .Width = 80,                    .Height = 18,          .Caption = "喊話", .Skin = "BtnOutcry" },
        { .Kind = &kA2ButtonKind, .Name = "BtnGuild",    .Left = 34, .Top = 33,             .Width = 80,                    .Height = 18,          .Caption = "門派", .Skin = "BtnGuild" },
        { .Kind = &kA2ButtonKind, .Name = "A2Button1",   .Left = 34, .Top = 54,             .Width = 80,                    .Height = 18,          .Caption = "勢力", .Skin = "A2Button1" },
        { .Kind = &kA2ButtonKind, .Name = "BtnNotice",   .Left = 34, .Top = 75,             .Width = 80,                    .Height = 18,          .Caption = "公告", .Skin = "BtnNotice" },
        { .Kind = &kA2ButtonKind, .Name = "BtnNormal",   .Left = 34, .Top = 96,             .Width = 80,                    .Height = 18,          .Caption = "一般", .Skin = "BtnNormal" },
        { .Kind = &kA2ButtonKind, .Name = "Imgbaseup",               .Top = kBaseKnobTop,   .Width = TFrmSound::kKnobWidth, .Height = kKnobHeight,                    .Skin = "Imgbaseup" },
        { .Kind = &kA2ButtonKind, .Name = "ImgEffectup",             .Top = kEffectKnobTop, .Width = TFrmSound::kKnobWidth, .Height = kKnobHeight,                    .Skin = "ImgEffectup" },
    };
    // clang-format on

    constexpr int32_t kSilent = -10000;
    // This is the value at the left stop, (25 - 120) * 50 = -4750, so it must follow kKnobMin,
    // kKnobZero and kVolumeStep.
    constexpr int32_t kQuietest = -4750;
    // This is the value at the right stop: the edge reaches 125 - 7 = 118, and (118 - 120) * 50 =
    // -100.
    constexpr int32_t kLoudest = -100;
    constexpr int32_t kVolumeStep = 50;
    // The edge that would stand for volume 0 lies two pixels beyond the right stop, which is why
    // VolumeAt has to round its top value up to 0.
    constexpr int32_t kKnobZero = 120;

    const uint16_t kBackColor = A2RGB(6, 5, 4);
    const uint16_t kTrackColor = A2RGB(14, 12, 9);

    /// A plain face for a control whose skin picture is missing.
    std::unique_ptr<TA2Image> PlainFace(int32_t width, int32_t height, uint16_t rim, uint16_t face)
    {
        auto image = std::make_unique<TA2Image>(width, height, 0, 0);
        image->Clear(rim);
        // The box is inset by one pixel on each side, so the colour from Clear remains as the rim.
        image->FillBox(1, 1, width - 2, height - 2, face);
        return image;
    }

} // namespace

// One pixel is worth 50: edge 100 gives -1000. The ends snap, so edge 25 gives -10000 instead of
// -4750 and edge 118 gives 0 instead of -100.
int32_t TFrmSound::VolumeAt(int32_t left)
{
    int32_t volume = (left - kKnobZero) * kVolumeStep;
    if (volume <= kQuietest)
        return kSilent;
    return volume >= kLoudest ? 0 : volume;
}

int32_t TFrmSound::KnobLeftFor(int32_t volume)
{
    // Clamping first brings the snapped ends back onto the track: -10000 becomes -4750 and edge
    // 25, and 0 becomes -100 and edge 118. Values between steps are cut towards zero, so -175
    // gives -3 and edge 117.
    int32_t left = std::clamp(volume, kQuietest, kLoudest) / kVolumeStep + kKnobZero;
    return std::clamp(left, kKnobMin, kKnobMax - kKnobWidth);
}

// The knobs must be bound before WireSlider, which dereferences them. The handlers keep references
// to the host's filter flags and to elements of FSliders, so the flags must outlive the window's
// buttons and the array's elements must stay in place.
TFrmSound::TFrmSound(TApplication& application, IGameHost& host)
    : TForm(application)
    , FHost(host)
    , FSliders { TSlider { .Kind = TVolumeKind::Base }, TSlider { .Kind = TVolumeKind::Effect } }
{
    SetName("FrmSound");
    SetBounds(0, 14, 148, 187);
    FSurface = &Add<TA2Form>("A2Form", host.Toolkit());
    FSurface->SetColor(kBackColor);
    BuildLayout(*this, kLayout);
    TChatFilters& filters = host.Chat().Filters();
    WireFilter(Bind<TA2Button>(*this, "BtnOutcry"), filters.ShowOutcry);
    WireFilter(Bind<TA2Button>(*this, "BtnGuild"), filters.ShowGuild);
    WireFilter(Bind<TA2Button>(*this, "A2Button1"), filters.ShowFaction);
    WireFilter(Bind<TA2Button>(*this, "BtnNotice"), filters.ShowNotice);
    WireFilter(Bind<TA2Button>(*this, "BtnNormal"), filters.ShowNormal);
    FSliders[0].Knob = &Bind<TA2Button>(*this, "Imgbaseup");
    FSliders[1].Knob = &Bind<TA2Button>(*this, "ImgEffectup");
    for (TSlider& slider : FSliders)
        WireSlider(slider);
    FSurface->OnAdxPaintStart = [this](TA2Image& surface) { DrawTracks(surface); };
    // The mouse over the window puts every tool window back under the main window, this one in front.
    OnMouseMove = [this](TControl&, TShiftState, int, int) { FHost.ReattachToolWindows(*this); };
    FSurface->Loaded();
    host.RegisterToolWindow(*this, *FSurface);
}

TFrmSound::~TFrmSound() = default;

void TFrmSound::WireFilter(TA2Button& button, bool& flag)
{
    // The up face while the kind is kept; the window, not the mouse, decides the face.
    button.SetbsRadio(true);
    // The flag means "show", so the down state is its opposite, here and after each click.
    button.SetDown(!flag);
    button.SetCaption(FHost.Strings().Translate(button.Caption()));
    button.SetFontColor(A2RGB(31, 31, 31));
    button.SetFontSelColor(A2RGB(31, 31, 0));
    FDefaultFaces.push_back(PlainFace(button.Width(), button.Height(), A2RGB(3, 2, 2), A2RGB(20, 14, 8)));
    // The button gets a plain pointer while FDefaultFaces owns the image. Growth of the vector
    // moves the owning pointers, not the images, so faces handed out earlier stay valid.
    button.SetUpA2Image(FDefaultFaces.back().get());
    FDefaultFaces.push_back(PlainFace(button.Width(), button.Height(), A2RGB(3, 2, 2), A2RGB(8, 6, 4)));
    button.SetDownA2Image(FDefaultFaces.back().get());
    button.OnClick = [&button, &flag](TComponent&) {
        flag = !flag;
        button.SetDown(!flag);
    };
}

void TFrmSound::WireSlider(TSlider& slider)
{
    TA2Button& knob = *slider.Knob;
    knob.SetLeft(KnobLeftFor(FHost.Volume(slider.Kind)));
    FDefaultFaces.push_back(PlainFace(knob.Width(), knob.Height(), A2RGB(3, 2, 2), A2RGB(26, 22, 14)));
    knob.SetUpA2Image(FDefaultFaces.back().get());
    FDefaultFaces.push_back(PlainFace(knob.Width(), knob.Height(), A2RGB(3, 2, 2), A2RGB(31, 28, 18)));
    knob.SetDownA2Image(FDefaultFaces.back().get());
    knob.OnMouseDown = [&slider](TControl& sender, TMouseButton button, TShiftState, int x, int y) {
        if (button != TMouseButton::Left)
            return;
        slider.Held = true;
        // Screen coordinates are needed because the knob moves under the mouse, and a position
        // relative to the knob would shift with it.
        slider.PressX = sender.ClientToScreen({ x, y }).X;
        slider.PressLeft = slider.Knob->Left();
    };
    knob.OnMouseMove = [this, &slider](TControl& sender, TShiftState, int x, int y) {
        if (slider.Held)
            KnobMoved(slider, sender.ClientToScreen({ x, y }).X);
    };
    knob.OnMouseUp = [this, &slider](TControl&, TMouseButton button, TShiftState, int, int) {
        if (button == TMouseButton::Left && slider.Held)
            KnobReleased(slider);
    };
}

void TFrmSound::KnobMoved(TSlider& slider, int32_t screenX)
{
    // The edge is worked out from the press, not from the last move, so clamping adds no drift.
    // Pressed at x 300 with edge 60, a move to 310 gives edge 70 and volume -2500.
    int32_t left = std::clamp(slider.PressLeft + screenX - slider.PressX, kKnobMin, kKnobMax - kKnobWidth);
    slider.Knob->SetLeft(left);
    int32_t volume = VolumeAt(left);
    // The host keeps the volume, and KnobReleased reads it back from there to save it.
    FHost.SetVolume(slider.Kind, volume);
    // The music follows the knob; effect sounds take the stored volume when they next play.
    if (slider.Kind == TVolumeKind::Base)
        FHost.Sound().SetBaseVolume(volume);
    else
        FHost.Sound().SetEffectVolume(volume);
}

// Saving waits for the release, so a drag writes the setting once and not at every mouse move.
void TFrmSound::KnobReleased(TSlider& slider)
{
    slider.Held = false;
    const char* key = slider.Kind == TVolumeKind::Base ? "BASEVOLUME" : "EFFECTVOLUME";
    FHost.ClientIni().WriteInteger("SOUND", key, FHost.Volume(slider.Kind));
}

void TFrmSound::DrawTracks(TA2Image& surface)
{
    for (const TSlider& slider : FSliders) {
        // A knob at top 130 gives y = 130 + 7 - 1 = 136, so the two-pixel line covers rows 136 and
        // 137, the middle of the 14-pixel knob.
        int32_t y = slider.Knob->Top() + kKnobHeight / 2 - 1;
        surface.FillBox(kKnobMin, y, kKnobMax - kKnobMin, 2, kTrackColor);
    }
}

} // namespace kesto
