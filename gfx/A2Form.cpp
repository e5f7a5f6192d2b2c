// The window surface: set-up after loading, the fade, composing, presenting and the game hint.
#include "gfx/A2Form.h"

#include "forms/Form.h"
#include "gfx/A2Control.h"
#include "gfx/A2Text.h"
#include "platform/Errors.h"

#include <algorithm>
#include <exception>

namespace kesto {

namespace {

    // The value is taken as a ready 16-bit surface colour, so the upper bits are dropped and no
    // conversion takes place.
    uint16_t Low16(TColor color) { return static_cast<uint16_t>(color & 0xFFFF); }

    constexpr uint16_t kHintShadow = A2RGB(1, 1, 1);
    constexpr uint16_t kHintColor = A2RGB(31, 31, 31);
    /// The hint sits this far above the point the control gives.
    constexpr int32_t kHintRise = 10;

} // namespace

TA2Form::TA2Form(TComponent& owner, TA2Toolkit& toolkit)
    : TComponent(&owner)
    , FToolkit(toolkit)
    , FOwnerForm(dynamic_cast<TForm*>(&owner))
{
    // A failed cast leaves null here, and the other methods use FOwnerForm without checking it.
    KESTO_ASSERT(FOwnerForm != nullptr);
}

TA2Form::~TA2Form()
{
    // A control that was given another form keeps that link; only links to this form are cleared.
    for (TA2Control* control : FControlList)
        if (control->ADXForm() == this)
            control->SetADXForm(nullptr);
    // The owner outlives its components; its show and hide must not call into a freed surface owner.
    if (FLoaded) {
        // Only Loaded fills the saved handlers. Without the FLoaded check, destroying a form that
        // was never loaded would overwrite the owner's handlers with empty ones.
        FOwnerForm->OnShow = std::move(FPreviousOnShow);
        FOwnerForm->OnHide = std::move(FPreviousOnHide);
    }
}

void TA2Form::Loaded()
{
    // A second run would chain the handlers to themselves.
    KESTO_ASSERT(!FLoaded);
    // Set before the box pictures are loaded: if one of them throws, the destructor still knows
    // that it has to give the owner its handlers back.
    FLoaded = true;
    FPreviousOnShow = std::move(FOwnerForm->OnShow);
    FPreviousOnHide = std::move(FOwnerForm->OnHide);
    FOwnerForm->OnShow = [this](TComponent& sender) { DoShow(sender); };
    FOwnerForm->OnHide = [this](TComponent& sender) { DoHide(sender); };
    FUpBoxImage = LoadBox(FUpBoxFileName);
    FDownBoxImage = LoadBox(FDownBoxFileName);
    FLeftBoxImage = LoadBox(FLeftBoxFileName);
    FRightBoxImage = LoadBox(FRightBoxFileName);
    // The surface must exist before LoadBackImage, which compares its size with the picture's and
    // may resize it.
    FSurface = TA2Image(FOwnerForm->Width(), FOwnerForm->Height(), 0, 0);
    FSurface.Clear(Low16(FColor));
    if (!FImageFileName.empty())
        LoadBackImage(FImageFileName);
    FControlList.clear();
    for (TComponent* component : FOwnerForm->Components()) {
        auto* control = dynamic_cast<TA2Control*>(component);
        if (control == nullptr)
            continue;
        // The form is assigned before LoadSkin runs, so a control can already reach it while
        // loading. A control that belongs to another form keeps it but is still listed and painted
        // here.
        if (control->ADXForm() == nullptr)
            control->SetADXForm(this);
        FControlList.push_back(control);
        control->LoadSkin();
    }
}

// An empty name gives null, which AdxPaint takes as no box. A loading failure is passed on to the
// caller, whereas LoadBackImage swallows it.
std::unique_ptr<TA2Image> TA2Form::LoadBox(const std::string& fileName)
{
    if (fileName.empty())
        return nullptr;
    auto image = std::make_unique<TA2Image>(4, 4, 0, 0);
    image->LoadFromBmp8(FToolkit.Files, fileName);
    return image;
}

void TA2Form::AdxPaint(TA2Image& aSurface)
{
    // Controls ask for the hint while they are painted below, so clearing it first makes a hint
    // last only as long as some control renews it each frame.
    FHintText.clear();
    StepFade();
    // A window hidden at level 0 is still presented at levels 1, 2 and 3 and is skipped once it
    // reaches 4. With FSM_NONE in use from the start the level never leaves 4, so hiding takes
    // effect at once.
    if (!FShown && FFadeLevel == kHiddenLevel)
        return;
    Compose();
    PaintControls();
    Present(aSurface);
    if (!FShown)
        return;
    // The box lies above the window's top edge, outside FSurface, so it goes straight onto the
    // frame.
    if (FUpBoxImage)
        aSurface.DrawImage(
            FUpBoxImage.get(), FOwnerForm->Left(), FOwnerForm->Top() - FUpBoxImage->Height(), true);
    if (!FHintText.empty())
        DrawHint(aSurface);
    // Popups come last so that they cover the window, the box and the hint.
    for (TA2Control* control : FControlList)
        control->DrawPopup(aSurface);
}

// Repaints the background every frame, so that nothing the controls drew in the previous frame
// remains. The picture is copied opaquely, colour 0 included.
void TA2Form::Compose()
{
    if (FBackImage)
        FSurface.DrawImage(FBackImage.get(), 0, 0, false);
    else
        FSurface.Clear(Low16(FColor));
}

void TA2Form::Present(TA2Image& aSurface)
{
    int32_t x = FOwnerForm->Left();
    int32_t y = FOwnerForm->Top();
    switch (FShowMethod) {
    case TShowMethod::FSM_NONE:
        aSurface.DrawImage(&FSurface, x, y, FTransParent);
        break;
    case TShowMethod::FSM_DITHER:
        aSurface.DrawImageDither(&FSurface, x, y, FFadeLevel, FTransParent);
        break;
    // Neither FFadeLevel nor FTransParent matters here: the glass has full effect in each frame
    // that is presented, also while the level is still moving.
    case TShowMethod::FSM_DARKEN:
        aSurface.DrawImageShade(&FSurface, x, y, kA2ShadowMarker, A2Tables().DarkenTable5);
        break;
    }
}

// The shadow is drawn first and the text over it, one pixel up and left. With the form at (100,
// 50) and a hint at (20, 30), the shadow starts at (120, 70) and the text at (119, 69).
void TA2Form::DrawHint(TA2Image& aSurface)
{
    int32_t x = FOwnerForm->Left() + FHintX;
    int32_t y = FOwnerForm->Top() + FHintY - kHintRise;
    A2TextOut(FToolkit.Fonts, aSurface, x, y, FHintText, kHintShadow);
    A2TextOut(FToolkit.Fonts, aSurface, x - 1, y - 1, FHintText, kHintColor);
}

void TA2Form::PaintControls()
{
    if (OnAdxPaintStart)
        OnAdxPaintStart(FSurface);
    for (TA2Control* control : FControlList)
        control->DrawToForm();
    if (OnAdxPaint)
        OnAdxPaint(FSurface);
}

void TA2Form::StepFade()
{
    if (FShowMethod == TShowMethod::FSM_NONE)
        return;
    // A window shown at level 4 is presented at 3 in its first frame, then at 2, 1 and 0, where
    // the clamp holds it.
    FFadeLevel = std::clamp(FFadeLevel + (FShown ? -1 : 1), kFullLevel, kHiddenLevel);
}

// Takes effect only when called during the painting of a frame, as AdxPaint drops any earlier text
// before the controls draw.
void TA2Form::SetGameHint(int32_t x, int32_t y, std::string_view text)
{
    FHintX = x;
    FHintY = y;
    FHintText = text;
}

void TA2Form::LoadBackImage(std::string_view fileName)
{
    if (!FBackImage)
        FBackImage = std::make_unique<TA2Image>(4, 4, 0, 0);
    if (fileName.empty()) {
        FBackImage->Clear(0);
        return;
    }
    try {
        FBackImage->LoadFromBmp8(FToolkit.Files, fileName);
    } catch (const std::exception&) {
        // No message: the window goes without a background and is cleared to Color each frame.
        FBackImage.reset();
        return;
    }
    if (FBackImage->Width() != FSurface.Width() || FBackImage->Height() != FSurface.Height())
        FSurface.SetSize(FBackImage->Width(), FBackImage->Height());
}

void TA2Form::SetBackImage(const TBitmap* graphic)
{
    if (!FBackImage)
        FBackImage = std::make_unique<TA2Image>(4, 4, 0, 0);
    if (graphic != nullptr)
        FBackImage->LoadFromGraphic(*graphic);
    else
        FBackImage->Clear(0);
}

// Must not be called while PaintControls or AdxPaint walks the list, because erasing invalidates
// their iteration. A control that is not listed is ignored.
void TA2Form::RemoveControl(TA2Control& control) { std::erase(FControlList, &control); }

void TA2Form::DoShow(TComponent& sender)
{
    // The owner's own handler runs before FShown changes, so it still sees the old state, and
    // whatever it sets up is in place when the controls are painted.
    if (FPreviousOnShow)
        FPreviousOnShow(sender);
    FShown = true;
    PaintControls();
}

void TA2Form::DoHide(TComponent& sender)
{
    // Cleared first, so the owner's own handler already sees the window as hidden.
    FShown = false;
    if (FPreviousOnHide)
        FPreviousOnHide(sender);
}

} // namespace kesto
