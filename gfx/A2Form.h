// TA2Form: the surface of one game window, composed from its background and skinned controls each frame.
#pragma once

#include "forms/Component.h"
#include "forms/Control.h"
#include "gfx/A2Img.h"
#include "gfx/DragItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TA2Control;
class TA2FontClass;
class TA2TextBitmap;
class TForm;
class TPathResolver;

/// What the skinned controls draw with and share, owned by the application context: the glyph cache,
/// the transfer bitmap for pictures, the game folder, the one drag item and the hover caption that
/// the game windows' mouse-move handlers set for the frame loop.
struct TA2Toolkit {
    TA2FontClass& Fonts;
    TA2TextBitmap& TextBitmap;
    TPathResolver& Files;
    TDragItem DragItem {};
    std::string HoverText {};
};

using TOnAdxPaint = std::function<void(TA2Image& aAnsImage)>;

/// How the window's surface is put into the frame: copied, faded in by dithering, or as dark glass
/// (surface pixels of colour 31 dim what lies below).
enum class TShowMethod { FSM_NONE, FSM_DITHER, FSM_DARKEN };

/// A component placed once on a game window (its owner, a TForm). Loaded builds the surface, the
/// background and the list of skinned controls; the frame loop calls AdxPaint once a frame.
class TA2Form : public TComponent {
public:
    static constexpr int32_t kFullLevel = 0;
    static constexpr int32_t kHiddenLevel = 4;

    /// The owner must be a form; the toolkit must outlive the component.
    TA2Form(TComponent& owner, TA2Toolkit& toolkit);
    ~TA2Form() override;

    TA2Toolkit& Toolkit() const { return FToolkit; }
    TForm* OwnerForm() const { return FOwnerForm; }

    // Layout properties.
    /// Background without a picture; its low 16 bits are a 16-bit colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    /// An 8-bit BMP in the game folder.
    void SetImageFileName(std::string name) { FImageFileName = std::move(name); }
    void SetUpBoxFileName(std::string name) { FUpBoxFileName = std::move(name); }
    void SetDownBoxFileName(std::string name) { FDownBoxFileName = std::move(name); }
    void SetLeftBoxFileName(std::string name) { FLeftBoxFileName = std::move(name); }
    void SetRightBoxFileName(std::string name) { FRightBoxFileName = std::move(name); }
    TShowMethod ShowMethod() const { return FShowMethod; }
    void SetShowMethod(TShowMethod method) { FShowMethod = method; }
    /// With FSM_NONE and FSM_DITHER: colour 0 of the surface lets the frame show through.
    bool TransParent() const { return FTransParent; }
    void SetTransParent(bool transParent) { FTransParent = transParent; }
    /// Called with the surface after the controls are drawn.
    TOnAdxPaint OnAdxPaint;
    /// Called with the surface before the controls are drawn.
    TOnAdxPaint OnAdxPaintStart;

    /// Run-time set-up after the layout is built, once: chains the owner's OnShow/OnHide, loads the box
    /// pictures (raising the loader's failure for a missing one), makes the surface of the owner's size,
    /// loads the background and collects the owner's skinned controls in component order, giving this
    /// form to those that have no ADXForm yet (layout rows carry none) and letting each load its skin.
    void Loaded();
    /// Once a frame with the back screen: steps the fade, composes and presents the window with the hint
    /// and the controls' popups.
    void AdxPaint(TA2Image& aSurface);
    /// OnAdxPaintStart, every control's DrawToForm in list order, OnAdxPaint.
    void PaintControls();
    /// Moves FadeLevel one step toward 0 while shown, toward 4 while hidden (not with FSM_NONE).
    void StepFade();
    /// The game hint of this frame, (x, y) relative to the form; the last call of a frame wins.
    void SetGameHint(int32_t x, int32_t y, std::string_view text);
    /// The background from an 8-bit BMP; the surface takes its size. An empty name blanks the
    /// background; a picture that cannot be read leaves the window without one.
    void LoadBackImage(std::string_view fileName);
    /// The background from a bitmap (none blanks it); the surface keeps its size.
    void SetBackImage(const TBitmap* graphic);

    TA2Image& Surface() { return FSurface; }
    const TA2Image* BackImage() const { return FBackImage.get(); }
    const TA2Image* UpBoxImage() const { return FUpBoxImage.get(); }
    int32_t FadeLevel() const { return FFadeLevel; }
    bool Shown() const { return FShown; }
    const std::string& HintText() const { return FHintText; }
    const std::vector<TA2Control*>& ControlList() const { return FControlList; }
    /// Drops a control that goes away before the form.
    void RemoveControl(TA2Control& control);

private:
    void DoShow(TComponent& sender);
    void DoHide(TComponent& sender);
    void Compose();
    void Present(TA2Image& aSurface);
    void DrawHint(TA2Image& aSurface);
    std::unique_ptr<TA2Image> LoadBox(const std::string& fileName);

    TA2Toolkit& FToolkit;
    TForm* FOwnerForm;
    int32_t FHintX = 0;
    int32_t FHintY = 0;
    std::string FHintText;
    int32_t FFadeLevel = kHiddenLevel;
    TShowMethod FShowMethod = TShowMethod::FSM_NONE;
    bool FShown = false;
    std::vector<TA2Control*> FControlList;
    TA2Image FSurface;
    std::unique_ptr<TA2Image> FBackImage;
    std::unique_ptr<TA2Image> FUpBoxImage;
    std::unique_ptr<TA2Image> FRightBoxImage;
    std::unique_ptr<TA2Image> FDownBoxImage;
    std::unique_ptr<TA2Image> FLeftBoxImage;
    TColor FColor = 0;
    std::string FImageFileName;
    std::string FUpBoxFileName;
    std::string FDownBoxFileName;
    std::string FLeftBoxFileName;
    std::string FRightBoxFileName;
    bool FTransParent = false;
    bool FLoaded = false;
    TNotifyEvent FPreviousOnShow;
    TNotifyEvent FPreviousOnHide;
};

} // namespace kesto
