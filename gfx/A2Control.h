// TA2Control: what every skinned control adds to its form-runtime control: the form surface it draws into.
#pragma once

#include "forms/Control.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kesto {

class TA2Form;
class TA2Image;
struct TA2Toolkit;

/// The drawing side of a skinned control, mixed into a form-runtime control (`Self`) that keeps the
/// geometry, state and input. DrawToForm puts the control into its ADXForm's surface, at its position
/// in form-surface coordinates.
/// A control unlists itself from its ADXForm when it goes, so the form must outlive the controls it
/// has not listed; the form clears ADXForm of the controls it listed when it goes first.
class TA2Control {
public:
    explicit TA2Control(TControl& self)
        : FSelf(self)
    {
    }
    virtual ~TA2Control();
    TA2Control(const TA2Control&) = delete;
    TA2Control& operator=(const TA2Control&) = delete;

    TControl& Self() const { return FSelf; }
    /// The form surface owner; null until set (TA2Form::Loaded gives it to controls without one).
    TA2Form* ADXForm() const { return FADXForm; }
    void SetADXForm(TA2Form* form) { FADXForm = form; }

    /// Draws the control into ADXForm's surface; nothing without ADXForm, when the control is hidden, or
    /// when its parent is neither the owner form nor visible.
    void DrawToForm();
    /// The client rectangle's top-left in form-surface coordinates: Left/Top plus those of every parent
    /// between the control and the owner form.
    TPoint OffsetToOwner() const;
    /// Takes the pictures its layout row's Skin names from the game folder (see SkinPicture); TA2Form::Loaded
    /// calls it. Controls without pictures keep the default, which does nothing.
    virtual void LoadSkin() { }
    /// Draws what the control shows outside its window (an open drop-down list) onto the frame, in
    /// screen pixels, after its window; TA2Form::AdxPaint calls it. Most controls show nothing there.
    virtual void DrawPopup(TA2Image&) { }

protected:
    /// Draws at (x, y) of the surface; called by DrawToForm after its checks.
    virtual void Draw(TA2Image& surface, int32_t x, int32_t y) = 0;
    /// Whether DrawToForm checks the parent's visibility (the progress bar does not).
    virtual bool ChecksParent() const { return true; }
    TA2Toolkit& Toolkit() const;
    /// Brings a picture onto the surface the way the window system's pictures reach it: the control's
    /// Width x Height of the transfer bitmap filled black, the picture's first `columns` columns put at
    /// (pictureX, 0), then that part drawn at (x, y), black left out when `trans`.
    /// The skin picture "skin\<form name>\<Skin><suffix>" as a PNG, else as an 8-bit BMP; nothing without a
    /// Skin, without ADXForm or without a readable file (the control then draws its default face).
    std::optional<TBitmap> SkinPicture(std::string_view suffix) const;
    void DrawPicture(TA2Image& surface, int32_t x, int32_t y, const TBitmap& picture, int32_t pictureX,
        int32_t columns, bool trans) const;

private:
    TControl& FSelf;
    TA2Form* FADXForm = nullptr;
};

/// A control's own copy of a picture (null: none), as assigning a picture property copies it.
inline std::optional<TBitmap> PictureCopy(const TBitmap* picture)
{
    return picture != nullptr ? std::optional<TBitmap>(*picture) : std::nullopt;
}

} // namespace kesto
